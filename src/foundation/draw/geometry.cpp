/*
 * Does integer arithmetic on points, rectangles and segments: measuring, moving, combining,
 * crossing tests and resizing by handles. Sums go through the 64-bit helpers at the top, so
 * extreme coordinates stop at the limits of 32 bits instead of wrapping. Crossing tests snap
 * nearly axis-parallel segments, intersect the endless lines through them, then check that the
 * point lies near both segments. Resizing treats x and y as two separate axes that write straight
 * into the result, and couples them only when proportions must be kept. The code keeps no state
 * between calls.
 */
#include "foundation/draw/geometry.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace {

// Used both for straightening segments and for how far a crossing may lie outside a segment's box.
constexpr int kCrossingTolerance = 5;

// Coordinates come from files too, so sums are taken in 64 bits and brought back into range.
int32_t Saturate(int64_t value) {
  using Limits = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(std::clamp<int64_t>(value, Limits::min(), Limits::max()));
}

// Clamping comes before the cast, since converting a double outside the range of int32_t is
// undefined. The fraction is dropped toward zero.
int32_t Truncate(double value) {
  using Limits = std::numeric_limits<int32_t>;
  return static_cast<int32_t>(std::clamp<double>(value, Limits::min(), Limits::max()));
}

int32_t Add(int64_t a, int64_t b) { return Saturate(a + b); }
// The shift rounds down for negative sums too: -3 and 0 give -2, where a division by 2 would give
// -1.
int32_t Middle(int64_t a, int64_t b) { return Saturate((a + b) >> 1); }
// Zero counts as positive, so SignedLength yields 1, not 0, for equal coordinates.
int Sign(int64_t value) { return value >= 0 ? 1 : -1; }
// Both edges count: 0 to 9 is 10 units long.
int32_t Length(int64_t from, int64_t to) { return Add(std::abs(to - from), 1); }
int32_t SignedLength(int64_t from, int64_t to) { return Add(to - from, Sign(to - from)); }

// Keeps which corner is the low one and grows both ways. From 0 to 9 with length 20, low moves by
// (20 - 9) / 2 = 5 to -5 and high becomes -5 + 19 = 14. A negative length counts by its size.
void SetLength(int32_t& first, int32_t& second, int64_t length) {
  length = std::abs(length);
  int32_t& low = second < first ? second : first;
  int32_t& high = second < first ? first : second;
  low = Add(low, -((length - (int64_t{high} - low)) / 2));
  high = Add(low, length - 1);
}

struct Line {
  bool vertical = false;
  double slope = 0;
  double intercept = 0;

  int32_t At(int32_t x) const { return Truncate(slope * x + intercept + 0.5); }
};

// Ends at most five units apart on an axis take the second end's coordinate: x from 100 to 104
// becomes 104 for both. This gives LineThrough an exact vertical or horizontal instead of an
// extreme slope.
void SnapToAxes(GeoRect& segment) {
  if (GeoRectWidth(segment) - 1 <= kCrossingTolerance) segment.x1 = segment.x2;
  if (GeoRectHeight(segment) - 1 <= kCrossingTolerance) segment.y1 = segment.y2;
}

Line LineThrough(const GeoRect& segment) {
  if (segment.x1 == segment.x2) return {.vertical = true};
  // The factor 1.0 moves the subtraction into doubles, where far apart coordinates cannot
  // overflow. The vertical case has already returned, so the divisor is not zero.
  const double slope = (1.0 * segment.y1 - segment.y2) / (1.0 * segment.x1 - segment.x2);
  return {.slope = slope, .intercept = segment.y1 - slope * segment.x1};
}

