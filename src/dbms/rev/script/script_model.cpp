/*
 * Builds the objects that a script's statements describe and keeps an index from names in lower
 * case to them, so that later statements can find what earlier ones made. Tables, columns, domains
 * and indexes pass through one routine that numbers clashing codes, while each table also has an
 * entry with its columns, its indexes and its key in clause order. A table has to be added here
 * before its columns, indexes or key, since those look that entry up. Foreign keys, partitions and
 * skipped words are only collected during the reading. Finish works them off in a fixed order, as
 * keys have to exist before the references that rely on them.
 */
#include "dbms/rev/script/script_model.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/rev/progress.h"
#include "dbms/rev/script/script_text.h"
#include "dbms/rev/sql_fragments.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/naming.h"
#include "pdm/rules/view_query.h"
#include "pdm/types/type_text.h"
#include "res/dbms/rev/progress.h"

namespace {

constexpr int kWhole = 100;

// The code that the naming conventions make of a name, but with the name's own case: a DBMS may
// tell "Album" from "ALBUM", and a script that is generated again has to name the same objects.
std::string CodeOf(std::string_view name) {
  // The case is put back position by position. Where the convention turns "Album" into "ALBUM",
  // the "A" stays and the other four letters become lower case again.
  std::string code = NameChkCopyCode(name);
  for (size_t i = 0; i < code.size() && i < name.size(); ++i) {
    // A character that differs from its lower-case form is an upper-case letter. Digits and
    // underscores equal both of their forms, so neither line touches the code there.
    if (CharLower(name[i]) != name[i]) code[i] = CharUpper(code[i]);
    if (CharUpper(name[i]) != name[i]) code[i] = CharLower(code[i]);
  }
  return code;
}

// The columns of an index and the joins of a reference, with their pairs of columns, are named
// by the model that the read one is merged into, for a file holds no names of theirs: one named
// here would be a text made for each and let go of. At 50,000 tables those are hundreds of
// thousands of texts, which leave the processor's cache.
ObjNamedByCaller LeftUnnamed() { return ObjNamedByCaller(true); }

}  // namespace

// The lower-case form is neither cut nor altered otherwise, so a lookup still works where the
// shown name or the code had to change. It is moved out last, because the shown name may be made
// from it.
ScriptModel::NameForms ScriptModel::FormsOf(std::string_view name, Shown shown,
                                            std::pmr::memory_resource* pool) {
  std::pmr::string lower(StrLower(name), pool);
  std::pmr::string shown_name(RevAcceptedName(shown == Shown::kInLowerCase ? lower : name), pool);
  return {std::move(lower), std::move(shown_name), std::pmr::string(CodeOf(name), pool)};
}

// Tries the name and code cut to the limit first, and then numbered ones until a code is free.
// Codes alone decide whether there is a clash; the name takes the same number as its code.
template <typename Object>
template <typename Create>
Object& ScriptModel::Names<Object>::Add(const NameForms& forms, Create create) {
  const std::string_view shown_name = forms.shown;
  const std::string_view code = forms.code;
  const auto pool = objects_.get_allocator();
  std::string unique_name(shown_name.substr(0, kMaxNameLength));
  std::string unique_code(code.substr(0, kMaxNameLength));
  // A successful insertion both tests the code and reserves it, with 1 as its last number. A
  // second "ITEM" fails here, raises that 1 to 2 and tries again with the text numbered 2.
  while (!last_numbers_.try_emplace(std::pmr::string(unique_code, pool), 1).second) {
    // The count is kept under the uncut code. A long code that clashes only after being cut has no
    // count yet, so it starts from 0 and is numbered 1 first.
    const int number = ++last_numbers_.try_emplace(std::pmr::string(code, pool), 0).first->second;
    unique_name = ObjNumberedText(shown_name, number, kMaxNameLength);
    unique_code = ObjNumberedText(code, number, kMaxNameLength);
  }
  Object& object = create(ObjNameCode{unique_name, unique_code});
  // An object already known by this name stays the one that is found. A later one of the same name
  // is still made in the model, but Find does not give it.
  objects_.try_emplace(forms.lower, &object);
  return object;
}

