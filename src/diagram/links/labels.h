// Where the labels of a polyline go.
#pragma once

#include "diagram/links/polyline.h"

// The centre for a label of that size. Needs two points or more, and the decorations in place.
GeoPoint LinkLabelCenter(const PolySymbol& poly, RoutePlace place, GeoSize label);
