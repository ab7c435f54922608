// How polylines and polygons behave as symbols.
#include <algorithm>
#include <span>
#include <utility>

#include "diagram/builtin.h"
#include "diagram/links/decor.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "foundation/draw/draw_context.h"

namespace {

// Allows for the shadow and the width of the pen.
constexpr int32_t kRouteMargin = 300;

// Segments count from 1: number 1 joins points 0 and 1, and the last is the point count less one.
// The rectangle stands for a directed line and must not be normalised: from (0,10) to (10,0) it
// would turn into the other diagonal, (0,0) to (10,10).
GeoRect Segment(const PolySymbol& poly, int number) {
  return GeoRectFromCorners(poly.points[number - 1], poly.points[number]);
}

template <typename Visit>
void ForEachMarkRect(const PolySymbol& poly, Visit visit) {
  for (const RouteMarks& marks : poly.marks) {
    if (marks.decor) visit(marks.decor->rect);
    if (marks.label) visit(marks.label->rect);
  }
}

GeoRect GetRect(const PolySymbol& poly) {
  if (poly.points.empty()) return {};
  // Starts at the first point, not at an empty rectangle, which would stretch the bounds to the
  // origin.
  GeoRect bounds = GeoRectFromCorners(poly.points.front(), poly.points.front());
  for (const GeoPoint point : poly.points) {
    bounds = {std::min(bounds.x1, point.x), std::min(bounds.y1, point.y),
              std::max(bounds.x2, point.x), std::max(bounds.y2, point.y)};
  }
  ForEachMarkRect(poly, [&](const GeoRect& mark) { bounds = GeoRectUnion(bounds, mark); });
  return SymAddShadow(poly, GeoRectNormalize(bounds));
}

// Tests the segments one by one rather than the bounds, so a rectangle well inside the corner of
// an L-shaped route doesn't meet it. A decoration or label that meets the area is enough by
// itself.
bool PolylineIntersects(const PolySymbol& poly, const GeoRect& rect) {
  const GeoRect area = GeoRectGrown(GeoRectNormalize(rect), kRouteMargin, kRouteMargin);
  for (int number = 1; number < ListCount(poly.points); ++number) {
    if (GeoSegmentHitsRect(Segment(poly, number), area)) return true;
  }
  bool meets = false;
  ForEachMarkRect(poly, [&](const GeoRect& mark) { meets |= GeoRectIntersects(mark, area); });
  return meets;
}

// Handles are tried before segments, so a vertex wins over the lines that meet there. Handles
// count from 0 and parts from 1: a route of three points has handles 0 to 2 and parts 1 to 2.
// Without a context no handle is found, but the segments are still tested.
std::optional<SymHit> PolylineHitTest(DrawContext* context, const PolySymbol& poly, GeoPoint point,
                                      WithHandles handles) {
  if (context && handles == WithHandles::kYes) {
    const GeoRect reach = SymHandleGrabRect(*context, point);
    for (int vertex = 0; vertex < ListCount(poly.points); ++vertex) {
      if (GeoRectHasPoint(reach, poly.points[vertex])) return SymHit{.handle = vertex};
    }
  }
  for (int number = 1; number < ListCount(poly.points); ++number) {
    if (SymSegmentNear(context, Segment(poly, number), point)) return SymHit{.part = number};
  }
  return std::nullopt;
}

// By the even-odd rule, as it is filled.
bool Encloses(const PolySymbol& polygon, GeoPoint point) {
  // No segment is added from the last point to the first, so the points have to end where they
  // began.
  bool inside = false;
  for (int number = 1; number < ListCount(polygon.points); ++number) {
    const auto [x1, y1, x2, y2] = Segment(polygon, number);
    // An end at exactly the point's height counts as not below it, in y. At height 10, an edge
    // from 0 to 10 is skipped and one from 10 to 20 counts, so passing through their shared vertex
    // is one crossing. Level edges are skipped too, which keeps the division below from dividing
    // by zero.
    if ((y1 > point.y) == (y2 > point.y)) continue;
    // For an edge from (0,0) to (10,20) and a height of 5, `along` is 0.25 and the crossing lies
    // at x 2.5, so a point at x 2 flips `inside`. The casts come before the subtractions, which
    // could overflow in 32 bits.
    const double along = (static_cast<double>(point.y) - y1) / (static_cast<double>(y2) - y1);
    if (point.x < x1 + along * (static_cast<double>(x2) - x1)) inside = !inside;
  }
  return inside;
}

// A handle or the outline goes before the body, which is reported only when neither is hit.
std::optional<SymHit> PolygonHitTest(DrawContext* context, const PolySymbol& polygon,
                                     GeoPoint point, WithHandles handles) {
  const std::optional<SymHit> hit = PolylineHitTest(context, polygon, point, handles);
  return !hit && Encloses(polygon, point) ? SymHit{.part = kSymBody} : hit;
}

void PolygonDraw(DrawContext& context, const PolySymbol& polygon) {
  SymSelectTools(context, polygon);
  DrawPolygon(context, polygon.points);
}

void DrawMarks(DrawContext& context, const PolySymbol& poly) {
  std::span<const GeoPoint> vertices = poly.points;
  // The last point of a closed route is left out, as the first already has a handle there. The
  // check for empty keeps the size from wrapping round.
  if (poly.Closed() && !vertices.empty()) vertices = vertices.first(vertices.size() - 1);
  DrawPointHandles(context, vertices);
}

// Changes the points without tidying the route; the marks follow.
void Reshape(DrawContext* context, PolySymbol& poly, const GeoXform& xform) {
  SymRedraw redraw(context, poly);
  for (GeoPoint& point : poly.points) point = GeoXformPoint(point, xform);
  // Needs the new points, so it follows the loop. Links may end on this symbol as well, and their
  // ends take the same transform next.
  LinkPlaceMarks(poly);
  LinkMoveAttachedEnds(context, poly, xform);
}

void Move(DrawContext* context, PolySymbol& poly, int32_t dx, int32_t dy) {
  Reshape(context, poly, GeoXformTranslate({}, {dx, dy}));
}

bool FillDecorations(PolySymbol& poly, Color fill) {
  bool changed = false;
  for (RouteMarks& marks : poly.marks) {
    // The exchange stores the new fill and hands back the old one, so the result tells whether any
    // decoration really changed.
    if (marks.decor) changed |= std::exchange(marks.decor->fill, fill) != fill;
  }
  return changed;
}

bool SetPen(PolySymbol& poly, const PenChange& change) {
  const bool changed = SymDefaultSetPen(poly, change);
  // Reads the pen's colour after the change is applied, so decorations match the pen even if the
  // change left its colour alone. FillDecorations stands first because `||` would skip it once
  // `changed` is true.
  return FillDecorations(poly, poly.pen.color) || changed;
}

bool SetBrush(PolySymbol& poly, const Brush& brush) {
  const bool changed = SymDefaultSetBrush(poly, brush);
  // Pen and brush both colour the decorations, so the later call decides their fill.
  return FillDecorations(poly, brush.color) || changed;
}

// Only the labels take the font; a route without labels reports no change.
bool SetFont(DrawContext*, PolySymbol& poly, Font font) {
  bool changed = false;
  for (RouteMarks& marks : poly.marks) {
    if (marks.label) changed |= SymSetFont(nullptr, *marks.label, font);
  }
  return changed;
}

void SetTextColor(PolySymbol& poly, Color color) {
  poly.text_color = color;
  for (RouteMarks& marks : poly.marks) {
    if (marks.label) marks.label->text_color = color;
  }
}

// Serves polylines and polygons alike through the class id. Links replace it, as their copy also
// has to be attached to two symbols.
std::unique_ptr<SymObject> Duplicate(const PolySymbol& poly, const SymCopyRequest&) {
  auto copy = std::make_unique<PolySymbol>(poly.class_id);
  copy->points = poly.points;
  GobjPolyCopyLook(*copy, poly);
  return copy;
}

SymClass PointsClass(SymClassId id, std::string name) {
  SymClass points = SymInitClass(id, std::move(name));
  points.transformable = true;
  points.copyable = true;
  points.methods.get_rect = kSlot<GetRect>;
  points.methods.draw_marks = kSlot<DrawMarks>;
  points.methods.move = kSlot<Move>;
  points.methods.transform = kSlot<Reshape>;
  points.methods.duplicate = kSlot<Duplicate>;
  return points;
}

}  // namespace

// LinkRegisterClass builds on the polyline's methods, so a slot changed here changes for links
// too, except move, transform and duplicate, which they set themselves.
void PolyRegisterClasses() {
  SymClass polyline = PointsClass(SymClassId::kPolyline, "Polyline");
  polyline.back_color = polyline.pen_color;
  polyline.methods.draw = kSlot<LinkDraw>;
  polyline.methods.set_pen = kSlot<SetPen>;
  polyline.methods.set_brush = kSlot<SetBrush>;
  polyline.methods.set_font = kSlot<SetFont>;
  polyline.methods.set_text_color = kSlot<SetTextColor>;
  polyline.methods.hit_test = kSlot<PolylineHitTest>;
  polyline.methods.intersects = kSlot<PolylineIntersects>;
  SymRegisterClass(std::move(polyline));

  // The polygon keeps the defaults for pen, brush, font and text colour, and for the intersection
  // test; the versions above that reach into decorations and labels are the polyline's.
  SymClass polygon = PointsClass(SymClassId::kPolygon, "Polygon");
  polygon.methods.draw = kSlot<PolygonDraw>;
  polygon.methods.hit_test = kSlot<PolygonHitTest>;
  SymRegisterClass(std::move(polygon));
}
