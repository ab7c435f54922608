// A sub-model shows some of its root's objects, its members, in a diagram of its own. The query
// window has one. Whoever creates a sub-model owns it; it leaves its root when either is destroyed.
#pragma once

#include "model/model.h"

// The sub-model takes the root's project and, when it has none, its author. When both have a
// diagram, the sub-model's becomes a child of the root's.
void SubModelAttach(ModelRecord& model, ModelRecord& sub_model);
void SubModelDetach(ModelRecord& sub_model);
bool ModelHasSubModels(const ModelRecord& model);

// The "own" objects of a sub-model are its members, and those of a root model are all.
bool ModelHasObject(const ModelRecord& model, const DictObject& object);
PtrList<DictObject> ModelListOwn(const ModelRecord& model);
PtrList<DictObject> ModelListOfClassOwn(const ModelRecord& model, ObjClass class_id);

template <typename T>
PtrList<T> ModelListOfClassOwn(const ModelRecord& model) {
  return ObjListOfClass<T>(ModelListOfClassOwn(model, T::kClass));
}

// These two do nothing for a root model.
void SubModelAddObject(ModelRecord& model, DictObject& object);
void ModelRemoveOwnObject(ModelRecord& model, const DictObject& object);

// Adds a link that has symbols when its ends are members. True when it was added.
bool SubModelCheckLink(ModelRecord& model, DictLink& link);
// The same for every link of the root.
void SubModelAddLinks(ModelRecord& model);
// Keeps only the model's own objects.
void SubModelFilterList(const ModelRecord& model, ObjList& list);

enum class Release { kSymbol, kObject };

// Takes an object's symbols off the model's diagram. With Release::kObject the object also leaves
// a sub-model, or is destroyed in a root model. False when it is not the model's own.
bool SubModelReleaseObject(ModelRecord& model, DictObject& object, Release what);
