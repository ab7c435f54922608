// Drawing any symbol, its shadow and its handles.
#include <cmath>

#include "diagram/builtin.h"
#include "diagram/group.h"
#include "foundation/draw/draw_context.h"
#include "foundation/scope.h"

namespace {

// Only a first sieve, and generous: it spares the device the symbols far off the page.
bool MayShow(const SymMarksArea& area, const GeoRect& bounds) {
  // The bounds grow by a whole handle, so handles that stick out past the border count too.
  return GeoRectIntersects(area.displayed,
                           GeoRectGrown(bounds, area.handle_width, area.handle_height));
}

bool MayShow(const DrawContext& context, const GeoRect& bounds) {
  return MayShow(SymMarksArea(context), bounds);
}

// A group also counts when something in it is selected, since its repainted area must then take in
// the handles at its edge.
bool ShowsHandles(const SymObject& symbol) {
  if (symbol.Selected()) return true;
  const auto* group = SymAs<GobjGroup>(&symbol);
  return group && GobjGroupAnySelected(*group);
}

void DrawShadow(DrawContext& context, const SymObject& symbol) {
  GeoXform shifted = context.to_device;
  // The shift is in device units, and the absolute value keeps its direction when an axis is
  // mirrored. With m22 = -0.5, dy still grows, by half of kShadowOffset.
  shifted.dx += kShadowOffset * std::abs(shifted.m11);
  shifted.dy += kShadowOffset * std::abs(shifted.m22);
  ScopedValue offset(context.to_device, shifted);
  ScopedValue mode(context.dc.shadow, true);
  symbol.sym_class.methods.draw(context, symbol);
}

}  // namespace

// The shadow goes first, so that the symbol covers the part of it that lies underneath.
void SymDraw(DrawContext& context, const SymObject& symbol) {
  if (symbol.Hidden()) return;
  // The members of a group cast their own shadows.
  if (!symbol.kind.Has(SymKind::kGroup) && SymHasShadow(symbol)) DrawShadow(context, symbol);
  symbol.sym_class.methods.draw(context, symbol);
}

void SymPaint(DrawContext& context, const SymObject& symbol, const GeoRect& clip) {
  if (!symbol.Hidden()) symbol.sym_class.methods.paint(context, symbol, clip);
}

// The clip decides only whether the symbol is drawn; if so, it is drawn whole.
void SymDefaultPaint(DrawContext& context, const SymObject& symbol, const GeoRect& clip) {
  if (SymIntersects(symbol, clip)) SymDraw(context, symbol);
}

void SymSelectTools(DrawContext& context, const SymObject& symbol) {
  DrawSelectPen(context, symbol.pen);
  DrawSelectBrush(context, symbol.brush);
}

void RectangleDraw(DrawContext& context, const SymObject& symbol) {
  SymSelectTools(context, symbol);
  DrawRect(context, symbol.rect);
}

void SymDrawHandles(DrawContext& context, const SymObject& symbol, const GeoRect& clip) {
  if (symbol.Selected() && !symbol.Hidden()) {
    symbol.sym_class.methods.draw_handles(context, symbol, clip);
  }
}

void SymDefaultDrawHandles(DrawContext& context, const SymObject& symbol, const GeoRect& clip) {
  // This area is already widened for handles, so a clip that meets only the outer half of a handle
  // still brings it back.
  if (GeoRectIntersects(SymGetInvalidRect(context, symbol), clip)) {
    symbol.sym_class.methods.draw_marks(context, symbol);
  }
}

SymMarksArea::SymMarksArea(const DrawContext& context) : displayed(DrawDisplayedRect(context)) {
  const GeoRect handle = DrawGetHandleRect(context);
  handle_width = GeoRectWidth(handle);
  handle_height = GeoRectHeight(handle);
}

void SymDrawMarks(DrawContext& context, const SymObject& symbol, const SymMarksArea* area) {
  const GeoRect bounds = SymGetRect(symbol);
  // Without an area, the visible rectangle and the handle size are worked out for this one symbol;
  // a caller with many symbols can build them once and pass them.
  if (area ? MayShow(*area, bounds) : MayShow(context, bounds)) {
    symbol.sym_class.methods.draw_marks(context, symbol);
  }
}

void SymDefaultDrawMarks(DrawContext& context, const SymObject& symbol) {
  DrawRectHandles(context, SymGetRect(symbol));
}

// Whatever changes a symbol on the screen repaints it, with a context or without one, and so tells
// the index of its diagram too.
void SymInvalidate(DrawContext* context, const SymObject& symbol) {
  // A hidden symbol has nothing to repaint, but the index must still hear of the change.
  if (symbol.Hidden()) return GobjIndexTouch(symbol);
  SymInvalidateAlways(context, symbol);
}

void SymInvalidateAlways(DrawContext* context, const SymObject& symbol) {
  // Comes before the test for a context, so that a change made without one still reaches the
  // index.
  GobjIndexTouch(symbol);
  if (!context) return;
  const GeoRect area = SymGetInvalidRect(*context, symbol);
  if (MayShow(*context, area)) DrawInvalidateRect(*context, area);
}

GeoRect SymGetInvalidRect(DrawContext& context, const SymObject& symbol) {
  const GeoRect bounds = SymGetRect(symbol);
  if (!ShowsHandles(symbol)) return bounds;
  const GeoRect handle = DrawGetHandleRect(context);
  // Half of a handle lies outside the bounds, and one unit more covers the rounding down. For a
  // handle 9 wide that is 9 / 2 + 1 = 5.
  return GeoRectGrown(bounds, GeoRectWidth(handle) / 2 + 1, GeoRectHeight(handle) / 2 + 1);
}
