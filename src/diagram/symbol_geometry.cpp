// Where a symbol is: its bounds, moving and resizing it, and finding it under a point.
#include "diagram/builtin.h"
#include "diagram/links/link.h"
#include "foundation/draw/draw_context.h"

namespace {

constexpr int32_t kBodyTolerance = 75;

bool CanBeHit(const SymObject& symbol) { return !symbol.Hidden() && !symbol.Excluded(); }

void Refit(DrawContext& context, SymObject& symbol,
           std::optional<GeoRect> (*size)(DrawContext&, const SymObject&)) {
  const std::optional<GeoRect> wanted = size ? size(context, symbol) : std::nullopt;
  if (!wanted) return;
  const GeoRect from = GeoRectNormalize(symbol.rect);
  const GeoRect to = GeoRectNormalize(*wanted);
  // Whoever asks has changed the contents, so they are repainted even when the size stays.
  if (from == to) return SymInvalidate(&context, symbol);
  // Goes through the transform instead of a plain assignment, so that the class's own slot does
  // the scaling and can take attached links along.
  SymTransform(&context, symbol, GeoXformFitRect(from, to));
  // Scaling may miss by a unit, and then every further fitting would move the symbol. A flipped
  // symbol keeps its corners the way round that they were.
  const GeoRect& now = symbol.rect;
  // `to` is normalized, so its corners are swapped where the symbol is flipped. If x1 is 50 and x2
  // is 10 after scaling and `to` runs from 12 to 48, x1 becomes 48 and x2 becomes 12.
  symbol.rect = {now.x1 <= now.x2 ? to.x1 : to.x2, now.y1 <= now.y2 ? to.y1 : to.y2,
                 now.x1 <= now.x2 ? to.x2 : to.x1, now.y1 <= now.y2 ? to.y2 : to.y1};
}

// Fitting leaves a symbol a few units off its measure; a text that no longer fits misses by far
// more.
bool Exceeds(int32_t needed, int32_t present) { return needed > present + present / 100; }

}  // namespace

GeoRect SymGetRect(const SymObject& symbol) { return symbol.sym_class.methods.get_rect(symbol); }

// Expects normalized bounds, since the shadow is added at the greater x and the smaller y.
GeoRect SymAddShadow(const SymObject& symbol, GeoRect bounds) {
  if (symbol.view.Has(SymView::kShadow)) {
    bounds.x2 += kShadowOffset;
    bounds.y1 -= kShadowOffset;
  }
  return bounds;
}

GeoRect SymDefaultGetRect(const SymObject& symbol) {
  return SymAddShadow(symbol, GeoRectNormalize(symbol.rect));
}

void SymMove(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy) {
  symbol.sym_class.methods.move(context, symbol, dx, dy);
  SymSetChanged(symbol);
}

void SymDefaultMove(DrawContext* context, SymObject& symbol, int32_t dx, int32_t dy) {
  SymRedraw redraw(context, symbol);
  GeoRectOffset(symbol.rect, dx, dy);
  LinkShiftAttachedEnds(context, symbol, dx, dy);
}

void SymTransform(DrawContext* context, SymObject& symbol, const GeoXform& xform) {
  // Scaling and shifting leave m12 and m21 at zero, so only turning or slanting counts here.
  const bool turns = xform.m12 != 0 || xform.m21 != 0;
  if (turns && !symbol.sym_class.transformable) {
    // A class that cannot turn keeps its shape and moves by the shift of its centre. A quarter
    // turn that takes the centre from (100, 0) to (0, 100) becomes a move by -100, 100. SymMove
    // marks the change itself.
    const GeoPoint from = SymCenter(symbol);
    const GeoPoint to = GeoXformPoint(from, xform);
    return SymMove(context, symbol, to.x - from.x, to.y - from.y);
  }
  symbol.sym_class.methods.transform(context, symbol, xform);
  SymSetChanged(symbol);
}

void SymDefaultResize(DrawContext* context, SymObject& symbol, const GeoXform& xform) {
  SymRedraw redraw(context, symbol);
  symbol.rect = GeoXformRect(symbol.rect, xform);
  LinkMoveAttachedEnds(context, symbol, xform);
}

void SymDefaultMoveCentre(DrawContext* context, SymObject& symbol, const GeoXform& xform) {
  SymRedraw redraw(context, symbol);
  // The size stays; only the centre goes through the transform.
  GeoRectCenterOn(symbol.rect, GeoXformPoint(GeoRectCenter(symbol.rect), xform));
  LinkMoveAttachedEnds(context, symbol, xform);
}

void SymSetRectFrom(DrawContext* context, SymObject& symbol, const GeoRect& rect) {
  // Fits the outer bounds, which by default include the shadow, whereas Refit works on the stored
  // rectangle.
  SymTransform(context, symbol, GeoXformFitRect(SymGetRect(symbol), rect));
}

void SymFitNaturalSize(DrawContext& context, SymObject& symbol) {
  Refit(context, symbol, symbol.sym_class.methods.natural_size);
}

void SymAutoSize(DrawContext& context, SymObject& symbol) {
  symbol.sym_class.methods.auto_size(context, symbol);
}

