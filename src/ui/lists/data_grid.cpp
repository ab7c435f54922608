/*
 * Lets the user edit a table in a grid, next to dialog controls that show the current row. The
 * grid control asks Binding for texts and locks and reports edits and moves to it; Binding turns
 * the grid's columns into the table's and calls the functions below. A row is normally left
 * through DataTblGridValidateCurRow, which stores the controls, and entered through Enter, which
 * loads them. The grid's fresh_row, resort_pending and validating carry state between these steps.
 * DataTblGridInit must come first, since it sets the dialog in which the view is found.
 */
#include "ui/lists/data_grid.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "foundation/scope.h"
#include "foundation/text.h"
#include "platform/grid.h"
#include "ui/dialog.h"

namespace {

Window ViewOf(const DataTblGrid& grid) { return DialogItem(grid.dialog, grid.control); }

// Looks for the row by address, which sorting does not change, as the table holds its rows by
// unique_ptr.
int DataTblGridRowIndex(const DataTbl& table, const DataTblRow* row) {
  const auto found = std::ranges::find(table.rows, row, &std::unique_ptr<DataTblRow>::get);
  return found == table.rows.end() ? kNoIndex : static_cast<int>(found - table.rows.begin());
}

// kNoIndex for a column that the grid does not show.
int DataTblGridColumnToVisible(const DataTblGrid& grid, int column) {
  // If the grid shows the table's columns 0, 2 and 5, then column 5 gives 2.
  const std::vector<int> shown = DataTblShownColumns(grid);
  const auto found = std::ranges::find(shown, column);
  return found == shown.end() ? kNoIndex : static_cast<int>(found - shown.begin());
}

// The layout names the table's columns in their order, and shows those that the table shows. A grid
// that differs is a fault of the program, which stops it.
void CheckLayout(const DataTblGrid& grid) {
  const std::vector<int> shown = DataTblShownColumns(grid);
  const std::vector<GridCtlColumn> layout = GridCtlColumns(ViewOf(grid));
  for (size_t k = 0; k < shown.size(); ++k) {
    if (k < layout.size() && layout[k].place == shown[k]) continue;
    fmt::print(stderr, "the layout of grid {} does not show column {} of its table\n", grid.control,
               shown[k]);
    std::abort();
  }
}

bool OnLastRow(const DataTblGrid& grid) {
  return DataTblDlgCurrentIndex(grid) == DataTblRowCount(grid.table) - 1;
}

// True of an added row in which nothing has been entered, neither in its cells nor in the
// controls. It must be the last one, because DataTblGridDropRow takes off the last row.
bool CurrentRowIsUntouched(const DataTblGrid& grid) {
  const DataTblRow* row = DataTblDlgCurrentRow(grid);
  return row && row == grid.fresh_row && OnLastRow(grid) && !row->user_data &&
         !row->flags.Has(RowFlag::kChanged) && !DataTblDlgChanged(grid);
}

// Makes the cell current and its row the one in the controls.
void Enter(DataTblGrid& grid, GridCtlCell cell) {
  // Comes first, since DataTblGridRowToControls loads whichever row is current.
  GridCtlSetCurrent(ViewOf(grid), cell);
  DataTblGridRowToControls(grid);
  grid.rules.OnRowsChanged();
}

// The row never was anything, so it does not count as deleted.
void DataTblGridDropRow(DataTblGrid& grid) {
  // Cleared before the row is freed; a stale pointer could later match a new row at the same
  // address.
  grid.fresh_row = nullptr;
  grid.table.rows.pop_back();
  GridCtlSetRowCount(ViewOf(grid), DataTblRowCount(grid.table));
}

// Leaves the current row for the given cell, and answers false if it has to stay. With three rows,
// the last fresh and untouched, a move to the first leaves two rows and validates nothing.
bool MoveToCell(DataTblGrid& grid, GridCtlCell cell) {
  DataTblGridEndEdit(grid);
  const DataTblRow* target = DataTblRowAt(grid.table, cell.row);
  // While a rule is validating, a move is refused, so the row being checked stays current.
  if (!target || grid.validating) return false;
  if (target != grid.fresh_row && CurrentRowIsUntouched(grid)) {
    DataTblGridDropRow(grid);
  } else if (!DataTblGridValidateCurRow(grid)) {
    return false;
  }
  // Validation may have sorted the rows.
  Enter(grid, {DataTblGridRowIndex(grid.table, target), cell.column});
  // The flag is cleared before the call, which may set it again. By now the target is current, so
  // it is the row that stays current through the sort.
  if (std::exchange(grid.resort_pending, false)) DataTblGridResort(grid);
  return true;
}

// Whoever was entering names or codes goes on with them.
int ColumnForNewRow(const DataTblGrid& grid) {
  const int current = GridCtlCurrent(ViewOf(grid)).column;
  const std::vector<GridCtlColumn> columns = GridCtlColumns(ViewOf(grid));
  // Without a valid current column the new row starts in the first.
  if (!ListHasIndex(columns, current)) return 0;
  const std::string& field = columns[current].field;
  return StrIEqual(field, "name") || StrIEqual(field, "code") ? current : 0;
}

DataTblRow& AddRow(DataTblGrid& grid, int index) {
  std::unique_ptr<DataTblRow> made = DataTblNewRow(grid.table);
  grid.rules.OnRowCreated(*made);
  // Assigned after the rule has filled the row, so that preset values do not count as a change by
  // the user.
  made->flags = RowFlag::kNew;
  DataTblRow& row = DataTblInsertRow(grid.table, index, std::move(made));
  // The rows from the new one on have moved: inserting at 1 among three rows makes the former 1
  // and 2 into 2 and 3.
  DataTblRenumber(grid.table, index);
  // Set before Enter, whose rules may ask for a sort; DataTblGridResort puts it off for this row.
  grid.fresh_row = &row;
  GridCtlSetRowCount(ViewOf(grid), DataTblRowCount(grid.table));
  Enter(grid, {index, ColumnForNewRow(grid)});
  DataTblGridBeginEdit(grid);
  return row;
}

void NoteCellChange(DataTblGrid& grid, DataTblRow& row, int column) {
  row.flags.Set(RowFlag::kChanged);
  // Only noted here, since sorting now would move the row away under the user. MoveToCell sorts
  // once the row is left.
  if (column == grid.table.sort_column) grid.resort_pending = true;
  // Brings the control bound to the column into line with the cell.
  DataTblDlgLoadCell(grid, DataTblDlgCurrentIndex(grid), grid.table.columns[column].binding);
  DataTblGridRedrawCurRow(grid);
}

void SwitchCell(DataTblGrid& grid, int column, bool value) {
  DataTblRow* row = DataTblDlgCurrentRow(grid);
  if (!row) return;
  DataTblGridSetCellBool(grid, column, value);
  grid.rules.OnCellToggled(*row, column);
}

// Cells arrive in the grid's numbering, and shown_ gives the table's column. A cell beyond the
// last row reads as empty, unchecked and unlocked.
class Binding : public GridCtlListener {
 public:
  // The shown columns are read once, so they must not change while the listener is attached.
  explicit Binding(DataTblGrid& grid) : grid_(grid), shown_(DataTblShownColumns(grid)) {}

