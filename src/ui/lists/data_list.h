// A data table shown in a dialog's list box, a line for each row. The columns that are bound to
// controls show the current row in them, and buttons add, change, delete and move rows.
// These operations serve a grid too, except those that data_grid.h has in its own form.
#pragma once

#include <optional>

#include "foundation/data_table.h"
#include "platform/types.h"

// A member of the dialog's procedure. It has to live as long as the dialog.
struct DataTblList {
  DataTblList(int control, std::vector<DataTblColumn> columns)
      : control(control), table(std::move(columns)) {}

  Window dialog;
  int control;
  DataTbl table;
};

// Shows the rows that the table has by now, and takes a snapshot.
void DataTblDlgAttach(DataTblList& list, Window dialog);
// Shows the rows afresh after the table was changed directly; no line is selected.
void DataTblDlgFillList(DataTblList& list);
// Frees the rows, the deleted ones too.
void DataTblDlgClear(DataTblList& list);
// `last` is inclusive, and kNoIndex for the last row.
void DataTblDlgRefreshRange(DataTblList& list, int first, int last = kNoIndex);
void DataTblDlgRefreshCurrent(DataTblList& list);
// After the display widths of a list box's columns were changed.
void DataTblDlgRefreshColumns(DataTblList& list);

// The table's columns that a list box or a grid shows, in order.
std::vector<int> DataTblShownColumns(const DataTblList& list);
// The column that is bound to the control, or kNoIndex.
int DataTblDlgColumnOf(const DataTblList& list, int control);

// kNoIndex, null and none without a current row.
int DataTblDlgCurrentIndex(const DataTblList& list);
DataTblRow* DataTblDlgCurrentRow(const DataTblList& list);
DataTblUserData DataTblDlgCurrentData(const DataTblList& list);

// ---- Between rows and controls. None of these changes a row's flags. ----

// Selects the row, shows it in the controls and takes a snapshot.
void DataTblDlgLoadRow(DataTblList& list, int index);
bool DataTblDlgLoadCurrent(DataTblList& list);
void DataTblDlgLoadCell(const DataTblList& list, int index, int control);
void DataTblDlgRowToControls(const DataTblList& list, const DataTblRow& row);
void DataTblDlgControlsToRow(const DataTblList& list, DataTblRow& row);

// Keeps what the controls hold, as the measure of the two functions after it.
void DataTblDlgSnapshot(DataTblList& list);
bool DataTblDlgChanged(const DataTblList& list);
bool DataTblDlgRowChanged(const DataTblList& list, int control);
// Whether any row was added, changed or deleted.
bool DataTblDlgAnyChanged(const DataTblList& list);
// False when there are such changes and the user would rather keep them.
[[nodiscard]] bool DictListConfirmCancel(const DataTblList& list);

// ---- Changing rows. A position number that is refused is reported, and nothing changes. ----

// A new row from the controls, which becomes the current one.
bool DataTblDlgAddRow(DataTblList& list);
// Stores the controls and marks the row changed. Returns the index that it asks to have.
std::optional<int> DataTblDlgUpdateRow(DataTblList& list, int index);
// The same, and puts the row in its place and selects it.
bool DataTblDlgCommitRow(DataTblList& list, int index);
bool DataTblDlgCommitCurrent(DataTblList& list);
// The row that takes its place is selected.
void DataTblDlgDeleteRow(DataTblList& list, int index);
void DataTblDlgDeleteCurrent(DataTblList& list);
void DataTblDlgMoveUp(DataTblList& list);
void DataTblDlgMoveDown(DataTblList& list);
// Nothing happens when it is the sort column already.
void DataTblDlgSortBy(DataTblList& list, int column);
