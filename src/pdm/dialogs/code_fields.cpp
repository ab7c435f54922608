#include "pdm/dialogs/code_fields.h"

#include "model/dialogs/object_rows.h"
#include "model/name_fields.h"
#include "model/naming.h"
#include "ui/dialog.h"

// The text is tried as it stands first: a code that came from a database need not follow the
// naming conventions.

DictColumn* PdmColumnOfField(Window dialog, int control, const DictTable& table) {
  if (DictColumn* column = DictFindColumn(table, DlgGetText(dialog, control))) return column;
  const std::optional<std::string> code = DictGetValidCode(dialog, control);
  if (!code) return nullptr;
  DictColumn* column = DictFindColumn(table, *code);
  if (!column) DictReportCodeUnknown(dialog, ObjClass::kColumn, *code, control);
  return column;
}

DictTable* PdmTableOfTypedCode(const ModelRecord& model, std::string code) {
  if (DictTable* table = ModelFindByCode<DictTable>(model, code)) return table;
  return NameChkValidCode(code) ? ModelFindByCode<DictTable>(model, code) : nullptr;
}
