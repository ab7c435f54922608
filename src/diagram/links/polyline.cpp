/*
 * Builds polygons and open polylines, and keeps what they carry in step with their points. New
 * points go through LinkReroute, which tidies the route if its routing asks for that and has
 * LinkPlaceMarks put decorations and labels back on it; closed and frozen ones are left as they
 * are. Both also report the symbol to the member index, whose record of its rectangle may be out
 * of date.
 */
#include "diagram/links/polyline.h"

#include "diagram/builtin.h"
#include "diagram/links/decor.h"
#include "diagram/links/labels.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "foundation/draw/draw_context.h"

namespace {

// The sizes of labels that could not be measured.
constexpr GeoRect kStartLabelRect{-4000, -2000, 4000, 2000};
constexpr GeoRect kLabelRect{-3000, -2000, 3000, 2000};
constexpr DcTextFlags kLabelFormat{TextFlag::kCenter, TextFlag::kMiddle, TextFlag::kNoClip,
                                   TextFlag::kOpaque};

// A file may hold a route of a single point.
bool IsDrawable(const PolySymbol& poly) { return poly.points.size() >= 2; }

// Gives nothing for a polyline that is no link, or a link with a free end; the route is then
// tidied without regard to symbols. The same symbol at both ends makes a self link, which gets a
// loop.
std::optional<RouteEnds> EndsOf(const PolySymbol& poly) {
  const auto* link = SymAs<LinkObject>(&poly);
  if (!link || !link->from || !link->to) return std::nullopt;
  return RouteEnds{.start = SymGetRect(*link->from.Get()),
                   .end = SymGetRect(*link->to.Get()),
                   .self_link = link->from == link->to,
                   .start_pinned = link->Pinned(LinkEnd::kStart),
                   .end_pinned = link->Pinned(LinkEnd::kEnd)};
}

}  // namespace

PolySymbol::PolySymbol(SymClassId id) : SymObject(id) { kind = SymKind::kPoints; }

// Defined here, where DecorSymbol and TextSymbol are complete: the header just declares them, and
// the unique pointers need the full types to delete them.
PolySymbol::~PolySymbol() = default;

std::unique_ptr<PolySymbol> GobjPolylineCreate(std::vector<GeoPoint> points) {
  auto poly = std::make_unique<PolySymbol>(SymClassId::kPolyline);
  poly->points = std::move(points);
  return poly;
}

std::unique_ptr<PolySymbol> GobjPolygonCreate(std::vector<GeoPoint> points) {
  auto polygon = std::make_unique<PolySymbol>(SymClassId::kPolygon);
  polygon->kind.Set(SymKind::kClosed);
  // A, B, C becomes A, B, C, A; a list that already ends at its first point is left as it is.
  if (!points.empty() && points.back() != points.front()) points.push_back(points.front());
  polygon->points = std::move(points);
  return polygon;
}

void LinkPlaceMarks(PolySymbol& poly) {
  GobjIndexTouch(poly);
  if (!IsDrawable(poly)) return;
  for (const RoutePlace place : kRoutePlaces) {
    if (const auto& decor = poly.At(place).decor) DecorPlace(poly, place, *decor);
  }
  for (const RoutePlace place : kRoutePlaces) {
    if (const auto& label = poly.At(place).label) {
      const GeoSize size{GeoRectWidth(label->rect), GeoRectHeight(label->rect)};
      // Centring rounds the old centre toward zero, so from where the label was it would land a
      // unit either way: it starts from the origin, and a route places it the same every time.
      GeoRectOffset(label->rect, -label->rect.x1, -label->rect.y1);
      GeoRectCenterOn(label->rect, LinkLabelCenter(poly, place, size));
    }
  }
}

void LinkReroute(PolySymbol& poly) {
  GobjIndexTouch(poly);
  if (poly.Closed() || poly.frozen) return;
  // A free route keeps its points as given, but its marks must still follow them.
  if (poly.routing != Routing::kFree) LinkTidyRoute(poly.points, EndsOf(poly));
  LinkPlaceMarks(poly);
}

void GobjPolySetPoints(DrawContext* context, PolySymbol& poly, std::vector<GeoPoint> points) {
  if (points.empty()) return;
  SymRedraw redraw(context, poly);
  poly.points = std::move(points);
  LinkReroute(poly);
  SymSetChanged(poly);
}

void GobjPolyRemovePoint(DrawContext* context, PolySymbol& poly, int index) {
  if (!IsDrawable(poly) || !ListHasIndex(poly.points, index)) return;
  std::vector<GeoPoint> points = poly.points;
  points.erase(points.begin() + index);
  // The closing point must stay equal to the first: A, B, C, D, A without index 0 becomes B, C, D,
  // A, and then B, C, D, B. Without index 4 it becomes A, B, C, D, and then D, B, C, D.
  if (poly.Closed() && index == 0) points.back() = points.front();
  if (poly.Closed() && index == ListCount(points)) points.front() = points.back();
  GobjPolySetPoints(context, poly, std::move(points));
}

void LinkDraw(DrawContext& context, const PolySymbol& poly) {
  if (!IsDrawable(poly)) return;
  DrawSelectPen(context, poly.pen);
  if (poly.routing == Routing::kRounded) {
    DrawRoundedPolyline(context, poly.points);
  } else {
    DrawPolyline(context, poly.points);
  }
  // Labels are opaque, so they come after the line and cover it; decorations come last, on top of
  // both.
  for (const RouteMarks& marks : poly.marks) {
    if (marks.label) TextDraw(context, *marks.label);
  }
  for (const RouteMarks& marks : poly.marks) {
    if (marks.decor) DecorDraw(context, *marks.decor, poly.pen);
  }
}

void LinkSetDecor(PolySymbol& poly, RoutePlace place, std::optional<DecorKind> kind) {
  if (poly.Closed()) return;
  poly.At(place).decor =
      kind ? std::make_unique<DecorSymbol>(DecorSymbol{*kind, poly.pen.color}) : nullptr;
  LinkPlaceMarks(poly);
  SymSetChanged(poly);
}

std::optional<DecorKind> LinkDecorKind(const PolySymbol& poly, RoutePlace place) {
  const auto& decor = poly.At(place).decor;
  return decor ? std::optional(decor->kind) : std::nullopt;
}

void LinkSetLabel(DrawContext* context, PolySymbol& poly, RoutePlace place, std::string_view text,
                  Font font) {
  std::unique_ptr<TextSymbol>& label = poly.At(place).label;
  label.reset();
  GobjIndexTouch(poly);
  // The old label is gone by now, so an empty text just leaves the place bare.
  if (text.empty() || poly.Closed()) return;
  label = GobjTextCreate(place == RoutePlace::kStart ? kStartLabelRect : kLabelRect, text, font,
                         kLabelFormat);
  // Without a context the default rectangle stays; LinkPlaceMarks moves it but keeps its size.
  if (context) label->rect = TextMeasure(*context, *label);
  label->text_color = poly.text_color;
  LinkPlaceMarks(poly);
}

void GobjPolyCopyLook(PolySymbol& to, const PolySymbol& from) {
  SymCopyAttributes(to, from);
  for (const RoutePlace place : kRoutePlaces) {
    const auto& decor = from.At(place).decor;
    // Each polyline owns its decorations, so they are copied; a place that is bare in `from`
    // becomes bare in `to`.
    to.At(place).decor = decor ? std::make_unique<DecorSymbol>(*decor) : nullptr;
  }
  LinkReroute(to);
}
