// The programs that make the tables of Paradox, FoxPro and Clipper.
#include "dbms/rev/script/readers.h"
#include "foundation/text.h"

namespace {

// One part of an index expression: a column, perhaps as the first argument of nested calls.
SqlListedColumn ReadKeyPart(SqlScanner& in) {
  // The copy goes into nested calls while `in` stays in front of them. For descend(upper(name))
  // the copy passes descend and upper and ends with name, descending; `in` then skips the name and
  // the bracketed part as a whole.
  SqlScanner inside = in;
  SqlListedColumn column{SqlReadName(inside)};
  while (SqlMatchKeyword(inside, "(")) {
    if (StrIEqual(column.name, "descend")) column.ascending = false;
    column.name = SqlReadName(inside);
  }
  SqlReadName(in);
  if (in.Peek().Is("(")) SqlSkipUnit(in);
  return column;
}

// In these languages a key over several columns is written as a sum, so last+first gives two
// columns, in that order.
SqlColumnList ReadKeyExpression(SqlScanner& in) {
  SqlColumnList columns;
  do {
    columns.push_back(ReadKeyPart(in));
  } while (SqlMatchAnyKeyword(in, {"+", ","}));
  return columns;
}

void AddIndex(ScriptModel& out, SqlScanner& in, DictTable* table, std::string_view name,
              const SqlColumnList& columns) {
  // Without a table in use or a name there is nothing to attach the index to, and the rest of the
  // statement stays unread.
  if (!table || name.empty()) return;
  out.AddIndex(*table, name, columns).unique = SqlMatchKeyword(in, "unique");
}

void FoxIndexTag(ScriptModel& out, SqlScanner& in, DictTable* table) {
  const std::string name = SqlReadName(in);
  // The key expression is read as an argument, thus before AddIndex looks for the "unique" that
  // may follow it.
  if (SqlMatchKeyword(in, "on")) AddIndex(out, in, table, name, ReadKeyExpression(in));
}

void ClipperIndexOn(ScriptModel& out, SqlScanner& in, DictTable* table) {
  const SqlColumnList columns = ReadKeyExpression(in);
  // Here the name comes last: "index on upper(name) to custname" makes the index custname on the
  // column name.
  if (SqlMatchKeyword(in, "to")) AddIndex(out, in, table, SqlReadName(in), columns);
}

std::string ReadArgument(SqlScanner& in) {
  std::string value = SqlReadName(in);
  SqlMatchKeyword(in, ",");
  return value;
}

// The four arguments are read before the name is tested, so that the scanner stands behind them
// even if the field is dropped. "NET", "N", 9, 2 gives the type N9,2, and "DAY", "D", 8, 0 gives
// D8.
void ClipperField(ScriptModel& out, SqlScanner& in, DictTable& table) {
  const std::string name = ReadArgument(in);
  std::string type = ReadArgument(in);
  const std::string length = ReadArgument(in);
  const std::string decimals = ReadArgument(in);
  if (name.empty()) return;

  DictColumn& column = out.AddColumn(table, name);
  column.length = StrToLong(length);
  column.precision = StrToLong(decimals);
  if (column.length > 0) type += length;
  if (column.length > 0 && column.precision > 0) type += ',' + decimals;
  column.data_type = StrTruncate(type, kMaxDataTypeLength);
}

void ClipperCreate(ScriptModel& out, SqlScanner& in) {
  const std::string name = ReadArgument(in);
  if (name.empty()) return;
  DictTable& table = out.AddTable(name);
  // The outer brace of the list is taken together with that of the first field, so the double form
  // stands first. Later fields open with one brace; the loop ends when none follows.
  while (SqlMatchAnyKeyword(in, {"{ {", "{"})) {
    ClipperField(out, in, table);
    SqlMatchAnyKeyword(in, {"} ,", "}"});
  }
}

// What differs between FoxPro and Clipper: the words that open a statement, and the functions that
// read on from there.
struct XbaseWords {
  std::string_view create;
  void (*read_table)(ScriptModel&, SqlScanner&);
  std::string_view index;
  void (*read_index)(ScriptModel&, SqlScanner&, DictTable*);
};

void ReadXbase(ScriptModel& out, ScriptText& script, const XbaseWords& words) {
  // Kept from one statement to the next. Creating a table does not select it; until a "use" names
  // a table that the script has made, index statements add nothing.
  DictTable* in_use = nullptr;
  SqlForEachLine(out, script, [&](SqlScanner& in) {
    if (!in.AtMargin()) return false;
    if (SqlMatchStatement(in, words.create)) {
      words.read_table(out, in);
    } else if (SqlMatchStatement(in, "use")) {
      in_use = out.FindTable(SqlReadName(in));
    } else if (SqlMatchStatement(in, words.index)) {
      words.read_index(out, in, in_use);
    } else {
      return false;
    }
    return true;
  });
}

}  // namespace

void ParadoxReadScript(ScriptModel& out, ScriptText& script) {
  SqlForEachLine(out, script, [&](SqlScanner& in) {
    if (!SqlMatchStatement(in, "create")) return false;
    SqlCreateTable(out, in);
    return true;
  });
}

void FoxReadScript(ScriptModel& out, ScriptText& script) {
  ReadXbase(out, script, {"create table", SqlCreateTable, "index tag", FoxIndexTag});
}

void ClipperReadScript(ScriptModel& out, ScriptText& script) {
  // The bracket is part of the opening words, so ClipperCreate begins at the table's name.
  ReadXbase(out, script, {"dbCreate (", ClipperCreate, "index on", ClipperIndexOn});
}
