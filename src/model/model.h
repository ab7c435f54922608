// The model record: its objects, the lookups among them, its modified marks and its attachments.
// Unless it says otherwise, an operation on a sub-model works on the root model.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/date.h"
#include "model/object.h"
#include "model/object_list.h"
#include "platform/files.h"
#include "platform/ids.h"
#include "platform/types.h"

class ObjectStore;
struct GobjContainer;

inline constexpr int kMaxVersionLength = 8;

struct ModelCaptions {
  StringId named{};
  StringId unnamed{};
};

// What has changed in a root model's objects since its windows last caught up with it: the objects
// whose name or code, ends, order of links or deletion changed. Past a few thousand, and while a
// file is read, they are no longer listed and everything counts as changed.
struct ModelChanges {
  std::vector<Handle<DictObject>> objects;
  bool all = true;  // a new model has not been shown yet
};

struct ModelRecord : DictObject {
  static constexpr ObjClass kClass = ObjClass::kModel;

  ModelRecord();
  ~ModelRecord() override;

  std::string type_text;  // "Physical Data Model"
  int32_t project_id = 0;
  std::string project_name;
  std::string project_code;
  std::string label;
  std::string author;
  std::string version;
  DateTime creation_date = 0;
  DateTime modification_date = 0;
  DateTime third_date = 0;    // carried through files unchanged
  int access = 0;             // likewise; 1 is private
  std::string file_path;      // empty until it is saved
  std::string proposed_path;  // what the first Save offers, for a model made from another's file
  // The damaged file that the model is the part of, which was all that could be read of it.
  std::string damaged_path;
  // Of that file as it was read or last written, to tell whether another program has written it.
  std::optional<SysFileStamp> file_stamp;
  int32_t last_object_id = 0;

  // What a physical model is generated for.
  std::string options;
  std::string dbms_name;
  std::string def_file;
  std::string begin_script;
  std::string end_script;

  // The window that shows the model owns the diagram.
  Window window;
  Handle<GobjContainer> diagram;
  ModelCaptions captions;

  // See model/sub_model.h.
  ModelRecord* parent = nullptr;
  PtrList<ModelRecord> sub_models;
  ObjList members;

  // Of a root model. The windows' record of what they still have to show, not a part of the model.
  mutable ModelChanges changes;

  std::unique_ptr<ObjectStore> store;
};

// The class must be registered.
std::unique_ptr<ModelRecord> ModelCreate(ObjClass class_id, Window window = {});
// Empties a root model of its objects, texts, extended attributes and journal; its symbols are the
// caller's to delete. A sub-model leaves its root and loses its members.
void ModelDelete(ModelRecord& model);

ModelRecord& ModelGetRoot(ModelRecord& model);
const ModelRecord& ModelGetRoot(const ModelRecord& model);
inline bool ModelIsSubModel(const ModelRecord& model) { return model.parent != nullptr; }

// Give a record the id that a file holds for it, and see to it that no later one gets the same.
void ModelSetModelIdLoad(ModelRecord& model, int32_t id);
void ModelSetPersistentIdLoad(ModelRecord& model, int32_t persistent_id);
// Once no model is left: the ids start again from the first.
void ModelForgetIds();
// A persistent id that no model has had.
void ModelRenewPersistentId(ModelRecord& model);
void ModelSetObjectIdLoad(DictObject& object, int32_t id);

// Of this very model. Marking also sets the modification date.
void ModelSetModified(ModelRecord& model, bool modified = true);
bool ModelIsModified(const ModelRecord& model);
// Of the root and its sub-models.
void ModelSetModifiedAll(ModelRecord& model, bool modified);
// Whether there is anything to save: in the model, its sub-models or their diagrams.
bool ModelIsChanged(const ModelRecord& model);

// Notes a change of the object in its root model (see ModelChanges).
void ModelNoteChange(DictObject& object);
// What has changed since the last call, which starts the record afresh.
ModelChanges ModelTakeChanges(const ModelRecord& model);

// Sets the caption of the model's window.
void ModelUpdateTitle(const ModelRecord& model);

// What a model made from another takes of it: name, code, label, project and author.
void ModelTakeIdentity(ModelRecord& made, const ModelRecord& source);

