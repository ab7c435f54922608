// Rectangles and segments, each with the symbol that owns it, filed by the squares of a grid that
// it passes, so that those near a place are found without going over all of them.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "diagram/grid_squares.h"
#include "foundation/draw/geometry.h"

struct SymObject;

class ShapeGrid {
 public:
  enum class Kind : uint8_t { kSymbol, kLabel, kMarker, kSegment };

  // Rectangles in squares 2 to the power `shift` wide: about a table's symbol by default.
  // Segments shorter than a square lie in squares of their own, no wider than a table's symbol;
  // the others in bands of that width, the steep ones in rows and the others in columns, and those
  // across 128 squares or more in bands eight times as wide, as a line across the diagram would
  // take thousands of the usual ones. The lines between the trees of a large diagram grow as long
  // as the diagram and run side by side, hundreds of them through one band: a band holds where
  // each of its segments runs across it, which a band that queries come back to keeps sorted, so
  // that a query there looks at the few that pass near it, and filing a line costs a few numbers
  // for each band that it passes.
  explicit ShapeGrid(int shift = 14)
      : shift_(shift), short_shift_(std::min(shift, 14)), lines_{shift}, long_lines_{shift + 3} {}

  // Takes a normalised rectangle.
  void AddRect(const GeoRect& rect, Kind kind, const SymObject* owner);
  void AddSegment(GeoPoint a, GeoPoint b, const SymObject* owner);
  // What the owner filed so far no longer counts.
  void Forget(const SymObject* owner);

  // Whether the inside of the rectangle meets a shape of that kind that `own` does not own: one
  // that only touches it is clear of it.
  bool Meets(const GeoRect& rect, Kind kind, const SymObject* own = nullptr) const;
  // Whether the segment crosses the inside of a rectangle of that kind owned by neither given.
  bool Crosses(GeoPoint a, GeoPoint b, Kind kind, const SymObject* skip = nullptr,
               const SymObject* also_skip = nullptr) const;
  // The rectangle of one that it crosses; nothing when it crosses none.
  std::optional<GeoRect> FirstCrossed(GeoPoint a, GeoPoint b, Kind kind,
                                      const SymObject* skip = nullptr,
                                      const SymObject* also_skip = nullptr) const;

 private:
  struct Entry {
    GeoRect shape;  // a rectangle, or a segment's ends
    const SymObject* owner;
    uint32_t slot;     // the owner's, among those that filed something
    uint32_t version;  // of the owner's shapes, which forgetting them moves on
    Kind kind;
  };

  // What lies in a square is the number of its entry, which a long line has in many.
  using Squares = GridSquares<uint32_t>;

  // Where a segment runs across a band: between `low` and `high` across a row when it is steep,
  // across a column when it is not.
  struct Across {
    int32_t low;
    int32_t high;
    uint32_t id;
  };
  // The segments of a band, by how far they run across it, in classes of widths a factor of four
  // apart, so that one that runs far across it does not make a query look at all the others: the
  // sorted ones by class, each class in order of `low`, then those filed since.
  static constexpr int kWidthClasses = 10;
  struct Band {
    std::vector<Across> across;
    std::array<uint32_t, kWidthClasses + 1> begins{};  // of the classes in `across`
    std::array<int64_t, kWidthClasses> widest{};       // by class, the most high - low
    std::vector<Across> unsorted;                      // filed since it was sorted, if it was
    uint32_t looks = 0;
    bool sorted = false;
  };
  // Bands of one width, by number: row or column `first` + i is bands[at[i]], where at[i] is not
  // kNoBand.
  static constexpr uint32_t kNoBand = UINT32_MAX;
  struct Bands {
    int32_t first = 0;
    std::vector<uint32_t> at;
    std::vector<Band> bands;

    Band* Find(int32_t number);
    Band& Get(int32_t number);
  };
  // Segments in bands of one width: the steep ones in its rows, the others in its columns. The
  // bands' looks are counted, and they are sorted, as queries come: what the grid holds stays the
  // same.
  struct Lines {
    int shift;
    Bands rows;
    Bands columns;
  };

  template <typename Each>
  static void ForEachPiece(GeoPoint a, GeoPoint b, int shift, Each each);
  // The number of the entry added.
  uint32_t NewEntry(const GeoRect& shape, Kind kind, const SymObject* owner);
  static void FileIn(Squares& squares, int shift, const GeoRect& bounds, uint32_t id);
  // A query that passes more than one square, or goes on over the pieces of a segment, looks at
  // each shape once: it marks those that it has looked at with a stamp of its own.
  void NewStamp() const;
  // `test` of the entry of an id, for one that is not forgotten and, when `stamped`, has not been
  // seen before in this query.
  template <typename Test>
  auto Passing(bool stamped, Test test) const;
  // Looks in the squares under the rectangle, each through `first_in(column, row, passes)`.
  template <typename Test, typename FirstIn>
  bool AnyIn(int shift, const GeoRect& rect, bool stamped, Test test, FirstIn first_in) const;
  template <typename Test>
  bool Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped, Test test) const;

  // Calls `each` once with every square that the segment passes.
  template <typename Each>
  static void ForEachSquarePassed(GeoPoint a, GeoPoint b, int shift, Each each);
  static void FileSegment(Lines& lines, GeoPoint a, GeoPoint b, uint32_t id);
  // Sorts the segments that the band holds, those forgotten left out.
  void Sort(Band& band) const;
  // Counts a query's look at each band from `first` to `last` and gives whether `test` holds for
  // one of their segments that runs across them between `low` and `high`: any of those until the
  // band has been looked at often, and after that those that its sorting finds there.
  template <typename Test>
  bool AnyInBands(Bands& bands, int shift, int32_t first, int32_t last, int64_t low, int64_t high,
                  Test test) const;

  int shift_;
  int short_shift_;
  Squares squares_;
  Squares short_segment_squares_;
  mutable Lines lines_;
  mutable Lines long_lines_;
  std::unordered_map<const SymObject*, uint32_t> slots_;
  std::vector<uint32_t> versions_;  // by slot
  bool forgotten_ = false;
  std::vector<Entry> entries_;          // by number
  mutable std::vector<uint32_t> seen_;  // by number, the stamp of the last query that looked at it
  mutable uint32_t stamp_ = 0;
};
