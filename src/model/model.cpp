#include "model/model.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "diagram/container.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "model/message_vars.h"
#include "model/object.h"
#include "model/object_store.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "platform/window.h"

namespace {

int32_t g_last_model_id = 0;

ObjectStore& StoreOf(const ModelRecord& model) { return *ModelGetRoot(model).store; }

void LeaveFamily(ModelRecord& model) {
  SubModelDetach(model);
  while (!model.sub_models.empty()) SubModelDetach(*model.sub_models.back());
}

bool HasChanges(const ModelRecord* model) {
  return ModelIsModified(*model) || (model->diagram && GobjIsChanged(*model->diagram.Get()));
}

bool MakeTextUnique(DictObject& object, ObjText which) {
  std::string candidate = object.Text(which);
  int number = 1;
  while (ModelFind(object.Model(), object.Class(), which, candidate, &object)) {
    candidate = ObjNumberedText(object.Text(which), ++number, kMaxNameLength);
  }
  object.SetText(which, candidate);
  return number > 1;
}

}  // namespace

ModelRecord::ModelRecord() : store(std::make_unique<ObjectStore>()) {}

ModelRecord::~ModelRecord() {
  LeaveFamily(*this);
  while (!store->attachments.empty()) {
    ModelSetAttachment(*this, store->attachments.back().key, nullptr);
  }
}

std::unique_ptr<ModelRecord> ModelCreate(ObjClass class_id, Window window) {
  ObjInstallSymbolHooks();
  auto model = std::make_unique<ModelRecord>();
  ObjectStore::Identify(*model, class_id, *model);
  if (g_last_model_id < INT32_MAX) ++g_last_model_id;
  model->id = model->persistent_id = model->number = g_last_model_id;
  ObjSetDefaultNameCode(*model);
  model->creation_date = model->modification_date = DateNow();
  model->window = window;
  return model;
}

void ModelDelete(ModelRecord& model) {
  LeaveFamily(model);
  if (const auto destroying = ObjGetClassDesc(model).destroying) destroying(model);
  model.store->Clear();
  model.members.Clear();
  model.description.clear();
  model.annotation.clear();
}

ModelRecord& ModelGetRoot(ModelRecord& model) { return model.parent ? *model.parent : model; }

const ModelRecord& ModelGetRoot(const ModelRecord& model) {
  return model.parent ? *model.parent : model;
}

void ModelForgetIds() { g_last_model_id = 0; }

void ModelSetModelIdLoad(ModelRecord& model, int32_t id) {
  model.id = id;
  g_last_model_id = std::max(g_last_model_id, id);
}

void ModelSetPersistentIdLoad(ModelRecord& model, int32_t persistent_id) {
  model.persistent_id = persistent_id;
  g_last_model_id = std::max(g_last_model_id, persistent_id);
}

void ModelRenewPersistentId(ModelRecord& model) {
  if (g_last_model_id < INT32_MAX) ++g_last_model_id;
  model.persistent_id = g_last_model_id;
}

void ModelSetObjectIdLoad(DictObject& object, int32_t id) {
  object.id = id;
  int32_t& last_id = object.Model().last_object_id;
  last_id = std::max(last_id, id);
}

void ModelSetModified(ModelRecord& model, bool modified) {
  model.flags.Set(ObjFlag::kUnsaved, modified);
  if (!modified) return;
  model.flags.Set(ObjFlag::kModified);
  if (!ObjIsLoading()) model.modification_date = DateNow();
}

bool ModelIsModified(const ModelRecord& model) { return model.flags.Has(ObjFlag::kUnsaved); }

void ModelSetModifiedAll(ModelRecord& model, bool modified) {
  ModelRecord& root = ModelGetRoot(model);
  ModelSetModified(root, modified);
  for (ModelRecord* sub_model : root.sub_models) ModelSetModified(*sub_model, modified);
}

bool ModelIsChanged(const ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  return HasChanges(&root) ||
         std::any_of(root.sub_models.begin(), root.sub_models.end(), HasChanges);
}

void ModelNoteChange(DictObject& object) {
  // Beyond this, walking everything costs less than walking the list.
  constexpr size_t kMostListed = 4096;
  ModelChanges& changes = object.Model().changes;
  if (changes.all) return;
  if (ObjIsLoading() || changes.objects.size() >= kMostListed) {
    changes = {};
    return;
  }
  changes.objects.emplace_back(&object);
}

ModelChanges ModelTakeChanges(const ModelRecord& model) {
  return std::exchange(ModelGetRoot(model).changes, {.objects = {}, .all = false});
}

void ModelTakeIdentity(ModelRecord& made, const ModelRecord& source) {
  ObjCopyNameCode(made, source);
  made.label = source.label;
  made.project_id = source.project_id;
  made.project_name = source.project_name;
  made.project_code = source.project_code;
  made.author = source.author;
}

void ModelUpdateTitle(const ModelRecord& model) {
  if (!model.window) return;
  ModelSetVarName(model);
  const StringId caption = model.Name().empty() ? model.captions.unnamed : model.captions.named;
  WinSetText(model.window, StrLoadResExpanded(caption));
}

