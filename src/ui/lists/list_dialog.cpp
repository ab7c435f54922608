/*
 * Runs a list dialog from opening to OK or Cancel, working on the rows held in the grid's table. A
 * click is offered first to the bound check boxes, then to the list's own buttons, then to the row
 * buttons and last to the derived dialog. Row buttons, moves and OK go through the validation of
 * the current row, which also stores its controls. After a click has been handled, the buttons and
 * controls are enabled anew.
 */
#include "ui/lists/list_dialog.h"

#include <algorithm>

namespace {

bool Contains(const std::vector<int>& numbers, int number) {
  return std::ranges::find(numbers, number) != numbers.end();
}

}  // namespace

// `spec` is moved from last: `grid` is declared before spec_ and is therefore initialized first,
// while the columns are still there to copy. Changing the order of the two members would break
// this.
ListDialog::ListDialog(ListDialogSpec spec)
    : DlgProc(spec.help_context), grid(spec.grid, spec.columns, *this), spec_(std::move(spec)) {}

void ListDialog::OnInit() {
  LimitBoundControls();
  // The sort column has to be set before ReloadRows, which sorts the rows as it shows them.
  ShowSortChoice();
  OnOpen();
  ReloadRows();
  DataTblGridBeginEdit(grid);
}

void ListDialog::LimitBoundControls() {
  for (const DataTblColumn& column : grid.table.columns) {
    if (column.binding != 0 && column.type != DataTblType::kYesNo) {
      DlgSetLimit(window, column.binding, column.display_length);
    }
  }
}

void ListDialog::ShowSortChoice() {
  const ListSort& sort = spec_.sort;
  // Without a name column there is no choice to show, and sort_column keeps the value it has.
  if (sort.name_column == kNoIndex) return;
  const bool by_name = sort.get_by_name();
  grid.table.sort_column = by_name ? sort.name_column : sort.other_column;
  DlgSetChecked(window, by_name ? sort.name_button : sort.other_button);
}

void ListDialog::ReloadRows() {
  const WaitCursor wait;
  // FillRows appends, so the old rows have to go first or they would appear twice.
  DataTblDlgClear(grid);
  FillRows();
  DataTblGridInit(grid, window);
}

bool ListDialog::Apply() { return DataTblGridValidateCurRow(grid) && ApplyRows(); }

bool ListDialog::OnCancel() {
  // The cell editor is closed before changes are counted. The row is not validated, so a faulty
  // one does not hold up Cancel.
  DataTblGridEndEdit(grid);
  if (!ConfirmCancel()) return false;
  DiscardRows();
  return true;
}

void ListDialog::OnClicked(int control) {
  if (DataTblGridOnCheckBox(grid, control) || RunListButton(control)) return OnRowsChanged();
  if (!Contains(spec_.row_buttons, control)) {
    OnOtherButton(control);
  } else if (DataTblDlgCurrentRow(grid) && DataTblGridValidateCurRow(grid)) {
    // The row is fetched again after the validation instead of being kept from before it.
    OnRowButton(control, *DataTblDlgCurrentRow(grid));
  }
  DataTblGridRedrawCurRow(grid);
  OnRowsChanged();
}

// True means that the button was recognized, even if the row was refused or may not be deleted. An
// arrow that leads nowhere has no target and falls through to false.
bool ListDialog::RunListButton(int control) {
  const ListSort& sort = spec_.sort;
  if (control == id::kNewRow) {
    DataTblGridInsertRow(grid);
  } else if (control == id::kDeleteRow) {
    DataTblRow* row = DataTblDlgCurrentRow(grid);
    if (row && MayDeleteRow(*row)) DataTblGridDeleteRow(grid);
  } else if (control == id::kRowUp || control == id::kRowDown) {
    MoveRow(control);
  } else if (const std::optional<int> target = DlgNavButtonTarget(window, grid.control, control)) {
    // A renamed row is sorted in as it is left, and may itself take the first or the last place.
    const bool to_an_end = control == id::kFirstRow || control == id::kLastRow;
    if (DataTblGridMoveTo(grid, *target) && to_an_end) {
      const int end = control == id::kFirstRow ? 0 : DataTblRowCount(grid.table) - 1;
      // With A, B and C, B is renamed to Z and Last is pressed. The target is C at 2, but leaving
      // the row sorts the table to A, C, Z and C lands at 1. The second move reaches Z.
      if (DataTblDlgCurrentIndex(grid) != end) DataTblGridMoveTo(grid, end);
    }
  } else if (control == sort.name_button || control == sort.other_button) {
    const bool by_name = control == sort.name_button;
    DataTblGridSortBy(grid, by_name ? sort.name_column : sort.other_column);
    sort.set_by_name(by_name);
  } else {
    return false;
  }
  return true;
}

void ListDialog::MoveRow(int control) {
  // The functions that move a row do not store the controls; the validation does, so it comes
  // first.
  if (!DataTblGridValidateCurRow(grid)) return;
  control == id::kRowUp ? DataTblDlgMoveUp(grid) : DataTblDlgMoveDown(grid);
  DataTblGridBeginEdit(grid);
}

void ListDialog::OnRowsChanged() {
  const DataTblRow* current = DataTblDlgCurrentRow(grid);
  const auto enable = [&](int control) { DlgEnableItem(window, control, current != nullptr); };
  enable(id::kDeleteRow);
  std::ranges::for_each(spec_.row_buttons, enable);
  std::ranges::for_each(spec_.row_controls, enable);
  for (const DataTblColumn& column : grid.table.columns) {
    if (column.binding != 0) enable(column.binding);
  }
  DlgNavButtonsUpdate(window, grid.control);
  // Comes last, so that what the dialog disables here is not enabled again by the steps above.
  UpdateButtons(current);
}

// A column that the grid shows too has to follow its control at once.
void ListDialog::OnFocusLost(int control) {
  const int column = DataTblDlgColumnOf(grid, control);
  // A control that is bound to no column gives kNoIndex, which is never among the shown columns,
  // so it ends here too. During a validation nothing is stored from here.
  if (grid.validating || !Contains(DataTblShownColumns(grid), column)) return;
  DataTblGridControlsToRow(grid);
}

void ListDialog::OnRowShown(DataTblRow& row) {
  for (int control : spec_.blank_when_zero) {
    if (DataTblGetCellLong(row, DataTblDlgColumnOf(grid, control)) == 0) {
      // Only the control is emptied; the cell keeps its 0.
      DlgSetText(window, control, "");
    }
  }
}