template <typename Object>
Object* ScriptModel::Names<Object>::Find(std::string_view name) const {
  if (objects_.empty()) return nullptr;  // as the domains of most scripts
  // The lower-case text is a temporary that lives until the end of this statement, which is long
  // enough for the search through a view of it.
  const auto found = objects_.find(std::string_view(StrLower(name)));
  return found == objects_.end() ? nullptr : found->second;
}

// The model and the text are held by reference and have to outlive this object.
ScriptModel::ScriptModel(ModelRecord& model, const ScriptText& text)
    : model(model), def(ModelDbmsDef(model)), text_(text) {}

void ScriptModel::ShowProgress(int line, size_t offset) const {
  RevProgressShow(line, static_cast<int>(text_.ShareRead(offset) * kWhole));
}

bool ScriptModel::Cancelled() const { return RevProgressCancelled(); }

DictTable& ScriptModel::AddTable(std::string_view name) {
  DictTable& table = tables_.Add(
      FormsOf(name, Shown::kAsWritten, &pool_), [this](const ObjNameCode& texts) -> auto& {
        return DictNewTable(model, texts);
      });
  // The other methods reach a table's parts with at(), which throws for a table without an entry,
  // so the entry is made before the table is handed out.
  parts_.try_emplace(&table, &pool_);
  RevMsgTable(table.Code());
  RevMsgRenamed(RevWhere::kScriptLine, table.Code(), name, table);
  return table;
}

// The forms are kept by the name as written, not in lower case, because the code keeps the case:
// "Id" and "ID" need separate entries. The reference stays valid as more names are added, since an
// unordered_map does not move its elements.
const ScriptModel::NameForms& ScriptModel::ColumnFormsOf(std::string_view name) {
  const auto found = column_forms_.find(name);
  if (found != column_forms_.end()) return found->second;
  NameForms forms = FormsOf(name, Shown::kInLowerCase, &pool_);
  return column_forms_.try_emplace(std::pmr::string(name, &pool_), std::move(forms)).first->second;
}

// A column's name is shown in lower case, unlike a table's, while its code follows the case of the
// script. "CustomerId" is found by and shown from "customerid", but its code is made from
// "CustomerId".
DictColumn& ScriptModel::AddColumn(DictTable& table, std::string_view name) {
  DictColumn& column = parts_.at(&table).columns->Add(
      ColumnFormsOf(name), [&table](const ObjNameCode& texts) -> auto& {
        return DictNewColumn(table, texts);
      });
  RevMsgRenamed(RevWhere::kScriptLine, table.Code(), name, column);
  return column;
}

DictDomain& ScriptModel::AddDomain(std::string_view name) {
  return domains_.Add(
      FormsOf(name, Shown::kAsWritten, &pool_), [this](const ObjNameCode& texts) -> auto& {
        return DictNewDomain(model, texts);
      });
}

DictView& ScriptModel::ViewNamed(std::string_view name) {
  // A name seen for the first time gets a null pointer in the map. The reference to that slot lets
  // the new view be stored without a second lookup.
  DictView*& view = views_.try_emplace(std::pmr::string(StrLower(name), &pool_)).first->second;
  if (!view) {
    view = &DictNewView(model);
    ScriptSetName(*view, name);
    RevMsgRenamed(RevWhere::kScriptLine, view->Code(), name, *view);
  }
  return *view;
}

