// How printed pages tile a diagram.
#pragma once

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
