/*
 * Writes what belongs to one table, from the frame around it to its columns, comments and indexes.
 * The steps of a creation are called through `run.slots`, where a DBMS may have its own, and the
 * functions here work from the templates in `run.def`. They share one pending line: a step that
 * adds text first writes what is pending and leaves its own last line in its place, until
 * GenEndCreation or GenAlterTableEnd ends and clears it. The templates take their values from the
 * script's variables, so these must be set before a template is expanded.
 */
#include "dbms/def/dbms_traits.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "dbms/sql/literals.h"
#include "res/dbms/gen/generation.h"

namespace {

// Indexes alone are enough for the frame, but a run that writes only comments or keys for a table
// goes without it.
bool CreatesTableOrIndexes(const GenOptions& options) {
  return options.create_table || options.primary_key_index || options.foreign_key_index ||
         options.alternate_key_index || options.other_indexes;
}

// Decides between two places for the same comments: GenTableColumn puts them into the definitions,
// or else GenTable writes them after the table. Both ask here, so a comment is not written twice.
bool CommentsInDefinitions(const GenRun& run) {
  return DbmsTraitsOf(run.def).column_comment_in_definition;
}

// A column whose label is empty has no comment to keep, so the definitions of a table without
// labels stay as they were.
void AddColumnComment(GenRun& run, ScriptLineBuffer& line, const DictColumn& column) {
  if (column.label.empty() || run.def.column_comment.empty()) return;
  run.script.vars.Set("COMMENT", ScriptDoubleQuotes(run.def, column.label));
  // A buffer of its own lets the comment be indented before it becomes the pending line. The
  // column's line is written first, and a check that follows then comes after the comment.
  ScriptLineBuffer comment;
  ScriptExpandTemplate(run.script, run.def.column_comment, comment);
  ScriptFlushLine(run.script, line);
  line = "        " + comment;
}

void WriteColumnComments(GenRun& run, const DictTable& table) {
  int number = 0;
  for (const DictColumn* column : ColumnsOf(table)) {
    GenSetColumnVars(run, *column, ++number, ColumnForm::kPlain);
    GenComment(run, run.def.column_comment, *column, column->label);
  }
  // `number` has counted the columns by now, so a table without any gets no empty line.
  if (number > 0) ScriptWriteEmptyLine(run.script);
}

// A slot may be null here, which leaves its clause out. Primary and foreign keys also need the
// definition file to allow them within the table, while alternate keys depend on the option and
// the slot alone.
void AddKeys(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  const DbmsDef& def = run.def;
  const GenOptions& options = run.options;
  const GenCallbackTable& slots = run.slots;
  if (def.enable_primary_key && options.primary_key && def.pk_in_table &&
      slots.primary_key_clause) {
    slots.primary_key_clause(run, line, table, KeyPlace::kCreateTable);
  }
  if (def.enable_foreign_key && options.foreign_key && def.fk_in_table &&
      slots.foreign_keys_in_table) {
    slots.foreign_keys_in_table(run, line, table);
  }
  if (options.alternate_key && slots.alternate_keys_in_table) {
    slots.alternate_keys_in_table(run, line, table);
  }
}

}  // namespace

void GenTableBlock(GenRun& run, const SqlTable& table) {
  // Worked out once, so that the header and the footer come as a pair.
  const bool framed = CreatesTableOrIndexes(run.options);
  if (framed) ScriptWriteTemplate(run.script, run.def.table_index_header);
  GenTable(run, table);
  if (run.def.enable_index) {
    for (const SqlIndex& index : GenIndexesOf(run, table.object)) GenIndex(run, table, index);
  }
  if (framed) ScriptWriteTemplate(run.script, run.def.table_index_footer);
}

