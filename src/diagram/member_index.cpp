/*
 * Finds the members of a group that meet a rectangle, and the rectangle around the visible ones,
 * while reading again just what has changed. Each member has an entry, filed in the squares of the
 * finest grid level where it covers few enough of them, or else in a list of wide ones. Touch
 * merely notes a change; Refresh, which Meeting and Bounds run before they answer, reads the
 * rectangles and files them anew. A member's filed_at is the number of its entry, so it can be in
 * one index at a time.
 */
#include "diagram/member_index.h"

#include <algorithm>
#include <cassert>
#include <cstdio>
#include <cstdlib>
#include <iterator>

#include "diagram/group.h"
#include "foundation/flat_table.h"

namespace {

// A square of the first level is 16,384 units wide, about two tables at true size; each further
// level is 8 times as wide.
constexpr int kShifts[] = {14, 17, 20};
// The room between the orders of neighbours, so that many may come between them.
constexpr int64_t kSpacing = int64_t{1} << 32;
// The squares of one question on the first level beyond which a walk over the members costs less.
constexpr int64_t kLeastSquaresToWalk = 256;

uint64_t KeyOf(int level, int64_t column, int64_t row) {
  // The level is in the top byte, then 28 bits of column and 28 of row. The mask folds negative
  // numbers in, -1 becoming 2^28 - 1; a 32-bit coordinate shifted by 14 needs 18 bits, so
  // different squares do not share a key.
  constexpr uint64_t kMask = (uint64_t{1} << 28) - 1;
  return (uint64_t(level) << 56) | ((uint64_t(column) & kMask) << 28) | (uint64_t(row) & kMask);
}

struct Span {
  int64_t x1, y1, x2, y2;
};

Span SpanOf(const GeoRect& rect, int64_t slack = 0) {
  return {int64_t{GeoRectMinX(rect)} - slack, int64_t{GeoRectMinY(rect)} - slack,
          int64_t{GeoRectMaxX(rect)} + slack, int64_t{GeoRectMaxY(rect)} + slack};
}

bool Meet(const Span& a, const Span& b) {
  // Touching counts: 0 to 10 meets 10 to 20.
  return a.x1 <= b.x2 && b.x1 <= a.x2 && a.y1 <= b.y2 && b.y1 <= a.y2;
}

bool Sized(const GeoRect& rect) { return !GeoRectIsEmpty(rect); }

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "the index of a diagram's members is wrong: %s\n", what);
  std::abort();
}

}  // namespace

GobjMemberIndex::GobjMemberIndex(const GobjGroup& group) : group_(group) {
  entries_.reserve(group.members.size());
  dirty_.reserve(group.members.size());
  int64_t order = 0;
  for (SymObject* member : group.members) {
    // The member is in another index already, or listed twice. Its filed_at is about to be
    // overwritten, so this index gives no answers from then on.
    if (member->filed_at >= 0) spoilt_ = true;
    entries_[NewEntry(*member)].order = order;
    order += kSpacing;
  }
  // The bounds start empty and Refresh widens them as it reads each new member, so no recount is
  // needed.
  bounds_known_ = true;
}

GobjMemberIndex::~GobjMemberIndex() {
  for (const Entry& entry : entries_) {
    // Lets the members be filed elsewhere. This writes to them, so a member must be taken out with
    // Removed before it is destroyed.
    if (entry.member) entry.member->filed_at = -1;
  }
}

uint32_t GobjMemberIndex::NewEntry(SymObject& member) {
  uint32_t id = 0;
  if (free_.empty()) {
    id = static_cast<uint32_t>(entries_.size());
    entries_.emplace_back();
  } else {
    id = free_.back();
    free_.pop_back();
    entries_[id] = {};
  }
  entries_[id].member = &member;
  member.filed_at = static_cast<int32_t>(id);
  ++count_;
  dirty_.push_back(id);
  return id;
}

