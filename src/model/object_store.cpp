/*
 * Owns the objects of a model in one vector of slots and finds them by class or by text. Add gives
 * an object the next slot and Take empties it without closing the gap, so the positions kept in
 * class lists and text indexes stay valid. Find builds a text index at its first look-up; from
 * then on Add, Take, IndexText and UnindexText maintain it until it is dropped.
 */
#include "model/object_store.h"

#include <utility>

#include "foundation/text.h"

namespace {

constexpr ObjText kBothTexts[] = {ObjText::kName, ObjText::kCode};

// Names are found in any case.
template <typename Use>
void WithKey(std::string_view text, ObjText which, Use use) {
  if (which == ObjText::kName) {
    // The upper-case text is a temporary that lives until `use` returns, so `use` must not keep
    // the view.
    use(std::string_view(StrUpper(text)));
  } else {
    use(text);
  }
}

}  // namespace

void ObjectStore::Holders::Add(int position) {
  if (first == kNoIndex || position == first) {
    first = position;
    return;
  }
  if (position < first) std::swap(position, first);
  more.insert(position);
}

// When the lowest goes, the next takes over: 3 with {7, 9} becomes 7 with {9}. kNoIndex in `first`
// tells UnindexText to erase the key.
void ObjectStore::Holders::Remove(int position) {
  if (position != first) {
    more.erase(position);
  } else if (more.empty()) {
    first = kNoIndex;
  } else {
    first = *more.begin();
    more.erase(more.begin());
  }
}

void ObjectStore::Insert(TextIndex& index, std::string_view text, ObjText which, int position) {
  WithKey(text, which, [&](std::string_view key) {
    auto holders = index.find(key);
    if (holders == index.end()) holders = index.emplace(std::string(key), Holders{}).first;
    holders->second.Add(position);
  });
}

void ObjectStore::Identify(DictObject& object, ObjClass class_id, ModelRecord& owner) {
  object.class_ = class_id;
  object.owner_ = &owner;
}

DictObject& ObjectStore::Add(std::unique_ptr<DictObject> object) {
  object->position_ = ListCount(objects_);
  ClassList& list = ListOf(object->Class());
  list.positions.push_back(object->position_);
  for (ObjText which : kBothTexts) {
    if (auto& index = list.indexes[static_cast<int>(which)]) {
      Insert(*index, object->Text(which), which, object->position_);
    }
  }
  ++count_;
  return *objects_.emplace_back(std::move(object));
}

std::unique_ptr<DictObject> ObjectStore::Take(DictObject& object) {
  if (object.position_ == kNoIndex) return nullptr;
  // The texts leave the indexes while position_ still names the slot; the last line clears it, and
  // a second Take then returns null.
  for (ObjText which : kBothTexts) UnindexText(object, which);
  --count_;
  return std::move(objects_[std::exchange(object.position_, kNoIndex)]);
}

void ObjectStore::Clear() {
  // The room goes too, for a model is emptied to make way for another.
  decltype(objects_)().swap(objects_);
  classes_.clear();
  count_ = 0;
}

void ObjectStore::IndexText(const DictObject& object, ObjText which) {
  if (auto& index = IndexOf(object.Class(), which)) {
    Insert(*index, object.Text(which), which, object.position_);
  }
}

// Looks under the text that the object has now, so a rename must call this before the text changes
// and IndexText after.
void ObjectStore::UnindexText(const DictObject& object, ObjText which) {
  auto& index = IndexOf(object.Class(), which);
  if (!index) return;
  WithKey(object.Text(which), which, [&](std::string_view key) {
    const auto holders = index->find(key);
    if (holders == index->end()) return;
    holders->second.Remove(object.position_);
    if (holders->second.first == kNoIndex) index->erase(holders);
  });
}

void ObjectStore::DropTextIndexes() {
  for (ClassList& list : classes_) {
    for (auto& index : list.indexes) index.reset();
  }
}

PtrList<DictObject> ObjectStore::All() const {
  PtrList<DictObject> all;
  for (const auto& object : objects_) {
    if (object && !object->IsDeleted()) all.push_back(object.get());
  }
  return all;
}

PtrList<DictObject> ObjectStore::OfClass(ObjClass class_id, Deleted deleted) {
  std::vector<int>& positions = ListOf(class_id).positions;
  // Take leaves its position behind in the class list. Vacated ones are weeded out here, so that
  // the loop below finds an object at each that is left.
  std::erase_if(positions, [this](int position) { return !objects_[position]; });
  PtrList<DictObject> found;
  found.reserve(positions.size());
  for (int position : positions) {
    DictObject* object = objects_[position].get();
    if (deleted == Deleted::kInclude || !object->IsDeleted()) found.push_back(object);
  }
  return found;
}

// Being const, it steps over vacated positions instead of erasing them. With `most` 1 it stops
// after the first live object, enough to tell whether there is one.
int ObjectStore::CountOfClass(ObjClass class_id, int most) const {
  const auto place = static_cast<size_t>(class_id);
  if (place >= classes_.size()) return 0;
  int count = 0;
  for (int position : classes_[place].positions) {
    if (count == most) break;
    const DictObject* object = objects_[position].get();
    if (object && !object->IsDeleted()) ++count;
  }
  return count;
}

DictObject* ObjectStore::Find(ObjClass class_id, ObjText which, std::string_view text,
                              const DictObject* excluded) {
  auto& index = IndexOf(class_id, which);
  if (!index) {
    index.emplace();
    for (int position : ListOf(class_id).positions) {
      if (objects_[position]) IndexText(*objects_[position], which);
    }
  }
  DictObject* found = nullptr;
  WithKey(text, which, [&](std::string_view key) {
    const auto holders = index->find(key);
    if (holders == index->end()) return;
    // Objects flagged deleted stay in the index until they are taken, so a holder must be tested.
    // Positions are tried in rising order: of several usable holders the one added earliest is
    // found.
    const auto usable = [&](int position) {
      DictObject* object = objects_[position].get();
      if (object == excluded || object->IsDeleted()) return false;
      found = object;
      return true;
    };
    if (usable(holders->second.first)) return;
    for (int position : holders->second.more) {
      if (usable(position)) return;
    }
  });
  return found;
}

ObjectStore::ClassList& ObjectStore::ListOf(ObjClass class_id) {
  const auto place = static_cast<size_t>(class_id);
  // Growing classes_ can move the lists, so a reference from here may not outlast the first
  // request for a higher class id.
  if (place >= classes_.size()) classes_.resize(place + 1);
  return classes_[place];
}

std::optional<ObjectStore::TextIndex>& ObjectStore::IndexOf(ObjClass class_id, ObjText which) {
  return ListOf(class_id).indexes[static_cast<int>(which)];
}
