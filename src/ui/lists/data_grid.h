// A data table edited in a dialog's grid. The grid shows the columns that have a display width,
// and the bound controls show the current row. A row is left only once it is valid; what the
// controls hold is then stored into it. Most dialogs use this through ListDialog (list_dialog.h).
#pragma once

#include <optional>

#include "ui/lists/data_list.h"

// Where the user has to correct a row: in a column of the table, or in a control.
struct RowFault {
  int column = kNoIndex;
  int control = 0;
};
using RowCheck = std::optional<RowFault>;

inline constexpr RowCheck kRowValid;
constexpr RowCheck FaultInColumn(int column) { return RowFault{.column = column}; }
constexpr RowCheck FaultInControl(int control) { return RowFault{.control = control}; }

// What the dialog knows about its rows. Each `row` but that of OnRowCreated is the current one.
class DataTblGridRules {
 public:
  virtual ~DataTblGridRules() = default;

  // Checks the cells and the controls, which are not stored yet, and tells the user what is wrong.
  // This is the place to give a valid row its object.
  virtual RowCheck ValidateRow(DataTblRow&) { return kRowValid; }
  // The bound controls have been filled: show whatever else belongs to the row.
  virtual void OnRowShown(DataTblRow&) {}
  virtual void OnNoRowShown() {}
  // The bound controls have been stored. True marks the row changed even if its cells are not.
  virtual bool OnRowStored(DataTblRow&) { return false; }
  // Gives default values to a row that is not in the table yet.
  virtual void OnRowCreated(DataTblRow&) {}
  // The rows, or which of them is current.
  virtual void OnRowsChanged() {}
  // The user has switched a yes/no cell, in the grid or by its check box. Cells that depend on it
  // are set here, and so is the cell itself when it may not change.
  virtual void OnCellToggled(DataTblRow&, int /*column*/) {}
  // The user has typed a text into a cell. This must not ask anything.
  virtual void OnCellEdited(DataTblRow&, int /*column*/) {}
  // For a text cell that some rows do not let the user change.
  virtual bool IsCellLocked(const DataTblRow&, int /*column*/) const { return false; }
  // The buttons of a cell. A cell whose button would do nothing in this row does not show it.
  virtual bool HasCellButton(const DataTblRow&, int /*column*/) const { return true; }
  virtual void OnDerive(DataTblRow&, int /*column*/) {}
  virtual void OnChoose(DataTblRow&, int /*column*/) {}
};

struct DataTblGrid : DataTblList {
  DataTblGrid(int control, std::vector<DataTblColumn> columns, DataTblGridRules& rules);

  DataTblGridRules& rules;
  bool resort_pending = false;            // done when the current row is next left
  const DataTblRow* fresh_row = nullptr;  // added by the user and not validated since
  bool validating = false;
};

// Sorts and shows the rows, beginning at the table's current row or else the first. Call it again
// after the table has been filled anew.
void DataTblGridInit(DataTblGrid& grid, Window dialog);
// For the dialog's OnClicked: stores a bound check box. False for any other control.
bool DataTblGridOnCheckBox(DataTblGrid& grid, int control);

void DataTblGridEndEdit(DataTblGrid& grid);
// Gives the grid the focus, so that typing goes into its current cell.
void DataTblGridBeginEdit(DataTblGrid& grid);
// Stores the controls into a valid row, and leads the user to the fault of another. True also
// when there is no row or the grid is hidden.
[[nodiscard]] bool DataTblGridValidateCurRow(DataTblGrid& grid);
void DataTblGridGotoCell(DataTblGrid& grid, const RowFault& place);

// These do nothing, and return false or null, when the current row is refused. A new row at the
// end that is left untouched is dropped again.
bool DataTblGridMoveTo(DataTblGrid& grid, int index);
DataTblRow* DataTblGridInsertRow(DataTblGrid& grid);
// Before the current row.
DataTblRow* DataTblGridInsertRowAt(DataTblGrid& grid);

void DataTblGridDeleteRow(DataTblGrid& grid);
// Only a table that has a sort column is sorted. The current row stays current.
void DataTblGridSortBy(DataTblGrid& grid, int column);
// By the sort column; but a row that is being added at the end is not moved away.
void DataTblGridResort(DataTblGrid& grid);

// ---- The current row. Without one these do nothing. ----

// Show it in the controls, and the other way round; a row that differs afterwards is marked
// changed.
void DataTblGridRowToControls(DataTblGrid& grid);
void DataTblGridControlsToRow(DataTblGrid& grid);
// These two mark it changed, and set the column's control as well.
void DataTblGridSetCell(DataTblGrid& grid, int column, std::string_view text);
void DataTblGridSetCellBool(DataTblGrid& grid, int column, bool value);
std::string DataTblGridGetCellText(const DataTblGrid& grid, int column);
void DataTblGridRedrawCurRow(DataTblGrid& grid);