namespace {

// Whether the links that end at the object have been listed again since it was taken, as it was
// taken from the position given on.
bool IsRelisted(const DictObject& object, const ModelRecord& root, int first) {
  return &object.Model() == &root && ObjectStore::PositionOf(object) >= first;
}

// Lists the link among those that end at its ends, as ObjSetLinkEnds does, at the ends that have
// been taken from the position given on; an end that was the model's before lists it already.
void ListAtTakenEnds(DictLink& link, const ModelRecord& root, int first) {
  DictObject* const first_end = link.First();
  DictObject* const second_end = link.Second();
  if (first_end && IsRelisted(*first_end, root, first)) first_end->referrers.push_back(&link);
  if (second_end && second_end != first_end && IsRelisted(*second_end, root, first)) {
    second_end->referrers.push_back(&link);
  }
}

bool EndsAreTaken(const DictLink& link, const ModelRecord& root) {
  return (!link.First() || &link.First()->Model() == &root) &&
         (!link.Second() || &link.Second()->Model() == &root);
}

}  // namespace

void ModelTakeObjects(ModelRecord& model, const std::vector<DictObject*>& objects,
                      const std::function<void(DictObject&)>& taken) {
  ModelRecord& root = ModelGetRoot(model);
  // Each object taken would leave the index of its source's names and codes and join the model's,
  // and again as it is renamed: at 10,000 tables those look-ups leave the processor's cache. The
  // indexes are built again as they are next used, from the objects as they are then.
  if (!objects.empty()) StoreOf(objects.front()->Model()).DropTextIndexes();
  root.store->DropTextIndexes();
  int first = 0;  // the position of the first taken
  // The links that end at each are listed again in the order of their new positions, as they
  // come, in the walk that takes them: a walk of its own over a million objects would leave the
  // processor's cache. That needs each link to come after its ends, as it does in a file.
  bool ends_first = true;
  for (DictObject* object : objects) {
    std::unique_ptr<DictObject> owned = StoreOf(object->Model()).Take(*object);
    ObjectStore::Identify(*object, object->Class(), root);
    if (root.last_object_id < INT32_MAX) ++root.last_object_id;
    object->id = object->persistent_id = root.last_object_id;
    root.store->Add(std::move(owned));
    if (object == objects.front()) first = ObjectStore::PositionOf(*object);
    ModelNoteChange(*object);
    object->referrers.clear();
    if (taken) taken(*object);
    DictLink* link = object->AsLink();
    if (!link || !ends_first) continue;
    ends_first = EndsAreTaken(*link, root);
    if (ends_first) ListAtTakenEnds(*link, root, first);
  }
  if (!ends_first) {
    for (DictObject* object : objects) object->referrers.clear();
    for (DictObject* object : objects) {
      if (DictLink* link = object->AsLink()) ListAtTakenEnds(*link, root, first);
    }
  }
  ModelSetModified(root);
}

int ModelObjectCount(const ModelRecord& model) { return StoreOf(model).Count(); }

PtrList<DictObject> ModelListAll(const ModelRecord& model) { return StoreOf(model).All(); }

PtrList<DictObject> ModelListOfClass(const ModelRecord& model, ObjClass class_id) {
  return StoreOf(model).OfClass(class_id);
}

int ModelCountOfClass(const ModelRecord& model, ObjClass class_id, int most) {
  return StoreOf(model).CountOfClass(class_id, most);
}

DictObject* ModelFind(const ModelRecord& model, ObjClass class_id, ObjText which,
                      std::string_view text, const DictObject* excluded) {
  return StoreOf(model).Find(class_id, which, text, excluded);
}

DictLink* ModelFindLinkByCode(const ModelRecord& model, ObjClass class_id, const DictObject* first,
                              const DictObject* second, std::string_view code,
                              const DictObject* excluded) {
  if (!first && !second) {
    DictObject* found = ModelFind(model, class_id, ObjText::kCode, code, excluded);
    return found ? found->AsLink() : nullptr;
  }
  for (DictLink* link : (first ? first : second)->referrers) {
    if (link->Class() != class_id || link == excluded || link->IsDeleted()) continue;
    if ((first && link->First() != first) || (second && link->Second() != second)) continue;
    if (link->Code() == code) return link;
  }
  return nullptr;
}

bool ModelMakeUnique(DictObject& object, Unique what) {
  const bool code_changed = MakeTextUnique(object, ObjText::kCode);
  const bool name_changed = what == Unique::kCodeAndName && MakeTextUnique(object, ObjText::kName);
  return code_changed || name_changed;
}

std::string ObjNumberedText(std::string_view text, int number, int max_length) {
  const std::string suffix = StrFromLong(number);
  return StrTruncate(text, std::max(0, max_length - static_cast<int>(suffix.size()))) + suffix;
}

void* ModelFindAttachment(const ModelRecord& model, const void* key) {
  for (const ObjectStore::Attachment& attachment : StoreOf(model).attachments) {
    if (attachment.key == key) return attachment.record.get();
  }
  return nullptr;
}

void ModelSetAttachment(const ModelRecord& model, const void* key, std::shared_ptr<void> record) {
  auto& attachments = StoreOf(model).attachments;
  // Dies last, when the list is in order again: its destructor may look for other attachments.
  std::shared_ptr<void> replaced;
  const auto old = std::find_if(attachments.begin(), attachments.end(),
                                [key](const auto& attachment) { return attachment.key == key; });
  if (old != attachments.end()) {
    replaced = std::move(old->record);
    attachments.erase(old);
  }
  if (record) attachments.push_back({key, std::move(record)});
}
