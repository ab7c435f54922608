/*
 * Turns model objects into the structures and text variables that the generators and templates
 * work with. The structures carry the names as the script writes them, while the GenSet functions
 * store values in the script's variables, where they stay until they are set again. Setting a
 * table's or column's variables therefore has to precede the expansion of a template that uses
 * them. Index names go through a map kept in the run, so an index gets the same name wherever it
 * is asked for.
 */
#include "dbms/gen/gen_vars.h"

#include <algorithm>
#include <unordered_map>

#include "dbms/gen/statements.h"
#include "foundation/text.h"
#include "model/message_vars.h"
#include "model/sub_model.h"

namespace {

constexpr char kColumnIndent[] = "    ";
// The length of "not null", the longest text that goes into this field.
constexpr int kNotNullWidth = 8;

void SetWord(TextVars& vars, std::string_view variable, bool condition, std::string_view word) {
  vars.Set(variable, condition ? word : "");
}

void SetFlag(TextVars& vars, std::string_view variable, bool flag) {
  SetWord(vars, variable, flag, "YES");
}

// Where names are quoted, the script cuts an index's code shorter than the model's check fits it,
// and two codes that agree as far as that would give one index, whose second creation fails. So
// would an alternate key's index of an index's code. Of those alike in the space where the DBMS
// keeps index names apart, the first by code keeps the name. Each index that the options write
// takes part, whatever tables the run writes.
GenRenamed DistinctIndexNames(const GenRun& run, const ModelRecord& model) {
  const GenOptions& options = run.options;
  const int length = GenIndexNameLength(run.def);
  PtrList<DictObject> indexes;
  for (DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (GenIndexIsChosen(options, {.primary = index->primary, .foreign = index->foreign})) {
      indexes.push_back(index);
    }
  }
  if (options.alternate_key_index) {
    for (DictAltKey* key : ModelListOfClass<DictAltKey>(model)) {
      // A key without columns gives no index in GenIndexesOf either, so it must not use up a name
      // here.
      if (!ColumnsOf(*key).empty()) indexes.push_back(key);
    }
  }
  // A single index has nothing to clash with, and an empty result leaves its name as made.
  if (indexes.size() < 2) return {};
  // GenDistinctNames favours the first of equal names, so this order decides which index keeps its
  // own.
  ObjListSort(indexes, ObjText::kCode);
  std::unordered_map<const DictObject*, int> spaces;  // the tables, where each has its own
  std::vector<GenMadeName> names;
  names.reserve(indexes.size());
  for (const DictObject* index : indexes) {
    const DictObject* table = index->AsLink()->First();
    // The size is read before the insertion, so the first table gets space 0, the second 1, and a
    // table seen again keeps its number. Where index names must differ across the whole model, all
    // of them share space 0.
    const int space = run.def.non_unique_index_name
                          ? spaces.try_emplace(table, static_cast<int>(spaces.size())).first->second
                          : 0;
    names.push_back({index, 0, space, GenBareIndexName(run, index->Code()), length});
  }
  return GenDistinctNames(names);
}

// The distinct names of a model are worked out when the first of its indexes is named, and then
// reused. Changes to options or codes after that do not renew them.
std::string IndexName(GenRun& run, const DictObject& index) {
  const ModelRecord& model = ModelGetRoot(index.Model());
  auto found = run.index_names.find(&model);
  if (found == run.index_names.end()) {
    found = run.index_names.emplace(&model, DistinctIndexNames(run, model)).first;
  }
  // The lookup compares bare names, made by the same call as in DistinctIndexNames, so quoting has
  // to come last. The kind is 0 in both places, as the object alone identifies the index.
  return GenQuotedObjectName(
      run.def, GenDistinctName(found->second, index, 0, GenBareIndexName(run, index.Code())));
}

SqlIndex IndexForAltKey(GenRun& run, const DictAltKey& key) {
  SqlIndex index{.code = key.Code(),
                 .name = IndexName(run, key),
                 .options = key.options,
                 .for_alt_key = true,
                 .unique = true};
  // The columns take the defaults of SqlIndexColumn: ascending, with no prefix length.
  for (const DictColumn* column : ColumnsOf(key)) index.columns.push_back({column});
  return index;
}

void SetTypeVars(TextVars& vars, const GenRun& run, const DictColumn& column) {
  // Without a source, or when it has no differing form for this column, the model's own data type
  // is used.
  const auto source_type = run.source_type ? run.source_type(column) : std::nullopt;
  // The padding keeps what follows the type aligned: "integer" gets 14 blanks to fill 21 places.
  vars.Set("DATATYPE", StrPad(source_type.value_or(column.data_type), ' ', kDataTypeWidth));
  vars.Set("LENGTH", column.length);
  vars.Set("PREC", column.precision);
}

// Minimum, maximum and default are each set twice: once in the form for SQL text, empty when there
// is no value, and once exactly as the model holds them.
void SetCheckVars(TextVars& vars, const DbmsDef& def, const DictChecks& checks) {
  SetWord(vars, "MINVAL", !checks.minimum.empty(), ScriptQuoteLiteral(def, checks.minimum));
  SetWord(vars, "MAXVAL", !checks.maximum.empty(), ScriptQuoteLiteral(def, checks.maximum));
  SetWord(vars, "DEFAULT", !checks.default_value.empty(),
          GenDefaultText(def, checks.default_value));
  vars.Set("LVAL", checks.minimum);
  vars.Set("HVAL", checks.maximum);
  vars.Set("DVAL", checks.default_value);
  vars.Set("FORMAT", checks.format);
  vars.Set("UNIT", checks.unit);
  SetFlag(vars, "ISUPPER", checks.upper_case);
  SetFlag(vars, "ISLOWER", checks.lower_case);
  SetFlag(vars, "ISRDONLY", checks.cannot_modify);
}

// A mandatory column gives "not null" and an optional one "null" with four blanks, each only if
// the definition enables it; otherwise the field is eight blanks. ISMAND follows the model
// whatever the definition allows.
void SetNullVars(TextVars& vars, const DbmsDef& def, bool mandatory) {
  const bool not_null = mandatory && def.enable_not_null;
  const bool null = !mandatory && def.enable_null;
  vars.Set("NOTNULL", StrPad(not_null ? "not null" : null ? "null" : "", ' ', kNotNullWidth));
  SetWord(vars, "WITHDEFAULT", not_null && def.with_default, "with default");
  SetFlag(vars, "ISMAND", mandatory);
}

}  // namespace

