/*
 * Makes the objects of a physical model and walks from one to another. The creation functions wrap
 * ObjCreate for objects that stand alone and ObjCreateLink for those that hang on one or two
 * others, then fill in option texts through g_physical_hooks. Those hooks must therefore be set
 * before the first table, index, alternate key, tablespace or storage is made. The list functions
 * read either the model's list of a class or the referrers of an object, and filter the result
 * where only some objects are wanted.
 */
#include "model/physical.h"

#include "foundation/text_vars.h"
#include "model/physical_hooks.h"
#include "res/model/classes.h"

namespace {

// Replaces the option text and returns the same object, so that a creation call can be wrapped in
// it.
template <typename T>
T& WithDefaultOptions(T& object, OptionsFor kind) {
  object.options = g_physical_hooks.default_options(object.Model(), kind);
  return object;
}

// A table has two option texts, one for itself and one for its primary key, and each is asked for
// under its own kind.
DictTable& WithTableOptions(DictTable& table) {
  table.primary_key_options =
      g_physical_hooks.default_options(table.Model(), OptionsFor::kPrimaryKey);
  return WithDefaultOptions(table, OptionsFor::kTable);
}

// Works on its own copy of the list and keeps the order of what remains.
template <typename T, typename Predicate>
PtrList<T> Those(PtrList<T> list, Predicate keep) {
  std::erase_if(list, [&keep](const T* object) { return !keep(*object); });
  return list;
}

// LinksOf for the lists that a walk over a model asks for again and again. An object has few
// links, mostly of one class, so the list takes room for all the rest at its first.
template <typename T>
PtrList<T> FrequentLinksOf(const DictObject& object) {
  PtrList<T> found;
  // An object that was deleted but can be restored is still among the referrers, so the flag is
  // tested as well as the class.
  for (auto link = object.referrers.begin(); link != object.referrers.end(); ++link) {
    T* other = ObjCast<T>(*link);
    if (!other || other->IsDeleted()) continue;
    // With 10 referrers and the first match at index 2, room is made for 8, so no later push_back
    // reallocates. When nothing matches, nothing is allocated.
    if (found.empty()) found.reserve(object.referrers.end() - link);
    found.push_back(other);
  }
  return found;
}

// Serves any link class that has a Column(). The columns come in the order of the member links,
// not in that of the table.
template <typename Member>
PtrList<DictColumn> ColumnsOfMembers(const DictObject& owner) {
  PtrList<DictColumn> columns;
  for (Member* member : LinksOf<Member>(owner)) columns.push_back(&member->Column());
  return columns;
}

}  // namespace

std::unique_ptr<ModelRecord> DictNewPdmModel(Window window) {
  // Must come before ModelCreate, which is asked for a class that is registered here.
  DictRegisterPdmClasses();
  std::unique_ptr<ModelRecord> model = ModelCreate(ObjClass::kModel, window);
  model->type_text = StrLoadRes(str::kPhysicalDataModel);
  model->captions = {str::kPdmCaption, str::kPdmCaptionUntitled};
  return model;
}

DictDomain& DictNewDomain(ModelRecord& model) { return ObjCreate<DictDomain>(model); }

DictDomain& DictNewDomain(ModelRecord& model, const ObjNameCode& texts) {
  return ObjCreate<DictDomain>(model, texts);
}

DictTable& DictNewTable(ModelRecord& model) {
  return WithTableOptions(ObjCreate<DictTable>(model));
}

DictTable& DictNewTable(ModelRecord& model, const ObjNameCode& texts) {
  return WithTableOptions(ObjCreate<DictTable>(model, texts));
}

// A column is a link with one end, its table, which Table() reads back as First().
DictColumn& DictNewColumn(DictTable& table) { return ObjCreateLink<DictColumn>(table); }

DictColumn& DictNewColumn(DictTable& table, const ObjNameCode& texts) {
  return ObjCreateLink<DictColumn>(texts, table);
}

// The order of the ends gives the direction: Parent() casts First() and Child() casts Second().
// Swapping the arguments would turn the reference round without any error.
DictReference& DictNewReference(DictTable& parent, DictTable& child) {
  return ObjCreateLink<DictReference>(parent, &child);
}

DictColumnPair& DictNewColumnPair(DictColumn& parent_column, DictColumn& child_column) {
  return ObjCreateLink<DictColumnPair>(parent_column, &child_column);
}

DictJoin& DictNewJoin(DictReference& reference, DictColumnPair& pair) {
  return ObjCreateLink<DictJoin>(reference, &pair);
}

// Makes a pair on each call, without looking for one that already joins the same two columns.
DictJoin& DictNewJoin(DictReference& reference, DictColumn& parent_column,
                      DictColumn& child_column) {
  return DictNewJoin(reference, DictNewColumnPair(parent_column, child_column));
}

DictIndex& DictNewIndex(DictTable& table) {
  return WithDefaultOptions(ObjCreateLink<DictIndex>(table), OptionsFor::kIndex);
}

DictIndexColumn& DictNewIndexColumn(DictIndex& index, DictColumn& column) {
  return ObjCreateLink<DictIndexColumn>(index, &column);
}

DictAltKey& DictNewAltKey(DictTable& table) {
  return WithDefaultOptions(ObjCreateLink<DictAltKey>(table), OptionsFor::kAltKey);
}

