/*
 * Keeps three things in step: the rows of a table, the lines of a list box or grid, and the
 * controls bound to columns. A row and its line share one index, so a row that is added, moved or
 * deleted is handled first in the table, then in the numbering, the lines and the selection. The
 * current row is read from the control, while table.current_row carries a row through a sort.
 * Controls are found through the dialog that DataTblDlgAttach stores, so loading and storing rows
 * need that call first. Edits are measured against a snapshot row made from the controls.
 */
#include "ui/lists/data_list.h"

#include <algorithm>

#include "platform/grid.h"
#include "res/ui/lists.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"

namespace {

Window ControlOf(const DataTblList& list) { return DialogItem(list.dialog, list.control); }

bool IsPosition(const DataTblColumn& column) { return column.type == DataTblType::kPosition; }

// The text by which typing finds a line.
std::string DataTblRowLabel(const DataTblRow& row) {
  const DataTbl& table = *row.table;
  if (table.sort_column != kNoIndex) return DataTblGetCellText(row, table.sort_column);
  // Position columns are passed over. With the columns position, name and code and no sort column,
  // the label is the cell at index 1.
  const auto first = std::ranges::find_if_not(table.columns, IsPosition);
  return DataTblGetCellText(row, static_cast<int>(first - table.columns.begin()));
}

// The box counts its own columns from 0, and shown[place] turns that into a column of the table.
// With display widths 0, 80 and 40, shown is {1, 2}, and place 0 reads table column 1.
void SetListBoxColumns(const DataTblList& list) {
  const std::vector<int> shown = DataTblShownColumns(list);
  std::vector<int> widths;
  for (int column : shown) widths.push_back(list.table.columns[column].display_width);
  const Window box = ControlOf(list);
  // The callback outlives this call, so it holds copies of the box and the column list. The table
  // is held by reference so that later changes of its rows are seen; it must live as long as the
  // box can ask.
  ItemsSetColumns(box, widths, [box, shown, &table = list.table](int index, int place) {
    const DataTblRow* row = WinExists(box) ? DataTblRowAt(table, index) : nullptr;
    return row ? DataTblGetCellText(*row, shown[place]) : "";
  });
}

// Gives the control as many lines as there are rows, and rewrites those from `first` on.
void ShowRowsFrom(DataTblList& list, int first) {
  const Window control = ControlOf(list);
  const int count = DataTblRowCount(list.table);
  // For a grid the row count is all that is set here, and `first` plays no part.
  if (WinIsGrid(control)) return GridCtlSetRowCount(control, count);

  while (ItemsCount(control) > count) ItemsRemove(control, ItemsCount(control) - 1);
  DataTblDlgRefreshRange(list, first);
  for (int index = ItemsCount(control); index < count; ++index) {
    ItemsInsert(control, index, DataTblRowLabel(*list.table.rows[index]));
  }
}

void Select(const DataTblList& list, int index) {
  const Window control = ControlOf(list);
  // A grid has a current cell, not just a row: the column is kept so that the user stays in it.
  if (WinIsGrid(control))
    return GridCtlSetCurrent(control, {index, GridCtlCurrent(control).column});
  DlgLbSetCurSel(list.dialog, list.control, index);
}

void LoadCell(const DataTblList& list, const DataTblRow& row, int column) {
  const int control = list.table.columns[column].binding;
  const std::string text = DataTblGetCellText(row, column);
  if (DlgIsCheckButton(list.dialog, control)) {
    // The first character decides, and an empty text clears the check. "1" is what StoreCell
    // writes for a check button whose column is not of the yes/no type.
    DlgSetChecked(list.dialog, control, text.starts_with('*') || text.starts_with('1'));
  } else {
    // An item is selected on an exact match; without one the selection stays as it was. The text
    // is handed to the control in either case.
    if (DlgIsComboBox(list.dialog, control)) DlgCbSelectString(list.dialog, control, text);
    DlgSetText(list.dialog, control, text);
  }
}

void StoreCell(const DataTblList& list, DataTblRow& row, int column) {
  const int control = list.table.columns[column].binding;
  if (!DlgIsCheckButton(list.dialog, control)) {
    DataTblSetCellText(row, column, DlgGetText(list.dialog, control));
  } else if (list.table.columns[column].type == DataTblType::kYesNo) {
    DataTblSetCellBool(row, column, DlgIsChecked(list.dialog, control));
  } else {
    DataTblSetCellText(row, column, DlgIsChecked(list.dialog, control) ? "1" : "0");
  }
}

std::vector<int> BoundColumns(const DataTblList& list) {
  std::vector<int> bound;
  for (int column = 0; column < DataTblColumnCount(list.table); ++column) {
    if (list.table.columns[column].binding != 0) bound.push_back(column);
  }
  return bound;
}

// Stores the control into a copy of the snapshot and compares the two cells as text. Both sides
// have then gone through StoreCell, so a form that the cell itself gives to a text does not count
// as a change. A snapshot must exist; both callers test for it.
bool DiffersFromSnapshot(const DataTblList& list, int column) {
  DataTblRow typed = *list.table.snapshot;
  StoreCell(list, typed, column);
  return DataTblGetCellText(typed, column) != DataTblGetCellText(*list.table.snapshot, column);
}

// The index that the control of the position number asks for among `count` rows; `usual` without
// such a control or a number in it.
std::optional<int> RequestedIndex(const DataTblList& list, int count, int usual) {
  const auto position = std::ranges::find_if(list.table.columns, IsPosition);
  if (position == list.table.columns.end() || position->binding == 0) return usual;
  if (!DlgCheckInt(list.dialog, position->binding, {.min = 1, .max = count})) return std::nullopt;
  // The user counts from 1 and the table from 0: a typed 2 gives index 1. When no number is read,
  // usual + 1 - 1 gives `usual` again.
  return DlgGetInt(list.dialog, position->binding, usual + 1).value_or(usual + 1) - 1;
}

// Takes the row to `to`, or in a sorted table to where it belongs, and selects it there.
void PlaceRow(DataTblList& list, int from, int to) {
  DataTbl& table = list.table;
  // Everything from the lower of the two indexes on may have shifted. A row taken from 4 to 1
  // pushes rows 1 to 3 down, so numbers and lines are redone from 1.
  int first_moved = std::min(from, to);
  if (table.sort_column == kNoIndex) {
    DataTblMoveRow(table, from, to);
  } else {
    // In a sorted table the requested `to` is ignored. The row is made current before the sort,
    // and its new index is read back from current_row afterwards.
    table.current_row = from;
    const int lowest = DataTblSortRows(table);
    // kNoIndex means that the sort moved nothing. The row's own line still has to be rewritten,
    // since its cells may be new, so `from` is always included.
    first_moved = lowest == kNoIndex ? from : std::min(lowest, from);
    to = table.current_row;
  }
  DataTblRenumber(table, first_moved);
  ShowRowsFrom(list, first_moved);
  Select(list, to);
}

void MoveCurrentBy(DataTblList& list, int step) {
  // The cell editor is closed before rows change places beneath it.
  GridCtlEndEdit(ControlOf(list));
  const int from = DataTblDlgCurrentIndex(list);
  const int to = from + step;
  // Both ends need the test. Without a current row `from` is -1, and a step down would give 0,
  // which may well be a row.
  if (!DataTblRowAt(list.table, from) || !DataTblRowAt(list.table, to)) return;
  DataTblMoveRow(list.table, from, to);
  DataTblRenumber(list.table, std::min(from, to));
  // The number of lines stays the same and two neighbours have changed places, so two lines are
  // enough.
  DataTblDlgRefreshRange(list, std::min(from, to), std::max(from, to));
  Select(list, to);
}

}  // namespace

