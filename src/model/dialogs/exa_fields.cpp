/*
 * Supplies what the dialogs of extended attributes share: columns, remembered settings, filling of
 * the combo boxes, and checks of a row's name, type and reserved state. The base class for lists
 * of attributes keeps a value in step between an edit control, a combo box of constants and the
 * grid row. A value may be literal text or the name of a constant, and the code converts between
 * the two through the store. Checks copy the controls into the row first, so later steps can rely
 * on its cells.
 */
#include "model/dialogs/exa_fields.h"

#include <map>

#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/object_rows.h"
#include "res/model/dialogs/exa_dialogs.h"
#include "res/model/naming.h"
#include "ui/message_box.h"
#include "ui/window.h"

namespace {

// Both settings are read with a default of yes, so names come first until the user chooses
// otherwise.
constexpr char kSortByNameKey[] = "ExaSortName";
constexpr char kDisplayNameKey[] = "ExaDispName";

constexpr int kTypeWidth = 70;

// Gives a standard type its own spelling.
std::optional<StringId> ExaDlgCheckType(Window dialog, int combo, std::string& type) {
  if (ExaTypeStandardId(type)) return std::nullopt;
  if (type.empty()) return str::kExaTypeMissing;
  // Parentheses must come as a pair: "(Size" and "Size)" are refused, while "Size" and "(Size)" go
  // on to the next test.
  if (type.starts_with('(') != type.ends_with(')')) return str::kExaTypeInvalid;
  // A type in parentheses must already be in the combo box, unless Ctrl is held down. One without
  // them passes, and the user is asked later whether to create it.
  const bool allowed =
      !type.starts_with('(') || DlgCbHasString(dialog, combo, type) || WndKeyCtrlDown();
  return allowed ? std::nullopt : std::optional(str::kExaTypeUnknown);
}

// Declining the question counts as a fault in the type. Accepting adds the type and selects it, so
// the question does not come up again in this dialog.
bool ExaDlgEnsureTypeListed(Window dialog, int combo, std::string_view type) {
  if (DlgCbHasString(dialog, combo, type)) return true;
  if (!MsgAskYes(dialog, str::kExaAskCreateType)) return false;
  DlgCbSetCurSel(dialog, combo, DlgCbAddString(dialog, combo, type));
  return true;
}

}  // namespace

DataTblColumn ExaTypeColumn(int control) {
  DataTblColumn column = DictTextColumn(kMaxExaTypeLength, kTypeWidth);
  column.binding = control;
  return column;
}

ListSort ExaListSort(int name_button, int type_button) {
  return {.name_column = kExaName,
          .other_column = kExaType,
          .name_button = name_button,
          .other_button = type_button,
          .get_by_name = [] { return ProfAppReadYesNo(kSortByNameKey, true); },
          .set_by_name = [](bool by_name) { ProfAppWriteYesNo(kSortByNameKey, by_name); }};
}

ObjText ExaGetDisplay() {
  return ProfAppReadYesNo(kDisplayNameKey, true) ? ObjText::kName : ObjText::kCode;
}

void ExaSetDisplay(ObjText shown) { ProfAppWriteYesNo(kDisplayNameKey, shown == ObjText::kName); }

void ExaDlgFillKinds(Window dialog, int combo, const ExaStore& store, ObjClass kind) {
  for (const ExaKind& entry : store.kinds) {
    // kNone lets all kinds through.
    if (kind == ObjClass::kNone || kind == entry.kind) DlgCbAddString(dialog, combo, entry.name);
  }
  DlgCbSetCurSel(dialog, combo, 0);
  // With one entry or none there is nothing to choose.
  DlgEnableItem(dialog, combo, DlgLbGetCount(dialog, combo) > 1);
}

ObjClass ExaDlgCurrentKind(Window dialog, int combo, const ExaStore& store) {
  const ExaKind* entry = ExaKindFindByName(store, DlgCbGetCurText(dialog, combo));
  return entry ? entry->kind : ObjClass::kNone;
}