const GobjMemberIndex::Entry* GobjMemberIndex::EntryOf(const SymObject& member) const {
  const auto id = static_cast<size_t>(member.filed_at);
  // filed_at may come from another index, so the entry must point back to this very member.
  if (member.filed_at < 0 || id >= entries_.size() || entries_[id].member != &member) {
    return nullptr;
  }
  return &entries_[id];
}

void GobjMemberIndex::Enlisted(SymObject& member) {
  if (EntryOf(member)) return Touch(member);
  // A diagram owns its members, so that none is filed in two; a walk is always right.
  assert(member.filed_at < 0);
  if (member.filed_at >= 0) spoilt_ = true;
  const uint32_t id = NewEntry(member);
  if (order_stale_) return;
  // The member must be in the group's list by now, with its membership holding its place there,
  // because its order is taken from its neighbours.
  const auto membership = std::ranges::find(member.memberships, &group_, &SymMembership::group);
  const auto place = membership->place;
  const auto order_of = [this](const SymObject* neighbour) {
    return entries_[neighbour->filed_at].order;
  };
  const bool first = place == group_.members.begin();
  const bool last = std::next(place) == group_.members.end();
  int64_t& order = entries_[id].order;
  if (first && last) {
    order = 0;
  } else if (last) {
    const int64_t before = order_of(*std::prev(place));
    order_stale_ = before > INT64_MAX - kSpacing;
    order = before + kSpacing;
  } else if (first) {
    const int64_t after = order_of(*std::next(place));
    order_stale_ = after < INT64_MIN + kSpacing;
    order = after - kSpacing;
  } else {
    // Between 0 and 2^32 the member gets 2^31. Thirty-two can go in beside the same neighbour like
    // this; the next finds a gap less than 2 wide, and Refresh then numbers the whole list anew.
    const int64_t before = order_of(*std::prev(place));
    const int64_t after = order_of(*std::next(place));
    order_stale_ = after - before < 2;
    order = before + (after - before) / 2;
  }
}

void GobjMemberIndex::Removed(const SymObject& member) {
  if (!EntryOf(member)) return;
  const auto id = static_cast<uint32_t>(member.filed_at);
  Entry& entry = entries_[id];
  // Goes by the rectangle as it was filed, since sized_ and the bounds were made from that one.
  if (entry.place.level != kUnfiled && entry.visible && Sized(entry.rect)) {
    --sized_;
    if (OnEdge(entry.rect)) bounds_known_ = false;
  }
  // Taking many members out one by one, such as all of them, would search the chains of their
  // squares for each: past a share of them, the squares are emptied and filed again at the next
  // question.
  if (!emptied_ && ++removed_ > std::max<size_t>(64, count_ / 8)) Empty();
  Unfile(id);
  entry = {};
  free_.push_back(id);
  member.filed_at = -1;
  --count_;
}

void GobjMemberIndex::Empty() {
  for (Square& square : squares_) square = {};
  squares_taken_ = 0;
  nodes_.clear();
  free_node_ = kNone;
  wide_.clear();
  for (Entry& entry : entries_) entry.place = {};
  // Removed looks at the bounds just for filed entries, so until they are filed again it would
  // miss one on the edge.
  bounds_known_ = false;
  emptied_ = true;
}

void GobjMemberIndex::Touch(const SymObject& member) {
  if (!EntryOf(member)) return;
  Entry& entry = entries_[member.filed_at];
  // The flag keeps a member from being listed again, so a hundred moves between two questions cost
  // one reading of its rectangle.
  if (entry.dirty) return;
  entry.dirty = true;
  dirty_.push_back(static_cast<uint32_t>(member.filed_at));
}

