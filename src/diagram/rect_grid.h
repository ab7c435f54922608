// Rectangles filed by the squares of a grid, so that those which a rectangle meets are found
// without going over all of them.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "foundation/draw/geometry.h"

class RectGrid {
 public:
  // Takes a normalised rectangle.
  void Add(const GeoRect& rect);
  // Whether any rectangle added meets this one.
  bool Meets(const GeoRect& rect) const;
  // The first rectangle added that meets this one; nothing when none does.
  const GeoRect* FirstMet(const GeoRect& rect) const;

 private:
  static bool Oversized(const GeoRect& rect);
  template <typename Each>
  static void ForEachSquare(const GeoRect& rect, Each each);

  std::unordered_map<uint64_t, std::vector<GeoRect>> squares_;
  std::vector<GeoRect> oversized_;
};
