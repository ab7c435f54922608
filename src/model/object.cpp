/*
 * Takes objects from creation to deletion and keeps the store's lookups, the referrer lists of
 * link ends and the root model's record of changes in step with them. Creation goes through
 * Create, which numbers and names the object before the store gets it. Deletion starts at
 * ObjDestroy, which either frees the record or leaves it flagged; both ways share Dismantle, which
 * recurses into the links that end at the object. Two counters, raised by scope objects, hold back
 * default names.
 */
#include "model/object.h"

#include <unordered_set>

#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/classes.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "model/object_store.h"
#include "model/object_symbols.h"

namespace {

// Counters rather than switches, so that scopes can be nested and the inner one's end does not
// cancel the outer.
int g_loading_depth = 0;
int g_named_by_caller = 0;

// One link's end may be the end of another, so the list can lose any of its members on the way.
void DestroyReferrers(DictObject& object, void (*destroy)(DictObject&)) {
  const std::vector<Handle<DictLink>> links(object.referrers.begin(), object.referrers.end());
  for (Handle<DictLink> link : links) {
    if (link) destroy(*link.Get());
  }
}

void Dismantle(DictObject& object, void (*destroy_link)(DictObject&)) {
  // Flagged before anything else, so that MarkDeleted returns at once if the recursion through the
  // links comes back to this object.
  object.flags.Set(ObjFlag::kDeleted);
  ModelNoteChange(object);
  if (const auto destroying = ObjGetClassDesc(object).destroying) destroying(object);
  ObjDeleteExaValues(object);
  DestroyReferrers(object, destroy_link);
  ObjDeleteSymbols(object);
  ModelSetModified(object.Model());
}

void Free(DictObject& object) {
  // The store gives up the object first, but `taken` keeps it alive while Dismantle still reads
  // it; it dies on return, after its links.
  const std::unique_ptr<DictObject> taken = object.Model().store->Take(object);
  if (!taken) return;
  Dismantle(object, Free);
  // Last, so that the steps above still see both ends. Without it the ends would keep a dangling
  // pointer among their referrers.
  if (DictLink* link = object.AsLink()) ObjSetLinkEnds(*link, nullptr, nullptr);
}

// The record stays, so that the model's file tells of its deletion.
void MarkDeleted(DictObject& object) {
  // A hidden object goes on although it is flagged deleted already: clearing kHidden turns a
  // deletion that could be undone into a final one.
  if (object.IsDeleted() && !object.flags.Has(ObjFlag::kHidden)) return;
  object.flags.Clear(ObjFlag::kHidden);
  // The links go through ObjDestroy, so each is kept or freed by its own kNew flag. A link that is
  // kept stays among its ends' referrers.
  Dismantle(object, ObjDestroy);
}

// Named before it is added, the object's texts are indexed once, as they stay. `name` gives them
// to it.
template <typename Name>
DictObject& Create(ModelRecord& model, ObjClass class_id, Name name) {
  ModelRecord& root = ModelGetRoot(model);
  std::unique_ptr<DictObject> object = DictFindClass(class_id)->allocate();
  ObjectStore::Identify(*object, class_id, root);
  // A file may have left the counter at its very end.
  if (root.last_object_id < INT32_MAX) ++root.last_object_id;
  object->id = object->persistent_id = root.last_object_id;
  // The id must be set by now, because the default name is made from it: with the counter at 11
  // before, the object gets id 12 and a name ending in _12.
  name(*object);
  ModelSetModified(root);
  return root.store->Add(std::move(object));
}

DictLink& Ends(DictLink& link, DictObject& first, DictObject* second) {
  ObjSetLinkEnds(link, &first, second);
  return link;
}

}  // namespace

void DictObject::SetText(ObjText which, std::string_view text) {
  text = text.substr(0, kMaxNameLength);
  // Most objects have the same text for both, which they then share as it stands.
  const SharedText& other = which == ObjText::kName ? code_ : name_;
  if (text == other.str()) {
    Replace(which, other);
  } else {
    Replace(which, SharedText(text));
  }
}

// SetText would find a text no longer than a name where the record holds it.
void DictObject::TakeText(ObjText which, const SharedText& text) {
  // A longer text has to be cut, so it cannot be shared as it stands.
  if (text.size() > kMaxNameLength) return SetText(which, text.str());
  Replace(which, text);
}

void DictObject::Replace(ObjText which, const SharedText& text) {
  // An object without a position is not in the store yet, so there is nothing to unindex or to
  // note.
  ObjectStore* store = position_ == kNoIndex ? nullptr : owner_->store.get();
  // The old text must still be in place here, and the new one by the time of IndexText.
  if (store) store->UnindexText(*this, which);
  (which == ObjText::kName ? name_ : code_) = text;
  if (store) {
    store->IndexText(*this, which);
    ModelNoteChange(*this);
  }
}