// Works on endless lines, so the caller must still check the segments. Lines with equal slopes
// give nothing, even when they coincide.
std::optional<GeoPoint> LinesCross(const GeoRect& first, const GeoRect& second) {
  const Line a = LineThrough(first);
  const Line b = LineThrough(second);
  if (a.vertical && b.vertical) return {};
  if (a.vertical) return GeoPoint{first.x1, b.At(first.x1)};
  if (b.vertical) return GeoPoint{second.x1, a.At(second.x1)};
  if (a.slope == b.slope) return {};
  const int32_t x = Truncate((b.intercept - a.intercept) / (a.slope - b.slope) + 0.5);
  // A horizontal line supplies its own y exactly, which avoids a rounding error from the computed
  // x.
  return GeoPoint{x, a.slope == 0 ? first.y1 : b.slope == 0 ? second.y1 : a.At(x)};
}

// A box is enough only because the point is already on the segment's line. Normalising comes
// first, since inflating lowers the first corner and raises the second.
bool NearSegment(const GeoRect& segment, GeoPoint point) {
  GeoRect box = GeoRectNormalize(segment);
  GeoRectInflate(box, kCrossingTolerance, kCrossingTolerance);
  return GeoRectHasPoint(box, point);
}

// One bit for each side of the rectangle that the point is on or beyond.
int OuterSides(GeoPoint p, const GeoRect& r) {
  // Bits 1, 2, 4 and 8 stand for low x, high x, low y and high y. For a rectangle from (0, 0) to
  // (10, 10), point (10, 5) gives 2, (-3, 12) gives 9, and only a point strictly inside gives 0.
  return (p.x <= r.x1) | (p.x >= r.x2) << 1 | (p.y <= r.y1) << 2 | (p.y >= r.y2) << 3;
}

// The edge that a handle lies on, along each axis.
enum class Edge { kLow, kNone, kHigh };
struct HandleEdges {
  Edge x;
  Edge y;
};

HandleEdges EdgesOf(GeoHandle handle) {
  using enum Edge;
  // Indexed by GeoHandle, so the order must match that enum. Top is kHigh because y grows upward.
  // kWhole lies past the table and gets no edge, which GeoRectHandlePoint turns into the centre.
  static constexpr HandleEdges kEdges[kGeoBorderHandles] = {
      {kLow, kHigh}, {kNone, kHigh}, {kHigh, kHigh}, {kHigh, kNone},
      {kHigh, kLow}, {kNone, kLow},  {kLow, kLow},   {kLow, kNone}};
  const auto index = static_cast<unsigned>(handle);
  return index < kGeoBorderHandles ? kEdges[index] : HandleEdges{kNone, kNone};
}

int32_t EdgeCoordinate(Edge edge, int32_t a, int32_t b) {
  if (edge == Edge::kNone) return Middle(a, b);
  return edge == Edge::kLow ? std::min(a, b) : std::max(a, b);
}

// One axis of a rectangle that is being resized.
class DraggedAxis {
 public:
  // Finds which of the two fields holds the grabbed edge, as the corners may come in any order:
  // with first 10 and second 0, kLow moves second. The choice is made before dragging, so pulling
  // an edge past the opposite one turns the axis over instead of switching edges.
  DraggedAxis(int32_t& first, int32_t& second, Edge edge, bool keep_center)
      : first_(first),
        second_(second),
        moves_(edge != Edge::kNone),
        moves_first_((edge == Edge::kLow) == (first <= second)),
        keep_center_(keep_center) {}

  bool moves() const { return moves_; }
  // The plain distance between the edges, without the extra unit that the free function Length
  // adds.
  int64_t Length() const { return std::abs(int64_t{second_} - first_); }

  void Drag(int64_t distance) {
    if (!moves_) return;
    int32_t& dragged = moves_first_ ? first_ : second_;
    int32_t& opposite = moves_first_ ? second_ : first_;
    dragged = Add(dragged, distance);
    if (keep_center_) opposite = Add(opposite, -distance);
  }

