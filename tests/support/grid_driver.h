// Works a dialog's grid and tabs with real key and mouse events. Rows count from 0, and a column
// goes by its title.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "support/driver.h"

class GridDriver {
 public:
  explicit GridDriver(Window grid) : grid_(grid) {}

  int RowCount() const;
  int CurrentRow() const;
  std::string CurrentColumn() const;
  // A check box reads as "x" or "".
  std::string Cell(int row, std::string_view column) const;
  std::vector<std::string> Column(std::string_view column) const;
  // The first row with that text. Ends the test when there is none.
  int RowOf(std::string_view column, std::string_view text) const;
  // The whole row can be seen without scrolling.
  bool IsRowShown(int row) const;

  // Whether the cell shows its column's button when it is current.
  bool HasCellButton(int row, std::string_view column) const;

  // Also toggles a check box.
  void Click(int row, std::string_view column) const;
  // These two go to the cell first, and end the test when the dialog refuses that.
  void Edit(int row, std::string_view column, std::string_view text) const;
  void PressCellButton(int row, std::string_view column) const;
  // Presses Down in the last row.
  void AppendRow() const;

 private:
  void GoTo(int row, std::string_view column) const;

  Window grid_;
};

GridDriver Grid(const WindowDriver& dialog);
GridDriver Grid(const WindowDriver& dialog, int control);

void ClickTab(const WindowDriver& dialog, int index);
