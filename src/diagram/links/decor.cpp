/*
 * Places and draws the marks that a route carries at its ends and its middle. Each kind has a
 * template, laid out along the x axis with the anchor at the origin. DecorPlace finds the anchor
 * and direction on the route and stores the anchor, the back point and the bounds in the symbol.
 * DecorDraw rebuilds the placement from those two points without looking at the route, so
 * DecorPlace has to run again whenever the route or a symbol at its end has moved.
 */
#include "diagram/links/decor.h"

#include <algorithm>

#include "diagram/builtin.h"
#include "diagram/links/link.h"
#include "foundation/draw/color.h"
#include "foundation/draw/draw_context.h"
#include "foundation/scope.h"

namespace {

using Outline = std::vector<GeoPoint>;

// The route ends at the origin and comes from the right, along the x axis.
struct DecorTemplate {
  DecorKind kind;
  // Distance from the anchor along the route to the point stored as DecorSymbol::back. It is 500
  // or more in each template, so the direction survives rounding to whole coordinates.
  int32_t back;
  // Has to enclose all that is drawn: for kCircle it ends at 1062, the centre at 800 plus the
  // radius of 262.
  GeoRect box;
  Outline filled;
  Outline hollow;  // white inside, so that it hides the route
  Outline lines;
  std::optional<int32_t> circle;  // where its centre is
  std::optional<int32_t> bar;
};

constexpr int32_t kCircleRadius = 262;
constexpr int32_t kBarHalfLength = 412;

const DecorTemplate* TemplateOf(DecorKind kind) {
  using enum DecorKind;
  constexpr GeoRect kLongBox{0, -225, 1000, 225};
  constexpr GeoRect kShortBox{0, -225, 500, 225};
  static const Outline kLong = {{0, 0}, {1000, 225}, {1000, -225}};
  static const Outline kShort = {{0, 0}, {500, 225}, {500, -225}};
  static const Outline kNotched = {{0, 0}, {1000, 225}, {800, 0}, {1000, -225}};
  // Drawn as an open polyline, so the first point is repeated to close it. It begins at -1000, on
  // the far side of the anchor from the route.
  static const Outline kFork = {{-1000, 700}, {1000, 0}, {-1000, -700}, {-1000, 700}};
  static const Outline kTriangle = {{1000, 500}, {2000, 0}, {1000, -500}};
  // clang-format off
  static const DecorTemplate kTemplates[] = {
      // kind              back  box                       filled    hollow     lines  circle bar
      {kArrow,             1000, kLongBox,                 kLong},
      {kShortArrow,        500,  kShortBox,                kShort},
      {kNotchedArrow,      1000, kLongBox,                 kNotched},
      {kHollowArrow,       1000, kLongBox,                 {},       kLong},
      {kShortHollowArrow,  500,  kShortBox,                {},       kShort},
      {kSecondHollowArrow, 1000, kLongBox,                 {},       kLong},
      {kCircle,            800,  {0, -262, 1062, 262},     {},       {},        {},    800},
      {kBar,               800,  {700, -412, 1000, 412},   {},       {},        {},    {},    1000},
      {kForkAndCircle,     1262, {-1000, -800, 1525, 800}, {},       {},        kFork, 1262},
      {kForkAndBar,        1000, {-1000, -800, 1100, 800}, {},       {},        kFork, {},    1000},
      {kTriangleAndCircle, 2525, {1000, -500, 2525, 500},  {},       kTriangle, {},    2262},
      {kTriangleAndBar,    2000, {1000, -500, 2100, 500},  {},       kTriangle, {},    {},    2000},
  };
  // clang-format on
  const auto* found = std::ranges::find(kTemplates, kind, &DecorTemplate::kind);
  // The pointer leads into the static table and stays valid. It is null for a kind without a row,
  // which both callers handle.
  return found == std::end(kTemplates) ? nullptr : found;
}

// Takes a template's origin to `anchor` and turns its x axis toward the other point.
GeoXform Placement(GeoPoint anchor, GeoPoint toward) {
  // The shift to the anchor comes first, as the turn is made about the anchor. With the anchor at
  // (5000, 3000) and the other point straight along +y, template point (1000, 0) goes to (6000,
  // 3000) and then to (5000, 4000).
  return GeoXformMultiply(GeoXformTranslate({}, anchor),
                          GeoXformRotateBetween(anchor, {anchor.x + 1, anchor.y}, toward));
}

Outline Placed(Outline outline, const GeoXform& placement) {
  for (GeoPoint& point : outline) point = GeoXformPoint(point, placement);
  return outline;
}

GeoRect TurnedBounds(const GeoRect& box, const GeoXform& placement) {
  // Once turned, one diagonal no longer spans the box, so both are mapped. At 45 degrees the
  // corners (0, -225) and (1000, 225) cover only x from 159 to 548, while the other two widen that
  // to -159 to 866.
  return GeoRectUnion(GeoXformRect(box, placement),
                      GeoXformRect({box.x1, box.y2, box.x2, box.y1}, placement));
}

// From an end of the route to the point next to it.
GeoRect EndSegment(const std::vector<GeoPoint>& points, RoutePlace end) {
  return end == RoutePlace::kStart ? GeoRectFromCorners(points[0], points[1])
                                   : GeoRectFromCorners(points.back(), points[points.size() - 2]);
}

// From the anchor of that place to a point that gives the direction.
GeoRect Bearing(const PolySymbol& poly, RoutePlace place) {
  const std::vector<GeoPoint>& points = poly.points;
  if (place != RoutePlace::kMiddle) {
    return GeoRectFromCorners(LinkOutlineEnd(poly, place), EndSegment(points, place).Second());
  }
  // With five points the anchor is points[2]; with four it is midway between points[1] and
  // points[2]. The direction is back toward the start, so an arrow there points to the route's
  // end. A single point would make the index below wrap around.
  const size_t middle = points.size() / 2;
  const GeoPoint before = points[middle - 1];
  return GeoRectFromCorners(
      points.size() % 2 == 1 ? points[middle] : GeoMidpoint(before, points[middle]), before);
}

void DrawFilled(DrawContext& context, const Outline& outline, Pen pen, Color fill) {
  // In black and white every brush comes out white, but an arrow stays solid.
  if (!context.dc.color) pen.color = fill = kBlack;
  // Set before the brush is selected, so that the fill is not turned white, and put back on
  // return.
  ScopedValue in_color(context.dc.color, true);
  DrawSelectPen(context, pen);
  DrawSelectBrush(context, BrushGet(FillType::kSolid, fill));
  DrawPolygon(context, outline);
}

}  // namespace

