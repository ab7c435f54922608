#include "model/file/taken_model.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "model/exa_store.h"
#include "model/file/object_layouts.h"
#include "model/file/object_reader.h"
#include "model/file/trigger_section.h"
#include "model/journal.h"
#include "model/marked_rows.h"
#include "model/physical.h"
#include "model/physical_hooks.h"

namespace {

constexpr int kMerging = static_cast<int>(Reading::kMerge);

// An index's or key's column, which a merge finds by its owner and column.
bool IsMember(ObjClass class_id) {
  return class_id == ObjClass::kIndexColumn || class_id == ObjClass::kAltKeyColumn;
}

bool IsNumber(const ObjectField& field) {
  const DataTblType type = field.column.format.type;
  return type != DataTblType::kString && type != DataTblType::kText;
}

// The object's cell as its file would give it back, and whether that differs from the field.
std::pair<DataTblCell, bool> CellAsRead(const ObjectField& field, const DictObject& object) {
  DataTblCell cell = field.get(object);
  const CellFormat format = field.column.format;
  if (TabFileKeepsCell(format.type, format.width, cell)) return {std::move(cell), false};
  return {TabFileCellAsRead(format.type, format.width, cell), true};
}

// What the file holds of a section's objects, sorted for taking them.
struct SectionShape {
  bool takeable = true;
  // Of the fields that every object has, those that the file holds: the others stay as a new
  // object has them.
  const ObjectField* name = nullptr;
  const ObjectField* code = nullptr;
  bool description = false;
  bool annotation = false;
  bool number = false;
  std::vector<const ObjectField*> plain;  // read as they are written
  const ObjectField* query = nullptr;     // a view's, which reading parses
};

// Those that reading builds and that the taking settles itself (SettleBuilt): a column's domain,
// which is read before the column, and a view's objects and query.
bool IsSettledBuilt(ObjClass class_id, std::string_view tag) {
  return (class_id == ObjClass::kColumn && tag == "DOMN") ||
         (class_id == ObjClass::kView && (tag == "LOBJ" || tag == "QURY"));
}

SectionShape ShapeOf(const ObjectSection& section) {
  SectionShape shape;
  for (int column = 0; column < ListCount(section.fields); ++column) {
    const ObjectField& field = section.fields[column];
    const std::string_view tag = field.column.tag;
    if (column < kRowIdentityColumns) {
      // The state and the ids are those of a new object.
      if (field.takes[kMerging] != Take::kNo) shape.takeable = false;
      continue;
    }
    if (tag == "NAME") shape.name = &field;
    if (tag == "CODE") shape.code = &field;
    shape.description |= tag == "DESC";
    shape.annotation |= tag == "NOTE";
    shape.number |= tag == "NUMR";
    if (!field.set) continue;  // an end, resolved before there is an object
    if (!field.built) {
      shape.plain.push_back(&field);
    } else if (!IsSettledBuilt(section.class_id, tag)) {
      shape.takeable = false;
    } else if (tag == "QURY") {
      shape.query = &field;
    }
  }
  return shape;
}

const SectionShape& ShapeOf(ObjClass class_id) {
  static const std::unordered_map<ObjClass, SectionShape> shapes = [] {
    std::unordered_map<ObjClass, SectionShape> made;
    for (const ObjectSection& section : ObjectSections()) made[section.class_id] = ShapeOf(section);
    return made;
  }();
  return shapes.at(class_id);
}

// What a merge knows an object by among those that it has read (FindMatch, WantsJoin): where two
// have the same, the second would be a question or be left out.
struct MatchKey {
  ObjClass class_id;
  std::array<const DictObject*, 3> objects{};
  std::string text;