ModelRecord& DictObject::Model() const { return ModelGetRoot(*owner_); }

DictObject& ObjCreate(ModelRecord& model, ObjClass class_id) {
  return Create(model, class_id, [](DictObject& object) {
    if (!ObjIsLoading() && g_named_by_caller == 0) ObjSetDefaultNameCode(object);
  });
}

DictObject& ObjCreate(ModelRecord& model, ObjClass class_id, const ObjNameCode& texts) {
  return Create(model, class_id, [&texts](DictObject& object) {
    object.SetName(texts.name);
    object.SetCode(texts.code);
  });
}

DictObject& ObjCreateNamedAs(ModelRecord& model, ObjClass class_id, const DictObject& namesake) {
  return Create(model, class_id,
                [&namesake](DictObject& object) { ObjCopyNameCode(object, namesake); });
}

// The class must be one of links, since AsLink gives null for any other. The link is already named
// and in the store when it gets its ends.
DictLink& ObjCreateLink(ObjClass class_id, DictObject& first, DictObject* second) {
  return Ends(*ObjCreate(first.Model(), class_id).AsLink(), first, second);
}

DictLink& ObjCreateLink(ObjClass class_id, const ObjNameCode& texts, DictObject& first,
                        DictObject* second) {
  return Ends(*ObjCreate(first.Model(), class_id, texts).AsLink(), first, second);
}

void ObjDestroy(DictObject& object) {
  if (CfgKeepMarkedRows() && !object.flags.Has(ObjFlag::kNew)) return MarkDeleted(object);
  Free(object);
}

void ObjSetLinkEnds(DictLink& link, DictObject* first, DictObject* second) {
  ModelNoteChange(link);
  for (DictObject* end : {link.first_, link.second_, first, second}) {
    if (end) ModelNoteChange(*end);
  }
  for (DictObject* old_end : {link.first_, link.second_}) {
    // An end that stays is left alone, so the link keeps its place there; changing only the second
    // end does not move a column within its table.
    if (old_end && old_end != first && old_end != second) std::erase(old_end->referrers, &link);
  }
  const auto is_new = [&link](DictObject* end) {
    return end && end != link.first_ && end != link.second_;
  };
  if (is_new(first)) first->referrers.push_back(&link);
  // A link with the same object at both ends is listed there once. The old ends are overwritten
  // only after this, as is_new compares with them.
  if (is_new(second) && second != first) second->referrers.push_back(&link);
  link.first_ = first;
  link.second_ = second;
}

void ObjOrderLinks(DictObject& object, const std::vector<DictLink*>& order) {
  ModelNoteChange(object);
  std::unordered_set<DictLink*> unnamed(object.referrers.begin(), object.referrers.end());
  std::vector<DictLink*> named;
  for (DictLink* link : order) {
    // Duplicates and links that do not end here fail to erase and are dropped, so `named` has
    // exactly as many links as there are places to refill.
    if (unnamed.erase(link)) named.push_back(link);
  }
  auto next = named.begin();
  for (DictLink*& place : object.referrers) {
    // With referrers A x B y C and the order C, A, B, the result is C x A y B: x and y, not named,
    // keep their places.
    if (!unnamed.contains(place)) place = *next++;
  }
}

void ObjSetModified(DictObject& object) {
  object.flags.Set(ObjFlag::kModified);
  ModelSetModified(object.Model());
}

void ObjSetDefaultNameCode(DictObject& object) {
  const std::string name = ObjGetCodePrefix(object) + "_" + StrFromLong(object.id);
  object.SetName(name);
  object.SetCode(StrUpper(name));
}

void ObjCopyNameCode(DictObject& target, const DictObject& source) {
  target.TakeText(ObjText::kName, source.NameText());
  target.TakeText(ObjText::kCode, source.CodeText());
}

void ObjCopyNameCodeTexts(DictObject& target, const DictObject& source) {
  ObjCopyNameCode(target, source);
  target.description = source.description;
  target.annotation = source.annotation;
}

ObjLoadingScope::ObjLoadingScope() { ++g_loading_depth; }
ObjLoadingScope::~ObjLoadingScope() { --g_loading_depth; }

bool ObjIsLoading() { return g_loading_depth > 0; }

ObjNamedByCaller::ObjNamedByCaller(bool named) : named_(named) {
  // A false argument makes the scope do nothing, so a caller can decide at run time; the
  // destructor goes by the same stored value.
  if (named_) ++g_named_by_caller;
}
ObjNamedByCaller::~ObjNamedByCaller() {
  if (named_) --g_named_by_caller;
}
