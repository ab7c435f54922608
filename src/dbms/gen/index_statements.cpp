/*
 * Writes the statements that create and drop an index, by filling template variables and expanding
 * the templates of the DBMS definition. GenIndex filters by the options, sets the variables and
 * hands over to the run's create_index slot. GenCreateIndex then builds the statement in one
 * pending line: head, columns and options each come from a slot, so that a DBMS can replace one
 * step and keep the rest. The variables in run.script.vars are shared, so each must be set before
 * the template that uses it is expanded.
 */
#include <algorithm>

#include "dbms/def/dbms_traits.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "foundation/text.h"
#include "pdm/types/type_text.h"
#include "res/dbms/gen/generation.h"

namespace {

// What an index takes of a column, such as "(50)", where the DBMS indexes a part of its values: the
// length that the index holds, or for a plain index on a column that it indexes only in part, the
// DBMS's own.
std::string KeyPrefix(const DbmsDef& def, const SqlIndex& index, const SqlIndexColumn& each) {
  if (DbmsTraitsOf(def).unindexed_types.empty()) return "";
  if (each.prefix_length > 0) return "(" + StrFromLong(each.prefix_length) + ")";
  // Uniqueness would be judged on the prefix alone, so only a length set on the index column
  // itself can shorten a unique key.
  if (index.unique) return "";
  const DbmsKeyType* type =
      DbmsUnindexedType(def, StrTrim(DataTypeSplit(each.column->data_type).name));
  return type ? "(" + StrFromLong(type->prefix_length) + ")" : "";
}

void AddColumns(GenRun& run, ScriptLineBuffer& line, const SqlTable& table, const SqlIndex& index) {
  const PtrList<DictColumn> table_columns = ColumnsOf(table.object);
  for (const SqlIndexColumn& each : index.columns) {
    // The position is that in the table, not in the index: an index on the table's third column
    // alone gives COLNNO 3.
    const auto place = std::ranges::find(table_columns, each.column) - table_columns.begin();
    run.script.vars.Set("COLUMN",
                        GenFormatColumnName(run, *each.column) + KeyPrefix(run.def, index, each));
    run.script.vars.Set("COLNNO", static_cast<int>(place) + 1);
    GenSetOrderVars(run, each.ascending);
    // Addresses are compared, so only the first entry goes without a separator. An empty line gets
    // none either. With ',' as delimiter, "a" and "b" give "a, b"; with 0 they give "a b".
    if (&each != &index.columns.front() && !line.empty()) {
      if (run.def.index_delimiter != 0) line += run.def.index_delimiter;
      line += ' ';
    }
    run.slots.index_column(run, line, each);
  }
}

}  // namespace

bool GenIndexIsChosen(const GenOptions& options, const SqlIndex& index) {
  // The first match decides: an index that serves both a primary and a foreign key follows the
  // primary key option alone.
  if (index.primary) return options.primary_key_index;
  if (index.foreign) return options.foreign_key_index;
  return index.for_alt_key ? options.alternate_key_index : options.other_indexes;
}

void GenIndex(GenRun& run, const SqlTable& table, const SqlIndex& index) {
  if (!GenIndexIsChosen(run.options, index)) return;
  GenSetIndexVars(run, index);
  GenTitle(run, str::kIndexTitle);
  ScriptLineBuffer line;
  if (run.slots.create_index) run.slots.create_index(run, line, table, index);
}

// Unlike GenIndex, it does not ask GenIndexIsChosen, so that choice is left to the caller.
void GenDropIndex(GenRun& run, const SqlIndex& index) {
  GenSetIndexVars(run, index);
  ScriptExpandTemplateEnd(run.script, run.def.drop_index);
}

void GenCreateIndex(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const SqlIndex& index) {
  const DbmsDef& def = run.def;
  ScriptWriteTemplate(run.script, def.index_header);
  run.slots.create_index_head(run, line, table, index);
  line += def.enable_index_parentheses ? " (" : " ";
  if (run.slots.index_column) AddColumns(run, line, table, index);
  if (def.enable_index_parentheses) line += ')';
  run.slots.index_options(run, line, table, index);
  line = StrNormalizeBlanks(line);
  ScriptExpandTemplate(run.script, def.index_footer, line);
  GenEndCreation(run, line);
}

void GenCreateIndexHead(GenRun& run, ScriptLineBuffer& line, const SqlTable&, const SqlIndex&) {
  ScriptExpandTemplate(run.script, run.def.create_index, line);
  line = StrNormalizeBlanks(line);
}

void GenIndexColumn(GenRun& run, ScriptLineBuffer& line, const SqlIndexColumn&) {
  ScriptLineBuffer column;
  ScriptExpandTemplate(run.script, run.def.add_index_column, column);
  line += StrNormalizeBlanks(column);
}

void GenIndexOptions(GenRun& run, ScriptLineBuffer& line, const SqlTable&, const SqlIndex& index) {
  GenPhysicalOptions(run, index.options, line);
}
