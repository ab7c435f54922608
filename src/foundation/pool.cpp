/*
 * Resolves a handle through a table of slots indexed by its number. A record takes a slot when
 * constructed and empties it when destroyed. The number may then go to another record, so a lookup
 * compares the generation too.
 */
#include "foundation/pool.h"

#include <queue>

#include <functional>
#include <vector>

#include "foundation/pool_numbers.h"

namespace {

struct Slot {
  PoolBlock* block = nullptr;
  uint32_t generation = 0;
};

struct Pool {
  std::vector<Slot> slots{1};  // by number; number 0 stays empty
  std::priority_queue<uint32_t, std::vector<uint32_t>, std::greater<>> free_numbers;
};

// Never destroyed, since records with static storage may outlive it.
Pool& ThePool() {
  static Pool& pool = *new Pool;
  return pool;
}

}  // namespace

PoolBlock::PoolBlock() {
  Pool& pool = ThePool();
  if (pool.free_numbers.empty()) {
    handle_.number = static_cast<uint32_t>(pool.slots.size());
    pool.slots.emplace_back();
  } else {
    handle_.number = pool.free_numbers.top();
    pool.free_numbers.pop();
  }
  Slot& slot = pool.slots[handle_.number];
  slot.block = this;
  handle_.generation = ++slot.generation;
}

PoolBlock::~PoolBlock() {
  // The generation stays in the slot for the next holder to raise: after number 5 of generation 1
  // comes 5 of generation 2, which old handles don't match.
  ThePool().slots[handle_.number].block = nullptr;
  ThePool().free_numbers.push(handle_.number);
}

PoolBlock* PoolHandleBlock(PoolHandle handle) {
  const std::vector<Slot>& slots = ThePool().slots;
  if (handle.number >= slots.size()) return nullptr;
  const Slot& slot = slots[handle.number];
  return slot.generation == handle.generation ? slot.block : nullptr;
}

uint32_t PoolHandleNumberLimit() { return static_cast<uint32_t>(ThePool().slots.size()); }