// ---- Objects, in the order of their creation ----

// Moves objects of another root model to the end of this one's root in that order, as though it
// had made them one after the other: each with a fresh id, and the links that end at each in the
// order in which they came. Their texts, fields and links go with them; every link that ends at
// one of them must be among them. It costs least when each link comes after its ends, as in a file.
// `taken` is called with each as soon as it is the model's, before the next is taken and while
// the links that end at it are yet to be listed again.
void ModelTakeObjects(ModelRecord& model, const std::vector<DictObject*>& objects,
                      const std::function<void(DictObject&)>& taken = {});

// Counts those flagged deleted too.
int ModelObjectCount(const ModelRecord& model);
PtrList<DictObject> ModelListAll(const ModelRecord& model);
PtrList<DictObject> ModelListOfClass(const ModelRecord& model, ObjClass class_id);
// How many ModelListOfClass would list, counted no further than `most`: whether there are any
// does not walk them all.
int ModelCountOfClass(const ModelRecord& model, ObjClass class_id, int most);

// The store lists the objects of the class and none that is deleted, so that none is looked at
// again: in a large model each would be a read from memory.
template <typename T>
PtrList<T> ModelListOfClass(const ModelRecord& model) {
  const PtrList<DictObject> objects = ModelListOfClass(model, T::kClass);
  PtrList<T> list;
  list.reserve(objects.size());
  for (DictObject* object : objects) list.push_back(static_cast<T*>(object));
  return list;
}

template <typename T>
PtrList<T> ModelListOfClassSorted(const ModelRecord& model, ObjText by) {
  PtrList<T> list = ModelListOfClass<T>(model);
  ObjListSort(list, by);
  return list;
}

// ---- Lookups: the first object that matches, without a scan ----

// Names are compared ignoring case and accents, codes exactly.
DictObject* ModelFind(const ModelRecord& model, ObjClass class_id, ObjText which,
                      std::string_view text, const DictObject* excluded = nullptr);
// A null end matches any.
DictLink* ModelFindLinkByCode(const ModelRecord& model, ObjClass class_id, const DictObject* first,
                              const DictObject* second, std::string_view code,
                              const DictObject* excluded = nullptr);

template <typename T>
T* ModelFindByName(const ModelRecord& model, std::string_view name,
                   const DictObject* excluded = nullptr) {
  return static_cast<T*>(ModelFind(model, T::kClass, ObjText::kName, name, excluded));
}

template <typename T>
T* ModelFindByCode(const ModelRecord& model, std::string_view code,
                   const DictObject* excluded = nullptr) {
  return static_cast<T*>(ModelFind(model, T::kClass, ObjText::kCode, code, excluded));
}

enum class Unique { kCode, kCodeAndName };

// Appends 2, 3, ... until no other object of the class has the text. True when one was changed.
bool ModelMakeUnique(DictObject& object, Unique what);
// The text with a number at its end, cut so that both fit in `max_length`.
std::string ObjNumberedText(std::string_view text, int number, int max_length);

// ---- Attachments ----
// What higher layers keep with a root model, one record of each type: its DBMS definition, its
// generation options, its connection. They are destroyed with the model, the latest first.

template <typename T>
inline char g_attachment_key;  // its address stands for the type

void* ModelFindAttachment(const ModelRecord& model, const void* key);
// A null record removes the attachment.
void ModelSetAttachment(const ModelRecord& model, const void* key, std::shared_ptr<void> record);

template <typename T>
T* ModelFindAttachment(const ModelRecord& model) {
  return static_cast<T*>(ModelFindAttachment(model, &g_attachment_key<T>));
}

// Created on first use, with its default values.
template <typename T>
T& ModelAttachment(const ModelRecord& model) {
  if (!ModelFindAttachment<T>(model)) {
    ModelSetAttachment(model, &g_attachment_key<T>, std::make_shared<T>());
  }
  return *ModelFindAttachment<T>(model);
}

template <typename T>
void ModelDropAttachment(const ModelRecord& model) {
  ModelSetAttachment(model, &g_attachment_key<T>, nullptr);
}
