// The lists of a grid's squares by column and row, in one table open to the next free slot, so
// that the few squares that a query passes are found without a node and a division for each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename List>
class GridSquares {
 public:
  // Null when nothing was filed in that square.
  const List* Find(int32_t column, int32_t row) const {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[PlaceOf(KeyOf(column, row))];
    return slot.index != 0 ? &lists_[slot.index - 1] : nullptr;
  }

  // The square's list, made empty when it had none.
  List& At(int32_t column, int32_t row) {
    if (2 * (lists_.size() + 1) > slots_.size()) Grow();
    const uint64_t key = KeyOf(column, row);
    Slot& slot = slots_[PlaceOf(key)];
    if (slot.index == 0) {
      lists_.emplace_back();
      slot = {key, static_cast<uint32_t>(lists_.size())};
    }
    return lists_[slot.index - 1];
  }

 private:
  struct Slot {
    uint64_t key = 0;
    uint32_t index = 0;  // of the list, from 1; 0 marks a free slot
  };

  static uint64_t KeyOf(int32_t column, int32_t row) {
    return (uint64_t{static_cast<uint32_t>(column)} << 32) | static_cast<uint32_t>(row);
  }

  // The slot of the key, or the free one where it would go: the high bits of a product that both
  // the column and the row stir, so that neighbouring squares spread over the table.
  size_t PlaceOf(uint64_t key) const {
    const size_t mask = slots_.size() - 1;
    const uint64_t mixed = (key >> 32) * uint64_t{0x9E3779B97F4A7C15} +
                           (key & 0xFFFFFFFF) * uint64_t{0xC2B2AE3D27D4EB4F};
    size_t place = static_cast<size_t>(mixed >> shift_);
    while (slots_[place].index != 0 && slots_[place].key != key) place = (place + 1) & mask;
    return place;
  }

  void Grow() {
    constexpr int kFirstBits = 6;
    const int bits = slots_.empty() ? kFirstBits : 64 - shift_ + 1;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size_t{1} << bits));
    shift_ = 64 - bits;
    for (const Slot& slot : old) {
      if (slot.index != 0) slots_[PlaceOf(slot.key)] = slot;
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  std::vector<List> lists_;
  int shift_ = 64;  // that leaves the bits of a slot's place
};
