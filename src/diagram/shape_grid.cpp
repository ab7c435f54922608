#include "diagram/shape_grid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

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

// The queries that look at a square of segments before they are sorted: about what sorting them
// costs against going over them all in each query.
constexpr uint32_t kLooksBeforeSort = 4;

// Where a square's sorting holds the class and the `low` of a segment, above its place.
constexpr int kLowShift = 26;
constexpr int kGroupShift = kLowShift + 32;

uint64_t KeyOf(int32_t column, int32_t row) {
  return (uint64_t{static_cast<uint32_t>(column)} << 32) | static_cast<uint32_t>(row);
}

// Where the segment from (a1, a2) to (b1, b2) runs in the first coordinate while the second goes
// from `least` to `most`, a unit further either way; nothing when it does not come into the band.
std::optional<std::pair<int32_t, int32_t>> RunAcross(int32_t a1, int32_t a2, int32_t b1, int32_t b2,
                                                     int64_t least, int64_t most) {
  const int64_t from = std::max<int64_t>(std::min(a2, b2), least);
  const int64_t to = std::min<int64_t>(std::max(a2, b2), most);
  if (from > to) return std::nullopt;
  double low = std::min(a1, b1);
  double high = std::max(a1, b1);
  if (a2 != b2) {
    const auto at = [&](int64_t along) {
      return a1 + (double(b1) - a1) * (double(along) - a2) / (double(b2) - a2);
    };
    low = std::max(low, std::min(at(from), at(to)));
    high = std::min(high, std::max(at(from), at(to)));
  }
  return std::pair{Saturated(Floor(low) - 1), Saturated(Ceil(high) + 1)};
}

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
    ForEachSquarePassed(a, b, short_shift_, [&](int32_t column, int32_t row) {
      short_segment_squares_.File(column, row, id);
    });
    return;
  }
  FileSegment(reach >= int64_t{1} << (shift_ + kLongReachBits) ? long_lines_ : lines_, a, b, id);
}

void ShapeGrid::FileSegment(Lines& lines, GeoPoint a, GeoPoint b, uint32_t id) {
  ForEachSquarePassed(a, b, lines.shift, [&](int32_t column, int32_t row) {
    lines.squares.File(column, row, id);
    if (lines.sorted.empty()) return;
    const auto sorted = lines.sorted.find(KeyOf(column, row));
    if (sorted == lines.sorted.end()) return;
    // Those filed later are gone over in each query, until there are enough to sort them again.
    Sorted& square = sorted->second;
    square.unsorted.push_back(id);
    if (square.unsorted.size() > 16 + square.across.size() / 8) Sort(lines, column, row, square);
  });
}

// In each column that the segment spans, the rows from the lowest to the highest of its points
// within the column, up to where the next column begins, and a unit beyond either.
template <typename Each>
void ShapeGrid::ForEachSquarePassed(GeoPoint a, GeoPoint b, int shift, Each each) {
  if (a.x > b.x) std::swap(a, b);
  const double dx = double(b.x) - a.x;
  const double dy = double(b.y) - a.y;
  const auto y_at = [&](int64_t x) { return dx > 0 ? a.y + dy * double(x - a.x) / dx : a.y; };
  const int32_t first_column = a.x >> shift;
  const int32_t last_column = b.x >> shift;
  // Where a column ends, the next begins.
  double y_at_end = 0;
  for (int32_t column = first_column; column <= last_column; ++column) {
    const int64_t from = std::max<int64_t>(a.x, int64_t{column} << shift);
    const int64_t to = std::min<int64_t>(b.x, (int64_t{column} + 1) << shift);
    double low = column == first_column ? y_at(from) : y_at_end;
    double high = dx > 0 ? y_at(to) : b.y;
    y_at_end = high;
    if (low > high) std::swap(low, high);
    const int32_t first_row = Saturated(Floor(low) - 1) >> shift;
    const int32_t last_row = Saturated(Ceil(high) + 1) >> shift;
    for (int32_t row = first_row; row <= last_row; ++row) each(column, row);
  }
}