void GenTable(GenRun& run, const SqlTable& table) {
  if (run.options.create_table) {
    GenTitle(run, str::kTableTitle);
    ScriptLineBuffer line;
    run.slots.create_table(run, line, table);
  }
  // No option is asked here, not even `create_table`, so the slot is also called in a run that
  // does not create the table.
  if (run.def.enable_integrity && run.slots.primary_key_after_table) {
    run.slots.primary_key_after_table(run, table);
  }
  if (run.options.table_comment) {
    GenComment(run, run.def.table_comment, table.object, table.object.label);
  }
  if (run.options.column_comment && !CommentsInDefinitions(run)) {
    WriteColumnComments(run, table.object);
  }
}

// Sets the table's variables itself, so it does not rely on a walk to have done so.
void GenDropTable(GenRun& run, const SqlTable& table) {
  GenSetTableVars(run, table);
  ScriptExpandTemplateEnd(run.script, run.def.drop_table);
}

void GenCreateTable(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  const DbmsDef& def = run.def;
  ScriptWriteTemplate(run.script, def.table_header);
  run.slots.create_table_head(run, line, table);
  ScriptFlushLine(run.script, line);
  // The assignment happens first, so the parenthesis is what gets written, on a line of its own.
  if (def.enable_table_parentheses) ScriptFlushLine(run.script, line = "(");

  int number = 0;
  for (const DictColumn* column : ColumnsOf(table.object)) {
    GenTableColumn(run, line, table, *column, ++number);
  }
  AddKeys(run, line, table);

  if (run.slots.end_statements && def.enable_table_parentheses) {
    // The last column or key is still pending. It goes out first, and the parenthesis becomes the
    // line that the options and the footer find.
    ScriptFlushLine(run.script, line);
    line = ")";
  }
  run.slots.table_options(run, line, table);
  ScriptExpandTemplate(run.script, def.table_footer, line);
  GenEndCreation(run, line);
}

void GenCreateTableHead(GenRun& run, ScriptLineBuffer& line, const SqlTable&) {
  ScriptExpandTemplate(run.script, run.def.create_table, line);
}

void GenTableColumn(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                    const DictColumn& column, int number) {
  const GenCallbackTable& slots = run.slots;
  const SqlColumn named{column, GenFormatColumnName(run, column)};
  // Comes before the slots, whose templates read these variables. GenColumn relies on them
  // entirely and ignores its table and column.
  GenSetColumnVars(run, column, number, ColumnForm::kAligned);
  slots.column(run, line, table, named);
  if (run.options.default_value && slots.column_default) {
    slots.column_default(run, line, table, named);
  }
  if (run.options.column_comment && CommentsInDefinitions(run)) {
    AddColumnComment(run, line, column);
  }
  if (run.options.check && slots.column_check) slots.column_check(run, line, table, named);
}

void GenColumn(GenRun& run, ScriptLineBuffer& line, const SqlTable&, const SqlColumn&) {
  // Without a template the previous item must stay pending, so this comes before the flush.
  if (run.def.add_table_column.empty()) return;
  ScriptFlushItem(run.script, line);
  ScriptExpandTemplate(run.script, run.def.add_table_column, line);
}

void GenTableOptions(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  GenPhysicalOptions(run, table.object.options, line);
}

ScriptLineBuffer GenAlterTable(GenRun& run) {
  ScriptLineBuffer line;
  ScriptExpandTemplate(run.script, run.def.alter_table_header, line);
  // Writes the header's last line, if there is one, and leaves that of ALTER TABLE pending for the
  // caller's clause.
  ScriptExpandTemplate(run.script, run.def.alter_table, line);
  return line;
}

void GenAlterTableEnd(GenRun& run, ScriptLineBuffer& line) {
  // A footer that expands to nothing leaves `line` alone, and the statement then ends with the
  // caller's last line.
  ScriptExpandTemplate(run.script, run.def.alter_table_footer, line);
  ScriptEndStatement(run.script, line);
  line.clear();
}

void GenEndCreation(GenRun& run, ScriptLineBuffer& line) {
  if (run.slots.end_statements) {
    ScriptEndStatement(run.script, line);
  } else {
    // Here the creation is not a statement of its own, so its last line is written without an end.
    // Either way the buffer is empty afterwards and can be used again.
    ScriptFlushLine(run.script, line);
  }
  line.clear();
}
