// Paradox, Superbase, Clipper and FoxPro, whose scripts are programs in their own languages.
#include <fmt/core.h>

#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/script_template.h"
#include "dbms/gen/statements.h"
#include "foundation/text.h"

namespace {

constexpr int kParadoxTypeWidth = 10;
constexpr int kClipperNameLength = 10;
constexpr char kUnfitForSuperbase[] = "'+-/%:().\"";

// These databases have no keys but the index that a mark on the columns makes.
bool IsMarkedAsKey(const GenRun& run, const SqlColumn& column) {
  return run.options.primary_key_index && column.object.primary;
}

// Expands the column template with the variables as they stand, so the caller must have set COLUMN
// and DATATYPE before. With an empty template nothing is written and line keeps its text.
void AddIndentedColumn(GenRun& run, ScriptLineBuffer& line) {
  if (run.def.add_table_column.empty()) return;
  ScriptFlushItem(run.script, line);
  line = "    " + StrExpandVars(run.def.add_table_column, run.script.vars);
}

void GenColumnParadox(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                      const SqlColumn& column) {
  // The key mark belongs inside the quotes. A key column of type A10 becomes "A10*", six
  // characters with its quotes, and is padded with four blanks to the width of ten.
  const std::string type = column.object.data_type.str() + (IsMarkedAsKey(run, column) ? "*" : "");
  run.script.vars.Set("DATATYPE", StrPad(StrQuote(type, '"'), ' ', kParadoxTypeWidth));
  GenColumn(run, line, table, column);
}

void GenIndexOptionsPdoxwin(GenRun&, ScriptLineBuffer& line, const SqlTable&,
                            const SqlIndex& index) {
  // A name is added for a secondary index of two columns or more. A primary index, or one on a
  // single column, goes without it.
  if (!index.primary && index.columns.size() > 1) line += " to " + index.name;
}

void GenColumnSuperbase(GenRun& run, ScriptLineBuffer& line, const SqlTable&,
                        const SqlColumn& column) {
  // The cut can come before the replacement because one character gives way to one blank, which
  // leaves the length alone: UNIT-PRICE becomes UNIT PRICE.
  const std::string name = StrTruncate(column.name, run.def.max_column_length);
  run.script.vars.Set("COLUMN", StrReplaceChars(name, kUnfitForSuperbase, ' '));
  // The marks stand before the type in this order, so a mandatory key column of type TXT reads IXU
  // REQ TXT.
  run.script.vars.Set("DATATYPE",
                      fmt::format("{}{}{}", IsMarkedAsKey(run, column) ? "IXU " : "",
                                  column.object.mandatory ? "REQ " : "", column.object.data_type));
  AddIndentedColumn(run, line);
}

void GenColumnClipper(GenRun& run, ScriptLineBuffer& line, const SqlTable&,
                      const SqlColumn& column) {
  run.script.vars.Set("COLUMN", column.name);
  // The type is its first letter here; a length in the model's type, as in N(8,2), is cut off.
  run.script.vars.Set("DATATYPE", StrTruncate(column.object.data_type, 1));
  AddIndentedColumn(run, line);
}

// The column as a text; nothing for a type that cannot be part of a key.
std::optional<std::string> ClipperKeyPart(const DictColumn& column) {
  const std::string code = StrTruncate(column.Code(), kClipperNameLength);
  switch (GenTypeLetter(column)) {
    case 'C':
      return code;
    case 'D':
      // DTOS gives year, month and day in that order, so that sorting the text sorts the dates.
      return "DTOS(" + code + ")";
    case 'N':
      // A fixed width keeps numbers in order as text and the parts after them in step. Length 8
      // and precision 2 give STR(QTY,8,2).
      return fmt::format("STR({},{},{})", code, column.length, column.precision);
    default:
      return std::nullopt;
  }
}

void GenCreateIndexHeadClipper(GenRun& run, ScriptLineBuffer& line, const SqlTable& table,
                               const SqlIndex& index) {
  std::vector<std::string> parts;
  for (const SqlIndexColumn& each : index.columns) {
    const auto part = ClipperKeyPart(*each.column);
    // DESCEND wraps the one part, so ascending and descending columns can share a key. A column
    // without a key part is passed over, and the index is made of the rest.
    if (part) parts.push_back(each.ascending ? *part : "DESCEND(" + *part + ")");
  }
  // INDEX ON works on the table that is open, so USE must come before it.
  ScriptWriteLine(run.script, "USE " + table.name);
  line = "INDEX ON " + StrJoin(parts, "+") + " TO " + index.name + (index.unique ? " UNIQUE" : "");
}

void GenCreateTableHeadFoxpro(GenRun& run, ScriptLineBuffer&, const SqlTable&) {
  ScriptWriteTemplate(run.script, run.def.create_table);
}

void GenIndexColumnFoxpro(GenRun& run, ScriptLineBuffer& line, const SqlIndexColumn& column) {
  const std::string name = GenFormatColumnName(run, *column.column);
  const char letter = GenTypeLetter(*column.column);
  // These replace COLUMN before GenIndexColumn runs, turning the value into text that can be
  // joined to other parts of a key. Types of other letters leave COLUMN as it was.
  if (letter == 'N' || letter == 'F') run.script.vars.Set("COLUMN", "STR(" + name + ")");
  if (letter == 'D') run.script.vars.Set("COLUMN", "DTOC(" + name + ")");
  if (letter == 'L') run.script.vars.Set("COLUMN", "IIF(" + name + ",'T','F')");
  GenIndexColumn(run, line, column);
}

}  // namespace

void GenUseParadox(GenRun& run) {
  run.slots.column = GenColumnParadox;
  run.slots.create_index = nullptr;
}

void GenUseParadoxForWindows(GenRun& run) { run.slots.index_options = GenIndexOptionsPdoxwin; }

void GenUseSuperbase(GenRun& run) { run.slots.column = GenColumnSuperbase; }

void GenUseClipper(GenRun& run) {
  run.slots.column = GenColumnClipper;
  run.slots.create_index_head = GenCreateIndexHeadClipper;
  // The head has already written the whole key expression, so there are no columns left to add.
  run.slots.index_column = nullptr;
}

void GenUseFoxpro(GenRun& run) {
  run.slots.create_table_head = GenCreateTableHeadFoxpro;
  run.slots.index_column = GenIndexColumnFoxpro;
}
