// How the points of a polyline follow when one of its vertices or segments is dragged.
#pragma once

#include "diagram/view/tracker.h"

struct DrawContext;

void PathDrag(DrawContext* context, TrackPath& path, GeoPoint offset, TrackConstraint constraint);
