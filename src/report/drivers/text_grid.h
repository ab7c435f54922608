// A page of characters with frames. Whatever lies outside it is dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/options.h"

class RptTxtGrid {
 public:
  RptTxtGrid(Size cells, RptBorder border);

  void PutText(Point cell, std::string_view text);
  // On the outermost cells of the rectangle. Frames that meet are joined, and cover any text.
  void Box(const Rect& cells);
  // In the OEM code page, without the blanks at its end.
  std::string Row(int row) const;
  int RowCount() const { return size_.height; }

 private:
  struct Cell {
    char character = ' ';
    uint8_t lines = 0;  // the directions in which a frame leaves it
  };

  Cell* At(Point cell);
  void AddLines(Point cell, uint8_t lines);
  char FrameCharacter(uint8_t lines) const;

  Size size_;
  RptBorder border_;
  std::vector<Cell> cells_;
};
