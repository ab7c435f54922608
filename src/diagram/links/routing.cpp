/*
 * Turns a rough list of points into a route of horizontal and vertical segments. LinkTidyRoute
 * first drops bends hidden in the joined symbols, then takes one of three ways: a loop for a self
 * link, a single segment when the ends are nearly in line, or else squared bends, simplified
 * afterwards. A short squared route with a bend inside a symbol is replaced by a plain one of
 * three segments. Axes are passed as member pointers, so the same code serves both directions.
 */
#include "diagram/links/routing.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/builtin.h"

namespace {

using Route = std::vector<GeoPoint>;
using Axis = int32_t GeoPoint::*;

// Ends that are less than this out of line are brought into line.
constexpr int32_t kStraightenBelow = 1000;
constexpr size_t kZRoutePoints = 4;

// A loop keeps this far from its symbol, and leaves it this far from the corners.
constexpr int32_t kLoopDistance = 2400;
constexpr int32_t kLoopInset = 1000;
// On a side shorter than this the loop goes round both corners, at the second distance.
constexpr int32_t kLoopMinSide = 4000;
constexpr int32_t kLoopDetour = 2000;

Axis Other(Axis axis) { return axis == &GeoPoint::x ? &GeoPoint::y : &GeoPoint::x; }

GeoPoint With(GeoPoint point, Axis axis, int32_t value) {
  point.*axis = value;
  return point;
}

// Taken in 64 bits, as the difference of two 32-bit coordinates may not fit in 32.
int64_t Distance(int64_t a, int64_t b) { return std::abs(a - b); }
int64_t Distance(GeoPoint a, GeoPoint b, Axis axis) { return Distance(a.*axis, b.*axis); }

// The axis on which two points are further apart; y when it is a tie.
Axis MainAxis(GeoPoint a, GeoPoint b) {
  return Distance(a, b, &GeoPoint::x) > Distance(a, b, &GeoPoint::y) ? &GeoPoint::x : &GeoPoint::y;
}

bool InsideAnEnd(GeoPoint point, const RouteEnds& ends) {
  return GeoRectHasPoint(ends.start, point) || GeoRectHasPoint(ends.end, point);
}

void DropBendsInsideEnds(Route& route, const RouteEnds& ends) {
  const auto last = route.end() - 1;
  route.erase(std::remove_if(route.begin() + 1, last,
                             [&](GeoPoint bend) { return InsideAnEnd(bend, ends); }),
              last);
}

// ---- Loops ----

GeoPoint AverageBend(const Route& route, const GeoRect& symbol) {
  const int64_t count = std::ssize(route) - 2;
  // With no bends the symbol's centre stands in, and SelfLoop then puts the loop on the y2 side.
  if (count == 0) return GeoRectCenter(symbol);
  int64_t x = 0;
  int64_t y = 0;
  for (int64_t i = 1; i <= count; ++i) {
    x += route[i].x;
    y += route[i].y;
  }
  return {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count)};
}

// Out of one side and back. `along` is the axis on which that side runs.
Route SideLoop(GeoPoint first, GeoPoint last, const GeoRect& symbol, Axis along, GeoPoint outside) {
  const int32_t low = symbol.First().*along;
  const int32_t high = symbol.Second().*along;
  // The loop is built from the low end to the high one, so that its legs do not cross, and turned
  // round again afterwards, so that the route still runs from its start.
  const bool reversed = Distance(last.*along, low) < Distance(first.*along, low);
  if (reversed) std::swap(first, last);
  first.*along = low + kLoopInset;
  last.*along = high - kLoopInset;

  Route loop;
  // On a side from 0 to 8000 the legs stand at 1000 and 7000. On one from 0 to 3000 they would be
  // just 1000 apart, so the loop goes from 1000 out to -2000, past the symbol to 5000, and back to
  // 2000.
  if (high - low >= kLoopMinSide) {
    loop = {first, With(outside, along, first.*along), With(outside, along, last.*along), last};
  } else {
    const int32_t before = low - kLoopDetour;
    const int32_t beyond = high + kLoopDetour;
    loop = {first,
            With(first, along, before),
            With(outside, along, before),
            With(outside, along, beyond),
            With(last, along, beyond),
            last};
  }
  if (reversed) std::ranges::reverse(loop);
  return loop;
}

Route CornerLoop(GeoPoint first, GeoPoint last, GeoPoint outside) {
  // Picks the end that leaves along x. With the corner at (10, 10), a start at (2, 8) and an end
  // at (8, 2), a loop built from the start would cross itself at (8, 8); swapped, it goes (8, 2),
  // (10, 2), (10, 10), (2, 10), (2, 8).
  const bool reversed = Distance(last.x, outside.x) < Distance(first.x, outside.x) ||
                        Distance(last.y, outside.y) > Distance(first.y, outside.y);
  if (reversed) std::swap(first, last);
  Route loop = {first, {outside.x, first.y}, outside, {last.x, outside.y}, last};
  if (reversed) std::ranges::reverse(loop);
  return loop;
}

// The loop goes to the side or corner where the bends are now.
Route SelfLoop(const Route& route, const GeoRect& symbol) {
  const GeoPoint bend = AverageBend(route, symbol);
  const GeoPoint center = GeoRectCenter(symbol);
  const GeoPoint outside{bend.x < center.x ? symbol.x1 - kLoopDistance : symbol.x2 + kLoopDistance,
                         bend.y < center.y ? symbol.y1 - kLoopDistance : symbol.y2 + kLoopDistance};
  // A bend within the symbol's span on one axis gets a side loop, x being tried first; a bend
  // beyond both spans goes round the corner.
  for (const Axis along : {&GeoPoint::x, &GeoPoint::y}) {
    if (symbol.First().*along <= bend.*along && bend.*along <= symbol.Second().*along) {
      return SideLoop(route.front(), route.back(), symbol, along, outside);
    }
  }
  return CornerLoop(route.front(), route.back(), outside);
}

