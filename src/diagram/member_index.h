// Where the members of a diagram lie, by the squares of a grid: a click, a paint of part of the
// window and the bounds of the whole ask of the few members there, not of every one.
//
// The index keeps the bounds of each member as it filed them. Whatever may change them touches the
// member (SymInvalidate, SymSetChanged, a change of membership, here or in a nested group), and a
// touched member is filed anew at the next question, so that a drag of one table refiles one
// table. The members found are tested exactly as a walk over all of them would test them, and taken
// in drawing order. A build with assertions also walks them all and stops on any difference.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "foundation/draw/geometry.h"

struct GobjGroup;
struct SymObject;

class GobjMemberIndex {
 public:
  // Files every member of the group, which keeps the index as long as it lives.
  explicit GobjMemberIndex(const GobjGroup& group);
  GobjMemberIndex(const GobjMemberIndex&) = delete;
  GobjMemberIndex& operator=(const GobjMemberIndex&) = delete;
  ~GobjMemberIndex();

  // After the member took its place in the group's list.
  void Enlisted(SymObject& member);
  // Before it leaves the list.
  void Removed(const SymObject& member);
  // Its bounds or its visibility may have changed.
  void Touch(const SymObject& member);

  // The members whose bounds, grown by `slack`, meet the rectangle, in drawing order; nothing when
  // the rectangle spans so much of the grid that a walk over all members costs less.
  std::optional<std::vector<SymObject*>> Meeting(const GeoRect& rect, int32_t slack);
  // What GobjGroupBounds gives; nothing when no visible member has a size, where the order of the
  // members decides it.
  std::optional<GeoRect> Bounds();

  // These two visit the members in no particular order: the entries lie side by side, so that a
  // visit of all does not follow the group's list from member to member. A visit must leave the
  // members in the group. A walk answers instead where only it can, and where most entries are
  // free, after many members left, so that the list is the shorter.
  //
  // Whether the two visits below answer.
  bool Visitable() const { return !spoilt_ && 2 * count_ >= entries_.size(); }
  // Whether any member passes the test; nothing when a walk must say.
  template <typename Test>
  std::optional<bool> AnyMember(const Test& test) const {
    if (!Visitable()) return std::nullopt;
    for (const Entry& entry : entries_) {
      if (entry.member && test(*entry.member)) return true;
    }
    return false;
  }
  // False, having visited none, when a walk must visit them.
  template <typename Visit>
  bool ForEachMember(const Visit& visit) const {
    if (!Visitable()) return false;
    for (const Entry& entry : entries_) {
      if (entry.member) visit(*entry.member);
    }
    return true;
  }

 private:
  // A member covers up to this many squares of one level, or goes to the next.
  static constexpr int64_t kMostSquares = 4;
  static constexpr int kLevels = 3;
  static constexpr int kWide = -1;     // on no level: looked at by every question
  static constexpr int kUnfiled = -2;  // touched before it was ever filed

  // The squares of one level that a member lies in.
  struct Place {
    int level = kUnfiled;
    int32_t column1 = 0, row1 = 0, column2 = 0, row2 = 0;

    bool operator==(const Place&) const = default;
  };

  struct Entry {
    SymObject* member = nullptr;  // null for a free entry
    int64_t order = 0;            // grows with the drawing order
    GeoRect rect;                 // SymGetRect as filed
    bool visible = false;
    bool dirty = true;
    Place place;
    uint32_t seen = 0;     // the last question that found it
    uint32_t wide_at = 0;  // its place among the wide ones
  };

  // The members filed in one square of one level, in a chain of nodes.
  struct Square {
    uint64_t key = kNoSquare;
    uint32_t first = kNone;
  };
  struct Node {
    uint32_t id;
    uint32_t next;
  };
  static constexpr uint64_t kNoSquare = UINT64_MAX;
  static constexpr uint32_t kNone = UINT32_MAX;

  uint32_t NewEntry(SymObject& member);
  // Null when the member is not filed here.
  const Entry* EntryOf(const SymObject& member) const;
  static Place PlaceFor(const GeoRect& rect);
  void File(uint32_t id);
  void Unfile(uint32_t id);
  void Refresh();
  // Files every member again, after Empty.
  void Refile();
  // Empties every square.
  void Empty();
  void Renumber();
  // Whether the rectangle, visible and with a size, lies on the edge of the known bounds.
  bool OnEdge(const GeoRect& rect) const;
  void Check() const;
  uint32_t& FirstIn(uint64_t key);  // adds the square
  const Square* FindSquare(uint64_t key) const;
  size_t PlaceOf(uint64_t key) const;

  const GobjGroup& group_;
  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  size_t count_ = 0;  // of the members
  // Open to the next free slot, a power of two of them, at most half taken. A square stays once
  // it has held a member, so that a member that moves back and forth allocates nothing.
  std::vector<Square> squares_;
  int square_shift_ = 64;
  size_t squares_taken_ = 0;
  std::vector<Node> nodes_;
  uint32_t free_node_ = kNone;
  std::vector<uint32_t> wide_;
  std::vector<uint32_t> dirty_;
  bool order_stale_ = false;
  bool emptied_ = false;  // no member is filed until Refile
  size_t removed_ = 0;    // since the last question
  // A symbol filed in another index as well: only walks answer then.
  bool spoilt_ = false;
  uint32_t questions_ = 0;
  // Of the visible members that have a size.
  bool bounds_known_ = false;
  GeoRect bounds_;
  int64_t sized_ = 0;
};
