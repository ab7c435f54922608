// The geometry of the ellipse inscribed in a rectangle.
#pragma once

#include <optional>

#include "foundation/draw/geometry.h"

bool GeoPointInEllipse(const GeoRect& rect, GeoPoint point);
// Where a segment with one end inside and one outside crosses the outline.
std::optional<GeoPoint> GeoEllipseCrossing(const GeoRect& rect, GeoRect segment);
