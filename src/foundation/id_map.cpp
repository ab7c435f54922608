#include "foundation/id_map.h"

#include <algorithm>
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
    scattered_.Insert(id, record.handle());
  }
}

// An id that was scattered before the vector reached it stays in the table.
PoolHandle IdMap::HandleOf(uint32_t id) const {
  if (id < dense_.size() && dense_[id].number != 0) return dense_[id];
  const PoolHandle* scattered = scattered_.Find(id);
  return scattered ? *scattered : PoolHandle{};
}

IdMaps& IdMapShared() {
  static IdMaps maps;
  return maps;
}
