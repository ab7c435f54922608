#include "diagram/links/labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <map>
#include <optional>
#include <ranges>
#include <span>
#include <unordered_set>
#include <utility>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/links/decor.h"
#include "diagram/links/link.h"
#include "diagram/shape_grid.h"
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

GeoPoint MiddleLabelCenter(std::span<const GeoPoint> route, GeoSize label) {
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
constexpr double kAlongTheLine[] = {0.5,    0.4375, 0.5625, 0.375,   0.625,  0.3125,
                                    0.6875, 0.25,   0.75,   0.1875,  0.8125, 0.125,
                                    0.875,  0.0625, 0.9375, 0.03125, 0.96875};

// The rectangles of a line's labels or markers, at most one for each place along it.
struct Rects {
  std::array<GeoRect, std::size(kRoutePlaces)> rects{};
  size_t count = 0;
  // Of the middle label, when there is one.
  std::optional<size_t> middle;

  const GeoRect* begin() const { return rects.data(); }
  const GeoRect* end() const { return rects.data() + count; }
};

Rects LabelsOf(const PolySymbol& poly) {
  Rects labels;
  for (const RoutePlace place : kRoutePlaces) {
    const auto& label = poly.At(place).label;
    if (!label) continue;
    if (place == RoutePlace::kMiddle) labels.middle = labels.count;
    labels.rects[labels.count++] = GeoRectNormalize(label->rect);
  }
  return labels;
}

Rects MarkersOf(const PolySymbol& poly) {
  Rects markers;
  for (const RoutePlace place : kRoutePlaces) {
    if (const auto& decor = poly.At(place).decor) {
      markers.rects[markers.count++] = GeoRectNormalize(decor->rect);
    }
  }
  return markers;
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

// Where the middle label is held: two points close together on the segment that follows
// `segment`, which may stand off it.
struct Holding {
  size_t segment = 0;
  GeoPoint low;
  GeoPoint high;
};

// A place along the route for the middle label: the pair of points there, and the step across
// the segment that holds it by which the pair may stand off it, a step being half the label's
// reach across the segment and a gap, so that the first step just takes the label off the line
// as it was.
struct Spot {
  Holding at;
  double step_x = 0;
  double step_y = 0;

  Holding Aside(int aside) const {
    const GeoPoint shift{static_cast<int32_t>(std::lround(step_x * aside)),
                         static_cast<int32_t>(std::lround(step_y * aside))};
    return {at.segment,
            {at.low.x + shift.x, at.low.y + shift.y},
            {at.high.x + shift.x, at.high.y + shift.y}};
  }
};

// The places at those parts of the route's length; none on a route of no length.
std::vector<Spot> SpotsAlong(const Route& route, std::span<const double> parts, GeoSize label) {
  std::vector<double> lengths;
  double total = 0;
  for (size_t i = 1; i < route.size(); ++i) {
    lengths.push_back(std::hypot(static_cast<double>(route[i].x) - route[i - 1].x,
                                 static_cast<double>(route[i].y) - route[i - 1].y));
    total += lengths.back();
  }
  std::vector<Spot> spots;
  if (total < 1) return spots;
  spots.reserve(parts.size());
  for (const double along : parts) {
    double left = along * total;
    size_t segment = 0;
    while (segment + 1 < lengths.size() && left > lengths[segment]) left -= lengths[segment++];
    const GeoPoint a = route[segment];
    const GeoPoint b = route[segment + 1];
    const double length = std::max(lengths[segment], 1.0);
    const double t = std::clamp(left / length, 0.02, 0.98);
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double across =
        std::abs(dy) / length * label.width + std::abs(dx) / length * label.height;
    const double step = (across / 2 + kLineGap) / length;
    spots.push_back(
        {{segment, Along(a, b, t - 0.01), Along(a, b, t + 0.01)}, -dy * step, dx * step});
  }
  return spots;
}

// The centre of the middle label on the route that `Hold` makes, without making it.
GeoPoint HeldCenter(const Route& route, const Holding& holding, GeoSize label) {
  const size_t before = holding.segment + 1;
  const size_t after = route.size() - before;
  GeoPoint previous = route[holding.segment];
  for (size_t i = before; i < after; ++i) previous = Along(previous, holding.low, 0.99);
  GeoPoint next = route[before];
  for (size_t i = after; i < before; ++i) next = Along(next, holding.high, 0.99);
  const GeoPoint middle[] = {previous, holding.low, holding.high, next};
  return MiddleLabelCenter(middle, label);
}

// The route with the pair in it, and as many more points on its segments as make them its middle
// pair, written to `held`.
void Hold(const Route& route, const Holding& holding, Route& held) {
  held.clear();
  const size_t before = holding.segment + 1;
  const size_t after = route.size() - before;
  held.insert(held.end(), route.begin(), route.begin() + static_cast<std::ptrdiff_t>(before));
  // Points on the shorter side right by the pair, until both sides match: the other segments,
  // and the end labels placed along them, stay as they were.
  for (size_t i = before; i < after; ++i) held.push_back(Along(held.back(), holding.low, 0.99));
  held.push_back(holding.low);
  held.push_back(holding.high);
  const size_t fillers = before > after ? before - after : 0;
  const size_t first_filler = held.size();
  held.resize(held.size() + fillers);
  GeoPoint next = route[before];
  for (size_t i = fillers; i-- > 0;) {
    next = Along(next, holding.high, 0.99);
    held[first_filler + i] = next;
  }
  held.insert(held.end(), route.begin() + static_cast<std::ptrdiff_t>(before), route.end());
}

// How far a label may be set off its line, in those steps, when no place along the line is clear:
// the line then bends out to it.
constexpr int kAsideSteps[] = {0, 1, -1, 2, -2, 3, -3};

// What a label lies on where it is, the worst counting most; 0 is clear of everything.
constexpr int kOnLabel = 8;
constexpr int kOnSymbol = 4;
constexpr int kOnMarker = 2;
constexpr int kOnLine = 1;
// Kept between a middle label and the markers.
constexpr int32_t kMarkerGap = 200;

int64_t FloorDiv(int64_t value, int64_t step) {
  return value >= 0 ? value / step : -((-value + step - 1) / step);
}

// As the rectangle functions of the geometry, which saturate the same way, without a call: the
// search for a label's place runs them for every place that it weighs.
inline int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

// As GeoRectIntersects.
inline bool Meet(const GeoRect& a, const GeoRect& b) {
  return std::max(GeoRectMinX(a), GeoRectMinX(b)) <= std::min(GeoRectMaxX(a), GeoRectMaxX(b)) &&
         std::max(GeoRectMinY(a), GeoRectMinY(b)) <= std::min(GeoRectMaxY(a), GeoRectMaxY(b));
}

// As GeoRectGrown(rect, -1, -1).
inline GeoRect Inside(const GeoRect& rect) {
  return {Saturated(int64_t{rect.x1} + 1), Saturated(int64_t{rect.y1} + 1),
          Saturated(int64_t{rect.x2} - 1), Saturated(int64_t{rect.y2} - 1)};
}

// As GeoRectCenterOn.
inline GeoRect CenteredOn(const GeoRect& rect, GeoPoint center) {
  const int64_t dx = Saturated(center.x - (int64_t{rect.x1} + rect.x2) / 2);
  const int64_t dy = Saturated(center.y - (int64_t{rect.y1} + rect.y2) / 2);
  return {Saturated(rect.x1 + dx), Saturated(rect.y1 + dy), Saturated(rect.x2 + dx),
          Saturated(rect.y2 + dy)};
}

// As GeoRectOffset.
GeoRect Moved(const GeoRect& rect, int32_t dx, int32_t dy) {
  return {Saturated(int64_t{rect.x1} + dx), Saturated(int64_t{rect.y1} + dy),
          Saturated(int64_t{rect.x2} + dx), Saturated(int64_t{rect.y2} + dy)};
}

// As GeoRectHasPoint, for a normalised rectangle.
inline bool HasPoint(const GeoRect& rect, GeoPoint point) {
  return rect.x1 <= point.x && point.x <= rect.x2 && rect.y1 <= point.y && point.y <= rect.y2;
}

// What a label keeps off, each kind in a grid of its own: the segments of the lines, which may
// cross the whole diagram, in one of squares eight times as wide.
struct Obstacles {
  ShapeGrid symbols;
  ShapeGrid labels;
  ShapeGrid markers;
  ShapeGrid lines{17};
  // Where lines ran, and their markers stood, before they bent out to their labels.
  std::vector<GeoRect> left;
  // One printed page; the borders fall a page apart from its own.
  GeoRect page;

  // Whether the rectangle lies across a border of the pages.
  bool AcrossBorder(const GeoRect& rect) const {
    const int64_t width = int64_t{page.x2} - page.x1;
    const int64_t height = int64_t{page.y2} - page.y1;
    if (width <= 0 || height <= 0) return false;
    const auto column = [&](int32_t x) { return FloorDiv(int64_t{x} - page.x1, width); };
    const auto row = [&](int32_t y) { return FloorDiv(int64_t{y} - page.y1, height); };
    return column(rect.x1) != column(rect.x2) || row(rect.y1) != row(rect.y2);
  }

  const ShapeGrid& Of(ShapeGrid::Kind kind) const {
    switch (kind) {
      case ShapeGrid::Kind::kSymbol:
        return symbols;
      case ShapeGrid::Kind::kLabel:
        return labels;
      case ShapeGrid::Kind::kMarker:
        return markers;
      case ShapeGrid::Kind::kSegment:
        break;
    }
    return lines;
  }
  bool Meets(const GeoRect& rect, ShapeGrid::Kind kind, const SymObject* own = nullptr) const {
    return Of(kind).Meets(rect, kind, own);
  }
  bool Crosses(GeoPoint a, GeoPoint b, ShapeGrid::Kind kind, const SymObject* skip = nullptr,
               const SymObject* also_skip = nullptr) const {
    return Of(kind).Crosses(a, b, kind, skip, also_skip);
  }
};

// Files the markers and segments of a line, in place of what it filed before, if anything.
void AddLine(Obstacles& obstacles, const PolySymbol& line, bool again = false) {
  if (again) {
    obstacles.markers.Forget(&line);
    obstacles.lines.Forget(&line);
  }
  for (const GeoRect& marker : MarkersOf(line)) {
    obstacles.markers.AddRect(marker, ShapeGrid::Kind::kMarker, &line);
  }
  for (size_t i = 1; i < line.points.size(); ++i) {
    obstacles.lines.AddSegment(line.points[i - 1], line.points[i], &line);
  }
}

// What one label of the link lies on, counted only until it comes to `bound`: the symbols, which
// it most often meets, first, and the lines, which take the longest to look through, last. A
// middle label keeps a gap from the markers too, where it would be read as theirs.
int LabelCost(const Obstacles& obstacles, const LinkObject& link, const Rects& own_markers,
              const GeoRect& label, bool middle, int bound) {
  using Kind = ShapeGrid::Kind;
  int cost = obstacles.Meets(label, Kind::kSymbol) ? kOnSymbol : 0;
  if (cost >= bound) return cost;
  if (obstacles.Meets(label, Kind::kLabel, &link)) cost |= kOnLabel;
  if (cost >= bound) return cost;
  const GeoRect off = middle ? GeoRectGrown(label, kMarkerGap, kMarkerGap) : label;
  const GeoRect inside = Inside(off);
  if (std::ranges::any_of(own_markers,
                          [&](const GeoRect& marker) { return Meet(marker, inside); }) ||
      obstacles.Meets(off, Kind::kMarker, &link)) {
    cost |= kOnMarker;
  }
  if (cost >= bound) return cost;
  if (obstacles.Meets(label, Kind::kSegment, &link)) cost |= kOnLine;
  return cost;
}

// What the link's labels lie on, counted only until it comes to `bound`; 0 is clear of everything.
// With `skip_middle`, what all but the middle one lie on.
int CostOf(const Obstacles& obstacles, const LinkObject& link, int bound = kOnLabel + 1,
           bool skip_middle = false) {
  const Rects labels = LabelsOf(link);
  const Rects own_markers = MarkersOf(link);
  int cost = 0;
  for (size_t i = 0; i < labels.count && cost < bound; ++i) {
    const bool middle = labels.middle == i;
    if (middle && skip_middle) continue;
    cost |= LabelCost(obstacles, link, own_markers, labels.rects[i], middle, bound);
  }
  return cost;
}

// The part of the segment from `a` to `b` inside the rectangle; nothing when none is.
std::optional<std::pair<GeoPoint, GeoPoint>> Clipped(GeoPoint a, GeoPoint b, const GeoRect& box) {
  double low = 0;
  double high = 1;
  const auto keep = [&](double from, double by, double least, double most) {
    if (std::abs(by) < 1e-9) return least <= from && from <= most;
    double t1 = (least - from) / by;
    double t2 = (most - from) / by;
    if (t1 > t2) std::swap(t1, t2);
    low = std::max(low, t1);
    high = std::min(high, t2);
    return low <= high;
  };
  if (!keep(a.x, double(b.x) - a.x, box.x1, box.x2) ||
      !keep(a.y, double(b.y) - a.y, box.y1, box.y2)) {
    return std::nullopt;
  }
  return std::pair{Along(a, b, low), Along(a, b, high)};
}

// Whether the route that a line bends out along crosses no symbol but its own, unless
// `over_symbols`, and no label near the bend, within `near` of its label: further off, it runs
// about where the line ran before.
bool BendsClear(const Obstacles& obstacles, const LinkObject& link, const GeoRect& near,
                bool over_symbols = false) {
  for (size_t i = 1; i < link.points.size(); ++i) {
    const auto part = Clipped(link.points[i - 1], link.points[i], near);
    if (!part) continue;
    const auto [a, b] = *part;
    if ((!over_symbols &&
         obstacles.Crosses(a, b, ShapeGrid::Kind::kSymbol, link.from.Get(), link.to.Get())) ||
        obstacles.Crosses(a, b, ShapeGrid::Kind::kLabel)) {
      return false;
    }
  }
  return true;
}

// How far a label reaches from its line on either side, the line running from `a` to `b`.
double HalfAcross(GeoPoint a, GeoPoint b, const GeoRect& label) {
  const double dx = static_cast<double>(b.x) - a.x;
  const double dy = static_cast<double>(b.y) - a.y;
  const double length = std::max(std::hypot(dx, dy), 1.0);
  return (std::abs(dy) * GeoRectWidth(label) + std::abs(dx) * GeoRectHeight(label)) / (2 * length);
}

// How far from its centre a point of the rectangle may be, across the direction (ux, uy).
double ReachAcross(const GeoRect& rect, double ux, double uy) {
  const double half_width = GeoRectWidth(rect) / 2.0;
  const double half_height = GeoRectHeight(rect) / 2.0;
  const double by_width = std::abs(uy) > 1e-9 ? half_width / std::abs(uy) : 1e18;
  const double by_height = std::abs(ux) > 1e-9 ? half_height / std::abs(ux) : 1e18;
  return std::min(by_width, by_height);
}

// Straight lines between the same two symbols, which would run on top of each other from centre
// to centre, run side by side, far enough apart that the label of each stays off the other, as
// far as both symbols are wide enough across them.
void RunApart(std::vector<LinkObject*>& links) {
  std::map<std::pair<const SymObject*, const SymObject*>, std::vector<LinkObject*>> between;
  for (LinkObject* link : links) {
    const SymObject* from = link->from.Get();
    const SymObject* to = link->to.Get();
    if (!from || !to || from == to || link->routing != Routing::kFree || link->points.size() != 2 ||
        link->Pinned(LinkEnd::kStart) || link->Pinned(LinkEnd::kEnd)) {
      continue;
    }
    between[std::minmax(from, to)].push_back(link);
  }
  for (auto& [ends, parallel] : between) {
    if (parallel.size() < 2) continue;
    const GeoRect first = GeoRectNormalize(SymGetRect(*ends.first));
    const GeoRect second = GeoRectNormalize(SymGetRect(*ends.second));
    const GeoPoint a = GeoRectCenter(first);
    const GeoPoint b = GeoRectCenter(second);
    const double dx = static_cast<double>(b.x) - a.x;
    const double dy = static_cast<double>(b.y) - a.y;
    const double length = std::hypot(dx, dy);
    if (length < 1) continue;
    // Across the line, to its left.
    const double ux = -dy / length;
    const double uy = dx / length;
    double apart = 0;
    for (const LinkObject* link : parallel) {
      const auto& label = link->At(RoutePlace::kMiddle).label;
      const double reach = label ? HalfAcross(a, b, GeoRectNormalize(label->rect)) : 0;
      apart = std::max(apart, reach + 2 * kLineGap);
    }
    // Both ends of the outermost stay well inside their symbols.
    const double room = 0.8 * std::min(ReachAcross(first, ux, uy), ReachAcross(second, ux, uy));
    const double outermost = (static_cast<double>(parallel.size()) - 1) / 2;
    apart = std::min(apart, room / outermost);
    for (size_t i = 0; i < parallel.size(); ++i) {
      LinkObject& link = *parallel[i];
      const double off = (static_cast<double>(i) - outermost) * apart;
      const GeoPoint shift{static_cast<int32_t>(std::lround(ux * off)),
                           static_cast<int32_t>(std::lround(uy * off))};
      const GeoPoint start = SymCenter(*link.from.Get());
      const GeoPoint end = SymCenter(*link.to.Get());
      GobjPolySetPoints(
          nullptr, link,
          {{start.x + shift.x, start.y + shift.y}, {end.x + shift.x, end.y + shift.y}});
    }
  }
}

// How far a line that goes round a symbol keeps from its corner, and from the other symbols
// where it can.
constexpr int32_t kRoundTheCorner = 1500;
constexpr int32_t kPastSymbols = 1000;
// A line longer than this, which crosses the diagram, does not go round a symbol: going round one
// would leave others.
constexpr double kLongLine = 65536;

// A line that would cross a symbol other than its own two goes straight, or round the first
// symbol that its straight line crosses, past one corner or else along one side past two,
// whichever is shortest of those where none of its segments crosses a symbol.
void RouteAround(const ShapeGrid& symbols, LinkObject& link) {
  using Kind = ShapeGrid::Kind;
  const SymObject* from = link.from.Get();
  const SymObject* to = link.to.Get();
  if (!from || !to || from == to || link.routing != Routing::kFree || link.points.size() < 2 ||
      link.frozen || LengthOf(link) > kLongLine) {
    return;
  }
  const auto crosses = [&](const std::vector<GeoPoint>& route) {
    for (size_t i = 1; i < route.size(); ++i) {
      if (symbols.Crosses(route[i - 1], route[i], Kind::kSymbol, from, to)) return true;
    }
    return false;
  };
  if (!crosses(link.points)) return;
  const GeoPoint a = link.points.front();
  const GeoPoint b = link.points.back();
  const std::optional<GeoRect> crossed = symbols.FirstCrossed(a, b, Kind::kSymbol, from, to);
  if (!crossed) {
    GobjPolySetPoints(nullptr, link, {a, b});
    return;
  }
  const GeoRect round = GeoRectGrown(*crossed, kRoundTheCorner, kRoundTheCorner);
  const GeoPoint corners[] = {
      {round.x1, round.y1}, {round.x2, round.y1}, {round.x2, round.y2}, {round.x1, round.y2}};
  const auto distance = [](GeoPoint p, GeoPoint q) {
    return std::hypot(double(q.x) - p.x, double(q.y) - p.y);
  };
  std::vector<std::vector<GeoPoint>> routes;
  for (size_t i = 0; i < std::size(corners); ++i) {
    routes.push_back({a, corners[i], b});
    GeoPoint first = corners[i];
    GeoPoint second = corners[(i + 1) % std::size(corners)];
    if (distance(a, second) < distance(a, first)) std::swap(first, second);
    routes.push_back({a, first, second, b});
  }
  // The segment, and where it keeps a gap from the symbols, the same segment moved that far to
  // either side, crosses none.
  const auto passes = [&](GeoPoint a, GeoPoint b, int32_t gap) {
    if (symbols.Crosses(a, b, Kind::kSymbol, from, to)) return false;
    if (gap == 0) return true;
    const double length = std::max(distance(a, b), 1.0);
    const GeoPoint off{static_cast<int32_t>(std::lround(-(double(b.y) - a.y) * gap / length)),
                       static_cast<int32_t>(std::lround((double(b.x) - a.x) * gap / length))};
    return !symbols.Crosses({a.x + off.x, a.y + off.y}, {b.x + off.x, b.y + off.y}, Kind::kSymbol,
                            from, to) &&
           !symbols.Crosses({a.x - off.x, a.y - off.y}, {b.x - off.x, b.y - off.y}, Kind::kSymbol,
                            from, to);
  };
  // One whose segment between two corners keeps its gap from the other symbols, rather than
  // run along a narrow one between two of them.
  for (const int32_t gap : {kPastSymbols, 0}) {
    std::optional<std::vector<GeoPoint>> best;
    double shortest = 0;
    for (const std::vector<GeoPoint>& route : routes) {
      double length = 0;
      bool clear = true;
      for (size_t i = 1; clear && i < route.size(); ++i) {
        length += distance(route[i - 1], route[i]);
        const bool between_corners = i > 1 && i + 1 < route.size();
        clear = passes(route[i - 1], route[i], between_corners ? gap : 0);
      }
      for (size_t i = 1; clear && i + 1 < route.size(); ++i) {
        const GeoPoint bend = route[i];
        clear = !symbols.Meets({bend.x - 1, bend.y - 1, bend.x + 1, bend.y + 1}, Kind::kSymbol);
      }
      if (clear && (!best || length < shortest)) {
        best = route;
        shortest = length;
      }
    }
    if (best) return GobjPolySetPoints(nullptr, link, *best);
  }
}

struct Placed {
  int cost = 0;        // what its labels lie on
  bool again = false;  // whether a later look may find better, once other lines have moved
  GeoRect looked;      // where its middle label looked
};

GeoRect BoundsOf(const Route& route) {
  GeoRect bounds{route.front().x, route.front().y, route.front().x, route.front().y};
  for (const GeoPoint point : route) {
    bounds = GeoRectUnion(bounds, {point.x, point.y, point.x, point.y});
  }
  return bounds;
}

// The search for the middle label of one line, and what the places that it weighs share: where
// the line runs, the label's size, the bounds of the symbols at its ends, and the best so far.
class LabelSearch {
 public:
  LabelSearch(Obstacles& obstacles, LinkObject& link, int cost_here, bool across,
              std::vector<Spot> spots, Placed& placed)
      : obstacles_(obstacles),
        link_(link),
        points_(link.points),
        label_(*link.At(RoutePlace::kMiddle).label),
        label_was_(label_.rect),
        at_origin_(Moved(label_was_, -label_was_.x1, -label_was_.y1)),
        size_{GeoRectWidth(label_.rect), GeoRectHeight(label_.rect)},
        from_rect_(GeoRectNormalize(SymGetRect(*link.from.Get()))),
        to_rect_(GeoRectNormalize(SymGetRect(*link.to.Get()))),
        ends_(GeoRectUnion(from_rect_, to_rect_)),
        // The other labels stay where they are while the middle one moves, and so do the
        // markers, until a place off the line is found.
        others_cost_(CostOf(obstacles, link, kOnLabel + 1, /*skip_middle=*/true)),
        own_markers_(MarkersOf(link)),
        across_(across),
        spots_(std::move(spots)),
        placed_(placed),
        best_cost_(cost_here) {
    placed_.looked =
        GeoRectGrown(GeoRectUnion(ends_, BoundsOf(points_)), size_.width, size_.height);
    held_.reserve(points_.size() * 2 + 2);
  }

  void Run() {
    AlongTheLine();
    // Near its route, where that lies on no more than another line when no place along it is
    // clear and the best of them lies on more; further off, or over a symbol, only where the best
    // place along it lies on a symbol or another label: a line bent far round its label is worse
    // than a label in a crowded place.
    const bool bent =
        best_cost_ != 0 &&
        (BendOut(/*near=*/true, 0) || (best_cost_ > kOnLine && BendOut(/*near=*/true, kOnLine)) ||
         (best_cost_ >= kOnSymbol && BendOut(/*near=*/false, 0)) ||
         (best_cost_ >= kOnSymbol && BendOut(/*near=*/true, 0, /*over_symbols=*/true)));
    link_.points = points_;
    label_.rect = label_was_;
    LinkPlaceMarks(link_);
    if (best_) {
      if (bent) {
        GeoRect left = BoundsOf(points_);
        for (const GeoRect& marker : MarkersOf(link_)) left = GeoRectUnion(left, marker);
        obstacles_.left.push_back(left);
      }
      GobjPolySetPoints(nullptr, link_, *best_);
      if (bent) AddLine(obstacles_, link_, /*again=*/true);
    }
    placed_.cost = best_cost_;
    if (best_cost_ == 0) placed_.again = false;
  }

 private:
  // What the labels lie on with the middle one held there, in `held_` and `rect_`; 0 is clear.
  int CostAt(const Holding& holding, int bound) {
    rect_ = CenteredOn(at_origin_, HeldCenter(points_, holding, size_));
    int cost = others_cost_;
    if (cost >= bound) return cost;
    const GeoRect at = GeoRectNormalize(rect_);
    // Most places that lie on a symbol lie on one at the ends.
    const GeoRect inside = Inside(at);
    if (Meet(inside, from_rect_) || Meet(inside, to_rect_)) {
      cost |= kOnSymbol;
      if (cost >= bound) return cost;
    }
    cost |= LabelCost(obstacles_, link_, own_markers_, at, true, bound);
    // Only the symbols stay: a later look may find better where something else was in the way.
    if (cost != 0 && (cost & kOnSymbol) == 0) placed_.again = true;
    return cost;
  }

  // The places along the line: for a clear label across a page border, the first clear one on one
  // page; else the one that lies on the least. A clear place across a border is taken only where
  // there is no other.
  void AlongTheLine() {
    for (const Spot& spot : spots_) {
      if (!across_) break;
      if (CostAt(spot.at, 1) != 0 || obstacles_.AcrossBorder(GeoRectNormalize(rect_))) continue;
      Hold(points_, spot.at, held_);
      best_ = held_;
      break;
    }
    std::optional<Route> across_border;
    for (const Spot& spot : spots_) {
      if (best_cost_ == 0) break;
      const int cost = CostAt(spot.at, best_cost_);
      if (cost >= kOnLabel || cost >= best_cost_) continue;
      Hold(points_, spot.at, held_);
      if (cost == 0 && obstacles_.AcrossBorder(GeoRectNormalize(rect_))) {
        if (!across_border) across_border = held_;
        continue;
      }
      best_ = held_;
      best_cost_ = cost;
      if (cost == 0) break;
    }
    if (best_cost_ != 0 && across_border) {
      best_ = across_border;
      best_cost_ = 0;
    }
  }

  // The first place off the line, within the bounds of the symbols at its ends or else beyond
  // them, that lies on no more than `accepted` with the markers placed again for it, and that
  // the line can bend out to over nothing, or, `over_symbols`, over no label.
  bool BendOut(bool near, int accepted, bool over_symbols = false) {
    for (const int aside : kAsideSteps) {
      if (aside == 0) continue;
      for (const Spot& spot : spots_) {
        const Holding holding = spot.Aside(aside);
        const bool within = HasPoint(ends_, holding.low) && HasPoint(ends_, holding.high);
        if ((within != near && !over_symbols) || CostAt(holding, accepted + 1) > accepted) {
          continue;
        }
        Hold(points_, holding, held_);
        link_.points = held_;
        label_.rect = rect_;
        LinkPlaceMarks(link_);
        // Its markers, placed again, keep as far from the other labels.
        const bool markers_clear = std::ranges::none_of(MarkersOf(link_), [&](const GeoRect& m) {
          return obstacles_.Meets(GeoRectGrown(m, kMarkerGap, kMarkerGap), ShapeGrid::Kind::kLabel,
                                  &link_);
        });
        const GeoRect at = GeoRectNormalize(label_.rect);
        const int32_t reach = 2 * (GeoRectWidth(at) + GeoRectHeight(at));
        const int cost = markers_clear ? CostOf(obstacles_, link_, accepted + 1) : kOnMarker;
        if (cost > accepted ||
            !BendsClear(obstacles_, link_, GeoRectGrown(at, reach, reach), over_symbols)) {
          placed_.again = true;
          continue;
        }
        best_ = link_.points;
        best_cost_ = cost;
        return true;
      }
    }
    return false;
  }

  Obstacles& obstacles_;
  LinkObject& link_;
  const std::vector<GeoPoint> points_;
  TextSymbol& label_;
  const GeoRect label_was_;
  const GeoRect at_origin_;  // the label's rectangle from the origin, as each place moves it
  const GeoSize size_;
  const GeoRect from_rect_;
  const GeoRect to_rect_;
  const GeoRect ends_;
  const int others_cost_;
  const Rects own_markers_;
  const bool across_;
  const std::vector<Spot> spots_;
  Placed& placed_;
  Route held_;
  GeoRect rect_{};
  std::optional<Route> best_;
  int best_cost_;
};

// Moves the middle label of the link to the first place along its line that is clear of
// everything; else to the first one off it that the line can bend out to, over nothing, within
// the bounds of its end symbols, or to one there that lies on no more than another line; else,
// where the place along the line that lies on the least is on a symbol or a label, to one further
// off, or to one that the line reaches only over a symbol; else to that place, where that is
// better than where it was. Then files its labels.
Placed PlaceLabels(Obstacles& obstacles, LinkObject& link) {
  const bool free =
      link.routing == Routing::kFree && link.from && link.to && link.from.Get() != link.to.Get();
  const int cost_here = free ? CostOf(obstacles, link) : 0;
  Placed placed{cost_here, false, {}};
  const TextSymbol* middle = link.At(RoutePlace::kMiddle).label.get();
  // A clear label across a page border, where it would be printed in two, goes to the first
  // clear place along its line that is not, if there is one.
  const bool across =
      free && middle && cost_here == 0 && obstacles.AcrossBorder(GeoRectNormalize(middle->rect));
  std::vector<Spot> spots =
      (cost_here != 0 || across) && middle
          ? SpotsAlong(link.points, kAlongTheLine,
                       {GeoRectWidth(middle->rect), GeoRectHeight(middle->rect)})
          : std::vector<Spot>{};
  if (!spots.empty()) {
    LabelSearch(obstacles, link, cost_here, across, std::move(spots), placed).Run();
  }
  for (const GeoRect& rect : LabelsOf(link)) {
    obstacles.labels.AddRect(rect, ShapeGrid::Kind::kLabel, &link);
  }
  return placed;
}

}  // namespace

void LinkSpreadLabels(GobjContainer& diagram, std::vector<LinkObject*> links, const GeoRect& page) {
  std::erase_if(links, [](const LinkObject* link) { return link->Hidden(); });
  // Nothing moves: the grids of the whole diagram would be built for nothing, as on opening a
  // model whose references all have their symbols.
  if (links.empty()) return;
  RunApart(links);
  const std::unordered_set<const SymObject*> moving(links.begin(), links.end());
  Obstacles obstacles;
  obstacles.page = GeoRectNormalize(page);
  for (const SymObject* member : diagram.members) {
    if (!member->Hidden() && !SymAs<PolySymbol>(member)) {
      obstacles.symbols.AddRect(GeoRectNormalize(SymGetRect(*member)), ShapeGrid::Kind::kSymbol,
                                member);
    }
  }
  for (LinkObject* link : links) RouteAround(obstacles.symbols, *link);
  for (const SymObject* member : diagram.members) {
    const auto* poly = member->Hidden() ? nullptr : SymAs<PolySymbol>(member);
    if (!poly) continue;
    AddLine(obstacles, *poly);
    if (moving.contains(member)) continue;
    for (const GeoRect& label : LabelsOf(*poly)) {
      obstacles.labels.AddRect(label, ShapeGrid::Kind::kLabel, poly);
    }
  }
  std::vector<std::pair<double, LinkObject*>> shortest_first;
  shortest_first.reserve(links.size());
  for (LinkObject* link : links) shortest_first.emplace_back(LengthOf(*link), link);
  std::ranges::stable_sort(shortest_first, {}, &std::pair<double, LinkObject*>::first);

  struct Uncleared {
    LinkObject* link;
    GeoRect looked;
    size_t bent_before;  // the lines that had bent out by then
  };
  std::vector<Uncleared> uncleared;
  for (LinkObject* link : shortest_first | std::views::values) {
    const size_t bent_before = obstacles.left.size();
    const Placed placed = PlaceLabels(obstacles, *link);
    if (placed.again) uncleared.push_back({link, placed.looked, bent_before});
  }
  // Lines that bent out after it may have left room for a label that found no clear place: it
  // looks again, where something other than the symbols, which stay, was in its way, and a line
  // left where it looked.
  for (const auto& [link, looked, bent_before] : uncleared) {
    const auto room_left = [&](const GeoRect& left) { return Meet(left, looked); };
    if (std::ranges::none_of(obstacles.left | std::views::drop(bent_before), room_left)) continue;
    obstacles.labels.Forget(link);
    PlaceLabels(obstacles, *link);
  }
}

std::vector<LinkObject*> LinkMembersOf(const GobjContainer& diagram) {
  std::vector<LinkObject*> links;
  for (SymObject* member : diagram.members) {
    if (auto* link = SymAs<LinkObject>(member)) links.push_back(link);
  }
  return links;
}