void ShapeGrid::Sort(const Lines& lines, int32_t column, int32_t row, Sorted& sorted) const {
  // Sorted as numbers that hold the class, `low` and the place in `runs`, in that order.
  std::vector<Across> runs;
  std::vector<uint64_t> keys;
  // A point where a segment meets a rectangle lies in a square that the rectangle passes, within
  // the square's rows, or its columns, or a unit beyond the last.
  const int64_t first_x = int64_t{column} << lines.shift;
  const int64_t first_y = int64_t{row} << lines.shift;
  const int64_t last_x = first_x + (int64_t{1} << lines.shift);
  const int64_t last_y = first_y + (int64_t{1} << lines.shift);
  sorted.widest.fill(0);
  lines.squares.ForEachIn(column, row, [&](uint32_t id) {
    const Entry& entry = entries_[id];
    if (forgotten_ && entry.version != versions_[entry.slot]) return;
    const GeoRect& s = entry.shape;
    const bool steep = std::abs(int64_t{s.y2} - s.y1) >= std::abs(int64_t{s.x2} - s.x1);
    const auto run = steep ? RunAcross(s.x1, s.y1, s.x2, s.y2, first_y - 1, last_y)
                           : RunAcross(s.y1, s.x1, s.y2, s.x2, first_x - 1, last_x);
    if (!run) return;
    const int64_t width = int64_t{run->second} - run->first;
    const int group = (steep ? 0 : kWidthClasses) +
                      std::min(kWidthClasses - 1,
                               static_cast<int>(std::bit_width(static_cast<uint64_t>(width))) / 2);
    sorted.widest[group] = std::max(sorted.widest[group], width);
    keys.push_back(uint64_t(group) << kGroupShift |
                   uint64_t{static_cast<uint32_t>(run->first) ^ 0x80000000U} << kLowShift |
                   runs.size());
    runs.push_back({run->first, run->second, id});
  });
  std::ranges::sort(keys);
  sorted.across.clear();
  sorted.across.reserve(keys.size());
  sorted.begins.fill(0);
  for (const uint64_t key : keys) {
    sorted.across.push_back(runs[key & ((uint64_t{1} << kLowShift) - 1)]);
    ++sorted.begins[(key >> kGroupShift) + 1];
  }
  for (int group = 0; group < 2 * kWidthClasses; ++group) {
    sorted.begins[group + 1] += sorted.begins[group];
  }
  sorted.unsorted.clear();
}

template <typename Test>
bool ShapeGrid::AnySegmentIn(Lines& lines, int32_t column, int32_t row, const GeoRect& rect,
                             Test test) const {
  const uint32_t looks = lines.squares.Look(column, row);
  if (looks == 0) return false;
  if (looks < kLooksBeforeSort) return lines.squares.FirstIn(column, row, test) != nullptr;
  const auto [at, added] = lines.sorted.try_emplace(KeyOf(column, row));
  Sorted& sorted = at->second;
  if (added) Sort(lines, column, row, sorted);
  for (int group = 0; group < 2 * kWidthClasses; ++group) {
    const auto first = sorted.across.begin() + sorted.begins[group];
    const auto last = sorted.across.begin() + sorted.begins[group + 1];
    if (first == last) continue;
    const bool steep = group < kWidthClasses;
    const int64_t low = steep ? rect.x1 : rect.y1;
    const int64_t high = steep ? rect.x2 : rect.y2;
    // Those that reach the rectangle begin no further before it than the widest of them is wide.
    const int64_t least = low - sorted.widest[group];
    for (auto at = std::lower_bound(
             first, last, least,
             [](const Across&across, int64_t value) { return across.low < value; });
         at != last && at->low <= high; ++at) {
      if (at->high >= low && test(at->id)) return true;
    }
  }
  return std::ranges::any_of(sorted.unsorted, test);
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

template <typename Test, typename FirstIn>
bool ShapeGrid::AnyIn(int shift, const GeoRect& rect, bool stamped, Test test,
                      FirstIn first_in) const {
  const int32_t first_column = rect.x1 >> shift;
  const int32_t last_column = rect.x2 >> shift;
  const int32_t first_row = rect.y1 >> shift;
  const int32_t last_row = rect.y2 >> shift;
  if (!stamped && (first_column != last_column || first_row != last_row)) {
    NewStamp();
    stamped = true;
  }
  const auto passes = [&](uint32_t id) {
    const Entry& entry = entries_[id];
    if (forgotten_ && entry.version != versions_[entry.slot]) return false;
    if (stamped) {
      if (seen_[id] == stamp_) return false;
      seen_[id] = stamp_;
    }
    return test(entry);
  };
  for (int32_t column = first_column; column <= last_column; ++column) {
    for (int32_t row = first_row; row <= last_row; ++row) {
      if (first_in(column, row, passes)) return true;
    }
  }
  return false;
}

template <typename Test>
bool ShapeGrid::Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped,
                    Test test) const {
  return AnyIn(shift, rect, stamped, test, [&](int32_t column, int32_t row, const auto& passes) {
    return squares.FirstIn(column, row, passes) != nullptr;
  });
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
  if (short_shift_ < shift_ && Any(short_segment_squares_, short_shift_, rect, false, meets)) {
    return true;
  }
  const auto in = [&](Lines& lines) {
    return AnyIn(lines.shift, rect, false, meets,
                 [&](int32_t column, int32_t row, const auto& passes) {
                   return AnySegmentIn(lines, column, row, rect, passes);
                 });
  };
  return in(lines_) || in(long_lines_);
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