DictIndex& ScriptModel::AddIndex(DictTable& table, std::string_view name,
                                 const SqlColumnList& columns) {
  DictIndex& index = parts_.at(&table).indexes->Add(
      FormsOf(name, Shown::kAsWritten, &pool_), [&table](const ObjNameCode& texts) -> auto& {
        // Holds while the index is made, as its unique name and code are set right after.
        const ObjNamedByCaller named(true);
        DictIndex& made = DictNewIndex(table);
        made.SetName(texts.name);
        made.SetCode(texts.code);
        return made;
      });
  // A second guard, for the index's columns; it lasts until the method returns.
  const ObjNamedByCaller unnamed = LeftUnnamed();
  for (const auto& [column_name, ascending, prefix, collated] : columns) {
    DictColumn* column = FindColumn(table, column_name);
    // The index is kept even if this leaves it with fewer columns than its clause lists, or none.
    if (!column) continue;
    DictIndexColumn& member = DictNewIndexColumn(index, *column);
    member.ascending = ascending;
    member.prefix_length = prefix;
    if (collated) Skip(Skipped::kClause, "collate");
  }
  RevMsgIndex(table.Code(), index.Code());
  RevMsgRenamed(RevWhere::kScriptLine, table.Code(), name, index);
  return index;
}

// Adds to the key rather than replacing it. A column that the table lacks, or that is in the key
// already, is passed over, so repeating a clause changes nothing.
void ScriptModel::SetPrimaryKey(DictTable& table, const SqlColumnList& columns) {
  for (const SqlListedColumn& listed : columns) {
    DictColumn* column = FindColumn(table, listed.name);
    if (!column || column->primary) continue;
    if (listed.collated) Skip(Skipped::kClause, "collate");
    column->primary = column->mandatory = true;
    PtrList<DictColumn>& key = parts_.at(&table).key;
    key.push_back(column);
    // A key grows by one column at a time, so it has exactly two just once and its table is listed
    // once. A key of one column has no order to keep.
    if (key.size() == 2) keyed_.push_back(&table);
  }
}

// With a parent of (id, name) and a child of (name, note), only "id" is added. It is first put
// after the child's own columns, and the reordering then gives (id, name, note).
void ScriptModel::InheritColumns(DictTable& child, const DictTable& parent) {
  std::vector<DictColumn*> order;
  for (const DictColumn* inherited : ColumnsOf(parent)) {
    const std::string name = inherited->Name();
    if (FindColumn(child, name)) continue;
    DictColumn& column = AddColumn(child, name);
    column.domain = inherited->domain;
    column.mandatory = inherited->mandatory;
    ScriptSetType(column, inherited->data_type);
    order.push_back(&column);
  }
  // The columns just added are among the child's columns too, so those already placed are left out
  // here.
  for (DictColumn* own : ColumnsOf(child)) {
    if (std::ranges::find(order, own) == order.end()) order.push_back(own);
  }
  ObjOrderLinks(child, order);
}

void ScriptModel::Skip(Skipped what, std::string_view words) {
  // Case and spacing are evened out, so "COLLATE" and "collate" count as one kind. A statement and
  // a clause with the same words are counted apart.
  std::pair<Skipped, std::string> kind{what, StrLower(StrNormalizeBlanks(words))};
  if (kind.second.empty()) return;
  const auto found = std::ranges::find(skipped_, kind, &decltype(skipped_)::value_type::first);
  if (found == skipped_.end()) {
    skipped_.emplace_back(std::move(kind), 1);
  } else {
    ++found->second;
  }
}

