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

// The queries that look at a band of segments before it is sorted: about what sorting them
// costs against going over them all in each query.
constexpr uint32_t kLooksBeforeSort = 4;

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

ShapeGrid::Band* ShapeGrid::Bands::Find(int32_t number) {
  const int64_t i = int64_t{number} - first;
  if (i < 0 || i >= std::ssize(at) || at[i] == kNoBand) return nullptr;
  return &bands[at[i]];
}

ShapeGrid::Band& ShapeGrid::Bands::Get(int32_t number) {
  const int64_t i = int64_t{number} - first;
  if (i >= 0 && i < std::ssize(at) && at[i] != kNoBand) return bands[at[i]];
  if (at.empty()) {
    first = number;
  } else if (number < first) {
    at.insert(at.begin(), static_cast<size_t>(int64_t{first} - number), kNoBand);
    first = number;
  }
  const auto place = static_cast<size_t>(int64_t{number} - first);
  if (place >= at.size()) at.resize(place + 1, kNoBand);
  at[place] = static_cast<uint32_t>(bands.size());
  return bands.emplace_back();
}

// A steep segment in each row that it passes, with where it runs across the row while it goes from
// a unit before the row to where the next begins, and a unit further either way; another in each
// column.
void ShapeGrid::FileSegment(Lines& lines, GeoPoint a, GeoPoint b, uint32_t id) {
  const bool steep = std::abs(int64_t{b.y} - a.y) >= std::abs(int64_t{b.x} - a.x);
  Bands& bands = steep ? lines.rows : lines.columns;
  const int32_t a1 = steep ? a.x : a.y;
  const int32_t a2 = steep ? a.y : a.x;
  const int32_t b1 = steep ? b.x : b.y;
  const int32_t b2 = steep ? b.y : b.x;
  const int64_t least = std::min(a2, b2);
  const int64_t most = std::max(a2, b2);
  const double low_across = std::min(a1, b1);
  const double high_across = std::max(a1, b1);
  const double slope = a2 == b2 ? 0 : (double(b1) - a1) / (double(b2) - a2);
  const int64_t width = int64_t{1} << lines.shift;
  for (int32_t number = static_cast<int32_t>(least >> lines.shift);
       number <= static_cast<int32_t>(most >> lines.shift); ++number) {
    const int64_t first = int64_t{number} << lines.shift;
    const double from = a1 + slope * double(std::max(first - 1, least) - a2);
    const double to = a1 + slope * double(std::min(first + width, most) - a2);
    const double low = std::max(low_across, std::min(from, to));
    const double high = std::min(high_across, std::max(from, to));
    bands.Get(number).unsorted.push_back(
        {Saturated(Floor(low) - 1), Saturated(Ceil(high) + 1), id});
  }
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

void ShapeGrid::Sort(Band& band) const {
  std::vector<Across> all;
  if (band.across.empty()) {
    all = std::move(band.unsorted);
  } else {
    all = std::move(band.across);
    all.insert(all.end(), band.unsorted.begin(), band.unsorted.end());
  }
  band.unsorted.clear();
  if (forgotten_) {
    std::erase_if(all, [&](const Across& run) {
      const Entry& entry = entries_[run.id];
      return entry.version != versions_[entry.slot];
    });
  }
  std::vector<uint8_t> classes(all.size());
  band.begins.fill(0);
  band.widest.fill(0);
  for (size_t i = 0; i < all.size(); ++i) {
    const int64_t width = int64_t{all[i].high} - all[i].low;
    const int group =
        std::min(kWidthClasses - 1, static_cast<int>(std::bit_width(uint64_t(width))) / 2);
    classes[i] = static_cast<uint8_t>(group);
    ++band.begins[group + 1];
    band.widest[group] = std::max(band.widest[group], width);
  }
  for (int group = 0; group < kWidthClasses; ++group) {
    band.begins[group + 1] += band.begins[group];
  }
  band.across.resize(all.size());
  std::array<uint32_t, kWidthClasses> next{};
  std::copy_n(band.begins.begin(), kWidthClasses, next.begin());
  for (size_t i = 0; i < all.size(); ++i) band.across[next[classes[i]]++] = all[i];
  for (int group = 0; group < kWidthClasses; ++group) {
    std::sort(band.across.begin() + band.begins[group],
              band.across.begin() + band.begins[group + 1],
              [](const Across& left, const Across& right) { return left.low < right.low; });
  }
  band.sorted = true;
}

template <typename Test>
bool ShapeGrid::AnyInBands(Bands& bands, int shift, int32_t first, int32_t last, int64_t low,
                           int64_t high, Test test) const {
  const auto near = [&](const Across& run) { return run.low <= high && run.high >= low; };
  const auto passes = [&](const Across& run) { return near(run) && test(run.id); };
  for (int32_t number = first >> shift; number <= last >> shift; ++number) {
    Band* band = bands.Find(number);
    if (!band) continue;
    if (band->looks != UINT32_MAX) ++band->looks;
    if (band->looks >= kLooksBeforeSort &&
        (!band->sorted || band->unsorted.size() > 16 + band->across.size() / 8)) {
      Sort(*band);
    }
    for (int group = 0; group < kWidthClasses; ++group) {
      const auto from = band->across.begin() + band->begins[group];
      const auto to = band->across.begin() + band->begins[group + 1];
      if (from == to) continue;
      // Those that reach the rectangle begin no further before it than the widest of them is wide.
      const int64_t least = low - band->widest[group];
      for (auto at = std::lower_bound(
               from, to, least, [](const Across&run, int64_t value) { return run.low < value; });
           at != to && at->low <= high; ++at) {
        if (at->high >= low && test(at->id)) return true;
      }
    }
    if (std::ranges::any_of(band->unsorted, passes)) return true;
  }
  return false;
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

template <typename Test>
auto ShapeGrid::Passing(bool stamped, Test test) const {
  return [this, stamped, test](uint32_t id) {
    const Entry& entry = entries_[id];
    if (forgotten_ && entry.version != versions_[entry.slot]) return false;
    if (stamped) {
      if (seen_[id] == stamp_) return false;
      seen_[id] = stamp_;
    }
    return test(entry);
  };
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
  const auto passes = Passing(stamped, test);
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
  // A segment lies in one band of each that it passes: a query across two bands looks at it once.
  const bool stamped = (rect.x1 >> lines_.shift) != (rect.x2 >> lines_.shift) ||
                       (rect.y1 >> lines_.shift) != (rect.y2 >> lines_.shift);
  if (stamped) NewStamp();
  const auto passes = Passing(stamped, meets);
  const auto in = [&](Lines& lines) {
    return AnyInBands(lines.rows, lines.shift, rect.y1, rect.y2, rect.x1, rect.x2, passes) ||
           AnyInBands(lines.columns, lines.shift, rect.x1, rect.x2, rect.y1, rect.y2, passes);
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