size_t GobjMemberIndex::PlaceOf(uint64_t key) const {
  const size_t mask = squares_.size() - 1;
  const uint64_t mixed = (key >> 32) * uint64_t{0x9E3779B97F4A7C15} +
                         (key & 0xFFFFFFFF) * uint64_t{0xC2B2AE3D27D4EB4F};
  size_t place = static_cast<size_t>(mixed >> square_shift_);
  // The search ends because FirstIn keeps at least half of the slots free. There must be a slot at
  // all, and the mask needs their number to be a power of two.
  while (squares_[place].key != kNoSquare && squares_[place].key != key) {
    place = (place + 1) & mask;
  }
  return place;
}

// Finds the square or takes a slot for it. The reference is good until the next call, which may
// grow the table and move the squares: with 16 slots, a call that finds 8 taken grows it.
uint32_t& GobjMemberIndex::FirstIn(uint64_t key) {
  if (2 * (squares_taken_ + 1) > squares_.size()) {
    FlatSlotsGrow(
        squares_, square_shift_, [](const Square& square) { return square.key != kNoSquare; },
        [this](const Square& square) { return PlaceOf(square.key); });
  }
  Square& square = squares_[PlaceOf(key)];
  if (square.key == kNoSquare) {
    square.key = key;
    ++squares_taken_;
  }
  return square.first;
}

const GobjMemberIndex::Square* GobjMemberIndex::FindSquare(uint64_t key) const {
  if (squares_.empty()) return nullptr;
  const Square& square = squares_[PlaceOf(key)];
  return square.key == key ? &square : nullptr;
}

GobjMemberIndex::Place GobjMemberIndex::PlaceFor(const GeoRect& rect) {
  const Span span = SpanOf(rect);
  for (int level = 0; level < kLevels; ++level) {
    const int shift = kShifts[level];
    // The shift rounds down for negative numbers too: -1 falls in column -1, where a division
    // would put it in column 0 together with 1.
    const int64_t column1 = span.x1 >> shift, column2 = span.x2 >> shift;
    const int64_t row1 = span.y1 >> shift, row2 = span.y2 >> shift;
    if ((column2 - column1 + 1) * (row2 - row1 + 1) > kMostSquares) continue;
    return {level, static_cast<int32_t>(column1), static_cast<int32_t>(row1),
            static_cast<int32_t>(column2), static_cast<int32_t>(row2)};
  }
  return {kWide};
}

void GobjMemberIndex::File(uint32_t id) {
  Entry& entry = entries_[id];
  entry.place = PlaceFor(entry.rect);
  const Place& place = entry.place;
  if (place.level == kWide) {
    entry.wide_at = static_cast<uint32_t>(wide_.size());
    wide_.push_back(id);
    return;
  }
  for (int64_t column = place.column1; column <= place.column2; ++column) {
    for (int64_t row = place.row1; row <= place.row2; ++row) {
      uint32_t& first = FirstIn(KeyOf(place.level, column, row));
      uint32_t node = free_node_;
      if (node == kNone) {
        node = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({id, first});
      } else {
        free_node_ = nodes_[node].next;
        nodes_[node] = {id, first};
      }
      first = node;
    }
  }
}

// Goes by the place that was filed, not by the rectangle, which Refresh has already replaced when
// it calls this. A square whose chain runs empty keeps its slot, so that searches running past it
// still work.
void GobjMemberIndex::Unfile(uint32_t id) {
  Entry& entry = entries_[id];
  const Place& place = entry.place;
  if (place.level == kWide) {
    const uint32_t moved = wide_.back();
    wide_[entry.wide_at] = moved;
    entries_[moved].wide_at = entry.wide_at;
    wide_.pop_back();
  } else if (place.level >= 0) {
    for (int64_t column = place.column1; column <= place.column2; ++column) {
      for (int64_t row = place.row1; row <= place.row2; ++row) {
        // Filed there, so the square is there.
        uint32_t* link = &squares_[PlaceOf(KeyOf(place.level, column, row))].first;
        while (nodes_[*link].id != id) link = &nodes_[*link].next;
        const uint32_t node = *link;
        *link = nodes_[node].next;
        nodes_[node].next = free_node_;
        free_node_ = node;
      }
    }
  }
  entry.place = {};
}

