// What a grid files in its squares, by column and row: the squares in one table open to the next
// free slot, and what lies in each in a chain through blocks of nodes, so that the few squares that
// a query passes are found without a node and a division for each, and filing a long line in many
// squares takes no block of its own for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/flat_table.h"

template <typename Item>
class GridSquares {
 public:
  // Files the item last in the square.
  void File(int32_t column, int32_t row, const Item& item) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    const uint64_t key = KeyOf(column, row);
    Slot& slot = slots_[PlaceOf(key)];
    const uint32_t added = AddNode(item);
    if (slot.first == kNone) {
      slot = {key, added, added};
      ++count_;
    } else {
      NodeAt(slot.last).next = added;
      slot.last = added;
    }
  }

  // The item filed last in the square; null when it has none.
  const Item* Last(int32_t column, int32_t row) const {
    const Slot* slot = Find(column, row);
    return slot ? &NodeAt(slot->last).item : nullptr;
  }

  // The first item of the square, in the order filed, for which `test` holds; null when none does.
  template <typename Test>
  const Item* FirstIn(int32_t column, int32_t row, Test test) const {
    const Slot* slot = Find(column, row);
    for (uint32_t at = slot ? slot->first : kNone; at != kNone;) {
      const Node& node = NodeAt(at);
      if (test(node.item)) return &node.item;
      at = node.next;
    }
    return nullptr;
  }

  // Calls `each` with every item of the square, in the order filed.
  template <typename Each>
  void ForEachIn(int32_t column, int32_t row, Each each) const {
    FirstIn(column, row, [&](const Item& item) {
      each(item);
      return false;
    });
  }

  // Counts a look at the square and gives the looks that it has had, this one included; 0 for a
  // square that holds nothing, which keeps no count.
  uint32_t Look(int32_t column, int32_t row) {
    if (slots_.empty()) return 0;
    Slot& slot = slots_[PlaceOf(KeyOf(column, row))];
    if (slot.first == kNone) return 0;
    if (slot.looks != UINT32_MAX) ++slot.looks;
    return slot.looks;
  }

  uint32_t Looks(int32_t column, int32_t row) const {
    const Slot* slot = Find(column, row);
    return slot ? slot->looks : 0;
  }

 private:
  static constexpr uint32_t kNone = UINT32_MAX;

  struct Slot {
    uint64_t key = 0;
    uint32_t first = kNone;  // kNone marks a free slot
    uint32_t last = kNone;
    uint32_t looks = 0;
  };

  struct Node {
    Item item;
    uint32_t next;
  };

  // The nodes lie in blocks of this many, the first of which grows to it: a grid of a large
  // diagram's lines, which pass millions of squares, never copies its nodes, nor holds them twice
  // while it grows, and its blocks fit in the room that the heap has free.
  static constexpr int kBlockBits = 16;
  static constexpr uint32_t kBlockSize = uint32_t{1} << kBlockBits;

  const Node& NodeAt(uint32_t at) const { return blocks_[at >> kBlockBits][at & (kBlockSize - 1)]; }
  Node& NodeAt(uint32_t at) { return blocks_[at >> kBlockBits][at & (kBlockSize - 1)]; }

  // The number of the node.
  uint32_t AddNode(const Item& item) {
    if (blocks_.empty() || blocks_.back().size() == kBlockSize) {
      blocks_.emplace_back();
      if (blocks_.size() > 1) blocks_.back().reserve(kBlockSize);
    }
    const auto added =
        static_cast<uint32_t>((blocks_.size() - 1) * kBlockSize + blocks_.back().size());
    blocks_.back().push_back({item, kNone});
    return added;
  }

  static uint64_t KeyOf(int32_t column, int32_t row) {
    return (uint64_t{static_cast<uint32_t>(column)} << 32) | static_cast<uint32_t>(row);
  }

  const Slot* Find(int32_t column, int32_t row) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[PlaceOf(KeyOf(column, row))];
    return slot.first != kNone ? &slot : nullptr;
  }

  // The slot of the key, or the free one where it would go: the high bits of a product that both
  // the column and the row stir, so that neighbouring squares spread over the table.
  size_t PlaceOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t mixed = (key >> 32) * uint64_t{0x9E3779B97F4A7C15} +
                           (key & 0xFFFFFFFF) * uint64_t{0xC2B2AE3D27D4EB4F};
    size_t place = static_cast<size_t>(mixed >> shift_);
    while (slots_[place].first != kNone && slots_[place].key != key) place = (place + 1) & mask;
    return place;
  }

  void Grow() {
    FlatSlotsGrow(
        slots_, shift_, [](const Slot& slot) { return slot.first != kNone; },
        [this](const Slot& slot) { return PlaceOf(slot.key); });
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  std::vector<std::vector<Node>> blocks_;
  size_t count_ = 0;  // of the squares that hold something
  int shift_ = 64;    // that leaves the bits of a slot's place
};
