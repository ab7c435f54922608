// Handles to the records that exist by the thousand and refer to each other: model objects and
// symbols. A handle outlives its record safely: it then resolves to null.
#pragma once

#include <cstdint>

struct PoolHandle {
  uint32_t number = 0;      // 1-based; freed numbers are given again, lowest first
  uint32_t generation = 0;  // tells the holders of one number apart

  bool operator==(const PoolHandle&) const = default;
};

// The base of a record that has a handle. A copy is another record, with a handle of its own.
class PoolBlock {
 public:
  PoolBlock();
  PoolBlock(const PoolBlock&) : PoolBlock() {}
  PoolBlock& operator=(const PoolBlock&) { return *this; }
  virtual ~PoolBlock();

  PoolHandle handle() const { return handle_; }

 private:
  PoolHandle handle_;
};

// Null for no handle and for a record that is gone.
PoolBlock* PoolHandleBlock(PoolHandle handle);

// A typed handle. It can be declared and copied where T is still incomplete.
template <typename T>
class Handle {
 public:
  Handle() = default;
  Handle(T* record) : handle_(record ? record->PoolBlock::handle() : PoolHandle{}) {}

  T* Get() const { return static_cast<T*>(PoolHandleBlock(handle_)); }
  T* operator->() const { return Get(); }
  explicit operator bool() const { return PoolHandleBlock(handle_) != nullptr; }
  bool operator==(const Handle&) const = default;
  bool operator==(const T* record) const { return Get() == record; }

 private:
  PoolHandle handle_;
};