  // Sets this axis from the other's length and the proportions: a length of 200 with shares 2 and
  // 1 gives 100. The sign keeps the present order of the two fields.
  void Follow(const DraggedAxis& other, int32_t other_share, int32_t own_share) {
    const double wanted = static_cast<double>(other.Length()) / other_share * own_share;
    const int64_t length = Truncate(Sign(int64_t{second_} - first_) * wanted);
    if (keep_center_ || !moves_) {
      // The sum is taken before first_ is overwritten, as second_ needs the old centre too. From 0
      // to 40 with length 100, the edges become -30 and 70.
      const int64_t sum = int64_t{first_} + second_;
      first_ = Middle(sum, -length);
      second_ = Middle(sum, length);
    } else if (moves_first_) {
      first_ = Add(second_, Sign(length) - length);
    } else {
      // The edge opposite the dragged one stays put. With first_ at 0 and a length of 60, second_
      // becomes 59.
      second_ = Add(first_, length - Sign(length));
    }
  }

 private:
  // These refer to the caller's rectangle, so each change shows there at once.
  int32_t& first_;
  int32_t& second_;
  bool moves_;
  bool moves_first_;
  bool keep_center_;
};

}  // namespace

int32_t GeoRound(double value) { return Truncate(value < 0 ? value - 0.5 : value + 0.5); }

int32_t GeoRectWidth(const GeoRect& rect) { return Length(rect.x1, rect.x2); }
int32_t GeoRectHeight(const GeoRect& rect) { return Length(rect.y1, rect.y2); }
int32_t GeoRectSignedWidth(const GeoRect& rect) { return SignedLength(rect.x1, rect.x2); }
int32_t GeoRectSignedHeight(const GeoRect& rect) { return SignedLength(rect.y1, rect.y2); }

GeoPoint GeoRectCenter(const GeoRect& rect) {
  return {Middle(rect.x1, rect.x2), Middle(rect.y1, rect.y2)};
}

// Each coordinate saturates by itself, so a rectangle pushed against the limit of the range gets
// smaller.
void GeoRectOffset(GeoRect& rect, int32_t dx, int32_t dy) {
  rect = {Add(rect.x1, dx), Add(rect.y1, dy), Add(rect.x2, dx), Add(rect.y2, dy)};
}

void GeoRectInflate(GeoRect& rect, int32_t dx, int32_t dy) {
  // Widened before negating, because the lowest int32_t has no positive counterpart.
  rect = {Add(rect.x1, -int64_t{dx}), Add(rect.y1, -int64_t{dy}), Add(rect.x2, dx),
          Add(rect.y2, dy)};
}

void GeoRectCenterOn(GeoRect& rect, GeoPoint center) {
  GeoRectOffset(rect, Saturate(center.x - (int64_t{rect.x1} + rect.x2) / 2),
                Saturate(center.y - (int64_t{rect.y1} + rect.y2) / 2));
}

void GeoRectSetWidth(GeoRect& rect, int32_t width) { SetLength(rect.x1, rect.x2, width); }
void GeoRectSetHeight(GeoRect& rect, int32_t height) { SetLength(rect.y1, rect.y2, height); }

GeoRect GeoRectUnion(const GeoRect& a, const GeoRect& b) {
  if (GeoRectIsEmpty(a)) return b;
  if (GeoRectIsEmpty(b)) return a;
  return {std::min(GeoRectMinX(a), GeoRectMinX(b)), std::min(GeoRectMinY(a), GeoRectMinY(b)),
          std::max(GeoRectMaxX(a), GeoRectMaxX(b)), std::max(GeoRectMaxY(a), GeoRectMaxY(b))};
}

std::optional<GeoRect> GeoRectIntersect(const GeoRect& a, const GeoRect& b) {
  const GeoRect overlap{
      std::max(GeoRectMinX(a), GeoRectMinX(b)), std::max(GeoRectMinY(a), GeoRectMinY(b)),
      std::min(GeoRectMaxX(a), GeoRectMaxX(b)), std::min(GeoRectMaxY(a), GeoRectMaxY(b))};
  // Rectangles that merely touch do overlap: 0 to 10 and 10 to 20 share the line at 10.
  if (overlap.x2 < overlap.x1 || overlap.y2 < overlap.y1) return {};
  return overlap;
}

bool GeoRectIntersects(const GeoRect& a, const GeoRect& b) {
  return GeoRectIntersect(a, b).has_value();
}