void ExaDlgSelectKind(Window dialog, int combo, const ExaStore& store, ObjClass kind) {
  if (const ExaKind* entry = ExaKindFind(store, kind))
    DlgCbSelectString(dialog, combo, entry->name);
}

// Adds only what is missing and clears nothing, so it can be called again after constants have
// been edited.
void ExaDlgFillTypes(Window dialog, int combo, const ExaStore& store) {
  std::vector<std::string> types = ExaStandardTypeNames();
  for (const ExaConst* constant : ExaConstants(store)) types.push_back(constant->list);
  for (const ExaDef* def : ExaDefs(store)) types.push_back(def->type);
  for (const std::string& type : types) {
    if (!DlgCbHasString(dialog, combo, type)) DlgCbAddString(dialog, combo, type);
  }
}

RowCheck ExaDlgCheckNameAndType(DataTblGrid& grid, int type_combo) {
  const Window dialog = grid.dialog;
  const std::string name = DataTblGridGetCellText(grid, kExaName);
  // A name made up only of blanks counts as missing.
  if (StrNormalizeBlanks(name).empty()) {
    return ExaDlgRefuse(dialog, kExaName, str::kNameMustBeEntered);
  }
  std::string type = DlgGetText(dialog, type_combo);
  if (const std::optional<StringId> fault = ExaDlgCheckType(dialog, type_combo, type)) {
    MsgError(dialog, *fault);
    return FaultInControl(type_combo);
  }
  // The check may have changed the spelling of the type. It goes back into the combo box before
  // the controls are copied, so that the row gets the corrected form.
  DlgSetText(dialog, type_combo, type);
  DataTblGridControlsToRow(grid);
  // Set here so that the question below and the messages of the caller's later checks can use
  // them.
  TextVarSet("NAME", name);
  TextVarSet("TYPE", type);
  return ExaDlgEnsureTypeListed(dialog, type_combo, type) ? kRowValid : FaultInControl(type_combo);
}

RowCheck ExaDlgRefuse(Window dialog, int column, StringId message) {
  MsgError(dialog, message);
  return FaultInColumn(column);
}

DataTblColumn ExaReservedColumn() {
  DataTblColumn column = DictFlagColumn();
  // Width 0 hides the column. Ctrl counts at the moment the column is built, so pressing it later
  // does not reveal it.
  if (!WndKeyCtrlDown()) column.display_width = 0;
  return column;
}

// Holding Ctrl lifts the protection, and a new row then becomes reserved unless Shift is held too.
// Without Ctrl, a stored row marked reserved must keep its name and type; its other fields may
// change. An empty `stored` means a new row.
RowCheck ExaDlgCheckReserved(Window dialog, DataTblRow& row, const ExaReservedRule& rule,
                             const std::optional<ExaFields>& stored) {
  if (WndKeyCtrlDown()) {
    if (!stored && !WndKeyShiftDown()) DataTblSetCellBool(row, rule.column, true);
    return kRowValid;
  }
  if (!stored || !DataTblGetCellBool(row, rule.column)) return kRowValid;
  if (DataTblGetCellText(row, kExaName) != stored->name) {
    return ExaDlgRefuse(dialog, kExaName, rule.name_changed);
  }
  if (DataTblGetCellText(row, kExaType) != stored->type) {
    return ExaDlgRefuse(dialog, kExaType, rule.type_changed);
  }
  return kRowValid;
}

// Only one of the two controls is visible at a time, but both get the text, so the row receives it
// whichever is shown.
void ExaAttributeListDialog::SetValue(std::string_view text) {
  DlgSetText(window, controls_.edit, text);
  DlgSetText(window, controls_.combo, text);
  DataTblGridControlsToRow(grid);
}