void DataTblDlgAttach(DataTblList& list, Window dialog) {
  // Set before anything else, because ControlOf looks the control up in this dialog.
  list.dialog = dialog;
  if (!WinIsGrid(ControlOf(list))) SetListBoxColumns(list);
  DataTblDlgFillList(list);
  DataTblDlgSnapshot(list);
}

void DataTblDlgFillList(DataTblList& list) {
  ItemsClear(ControlOf(list));
  ShowRowsFrom(list, 0);
}

void DataTblDlgClear(DataTblList& list) {
  DataTblFreeRows(list.table);
  // The old index would otherwise point into rows that are gone.
  list.table.current_row = kNoIndex;
  DataTblDlgFillList(list);
}

void DataTblDlgRefreshRange(DataTblList& list, int first, int last) {
  const Window control = ControlOf(list);
  if (WinIsGrid(control)) return GridCtlRefresh(control);

  // ShowRowsFrom calls this before it has inserted the missing lines, so there can be fewer lines
  // than rows. `end` is exclusive: `last` 3 gives 4.
  int end = std::min(ItemsCount(control), DataTblRowCount(list.table));
  if (last != kNoIndex) end = std::min(end, last + 1);
  for (int index = std::max(first, 0); index < end; ++index) {
    ItemsSetText(control, index, DataTblRowLabel(*list.table.rows[index]));
  }
  // An item's text is just the row's label. The columns come from the callback of
  // SetListBoxColumns, so a change in another cell needs the redraw.
  WinInvalidate(control);
}

