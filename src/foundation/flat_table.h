// A table of values by 32-bit keys in one block, open to the next free slot. A file gives hundreds
// of thousands of ids, and a node for each would spread them over the whole heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename Value>
class FlatTable {
 public:
  // Key 0 marks a free slot and is never stored. Adds the value unless the key has one, and gives
  // the key's value with whether it was added.
  std::pair<Value*, bool> Insert(uint32_t key, Value value) {
    if (2 * (count_ + 1) > slots_.size()) Grow();
    Slot& slot = slots_[PlaceOf(key)];
    if (slot.key == key) return {&slot.value, false};
    slot = {key, std::move(value)};
    ++count_;
    return {&slot.value, true};
  }

  // Null when the key has no value.
  const Value* Find(uint32_t key) const {
    if (key == 0 || slots_.empty()) return nullptr;
    const Slot& slot = slots_[PlaceOf(key)];
    return slot.key == key ? &slot.value : nullptr;
  }

 private:
  struct Slot {
    uint32_t key = 0;
    Value value{};
  };

  // The slot of the key, or the free one where it would go. The high bits of the product, which
  // every bit of the key stirs, spread keys of a pattern over the table.
  size_t PlaceOf(uint32_t key) const {
    const size_t mask = slots_.size() - 1;
    size_t place = (key * uint64_t{0x9E3779B97F4A7C15}) >> shift_;
    while (slots_[place].key != 0 && slots_[place].key != key) place = (place + 1) & mask;
    return place;
  }

  void Grow() {
    constexpr int kFirstBits = 6;
    const int bits = slots_.empty() ? kFirstBits : 64 - shift_ + 1;
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size_t{1} << bits));
    shift_ = 64 - bits;
    for (Slot& slot : old) {
      if (slot.key != 0) slots_[PlaceOf(slot.key)] = std::move(slot);
    }
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  int shift_ = 64;           // that leaves the bits of a slot's place
  size_t count_ = 0;
};
