// The inverted feedback of a mouse gesture in a view: a rubber band, a line, an outline that is
// moved or resized, a cross hair or a list of points. The mouse is captured while it runs.
#pragma once

#include <vector>

#include "foundation/draw/geometry.h"
#include "foundation/list.h"
#include "foundation/pool.h"

struct LinkObject;
struct ViewData;

enum class TrackKind { kPoint, kLine, kRect, kEllipse, kRoundRect, kCross, kPolyline };
enum class TrackConstraint { kNone, kHorizontal, kOrthogonal };
enum class TrackEnds { kFirst, kSecond, kBoth };

struct TrackOptions {
  TrackConstraint constraint = TrackConstraint::kNone;  // of lines and point lists
  bool keep_center = false;
  bool keep_ratio = false;  // that which the rectangle has at the start
  bool square = false;      // the ratio to keep is 1:1
};

struct TrackPath {
  std::vector<GeoPoint> points;
  int vertex = kNoIndex;    // the point that is dragged, or else
  int segment = kNoIndex;   // the segment, which ends at the point of that index
  bool closed = false;      // the first and the last point stay equal
  Handle<LinkObject> link;  // its ends stay on their symbols
};

// What the gesture did can still be read after TrackEnd.
struct Tracker {
  bool active = false;
  bool dragged = false;
  bool feedback_shown = false;
  TrackKind kind = TrackKind::kPoint;
  TrackOptions options;
  GeoRect anchors;  // two corners or ends as they were at the start
  GeoRect moving;   // the same as they are now; a dragged vertex is the first
  TrackEnds ends = TrackEnds::kBoth;
  GeoHandle handle = GeoHandle::kWhole;
  TrackPath path;
};

// These start at the point of the mouse event that is being handled.
void TrackStartAtCursor(ViewData& view);
void TrackStartCross(ViewData& view);
void TrackStartLine(ViewData& view, const GeoRect& line, TrackEnds ends, TrackOptions options);
void TrackStartRubberLine(ViewData& view, TrackOptions options);
// `kind` is kRect, kEllipse or kRoundRect.
void TrackStartRect(ViewData& view, const GeoRect& rect, GeoHandle handle,
                    TrackOptions options = {}, TrackKind kind = TrackKind::kRect);
void TrackStartBand(ViewData& view, TrackOptions options = {}, TrackKind kind = TrackKind::kRect);
// Starts nothing when the path has no such vertex or segment.
void TrackStartPolyline(ViewData& view, TrackPath path, TrackConstraint constraint);
void TrackStartNewPolyline(ViewData& view, TrackConstraint constraint);

// Continues a new polyline to the pointer, whose point is dragged from then on.
void TrackAddVertex(ViewData& view);
// Follows the pointer.
void TrackUpdate(ViewData& view);
// Draws the feedback again over what has just been painted.
void TrackRepaint(ViewData& view);
void TrackEnd(ViewData& view);
