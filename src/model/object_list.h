// Lists of model objects that are kept: a view's tables, a rule's objects, a user's selection.
#pragma once

#include <cstdint>
#include <vector>

#include "foundation/flat_table.h"
#include "model/object.h"

// Holds each object once, in the order of adding. An object that is destroyed drops out by itself,
// and one flagged deleted is passed over. Adding, removing and asking take constant time.
class ObjList {
 public:
  ObjList() = default;
  template <typename T>
  ObjList(const std::vector<T*>& objects) {
    for (T* object : objects) Add(*object);
  }

  // These two answer whether the list changed.
  bool Add(DictObject& object);
  bool Remove(const DictObject& object);
  void Clear() { *this = {}; }

  bool Contains(const DictObject& object) const;
  // Lower for an object that was added earlier. The list must hold it.
  int PlaceOf(const DictObject& object) const { return PlaceFor(object.handle())->place; }
  bool Empty() const;
  PtrList<DictObject> All() const;
  template <typename T>
  PtrList<T> Of() const {
    return ObjListOfClass<T>(All());
  }

 private:
  // Of the entry of an object, with the generation of its handle, which tells it apart from the
  // objects that had its number before it: the list is asked without looking at its entries.
  struct Place {
    int place = -1;  // none, or removed
    uint32_t generation = 0;
  };

  // Null unless the list holds the object of that handle.
  const Place* PlaceFor(PoolHandle handle) const;
  Place& PlaceAt(uint32_t number);

  std::vector<Handle<DictObject>> entries_;
  // By handle number. A removed object keeps its place, which then holds no handle. Numbers are
  // given from 1 up, so that those of a long list mostly stand for their own places in a vector;
  // the rest go to a flat table, which alone would spread a list of a whole model over memory.
  std::vector<Place> dense_places_;
  FlatTable<Place> scattered_places_;
};

// Ignores case and accents. Objects of equal texts keep their order.
void ObjListSort(std::vector<DictObject*>& list, ObjText by);
template <typename T>
void ObjListSort(std::vector<T*>& list, ObjText by) {
  std::vector<DictObject*> sorted(list.begin(), list.end());
  ObjListSort(sorted, by);
  for (int i = 0; i < ListCount(list); ++i) list[i] = static_cast<T*>(sorted[i]);
}

// The next three answer whether the list changed. No `classes` means links of any class.
bool ObjListRemoveDanglingLinks(ObjList& list);
bool ObjListAddLinkEnds(ObjList& list);
// Adds the links between `object` and the other objects of the list.
bool ObjListCollectLinks(const DictObject& object, ObjList& list,
                         const std::vector<ObjClass>& classes);

// What becomes of a link whose end is not in the list.
enum class MissingEnds { kAdd, kDropLink };

// Settles the links that lack an end, then adds the links between the objects of the list.
void ObjListCompleteLinks(ObjList& list, const std::vector<ObjClass>& classes, MissingEnds missing);
