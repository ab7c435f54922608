// Letting the user choose one object, or several, from a list of their names and codes.
#pragma once

#include <vector>

#include "model/model.h"
#include "ui/lists/data_list.h"

struct ObjChoice {
  ObjClass class_id = ObjClass::kNone;
  std::vector<DictObject*> objects;
  StringId caption{};                  // none for "List of Tables" and the like
  const DictObject* parent = nullptr;  // when they are its parts; the caption then names it
  bool multiple = false;
};

// Empty when the user cancels or selects nothing.
PtrList<DictObject> DictListDialog(Window owner, const ObjChoice& choice);

template <typename T>
T* DictListChooseOne(Window owner, const std::vector<T*>& objects, StringId caption = {},
                     const DictObject* parent = nullptr) {
  const ObjChoice choice{T::kClass, {objects.begin(), objects.end()}, caption, parent};
  return ObjCast<T>(PtrListGetAt(DictListDialog(owner, choice), 0));
}

template <typename T>
PtrList<T> DictListChooseSeveral(Window owner, const std::vector<T*>& objects,
                                 StringId caption = {}) {
  return ObjListOfClass<T>(DictListDialog(owner, {.class_id = T::kClass,
                                                  .objects = {objects.begin(), objects.end()},
                                                  .caption = caption,
                                                  .multiple = true}));
}

// One of all the model's objects of the class.
template <typename T>
T* DictListDialogSimple(Window owner, const ModelRecord& model) {
  return DictListChooseOne<T>(owner, ModelListOfClass<T>(model));
}

// One of the parts of `parent`, such as the columns of a table.
template <typename T>
T* DictListDialogOfParent(Window owner, const DictObject& parent) {
  PtrList<T> parts = LinksOf<T>(parent);
  std::erase_if(parts, [&](const T* part) { return part->First() != &parent; });
  return DictListChooseOne<T>(owner, parts, {}, &parent);
}

// Several of the model's objects of the class that are not yet rows of the list.
template <typename T>
PtrList<T> DictListDialogOfRows(const DataTblList& list, const ModelRecord& model,
                                StringId caption = {}) {
  ObjList others = ModelListOfClass<T>(model);
  for (const auto& row : list.table.rows) {
    if (const T* object = row->user_data.template As<T>()) others.Remove(*object);
  }
  return DictListChooseSeveral<T>(list.dialog, others.Of<T>(), caption);
}