  int ColumnCount() const { return ListCount(shown_); }

  std::string CellText(GridCtlCell cell) const override {
    const DataTblRow* row = DataTblRowAt(grid_.table, cell.row);
    return row ? DataTblGetCellText(*row, shown_[cell.column]) : "";
  }

  bool CellChecked(GridCtlCell cell) const override {
    const DataTblRow* row = DataTblRowAt(grid_.table, cell.row);
    return row && DataTblGetCellBool(*row, shown_[cell.column]);
  }

  int MaxLength(int column) const override {
    return grid_.table.columns[shown_[column]].display_length;
  }

  void OnCellEdited(GridCtlCell cell, std::string_view text) override {
    // Leaving a cell with its text as it was must not mark the row as changed.
    if (text == CellText(cell)) return;
    // This writes to the current row, so the edited cell has to lie in it.
    DataTblGridSetCell(grid_, shown_[cell.column], text);
    grid_.rules.OnCellEdited(*DataTblRowAt(grid_.table, cell.row), shown_[cell.column]);
  }

  bool CellLocked(GridCtlCell cell) const override {
    const DataTblRow* row = DataTblRowAt(grid_.table, cell.row);
    return row && grid_.rules.IsCellLocked(*row, shown_[cell.column]);
  }

  bool CellHasButton(GridCtlCell cell) const override {
    const DataTblRow* row = DataTblRowAt(grid_.table, cell.row);
    return row && grid_.rules.HasCellButton(*row, shown_[cell.column]);
  }

  bool OnMoveRequested(GridCtlCell target) override { return MoveToCell(grid_, target); }
  void OnAppendRequested() override { DataTblGridInsertRow(grid_); }

  void OnToggleRequested() override {
    const GridCtlCell cell = GridCtlCurrent(ViewOf(grid_));
    const int column = shown_[cell.column];
    const Window box = DialogItem(grid_.dialog, grid_.table.columns[column].binding);
    // A disabled check box locks its cell too. A column bound to no control has no box to ask and
    // can be switched.
    const bool locked = grid_.table.columns[column].binding != 0 && !WinIsEnabled(box);
    if (!locked) SwitchCell(grid_, column, !CellChecked(cell));
  }

