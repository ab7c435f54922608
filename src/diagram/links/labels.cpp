#include "diagram/links/labels.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_set>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/links/decor.h"
#include "diagram/links/link.h"
#include "diagram/rect_grid.h"
#include "diagram/shapes.h"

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

namespace {

// Where a label may go along its line, from its middle outwards, as parts of the line's length.
constexpr double kAlongTheLine[] = {0.375,  0.625,  0.25,   0.75,   0.3125, 0.6875,
                                    0.4375, 0.5625, 0.1875, 0.8125, 0.125,  0.875};

std::vector<GeoRect> LabelsOf(const PolySymbol& poly) {
  std::vector<GeoRect> labels;
  for (const RoutePlace place : kRoutePlaces) {
    if (const auto& label = poly.At(place).label) labels.push_back(GeoRectNormalize(label->rect));
  }
  return labels;
}

bool MeetsAny(const RectGrid& grid, const std::vector<GeoRect>& rects) {
  return std::ranges::any_of(rects, [&](const GeoRect& rect) { return grid.Meets(rect); });
}

double LengthOf(const PolySymbol& poly) {
  double length = 0;
  for (size_t i = 1; i < poly.points.size(); ++i) {
    length += std::hypot(static_cast<double>(poly.points[i].x) - poly.points[i - 1].x,
                         static_cast<double>(poly.points[i].y) - poly.points[i - 1].y);
  }
  return length;
}

// The points that carry the middle label at that part of a straight line.
std::vector<GeoPoint> BentAt(const std::vector<GeoPoint>& straight, double along) {
  const GeoPoint a = straight.front();
  const GeoPoint b = straight.back();
  const GeoPoint bend{
      a.x + static_cast<int32_t>(std::lround((static_cast<double>(b.x) - a.x) * along)),
      a.y + static_cast<int32_t>(std::lround((static_cast<double>(b.y) - a.y) * along))};
  return {a, bend, b};
}

}  // namespace

void LinkSpreadLabels(GobjContainer& diagram, std::vector<LinkObject*> links) {
  const std::unordered_set<const SymObject*> moving(links.begin(), links.end());
  RectGrid labels;
  RectGrid symbols;
  for (const SymObject* member : diagram.members) {
    if (member->Hidden()) continue;
    if (const auto* poly = SymAs<PolySymbol>(member)) {
      if (!moving.contains(member)) {
        for (const GeoRect& label : LabelsOf(*poly)) labels.Add(label);
      }
    } else {
      symbols.Add(GeoRectNormalize(SymGetRect(*member)));
    }
  }
  std::erase_if(links, [](const LinkObject* link) { return link->Hidden(); });
  std::vector<std::pair<double, LinkObject*>> shortest_first;
  shortest_first.reserve(links.size());
  for (LinkObject* link : links) shortest_first.emplace_back(LengthOf(*link), link);
  std::ranges::stable_sort(shortest_first, {}, &std::pair<double, LinkObject*>::first);

  for (const auto& [length, link] : shortest_first) {
    std::vector<GeoRect> own = LabelsOf(*link);
    const bool straight = link->points.size() == 2 && link->routing == Routing::kFree &&
                          link->from.Get() != link->to.Get();
    const bool on_labels = MeetsAny(labels, own);
    if (straight && (on_labels || MeetsAny(symbols, own)) && link->At(RoutePlace::kMiddle).label) {
      const std::vector<GeoPoint> points = link->points;
      std::optional<double> clear;
      std::optional<double> clear_of_labels;
      for (const double along : kAlongTheLine) {
        link->points = BentAt(points, along);
        LinkPlaceMarks(*link);
        const std::vector<GeoRect> there = LabelsOf(*link);
        if (MeetsAny(labels, there)) continue;
        if (!clear_of_labels && on_labels) clear_of_labels = along;
        if (!MeetsAny(symbols, there)) {
          clear = along;
          break;
        }
      }
      link->points = points;
      LinkPlaceMarks(*link);
      if (const std::optional<double> along = clear ? clear : clear_of_labels) {
        GobjPolySetPoints(nullptr, *link, BentAt(points, *along));
        own = LabelsOf(*link);
      }
    }
    for (const GeoRect& label : own) labels.Add(label);
  }
}

std::vector<LinkObject*> LinkMembersOf(const GobjContainer& diagram) {
  std::vector<LinkObject*> links;
  for (SymObject* member : diagram.members) {
    if (auto* link = SymAs<LinkObject>(member)) links.push_back(link);
  }
  return links;
}
