#include "diagram/ellipse.h"

#include <cmath>
#include <utility>

namespace {

// An ellipse with a radius this small counts as its rectangle, or as its centre.
constexpr double kTinyRadius = 2;
// A segment this much longer on one axis than on the other runs along that axis.
constexpr double kAxisRatio = 1024;

struct Ellipse {
  explicit Ellipse(const GeoRect& rect)
      : center(GeoRectCenter(rect)),
        a(static_cast<double>(GeoRectMaxX(rect)) - center.x + 1),
        b(static_cast<double>(GeoRectMaxY(rect)) - center.y + 1) {}

  bool Tiny() const { return a <= kTinyRadius || b <= kTinyRadius; }
  // Coordinates in which the ellipse is the unit circle.
  double U(GeoPoint point) const { return (static_cast<double>(point.x) - center.x) / a; }
  double V(GeoPoint point) const { return (static_cast<double>(point.y) - center.y) / b; }
  double SquaredRadius(GeoPoint point) const { return U(point) * U(point) + V(point) * V(point); }

  GeoPoint center;
  double a;
  double b;
};

void SnapToAxis(GeoRect& segment) {
  const double width = std::abs(static_cast<double>(segment.x2) - segment.x1);
  const double height = std::abs(static_cast<double>(segment.y2) - segment.y1);
  if (height * kAxisRatio <= width) {
    segment.y2 = segment.y1;
  } else if (width * kAxisRatio <= height) {
    segment.x2 = segment.x1;
  }
}

}  // namespace

bool GeoPointInEllipse(const GeoRect& rect, GeoPoint point) {
  const Ellipse ellipse(rect);
  return GeoRectHasPoint(rect, point) && (ellipse.Tiny() || ellipse.SquaredRadius(point) <= 1);
}

std::optional<GeoPoint> GeoEllipseCrossing(const GeoRect& rect, GeoRect segment) {
  const Ellipse ellipse(rect);
  if (ellipse.Tiny()) return ellipse.center;
  SnapToAxis(segment);
  GeoPoint inside = segment.First();
  GeoPoint outside = segment.Second();
  if (ellipse.SquaredRadius(inside) >= 1) std::swap(inside, outside);
  if (ellipse.SquaredRadius(inside) >= 1 || ellipse.SquaredRadius(outside) < 1) return std::nullopt;

  // The positive t for which inside + t (outside - inside) lies on the unit circle.
  const double du = ellipse.U(outside) - ellipse.U(inside);
  const double dv = ellipse.V(outside) - ellipse.V(inside);
  const double square = du * du + dv * dv;
  const double linear = ellipse.U(inside) * du + ellipse.V(inside) * dv;
  const double constant = ellipse.SquaredRadius(inside) - 1;
  const double t = (std::sqrt(linear * linear - square * constant) - linear) / square;
  return GeoPoint{GeoRound(std::lerp(inside.x, outside.x, t)),
                  GeoRound(std::lerp(inside.y, outside.y, t))};
}
