/*
 * Runs one mouse gesture at a time in a view and draws its outline by inversion, so that drawing
 * the same shape again removes it. The start functions fill a Tracker and pass it to Start, which
 * ends any earlier gesture, captures the mouse and draws the fixed marks. TrackUpdate then hides
 * the outline, lets Follow compute the new place and shows it again. Whatever changes the shape
 * must do so while the outline is hidden, or the old one stays on the screen. TrackEnd removes the
 * drawing but leaves the result in view.tracker.
 */
#include "diagram/view/tracker.h"

#include <algorithm>
#include <cstdlib>

#include "diagram/view/path_drag.h"
#include "diagram/view/view.h"

namespace {

constexpr int32_t kCrossArm = 5120;

void InvertCross(const DrawContext& context, GeoPoint at) {
  DrawInvertLine(context, {at.x - kCrossArm, at.y}, {at.x + kCrossArm, at.y});
  DrawInvertLine(context, {at.x, at.y - kCrossArm}, {at.x, at.y + kCrossArm});
}

// A line tells by its ends whether it moves as a whole, the other kinds by their handle. Only then
// does the centre travel and need a mark of its own beside the one at the start.
bool MovesWhole(const Tracker& tracker) {
  return tracker.kind == TrackKind::kLine ? tracker.ends == TrackEnds::kBoth
                                          : tracker.handle == GeoHandle::kWhole;
}

// What stays where the gesture began for as long as it runs.
void InvertStartMarks(const ViewData& view) {
  // Reads only the options, the kind and the anchors, which stay the same during a gesture, so the
  // second call from TrackEnd covers exactly what Start drew.
  const Tracker& tracker = view.tracker;
  if (tracker.options.keep_center) DrawHandle(view.context, GeoRectCenter(tracker.anchors));
  if (tracker.kind == TrackKind::kCross) InvertCross(view.context, tracker.anchors.First());
}

void InvertFeedback(const ViewData& view) {
  const DrawContext& context = view.context;
  const Tracker& tracker = view.tracker;
  const GeoRect& moving = tracker.moving;
  if (tracker.options.keep_center && MovesWhole(tracker)) {
    DrawHandle(context, GeoRectCenter(moving));
  }
  switch (tracker.kind) {
    case TrackKind::kPoint:
      return;
    case TrackKind::kLine:
      return DrawInvertLine(context, moving.First(), moving.Second());
    case TrackKind::kRect:
      return DrawInvertFrame(context, moving);
    case TrackKind::kEllipse:
      return DrawInvertEllipseFrame(context, moving);
    case TrackKind::kRoundRect:
      return DrawInvertRoundRectFrame(context, moving);
    case TrackKind::kCross:
      return InvertCross(context, moving.First());
    case TrackKind::kPolyline:
      return DrawInvertPolyline(context, tracker.path.points);
  }
}

enum class Feedback { kHidden, kShown };

void SetFeedback(ViewData& view, Feedback feedback) {
  const bool show = feedback == Feedback::kShown;
  // Inverts only on a change of state, so hiding twice cannot bring the outline back.
  if (std::exchange(view.tracker.feedback_shown, show) != show) InvertFeedback(view);
}

void Start(ViewData& view, Tracker tracker) {
  // Must come before the new tracker is stored, because the old marks can only be removed with the
  // old data.
  TrackEnd(view);
  view.press = view.previous = view.current;
  view.tracker = std::move(tracker);
  view.tracker.active = true;
  // Gives a gesture that ends without a single update a valid result: the place where it began.
  // The outline itself first appears with TrackUpdate or TrackAddVertex.
  view.tracker.moving = view.tracker.anchors;
  WinSetCapture(view.window);
  InvertStartMarks(view);
}

GeoRect AtCursor(const ViewData& view) { return GeoRectFromCorners(view.current, view.current); }

GeoRect DraggedLine(const Tracker& tracker, GeoPoint offset) {
  const TrackOptions& options = tracker.options;
  if (options.constraint == TrackConstraint::kHorizontal) offset.y = 0;
  GeoRect line = tracker.anchors;
  if (tracker.ends == TrackEnds::kBoth) {
    GeoRectOffset(line, offset.x, offset.y);
    return line;
  }
  const bool first_moves = tracker.ends == TrackEnds::kFirst;
  GeoPoint moved = first_moves ? line.First() : line.Second();
  GeoPoint other = first_moves ? line.Second() : line.First();
  // With keep_center the line turns about its middle and the other end mirrors the offset;
  // otherwise the other end is the fixed point.
  const GeoPoint pivot = options.keep_center ? GeoRectCenter(line) : other;
  moved = {moved.x + offset.x, moved.y + offset.y};
  if (options.keep_center) other = {other.x - offset.x, other.y - offset.y};
  if (options.constraint == TrackConstraint::kOrthogonal) {
    // The longer extent decides the axis, and a tie gives a vertical line. Take (0,0)-(100,0) with
    // its second end dragged by (10,60). Without keep_center the extents are 110 and 60, so the
    // end lands on (110,0). With it the ends are (110,60) and (-10,-60), both extents are 120, and
    // both ends move to x = 50.
    if (std::abs(moved.y - other.y) >= std::abs(moved.x - other.x)) {
      moved.x = other.x = pivot.x;
    } else {
      moved.y = other.y = pivot.y;
    }
  }
  // Keeps first and second in their roles, whichever end is dragged.
  return first_moves ? GeoRectFromCorners(moved, other) : GeoRectFromCorners(other, moved);
}

GeoSize RatioToKeep(const Tracker& tracker) {
  if (!tracker.options.keep_ratio) return {};
  // The square option counts only together with keep_ratio.
  if (tracker.options.square) return {1, 1};
  const GeoRect& rect = tracker.anchors;
  // A flat rectangle counts as one unit thick, so 300 by 0 gives 300:1 and no side of the ratio is
  // zero.
  return {std::max(std::abs(rect.x2 - rect.x1), 1), std::max(std::abs(rect.y2 - rect.y1), 1)};
}

// Its ends, or its vertex twice.
GeoRect DraggedPart(const TrackPath& path) {
  if (path.vertex != kNoIndex) {
    return GeoRectFromCorners(path.points[path.vertex], path.points[path.vertex]);
  }
  return GeoRectFromCorners(path.points[path.segment - 1], path.points[path.segment]);
}

void NotePathPlace(Tracker& tracker) {
  tracker.moving = DraggedPart(tracker.path);
  // For a vertex, the second point remains where the whole gesture began, even after
  // TrackAddVertex has moved on to a new vertex, since the anchors are not changed.
  if (tracker.path.vertex != kNoIndex) {
    tracker.moving = GeoRectFromCorners(tracker.moving.First(), tracker.anchors.Second());
  }
}

void Follow(ViewData& view) {
  Tracker& tracker = view.tracker;
  // Lines and rectangles are computed afresh from the anchors and the whole way since the press,
  // so constraints do not add up over the steps. A polyline is changed in place and takes only the
  // way since view.previous, which must therefore advance after each update and not before it.
  const auto since = [&view](GeoPoint from) {
    return GeoPoint{view.current.x - from.x, view.current.y - from.y};
  };
  switch (tracker.kind) {
    case TrackKind::kLine:
      tracker.moving = DraggedLine(tracker, since(view.press));
      break;
    case TrackKind::kPoint:
    case TrackKind::kCross:
      tracker.moving = GeoRectFromCorners(view.current, tracker.anchors.Second());
      break;
    case TrackKind::kPolyline:
      PathDrag(&view.context, tracker.path, since(view.previous), tracker.options.constraint);
      NotePathPlace(tracker);
      break;
    default:
      tracker.moving =
          GeoRectDragHandle(tracker.anchors, {.handle = tracker.handle,
                                              .from = view.press,
                                              .to = view.current,
                                              .keep_center = tracker.options.keep_center,
                                              .ratio = RatioToKeep(tracker)});
  }
}

}  // namespace

