#include "diagram/shape_grid.h"

#include <algorithm>
#include <cmath>

#include "diagram/builtin.h"

namespace {

// A segment that reaches across 2 to this power of the usual squares lies in the wide ones.
constexpr int kLongReachBits = 7;

int32_t Saturated(int64_t value) {
  return static_cast<int32_t>(std::clamp<int64_t>(value, INT32_MIN, INT32_MAX));
}

GeoPoint Along(GeoPoint a, GeoPoint b, double t) {
  return {a.x + static_cast<int32_t>(std::lround((static_cast<double>(b.x) - a.x) * t)),
          a.y + static_cast<int32_t>(std::lround((static_cast<double>(b.y) - a.y) * t))};
}

// As GeoRectGrown(rect, -1, -1), without a call.
inline GeoRect Inside(const GeoRect& rect) {
  return {Saturated(int64_t{rect.x1} + 1), Saturated(int64_t{rect.y1} + 1),
          Saturated(int64_t{rect.x2} - 1), Saturated(int64_t{rect.y2} - 1)};
}

bool IsEmpty(const GeoRect& rect) { return rect.x1 > rect.x2 || rect.y1 > rect.y2; }

// As std::floor and std::ceil, without a call: a long line is filed in thousands of columns.
inline int64_t Floor(double value) {
  const auto whole = static_cast<int64_t>(value);
  return whole > value ? whole - 1 : whole;
}

inline int64_t Ceil(double value) {
  const auto whole = static_cast<int64_t>(value);
  return whole < value ? whole + 1 : whole;
}

// Whether the segment meets the normalised rectangle: its bounds meet the rectangle's, and the
// corners of the rectangle do not all lie strictly on one side of its line.
inline bool SegmentMeets(const GeoRect& segment, const GeoRect& rect) {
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
inline bool Overlaps(const GeoRect& shape, const GeoRect& inside) {
  return std::min(shape.x1, shape.x2) <= inside.x2 && inside.x1 <= std::max(shape.x1, shape.x2) &&
         std::min(shape.y1, shape.y2) <= inside.y2 && inside.y1 <= std::max(shape.y1, shape.y2);
}

// The queries that look at a wide square before its segments are filed in its narrow squares as
// well: about what filing them there costs against going over them all in each query.
constexpr uint32_t kLooksBeforeNarrow = 32;

}  // namespace

// A segment in pieces no longer than a square, each of which lies in four squares at most.
template <typename Each>
void ShapeGrid::ForEachPiece(GeoPoint a, GeoPoint b, int shift, Each each) {
  const double length = std::hypot(double(b.x) - a.x, double(b.y) - a.y);
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::ldexp(length, -shift))));
  for (int piece = 0; piece < pieces; ++piece) {
    each(GeoRectNormalize(GeoRectFromCorners(Along(a, b, double(piece) / pieces),
                                             Along(a, b, double(piece + 1) / pieces))));
  }
}

uint32_t ShapeGrid::NewEntry(const GeoRect& shape, Kind kind, const SymObject* owner) {
  const auto [slot, added] = slots_.try_emplace(owner, static_cast<uint32_t>(versions_.size()));
  if (added) versions_.push_back(0);
  seen_.push_back(0);
  entries_.push_back({shape, owner, slot->second, versions_[slot->second], kind});
  return static_cast<uint32_t>(entries_.size() - 1);
}

void ShapeGrid::AddRect(const GeoRect& rect, Kind kind, const SymObject* owner) {
  FileIn(squares_, shift_, rect, NewEntry(rect, kind, owner));
}

void ShapeGrid::AddSegment(GeoPoint a, GeoPoint b, const SymObject* owner) {
  const uint32_t id = NewEntry({a.x, a.y, b.x, b.y}, Kind::kSegment, owner);
  const int64_t reach = std::max(std::abs(int64_t{b.x} - a.x), std::abs(int64_t{b.y} - a.y));
  if (short_shift_ < shift_ && reach < int64_t{1} << shift_) {
    ForEachSquarePassed(a, b, short_shift_, {}, [&](int32_t column, int32_t row) {
      short_segment_squares_.File(column, row, id);
    });
    return;
  }
  if (reach >= int64_t{1} << (shift_ + kLongReachBits)) {
    ForEachSquarePassed(a, b, long_shift_, {}, [&](int32_t column, int32_t row) {
      long_segment_squares_.File(column, row, id);
    });
    return;
  }
  ForEachSquarePassed(a, b, shift_, {}, [&](int32_t column, int32_t row) {
    segment_squares_.File(column, row, id);
    if (narrowed_any_ && Narrowed(column, row)) FileNarrow(column, row, id);
  });
}

// Calls `each` once with every square that the segment passes within the span: in each column that
// it spans, the rows from the lowest to the highest of its points within the column, up to where
// the next column begins, and a unit beyond either.
template <typename Each>
void ShapeGrid::ForEachSquarePassed(GeoPoint a, GeoPoint b, int shift, const Span& within,
                                    Each each) {
  if (a.x > b.x) std::swap(a, b);
  const double dx = double(b.x) - a.x;
  const double dy = double(b.y) - a.y;
  const auto y_at = [&](int64_t x) { return dx > 0 ? a.y + dy * double(x - a.x) / dx : a.y; };
  const int32_t first_column = std::max(a.x >> shift, within.first_column);
  const int32_t last_column = std::min(b.x >> shift, within.last_column);
  // Where a column ends, the next begins.
  double y_at_end = 0;
  for (int32_t column = first_column; column <= last_column; ++column) {
    const int64_t from = std::max<int64_t>(a.x, int64_t{column} << shift);
    const int64_t to = std::min<int64_t>(b.x, (int64_t{column} + 1) << shift);
    double low = column == first_column ? y_at(from) : y_at_end;
    double high = dx > 0 ? y_at(to) : b.y;
    y_at_end = high;
    if (low > high) std::swap(low, high);
    const int32_t first_row = std::max(Saturated(Floor(low) - 1) >> shift, within.first_row);
    const int32_t last_row = std::min(Saturated(Ceil(high) + 1) >> shift, within.last_row);
    for (int32_t row = first_row; row <= last_row; ++row) each(column, row);
  }
}

