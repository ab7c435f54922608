#include "foundation/id_map.h"

#include <algorithm>
#include <bit>
#include <utility>

void IdMap::Add(uint32_t id, PoolBlock& record) {
  if (id == 0) return;
  if (2 * (count_ + 1) > slots_.size()) {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
    shift_ = 32 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
      if (slot.id != 0) slots_[PlaceOf(slot.id)] = slot;
    }
  }
  Slot& slot = slots_[PlaceOf(id)];
  if (slot.id != 0) return;
  slot = {id, record.handle()};
  ++count_;
}

PoolHandle IdMap::HandleOf(uint32_t id) const {
  if (id == 0 || slots_.empty()) return {};
  const Slot& slot = slots_[PlaceOf(id)];
  return slot.id == id ? slot.handle : PoolHandle{};
}

// Ids that follow each other are spread over the table, and those of a pattern too.
size_t IdMap::PlaceOf(uint32_t id) const {
  const size_t mask = slots_.size() - 1;
  size_t place = static_cast<uint32_t>(id * 2654435769U) >> shift_;
  while (slots_[place].id != 0 && slots_[place].id != id) place = (place + 1) & mask;
  return place;
}

IdMaps& IdMapShared() {
  static IdMaps maps;
  return maps;
}
