#include "diagram/view/path_drag.h"

#include <cstdlib>

#include "diagram/links/link.h"

namespace {

int LastIndex(const TrackPath& path) { return ListCount(path.points) - 1; }
bool IsEnd(const TrackPath& path, int index) { return index == 0 || index == LastIndex(path); }

// An end of a link moves only when it is not pinned and stays on its symbol.
bool MayMove(DrawContext* context, const TrackPath& path, int index, GeoPoint to) {
  const LinkObject* link = path.link.Get();
  if (!link || !IsEnd(path, index)) return true;
  const LinkEnd end = index == 0 ? LinkEnd::kStart : LinkEnd::kEnd;
  return !link->Pinned(end) && LinkAcceptsPoint(context, *link, end, to);
}

void MovePoint(DrawContext* context, TrackPath& path, int index, GeoPoint offset) {
  const GeoPoint to{path.points[index].x + offset.x, path.points[index].y + offset.y};
  if (!MayMove(context, path, index, to)) return;
  path.points[index] = to;
  if (path.closed && IsEnd(path, index)) path.points.front() = path.points.back() = to;
}

// Moves `end` onto the nearer of the two axes through `neighbour`.
void Straighten(GeoPoint& end, GeoPoint neighbour) {
  if (std::abs(end.x - neighbour.x) > std::abs(end.y - neighbour.y)) {
    end.y = neighbour.y;
  } else {
    end.x = neighbour.x;
  }
}

// The segment to a neighbour keeps its direction. An end of the path does not follow: the dragged
// vertex gives way to it.
void KeepDirection(TrackPath& path, int neighbour, GeoPoint old_vertex) {
  GeoPoint& vertex = path.points[path.vertex];
  GeoPoint& other = path.points[neighbour];
  const auto shared = old_vertex.x == other.x ? &GeoPoint::x : &GeoPoint::y;
  if (IsEnd(path, neighbour)) {
    vertex.*shared = other.*shared;
  } else {
    other.*shared = vertex.*shared;
  }
}

void KeepOrthogonal(TrackPath& path, GeoPoint old_vertex) {
  const int vertex = path.vertex;
  if (IsEnd(path, vertex)) {
    Straighten(path.points[vertex], path.points[vertex == 0 ? 1 : vertex - 1]);
    return;
  }
  KeepDirection(path, vertex - 1, old_vertex);
  KeepDirection(path, vertex + 1, old_vertex);
}

}  // namespace

void PathDrag(DrawContext* context, TrackPath& path, GeoPoint offset, TrackConstraint constraint) {
  const bool orthogonal = constraint == TrackConstraint::kOrthogonal && path.points.size() > 1;
  if (path.vertex != kNoIndex) {
    const GeoPoint old_vertex = path.points[path.vertex];
    MovePoint(context, path, path.vertex, offset);
    if (orthogonal) KeepOrthogonal(path, old_vertex);
    return;
  }
  if (orthogonal) {
    const bool vertical = path.points[path.segment - 1].x == path.points[path.segment].x;
    (vertical ? offset.y : offset.x) = 0;
  }
  MovePoint(context, path, path.segment - 1, offset);
  MovePoint(context, path, path.segment, offset);
}