void DataTblDlgRefreshCurrent(DataTblList& list) {
  const int current = DataTblDlgCurrentIndex(list);
  if (current != kNoIndex) DataTblDlgRefreshRange(list, current, current);
}

void DataTblDlgRefreshColumns(DataTblList& list) {
  // The callback holds its own copy of the shown columns, so new widths take effect only when it
  // is set again.
  SetListBoxColumns(list);
  DataTblDlgRefreshRange(list, 0);
}

std::vector<int> DataTblShownColumns(const DataTblList& list) {
  const bool numbers_its_rows = WinIsGrid(ControlOf(list));
  std::vector<int> shown;
  for (int index = 0; const DataTblColumn& column : list.table.columns) {
    // The results are indexes into the table's columns. With the widths position 30, name 100 and
    // code 0, a list box shows {0, 1} and a grid {1}.
    if (column.display_width != 0 && !(numbers_its_rows && IsPosition(column))) {
      shown.push_back(index);
    }
    ++index;
  }
  return shown;
}

int DataTblDlgColumnOf(const DataTblList& list, int control) {
  // If two columns are bound to one control, the first is found. Control 0 finds none, since a
  // binding of 0 means unbound.
  for (int column : BoundColumns(list)) {
    if (list.table.columns[column].binding == control) return column;
  }
  return kNoIndex;
}

int DataTblDlgCurrentIndex(const DataTblList& list) {
  return DlgLbGetCurSel(list.dialog, list.control);
}

DataTblRow* DataTblDlgCurrentRow(const DataTblList& list) {
  return DataTblRowAt(list.table, DataTblDlgCurrentIndex(list));
}

DataTblUserData DataTblDlgCurrentData(const DataTblList& list) {
  const DataTblRow* row = DataTblDlgCurrentRow(list);
  return row ? row->user_data : DataTblUserData{};
}

void DataTblDlgLoadRow(DataTblList& list, int index) {
  const DataTblRow* row = DataTblRowAt(list.table, index);
  // An index without a row leaves the selection, the controls and the snapshot as they were.
  if (!row) return;
  Select(list, index);
  DataTblDlgRowToControls(list, *row);
  // Taken after the controls are filled, and from them rather than from the row. If a control
  // shows a cell differently, that alone is not a change.
  DataTblDlgSnapshot(list);
}

bool DataTblDlgLoadCurrent(DataTblList& list) {
  DataTblDlgLoadRow(list, DataTblDlgCurrentIndex(list));
  return DataTblDlgCurrentRow(list) != nullptr;
}

// Takes no snapshot, so a cell loaded this way can count as a change against the earlier one.
void DataTblDlgLoadCell(const DataTblList& list, int index, int control) {
  const DataTblRow* row = DataTblRowAt(list.table, index);
  const int column = DataTblDlgColumnOf(list, control);
  if (row && column != kNoIndex) LoadCell(list, *row, column);
}

void DataTblDlgRowToControls(const DataTblList& list, const DataTblRow& row) {
  for (int column : BoundColumns(list)) LoadCell(list, row, column);
}

void DataTblDlgControlsToRow(const DataTblList& list, DataTblRow& row) {
  for (int column : BoundColumns(list)) StoreCell(list, row, column);
}

void DataTblDlgSnapshot(DataTblList& list) {
  // A separate row that is not among table.rows. Just its bound columns are filled, and just those
  // are compared later.
  list.table.snapshot = DataTblNewRow(list.table);
  DataTblDlgControlsToRow(list, *list.table.snapshot);
}

