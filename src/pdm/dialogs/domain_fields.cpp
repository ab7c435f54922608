/*
 * Keeps the domain and data-type controls of a list in step with the grid's current row, and
 * settles what happens when a domain and the type beside it disagree. Edits in the controls pass
 * through PdmTypeFieldsFollow and edits in the type cell through PdmTypeCellsFollowText; both
 * derive length and precision from the type's text. When a row is validated,
 * PdmDomainCheckColumnType has to run before PdmDomainCreateFromColumn, which takes the code
 * without checking it. Nothing is remembered here between calls: the state is in the controls, the
 * grid and the model.
 */
#include "pdm/dialogs/domain_fields.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/message_vars.h"
#include "model/name_fields.h"
#include "model/naming.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "res/pdm/dialogs/domains.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/message_box.h"

namespace {

std::string NumberOrNothing(int number) { return number == 0 ? "" : StrFromLong(number); }

bool TypeWasEdited(const DataTblGrid& grid, const DataTypeFields& fields) {
  return DataTblDlgRowChanged(grid, fields.type) || DataTblDlgRowChanged(grid, fields.length) ||
         DataTblDlgRowChanged(grid, fields.precision);
}

// After a choice such as VARCHAR(%n), selects the placeholder for typing over.
void SelectPlaceholder(Window dialog, int combo) {
  const std::string text = DlgGetText(dialog, combo);
  // In VARCHAR(%n) the selection runs from 8 up to 10, which is %n, so typing 20 gives
  // VARCHAR(20). Without a closing bracket it runs to the end of the text.
  const size_t start = text.find('%');
  if (start == std::string::npos) return;
  const size_t end = std::min(text.find(')', start), text.size());
  EditSelect(DialogItem(dialog, combo), {static_cast<int>(start), static_cast<int>(end)});
}

}  // namespace

// The text is compared exactly, so a difference in case counts. Comparing with {} tests whether
// the fields are empty.
bool PdmSameType(const DictTypeFields& a, const DictTypeFields& b) {
  return a.data_type == b.data_type && a.length == b.length && a.precision == b.precision;
}

void PdmShowTypeFields(Window dialog, const DataTypeFields& fields, const DictTypeFields& type) {
  DlgSetText(dialog, fields.type, type.data_type);
  DlgSetText(dialog, fields.length, NumberOrNothing(type.length));
  DlgSetText(dialog, fields.precision, NumberOrNothing(type.precision));
}

DictTypeFields PdmReadTypeFields(Window dialog, const DataTypeFields& fields) {
  return {.data_type = DlgGetText(dialog, fields.type),
          .length = StrToLong(DlgGetText(dialog, fields.length)),
          .precision = StrToLong(DlgGetText(dialog, fields.precision))};
}

// Works in both directions: the type's text sets the numbers, and a typed number is written back
// into the text.
void PdmTypeFieldsFollow(DataTblGrid& grid, const DataTypeFields& fields, const Command& command) {
  const Window dialog = grid.dialog;
  const bool typed = command.code == Notify::kChanged;
  if (command.id == fields.type && (typed || command.code == Notify::kSelected)) {
    DictTypeFields type = PdmReadTypeFields(dialog, fields);
    const DataTypePartsSet set = DataTypeFollowText(type);
    // Only the parts that the text determines are overwritten; the others keep what the user
    // entered.
    if (set.length) DlgSetText(dialog, fields.length, NumberOrNothing(type.length));
    if (set.precision) DlgSetText(dialog, fields.precision, NumberOrNothing(type.precision));
    // Not while typing, when a new selection would make the next key replace text.
    if (!typed) SelectPlaceholder(dialog, fields.type);
    DataTblGridControlsToRow(grid);
  } else if (typed && (command.id == fields.length || command.id == fields.precision)) {
    const bool length = command.id == fields.length;
    // A number that is still being typed changes nothing.
    const std::optional<int> value = DlgGetLong(dialog, command.id);
    if (!value) return;
    DictTypeFields type = PdmReadTypeFields(dialog, fields);
    (length ? type.length : type.precision) = *value;
    // If the type does not take this part, its text and the row are left alone here.
    if (!DataTypeTakePart(type, length ? DataTypePart::kLength : DataTypePart::kPrecision)) return;
    DlgSetText(dialog, fields.type, type.data_type);
    DataTblGridControlsToRow(grid);
  }
}

