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

// The end label moved along its first segment until it is clear of the symbol at that end, where
// the segment is long enough; `route` starts at the label's end.
GeoPoint OffTheSymbol(const Route& route, GeoPoint center, GeoSize label, const GeoRect& symbol) {
  const double dx = static_cast<double>(route[1].x) - route[0].x;
  const double dy = static_cast<double>(route[1].y) - route[0].y;
  const double length = std::hypot(dx, dy);
  if (length < 1) return center;
  const double ux = dx / length;
  const double uy = dy / length;
  const double w = label.width / 2.0 + 1;
  const double h = label.height / 2.0 + 1;
  // The least way along the segment after which one side of the label is past the symbol's.
  double step = length;
  const auto past = [&](double from, double to, double direction) {
    if (direction > 1e-9 && to > from) step = std::min(step, (to - from) / direction);
  };
  past(center.x, symbol.x2 + w, ux);
  past(-double(center.x), -(symbol.x1 - w), -ux);
  past(center.y, symbol.y2 + h, uy);
  past(-double(center.y), -(symbol.y1 - h), -uy);
  const double along = std::hypot(double(center.x) - route[0].x, double(center.y) - route[0].y);
  step = std::min(step, std::max(0.0, length - along - h));
  return {center.x + static_cast<int32_t>(std::lround(ux * step)),
          center.y + static_cast<int32_t>(std::lround(uy * step))};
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
  const GeoPoint center = EndLabelCenter(route, label);
  const auto* link = SymAs<LinkObject>(&poly);
  const SymObject* symbol =
      link ? link->SymbolAt(place == RoutePlace::kStart ? LinkEnd::kStart : LinkEnd::kEnd)
           : nullptr;
  if (!symbol) return center;
  const GeoRect box = GeoRectNormalize(SymGetRect(*symbol));
  const GeoRect at{center.x - label.width / 2, center.y - label.height / 2,
                   center.x + label.width / 2, center.y + label.height / 2};
  const bool under = at.x1 < box.x2 && box.x1 < at.x2 && at.y1 < box.y2 && box.y1 < at.y2;
  return under ? OffTheSymbol(route, center, label, box) : center;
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

GeoPoint Along(GeoPoint a, GeoPoint b, double t) {
  return {a.x + static_cast<int32_t>(std::lround((static_cast<double>(b.x) - a.x) * t)),
          a.y + static_cast<int32_t>(std::lround((static_cast<double>(b.y) - a.y) * t))};
}

// The route with two points close together at that part of its length, which hold the middle
// label between them, and as many more on its segments as make them its middle pair; a straight
// line may bend out `aside` steps of the label's size across it.
Route HoldingAt(const Route& route, double along, int aside, GeoSize label) {
  std::vector<double> lengths;
  double total = 0;
  for (size_t i = 1; i < route.size(); ++i) {
    lengths.push_back(std::hypot(static_cast<double>(route[i].x) - route[i - 1].x,
                                 static_cast<double>(route[i].y) - route[i - 1].y));
    total += lengths.back();
  }
  if (total < 1) return route;
  double left = along * total;
  size_t segment = 0;
  while (segment + 1 < lengths.size() && left > lengths[segment]) left -= lengths[segment++];
  const GeoPoint a = route[segment];
  const GeoPoint b = route[segment + 1];
  const double length = std::max(lengths[segment], 1.0);
  const double t = std::clamp(left / length, 0.02, 0.98);
  GeoPoint low = Along(a, b, t - 0.01);
  GeoPoint high = Along(a, b, t + 0.01);
  if (aside != 0 && route.size() == 2) {
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double across =
        std::abs(dy) / length * label.width + std::abs(dx) / length * label.height;
    const double off = aside * (across + 2 * kLineGap) / length;
    const GeoPoint shift{static_cast<int32_t>(std::lround(-dy * off)),
                         static_cast<int32_t>(std::lround(dx * off))};
    low = {low.x + shift.x, low.y + shift.y};
    high = {high.x + shift.x, high.y + shift.y};
  }
  Route before(route.begin(), route.begin() + static_cast<std::ptrdiff_t>(segment) + 1);
  Route after(route.begin() + static_cast<std::ptrdiff_t>(segment) + 1, route.end());
  // Points on the shorter side right by the pair, until both sides match: the other segments,
  // and the end labels placed along them, stay as they were.
  while (before.size() < after.size()) before.push_back(Along(before.back(), low, 0.99));
  while (after.size() < before.size())
    after.insert(after.begin(), Along(after.front(), high, 0.99));
  before.push_back(low);
  before.push_back(high);
  before.insert(before.end(), after.begin(), after.end());
  return before;
}

// How far a label may be set off a straight line, in steps of its own size across the line, when
// no place along the line is clear: the line then bends out to it.
constexpr int kAsideSteps[] = {0, 1, -1, 2, -2, 3, -3};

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
    const bool straight = link->points.size() == 2;
    const bool free = link->routing == Routing::kFree && link->from.Get() != link->to.Get();
    const bool on_labels = MeetsAny(labels, own);
    if (free && (on_labels || MeetsAny(symbols, own)) && link->At(RoutePlace::kMiddle).label) {
      const std::vector<GeoPoint> points = link->points;
      const TextSymbol& middle = *link->At(RoutePlace::kMiddle).label;
      const GeoSize size{GeoRectWidth(middle.rect), GeoRectHeight(middle.rect)};
      std::optional<std::vector<GeoPoint>> clear;
      std::optional<std::vector<GeoPoint>> clear_of_labels;
      for (const int aside : kAsideSteps) {
        if (aside != 0 && !straight) break;
        for (const double along : kAlongTheLine) {
          link->points = HoldingAt(points, along, aside, size);
          LinkPlaceMarks(*link);
          const std::vector<GeoRect> there = LabelsOf(*link);
          if (MeetsAny(labels, there)) continue;
          if (!clear_of_labels && on_labels && aside == 0) clear_of_labels = link->points;
          if (!MeetsAny(symbols, there)) {
            clear = link->points;
            break;
          }
        }
        if (clear) break;
      }
      link->points = points;
      LinkPlaceMarks(*link);
      if (const auto& bent = clear ? clear : clear_of_labels) {
        GobjPolySetPoints(nullptr, *link, *bent);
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
