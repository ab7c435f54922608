/*
 * Implements a grid symbol, a row of titled columns that are drawn, hit, moved, resized and undone
 * as one. The columns hold the true geometry: once there is a column, grid.rect is a copy of their
 * joint extent and has to be brought up to date with them. Columns stay in order, the right edge
 * of one being the left edge of the next, so the first and last give the extent. GridRegisterClass
 * hooks the drawing and editing functions into the symbol class.
 */
#include "diagram/grid.h"

#include <algorithm>

#include "diagram/builtin.h"
#include "diagram/undo.h"
#include "foundation/draw/draw_context.h"
#include "foundation/text.h"
#include "ui/window.h"

namespace {

constexpr int kMaxTitleLength = 30;
constexpr int32_t kMinColumnWidth = 3000;
constexpr int32_t kDefaultHeaderHeight = 1200;
constexpr int32_t kHeaderPadding = 400;
constexpr int32_t kGripHeight = 1600;  // the band at the top by which a grid is picked up

GeoRect GridGetRect(const GridSymbol& grid) {
  if (grid.columns.empty()) return GeoRectNormalize(grid.rect);
  return GeoRectUnion(grid.columns.front().rect, grid.columns.back().rect);
}

// A height of 0 asks for one that fits the grid's font, or for the fixed default when there is no
// context to measure with. In a very flat grid the cap can bring the result to 0 or less, and
// DrawColumn then draws no header.
void SetHeaderHeight(const DrawContext* context, GridSymbol& grid, int32_t height) {
  if (height == 0) {
    height = context ? DrawGetTextBlockHeight(*context, grid.font, " ") + kHeaderPadding
                     : kDefaultHeaderHeight;
  }
  grid.header_height = std::min(height, GeoRectHeight(GridGetRect(grid)) - 1);
}

// The columns from `first` up to but not including `end`.
void ShiftColumns(GridSymbol& grid, int first, int end, int32_t dx) {
  for (int i = first; i < end; ++i) GeoRectOffset(grid.columns[i].rect, dx, 0);
  // Done even for an empty range: appending a column or widening the last one shifts nothing but
  // still changes the extent.
  grid.rect = GridGetRect(grid);
  GobjIndexTouch(grid);
}

void DrawColumn(DrawContext& context, const GridSymbol& grid, const GridColumn& column) {
  const auto [left, bottom, right, top] = column.rect;
  const GeoPoint outline[] = {
      {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  DrawSelectPen(context, grid.pen);
  DrawPolyline(context, outline);
  if (grid.header_height <= 0) return;
  // y grows upwards, so a top of 5000 and a header of 1200 put the rule at 3800. In a column lower
  // than the header the rule falls on the bottom, no line is drawn and the title gets the whole
  // column.
  const int32_t rule = std::max(top - grid.header_height, bottom);
  if (rule > bottom) DrawLine(context, {left, rule}, {right, rule});
  DrawSelectFont(context, grid.font);
  DrawTextInRect(context, {left, rule, right, top}, column.title,
                 {TextFlag::kCenter, TextFlag::kMiddle});
}

void GridDraw(DrawContext& context, const GridSymbol& grid) {
  for (const GridColumn& column : grid.columns) DrawColumn(context, grid, column);
}

void GridPaint(DrawContext& context, const GridSymbol& grid, const GeoRect& clip) {
  for (const GridColumn& column : grid.columns) {
    if (GeoRectIntersects(column.rect, clip)) DrawColumn(context, grid, column);
  }
}

bool GridSetFont(DrawContext* context, GridSymbol& grid, Font font) {
  grid.font = font;
  if (context) SetHeaderHeight(context, grid, 0);
  return true;
}

std::optional<SymHit> GridHitTest(DrawContext* context, const GridSymbol& grid, GeoPoint point,
                                  WithHandles handles) {
  const std::optional<SymHit> hit = SymDefaultHitTest(context, grid, point, handles);
  // Just a handle is taken from the default test; its other hits are judged again below.
  if (hit && hit->handle != kNoIndex) return hit;

  const GeoRect reach =
      context ? SymHandleGrabRect(*context, point) : GeoRectFromCorners(point, point);
  // Borders come before the top and bottom edges, so a corner within reach of both counts as a
  // border. Three columns have borders 1 to 4, and the empty result for 5 ends the loop.
  for (int border = 1; const auto segment = GridBorderSegment(grid, border); ++border) {
    if (GeoRectIntersects(*segment, reach)) return SymHit{.part = border};
  }
  const auto [left, bottom, right, top] = GridGetRect(grid);
  if (GeoRectIntersects({left, top, right, top}, reach)) {
    return SymHit{.handle = static_cast<int>(GeoHandle::kTop)};
  }
  if (GeoRectIntersects({left, bottom, right, bottom}, reach)) {
    return SymHit{.handle = static_cast<int>(GeoHandle::kBottom)};
  }
  if (!GeoRectHasPoint({left, bottom, right, top}, point)) return std::nullopt;
  // With the top at 5000, a point below 3400 misses the grid unless Ctrl is held.
  if (point.y < top - kGripHeight && !WndKeyCtrlDown()) return std::nullopt;
  return SymHit{.part = kSymBody};
}

void GridMove(DrawContext* context, GridSymbol& grid, int32_t dx, int32_t dy) {
  SymRedraw redraw(context, grid);
  for (GridColumn& column : grid.columns) GeoRectOffset(column.rect, dx, dy);
  GeoRectOffset(grid.rect, dx, dy);
}

// A grid is never mirrored: its columns stay in order, side by side.
void GridTransform(DrawContext* context, GridSymbol& grid, const GeoXform& xform) {
  SymRedraw redraw(context, grid);
  const GeoRect before = GridGetRect(grid);
  grid.rect = GeoRectNormalize(GeoXformRect(before, xform));
  // Built anew from the old and new extents, so that a mirroring in xform does not reach the
  // columns.
  const GeoXform upright = GeoXformFitRect(before, grid.rect);
  int32_t left = grid.rect.x1;
  for (GridColumn& column : grid.columns) {
    const int32_t right = GeoXformPoint(column.rect.Second(), upright).x;
    column.rect = {left, grid.rect.y1, right, grid.rect.y2};
    // Taking the next left edge from this right edge, rather than mapping it separately, keeps
    // rounding from opening a gap.
    left = right;
  }
}

bool GridUndoSave(GridSymbol& grid, UndoKind kind) {
  for (GridColumn& column : grid.columns) column.saved_rect = column.rect;
  return SymDefaultUndoSave(grid, kind);
}

void GridUndoRestore(GridSymbol& grid, UndoKind kind) {
  SymDefaultUndoRestore(grid, kind);
  // The columns come back before the extent is worked out from them.
  for (GridColumn& column : grid.columns) column.rect = column.saved_rect;
  grid.rect = GridGetRect(grid);
  GobjIndexTouch(grid);
}

}  // namespace

void GridRegisterClass() {
  SymClass grid = SymInitClass(SymClassId::kGrid, "Grid");
  grid.transformable = true;
  grid.methods.draw = kSlot<GridDraw>;
  grid.methods.paint = kSlot<GridPaint>;
  grid.methods.set_font = kSlot<GridSetFont>;
  grid.methods.get_rect = kSlot<GridGetRect>;
  grid.methods.hit_test = kSlot<GridHitTest>;
  grid.methods.move = kSlot<GridMove>;
  grid.methods.transform = kSlot<GridTransform>;
  grid.methods.undo_save = kSlot<GridUndoSave>;
  grid.methods.undo_restore = kSlot<GridUndoRestore>;
  SymRegisterClass(std::move(grid));
}

std::unique_ptr<GridSymbol> GridCreate(DrawContext* context, const GeoRect& rect,
                                       int32_t header_height, Font font) {
  auto grid = std::make_unique<GridSymbol>(SymClassId::kGrid, GeoRectNormalize(rect));
  grid->kind.Set(SymKind::kGrid);
  grid->font = font ? font : FontGetDefaultText();
  // Needs the font in place, since a height of 0 is measured with it.
  SetHeaderHeight(context, *grid, header_height);
  return grid;
}

void GridInsertColumn(GridSymbol& grid, std::string_view title, int32_t width, int index) {
  // An index out of range, such as -1 or the present count, appends.
  if (!ListHasIndex(grid.columns, index)) index = ListCount(grid.columns);
  const int32_t left = index > 0 ? grid.columns[index - 1].rect.x2 : grid.rect.x1;
  ListInsertAt(grid.columns, index,
               {.title = StrTruncate(title, kMaxTitleLength),
                .rect = {left, grid.rect.y1, left + width - 1, grid.rect.y2}});
  // A width of 3001 at left 0 gives a right edge of 3000, which the next column shares as its left
  // edge, so the rest moves by width - 1.
  ShiftColumns(grid, index + 1, ListCount(grid.columns), width - 1);
  SymSetChanged(grid);
}

std::optional<GeoRect> GridBorderSegment(const GridSymbol& grid, int border) {
  // Border 1 is the left edge of column 0; from 2 on, border n is the right edge of column n - 2,
  // so 3 belongs to column 1.
  const int column = border == 1 ? 0 : border - 2;
  if (!ListHasIndex(grid.columns, column)) return std::nullopt;
  const GeoRect& rect = grid.columns[column].rect;
  const int32_t x = border == 1 ? rect.x1 : rect.x2;
  return GeoRect{x, rect.y1, x, rect.y2};
}

int32_t GridResizeColumn(DrawContext* context, GridSymbol& grid, int column, int32_t delta,
                         GridEdge edge) {
  if (!ListHasIndex(grid.columns, column)) return 0;
  SymRedraw redraw(context, grid);
  GeoRect& rect = grid.columns[column].rect;
  // A column 3500 wide has 500 to spare, so a delta of -800 at its right edge becomes -500. One
  // already narrower than the minimum cannot shrink but may grow.
  const int32_t spare = std::max(rect.x2 - rect.x1 - kMinColumnWidth, 0);
  if (edge == GridEdge::kRight) {
    delta = std::max(delta, -spare);
    rect.x2 += delta;
    ShiftColumns(grid, column + 1, ListCount(grid.columns), delta);
  } else {
    // Here a positive delta narrows the column, and the columns to its left move along while its
    // right edge stays.
    delta = std::min(delta, spare);
    rect.x1 += delta;
    ShiftColumns(grid, 0, column, delta);
  }
  SymSetChanged(grid);
  return delta;
}