bool GobjMemberIndex::OnEdge(const GeoRect& rect) const {
  // A member that touches an edge of the bounds may be what holds it there, so its going calls for
  // a recount.
  return GeoRectMinX(rect) <= GeoRectMinX(bounds_) || GeoRectMinY(rect) <= GeoRectMinY(bounds_) ||
         GeoRectMaxX(rect) >= GeoRectMaxX(bounds_) || GeoRectMaxY(rect) >= GeoRectMaxY(bounds_);
}

void GobjMemberIndex::Refresh() {
  removed_ = 0;
  size_t moved = 0;
  for (const uint32_t id : dirty_) {
    Entry& entry = entries_[id];
    // Removed since, or listed twice and done already.
    if (!entry.member || !entry.dirty) continue;
    entry.dirty = false;
    const GeoRect rect = SymGetRect(*entry.member);
    const bool visible = !entry.member->Hidden();
    const bool filed = entry.place.level != kUnfiled;
    if (filed) {
      if (rect == entry.rect && visible == entry.visible) continue;
      if (entry.visible && Sized(entry.rect)) {
        --sized_;
        if (bounds_known_ && OnEdge(entry.rect)) bounds_known_ = false;
      }
    }
    // Stored even when the squares stay the same, because Meeting compares the rectangle itself.
    entry.rect = rect;
    entry.visible = visible;
    if (visible && Sized(rect)) {
      ++sized_;
      if (bounds_known_) bounds_ = GeoRectUnion(bounds_, rect);
    }
    // A small move keeps most members in the squares where they are. When most members move, such
    // as all of them together, filing all again from empty squares spares a search of each
    // square's chain for each.
    if (filed && PlaceFor(rect) == entry.place) continue;
    // Of 1000 filed members, the 501st that changes squares empties them.
    if (!emptied_ && filed && ++moved > std::max<size_t>(64, count_ / 2)) Empty();
    // Refile will file this one with the others, and counts sized_ from zero.
    if (emptied_) continue;
    if (filed) Unfile(id);
    File(id);
  }
  dirty_.clear();
  if (emptied_) Refile();
  if (order_stale_) Renumber();
#ifndef NDEBUG
  Check();
#endif
}

void GobjMemberIndex::Refile() {
  emptied_ = false;
  sized_ = 0;
  for (uint32_t id = 0; id < entries_.size(); ++id) {
    Entry& entry = entries_[id];
    if (!entry.member) continue;
    if (entry.dirty || entry.place.level == kUnfiled) {
      entry.dirty = false;
      entry.rect = SymGetRect(*entry.member);
      entry.visible = !entry.member->Hidden();
    }
    if (entry.visible && Sized(entry.rect)) ++sized_;
    File(id);
  }
  dirty_.clear();
}

void GobjMemberIndex::Renumber() {
  int64_t order = 0;
  for (const SymObject* member : group_.members) {
    entries_[member->filed_at].order = order;
    order += kSpacing;
  }
  order_stale_ = false;
}