// ---- Routes between two symbols ----

// Makes one segment of a short route whose ends are nearly in line. False when it cannot.
bool Straighten(Route& route, const std::optional<RouteEnds>& ends) {
  GeoPoint first = route.front();
  GeoPoint last = route.back();
  const Axis across = Other(MainAxis(first, last));
  if (route.size() > kZRoutePoints || Distance(first, last, across) >= kStraightenBelow) {
    return false;
  }
  // A pinned end keeps its place and the other moves into line with it, provided that it stays on
  // its symbol. With neither pinned they meet halfway: (0, 0) and (9000, 600) become (0, 300) and
  // (9000, 300). The moves are made on copies, so a refusal leaves the route as it was.
  if (ends && ends->start_pinned) {
    last.*across = first.*across;
    if (ends->end_pinned || !GeoRectHasPoint(ends->end, last)) return false;
  } else if (ends && ends->end_pinned) {
    first.*across = last.*across;
    if (!GeoRectHasPoint(ends->start, first)) return false;
  } else {
    first.*across = last.*across = GeoMidpoint(first, last).*across;
  }
  route = {first, last};
  return true;
}

// Both ends stay; each bend takes one coordinate from the point before it, and the last bend then
// slides to meet the end. For (0, 0) and (9000, 4000) a midpoint is added and the route turned
// round; the bend goes to (4500, 4000), then to (0, 4000).
void SquareBends(Route& route) {
  if (route.size() == 2) route.insert(route.begin() + 1, GeoMidpoint(route[0], route[1]));
  // The work starts from an end whose segment is straight already.
  const bool reversed = route[0].x != route[1].x && route[0].y != route[1].y;
  if (reversed) std::ranges::reverse(route);

  const size_t last = route.size() - 1;
  for (size_t i = 1; i < last; ++i) {
    const Axis across = Other(MainAxis(route[i - 1], route[i]));
    route[i].*across = route[i - 1].*across;
  }
  const Axis along = route[last - 2].y == route[last - 1].y ? &GeoPoint::x : &GeoPoint::y;
  route[last - 1].*along = route[last].*along;

  if (reversed) std::ranges::reverse(route);
}

bool HasBendInsideEnd(const Route& route, const RouteEnds& ends) {
  return route.size() <= kZRoutePoints &&
         std::any_of(route.begin() + 1, route.end() - 1,
                     [&](GeoPoint bend) { return InsideAnEnd(bend, ends); });
}

GeoPoint ExitPoint(const GeoRect& symbol, GeoPoint from, GeoPoint toward) {
  return GeoSegmentHitsRect2(GeoRectFromCorners(from, toward), symbol).value_or(from);
}

// Its middle segment runs halfway through the gap between the symbols.
Route ZRoute(GeoPoint first, GeoPoint last, const RouteEnds& ends) {
  const Axis along = MainAxis(first, last);
  // If the lines from the two ends leave their symbols at x 4000 and 10000, the middle segment
  // stands at 7000.
  const int32_t middle = GeoMidpoint(ExitPoint(ends.start, first, With(first, along, last.*along)),
                                     ExitPoint(ends.end, last, With(last, along, first.*along))).*
                         along;
  return {first, With(first, along, middle), With(last, along, middle), last};
}

bool TurnsBack(GeoPoint a, GeoPoint b, GeoPoint c, Axis along) {
  const Axis across = Other(along);
  const auto [low, high] = std::minmax(a.*along, c.*along);
  // A point strictly between its neighbours is kept: on one y, x of 0, 4, 10 stays, while 0, 10, 4
  // turns back at 10.
  return a.*across == b.*across && b.*across == c.*across && (b.*along <= low || b.*along >= high);
}

bool IsNeedless(GeoPoint a, GeoPoint b, GeoPoint c) {
  return a == b || b == c || TurnsBack(a, b, c, &GeoPoint::x) || TurnsBack(a, b, c, &GeoPoint::y);
}

}  // namespace

void LinkTidyRoute(std::vector<GeoPoint>& points, const std::optional<RouteEnds>& ends) {
  if (points.size() < 2) return;
  if (ends) DropBendsInsideEnds(points, *ends);
  if (ends && ends->self_link) {
    points = SelfLoop(points, ends->start);
    return;
  }
  if (Straighten(points, ends)) return;
  SquareBends(points);
  LinkSimplifyRoute(points);
  if (ends && HasBendInsideEnd(points, *ends)) {
    points = ZRoute(points.front(), points.back(), *ends);
  }
}

void LinkSimplifyRoute(std::vector<GeoPoint>& points) {
  size_t i = 1;
  while (points.size() >= kZRoutePoints && i + 1 < points.size()) {
    if (IsNeedless(points[i - 1], points[i], points[i + 1])) {
      points.erase(points.begin() + i);
      // The removal gives the point before it a new neighbour, so that one is tested again. The
      // index stays at 1 or more, which keeps the first point, and the loop stops at three points.
      i = std::max<size_t>(i - 1, 1);
    } else {
      ++i;
    }
  }
}
