// The rules that keep a route made of horizontal and vertical segments tidy.
#pragma once

#include <optional>
#include <vector>

#include "foundation/draw/geometry.h"

// Files hold these numbers.
enum class Routing { kFree = 0, kOrthogonal = 1, kRounded = 2 };

// The symbols that a route joins.
struct RouteEnds {
  GeoRect start;
  GeoRect end;
  bool self_link = false;
  bool start_pinned = false;
  bool end_pinned = false;
};

void LinkTidyRoute(std::vector<GeoPoint>& points, const std::optional<RouteEnds>& ends);
// Removes repeated points, and those where the route turns back on itself.
void LinkSimplifyRoute(std::vector<GeoPoint>& points);
