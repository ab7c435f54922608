// Symbols drawn along a list of points: polygons, and open polylines with their decorations and
// labels. Links (link.h) are polylines.
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "diagram/links/routing.h"
#include "diagram/symbol.h"

struct DecorSymbol;
struct TextSymbol;

// Files hold these numbers plus one. The other numbers draw nothing.
enum class DecorKind {
  kArrow = 0,
  kShortArrow = 1,
  kNotchedArrow = 2,
  kHollowArrow = 3,
  kShortHollowArrow = 4,
  kSecondHollowArrow = 5,
  kCircle = 12,
  kBar = 13,
  kForkAndCircle = 14,
  kForkAndBar = 15,
  kTriangleAndCircle = 16,
  kTriangleAndBar = 17,
};

enum class RoutePlace { kStart, kEnd, kMiddle };
inline constexpr RoutePlace kRoutePlaces[] = {RoutePlace::kStart, RoutePlace::kEnd,
                                              RoutePlace::kMiddle};

// What a polyline carries at one place of its route.
struct RouteMarks {
  std::unique_ptr<DecorSymbol> decor;
  std::unique_ptr<TextSymbol> label;
};

// A polygon repeats its first point as its last, and carries no marks.
struct PolySymbol : SymObject {
  explicit PolySymbol(SymClassId id);
  ~PolySymbol() override;

  bool Closed() const { return kind.Has(SymKind::kClosed); }
  RouteMarks& At(RoutePlace place) { return marks[static_cast<int>(place)]; }
  const RouteMarks& At(RoutePlace place) const { return marks[static_cast<int>(place)]; }

  std::vector<GeoPoint> points;
  std::vector<GeoPoint> undo_points;
  Routing routing = Routing::kFree;
  bool frozen = false;  // not re-routed for now
  RouteMarks marks[std::size(kRoutePlaces)];
};

std::unique_ptr<PolySymbol> GobjPolylineCreate(std::vector<GeoPoint> points);
// Closes the outline when it is not.
std::unique_ptr<PolySymbol> GobjPolygonCreate(std::vector<GeoPoint> points);

// To be called after any change of the points or the routing: tidies an orthogonal route and
// places the marks again.
void LinkReroute(PolySymbol& poly);
void LinkPlaceMarks(PolySymbol& poly);

// These re-route, and mark the symbol changed.
void GobjPolySetPoints(DrawContext* context, PolySymbol& poly, std::vector<GeoPoint> points);
void GobjPolyRemovePoint(DrawContext* context, PolySymbol& poly, int index);

// The attributes and the decorations, but not the labels.
void GobjPolyCopyLook(PolySymbol& to, const PolySymbol& from);

void LinkDraw(DrawContext& context, const PolySymbol& poly);

// No kind takes the decoration away.
void LinkSetDecor(PolySymbol& poly, RoutePlace place, std::optional<DecorKind> kind);
std::optional<DecorKind> LinkDecorKind(const PolySymbol& poly, RoutePlace place);
// An empty text takes the label away. With a context the label is fitted to its text.
void LinkSetLabel(DrawContext* context, PolySymbol& poly, RoutePlace place, std::string_view text,
                  Font font);

// The same by place.
inline void LinkSetStartDecor(PolySymbol& poly, std::optional<DecorKind> kind) {
  LinkSetDecor(poly, RoutePlace::kStart, kind);
}
inline void LinkSetEndDecor(PolySymbol& poly, std::optional<DecorKind> kind) {
  LinkSetDecor(poly, RoutePlace::kEnd, kind);
}
inline void LinkSetMidDecor(PolySymbol& poly, std::optional<DecorKind> kind) {
  LinkSetDecor(poly, RoutePlace::kMiddle, kind);
}
inline void LinkSetNameLabel(DrawContext* context, PolySymbol& poly, std::string_view text,
                             Font font) {
  LinkSetLabel(context, poly, RoutePlace::kMiddle, text, font);
}
