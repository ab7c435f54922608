/*
 * Keeps an ordered list of model objects without duplicates and completes it with the links that
 * join them. Entries stand in the order of adding, and an index from handle number to entry
 * answers membership, so Add, Remove and Contains all go through PlaceFor. The functions on links
 * walk a copy made by All, which lets them change the list as they go.
 */
#include "model/object_list.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

bool IsLive(Handle<DictObject> object) { return object && !object->IsDeleted(); }

bool IsOfClass(const DictObject& object, const std::vector<ObjClass>& classes) {
  return classes.empty() || std::count(classes.begin(), classes.end(), object.Class()) > 0;
}

bool LacksEnd(const ObjList& list, const DictLink& link) {
  const auto lacks = [&list](const DictObject* end) { return end && !list.Contains(*end); };
  return lacks(link.First()) || lacks(link.Second());
}

}  // namespace

const ObjList::Place* ObjList::PlaceFor(PoolHandle handle) const {
  const uint32_t number = handle.number;
  // The vector may have grown over a number that was filed in the table earlier, so a vacant place
  // in it sends the search on to the table.
  const Place* place = number < dense_places_.size() && dense_places_[number].place >= 0
                           ? &dense_places_[number]
                           : scattered_places_.Find(number);
  return place && place->place >= 0 && place->generation == handle.generation ? place : nullptr;
}

// The vector reaches no further than a few times the entries, so that a short list of objects made
// late in a large model keeps them all in the table.
ObjList::Place& ObjList::PlaceAt(uint32_t number) {
  constexpr size_t kLeastReach = 1024;
  // With 300 entries the reach is 4 * 300 + 1024 = 2224: number 2000 gets a place in the vector,
  // number 5000 goes to the table.
  const size_t reach = 4 * entries_.size() + kLeastReach;
  if (number >= dense_places_.size() && number < reach) {
    dense_places_.resize(std::min(std::max<size_t>(number + 1, 2 * dense_places_.size()), reach));
  }
  return number < dense_places_.size() ? dense_places_[number] : scattered_places_[number];
}

bool ObjList::Add(DictObject& object) {
  if (Contains(object)) return false;
  const PoolHandle handle = object.handle();
  PlaceAt(handle.number) = {ListCount(entries_), handle.generation};
  entries_.push_back(&object);
  return true;
}

bool ObjList::Remove(const DictObject& object) {
  const Place* held = PlaceFor(object.handle());
  if (!held) return false;
  Place& place = const_cast<Place&>(*held);
  // The entry is emptied and not erased, since erasing would shift the later entries away from
  // their recorded places.
  entries_[place.place] = {};
  place.place = -1;
  return true;
}

bool ObjList::Contains(const DictObject& object) const { return PlaceFor(object.handle()); }

bool ObjList::Empty() const { return std::none_of(entries_.begin(), entries_.end(), IsLive); }

PtrList<DictObject> ObjList::All() const {
  PtrList<DictObject> all;
  for (Handle<DictObject> entry : entries_) {
    if (IsLive(entry)) all.push_back(entry.Get());
  }
  return all;
}

void ObjListSort(std::vector<DictObject*>& list, ObjText by) {
  std::vector<std::pair<std::string, DictObject*>> keyed;
  for (DictObject* object : list) keyed.emplace_back(StrUpper(object->Text(by)), object);
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    return StrCollate(a.first, b.first, Case::kExact) < 0;
  });
  for (int i = 0; i < ListCount(list); ++i) list[i] = keyed[i].second;
}

bool ObjListRemoveDanglingLinks(ObjList& list) {
  bool changed = false;
  for (DictObject* object : list.All()) {
    const DictLink* link = object->AsLink();
    if (link && LacksEnd(list, *link)) changed |= list.Remove(*link);
  }
  return changed;
}

bool ObjListAddLinkEnds(ObjList& list) {
  PtrList<DictObject> objects = list.All();
  const int count_before = ListCount(objects);
  // An end may be a link in its turn, so the walk takes in what it adds.
  for (int i = 0; i < ListCount(objects); ++i) {
    DictLink* link = objects[i]->AsLink();
    if (!link) continue;
    for (DictObject* end : {link->First(), link->Second()}) {
      // Add is true only for an end that is new to the list, so links that end on each other
      // cannot keep the walk going.
      if (end && list.Add(*end)) objects.push_back(end);
    }
  }
  return ListCount(objects) > count_before;
}

bool ObjListCollectLinks(const DictObject& object, ObjList& list,
                         const std::vector<ObjClass>& classes) {
  std::vector<std::pair<int, DictLink*>> found;
  for (DictLink* link : object.referrers) {
    const DictObject* other = link->First() == &object ? link->Second() : link->First();
    if (link->IsDeleted() || !IsOfClass(*link, classes)) continue;
    // Contains has to pass before PlaceOf below, which reads the place without a check. Links from
    // the object to itself, and those whose other end is a link, are left out.
    if (!other || other == &object || other->AsLink() || !list.Contains(*other)) continue;
    found.emplace_back(list.PlaceOf(*other), link);
  }
  // Links are added in the order of their other ends: with ends at places 5 and 2, the link to 2
  // comes first, whatever the order of the referrers.
  std::stable_sort(found.begin(), found.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  bool changed = false;
  for (const auto& [place, link] : found) changed |= list.Add(*link);
  return changed;
}

void ObjListCompleteLinks(ObjList& list, const std::vector<ObjClass>& classes,
                          MissingEnds missing) {
  if (missing == MissingEnds::kAdd) {
    ObjListAddLinkEnds(list);
  } else {
    ObjListRemoveDanglingLinks(list);
  }
  // All is taken once, after the ends are settled, so ends just added are visited and links added
  // here are not. A link met again from its second end is refused by Add.
  for (DictObject* object : list.All()) ObjListCollectLinks(*object, list, classes);
}