void TrackStartAtCursor(ViewData& view) { Start(view, {.anchors = AtCursor(view)}); }

void TrackStartCross(ViewData& view) {
  Start(view, {.kind = TrackKind::kCross, .anchors = AtCursor(view)});
}

void TrackStartLine(ViewData& view, const GeoRect& line, TrackEnds ends, TrackOptions options) {
  Start(view, {.kind = TrackKind::kLine, .options = options, .anchors = line, .ends = ends});
}

void TrackStartRubberLine(ViewData& view, TrackOptions options) {
  TrackStartLine(view, AtCursor(view), TrackEnds::kSecond, options);
}

void TrackStartRect(ViewData& view, const GeoRect& rect, GeoHandle handle, TrackOptions options,
                    TrackKind kind) {
  Start(view, {.kind = kind, .options = options, .anchors = rect, .handle = handle});
}

void TrackStartBand(ViewData& view, TrackOptions options, TrackKind kind) {
  TrackStartRect(view, AtCursor(view), GeoHandle::kBottomRight, options, kind);
}

void TrackStartPolyline(ViewData& view, TrackPath path, TrackConstraint constraint) {
  // A vertex takes precedence over a segment. Segment 0 is refused because a segment also needs
  // the point before it.
  const bool has_part = path.vertex != kNoIndex
                            ? ListHasIndex(path.points, path.vertex)
                            : path.segment > 0 && ListHasIndex(path.points, path.segment);
  if (!has_part) return;
  // The initializers run in the order written, so the anchors are read from the path before it is
  // moved away.
  Start(view, {.kind = TrackKind::kPolyline,
               .options = {.constraint = constraint},
               .anchors = DraggedPart(path),
               .path = std::move(path)});
}

void TrackStartNewPolyline(ViewData& view, TrackConstraint constraint) {
  // Both points start at the pointer; the first stays and the second is dragged.
  TrackStartPolyline(view, {.points = {view.current, view.current}, .vertex = 1}, constraint);
}

void TrackAddVertex(ViewData& view) {
  Tracker& tracker = view.tracker;
  // The test of active comes first, as back() needs a point to exist. A pointer still on the last
  // point adds no second copy of it.
  if (!tracker.active || view.current == tracker.path.points.back()) return;
  SetFeedback(view, Feedback::kHidden);
  tracker.path.vertex = ListCount(tracker.path.points);
  tracker.path.points.push_back(view.current);
  // A zero offset moves nothing but applies the constraint to the new vertex: after (0,0), an
  // orthogonal path takes a pointer at (50,8) as (50,0).
  PathDrag(&view.context, tracker.path, {}, tracker.options.constraint);
  NotePathPlace(tracker);
  SetFeedback(view, Feedback::kShown);
}

// Does not test active itself; the caller has to.
void TrackUpdate(ViewData& view) {
  SetFeedback(view, Feedback::kHidden);
  view.tracker.dragged = true;
  Follow(view);
  SetFeedback(view, Feedback::kShown);
}

void TrackRepaint(ViewData& view) {
  if (!view.tracker.active) return;
  InvertStartMarks(view);
  // Leaves feedback_shown as it is, so the next hide removes what is drawn here.
  if (view.tracker.feedback_shown) InvertFeedback(view);
}

void TrackEnd(ViewData& view) {
  // Clearing active at once makes a repeated or nested call return here.
  if (!std::exchange(view.tracker.active, false)) return;
  WinReleaseCapture();
  InvertStartMarks(view);
  SetFeedback(view, Feedback::kHidden);
}
