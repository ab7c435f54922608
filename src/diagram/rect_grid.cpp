/*
 * Files each rectangle of moderate size under all the squares it touches and also in a plain list,
 * while oversized ones go into a list of their own. A query goes through the oversized list first,
 * then through its own squares, or through the plain list when it is itself oversized.
 */
#include "diagram/rect_grid.h"

#include <algorithm>

namespace {

// About the size of a table's symbol.
constexpr int kSquareShift = 14;
// A rectangle over more squares than this is kept apart, and compared with every other.
constexpr int64_t kMostSquares = 64;

}  // namespace

bool RectGrid::Oversized(const GeoRect& rect) {
  // Both end squares count: 0 to 16384 touches columns 0 and 1, so 2. Eight by eight squares are
  // still filed, nine by eight are not. The product can exceed 32 bits.
  const int64_t columns = (int64_t{rect.x2} >> kSquareShift) - (rect.x1 >> kSquareShift) + 1;
  const int64_t rows = (int64_t{rect.y2} >> kSquareShift) - (rect.y1 >> kSquareShift) + 1;
  return columns * rows > kMostSquares;
}

void RectGrid::Add(const GeoRect& rect) {
  if (Oversized(rect)) {
    oversized_.push_back(rect);
    return;
  }
  filed_.push_back(rect);
  for (int32_t column = rect.x1 >> kSquareShift; column <= rect.x2 >> kSquareShift; ++column) {
    for (int32_t row = rect.y1 >> kSquareShift; row <= rect.y2 >> kSquareShift; ++row) {
      squares_.File(column, row, rect);
    }
  }
}

const GeoRect* RectGrid::FirstMet(const GeoRect& rect) const {
  for (const GeoRect& filed : oversized_) {
    // The pointer leads into the grid's own list, and a later Add may move it.
    if (Meet(filed, rect)) return &filed;
  }
  if (Oversized(rect)) {
    for (const GeoRect& filed : filed_) {
      if (Meet(filed, rect)) return &filed;
    }
    return nullptr;
  }
  for (int32_t column = rect.x1 >> kSquareShift; column <= rect.x2 >> kSquareShift; ++column) {
    for (int32_t row = rect.y1 >> kSquareShift; row <= rect.y2 >> kSquareShift; ++row) {
      // Sharing a square is not yet meeting, so each candidate is compared exactly.
      const auto meets = [&](const GeoRect& filed) { return Meet(filed, rect); };
      if (const GeoRect* met = squares_.FirstIn(column, row, meets)) return met;
    }
  }
  return nullptr;
}

bool RectGrid::Meets(const GeoRect& rect) const { return FirstMet(rect) != nullptr; }
