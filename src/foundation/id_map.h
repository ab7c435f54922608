// While a file or a clipboard image is read, its objects and symbols refer to each other by the ids
// that were stored with them. The readers register what they create here, and look it up later.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/flat_table.h"
#include "foundation/pool.h"

class IdMap {
 public:
  // The first record of an id keeps it. Id 0 is never registered.
  void Add(uint32_t id, PoolBlock& record);

  // Null when the record is unknown, gone or not a T.
  template <typename T>
  T* Find(uint32_t id) const {
    return dynamic_cast<T*>(PoolHandleBlock(HandleOf(id)));
  }

  void Clear() { *this = {}; }

 private:
  // Most ids of a file follow each other from 1 and stand for their own places in a vector; the
  // rest go to a flat table. The vector begins at the first id, for a map that is made again for
  // each object copied holds a few ids from far into the model.
  PoolHandle HandleOf(uint32_t id) const;

  std::vector<PoolHandle> dense_;  // by id, from base_
  uint32_t base_ = 0;
  size_t dense_count_ = 0;
  FlatTable<PoolHandle> scattered_;
};

// The maps that all readers share.
struct IdMaps {
  IdMap objects;
  IdMap objects_by_second_id;
  IdMap symbols;
};

IdMaps& IdMapShared();

// Empties the shared maps when a reading begins and when it ends.
struct [[nodiscard]] IdMapScope {
  IdMapScope() { IdMapShared() = {}; }
  IdMapScope(const IdMapScope&) = delete;
  IdMapScope& operator=(const IdMapScope&) = delete;
  ~IdMapScope() { IdMapShared() = {}; }
};

inline void IdMapAdd1(uint32_t id, PoolBlock& object) { IdMapShared().objects.Add(id, object); }
inline void IdMapAdd2(uint32_t id, PoolBlock& object) {
  IdMapShared().objects_by_second_id.Add(id, object);
}
inline void IdMapAdd12(uint32_t id, uint32_t second_id, PoolBlock& object) {
  IdMapAdd1(id, object);
  IdMapAdd2(second_id, object);
}
inline void IdMapAdd3(uint32_t id, PoolBlock& symbol) { IdMapShared().symbols.Add(id, symbol); }

template <typename T>
T* IdMapFind1(uint32_t id) {
  return IdMapShared().objects.Find<T>(id);
}

template <typename T>
T* IdMapFind2(uint32_t id) {
  return IdMapShared().objects_by_second_id.Find<T>(id);
}

template <typename T>
T* IdMapFind3(uint32_t id) {
  return IdMapShared().symbols.Find<T>(id);
}
