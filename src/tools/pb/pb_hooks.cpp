/*
 * Plugs the PowerBuilder functions into hook tables owned by lower layers, which can then call
 * them without depending on this code. The model file hooks write the lists as sections and, on
 * reading, fall back to the columns' attribute values. ToolsInit has to run before a model is
 * created or read, or its hooks would not be there to call.
 */
#include "tools/pb/pb_hooks.h"

#include "dbms/sql/check_expr.h"
#include "foundation/switches.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/exa_store.h"
#include "model/file/hooks.h"
#include "pdm/dialogs/pb_hooks.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/generation.h"
#include "tools/pb/object_attribute_dialogs.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_sections.h"

namespace {

void WriteSections(FileStream& stream, const ModelRecord& model) {
  // A model without lists writes no sections at all.
  if (const PbLists* lists = PbListsOf(model)) PbSectionsWrite(stream, *lists);
}

// A file without the sections, of an older build or of one without the extensions, has the
// lists only in the attribute values of its columns.
void ReadSections(Window owner, FileStream& stream, ModelRecord& model) {
  PbLists* lists = PbListsOf(model);
  // The null test comes first because PbSectionsRead needs lists to fill. The result of the
  // fallback is dropped, as the hook returns nothing.
  if (!lists || !PbSectionsRead(stream, *lists)) std::ignore = PbListsFromColumns(owner, model);
}

}  // namespace

void ToolsInit() {
  // The first three tables are assigned whole, so members not named go back to their defaults; the
  // file hooks are set one by one and keep their others.
  g_exa_store_hooks = {.created = PbListsInit, .freeing = PbListsFree};
  g_check_expr_hooks.client_range = PbBuildMinMaxRule;
  g_pdm_pb_hooks = {.refresh_defaults = [](DictObject& object) { PbRefreshDefaults(object); },
                    .refresh_rule_defaults = PbRefreshRuleDefaultsOfList};
  g_model_file_hooks.write_pb_sections = WriteSections;
  g_model_file_hooks.read_pb_sections = ReadSections;
  // The switch is asked each time the dialog opens, not at registration, so a changed setting
  // takes effect without another ToolsInit.
  ExaSetObjectDialog(ObjClass::kTable, [](Window owner, DictObject& table) {
    return CfgPbExtensions() ? PbTableAttrDialog(owner, table)
                             : ExaObjectValuesDialog(owner, table);
  });
  ExaSetObjectDialog(ObjClass::kColumn, [](Window owner, DictObject& column) {
    return CfgPbExtensions() ? PbColumnAttrDialog(owner, column)
                             : ExaObjectValuesDialog(owner, column);
  });
  ExaSetObjectDialog(ObjClass::kDomain, [](Window owner, DictObject& domain) {
    return CfgPbExtensions() ? PbDomainAttrDialog(owner, domain)
                             : ExaObjectValuesDialog(owner, domain);
  });
}
