// Rectangles and segments, each with the symbol that owns it, filed by the squares of a grid that
// it passes, so that those near a place are found without going over all of them.
#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/draw/geometry.h"

struct SymObject;

class ShapeGrid {
 public:
  enum class Kind : uint8_t { kSymbol, kLabel, kMarker, kSegment };

  // Squares 2 to the power `shift` wide: about a table's symbol by default. Larger ones suit long
  // segments, which then lie in fewer.
  explicit ShapeGrid(int shift = 14) : shift_(shift) {}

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
    int version;
    Kind kind;
  };

  template <typename Each>
  void ForEachPiece(GeoPoint a, GeoPoint b, Each each) const;
  void FileIn(const GeoRect& bounds, const Entry& entry);
  template <typename Test>
  bool Any(const GeoRect& rect, Test test) const;
  int VersionOf(const SymObject* owner) const;

  int shift_;
  std::unordered_map<uint64_t, std::vector<Entry>> squares_;
  std::unordered_map<const SymObject*, int> versions_;
};
