// A list that most records leave empty, such as the further symbols of a model object. Until its
// first element it costs a pointer, where a vector would cost three. It reads as the vector it
// holds.
#pragma once

#include <memory>
#include <vector>

template <typename T>
class RareList {
 public:
  RareList() = default;
  RareList(const RareList& other) { *this = other; }
  RareList(RareList&&) noexcept = default;
  RareList& operator=(const RareList& other) {
    if (this != &other) items_ = other.empty() ? nullptr : std::make_unique<std::vector<T>>(other);
    return *this;
  }
  RareList& operator=(RareList&&) noexcept = default;

  const std::vector<T>& vec() const { return items_ ? *items_ : Empty(); }
  operator const std::vector<T>&() const { return vec(); }
  auto begin() const { return vec().begin(); }
  auto end() const { return vec().end(); }
  bool empty() const { return !items_ || items_->empty(); }
  size_t size() const { return items_ ? items_->size() : 0; }

  void push_back(T item) { Edit().push_back(std::move(item)); }
  // Removes the elements that `remove` holds to, and the memory of the list once none is left.
  template <typename Predicate>
  void EraseIf(Predicate remove) {
    if (!items_) return;
    std::erase_if(*items_, remove);
    if (items_->empty()) items_.reset();
  }

 private:
  std::vector<T>& Edit() {
    if (!items_) items_ = std::make_unique<std::vector<T>>();
    return *items_;
  }
  static const std::vector<T>& Empty() {
    static const std::vector<T> empty;
    return empty;
  }

  std::unique_ptr<std::vector<T>> items_;
};
