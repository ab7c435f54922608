#include "diagram/rect_grid.h"

namespace {

// About the size of a table's symbol.
constexpr int kSquareShift = 14;
// A rectangle over more squares than this is kept apart, and compared with every other.
constexpr int64_t kMostSquares = 64;

uint64_t SquareKey(int32_t column, int32_t row) {
  return (uint64_t{static_cast<uint32_t>(column)} << 32) | static_cast<uint32_t>(row);
}

}  // namespace

template <typename Each>
void RectGrid::ForEachSquare(const GeoRect& rect, Each each) {
  for (int32_t column = rect.x1 >> kSquareShift; column <= rect.x2 >> kSquareShift; ++column) {
    for (int32_t row = rect.y1 >> kSquareShift; row <= rect.y2 >> kSquareShift; ++row) {
      if (!each(SquareKey(column, row))) return;
    }
  }
}

bool RectGrid::Oversized(const GeoRect& rect) {
  const int64_t columns = (int64_t{rect.x2} >> kSquareShift) - (rect.x1 >> kSquareShift) + 1;
  const int64_t rows = (int64_t{rect.y2} >> kSquareShift) - (rect.y1 >> kSquareShift) + 1;
  return columns * rows > kMostSquares;
}

void RectGrid::Add(const GeoRect& rect) {
  if (Oversized(rect)) {
    oversized_.push_back(rect);
    return;
  }
  ForEachSquare(rect, [&](uint64_t key) {
    squares_[key].push_back(rect);
    return true;
  });
}

const GeoRect* RectGrid::FirstMet(const GeoRect& rect) const {
  for (const GeoRect& filed : oversized_) {
    if (GeoRectIntersects(filed, rect)) return &filed;
  }
  const GeoRect* met = nullptr;
  if (Oversized(rect)) {
    for (const auto& [key, filed_here] : squares_) {
      for (const GeoRect& filed : filed_here) {
        if (GeoRectIntersects(filed, rect)) return &filed;
      }
    }
    return nullptr;
  }
  ForEachSquare(rect, [&](uint64_t key) {
    const auto found = squares_.find(key);
    if (found == squares_.end()) return true;
    for (const GeoRect& filed : found->second) {
      if (GeoRectIntersects(filed, rect)) {
        met = &filed;
        return false;
      }
    }
    return true;
  });
  return met;
}

bool RectGrid::Meets(const GeoRect& rect) const { return FirstMet(rect) != nullptr; }
