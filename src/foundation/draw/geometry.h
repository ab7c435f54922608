// Points, rectangles and segments of the model plane: 7200 units to the inch, y growing upward.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/types.h"

inline constexpr int kModelUnitsPerInch = 7200;

struct GeoPoint {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const GeoPoint&) const = default;
};

struct GeoSize {
  int32_t width = 0;
  int32_t height = 0;

  bool operator==(const GeoSize&) const = default;
};

// Two opposite corners in any order, or the ends of a segment. Both edges belong to it.
struct GeoRect {
  int32_t x1 = 0;
  int32_t y1 = 0;
  int32_t x2 = 0;
  int32_t y2 = 0;

  constexpr GeoPoint First() const { return {x1, y1}; }
  constexpr GeoPoint Second() const { return {x2, y2}; }
  bool operator==(const GeoRect&) const = default;
};

// Halves go away from zero. Saturates.
int32_t GeoRound(double value);

constexpr GeoRect GeoRectFromCorners(GeoPoint a, GeoPoint b) { return {a.x, a.y, b.x, b.y}; }
constexpr GeoRect GeoRectFromRect(const Rect& r) { return {r.left, r.top, r.right, r.bottom}; }
constexpr Rect GeoRectToRect(const GeoRect& r) { return {r.x1, r.y1, r.x2, r.y2}; }

constexpr int32_t GeoRectMinX(const GeoRect& r) { return r.x1 < r.x2 ? r.x1 : r.x2; }
constexpr int32_t GeoRectMaxX(const GeoRect& r) { return r.x1 < r.x2 ? r.x2 : r.x1; }
constexpr int32_t GeoRectMinY(const GeoRect& r) { return r.y1 < r.y2 ? r.y1 : r.y2; }  // bottom
constexpr int32_t GeoRectMaxY(const GeoRect& r) { return r.y1 < r.y2 ? r.y2 : r.y1; }  // top
// True for a single point.
constexpr bool GeoRectIsEmpty(const GeoRect& r) { return r.x1 == r.x2 && r.y1 == r.y2; }

int32_t GeoRectWidth(const GeoRect& rect);
int32_t GeoRectHeight(const GeoRect& rect);
int32_t GeoRectSignedWidth(const GeoRect& rect);
int32_t GeoRectSignedHeight(const GeoRect& rect);
// Rounds down.
GeoPoint GeoRectCenter(const GeoRect& rect);

void GeoRectOffset(GeoRect& rect, int32_t dx, int32_t dy);
// For a normalised rectangle.
void GeoRectInflate(GeoRect& rect, int32_t dx, int32_t dy);
// Takes the old centre rounded toward zero.
void GeoRectCenterOn(GeoRect& rect, GeoPoint center);
// About the centre.
void GeoRectSetWidth(GeoRect& rect, int32_t width);
void GeoRectSetHeight(GeoRect& rect, int32_t height);

[[nodiscard]] constexpr GeoRect GeoRectNormalize(const GeoRect& r) {
  return {GeoRectMinX(r), GeoRectMinY(r), GeoRectMaxX(r), GeoRectMaxY(r)};
}
// A single point adds nothing: the other rectangle is the result, as it is.
[[nodiscard]] GeoRect GeoRectUnion(const GeoRect& a, const GeoRect& b);
std::optional<GeoRect> GeoRectIntersect(const GeoRect& a, const GeoRect& b);
bool GeoRectIntersects(const GeoRect& a, const GeoRect& b);
bool GeoRectContains(const GeoRect& outer, const GeoRect& inner);
bool GeoRectHasPoint(const GeoRect& rect, GeoPoint point);

// Where two segments cross, give or take five units. Parallel ones never do.
std::optional<GeoPoint> GeoSegmentsIntersect(GeoRect a, GeoRect b);
// Both take a normalised rectangle, whose border counts as outside.
bool GeoSegmentHitsRect(const GeoRect& segment, const GeoRect& rect);
// Where the segment crosses the rectangle's border.
std::optional<GeoPoint> GeoSegmentHitsRect2(const GeoRect& segment, const GeoRect& rect);

// The selection handles of a rectangle, clockwise.
enum class GeoHandle {
  kTopLeft,
  kTop,
  kTopRight,
  kRight,
  kBottomRight,
  kBottom,
  kBottomLeft,
  kLeft,
  kWhole,  // at the centre; moves the rectangle
};
inline constexpr int kGeoBorderHandles = 8;

struct GeoDrag {
  GeoHandle handle = GeoHandle::kWhole;
  GeoPoint from;
  GeoPoint to;
  bool keep_center = false;
  GeoSize ratio;  // the proportions to keep; free when either is 0
};

GeoPoint GeoRectHandlePoint(const GeoRect& rect, GeoHandle handle);
[[nodiscard]] GeoRect GeoRectDragHandle(const GeoRect& rect, const GeoDrag& drag);
