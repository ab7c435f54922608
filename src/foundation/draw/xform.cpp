/*
 * Builds affine transforms in doubles and applies them to points, rectangles and sizes. The
 * builders work out the offsets that hold a centre, an axis or a target in place, and
 * GeoXformMultiply chains their results. Rounding waits until a point or size is mapped, so a
 * chain multiplied first is rounded once.
 */
#include "foundation/draw/xform.h"

#include <cmath>
#include <numbers>

namespace {

// The offsets keep the centre fixed. About (10, 0) by 90 degrees they are 10 and -10, so (11, 0)
// goes to (10, 1).
GeoXform Rotation(GeoPoint center, double radians) {
  const double cos = std::cos(radians);
  const double sin = std::sin(radians);
  return {cos,
          sin,
          -sin,
          cos,
          (1 - cos) * center.x + sin * center.y,
          (1 - cos) * center.y - sin * center.x};
}

// The centre itself counts as straight up.
double Direction(GeoPoint center, GeoPoint point) {
  if (point == center) return std::numbers::pi / 2;
  return std::atan2(1.0 * point.y - center.y, 1.0 * point.x - center.x);
}

}  // namespace

GeoXform GeoXformTranslate(GeoPoint from, GeoPoint to) {
  return {.dx = 1.0 * to.x - from.x, .dy = 1.0 * to.y - from.y};
}

GeoXform GeoXformFitRect(const GeoRect& from, const GeoRect& to) {
  // Both sides of `from` are divisors and must not be zero.
  const double sx = 1.0 * GeoRectSignedWidth(to) / GeoRectSignedWidth(from);
  const double sy = 1.0 * GeoRectSignedHeight(to) / GeoRectSignedHeight(from);
  const GeoPoint source = GeoRectCenter(from);
  const GeoPoint target = GeoRectCenter(to);
  return {sx, 0, 0, sy, target.x - sx * source.x, target.y - sy * source.y};
}

GeoXform GeoXformScaleAbout(GeoPoint center, double sx, double sy) {
  return {sx, 0, 0, sy, (1 - sx) * center.x, (1 - sy) * center.y};
}

GeoXform GeoXformRotateAbout(GeoPoint center, double degrees) {
  return Rotation(center, degrees * std::numbers::pi / 180);
}

GeoXform GeoXformRotateBetween(GeoPoint center, GeoPoint from, GeoPoint to) {
  return Rotation(center, Direction(center, to) - Direction(center, from));
}

GeoXform GeoXformMirrorX(int32_t x) { return {.m11 = -1, .dx = 2.0 * x}; }
GeoXform GeoXformMirrorY(int32_t y) { return {.m22 = -1, .dy = 2.0 * y}; }

// `first` acts first, so order matters: moving by 10 and then doubling about the origin gives dx
// 20, the reverse 10.
GeoXform GeoXformMultiply(const GeoXform& first, const GeoXform& second) {
  return {first.m11 * second.m11 + first.m12 * second.m21,
          first.m11 * second.m12 + first.m12 * second.m22,
          first.m21 * second.m11 + first.m22 * second.m21,
          first.m21 * second.m12 + first.m22 * second.m22,
          first.dx * second.m11 + first.dy * second.m21 + second.dx,
          first.dx * second.m12 + first.dy * second.m22 + second.dy};
}

GeoPoint GeoXformPoint(GeoPoint point, const GeoXform& xform) {
  return {GeoRound(point.x * xform.m11 + point.y * xform.m21 + xform.dx),
          GeoRound(point.x * xform.m12 + point.y * xform.m22 + xform.dy)};
}

GeoRect GeoXformRect(const GeoRect& rect, const GeoXform& xform) {
  // Two opposite corners stand for the whole, which holds for scaling, mirroring and quarter
  // turns, not for slanted ones.
  return GeoRectFromCorners(GeoXformPoint(rect.First(), xform),
                            GeoXformPoint(rect.Second(), xform));
}

// A size has no place, so dx and dy are left out. A quarter turn makes 30 by 20 into 20 by 30.
GeoSize GeoXformScaleSize(GeoSize size, const GeoXform& xform) {
  return {GeoRound(std::abs(size.width * xform.m11 + size.height * xform.m21)),
          GeoRound(std::abs(size.width * xform.m12 + size.height * xform.m22))};
}