// The order matters: partitions get their keys first, then key orders and unique indexes are
// settled, then references are made. Names are turned into codes after that, when the indexes that
// the earlier steps add exist as well.
void ScriptModel::Finish() {
  // A partition may be the parent of others, in any order.
  for (size_t pass = 0; pass < partitions_.size(); ++pass) {
    // Each pass can hand keys down a further level. If a grandchild is listed before its parent,
    // it finds no key there in the first pass and takes it in the second. A pass that changes
    // nothing ends the work.
    bool taken = false;
    // The |= calls TakeParentKey for each pair even after one has succeeded; a || would stop at
    // the first.
    for (const auto& [partition, parent] : partitions_) taken |= TakeParentKey(*partition, *parent);
    if (!taken) break;
  }
  // Before the parents' unique indexes, which a partition then has of its own.
  size_t kept = 0;
  // The counter outlives the loop, so that the loop after the references goes on with the tables
  // whose keys were completed by a foreign key.
  for (; kept < keyed_.size(); ++kept) KeepKeyOrder(*keyed_[kept]);
  for (const auto& [partition, parent] : partitions_) TakeParentUniqueIndexes(*partition, *parent);
  // Those that name the parent's columns may give it the key that the others rely on.
  for (const bool naming_columns : {true, false}) {
    for (const ScriptForeignKey& key : foreign_keys_) {
      // The first round takes the foreign keys that name as many parent columns as they have of
      // their own, the second the rest, which fall back on the parent's primary key.
      if ((key.parent_columns.size() == key.columns.size()) == naming_columns) MakeReference(key);
    }
  }
  for (; kept < keyed_.size(); ++kept) KeepKeyOrder(*keyed_[kept]);
  // From the list of indexes rather than from each table's links: at 10,000 tables a walk over
  // all their columns leaves the processor's cache.
  for (DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (!index->Table().IsDeleted()) NameColumnsByCodes(index->Table(), index->options);
  }
  std::unordered_map<std::string, std::string> view_codes;  // by their names in lower case
  for (const DictView* view : ViewsOf(model))
    view_codes.try_emplace(StrLower(view->Name()), view->Code());
  const QryNameLookup lookup{
      [this](std::string_view name) { return FindTable(name); },
      [this](const DictTable& table, std::string_view name) { return FindColumn(table, name); },
      def.name_quote == '"',
      [&view_codes](std::string_view name) -> std::optional<std::string> {
        const auto found = view_codes.find(StrLower(name));
        if (found == view_codes.end()) return std::nullopt;
        return found->second;
      },
      [this](std::string_view word) { return DbmsIsReservedWord(def, word); }};
  for (DictView* view : ViewsOf(model)) {
    // The query is put into codes before its tables are synchronised, so that step sees the names
    // in their final form.
    QryNameByCodes(view->query, lookup);
    QryViewSyncTables(*view);
  }
  for (const auto& [kind, count] : skipped_) {
    // Both variables are set before the message is loaded, as its text is expanded while loading.
    TextVarSet("SKIPPED", kind.second);
    TextVarSet("COUNT", count);
    RevMsgText(StrLoadResExpanded(kind.first == Skipped::kStatement ? str::kRevSkippedStatements
                                                                    : str::kRevSkippedClauses));
  }
}

const std::string* ScriptModel::KnownType(const std::string& written) {
  // A type that the definition does not know is remembered too, as an empty optional, so its
  // patterns are not searched again. The pointer returned leads into the map, whose elements stay
  // in place as it grows.
  auto [known, added] = known_types_.try_emplace(written);
  if (added) {
    if (const auto match = DbmsTypeMapFindPattern(def.types_from_physical, written)) {
      known->second = DbmsTypeMapApply(match->pair.left, match->captures);
    }
  }
  return known->second ? &*known->second : nullptr;
}

void ScriptModel::SetColumnType(DictTypeFields& typed, std::string_view type) {
  auto found = column_types_.find(type);
  if (found == column_types_.end()) {
    DictTypeFields fields;
    ScriptSetType(fields, type);
    found = column_types_.try_emplace(std::pmr::string(type, &pool_), std::move(fields)).first;
  }
  // Three fields are copied one by one, so whatever else the caller has set in its own fields
  // stays as it is.
  const DictTypeFields& fields = found->second;
  typed.data_type = fields.data_type;
  typed.length = fields.length;
  typed.precision = fields.precision;
}

DictTable* ScriptModel::FindTable(std::string_view name) const { return tables_.Find(name); }