// Gives the members in the order of the group's list, hidden ones included. No value means that
// the index cannot or should not answer, and the members have to be walked over; an empty list
// means that none meets the rectangle.
std::optional<std::vector<SymObject*>> GobjMemberIndex::Meeting(const GeoRect& rect,
                                                                int32_t slack) {
  if (spoilt_) return std::nullopt;
  const Span asked = SpanOf(rect, slack);
  // Counted before Refresh, so that a question too wide costs little. 256 squares are 16 by 16, or
  // 262,144 units each way; from 1,028 members on, a quarter of their count allows more.
  const int64_t first_squares = ((asked.x2 >> kShifts[0]) - (asked.x1 >> kShifts[0]) + 1) *
                                ((asked.y2 >> kShifts[0]) - (asked.y1 >> kShifts[0]) + 1);
  if (first_squares > std::max(kLeastSquaresToWalk, static_cast<int64_t>(count_) / 4)) {
    return std::nullopt;
  }
  Refresh();
  // When the counter wraps to 0, stamps of old questions could match new ones, so they are cleared
  // and the count starts at 1.
  if (++questions_ == 0) {
    for (Entry& entry : entries_) entry.seen = 0;
    questions_ = 1;
  }
  std::vector<uint32_t> found;
  const auto consider = [&](uint32_t id) {
    Entry& entry = entries_[id];
    // A member may lie in several of the squares, but is to be found once.
    if (entry.seen == questions_) return;
    entry.seen = questions_;
    if (Meet(SpanOf(entry.rect), asked)) found.push_back(id);
  };
  // A member is filed on a single level, which the question cannot know, so each level is
  // searched.
  for (int level = 0; level < kLevels; ++level) {
    const int shift = kShifts[level];
    for (int64_t column = asked.x1 >> shift; column <= asked.x2 >> shift; ++column) {
      for (int64_t row = asked.y1 >> shift; row <= asked.y2 >> shift; ++row) {
        const Square* square = FindSquare(KeyOf(level, column, row));
        for (uint32_t node = square ? square->first : kNone; node != kNone;) {
          consider(nodes_[node].id);
          node = nodes_[node].next;
        }
      }
    }
  }
  for (const uint32_t id : wide_) consider(id);
  std::ranges::sort(found, {}, [this](uint32_t id) { return entries_[id].order; });
  std::vector<SymObject*> members;
  members.reserve(found.size());
  for (const uint32_t id : found) members.push_back(entries_[id].member);
  return members;
}

// There is also no value when no visible member has a size.
std::optional<GeoRect> GobjMemberIndex::Bounds() {
  if (spoilt_) return std::nullopt;
  Refresh();
  if (!bounds_known_) {
    bounds_ = {};
    sized_ = 0;
    for (const Entry& entry : entries_) {
      if (!entry.member || !entry.visible || !Sized(entry.rect)) continue;
      bounds_ = GeoRectUnion(bounds_, entry.rect);
      ++sized_;
    }
    bounds_known_ = true;
  }
  if (sized_ == 0) return std::nullopt;
  return bounds_;
}

// Walks over the members and stops the program at the first mismatch. A rectangle that differs
// means that it changed without a Touch.
void GobjMemberIndex::Check() const {
  if (count_ != group_.members.size()) Fail("a member more or less");
  std::optional<int64_t> previous;
  int64_t sized = 0;
  GeoRect bounds;
  for (const SymObject* member : group_.members) {
    const Entry* filed = EntryOf(*member);
    if (!filed) Fail("a member without an entry");
    const Entry& entry = *filed;
    if (entry.dirty || entry.place.level == kUnfiled) Fail("a member not filed");
    if (previous && entry.order <= *previous) Fail("a member out of order");
    previous = entry.order;
    if (entry.rect != SymGetRect(*member)) Fail("a member filed where it no longer is");
    if (entry.visible == member->Hidden()) Fail("a member filed as shown or hidden wrongly");
    if (entry.visible && Sized(entry.rect)) {
      bounds = GeoRectUnion(bounds, entry.rect);
      ++sized;
    }
  }
  if (sized != sized_) Fail("a wrong count of the sized members");
  if (bounds_known_ && sized > 0 && bounds != bounds_) Fail("wrong bounds");
}

// Climbs to the outermost group and touches the member of it that holds the symbol. For a shape in
// a group in a diagram that is the group, whose rectangle may change with its parts. A symbol
// without an owner has no index to tell.
void GobjIndexTouch(const SymObject& symbol) {
  const SymObject* top = &symbol;
  const GobjGroup* group = symbol.owner;
  if (!group) return;
  while (group->owner) {
    top = group;
    group = group->owner;
  }
  if (group->index) group->index->Touch(*top);
}
