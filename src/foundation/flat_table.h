// A table of values by 32-bit keys in one block, open to the next free slot. A file gives hundreds
// of thousands of ids, and a node for each would spread them over the whole heap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

// Makes the first block of an open table (64 slots), or doubles it, and puts each slot that
// `taken` holds back at the place that `place_of` gives it in the new block. `shift` is what
// leaves the bits of a place in the high bits of a 64-bit product, and follows the size.
template <typename Slot, typename Taken, typename PlaceOf>
void FlatSlotsGrow(std::vector<Slot>& slots, int& shift, Taken taken, PlaceOf place_of) {
  constexpr int kFirstBits = 6;
  const int bits = slots.empty() ? kFirstBits : 64 - shift + 1;
  std::vector<Slot> old = std::exchange(slots, std::vector<Slot>(size_t{1} << bits));
  shift = 64 - bits;
  for (Slot& slot : old) {
    if (taken(slot)) slots[place_of(slot)] = std::move(slot);
  }
}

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

  // The key's value, made empty for a key that has none.
  Value& operator[](uint32_t key) { return *Insert(key, Value{}).first; }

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
    FlatSlotsGrow(
        slots_, shift_, [](const Slot& slot) { return slot.key != 0; },
        [this](const Slot& slot) { return PlaceOf(slot.key); });
  }

  std::vector<Slot> slots_;  // a power of two of them, at most half of them taken
  int shift_ = 64;           // that leaves the bits of a slot's place
  size_t count_ = 0;
};
