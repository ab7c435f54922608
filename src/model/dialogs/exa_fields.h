// What the dialogs of extended attributes share: their settings, the choice of a kind of object,
// the type of a row, and the field of its value.
#pragma once

#include "model/exa_edit.h"
#include "ui/lists/list_dialog.h"

// The first columns of each of their tables.
enum ExaColumn { kExaPosition, kExaName, kExaType };

DataTblColumn ExaTypeColumn(int control = 0);
// By name or by type.
ListSort ExaListSort(int name_button, int type_button);
// How objects are labelled.
ObjText ExaGetDisplay();
void ExaSetDisplay(ObjText shown);

// ObjClass::kNone lists all kinds.
void ExaDlgFillKinds(Window dialog, int combo, const ExaStore& store, ObjClass kind);
ObjClass ExaDlgCurrentKind(Window dialog, int combo, const ExaStore& store);
void ExaDlgSelectKind(Window dialog, int combo, const ExaStore& store, ObjClass kind);

// Adds the standard types and those in use to what the combo box has.
void ExaDlgFillTypes(Window dialog, int combo, const ExaStore& store);
// The row needs a name, and a type that the combo box has or that the user wants it to get. Sets
// %NAME% and %TYPE%.
[[nodiscard]] RowCheck ExaDlgCheckNameAndType(DataTblGrid& grid, int type_combo);
// Shows the message.
[[nodiscard]] RowCheck ExaDlgRefuse(Window dialog, int column, StringId message);

struct ExaReservedRule {
  int column;
  StringId name_changed;
  StringId type_changed;
};

// The column shows only when Ctrl is held as the dialog opens.
DataTblColumn ExaReservedColumn();
// A reserved row keeps the name and type that are stored, unless Ctrl is held. With Ctrl held, a
// row that is not stored yet becomes reserved.
[[nodiscard]] RowCheck ExaDlgCheckReserved(Window dialog, DataTblRow& row,
                                           const ExaReservedRule& rule,
                                           const std::optional<ExaFields>& stored);

// What OK has to do for the new, changed and deleted rows.
template <typename Record>
std::vector<ExaEdit<Record>> ExaEditsOfRows(const DataTbl& table,
                                            ExaFields (*fields_of)(const DataTblRow&)) {
  std::vector<ExaEdit<Record>> edits;
  for (const auto& row : table.rows) {
    if (!row->flags.Empty()) edits.push_back({row->user_data.As<Record>(), fields_of(*row)});
  }
  for (const auto& row : table.deleted_rows) {
    if (Record* record = row->user_data.As<Record>()) edits.push_back({record, std::nullopt});
  }
  return edits;
}

// Colours, fonts, files and directories have a dialog to choose their value.
bool ExaTypeHasPicker(std::string type);
// Nothing for another type, while Shift is held, and when cancelled.
std::optional<std::string> ExaDlgPickValue(Window owner, std::string type, std::string_view value);

struct ExaValueControls {
  int column;  // bound to `edit`
  int edit;
  int combo;  // takes the edit field's place for a type that has constants, and writes through to
              // it
  int pick;
  int constants;
};

// A list whose rows stand for attributes, with the value of the current one below it.
class ExaAttributeListDialog : public ListDialog {
 public:
  ExaAttributeListDialog(ExaStore& store, ExaValueControls controls, ListDialogSpec spec)
      : ListDialog(std::move(spec)), store(store), controls_(controls) {}

 protected:
  // What the store holds for the row's value.
  virtual std::string StoredValue(ExaDef& def) const = 0;

  void SetValue(std::string_view text);
  // For ValidateRow, when the value is that of a constant.
  void OfferConstant();

  // An override of one of these calls it as well.
  void UpdateButtons(const DataTblRow* current) override;
  void OnOtherButton(int control) override;
  void OnChanged(int control) override;
  void OnSelected(int control) override;
  void OnFocusLost(int control) override;

  ExaStore& store;

 private:
  std::string Type() const { return DataTblGridGetCellText(grid, kExaType); }
  std::string Value() const { return DlgGetText(window, controls_.edit); }
  void PickValue();
  void EditConstants();

  ExaValueControls controls_;
};