  bool operator==(const MatchKey&) const = default;
};

struct MatchKeyHash {
  size_t operator()(const MatchKey& key) const {
    size_t hash = std::hash<std::string>()(key.text) ^ static_cast<size_t>(key.class_id);
    for (const DictObject* object : key.objects) {
      hash = hash * 31 + std::hash<const void*>()(object);
    }
    return hash;
  }
};

std::string TextAsRead(const ObjectField* field, const DictObject& object) {
  return field ? CellAsRead(*field, object).first.bytes : std::string();
}

MatchKey KeyOf(const SectionShape& shape, const DictObject& object) {
  const ObjClass class_id = object.Class();
  if (const auto* join = ObjCast<DictJoin>(&object)) {
    return {class_id, {&join->Reference(), &join->ParentColumn(), &join->ChildColumn()}};
  }
  if (const DictLink* link = object.AsLink()) {
    if (IsMember(class_id)) return {class_id, {link->First(), link->Second()}};
    return {class_id, {link->First(), link->Second()}, TextAsRead(shape.code, object)};
  }
  if (class_id == ObjClass::kTablespace || class_id == ObjClass::kStorage) {
    return {class_id, {}, StrUpper(TextAsRead(shape.name, object))};
  }
  return {class_id, {}, TextAsRead(shape.code, object)};
}

// Whether the objects that it names are of its own model, where a file would find them.
bool NamesItsOwn(const DictObject& object, const ModelRecord& source) {
  if (const auto* column = ObjCast<DictColumn>(&object)) {
    const DictDomain* domain = column->domain.Get();
    return !domain || &domain->Model() == &source;
  }
  if (const auto* view = ObjCast<DictView>(&object)) {
    return std::ranges::all_of(view->objects.All(),
                               [&](const DictObject* each) { return &each->Model() == &source; });
  }
  return true;
}

PtrList<DictObject> InFileOrder(const ModelRecord& model, const ObjectSection& section) {
  if (section.order != RowOrder::kByOwner) return ModelListWritten(model, section.class_id);
  PtrList<DictObject> links;
  for (const DictObject* owner : ModelListWritten(model, section.ends.front().class_id)) {
    for (DictLink* link : owner->referrers) {
      if (link->Class() == section.class_id && ObjIsWritten(link->flags)) links.push_back(link);
    }
  }
  return links;
}

bool IsTakeable(const ModelRecord& model, const ModelRecord& source) {
  if (ModelObjectCount(ModelGetRoot(model)) != 0) return false;
  if (ModelIsSubModel(source) || !source.sub_models.empty() || source.diagram) return false;
  if (ExaStoreOf(source) || RedoJournalOf(source) || ModelFileHasTrgrRows(source)) return false;
  // The new objects that say what reading leaves to one are made in the source.
  using enum OptionsFor;
  for (OptionsFor kind : {kTable, kPrimaryKey, kIndex, kAltKey, kTablespace, kStorage}) {
    const auto& options = g_physical_hooks.default_options;
    if (options(source, kind) != options(ModelGetRoot(model), kind)) return false;
  }
  return true;
}

// The source's objects in the order of its file, each pair of columns just before its join, as
// reading makes it there; nothing where the source cannot be taken whole.
std::optional<std::vector<DictObject*>> OrderToTake(const ModelRecord& model,
                                                    const ModelRecord& source) {
  if (!IsTakeable(model, source)) return std::nullopt;
  std::vector<DictObject*> order;
  order.reserve(ModelObjectCount(source));
  std::unordered_set<MatchKey, MatchKeyHash> keys;
  for (const ObjectSection& section : ObjectSections()) {
    if (section.class_id == ObjClass::kModel || section.class_id == ObjClass::kColumnPair) continue;
    const SectionShape& shape = ShapeOf(section.class_id);
    for (DictObject* object : InFileOrder(source, section)) {
      if (!shape.takeable || object->IsDeleted() || !NamesItsOwn(*object, source)) {
        return std::nullopt;
      }
      if (!keys.insert(KeyOf(shape, *object)).second) return std::nullopt;
      if (auto* join = ObjCast<DictJoin>(object)) {
        // Reading makes a pair for each join.
        DictColumnPair& pair = join->Pair();
        if (pair.IsDeleted() || pair.referrers.size() != 1) return std::nullopt;
        order.push_back(&pair);
      }
      order.push_back(object);
    }
  }
  // Every object is one that the file would hold.
  if (ListCount(order) != ModelObjectCount(source)) return std::nullopt;
  return order;
}

// One object of each class, made as reading makes them, for the values that reading leaves to
// a new object.
class FreshObjects {
 public:
  explicit FreshObjects(ModelRecord& model) {
    for (const ObjectSection& section : ObjectSections()) {
      if (section.class_id == ObjClass::kModel) continue;
      LinkEndObjects ends{};
      for (size_t end = 0; end < section.ends.size(); ++end) {
        ends[end] = made_.at(section.ends[end].class_id);
      }
      made_[section.class_id] = &section.create(model, ends);
    }
  }

