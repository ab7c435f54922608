#include "foundation/id_map.h"

#include <algorithm>
#include <bit>
#include <utility>

namespace {

// How far the vector may reach beyond twice the ids that it holds, so that a few ids far apart
// cannot make it large.
constexpr size_t kDenseReach = 4096;

}  // namespace

void IdMap::Add(uint32_t id, PoolBlock& record) {
  if (id == 0 || HandleOf(id).number != 0) return;
  if (id >= dense_.size() && id < 2 * dense_count_ + kDenseReach) {
    dense_.resize(std::min<size_t>(std::max<size_t>(id + 1, 2 * dense_.size()),
                                   2 * dense_count_ + kDenseReach));
  }
  if (id < dense_.size()) {
    dense_[id] = record.handle();
    ++dense_count_;
  } else {
    AddScattered(id, record.handle());
  }
}

void IdMap::AddScattered(uint32_t id, PoolHandle handle) {
  if (2 * (scattered_ + 1) > slots_.size()) {
    std::vector<Slot> old =
        std::exchange(slots_, std::vector<Slot>(std::max<size_t>(64, 2 * slots_.size())));
    shift_ = 32 - std::countr_zero(slots_.size());
    for (const Slot& slot : old) {
      if (slot.id != 0) slots_[PlaceOf(slot.id)] = slot;
    }
  }
  slots_[PlaceOf(id)] = {id, handle};
  ++scattered_;
}

// An id that was scattered before the vector reached it stays in the table.
PoolHandle IdMap::HandleOf(uint32_t id) const {
  if (id < dense_.size() && dense_[id].number != 0) return dense_[id];
  if (id == 0 || slots_.empty()) return {};
  const Slot& slot = slots_[PlaceOf(id)];
  return slot.id == id ? slot.handle : PoolHandle{};
}

// Ids of a pattern are spread over the table.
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