  void OnButtonPressed(GridCtlButton button) override {
    DataTblRow* row = DataTblDlgCurrentRow(grid_);
    const int column = shown_[GridCtlCurrent(ViewOf(grid_)).column];
    if (row && button == GridCtlButton::kDerive) grid_.rules.OnDerive(*row, column);
    if (row && button == GridCtlButton::kChoose) grid_.rules.OnChoose(*row, column);
  }

 private:
  DataTblGrid& grid_;
  std::vector<int> shown_;  // the table's column for each of the grid's
};

}  // namespace

DataTblGrid::DataTblGrid(int control, std::vector<DataTblColumn> columns, DataTblGridRules& rules)
    : DataTblList(control, std::move(columns)), rules(rules) {
  // What DataTblGridSetCellBool writes into a cell for yes and no.
  table.yes_char = '1';
  table.no_char = '0';
}

void DataTblGridInit(DataTblGrid& grid, Window dialog) {
  // A repeated call for the same dialog keeps the listener and only fills the grid anew.
  const bool attached = std::exchange(grid.dialog, dialog) == dialog;
  if (!attached) {
    const auto binding = std::make_shared<Binding>(grid);
    GridCtlAttach(ViewOf(grid), binding, binding->ColumnCount());
    CheckLayout(grid);
  }
  // Rows may have been replaced since the last call, so neither an old pointer nor a pending sort
  // may survive.
  grid.fresh_row = nullptr;
  grid.resort_pending = false;
  if (grid.table.sort_column != kNoIndex) DataTblSortRows(grid.table);
  DataTblRenumber(grid.table, 0);
  DataTblDlgFillList(grid);
  // A table without a current row starts on its first.
  Enter(grid, {std::max(grid.table.current_row, 0), 0});
}

// False for a control that belongs to no yes/no column, which leaves it to the caller.
bool DataTblGridOnCheckBox(DataTblGrid& grid, int control) {
  const int column = DataTblDlgColumnOf(grid, control);
  if (column == kNoIndex || grid.table.columns[column].type != DataTblType::kYesNo) return false;
  SwitchCell(grid, column, DlgIsChecked(grid.dialog, control));
  return true;
}

void DataTblGridEndEdit(DataTblGrid& grid) { GridCtlEndEdit(ViewOf(grid)); }

void DataTblGridBeginEdit(DataTblGrid& grid) { WinSetFocus(ViewOf(grid)); }

// True when the current row may be left. An empty table or a hidden grid has nothing to check.
bool DataTblGridValidateCurRow(DataTblGrid& grid) {
  // A rule that leads back here, say by asking for a move, gets a refusal instead of a second
  // validation.
  if (grid.validating) return false;
  DataTblGridEndEdit(grid);
  DataTblRow* row = DataTblDlgCurrentRow(grid);
  if (!row || !WinIsVisible(ViewOf(grid))) return true;

  // Put back on every return, including the one after a fault.
  const ScopedValue validating(grid.validating, true);
  if (const RowCheck fault = grid.rules.ValidateRow(*row)) {
    // The row stays current, and the contents of its controls are not stored.
    DataTblGridGotoCell(grid, *fault);
    return false;
  }
  // Once it has passed, the row is an ordinary one: it is no longer dropped when left, nor does it
  // hold up sorting.
  grid.fresh_row = nullptr;
  DataTblGridControlsToRow(grid);
  return true;
}

// Takes the user to a fault: to the cell if the grid shows the column, otherwise to the control
// bound to the column, or to place.control if there is no such column. A control of 0 leaves the
// focus alone.
void DataTblGridGotoCell(DataTblGrid& grid, const RowFault& place) {
  DataTblGridEndEdit(grid);
  DataTblGridRedrawCurRow(grid);
  const int visible = DataTblGridColumnToVisible(grid, place.column);
  if (visible != kNoIndex) {
    GridCtlSetCurrent(ViewOf(grid), {DataTblDlgCurrentIndex(grid), visible});
    DataTblGridBeginEdit(grid);
    return;
  }
  const DataTblColumn* column = ListGetAt(grid.table.columns, place.column);
  const int control = column ? column->binding : place.control;
  if (control != 0) DlgFocusItem(grid.dialog, control);
}

bool DataTblGridMoveTo(DataTblGrid& grid, int index) {
  // Keeps to the current column; only the row changes.
  if (!MoveToCell(grid, {index, GridCtlCurrent(ViewOf(grid)).column})) return false;
  DataTblGridBeginEdit(grid);
  return true;
}