// Acts only on a lack of room in either direction: a symbol larger than its contents keeps its
// size.
void SymAutoSizeIfCut(DrawContext& context, SymObject& symbol) {
  const auto measure = symbol.sym_class.methods.measure;
  const std::optional<GeoRect> wanted = measure ? measure(context, symbol) : std::nullopt;
  if (!wanted) return;
  const GeoRect now = GeoRectNormalize(symbol.rect);
  const GeoRect needed = GeoRectNormalize(*wanted);
  // With 250 present the limit is 250 + 250 / 100 = 252, so a need of 253 resizes. Below 100 the
  // division gives 0, and one unit too many is enough.
  if (Exceeds(GeoRectWidth(needed), GeoRectWidth(now)) ||
      Exceeds(GeoRectHeight(needed), GeoRectHeight(now))) {
    SymAutoSize(context, symbol);
  }
}

void SymDefaultAutoSize(DrawContext& context, SymObject& symbol) {
  Refit(context, symbol, symbol.sym_class.methods.measure);
}

std::optional<GeoPoint> SymOutlinePoint(const SymObject& symbol, const GeoRect& segment) {
  return symbol.sym_class.methods.outline_point(symbol, segment);
}

std::optional<GeoPoint> SymDefaultOutlinePoint(const SymObject& symbol, const GeoRect& segment) {
  // The bounds include the shadow, so on that side the point found lies at the shadow's edge.
  return GeoSegmentHitsRect2(segment, SymGetRect(symbol));
}

GeoRect SymHandleGrabRect(const DrawContext& context, GeoPoint center) {
  const GeoRect handle = DrawGetHandleRect(context, center);
  // Twice the handle in each direction: one 8 wide grows by 4 on each side to 16.
  return GeoRectGrown(handle, GeoRectWidth(handle) / 2, GeoRectHeight(handle) / 2);
}

bool SymSegmentNear(const DrawContext* context, const GeoRect& segment, GeoPoint point) {
  return GeoSegmentHitsRect(segment, context
                                         ? DrawGetHandleRect(*context, point)
                                         : GeoRectGrown(GeoRectFromCorners(point, point), 1, 1));
}

std::optional<SymHit> SymHitTest(DrawContext* context, const SymObject& symbol, GeoPoint point,
                                 WithHandles handles) {
  if (!CanBeHit(symbol)) return std::nullopt;
  return symbol.sym_class.methods.hit_test(context, symbol, point, handles);
}

std::optional<SymHit> SymDefaultHitTest(DrawContext* context, const SymObject& symbol,
                                        GeoPoint point, WithHandles handles) {
  const GeoRect bounds = SymGetRect(symbol);
  // On the body the reach around the point is one handle, outside it twice that. The handles thus
  // take less of the body, yet are easy to catch from outside.
  const bool on_body = GeoRectHasPoint(GeoRectGrown(bounds, kBodyTolerance, kBodyTolerance), point);
  // Handles are tried before the body, because they lie on its border and the body would otherwise
  // answer for them. Their size comes from the context, so without one only the body can be hit.
  if (context && handles == WithHandles::kYes) {
    // A handle is within reach when its centre lies in a square around the point.
    const GeoRect reach =
        on_body ? DrawGetHandleRect(*context, point) : SymHandleGrabRect(*context, point);
    // Where the handles of a small symbol crowd together, the lowest number in reach wins.
    for (int handle = 0; handle < kGeoBorderHandles; ++handle) {
      if (GeoRectHasPoint(reach, GeoRectHandlePoint(bounds, static_cast<GeoHandle>(handle)))) {
        return SymHit{.handle = handle};
      }
    }
  }
  if (!on_body) return std::nullopt;
  return SymHit{.part = kSymBody};
}

std::optional<SymHit> SymHitTestBody(DrawContext* context, const SymObject& symbol, GeoPoint point,
                                     WithHandles handles) {
  // A hit on a handle is reported as a hit on the body, so the caller gets no handle to drag.
  if (!SymDefaultHitTest(context, symbol, point, handles)) return std::nullopt;
  return SymHit{.part = kSymBody};
}

bool SymAcceptsPoint(DrawContext* context, const SymObject& symbol, const LinkObject& link,
                     GeoPoint point) {
  // Checked here because a class's own accepts_point need not pass through SymHitTest.
  if (!CanBeHit(symbol)) return false;
  const auto accepts_point = symbol.sym_class.methods.accepts_point;
  return accepts_point ? accepts_point(context, symbol, link, point)
                       : SymHitTest(context, symbol, point, WithHandles::kNo).has_value();
}

bool SymIntersects(const SymObject& symbol, const GeoRect& rect) {
  return !symbol.Hidden() && symbol.sym_class.methods.intersects(symbol, rect);
}

bool SymDefaultIntersects(const SymObject& symbol, const GeoRect& rect) {
  // The extra unit gives flat bounds, such as those of a level line, an area to meet the rectangle
  // with.
  return GeoRectIntersects(GeoRectGrown(SymGetRect(symbol), 1, 1), rect);
}

bool SymInsideRect(const SymObject& symbol, const GeoRect& rect) {
  return CanBeHit(symbol) && GeoRectContains(rect, SymGetRect(symbol));
}
