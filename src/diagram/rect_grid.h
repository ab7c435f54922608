// Rectangles filed by the squares of a grid, so that those which a rectangle meets are found
// without going over all of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "diagram/grid_squares.h"
#include "foundation/draw/geometry.h"

class RectGrid {
 public:
  // Takes a normalised rectangle.
  void Add(const GeoRect& rect);
  // Whether any rectangle added meets this one.
  bool Meets(const GeoRect& rect) const;
  // The first rectangle added that meets this one; nothing when none does.
  const GeoRect* FirstMet(const GeoRect& rect) const;
  // Whether the two meet, as the grid tells it: as GeoRectIntersects, without a call.
  static bool Meet(const GeoRect& a, const GeoRect& b) {
    return std::max(GeoRectMinX(a), GeoRectMinX(b)) <= std::min(GeoRectMaxX(a), GeoRectMaxX(b)) &&
           std::max(GeoRectMinY(a), GeoRectMinY(b)) <= std::min(GeoRectMaxY(a), GeoRectMaxY(b));
  }

 private:
  static bool Oversized(const GeoRect& rect);

  GridSquares<GeoRect> squares_;
  std::vector<GeoRect> filed_;  // those in the squares, in the order added
  std::vector<GeoRect> oversized_;
};
