#include "dbms/gen/gen_vars.h"

#include <algorithm>

#include "foundation/text.h"
#include "model/message_vars.h"
#include "model/sub_model.h"

namespace {

constexpr char kColumnIndent[] = "    ";
constexpr int kNotNullWidth = 8;

void SetWord(TextVars& vars, std::string_view variable, bool condition, std::string_view word) {
  vars.Set(variable, condition ? word : "");
}

void SetFlag(TextVars& vars, std::string_view variable, bool flag) {
  SetWord(vars, variable, flag, "YES");
}

SqlIndex IndexForAltKey(SqlStyle style, const DictAltKey& key) {
  SqlIndex index{.code = key.Code(),
                 .name = GenFormatIndexName(style, key.Code()),
                 .options = key.options,
                 .for_alt_key = true,
                 .unique = true};
  for (const DictColumn* column : ColumnsOf(key)) index.columns.push_back({column});
  return index;
}

void SetTypeVars(TextVars& vars, const GenRun& run, const DictColumn& column) {
  const auto source_type = run.source_type ? run.source_type(column) : std::nullopt;
  vars.Set("DATATYPE", StrPad(source_type.value_or(column.data_type), ' ', kDataTypeWidth));
  vars.Set("LENGTH", column.length);
  vars.Set("PREC", column.precision);
}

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

SqlIndex GenSqlIndex(SqlStyle style, const DictIndex& index) {
  SqlIndex result{.code = index.Code(),
                  .name = GenFormatIndexName(style, index.Code()),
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

std::vector<SqlIndex> GenIndexesOf(SqlStyle style, const DictTable& table) {
  std::vector<SqlIndex> indexes;
  for (const DictIndex* index : IndexesOf(table)) indexes.push_back(GenSqlIndex(style, *index));
  if (!style.options.alternate_key_index) return indexes;
  for (const DictAltKey* key : AltKeysOf(table)) {
    SqlIndex index = IndexForAltKey(style, *key);
    if (!index.columns.empty()) indexes.push_back(std::move(index));
  }
  return indexes;
}

std::vector<SqlForeignKey> GenForeignKeysOf(const GenRun& run, const DictTable& table) {
  std::vector<SqlForeignKey> keys;
  for (const DictReference* reference : ReferencesToParents(table)) {
    if (ModelHasObject(run.scope, *reference)) keys.push_back({*reference, ListCount(keys) + 1});
  }
  return keys;
}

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
  std::string separator;
  ScriptAppendDelimiter(style.def, separator);
  return StrJoin(names, separator + ' ');
}

std::string GenPkColumnList(SqlStyle style, const DictTable& table) {
  return GenColumnList(style, PrimaryKeyOf(table));
}

char GenTypeLetter(const DictTypeFields& typed) {
  return typed.data_type.empty() ? ' ' : CharUpper(typed.data_type.str().front());
}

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
  run.script.subject = ObjDescribe(table.object, Context::kWith);
}

void GenSetColumnVars(GenRun& run, const DictColumn& column, int number, ColumnForm form) {
  TextVars& vars = run.script.vars;
  const std::string name = GenFormatColumnName(run, column);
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
  SetWord(vars, "CLUSTER", def.enable_cluster && index.cluster,
          def.cluster.empty() ? "cluster" : def.cluster);
  GenSetOrderVars(run, std::ranges::all_of(index.columns, &SqlIndexColumn::ascending));
}

void GenSetOrderVars(GenRun& run, bool ascending) {
  const DbmsDef& def = run.def;
  TextVars& vars = run.script.vars;
  SetWord(vars, "ASC", def.enable_asc_desc, ascending ? "asc" : "desc");
  SetFlag(vars, "ISASC", ascending);
}
