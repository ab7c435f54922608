#include "model/file/taken_model.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "foundation/tab_file.h"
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

bool IsBlank(const DataTblCell& cell) { return cell.bytes.empty() && cell.number == 0; }

bool IsNumber(const ObjectField& field) {
  const DataTblType type = field.column.format.type;
  return type != DataTblType::kString && type != DataTblType::kText;
}

// The object's cell as its file would give it back; `changed` where that differs from the field.
CellValue CellAsRead(const ObjectField& field, const DictObject& object, bool& changed) {
  // An empty text comes back as it went.
  if (field.text && field.text(object).empty()) {
    changed = false;
    return CellValue(std::string());
  }
  CellValue cell = field.get(object);
  const CellFormat format = field.column.format;
  changed = !TabFileKeepsCell(format.type, format.width, cell);
  if (changed) static_cast<DataTblCell&>(cell) = TabFileCellAsRead(format.type, format.width, cell);
  return cell;
}

CellValue CellAsRead(const ObjectField& field, const DictObject& object) {
  bool changed = false;
  return CellAsRead(field, object, changed);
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

// Whether a merge would find that the object had been read already (FindMatch): another of its
// class and code, or of its name for tablespaces and storages, which a file holds as they are.
bool HasTwin(const DictObject& object, const SectionShape& shape, const ModelRecord& source) {
  const bool by_name =
      object.Class() == ObjClass::kTablespace || object.Class() == ObjClass::kStorage;
  const ObjectField* field = by_name ? shape.name : shape.code;
  const ObjText which = by_name ? ObjText::kName : ObjText::kCode;
  const CellFormat format = field->column.format;
  return !TabFileKeepsCell(format.type, format.width, field->get(object)) ||
         ModelFind(source, object.Class(), which, object.Text(which), &object);
}

// What a merge tells the links of one object apart by (FindMatch, WantsJoin).
struct LinkKey {
  ObjClass class_id;
  const DictObject* end;
  const DictObject* other_end;
  std::string_view code;

  auto operator<=>(const LinkKey&) const = default;
};

LinkKey KeyOf(const DictLink& link) {
  if (const auto* join = ObjCast<DictJoin>(&link)) {
    return {link.Class(), &join->ParentColumn(), &join->ChildColumn()};
  }
  if (IsMember(link.Class())) return {link.Class(), link.Second()};
  return {link.Class(), link.Second(), nullptr, link.Code()};
}

// Whether two of the links that start at the object would meet in a merge as the same: of one
// class and code and to the same end, or for an index's or key's columns and for joins, to the
// same columns. Their codes are as a file holds them. `keys` holds the keys of those links.
bool HasTwinLinks(std::vector<LinkKey>& keys) {
  if (keys.size() < 2) return false;
  std::ranges::sort(keys);
  return std::ranges::adjacent_find(keys) != keys.end();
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

// Whether the links of a by-owner section are gathered in the walk over the section of their
// owners, which comes before it and lists them as the file does.
bool IsGathered(const ObjectSection& section) {
  if (section.order != RowOrder::kByOwner) return false;
  const ObjClass owner = section.ends.front().class_id;
  // The walk passes over these.
  if (owner == ObjClass::kModel || owner == ObjClass::kColumnPair) return false;
  for (const ObjectSection& each : ObjectSections()) {
    if (&each == &section) return false;
    if (each.class_id == owner) return each.order != RowOrder::kByOwner;
  }
  return false;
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

// The links of a by-owner section that the walk over their owners gathers in the order of the
// file (InFileOrder), checked as they are met.
struct OwnedLinks {
  ObjClass class_id;
  const SectionShape* shape;
  PtrList<DictObject> links;
};

// Checks the source's objects for taking them whole, and lists them in the order of its file.
class TakeOrder {
 public:
  explicit TakeOrder(const ModelRecord& source) : source_(source) {}

  // Whether the object is one that a file would hold as it is, and the links that end at it are
  // such as a merge would not take for one another. A walk over the owners of its own for each
  // by-owner section would leave the processor's cache at 10,000 tables: their links are gathered
  // and checked as the owners are.
  bool Passes(const DictObject& object, const SectionShape& shape, std::vector<OwnedLinks>& owned) {
    if (object.IsDeleted() || !NamesItsOwn(object, source_)) return false;
    std::vector<LinkKey>& keys = owned.empty() ? member_keys_ : keys_;
    keys.clear();
    for (DictLink* link : object.referrers) {
      for (OwnedLinks& each : owned) {
        if (link->Class() != each.class_id || !ObjIsWritten(link->flags)) continue;
        if (!each.shape->takeable || !Passes(*link, *each.shape, no_owned_)) return false;
        each.links.push_back(link);
      }
      // Reading makes a pair of columns for each join.
      if (link->First() != &object || link->Class() == ObjClass::kColumnPair) continue;
      keys.push_back(KeyOf(*link));
    }
    if (HasTwinLinks(keys)) return false;
    if (const auto* link = object.AsLink()) {
      // Its code as a file holds it, where a merge compares it with its siblings'.
      const CellFormat format = shape.code ? shape.code->column.format : CellFormat{};
      if (shape.code && !TabFileKeepsCell(format.type, format.width, shape.code->get(*link))) {
        return false;
      }
    } else if (HasTwin(object, shape, source_)) {
      return false;
    }
    // Reading makes a pair for each join.
    const auto* join = ObjCast<DictJoin>(&object);
    return !join || (!join->Pair().IsDeleted() && join->Pair().referrers.size() == 1);
  }

 private:
  const ModelRecord& source_;
  std::vector<LinkKey> keys_;
  std::vector<LinkKey> member_keys_;  // of a gathered link, checked within its owner's walk
  std::vector<OwnedLinks> no_owned_;
};

// The source's objects in the order of its file, each pair of columns just before its join, as
// reading makes it there; nothing where the source cannot be taken whole.
std::optional<std::vector<DictObject*>> OrderToTake(const ModelRecord& model,
                                                    const ModelRecord& source) {
  if (!IsTakeable(model, source)) return std::nullopt;
  std::vector<DictObject*> order;
  order.reserve(ModelObjectCount(source));
  TakeOrder checks(source);
  std::unordered_map<ObjClass, PtrList<DictObject>> gathered;  // checked already
  std::vector<OwnedLinks> owned;
  for (const ObjectSection& section : ObjectSections()) {
    if (section.class_id == ObjClass::kModel || section.class_id == ObjClass::kColumnPair) continue;
    const SectionShape& shape = ShapeOf(section.class_id);
    owned.clear();
    for (const ObjectSection& later : ObjectSections()) {
      if (IsGathered(later) && later.ends.front().class_id == section.class_id) {
        owned.push_back({later.class_id, &ShapeOf(later.class_id), {}});
      }
    }
    const bool is_gathered = IsGathered(section);
    const PtrList<DictObject> objects =
        is_gathered ? std::move(gathered[section.class_id]) : InFileOrder(source, section);
    if (!shape.takeable && !objects.empty()) return std::nullopt;
    for (DictObject* object : objects) {
      if (!is_gathered && !checks.Passes(*object, shape, owned)) return std::nullopt;
      if (auto* join = ObjCast<DictJoin>(object)) order.push_back(&join->Pair());
      order.push_back(object);
    }
    for (OwnedLinks& each : owned) gathered[each.class_id] = std::move(each.links);
  }
  // Every object is one that the file would hold.
  if (ListCount(order) != ModelObjectCount(source)) return std::nullopt;
  return order;
}

// An object of a class, made as reading makes them, for the values that reading leaves to a new
// object, with its cells of the fields that are read as they are written (SectionShape::plain).
struct FreshObject {
  const DictObject* object;
  std::vector<DataTblCell> plain;
};

class FreshObjects {
 public:
  explicit FreshObjects(ModelRecord& model) {
    std::unordered_map<ObjClass, DictObject*> made;
    for (const ObjectSection& section : ObjectSections()) {
      if (section.class_id == ObjClass::kModel) continue;
      LinkEndObjects ends{};
      for (size_t end = 0; end < section.ends.size(); ++end) {
        ends[end] = made.at(section.ends[end].class_id);
      }
      DictObject& object = section.create(model, ends);
      made[section.class_id] = &object;
      FreshObject& fresh = fresh_[section.class_id] = {&object, {}};
      for (const ObjectField* field : ShapeOf(section.class_id).plain) {
        fresh.plain.push_back(field->get(object));
      }
    }
  }

  const FreshObject& Of(ObjClass class_id) const { return fresh_.at(class_id); }

 private:
  std::unordered_map<ObjClass, FreshObject> fresh_;
};

// The model's own row, as a merge into a model without objects reads it (MergeReader::ReadModel).
void TakeModelRow(ModelRecord& root, const ModelRecord& source) {
  const ObjectSection& section = ObjectSections().front();
  for (int column = kRowIdentityColumns; column < ListCount(section.fields); ++column) {
    const ObjectField& field = section.fields[column];
    if (!field.set) continue;
    const CellValue cell = CellAsRead(field, source);
    if (ObjFieldTakes(field.takes[kMerging], field, root, cell, Found::kCreated)) {
      field.set(root, cell);
    }
  }
  ObjSetModified(root);
}

// `fresh_cell` is what a new object has in the field.
void SettleField(const ObjectField& field, DictObject& object, const DictObject& fresh,
                 const DataTblCell& fresh_cell) {
  const Take take = field.takes[kMerging];
  // What reading does not take is blank in a new object.
  if (take == Take::kNo) return field.set(object, DataTblCell{});
  // A number comes back as it went.
  if (IsNumber(field) && (take == Take::kYes || take == Take::kIfNew)) return;
  if (field.text) {
    // So does an empty text, which stays where a new object has none whatever the field takes,
    // and a text that the field takes from a file that gives it back as it is.
    const std::string_view text = field.text(object);
    const CellFormat format = field.column.format;
    if (text.empty() ? IsBlank(fresh_cell)
                     : take == Take::kYes && TabFileKeepsText(format.type, format.width, text)) {
      return;
    }
  }
  bool changed = false;
  const CellValue cell = CellAsRead(field, object, changed);
  if (ObjFieldTakes(take, field, fresh, cell, Found::kCreated)) {
    if (changed) field.set(object, cell);
  } else if (changed || !IsBlank(cell) || !IsBlank(fresh_cell)) {
    field.set(object, fresh_cell);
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
void Settle(DictObject& object, const SectionShape& shape, const FreshObject& fresh) {
  const DictObject& new_one = *fresh.object;
  object.flags = new_one.flags;
  object.main_symbol = {};
  object.synonyms = {};
  if (!shape.number) object.number = new_one.number;
  if (!shape.description) object.description = new_one.description;
  if (!shape.annotation) object.annotation = new_one.annotation;
  NameAsNew(object, shape);
  for (size_t i = 0; i < shape.plain.size(); ++i) {
    SettleField(*shape.plain[i], object, new_one, fresh.plain[i]);
  }
  DictCopyUnsaved(object, new_one);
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
  const CellValue text = CellAsRead(query, *view);
  if (ObjFieldTakes(query.takes[kMerging], query, fresh, text, Found::kCreated)) {
    query.set(*view, text);
  } else {
    view->query = fresh_view.query;
  }
}

}  // namespace

bool MergeTakeRecords(ModelRecord& model, ModelRecord& source,
                      const std::function<void(DictObject&)>& complete) {
  const auto order = OrderToTake(model, source);
  if (!order) return false;
  const FreshObjects fresh(source);
  TakeModelRow(ModelGetRoot(model), source);
  // Hundreds of thousands of objects are more than the processor's cache holds: each is settled
  // and completed in the walk that takes it. A view waits for the rest, as it keeps only what
  // comes before it by the ids that they are given.
  std::vector<DictObject*> views;
  ModelTakeObjects(model, *order, [&](DictObject& object) {
    const SectionShape& shape = ShapeOf(object.Class());
    Settle(object, shape, fresh.Of(object.Class()));
    if (object.Class() == ObjClass::kView) return views.push_back(&object);
    complete(object);
  });
  for (DictObject* view : views) {
    SettleBuilt(*view, ShapeOf(view->Class()), *fresh.Of(view->Class()).object);
    complete(*view);
  }
  ModelDelete(source);
  return true;
}