bool DataTblDlgChanged(const DataTblList& list) {
  if (!list.table.snapshot) return false;
  return std::ranges::any_of(BoundColumns(list),
                             [&](int column) { return DiffersFromSnapshot(list, column); });
}

bool DataTblDlgRowChanged(const DataTblList& list, int control) {
  const int column = DataTblDlgColumnOf(list, control);
  return list.table.snapshot && column != kNoIndex && DiffersFromSnapshot(list, column);
}

bool DataTblDlgAnyChanged(const DataTblList& list) {
  return !list.table.deleted_rows.empty() ||
         std::ranges::any_of(list.table.rows, [](const auto& row) {
           return row->flags.Has({RowFlag::kNew, RowFlag::kChanged});
         });
}

bool DictListConfirmCancel(const DataTblList& list) {
  // Asks only about stored changes: what has been typed into controls and not stored in a row is
  // not counted here.
  return !DataTblDlgAnyChanged(list) || MsgAskYes(list.dialog, str::kCancelAllChanges);
}

bool DataTblDlgAddRow(DataTblList& list) {
  const int end = DataTblRowCount(list.table);
  // The new row is counted in: with 3 rows the numbers 1 to 4 are accepted, and without one it
  // goes to index 3, the end. This is asked before the row is appended, so a refusal leaves the
  // table alone.
  const std::optional<int> place = RequestedIndex(list, end + 1, end);
  if (!place) return false;
  DataTblRow& row = DataTblAppendRow(list.table);
  DataTblDlgControlsToRow(list, row);
  // Assigned after the controls are stored, so that kNew is the one flag left, whatever storing
  // has set.
  row.flags = RowFlag::kNew;
  PlaceRow(list, end, *place);
  DataTblDlgSnapshot(list);
  return true;
}

std::optional<int> DataTblDlgUpdateRow(DataTblList& list, int index) {
  DataTblRow* row = DataTblRowAt(list.table, index);
  if (!row) return std::nullopt;
  const std::optional<int> place = RequestedIndex(list, DataTblRowCount(list.table), index);
  if (!place) return std::nullopt;
  // The row is stored where it stands. Moving it to the returned index is left to the caller, as
  // DataTblDlgCommitRow does through PlaceRow.
  DataTblDlgControlsToRow(list, *row);
  row->flags.Set(RowFlag::kChanged);
  return place;
}

bool DataTblDlgCommitRow(DataTblList& list, int index) {
  const std::optional<int> place = DataTblDlgUpdateRow(list, index);
  if (!place) return false;
  PlaceRow(list, index, *place);
  DataTblDlgSnapshot(list);
  return true;
}

bool DataTblDlgCommitCurrent(DataTblList& list) {
  return DataTblDlgCommitRow(list, DataTblDlgCurrentIndex(list));
}

void DataTblDlgDeleteRow(DataTblList& list, int index) {
  if (!DataTblRowAt(list.table, index)) return;
  DataTblDeleteRow(list.table, index);
  DataTblRenumber(list.table, index);
  ShowRowsFrom(list, index);
  // Deleting row 1 of 5 selects index 1 again, the former row 2; deleting row 4 selects 3. The
  // bound controls and the snapshot are not touched here.
  Select(list, std::min(index, DataTblRowCount(list.table) - 1));
}

void DataTblDlgDeleteCurrent(DataTblList& list) {
  DataTblDlgDeleteRow(list, DataTblDlgCurrentIndex(list));
}

void DataTblDlgMoveUp(DataTblList& list) { MoveCurrentBy(list, -1); }

void DataTblDlgMoveDown(DataTblList& list) { MoveCurrentBy(list, 1); }

void DataTblDlgSortBy(DataTblList& list, int column) {
  DataTbl& table = list.table;
  if (!ListHasIndex(table.columns, column) || column == table.sort_column) return;
  table.sort_column = column;
  // The sort carries the current row along by this index, so it is first brought up to date from
  // the control.
  table.current_row = DataTblDlgCurrentIndex(list);
  DataTblSortRows(table);
  // Line by line, a long list box would take much longer.
  DataTblDlgFillList(list);
  // Filling the list has dropped the selection, so the row is selected again at its new index.
  Select(list, table.current_row);
}