DictAltKeyColumn& DictNewAltKeyColumn(DictAltKey& key, DictColumn& column) {
  return ObjCreateLink<DictAltKeyColumn>(key, &column);
}

DictProcedure& DictNewProcedure(ModelRecord& model) { return ObjCreate<DictProcedure>(model); }

DictView& DictNewView(ModelRecord& model) { return ObjCreate<DictView>(model); }

DictRule& DictNewRule(ModelRecord& model) { return ObjCreate<DictRule>(model); }

DictTablespace& DictNewTablespace(ModelRecord& model) {
  return WithDefaultOptions(ObjCreate<DictTablespace>(model), OptionsFor::kTablespace);
}

DictStorage& DictNewStorage(ModelRecord& model) {
  return WithDefaultOptions(ObjCreate<DictStorage>(model), OptionsFor::kStorage);
}

// Only the class of the first object is tested. The second is cast to the same class unchecked, so
// passing one of another class is undefined behaviour. An object of a class with no branch here is
// left as it is.
void DictCopyUnsaved(DictObject& object, const DictObject& fresh) {
  if (auto* domain = ObjCast<DictDomain>(&object)) {
    domain->paired = static_cast<const DictDomain&>(fresh).paired;
  } else if (auto* table = ObjCast<DictTable>(&object)) {
    const auto& other = static_cast<const DictTable&>(fresh);
    table->generate = other.generate;
    table->paired = other.paired;
  } else if (auto* column = ObjCast<DictColumn>(&object)) {
    const auto& other = static_cast<const DictColumn&>(fresh);
    column->generated_for = other.generated_for;
    column->source_table = other.source_table;
  } else if (auto* reference = ObjCast<DictReference>(&object)) {
    const auto& other = static_cast<const DictReference&>(fresh);
    reference->identifying = other.identifying;
    reference->from_dependency = other.from_dependency;
    reference->from_inheritance = other.from_inheritance;
    reference->copied = other.copied;
  } else if (auto* index = ObjCast<DictIndex>(&object)) {
    index->for_alt_key = static_cast<const DictIndex&>(fresh).for_alt_key;
  }
}

PtrList<DictTable> TablesOf(const ModelRecord& model) { return ModelListOfClass<DictTable>(model); }

PtrList<DictReference> ReferencesOf(const ModelRecord& model) {
  return ModelListOfClass<DictReference>(model);
}

PtrList<DictView> ViewsOf(const ModelRecord& model) { return ModelListOfClass<DictView>(model); }

PtrList<DictDomain> DomainsOf(const ModelRecord& model) {
  return ModelListOfClass<DictDomain>(model);
}

PtrList<DictColumn> ColumnsOf(const DictTable& table) { return FrequentLinksOf<DictColumn>(table); }

// Filters the table's columns, so the key columns come in column order.
PtrList<DictColumn> PrimaryKeyOf(const DictTable& table) {
  return Those(ColumnsOf(table), [](const DictColumn& column) { return column.primary; });
}

PtrList<DictIndex> IndexesOf(const DictTable& table) { return LinksOf<DictIndex>(table); }

PtrList<DictAltKey> AltKeysOf(const DictTable& table) { return LinksOf<DictAltKey>(table); }

PtrList<DictReference> ReferencesOf(const DictTable& table) {
  return FrequentLinksOf<DictReference>(table);
}

// Compares addresses, not codes. With one reference from child B to parent A and another from
// child A to parent C, asking for A gives only the second here and only the first in
// ReferencesToChildren.
PtrList<DictReference> ReferencesToParents(const DictTable& child) {
  return Those(ReferencesOf(child),
               [&child](const DictReference& reference) { return &reference.Child() == &child; });
}

PtrList<DictReference> ReferencesToChildren(const DictTable& parent) {
  return Those(ReferencesOf(parent), [&parent](const DictReference& reference) {
    return &reference.Parent() == &parent;
  });
}

PtrList<DictJoin> JoinsOf(const DictReference& reference) { return LinksOf<DictJoin>(reference); }

PtrList<DictIndexColumn> IndexColumnsOf(const DictIndex& index) {
  return LinksOf<DictIndexColumn>(index);
}

PtrList<DictColumn> ColumnsOf(const DictIndex& index) {
  return ColumnsOfMembers<DictIndexColumn>(index);
}

PtrList<DictColumn> ColumnsOf(const DictAltKey& key) {
  return ColumnsOfMembers<DictAltKeyColumn>(key);
}

// A column holds its domain in a handle and not as an end of the link, so the columns cannot be
// found among the domain's referrers.
PtrList<DictColumn> ColumnsOf(const DictDomain& domain) {
  return Those(ModelListOfClass<DictColumn>(domain.Model()),
               [&domain](const DictColumn& column) { return column.domain.Get() == &domain; });
}

// The null stands for the second end, which a column does not have.
DictColumn* DictFindColumn(const DictTable& table, std::string_view code) {
  return ObjCast<DictColumn>(
      ModelFindLinkByCode(table.Model(), ObjClass::kColumn, &table, nullptr, code));
}

// The column is the second end of these links, while ColumnsOf for a key reaches them from the
// first.
bool DictColumnInAltKey(const DictColumn& column) {
  return !LinksOf<DictAltKeyColumn>(column).empty();
}
