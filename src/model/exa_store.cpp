/*
 * Keeps the extended attributes of a model in a store attached to its record. Creating the store
 * fills in its kinds; constants, definitions and values are then added with ids from counters that
 * the stores of all models share. The lists and lookups filter out records flagged deleted,
 * whereas the delete functions remove a record from memory. Constants and definitions are held by
 * unique_ptr, so pointers to them survive the growth of the vectors, but not a deletion or
 * ExaStoreClear.
 */
#include "model/exa_store.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "res/model/exa_store.h"

namespace {

constexpr char kPhysicalClassWord[] = "Pdm";

// In the order of ExaType.
constexpr StringId kStandardTypes[] = {
    str::kExaTypeString, str::kExaTypeInteger,  str::kExaTypeFloat,    str::kExaTypeHex,
    str::kExaTypeDate,   str::kExaTypeTime,     str::kExaTypeBoolean,  str::kExaTypeColor,
    str::kExaTypeFont,   str::kExaTypeFontName, str::kExaTypeFontSize, str::kExaTypeFontStyle,
    str::kExaTypeFile,   str::kExaTypePath,
};

// ExaCreateModelSet adds the kinds in this order. A class that is not listed gets no ExaKind, so
// ExaObjectLabel shows its objects without an owner.
constexpr ObjClass kPhysicalKinds[] = {
    ObjClass::kColumn, ObjClass::kTable,     ObjClass::kView,  ObjClass::kRule,
    ObjClass::kDomain, ObjClass::kReference, ObjClass::kIndex, ObjClass::kModel,
};

// ExaStoreClear does not reset these counters.
int32_t g_last_constant_id = 0;
int32_t g_last_def_id = 0;
int32_t g_last_value_id = 0;

int32_t TakeId(int32_t& last_id, int32_t wanted) {
  if (wanted == 0) return last_id < INT32_MAX ? ++last_id : last_id;
  // Keeps the counter at or above the ids that files bring in. With last_id at 5, a wanted 9
  // returns 9 and the next new record gets 10; a wanted 3 returns 3 and leaves the counter at 5.
  last_id = std::max(last_id, wanted);
  return wanted;
}

bool IsLive(const ExaRecord& record) { return !record.flags.Has(ObjFlag::kDeleted); }

template <typename T, typename Predicate>
PtrList<T> LiveRecords(const std::vector<std::unique_ptr<T>>& records, Predicate wanted) {
  // The result is a list of its own, so a caller may add records to the store while walking
  // through it.
  PtrList<T> found;
  for (const auto& record : records) {
    if (IsLive(*record) && wanted(*record)) found.push_back(record.get());
  }
  return found;
}

template <typename T, typename Predicate>
T* FirstLiveRecord(const std::vector<std::unique_ptr<T>>& records, Predicate wanted) {
  // Records stand in the order in which they were added, so the earliest of several matches wins.
  return PtrListGetAt(LiveRecords(records, wanted), 0);
}

template <typename T>
void EraseRecord(std::vector<std::unique_ptr<T>>& records, const T& record) {
  // Compares addresses and not contents, so another record with the same texts stays. The record
  // is destroyed here, and the caller's reference to it is dead on return.
  std::erase_if(records, [erased = &record](const auto& other) { return other.get() == erased; });
}

bool IsInList(const ExaConst& constant, std::string_view list) {
  // An empty list name matches nothing, not even constants whose own list is empty.
  return !list.empty() && StrIEqual(constant.list, list);
}

}  // namespace

ExaStore& ExaCreateModelSet(ModelRecord& model) {
  ExaStore& store = ModelAttachment<ExaStore>(model);
  // An owner means that the store is already set up; without this return a second call would add
  // the kinds again and run the hook again.
  if (store.owner) return store;
  // The owner is the root even when a sub-model is passed, so ExaStoreSetModified marks the root.
  store.owner = &ModelGetRoot(model);
  store.class_word = kPhysicalClassWord;
  for (ObjClass kind : kPhysicalKinds) {
    store.kinds.push_back({.kind = kind,
                           .name = DictGetClassName(kind),
                           .single = kind == ObjClass::kModel,
                           .qualified = kind == ObjClass::kColumn || kind == ObjClass::kIndex});
  }
  g_exa_store_hooks.created(*store.owner);
  return store;
}

ExaStore* ExaStoreOf(const ModelRecord& model) { return ModelFindAttachment<ExaStore>(model); }

void ExaStoreClear(ExaStore& store) {
  store.constants.clear();
  store.definitions.clear();
}

void ExaStoreSetModified(const ExaStore& store) {
  if (store.owner) ModelSetModified(*store.owner);
}

const ExaKind* ExaKindFind(const ExaStore& store, ObjClass kind) {
  for (const ExaKind& entry : store.kinds) {
    if (entry.kind == kind) return &entry;
  }
  return nullptr;
}