DataTblRow* DataTblGridInsertRow(DataTblGrid& grid) {
  // A faulty current row prevents the insertion, and the caller gets null.
  if (!DataTblGridValidateCurRow(grid)) return nullptr;
  return &AddRow(grid, DataTblRowCount(grid.table));
}

DataTblRow* DataTblGridInsertRowAt(DataTblGrid& grid) {
  if (!DataTblGridValidateCurRow(grid)) return nullptr;
  // The index is asked for after validation, which may have sorted the rows. In an empty table it
  // is raised to 0.
  return &AddRow(grid, std::max(DataTblDlgCurrentIndex(grid), 0));
}

// The row is not validated first, so one with faults can be deleted. During validation nothing is
// deleted, as the rule is still using the row.
void DataTblGridDeleteRow(DataTblGrid& grid) {
  DataTblGridEndEdit(grid);
  if (!DataTblDlgCurrentRow(grid) || grid.validating) return;
  // The row may be the fresh one, and the pointer must not outlast it.
  grid.fresh_row = nullptr;
  DataTblDlgDeleteCurrent(grid);
  DataTblGridBeginEdit(grid);
  Enter(grid, GridCtlCurrent(ViewOf(grid)));
}

void DataTblGridSortBy(DataTblGrid& grid, int column) {
  DataTbl& table = grid.table;
  // A table whose sort column is kNoIndex keeps its order, whatever column is asked for.
  if (table.sort_column == kNoIndex || !ListHasIndex(table.columns, column)) return;
  DataTblGridEndEdit(grid);
  const GridCtlCell current = GridCtlCurrent(ViewOf(grid));
  table.sort_column = column;
  // Handed to DataTblSortRows and read back after it, so the same row stays current at its new
  // place and the controls need no reloading.
  table.current_row = current.row;
  DataTblSortRows(table);
  GridCtlSetCurrent(ViewOf(grid), {table.current_row, current.column});
  grid.rules.OnRowsChanged();
}

// A row that is being added at the end is not moved away while it is edited; the rows are sorted
// once it has been left. Any other row that was renamed is sorted now, wherever the user went.
void DataTblGridResort(DataTblGrid& grid) {
  const DataTblRow* current = DataTblDlgCurrentRow(grid);
  if (current && current == grid.fresh_row) {
    grid.resort_pending = true;
    return;
  }
  DataTblGridSortBy(grid, grid.table.sort_column);
}

void DataTblGridRowToControls(DataTblGrid& grid) {
  if (DataTblRow* row = DataTblDlgCurrentRow(grid)) {
    DataTblDlgRowToControls(grid, *row);
    grid.rules.OnRowShown(*row);
  } else {
    for (const DataTblColumn& column : grid.table.columns) {
      // Check boxes have no text to clear, so they are passed over.
      if (column.binding != 0 && !DlgIsCheckButton(grid.dialog, column.binding)) {
        DlgSetText(grid.dialog, column.binding, "");
      }
    }
    grid.rules.OnNoRowShown();
  }
  // Taken after the rule, which may alter the controls too. DataTblDlgChanged then reports only
  // what came later.
  DataTblDlgSnapshot(grid);
  DataTblGridRedrawCurRow(grid);
}

void DataTblGridControlsToRow(DataTblGrid& grid) {
  DataTblRow* row = DataTblDlgCurrentRow(grid);
  if (!row) return;
  // A copy, since the next call overwrites the cells.
  const std::vector<DataTblCell> before = row->cells;
  DataTblDlgControlsToRow(grid, *row);
  // The rule stands first so that it runs each time; after the comparison, || would skip it for a
  // row whose cells differ.
  if (grid.rules.OnRowStored(*row) || row->cells != before) row->flags.Set(RowFlag::kChanged);
  DataTblGridRedrawCurRow(grid);
}

void DataTblGridSetCell(DataTblGrid& grid, int column, std::string_view text) {
  // An edit still open is finished first, or its text could later overwrite this value.
  DataTblGridEndEdit(grid);
  DataTblRow* row = DataTblDlgCurrentRow(grid);
  if (!row) return;
  DataTblSetCellText(*row, column, text);
  NoteCellChange(grid, *row, column);
}

void DataTblGridSetCellBool(DataTblGrid& grid, int column, bool value) {
  DataTblGridSetCell(grid, column,
                     std::string(1, value ? grid.table.yes_char : grid.table.no_char));
}

std::string DataTblGridGetCellText(const DataTblGrid& grid, int column) {
  const DataTblRow* row = DataTblDlgCurrentRow(grid);
  return row ? DataTblGetCellText(*row, column) : "";
}

// Refreshes the whole view, so changes to other rows appear as well.
void DataTblGridRedrawCurRow(DataTblGrid& grid) { GridCtlRefresh(ViewOf(grid)); }
