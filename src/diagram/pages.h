// How printed pages tile a diagram.
#pragma once

#include <cstdint>
#include <optional>

#include "diagram/group.h"

struct PageGrid {
  GeoRect area;
  int rows = 0;
  int columns = 0;
};

// The pages that cover the members, laid out from `page`. Neighbours share their border line.
PageGrid GobjPageGrid(const GeoRect& page, const GobjGroup& group, SelectedOnly selected_only);
// Rows and columns count from 1, from the top left of `area`.
GeoRect GobjPageRect(const GeoRect& area, const GeoRect& page, int row, int column);

// Kept between a symbol placed on a page and the page's borders.
constexpr int32_t kGobjPageMargin = 1000;
// The margin that keeps a symbol of `length` off the borders of pages `step` long: the full one
// where it leaves room, one unit where only the symbol fits, none where it does not.
std::optional<int64_t> GobjPageMargin(int64_t length, int64_t step);
