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
  if (dense_.empty()) base_ = id;
  if (id >= base_) {
    const size_t place = id - base_;
    if (place >= dense_.size() && place < 2 * dense_count_ + kDenseReach) {
      dense_.resize(std::min<size_t>(std::max<size_t>(place + 1, 2 * dense_.size()),
                                     2 * dense_count_ + kDenseReach));
    }
    if (place < dense_.size()) {
      dense_[place] = record.handle();
      ++dense_count_;
      return;
    }
  }
  scattered_.Insert(id, record.handle());
}

// An id that was scattered before the vector reached it stays in the table.
PoolHandle IdMap::HandleOf(uint32_t id) const {
  if (id >= base_ && id - base_ < dense_.size() && dense_[id - base_].number != 0) {
    return dense_[id - base_];
  }
  const PoolHandle* scattered = scattered_.Find(id);
  return scattered ? *scattered : PoolHandle{};
}

IdMaps& IdMapShared() {
  static IdMaps maps;
  return maps;
}