SqlTable GenSqlTable(SqlStyle style, const DictTable& table) {
  return {table, GenFormatTableName(style, table)};
}

SqlIndex GenSqlIndex(GenRun& run, const DictIndex& index) {
  SqlIndex result{.code = index.Code(),
                  .name = IndexName(run, index),
                  .options = index.options,
                  .primary = index.primary,
                  .foreign = index.foreign,
                  .unique = index.unique,
                  .cluster = index.cluster};
  for (const DictIndexColumn* column : IndexColumnsOf(index)) {
    result.columns.push_back({&column->Column(), column->ascending, column->prefix_length});
  }
  return result;
}

// The model's indexes come first and those for alternate keys after them, leaving out keys without
// columns.
std::vector<SqlIndex> GenIndexesOf(GenRun& run, const DictTable& table) {
  std::vector<SqlIndex> indexes;
  for (const DictIndex* index : IndexesOf(table)) indexes.push_back(GenSqlIndex(run, *index));
  if (!run.options.alternate_key_index) return indexes;
  for (const DictAltKey* key : AltKeysOf(table)) {
    SqlIndex index = IndexForAltKey(run, *key);
    if (!index.columns.empty()) indexes.push_back(std::move(index));
  }
  return indexes;
}

std::vector<SqlForeignKey> GenForeignKeysOf(const GenRun& run, const DictTable& table) {
  std::vector<SqlForeignKey> keys;
  for (const DictReference* reference : ReferencesToParents(table)) {
    // Numbers count just the references in scope: if the second of three lies outside, the third
    // gets number 2.
    if (ModelHasObject(run.scope, *reference)) keys.push_back({*reference, ListCount(keys) + 1});
  }
  return keys;
}