// A schema and name that were never registered together fall back on the bare name, so the table
// found may have been created under another schema or none.
DictTable* ScriptModel::FindTableIn(std::string_view schema, std::string_view name) const {
  if (!schema.empty()) {
    const std::string key = StrLower(schema) + '.' + StrLower(name);
    if (const auto found = qualified_.find(std::string_view(key)); found != qualified_.end()) {
      return found->second;
    }
  }
  return FindTable(name);
}

DictTable* ScriptModel::FindTable(const std::vector<std::string>& qualified) const {
  if (qualified.empty()) return nullptr;
  // Only the last two parts count: "db.audit.entry" is looked up as "entry" in the schema "audit".
  return FindTableIn(qualified.size() >= 2 ? qualified[qualified.size() - 2] : std::string(),
                     qualified.back());
}

void ScriptModel::SetSchemaOf(DictTable& table, std::string_view schema, std::string_view name) {
  // The first table registered under a qualified name keeps it.
  qualified_.try_emplace(std::pmr::string(StrLower(schema) + '.' + StrLower(name), &pool_), &table);
}

DictView* ScriptModel::FindView(std::string_view name) const {
  const std::string lower = StrLower(name);
  const auto found = views_.find(std::string_view(lower));
  return found == views_.end() ? nullptr : found->second;
}

DictColumn* ScriptModel::FindColumn(const DictTable& table, std::string_view name) const {
  return parts_.at(&table).columns->Find(name);
}

DictDomain* ScriptModel::FindUserType(std::string_view name) const {
  return domains_.Find(SqlDomainName(name));
}

// Null for a column that the parent lacks.
PtrList<DictColumn> ScriptModel::ReferencedColumns(const ScriptForeignKey& key,
                                                   const DictTable& parent) const {
  // Differing counts, an empty list among them, mean the parent's whole key in the order of its
  // clause, which may be longer or shorter than the foreign key.
  if (key.parent_columns.size() != key.columns.size()) return parts_.at(&parent).key;
  PtrList<DictColumn> columns;
  for (const SqlListedColumn& listed : key.parent_columns) {
    // A missing column keeps its place as null, so that the positions still match those of the
    // child's columns; the caller checks for nulls.
    columns.push_back(FindColumn(parent, listed.name));
  }
  return columns;
}

// Columns are paired by position. The foreign key is dropped without a message if the parent is
// not found, if there are too few columns to pair, or if a column on either side is missing.
void ScriptModel::MakeReference(const ScriptForeignKey& key) {
  DictTable* parent = FindTableIn(key.parent_schema, key.parent);
  if (!parent || key.columns.empty()) return;
  PtrList<DictColumn> referenced = ReferencedColumns(key, *parent);
  if (referenced.size() < key.columns.size()) return;
  // A longer parent key is cut to its leading columns: two columns against a key of (a, b, c) are
  // joined to a and b.
  referenced.resize(key.columns.size());
  PtrList<DictColumn> columns;
  for (const SqlListedColumn& listed : key.columns)
    columns.push_back(FindColumn(key.child, listed.name));
  // A reference without all of its joins would fail the model check.
  if (std::ranges::count(columns, nullptr) + std::ranges::count(referenced, nullptr) > 0) return;
  // An empty key here means that the parent's columns were named in the clause: without them the
  // list would have been that empty key, which is shorter than the child's and has led to a return
  // above. The new key then serves the foreign keys that name no columns.
  if (parts_.at(parent).key.empty()) SetPrimaryKey(*parent, key.parent_columns);

  DictReference& reference = DictNewReference(*parent, key.child);
  reference.update_rule = key.update_rule;
  reference.delete_rule = key.delete_rule;
  // Comes after the reference is made, so that it covers the joins and not the reference itself.
  const ObjNamedByCaller unnamed = LeftUnnamed();
  for (size_t i = 0; i < columns.size(); ++i) {
    columns[i]->foreign = true;
    DictNewJoin(reference, *referenced[i], *columns[i]);
  }
}

