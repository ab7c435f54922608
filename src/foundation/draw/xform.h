// Affine transforms of the model plane.
#pragma once

#include "foundation/draw/geometry.h"

// x' = x m11 + y m21 + dx, y' = x m12 + y m22 + dy. The identity at first.
struct GeoXform {
  double m11 = 1;
  double m12 = 0;
  double m21 = 0;
  double m22 = 1;
  double dx = 0;
  double dy = 0;
};

GeoXform GeoXformTranslate(GeoPoint from, GeoPoint to);
// A rectangle with its corners in the opposite order flips that axis.
GeoXform GeoXformFitRect(const GeoRect& from, const GeoRect& to);
GeoXform GeoXformScaleAbout(GeoPoint center, double sx, double sy);
// Counter-clockwise.
GeoXform GeoXformRotateAbout(GeoPoint center, double degrees);
// Turns the direction from the centre to `from` into that to `to`.
GeoXform GeoXformRotateBetween(GeoPoint center, GeoPoint from, GeoPoint to);
// About the vertical line at x, and the horizontal line at y.
GeoXform GeoXformMirrorX(int32_t x);
GeoXform GeoXformMirrorY(int32_t y);
GeoXform GeoXformMultiply(const GeoXform& first, const GeoXform& second);

[[nodiscard]] GeoPoint GeoXformPoint(GeoPoint point, const GeoXform& xform);
// The result is not normalised.
[[nodiscard]] GeoRect GeoXformRect(const GeoRect& rect, const GeoXform& xform);
// The same, never negative.
[[nodiscard]] GeoSize GeoXformScaleSize(GeoSize size, const GeoXform& xform);