bool ShapeGrid::Narrowed(int32_t column, int32_t row) const {
  return short_shift_ < shift_ && segment_squares_.Looks(column, row) >= kLooksBeforeNarrow;
}

void ShapeGrid::FileNarrow(int32_t column, int32_t row, uint32_t id) const {
  const int finer = shift_ - short_shift_;
  const Span square{column * (1 << finer), (column + 1) * (1 << finer) - 1, row * (1 << finer),
                    (row + 1) * (1 << finer) - 1};
  const GeoRect& segment = entries_[id].shape;
  ForEachSquarePassed({segment.x1, segment.y1}, {segment.x2, segment.y2}, short_shift_, square,
                      [&](int32_t narrow_column, int32_t narrow_row) {
                        short_segment_squares_.File(narrow_column, narrow_row, id);
                      });
}

bool ShapeGrid::LookInWide(const GeoRect& rect) const {
  bool left = false;
  for (int32_t column = rect.x1 >> shift_; column <= rect.x2 >> shift_; ++column) {
    for (int32_t row = rect.y1 >> shift_; row <= rect.y2 >> shift_; ++row) {
      const uint32_t looks = segment_squares_.Look(column, row);
      if (looks == kLooksBeforeNarrow) {
        narrowed_any_ = true;
        segment_squares_.ForEachIn(column, row, [&](uint32_t id) {
          const Entry& entry = entries_[id];
          if (!forgotten_ || entry.version == versions_[entry.slot]) FileNarrow(column, row, id);
        });
      }
      left = left || (looks != 0 && looks < kLooksBeforeNarrow);
    }
  }
  return left;
}

void ShapeGrid::Forget(const SymObject* owner) {
  const auto [slot, added] = slots_.try_emplace(owner, static_cast<uint32_t>(versions_.size()));
  if (added) versions_.push_back(0);
  ++versions_[slot->second];
  forgotten_ = true;
}

void ShapeGrid::FileIn(Squares& squares, int shift, const GeoRect& bounds, uint32_t id) {
  for (int32_t column = bounds.x1 >> shift; column <= bounds.x2 >> shift; ++column) {
    for (int32_t row = bounds.y1 >> shift; row <= bounds.y2 >> shift; ++row) {
      // A segment passes a square in one piece or two.
      const uint32_t* last = squares.Last(column, row);
      if (!last || *last != id) squares.File(column, row, id);
    }
  }
}

void ShapeGrid::NewStamp() const {
  if (++stamp_ == 0) {
    std::ranges::fill(seen_, 0);
    stamp_ = 1;
  }
}

template <typename Test, typename InSquare>
bool ShapeGrid::Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped, Test test,
                    InSquare in_square) const {
  const int32_t first_column = rect.x1 >> shift;
  const int32_t last_column = rect.x2 >> shift;
  const int32_t first_row = rect.y1 >> shift;
  const int32_t last_row = rect.y2 >> shift;
  if (!stamped && (first_column != last_column || first_row != last_row)) {
    NewStamp();
    stamped = true;
  }
  for (int32_t column = first_column; column <= last_column; ++column) {
    for (int32_t row = first_row; row <= last_row; ++row) {
      if (!in_square(column, row)) continue;
      const auto passes = [&](uint32_t id) {
        const Entry& entry = entries_[id];
        if (forgotten_ && entry.version != versions_[entry.slot]) return false;
        if (stamped) {
          if (seen_[id] == stamp_) return false;
          seen_[id] = stamp_;
        }
        return test(entry);
      };
      if (squares.FirstIn(column, row, passes)) return true;
    }
  }
  return false;
}

template <typename Test>
bool ShapeGrid::Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped,
                    Test test) const {
  return Any(squares, shift, rect, stamped, test, [](int32_t, int32_t) { return true; });
}

bool ShapeGrid::Meets(const GeoRect& rect, Kind kind, const SymObject* own) const {
  const GeoRect inside = Inside(rect);
  if (IsEmpty(inside)) return false;
  const auto meets = [&](const Entry& entry) {
    if (entry.kind != kind || entry.owner == own) return false;
    // Most segments near the rectangle pass beside it.
    if (!Overlaps(entry.shape, inside)) return false;
    return kind != Kind::kSegment || SegmentMeets(entry.shape, inside);
  };
  if (kind != Kind::kSegment) return Any(squares_, shift_, rect, false, meets);
  if (short_shift_ == shift_) {
    return Any(segment_squares_, shift_, rect, false, meets) ||
           Any(long_segment_squares_, long_shift_, rect, false, meets);
  }
  const bool wide_left = LookInWide(rect);
  const auto not_narrowed = [&](int32_t column, int32_t row) { return !Narrowed(column, row); };
  return Any(short_segment_squares_, short_shift_, rect, false, meets) ||
         (wide_left && Any(segment_squares_, shift_, rect, false, meets, not_narrowed)) ||
         Any(long_segment_squares_, long_shift_, rect, false, meets);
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
  // Whether a shape is crossed does not depend on the piece that it was found by.
  NewStamp();
  ForEachPiece(a, b, shift_, [&](const GeoRect& piece) {
    if (crossed) return;
    Any(squares_, shift_, piece, true, [&](const Entry& entry) {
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