// True only if the partition has gained a key in this call. Finish repeats its passes on that
// answer, so a partition that lacks all of the key's columns must give false.
bool ScriptModel::TakeParentKey(DictTable& partition, const DictTable& parent) {
  const PtrList<DictColumn>& key = parts_.at(&parent).key;
  if (!parts_.at(&partition).key.empty() || key.empty()) return false;
  SqlColumnList columns;
  for (const DictColumn* column : key) columns.push_back({column->Name()});
  SetPrimaryKey(partition, columns);
  return !parts_.at(&partition).key.empty();
}

void ScriptModel::TakeParentUniqueIndexes(DictTable& partition, const DictTable& parent) {
  const auto names = [](const DictIndex& index) {
    SqlColumnList columns;
    for (const DictIndexColumn* column : IndexColumnsOf(index)) {
      columns.push_back({column->Column().Name(), column->ascending});
    }
    return columns;
  };
  const auto same_columns = [&](const DictIndex& one, const DictIndex& other) {
    // Names are compared in order, so (a, b) and (b, a) are different indexes; the sort direction
    // does not count.
    return std::ranges::equal(names(one), names(other), {}, &SqlListedColumn::name,
                              &SqlListedColumn::name);
  };
  for (const DictIndex* index : IndexesOf(parent)) {
    if (!index->unique) continue;
    // Fetched anew for each of the parent's indexes, so one added in an earlier turn counts, and
    // two parent indexes over the same columns give the partition one.
    const PtrList<DictIndex> own = IndexesOf(partition);
    if (std::ranges::any_of(own,
                            [&](const DictIndex* each) { return same_columns(*each, *index); }))
      continue;
    const SqlColumnList columns = names(*index);
    // AddIndex would leave out a missing column, and uniqueness over fewer columns is a stricter
    // rule than the parent's, so such an index is not taken at all.
    if (!std::ranges::all_of(columns,
                             [&](const auto& each) { return FindColumn(partition, each.name); }))
      continue;
    AddIndex(partition, StrTruncate(partition.Code() + '_' + index->Code(), kMaxNameLength),
             columns)
        .unique = true;
  }
}

// The model keeps a key in the order of its table's columns. One whose clause lists them in another
// order keeps that order as a unique index of its own, as a key read from the catalogue does, named
// as that one is: PostgreSQL's "<table>_pkey" is taken by the key that the script creates first.
void ScriptModel::KeepKeyOrder(DictTable& table) {
  const PtrList<DictColumn>& key = parts_.at(&table).key;
  // Compares the clause's order with the model's. For a table with columns (a, b), PRIMARY KEY (b,
  // a) differs and gets a unique index on (b, a), while PRIMARY KEY (a, b) needs none.
  if (std::ranges::equal(key, PrimaryKeyOf(table))) return;
  SqlColumnList columns;
  for (const DictColumn* column : key) columns.push_back({column->Name()});
  AddIndex(table, SqlKeyOrderIndexName(table.Code(), DbmsTraitsOf(def).driver), columns).unique =
      true;
}

// A condition of a partial index names a column as the script does, which may be longer than
// its code.
void ScriptModel::NameColumnsByCodes(const DictTable& table, std::string& text) const {
  // Spares an index without such text the walk over all its table's columns.
  if (text.empty()) return;
  parts_.at(&table).columns->ForEach([&](std::string_view name, const DictColumn& column) {
    text = SqlRenamed(text, name, column.Code());
  });
}

void ScriptSetName(DictObject& object, std::string_view name) {
  object.SetName(name);
  object.SetCode(CodeOf(name));
}

void ScriptSetType(DictTypeFields& typed, std::string_view type) {
  // The text is cut to the limit before it is split, so the length and precision come from the
  // text that is stored.
  typed.data_type = StrTruncate(type, kMaxDataTypeLength);
  const DataTypeParts parts = DataTypeSplit(typed.data_type);
  typed.length = parts.length;
  typed.precision = parts.precision;
}
