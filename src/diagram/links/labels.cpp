#include "diagram/links/labels.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/builtin.h"
#include "diagram/links/decor.h"

namespace {

using Route = std::vector<GeoPoint>;

// An end label that would rise less than this along its segment is set beside the line.
constexpr int32_t kBesideLineBelow = 400;
constexpr int32_t kLineGap = 150;

bool NearlyHorizontal(GeoPoint a, GeoPoint b) {
  return 4 * std::abs(int64_t{b.y} - a.y) < std::abs(int64_t{b.x} - a.x);
}

// Where the bare line begins: behind the decoration, or at the symbol's outline.
GeoPoint AttachPoint(const PolySymbol& poly, RoutePlace end) {
  const DecorSymbol* decor = poly.At(end).decor.get();
  return decor ? decor->back : LinkOutlineEnd(poly, end);
}

// `route` starts at the label's end.
GeoPoint EndLabelCenter(const Route& route, GeoSize label) {
  const bool bends = route.size() > 2;
  const GeoPoint a = route[0];
  const GeoPoint b = route[1];
  const GeoPoint c = bends ? route[2] : b;
  const int32_t fraction = bends ? 3 : 4;
  GeoPoint center{a.x + (b.x - a.x) / fraction, a.y + (b.y - a.y) / fraction};
  if (!NearlyHorizontal(a, center) || label.width / 2 <= std::abs(center.x - a.x)) return center;

  // Too wide for its place: it moves along until it is clear of the symbol.
  center.x = a.x + (a.x > center.x ? -label.width : label.width) / 2;
  if (center.y - a.y < kBesideLineBelow) {
    center.y = a.y + static_cast<int32_t>(int64_t{b.y - a.y} * (center.x - a.x) / (b.x - a.x));
    center.y += (c.y - b.y < b.y - a.y ? label.height : -label.height) / 2;
  }
  return center;
}

GeoPoint CenterAtBend(GeoPoint before, GeoPoint bend, GeoPoint after, GeoSize label) {
  const int32_t shift = (after.y - bend.y > bend.y - before.y ? label.height : -label.height) / 2;
  return {bend.x + shift, bend.y - shift};
}

GeoPoint MiddleLabelCenter(const Route& route, GeoSize label) {
  const size_t middle = route.size() / 2;
  if (route.size() % 2 == 1) {
    return CenterAtBend(route[middle - 1], route[middle], route[middle + 1], label);
  }
  const bool bends = route.size() > 2;
  const GeoPoint p = route[middle - 1];
  const GeoPoint q = route[middle];
  GeoPoint center = GeoMidpoint(p, q);
  if (NearlyHorizontal(p, q) && (!bends || std::abs(q.x - p.x) < label.width)) {
    const GeoPoint before = bends ? route[middle - 2] : p;
    const GeoPoint after = bends ? route[middle + 1] : q;
    const int32_t rise = q.y - p.y;
    const int32_t shift = label.height / 2 + kLineGap;
    center.y += after.y - q.y < rise || p.y - before.y > rise ? shift : -shift;
  }
  return center;
}

}  // namespace

GeoPoint LinkLabelCenter(const PolySymbol& poly, RoutePlace place, GeoSize label) {
  Route route = poly.points;
  const bool straight = route.size() == 2;
  if (straight || place == RoutePlace::kStart)
    route.front() = AttachPoint(poly, RoutePlace::kStart);
  if (straight || place == RoutePlace::kEnd) route.back() = AttachPoint(poly, RoutePlace::kEnd);
  if (place == RoutePlace::kMiddle) return MiddleLabelCenter(route, label);
  if (place == RoutePlace::kEnd) std::ranges::reverse(route);
  return EndLabelCenter(route, label);
}