const ExaKind* ExaKindFindByName(const ExaStore& store, std::string_view name) {
  for (const ExaKind& entry : store.kinds) {
    if (entry.name == name) return &entry;
  }
  return nullptr;
}

std::string ExaObjectLabel(const ExaStore& store, const DictObject& object, ObjText shown) {
  const std::string& own = object.Name().empty() ? object.Code() : object.Text(shown);
  const ExaKind* kind = ExaKindFind(store, object.Class());
  const DictLink* link = object.AsLink();
  // The bare text also serves for an object that is not a link and for a link without a first end.
  if (!kind || !kind->qualified || !link || !link->First()) return own;
  return link->First()->Text(shown) + "." + own;
}

std::vector<std::string> ExaStandardTypeNames() {
  std::vector<std::string> names;
  for (StringId type : kStandardTypes) names.push_back(StrLoadRes(type));
  return names;
}

std::optional<ExaType> ExaTypeStandardId(std::string& text) {
  // The caller's text is changed even when no standard type matches.
  text = StrNormalizeBlanks(text);
  const std::vector<std::string> names = ExaStandardTypeNames();
  for (int i = 0; i < ListCount(names); ++i) {
    if (!StrIEqual(text, names[i])) continue;
    text = names[i];
    // The position in kStandardTypes is the enum value, so both orders must agree: "(string)" is
    // respelled "(String)", found at 0 and returned as kString.
    return static_cast<ExaType>(i);
  }
  return std::nullopt;
}

ExaConst& ExaConstNew(ExaStore& store, int32_t id) {
  ExaConst& constant = *store.constants.emplace_back(std::make_unique<ExaConst>());
  constant.id = TakeId(g_last_constant_id, id);
  return constant;
}

void ExaConstDelete(ExaStore& store, const ExaConst& constant) {
  EraseRecord(store.constants, constant);
}

PtrList<ExaConst> ExaConstants(const ExaStore& store) {
  return LiveRecords(store.constants, [](const ExaConst&) { return true; });
}

PtrList<ExaConst> ExaConstantsInList(const ExaStore& store, std::string_view list) {
  return LiveRecords(store.constants,
                     [list](const ExaConst& constant) { return IsInList(constant, list); });
}

ExaConst* ExaConstFind(const ExaStore& store, std::string_view name, std::string_view list) {
  if (name.empty()) return nullptr;
  return FirstLiveRecord(store.constants, [=](const ExaConst& constant) {
    return constant.name == name && IsInList(constant, list);
  });
}

ExaConst* ExaConstFindByValue(const ExaStore& store, std::string_view value,
                              std::string_view list) {
  if (value.empty()) return nullptr;
  return FirstLiveRecord(store.constants, [=](const ExaConst& constant) {
    return constant.value == value && IsInList(constant, list);
  });
}

ExaDef& ExaDefNew(ExaStore& store, int32_t id) {
  ExaDef& def = *store.definitions.emplace_back(std::make_unique<ExaDef>());
  def.id = TakeId(g_last_def_id, id);
  return def;
}

void ExaDefDelete(ExaStore& store, const ExaDef& def) { EraseRecord(store.definitions, def); }

PtrList<ExaDef> ExaDefs(const ExaStore& store) {
  return LiveRecords(store.definitions, [](const ExaDef&) { return true; });
}

PtrList<ExaDef> ExaDefsOfKind(const ExaStore& store, ObjClass kind) {
  return LiveRecords(store.definitions, [kind](const ExaDef& def) { return def.kind == kind; });
}

ExaDef* ExaDefFind(const ExaStore& store, ObjClass kind, std::string_view name) {
  return FirstLiveRecord(store.definitions,
                         [=](const ExaDef& def) { return def.kind == kind && def.name == name; });
}

ExaValue& ExaValueNew(ExaDef& def, DictObject& object, int32_t id) {
  // Resets the whole record, so nothing of an earlier value remains, not even of one flagged
  // deleted.
  ExaValue& value = def.values[&object] = {};
  value.id = TakeId(g_last_value_id, id);
  value.object = &object;
  value.text = def.default_value;
  // The counter only grows. After values 0, 1 and 2, deleting the first and making it again gives
  // it 3, so it is then listed last.
  value.order = def.values_made++;
  return value;
}

void ExaValueDelete(ExaDef& def, const DictObject& object) { def.values.erase(&object); }

PtrList<ExaValue> ExaValuesOf(ExaDef& def) {
  PtrList<ExaValue> values;
  for (auto& [object, value] : def.values) {
    if (IsLive(value)) values.push_back(&value);
  }
  // The hash map has no dependable order; without the sort, the result could change as values are
  // added.
  std::sort(values.begin(), values.end(),
            [](const ExaValue* a, const ExaValue* b) { return a->order < b->order; });
  return values;
}

ExaValue* ExaValueFind(ExaDef& def, const DictObject& object) {
  const auto found = def.values.find(&object);
  // A value flagged deleted counts as none, so the object falls back to the default.
  return found != def.values.end() && IsLive(found->second) ? &found->second : nullptr;
}
