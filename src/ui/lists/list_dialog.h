// The skeleton of the dialogs that edit a list in a grid. It works New, Delete, the arrows, the
// sort buttons, the bound check boxes, OK and Cancel, and enables what needs a row. A dialog
// supplies its rows (FillRows, ApplyRows) and its rules (those of DataTblGridRules).
#pragma once

#include "ui/dialog.h"
#include "ui/lists/data_grid.h"
#include "ui/lists/list_controls.h"

// The two orders that the user chooses between.
struct ListSort {
  int name_column = kNoIndex;  // none keeps the rows as they are filled and moved
  int other_column = kNoIndex;
  int name_button = id::kSortByName;
  int other_button = id::kSortByCode;
  bool (*get_by_name)() = DlgGetSortByName;
  void (*set_by_name)(bool) = DlgSetSortByName;
};

struct ListDialogSpec {
  int grid = 0;
  int help_context = 0;
  std::vector<DataTblColumn> columns;  // a bound text control takes its limit from its column
  ListSort sort;
  // Buttons that act on the current row: see OnRowButton.
  std::vector<int> row_buttons;
  // What else is enabled only while there is a row, besides Delete and the bound controls.
  std::vector<int> row_controls;
  // Bound number fields in which 0 shows as nothing.
  std::vector<int> blank_when_zero;
};

class ListDialog : public DlgProc, protected DataTblGridRules {
 public:
  explicit ListDialog(ListDialogSpec spec);

 protected:
  // Sets the title and fills combo boxes, before there are rows.
  virtual void OnOpen() {}
  // Appends the rows to `grid.table`; they are numbered and sorted afterwards.
  virtual void FillRows() = 0;
  // OK, with every row valid: stores the flagged rows and the deleted ones. False stays open.
  virtual bool ApplyRows() = 0;
  // Whether Cancel may go on. A dialog with a second list has that to consider too.
  virtual bool ConfirmCancel() { return DictListConfirmCancel(grid); }
  // Cancel, once it is confirmed: destroys what ValidateRow has created.
  virtual void DiscardRows() {}

  // One of the `row_buttons` was pressed, and the row has passed its validation.
  virtual void OnRowButton(int /*control*/, DataTblRow&) {}
  // Any button that the skeleton does not know.
  virtual void OnOtherButton(int /*control*/) {}
  virtual bool MayDeleteRow(DataTblRow&) { return true; }
  // Everything that needs a row has just been enabled, or disabled for null: narrow that down.
  virtual void UpdateButtons(const DataTblRow* /*current*/) {}

  // Forgets the rows and fills them anew.
  void ReloadRows();
  // Validates the current row and applies the rows, as OK does, but does not end the dialog.
  [[nodiscard]] bool Apply();

  void OnInit() final;
  bool OnOk() final { return Apply(); }
  bool OnCancel() final;
  void OnClicked(int control) final;
  void OnRowsChanged() final;
  // An override of one of these two calls it as well.
  void OnFocusLost(int control) override;
  void OnRowShown(DataTblRow& row) override;

  DataTblGrid grid;

 private:
  void LimitBoundControls();
  void ShowSortChoice();
  bool RunListButton(int control);
  void MoveRow(int control);

  ListDialogSpec spec_;
};