void ExaAttributeListDialog::OfferConstant() {
  const std::string value = Value();
  const ExaConst* constant = ExaConstFindByValue(store, value, Type());
  // Nothing to offer when no constant of the type has this value, or when the value already is
  // that constant's name. With a constant MAX of value 100, the text "100" leads to the question,
  // and choosing MAX puts "MAX" in the row.
  if (!constant || constant->name == value) return;
  TextVarSet("VALE", value);
  if (!MsgAskYes(window, str::kExaAskUseConstant)) return;
  if (const auto name = ExaChooseConstant(window, store, Type(), value)) SetValue(*name);
}

// A type with constants shows the combo box, and one without shows the plain edit control. The
// text is set after the selection, so a value that matches no constant still appears.
void ExaAttributeListDialog::UpdateButtons(const DataTblRow*) {
  const PtrList<ExaConst> constants = ExaConstantsInList(store, Type());
  ItemsClear(Item(controls_.combo));
  for (const ExaConst* constant : constants)
    DlgCbAddString(window, controls_.combo, constant->name);
  DlgCbSelectString(window, controls_.combo, Value());
  DlgSetText(window, controls_.combo, Value());
  DlgShowItem(window, controls_.combo, !constants.empty());
  DlgShowItem(window, controls_.edit, constants.empty());
  DlgEnableItem(window, controls_.pick, ExaTypeHasPicker(Type()));
}

void ExaAttributeListDialog::OnOtherButton(int control) {
  // Both commands work on the current row, so a row with a fault stops them.
  if (control == controls_.pick && DataTblGridValidateCurRow(grid)) PickValue();
  if (control == controls_.constants && DataTblGridValidateCurRow(grid)) EditConstants();
}

void ExaAttributeListDialog::OnChanged(int control) {
  // Typing in the combo box is mirrored in the edit control, to keep the two the same.
  if (control == controls_.combo) DlgSetText(window, controls_.edit, DlgGetText(window, control));
}

void ExaAttributeListDialog::OnSelected(int control) {
  if (control == controls_.combo) SetValue(DlgCbGetCurText(window, control));
}

void ExaAttributeListDialog::OnFocusLost(int control) {
  const bool is_value = control == controls_.edit || control == controls_.combo;
  // Skipped during validation, which copies the controls itself.
  if (is_value && !grid.validating) DataTblGridControlsToRow(grid);
  ListDialog::OnFocusLost(control);
}

void ExaAttributeListDialog::PickValue() {
  // The picker needs a real value, so a constant's name is translated first, and the result is
  // turned back into a name where a constant has it. With MAX as 100 and MIN as 1, "MAX" opens the
  // picker at 100, and picking 1 stores "MIN".
  const ExaConst* named = ExaConstFind(store, Value(), Type());
  const auto picked = ExaDlgPickValue(window, Type(), named ? named->value : Value());
  if (!picked) return;
  const ExaConst* constant = ExaConstFindByValue(store, *picked, Type());
  SetValue(constant ? constant->name : *picked);
}

// Renaming a constant changes stored values; the rows that still show those follow.
void ExaAttributeListDialog::EditConstants() {
  // Collected before the dialog opens, since afterwards the stored values may differ and an
  // unedited row could no longer be told from an edited one. New rows have no definition and are
  // left out.
  std::map<DataTblRow*, ExaDef*> unedited;
  for (const auto& row : grid.table.rows) {
    ExaDef* def = row->user_data.As<ExaDef>();
    if (def && DataTblGetCellText(*row, controls_.column) == StoredValue(*def)) {
      unedited[row.get()] = def;
    }
  }
  if (!ExaConstDialog(window, store)) return;
  for (auto [row, def] : unedited) DataTblSetCellText(*row, controls_.column, StoredValue(*def));
  // The current row may be among those changed, so its controls are loaded again; otherwise their
  // old text would be copied back over the cell.
  DataTblGridRowToControls(grid);
}
