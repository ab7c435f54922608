// The grid of the list dialogs: rows of text and check-box cells that are edited in place.
// Its columns come from a layout (docs/resources.md). It holds no data and never moves by itself:
// it asks its listener for the cells that it shows, and tells it what the user wants.
//
// Typing replaces a cell's text and F2 or a double click edits it; Enter ends the edit and Escape
// abandons it. Space toggles a check box, and F4 presses the cell's button.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

inline constexpr char kGridCtlClass[] = "ZKDataTbl";

// A button that shows in the current cell.
enum class GridCtlButton { kNone, kDerive, kChoose };

struct GridCtlColumn {
  int place = 0;  // among the columns of the layout, the hidden ones too
  std::string title;
  std::string field;
  std::string tip;
  int width = 0;  // in quarters of a character
  bool check = false;
  bool read_only = false;
  GridCtlButton button = GridCtlButton::kNone;
};

struct GridCtlCell {
  int row = -1;
  int column = 0;

  bool operator==(const GridCtlCell&) const = default;
};

// An edit has always ended before one of the requests comes. They may open boxes and dialogs.
class GridCtlListener {
 public:
  virtual ~GridCtlListener() = default;

  virtual std::string CellText(GridCtlCell cell) const = 0;
  virtual bool CellChecked(GridCtlCell cell) const = 0;
  virtual int MaxLength(int column) const = 0;
  // A text cell that is read-only in this row alone. It shows no button.
  virtual bool CellLocked(GridCtlCell) const { return false; }
  // False hides the column's button in this cell, where it would do nothing.
  virtual bool CellHasButton(GridCtlCell) const { return true; }

  // May come while the focus is changing, so it must not ask the user anything.
  virtual void OnCellEdited(GridCtlCell cell, std::string_view text) = 0;

  // False when the grid has not gone there.
  virtual bool OnMoveRequested(GridCtlCell target) = 0;
  // Down in the last row, or in a grid without rows.
  virtual void OnAppendRequested() = 0;
  // These two are about the current cell.
  virtual void OnToggleRequested() = 0;
  virtual void OnButtonPressed(GridCtlButton button) = 0;
};

void GridCtlRegisterClass();
bool WinIsGrid(Window window);
// Columns of the layout beyond `column_count` are left out.
void GridCtlAttach(Window grid, std::shared_ptr<GridCtlListener> listener, int column_count);
std::vector<GridCtlColumn> GridCtlColumns(Window grid);

int GridCtlRowCount(Window grid);
// Abandons an edit, keeps the current cell within the rows and shows them all afresh.
void GridCtlSetRowCount(Window grid, int count);
// Some cells have changed.
void GridCtlRefresh(Window grid);

// Its row is -1 only while there are no rows.
GridCtlCell GridCtlCurrent(Window grid);
// Ends an edit and scrolls the cell into view. A cell that does not exist is ignored.
void GridCtlSetCurrent(Window grid, GridCtlCell cell);
// Hands the text being typed, if any, to the listener.
void GridCtlEndEdit(Window grid);