// Walks the joins in the same order as GenChildColumnsOf, so columns at equal places in the two
// lists belong to one join. Clauses that pair the lists depend on that.
PtrList<DictColumn> GenParentColumnsOf(const DictReference& reference) {
  PtrList<DictColumn> columns;
  for (DictJoin* join : JoinsOf(reference)) columns.push_back(&join->ParentColumn());
  return columns;
}

PtrList<DictColumn> GenChildColumnsOf(const DictReference& reference) {
  PtrList<DictColumn> columns;
  for (DictJoin* join : JoinsOf(reference)) columns.push_back(&join->ChildColumn());
  return columns;
}

std::string GenColumnList(SqlStyle style, const PtrList<DictColumn>& columns) {
  std::vector<std::string> names;
  for (const DictColumn* column : columns) names.push_back(GenFormatColumnName(style, *column));
  // Built once from the definition: with a comma as delimiter, columns A and B give "A, B".
  std::string separator;
  ScriptAppendDelimiter(style.def, separator);
  return StrJoin(names, separator + ' ');
}

std::string GenPkColumnList(SqlStyle style, const DictTable& table) {
  return GenColumnList(style, PrimaryKeyOf(table));
}

char GenTypeLetter(const DictTypeFields& typed) {
  // An empty type gives a blank, which also keeps front() from being called on an empty text.
  return typed.data_type.empty() ? ' ' : CharUpper(typed.data_type.str().front());
}

// Expects a name that already has its quotes. With a maximum length of 18 and quoting on, the
// field is 21 wide after the indent, so the longest quoted name still has a blank behind it.
std::string GenAlignedColumnName(const DbmsDef& def, std::string_view name) {
  const int quotes = def.add_quote ? 2 : 0;
  return kColumnIndent + StrPad(name, ' ', def.max_column_length + quotes + 1);
}

void GenSetTableVars(GenRun& run, const SqlTable& table) {
  TextVars& vars = run.script.vars;
  vars.Set("TABLE", table.name);
  vars.Set("TNAME", table.object.Name());
  vars.Set("TCODE", table.object.Code());
  vars.Set("TLABL", table.object.label);
  vars.Set("PKEYLIST", GenPkColumnList(run, table.object));
  // The subject moves on to this table, replacing the one that GenRunBegin or an earlier table
  // set.
  run.script.subject = ObjDescribe(table.object, Context::kWith);
}

void GenSetColumnVars(GenRun& run, const DictColumn& column, int number, ColumnForm form) {
  TextVars& vars = run.script.vars;
  const std::string name = GenFormatColumnName(run, column);
  // Only COLUMN depends on the form; CNAME and CCODE carry no padding.
  vars.Set("COLUMN", form == ColumnForm::kAligned ? GenAlignedColumnName(run.def, name) : name);
  vars.Set("CNAME", column.Name());
  vars.Set("CCODE", column.Code());
  vars.Set("CLABL", column.label);
  vars.Set("COLNNO", number);
  SetFlag(vars, "ISPKEY", column.primary);
  SetTypeVars(vars, run, column);
  SetCheckVars(vars, run.def, column.checks);
  SetNullVars(vars, run.def, column.mandatory);
}

void GenSetIndexVars(GenRun& run, const SqlIndex& index) {
  const DbmsDef& def = run.def;
  TextVars& vars = run.script.vars;
  vars.Set("INDEX", index.name);
  SetWord(vars, "UNIQUE", def.enable_unique && index.unique, "unique");
  SetWord(vars, "PKEYINDX", index.primary, "primary");
  // The definition may have its own word for a clustered index; "cluster" is used when it names
  // none.
  SetWord(vars, "CLUSTER", def.enable_cluster && index.cluster,
          def.cluster.empty() ? "cluster" : def.cluster);
  // One descending column makes the index as a whole count as descending, and an empty column list
  // counts as ascending.
  GenSetOrderVars(run, std::ranges::all_of(index.columns, &SqlIndexColumn::ascending));
}

// ASC stays empty where the definition has no ordering words, while ISASC still tells templates
// the direction.
void GenSetOrderVars(GenRun& run, bool ascending) {
  const DbmsDef& def = run.def;
  TextVars& vars = run.script.vars;
  SetWord(vars, "ASC", def.enable_asc_desc, ascending ? "asc" : "desc");
  SetFlag(vars, "ISASC", ascending);
}
