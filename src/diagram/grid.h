// The grid symbol: titled columns side by side, whose borders can be dragged.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "diagram/symbol.h"

struct GridColumn {
  std::string title;
  GeoRect rect;
  GeoRect saved_rect;
};

struct GridSymbol : SymObject {
  using SymObject::SymObject;

  Font font;
  int32_t header_height = 0;
  std::vector<GridColumn> columns;  // left to right
};

enum class GridEdge { kLeft, kRight };

// A header height of 0 is taken from the font.
std::unique_ptr<GridSymbol> GridCreate(DrawContext* context, const GeoRect& rect,
                                       int32_t header_height, Font font);
// An index outside the columns appends.
void GridInsertColumn(GridSymbol& grid, std::string_view title, int32_t width,
                      int index = kNoIndex);
// Border 1 is the left edge of the grid, and border n + 1 the right edge of its n-th column.
std::optional<GeoRect> GridBorderSegment(const GridSymbol& grid, int border);
// Moves an edge of a column, and the columns beyond it. Returns how far it could move.
int32_t GridResizeColumn(DrawContext* context, GridSymbol& grid, int column, int32_t delta,
                         GridEdge edge);