// Two opposite corners suffice, as the sides are parallel to the axes. Shared borders count as
// inside.
bool GeoRectContains(const GeoRect& outer, const GeoRect& inner) {
  return GeoRectHasPoint(outer, inner.First()) && GeoRectHasPoint(outer, inner.Second());
}

bool GeoRectHasPoint(const GeoRect& rect, GeoPoint point) {
  return GeoRectMinX(rect) <= point.x && point.x <= GeoRectMaxX(rect) &&
         GeoRectMinY(rect) <= point.y && point.y <= GeoRectMaxY(rect);
}

// Takes copies because snapping changes them.
std::optional<GeoPoint> GeoSegmentsIntersect(GeoRect a, GeoRect b) {
  SnapToAxes(a);
  SnapToAxes(b);
  const std::optional<GeoPoint> crossing = LinesCross(a, b);
  if (crossing && NearSegment(a, *crossing) && NearSegment(b, *crossing)) return crossing;
  return {};
}

// An end strictly inside is a hit by itself, which covers a segment lying wholly inside;
// GeoSegmentHitsRect2 finds no crossing for that one.
bool GeoSegmentHitsRect(const GeoRect& segment, const GeoRect& rect) {
  return OuterSides(segment.First(), rect) == 0 || OuterSides(segment.Second(), rect) == 0 ||
         GeoSegmentHitsRect2(segment, rect);
}

std::optional<GeoPoint> GeoSegmentHitsRect2(const GeoRect& segment, const GeoRect& rect) {
  const int first = OuterSides(segment.First(), rect);
  const int second = OuterSides(segment.Second(), rect);
  // Ends that share an outer side cannot cross the interior, and two ends inside never reach the
  // border.
  if ((first & second) != 0 || (first | second) == 0) return {};
  const auto [x1, y1, x2, y2] = rect;
  // Tried in the order bottom, right, top, left, and the first crossing wins, not the one nearest
  // the segment's start. A vertical line through the whole rectangle reports its bottom point,
  // whichever end comes first.
  const GeoRect edges[] = {{x1, y1, x2, y1}, {x2, y1, x2, y2}, {x1, y2, x2, y2}, {x1, y1, x1, y2}};
  for (const GeoRect& edge : edges) {
    if (const auto crossing = GeoSegmentsIntersect(edge, segment)) return crossing;
  }
  return {};
}

GeoPoint GeoRectHandlePoint(const GeoRect& rect, GeoHandle handle) {
  const HandleEdges edges = EdgesOf(handle);
  return {EdgeCoordinate(edges.x, rect.x1, rect.x2), EdgeCoordinate(edges.y, rect.y1, rect.y2)};
}

GeoRect GeoRectDragHandle(const GeoRect& rect, const GeoDrag& drag) {
  // Only the distance dragged matters, so the handle need not have been grabbed at its exact
  // centre.
  const int32_t dx = Saturate(int64_t{drag.to.x} - drag.from.x);
  const int32_t dy = Saturate(int64_t{drag.to.y} - drag.from.y);
  GeoRect result = rect;
  if (drag.handle == GeoHandle::kWhole) {
    GeoRectOffset(result, dx, dy);
    return result;
  }

  const HandleEdges edges = EdgesOf(drag.handle);
  DraggedAxis x(result.x1, result.x2, edges.x, drag.keep_center);
  DraggedAxis y(result.y1, result.y2, edges.y, drag.keep_center);
  x.Drag(dx);
  y.Drag(dy);
  // Zero shares must leave here, as Follow divides by one of them.
  if (drag.ratio.width == 0 || drag.ratio.height == 0) return result;
  // A side handle's moving axis leads and the other follows about its centre. For a corner the
  // shorter side leads: at 100 by 60, x follows y.
  if (!y.moves() || (x.moves() && y.Length() >= x.Length())) {
    y.Follow(x, drag.ratio.width, drag.ratio.height);
  } else {
    x.Follow(y, drag.ratio.height, drag.ratio.width);
  }
  return result;
}
