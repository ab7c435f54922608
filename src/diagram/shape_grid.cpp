#include "diagram/shape_grid.h"

#include <algorithm>
#include <cmath>

#include "diagram/builtin.h"

namespace {

uint64_t Key(int32_t column, int32_t row) {
  return (uint64_t{static_cast<uint32_t>(column)} << 32) | static_cast<uint32_t>(row);
}

GeoPoint Along(GeoPoint a, GeoPoint b, double t) {
  return {a.x + static_cast<int32_t>(std::lround((static_cast<double>(b.x) - a.x) * t)),
          a.y + static_cast<int32_t>(std::lround((static_cast<double>(b.y) - a.y) * t))};
}

GeoRect Inside(const GeoRect& rect) { return GeoRectGrown(rect, -1, -1); }

bool IsEmpty(const GeoRect& rect) { return rect.x1 > rect.x2 || rect.y1 > rect.y2; }

// Whether the segment meets the normalised rectangle: its bounds meet the rectangle's, and the
// corners of the rectangle do not all lie strictly on one side of its line.
bool SegmentMeets(const GeoRect& segment, const GeoRect& rect) {
  const int64_t dx = int64_t{segment.x2} - segment.x1;
  const int64_t dy = int64_t{segment.y2} - segment.y1;
  const auto side = [&](int32_t x, int32_t y) {
    const int64_t cross = dx * (int64_t{y} - segment.y1) - dy * (int64_t{x} - segment.x1);
    return (cross > 0) - (cross < 0);
  };
  const int corners = side(rect.x1, rect.y1) + side(rect.x2, rect.y1) + side(rect.x1, rect.y2) +
                      side(rect.x2, rect.y2);
  return corners > -4 && corners < 4;
}

// As GeoRectIntersects, for a normalised `inside`, at the cost of a few comparisons.
bool Overlaps(const GeoRect& shape, const GeoRect& inside) {
  return std::min(shape.x1, shape.x2) <= inside.x2 && inside.x1 <= std::max(shape.x1, shape.x2) &&
         std::min(shape.y1, shape.y2) <= inside.y2 && inside.y1 <= std::max(shape.y1, shape.y2);
}

}  // namespace

// A segment in pieces no longer than a square, each of which lies in four squares at most.
template <typename Each>
void ShapeGrid::ForEachPiece(GeoPoint a, GeoPoint b, Each each) const {
  const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::ldexp(length, -shift_))));
  for (int piece = 0; piece < pieces; ++piece) {
    each(GeoRectNormalize(GeoRectFromCorners(Along(a, b, double(piece) / pieces),
                                             Along(a, b, double(piece + 1) / pieces))));
  }
}

void ShapeGrid::AddRect(const GeoRect& rect, Kind kind, const SymObject* owner) {
  FileIn(rect, {rect, owner, VersionOf(owner), kind});
}

void ShapeGrid::AddSegment(GeoPoint a, GeoPoint b, const SymObject* owner) {
  const Entry entry{{a.x, a.y, b.x, b.y}, owner, VersionOf(owner), Kind::kSegment};
  ForEachPiece(a, b, [&](const GeoRect& piece) { FileIn(piece, entry); });
}

void ShapeGrid::Forget(const SymObject* owner) { ++versions_[owner]; }

int ShapeGrid::VersionOf(const SymObject* owner) const {
  const auto found = versions_.find(owner);
  return found == versions_.end() ? 0 : found->second;
}

void ShapeGrid::FileIn(const GeoRect& bounds, const Entry& entry) {
  for (int32_t column = bounds.x1 >> shift_; column <= bounds.x2 >> shift_; ++column) {
    for (int32_t row = bounds.y1 >> shift_; row <= bounds.y2 >> shift_; ++row) {
      std::vector<Entry>& square = squares_[Key(column, row)];
      // A segment passes a square in one piece or two.
      if (square.empty() || square.back().owner != entry.owner ||
          square.back().shape != entry.shape) {
        square.push_back(entry);
      }
    }
  }
}

template <typename Test>
bool ShapeGrid::Any(const GeoRect& rect, Test test) const {
  for (int32_t column = rect.x1 >> shift_; column <= rect.x2 >> shift_; ++column) {
    for (int32_t row = rect.y1 >> shift_; row <= rect.y2 >> shift_; ++row) {
      const auto found = squares_.find(Key(column, row));
      if (found == squares_.end()) continue;
      for (const Entry& entry : found->second) {
        // Nothing has been forgotten in most grids.
        if (!versions_.empty() && entry.version != VersionOf(entry.owner)) continue;
        if (test(entry)) return true;
      }
    }
  }
  return false;
}

bool ShapeGrid::Meets(const GeoRect& rect, Kind kind, const SymObject* own) const {
  const GeoRect inside = Inside(rect);
  if (IsEmpty(inside)) return false;
  return Any(rect, [&](const Entry& entry) {
    if (entry.kind != kind || entry.owner == own) return false;
    // Most segments near the rectangle pass beside it.
    if (!Overlaps(entry.shape, inside)) return false;
    return kind != Kind::kSegment || SegmentMeets(entry.shape, inside);
  });
}

bool ShapeGrid::Crosses(GeoPoint a, GeoPoint b, Kind kind, const SymObject* skip,
                        const SymObject* also_skip) const {
  return FirstCrossed(a, b, kind, skip, also_skip).has_value();
}

std::optional<GeoRect> ShapeGrid::FirstCrossed(GeoPoint a, GeoPoint b, Kind kind,
                                               const SymObject* skip,
                                               const SymObject* also_skip) const {
  const GeoRect segment{a.x, a.y, b.x, b.y};
  std::optional<GeoRect> crossed;
  ForEachPiece(a, b, [&](const GeoRect& piece) {
    if (crossed) return;
    Any(piece, [&](const Entry& entry) {
      if (entry.kind != kind || entry.owner == skip || entry.owner == also_skip) return false;
      const GeoRect inside = Inside(entry.shape);
      if (IsEmpty(inside) || !Overlaps(segment, inside) || !SegmentMeets(segment, inside)) {
        return false;
      }
      crossed = entry.shape;
      return true;
    });
  });
  return crossed;
}