  const DictObject& Of(ObjClass class_id) const { return *made_.at(class_id); }

 private:
  std::unordered_map<ObjClass, DictObject*> made_;
};

// The model's own row, as a merge into a model without objects reads it (MergeReader::ReadModel).
void TakeModelRow(ModelRecord& root, const ModelRecord& source) {
  const ObjectSection& section = ObjectSections().front();
  for (int column = kRowIdentityColumns; column < ListCount(section.fields); ++column) {
    const ObjectField& field = section.fields[column];
    if (!field.set) continue;
    const DataTblCell cell = CellAsRead(field, source).first;
    if (ObjFieldTakes(field.takes[kMerging], field, root, cell, Found::kCreated)) {
      field.set(root, cell);
    }
  }
  ObjSetModified(root);
}

void SettleField(const ObjectField& field, DictObject& object, const DictObject& fresh) {
  const Take take = field.takes[kMerging];
  // What reading does not take is blank in a new object.
  if (take == Take::kNo) return field.set(object, DataTblCell{});
  // A number comes back as it went.
  if (IsNumber(field) && (take == Take::kYes || take == Take::kIfNew)) return;
  const auto [cell, changed] = CellAsRead(field, object);
  if (!ObjFieldTakes(take, field, fresh, cell, Found::kCreated)) {
    field.set(object, field.get(fresh));
  } else if (changed) {
    field.set(object, cell);
  }
}

// A new object is named for its class and id before it takes the texts that its row holds.
void NameAsNew(DictObject& object, const SectionShape& shape) {
  if (shape.name && shape.code) return;
  const std::string name = object.Name();
  const std::string code = object.Code();
  if (ObjIsLoading()) {
    object.SetName({});
    object.SetCode({});
  } else {
    ObjSetDefaultNameCode(object);
  }
  if (shape.name) object.SetName(name);
  if (shape.code) object.SetCode(code);
}

// Gives a taken object, already the model's with its new id, what reading its row into a new
// object gives: `fresh` is one of its class.
void Settle(DictObject& object, const SectionShape& shape, const DictObject& fresh) {
  object.flags = fresh.flags;
  object.main_symbol = {};
  object.synonyms.clear();
  if (!shape.number) object.number = fresh.number;
  if (!shape.description) object.description = fresh.description;
  if (!shape.annotation) object.annotation = fresh.annotation;
  NameAsNew(object, shape);
  for (const ObjectField* field : shape.plain) SettleField(*field, object, fresh);
  DictCopyUnsaved(object, fresh);
}

// A column's domain, read before it, stays. A view keeps the tables, references and views that
// come before it, and parses its query from its text.
void SettleBuilt(DictObject& object, const SectionShape& shape, const DictObject& fresh) {
  auto* view = ObjCast<DictView>(&object);
  if (!view) return;
  const auto& fresh_view = static_cast<const DictView&>(fresh);
  PtrList<DictObject> named = view->objects.All();
  std::erase_if(named, [view](const DictObject* other) {
    return other->id >= view->id || !(ObjCast<DictTable>(other) || ObjCast<DictReference>(other) ||
                                      ObjCast<DictView>(other));
  });
  view->objects = named.empty() ? fresh_view.objects : ObjList(named);
  const ObjectField& query = *shape.query;
  const DataTblCell text = CellAsRead(query, *view).first;
  if (ObjFieldTakes(query.takes[kMerging], query, fresh, text, Found::kCreated)) {
    query.set(*view, text);
  } else {
    view->query = fresh_view.query;
  }
}

}  // namespace

std::optional<std::vector<DictObject*>> MergeTakeRecords(ModelRecord& model, ModelRecord& source) {
  auto order = OrderToTake(model, source);
  if (!order) return std::nullopt;
  const FreshObjects fresh(source);
  TakeModelRow(ModelGetRoot(model), source);
  ModelTakeObjects(model, *order);
  for (DictObject* object : *order) {
    const SectionShape& shape = ShapeOf(object->Class());
    const DictObject& fresh_one = fresh.Of(object->Class());
    Settle(*object, shape, fresh_one);
    SettleBuilt(*object, shape, fresh_one);
  }
  ModelDelete(source);
  return order;
}
