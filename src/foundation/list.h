// A vector with a cursor, for walks that remove as they go and for lists with a current element.
// A read-only walk is a range-for, and a list that needs neither is a plain std::vector.
#pragma once

#include <algorithm>
#include <utility>
#include <vector>

inline constexpr int kNoIndex = -1;

template <typename T>
struct List : std::vector<T> {
  using std::vector<T>::vector;
  int cursor = kNoIndex;
};

// Pointers to records that are owned elsewhere.
template <typename T>
using PtrList = List<T*>;

template <typename T>
int ListCount(const std::vector<T>& list) {
  return static_cast<int>(list.size());
}

template <typename T>
bool ListHasIndex(const std::vector<T>& list, int index) {
  return index >= 0 && index < ListCount(list);
}

template <typename T>
T* ListGetAt(std::vector<T>& list, int index) {
  return ListHasIndex(list, index) ? &list[index] : nullptr;
}

template <typename T>
void ListRewind(List<T>& list) {
  list.cursor = kNoIndex;
}

template <typename T>
T* ListCurrent(List<T>& list) {
  return ListGetAt(list, list.cursor);
}

// Past either end the cursor is rewound and the result is null.
template <typename T>
T* ListNext(List<T>& list) {
  if (++list.cursor >= ListCount(list)) ListRewind(list);
  return ListCurrent(list);
}

template <typename T>
T* ListPrev(List<T>& list) {
  list.cursor = (list.cursor == kNoIndex ? ListCount(list) : list.cursor) - 1;
  return ListCurrent(list);
}

// An index outside the list appends.
template <typename T>
void ListInsertAt(std::vector<T>& list, int index, std::type_identity_t<T> element) {
  list.insert(ListHasIndex(list, index) ? list.begin() + index : list.end(), std::move(element));
}

// The cursor steps back with the elements, so a walk goes on with the one that followed.
template <typename T>
void ListRemoveAt(List<T>& list, int index) {
  if (!ListHasIndex(list, index)) return;
  list.erase(list.begin() + index);
  if (list.cursor >= index) --list.cursor;
}

template <typename T>
void ListRemoveCurrent(List<T>& list) {
  ListRemoveAt(list, list.cursor);
}

template <typename T>
void ListClear(List<T>& list) {
  list = {};
}

template <typename T>
T* PtrListGetAt(const std::vector<T*>& list, int index) {
  return ListHasIndex(list, index) ? list[index] : nullptr;
}

template <typename T>
T* PtrListNext(PtrList<T>& list) {
  return ListNext(list) ? list[list.cursor] : nullptr;
}

template <typename T>
T* PtrListPrev(PtrList<T>& list) {
  return ListPrev(list) ? list[list.cursor] : nullptr;
}

template <typename T>
int PtrListIndexOf(const std::vector<T*>& list, const std::type_identity_t<T>* record) {
  const auto found = std::find(list.begin(), list.end(), record);
  return found == list.end() ? kNoIndex : static_cast<int>(found - list.begin());
}

template <typename T>
bool PtrListContains(const std::vector<T*>& list, const std::type_identity_t<T>* record) {
  return PtrListIndexOf(list, record) != kNoIndex;
}

template <typename T>
bool PtrListRemove(PtrList<T>& list, const std::type_identity_t<T>* record) {
  const int index = PtrListIndexOf(list, record);
  ListRemoveAt(list, index);
  return index != kNoIndex;
}

// The elements in between shift by one place. False when the record or the index is not there.
template <typename T>
bool PtrListMoveTo(std::vector<T*>& list, std::type_identity_t<T>* record, int index) {
  const int from = PtrListIndexOf(list, record);
  if (from == kNoIndex || !ListHasIndex(list, index)) return false;
  list.erase(list.begin() + from);
  list.insert(list.begin() + index, record);
  return true;
}