void PdmTypeCellsFollowText(DataTblGrid& grid, const DataTypeCells& cells) {
  DictTypeFields type{.data_type = DataTblGridGetCellText(grid, cells.type),
                      .length = StrToLong(DataTblGridGetCellText(grid, cells.length)),
                      .precision = StrToLong(DataTblGridGetCellText(grid, cells.precision))};
  const DataTypePartsSet set = DataTypeFollowText(type);
  if (set.length) DataTblGridSetCell(grid, cells.length, NumberOrNothing(type.length));
  if (set.precision) DataTblGridSetCell(grid, cells.precision, NumberOrNothing(type.precision));
}

void PdmDomainFillFields(Window dialog, const DomainFields& fields, const DictDomain& domain) {
  DlgSetText(dialog, fields.code, domain.Code());
  PdmShowTypeFields(dialog, fields.data_type, domain);
}

bool PdmDomainCheckColumnType(const DataTblGrid& grid, const DomainFields& fields,
                              const ModelRecord& model, const DictDomain* current, bool untyped) {
  const Window dialog = grid.dialog;
  if (DlgGetText(dialog, fields.code).empty()) return true;
  const std::optional<std::string> code = DictGetValidCode(dialog, fields.code);
  if (!code) return false;
  const DictDomain* domain = ModelFindByCode<DictDomain>(model, *code);
  // An unknown domain is no fault at this point; PdmDomainCreateFromColumn offers to create it.
  if (!domain) return true;

  const DictTypeFields typed = PdmReadTypeFields(dialog, fields.data_type);
  if (PdmSameType(typed, {}) || (untyped && domain != current)) {
    PdmShowTypeFields(dialog, fields.data_type, *domain);
    return true;
  }
  // An earlier answer stands until the type is edited. If the domain says NUMBER(8) and the user
  // kept NUMBER(10), leaving the row again asks nothing, but changing it to NUMBER(9) does.
  const bool settled = domain == current && !TypeWasEdited(grid, fields.data_type);
  if (settled || PdmSameType(typed, *domain)) return true;

  TextVarSet("DOMN", domain->Code());
  // Either answer lets the row pass; No puts the domain's type in the fields.
  if (!MsgAskYes(dialog, str::kAskKeepColumnType)) PdmDomainFillFields(dialog, fields, *domain);
  return true;
}

bool PdmDomainFillUntypedFields(DataTblGrid& grid, const DomainFields& fields,
                                const ModelRecord& model, bool untyped) {
  const Window dialog = grid.dialog;
  std::string code =
      StrNormalizeBlanks(StrTruncate(DlgGetText(dialog, fields.code), kMaxNameLength));
  // An invalid code is passed over silently, as the row's check will report it. The check may also
  // rewrite the code to fit the naming conventions, so the lookup must follow it.
  if (code.empty() || !NameChkValidCode(code)) return false;
  const DictDomain* domain = ModelFindByCode<DictDomain>(model, code);
  if (!domain) return false;
  if (!untyped && !PdmSameType(PdmReadTypeFields(dialog, fields.data_type), {})) return false;
  PdmDomainFillFields(dialog, fields, *domain);
  DataTblGridControlsToRow(grid);
  return true;
}

void PdmDomainCreateFromColumn(const DataTblGrid& grid, const DomainFields& fields,
                               ModelRecord& model) {
  const std::string code = DlgGetText(grid.dialog, fields.code);
  if (code.empty() || ModelFindByCode<DictDomain>(model, code)) return;
  DictSetVarClassName(ObjClass::kDomain, code);
  if (!MsgAskYes(grid.dialog, str::kAskCreateDomain)) {
    // With the code left in place, the row would still name a domain that does not exist.
    return DlgSetText(grid.dialog, fields.code, "");
  }

  DictDomain& domain = DictNewDomain(model);
  domain.SetCode(code);
  // A domain created from CUST_ID is named cust_id.
  domain.SetName(StrLower(code));
  static_cast<DictTypeFields&>(domain) = PdmReadTypeFields(grid.dialog, fields.data_type);
  // A new row may have no column yet; its domain then gets the type alone.
  if (const DictColumn* column = DataTblDlgCurrentData(grid).As<DictColumn>()) {
    domain.checks = column->checks;
    ExaCopyObjectValues(domain, *column);
  }
  ObjSetModified(domain);
}
