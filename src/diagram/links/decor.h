// The arrow heads and other marks that a polyline carries on its route.
#pragma once

#include "diagram/links/polyline.h"

struct DecorSymbol {
  DecorKind kind;
  Color fill;       // of a filled arrow
  GeoPoint anchor;  // on the route: the tip of an arrow
  GeoPoint back;    // further along the route, where the label of that end is measured from
  GeoRect rect;
};

// Where the route leaves the outline of the symbol at that end; else the end itself.
// This and the next need a route of two points or more.
GeoPoint LinkOutlineEnd(const PolySymbol& poly, RoutePlace end);
void DecorPlace(const PolySymbol& poly, RoutePlace place, DecorSymbol& decor);
// Always with a solid line, whatever the pattern of the pen.
void DecorDraw(DrawContext& context, const DecorSymbol& decor, const Pen& pen);