GeoPoint LinkOutlineEnd(const PolySymbol& poly, RoutePlace end) {
  const GeoRect segment = EndSegment(poly.points, end);
  const auto* link = SymAs<LinkObject>(&poly);
  const SymObject* symbol =
      link ? link->SymbolAt(end == RoutePlace::kStart ? LinkEnd::kStart : LinkEnd::kEnd) : nullptr;
  // The end of a line may lie at the centre of its symbol, where a mark would be covered. The
  // plain end serves when there is no symbol or no outline point is found.
  return symbol ? SymOutlinePoint(*symbol, segment).value_or(segment.First()) : segment.First();
}

void DecorPlace(const PolySymbol& poly, RoutePlace place, DecorSymbol& decor) {
  const GeoRect bearing = Bearing(poly, place);
  const GeoXform placement = Placement(bearing.First(), bearing.Second());
  const DecorTemplate* shape = TemplateOf(decor.kind);
  decor.anchor = bearing.First();
  decor.back = GeoXformPoint({shape ? shape->back : 0, 0}, placement);
  // Without a template the box is empty and the back point falls on the anchor.
  decor.rect = TurnedBounds(shape ? shape->box : GeoRect{}, placement);
}

void DecorDraw(DrawContext& context, const DecorSymbol& decor, const Pen& pen) {
  const DecorTemplate* shape = TemplateOf(decor.kind);
  // Leaving here also keeps a kind without a template, whose two points coincide and give no
  // direction, away from Placement.
  if (!shape || pen.type == LineType::kNull) return;
  const GeoXform placement = Placement(decor.anchor, decor.back);
  const Pen solid = PenGet(LineType::kSolid, pen.color, pen.width);
  if (!shape->filled.empty()) {
    // A filled template ends here: any lines, circle or bar added to its row would not be drawn.
    return DrawFilled(context, Placed(shape->filled, placement), solid, decor.fill);
  }
  DrawSelectPen(context, solid);
  DrawSelectBrush(context, BrushGet(FillType::kSolid, kWhite));
  if (!shape->hollow.empty()) DrawPolygon(context, Placed(shape->hollow, placement));
  if (!shape->lines.empty()) DrawPolyline(context, Placed(shape->lines, placement));
  if (shape->circle) {
    // Only the centre is mapped, since a circle looks the same however it is turned.
    const GeoPoint center = GeoXformPoint({*shape->circle, 0}, placement);
    DrawEllipse(context,
                GeoRectGrown(GeoRectFromCorners(center, center), kCircleRadius, kCircleRadius));
  }
  if (shape->bar) {
    DrawPolyline(context, Placed({{*shape->bar, -kBarHalfLength}, {*shape->bar, kBarHalfLength}},
                                 placement));
  }
}
