/*
 * Ties sub-models to their root and answers which objects belong to a model. The root's list and
 * the sub-model's parent pointer mirror each other, so attaching and detaching change both. The
 * queries branch on ModelIsSubModel: a sub-model answers from its member set, a root from the
 * objects that name it as their model. Links join a sub-model through SubModelCheckLink, which
 * wants their ends to be members first, so objects have to be added before SubModelAddLinks is
 * called.
 */
#include "model/sub_model.h"

#include "diagram/container.h"
#include "model/classes.h"
#include "model/object_symbols.h"

void SubModelAttach(ModelRecord& model, ModelRecord& sub_model) {
  ModelRecord& root = ModelGetRoot(model);
  if (&root == &sub_model) return;
  // One that is already attached leaves its old root first, so attaching it twice still leaves a
  // single entry in the list.
  SubModelDetach(sub_model);
  sub_model.parent = &root;
  root.sub_models.push_back(&sub_model);

  sub_model.project_id = root.project_id;
  sub_model.project_name = root.project_name;
  sub_model.project_code = root.project_code;
  if (sub_model.author.empty()) sub_model.author = root.author;
  if (root.diagram && sub_model.diagram) {
    GobjAttachChild(*root.diagram.Get(), *sub_model.diagram.Get());
  }
}

void SubModelDetach(ModelRecord& sub_model) {
  if (!ModelIsSubModel(sub_model)) return;
  // The list is reached through parent, so the entry has to go before the pointer is cleared.
  PtrListRemove(sub_model.parent->sub_models, &sub_model);
  sub_model.parent = nullptr;
  if (sub_model.diagram) GobjDetachChild(*sub_model.diagram.Get());
}

bool ModelHasSubModels(const ModelRecord& model) { return !ModelGetRoot(model).sub_models.empty(); }

bool ModelHasObject(const ModelRecord& model, const DictObject& object) {
  return ModelIsSubModel(model) ? model.members.Contains(object) : &object.Model() == &model;
}

PtrList<DictObject> ModelListOwn(const ModelRecord& model) {
  return ModelIsSubModel(model) ? model.members.All() : ModelListAll(model);
}

PtrList<DictObject> ModelListOfClassOwn(const ModelRecord& model, ObjClass class_id) {
  if (!ModelIsSubModel(model)) return ModelListOfClass(model, class_id);
  PtrList<DictObject> members = model.members.All();
  std::erase_if(members, [=](const DictObject* object) { return object->Class() != class_id; });
  return members;
}

void SubModelAddObject(ModelRecord& model, DictObject& object) {
  if (ModelIsSubModel(model) && ObjGetClassDesc(object).sub_model_member) {
    model.members.Add(object);
  }
}

void ModelRemoveOwnObject(ModelRecord& model, const DictObject& object) {
  model.members.Remove(object);
}

bool SubModelCheckLink(ModelRecord& model, DictLink& link) {
  const DictClassDesc& desc = ObjGetClassDesc(link);
  if (!ModelIsSubModel(model) || link.IsDeleted() || !desc.has_symbol || !desc.sub_model_member) {
    return false;
  }
  for (const DictObject* end : {link.First(), link.Second()}) {
    // An end that is null does not keep the link out, only one that exists and is not a member.
    if (end && !model.members.Contains(*end)) return false;
  }
  return model.members.Add(link);
}

void SubModelAddLinks(ModelRecord& model) {
  for (DictObject* object : ModelListAll(model)) {
    if (DictLink* link = object->AsLink()) SubModelCheckLink(model, *link);
  }
}

void SubModelFilterList(const ModelRecord& model, ObjList& list) {
  PtrList<DictObject> kept = list.All();
  std::erase_if(kept, [&](const DictObject* object) { return !ModelHasObject(model, *object); });
  list = kept;
}

bool SubModelReleaseObject(ModelRecord& model, DictObject& object, Release what) {
  if (!ModelHasObject(model, object)) return false;
  // Only a root destroys the object. A sub-model gives up the symbols and the membership, and the
  // object lives on in the root.
  if (what == Release::kObject && !ModelIsSubModel(model)) {
    ObjDestroy(object);
    return true;
  }
  ObjDeleteSymbolsIn(object, model);
  if (what == Release::kObject) ModelRemoveOwnObject(model, object);
  return true;
}
