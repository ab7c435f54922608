// Rectangles and segments, each with the symbol that owns it, filed by the squares of a grid that
// it passes, so that those near a place are found without going over all of them.
#pragma once

#include <algorithm>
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

  // Rectangles, and segments longer than one, in squares 2 to the power `shift` wide: about a
  // table's symbol by default. Shorter segments lie in squares of their own, no wider than a
  // table's symbol, and those across 128 squares or more in squares eight times as wide: a label
  // looked for among many lines in wider squares would go over every line that passes its square,
  // and a line across the diagram in narrow ones would take thousands. The lines between the
  // trees of a large diagram grow as long as the diagram, and the squares that they all pass
  // would grow with the square of its number of tables. A wide square that queries come back to
  // has its segments filed in its narrow squares as well, where the queries after that go over the
  // few near them: a long line takes narrow squares only where labels are looked for.
  explicit ShapeGrid(int shift = 14)
      : shift_(shift), short_shift_(std::min(shift, 14)), long_shift_(shift + 3) {}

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

  template <typename Each>
  static void ForEachPiece(GeoPoint a, GeoPoint b, int shift, Each each);
  // The number of the entry added.
  uint32_t NewEntry(const GeoRect& shape, Kind kind, const SymObject* owner);
  static void FileIn(Squares& squares, int shift, const GeoRect& bounds, uint32_t id);
  // A query that passes more than one square, or goes on over the pieces of a segment, looks at
  // each shape once: it marks those that it has looked at with a stamp of its own.
  void NewStamp() const;
  // Looks only in the squares for which `in_square` holds, by column and row.
  template <typename Test, typename InSquare>
  bool Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped, Test test,
           InSquare in_square) const;
  template <typename Test>
  bool Any(const Squares& squares, int shift, const GeoRect& rect, bool stamped, Test test) const;

  // The columns and rows, in squares of one size, that filing may use.
  struct Span {
    int32_t first_column = INT32_MIN;
    int32_t last_column = INT32_MAX;
    int32_t first_row = INT32_MIN;
    int32_t last_row = INT32_MAX;
  };
  template <typename Each>
  static void ForEachSquarePassed(GeoPoint a, GeoPoint b, int shift, const Span& within, Each each);
  // Whether the segments of the wide square lie in its narrow squares as well.
  bool Narrowed(int32_t column, int32_t row) const;
  // Files the part of the segment in the wide square in the narrow squares that it passes.
  void FileNarrow(int32_t column, int32_t row, uint32_t id) const;
  // Counts a query's look at the wide squares under the rectangle, files the segments of those
  // that come to be looked at often in their narrow squares, and gives whether any of them still
  // has segments to look through.
  bool LookInWide(const GeoRect& rect) const;

  int shift_;
  int short_shift_;
  int long_shift_;
  Squares squares_;
  // Their looks are counted, and the narrow squares take the segments of a wide square looked at
  // often, as queries come: what the grid holds stays the same.
  mutable Squares segment_squares_;
  mutable Squares short_segment_squares_;
  Squares long_segment_squares_;
  mutable bool narrowed_any_ = false;  // whether a wide square has been, which a new segment asks
  std::unordered_map<const SymObject*, uint32_t> slots_;
  std::vector<uint32_t> versions_;  // by slot
  bool forgotten_ = false;
  std::vector<Entry> entries_;          // by number
  mutable std::vector<uint32_t> seen_;  // by number, the stamp of the last query that looked at it
  mutable uint32_t stamp_ = 0;
};
