// Tables with their columns and keys, as CREATE TABLE and ALTER TABLE give them.
#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/rev/progress.h"
#include "dbms/rev/script/readers.h"
#include "foundation/text.h"
#include "pdm/rules/column_rules.h"

namespace {

constexpr size_t kMaxTypeWords = 6;
constexpr char kKeyMark = '*';  // after a type of Paradox

constexpr char kSqliteAlias[] = "SQLITE";
constexpr char kSqliteOwnTables[] = "sqlite_";

constexpr std::string_view kConstraintWords[] = {"primary", "foreign", "unique", "check",
                                                 "default"};
constexpr std::string_view kAttributeWords[] = {"not", "null", "constraint", "references"};
constexpr std::string_view kIndexWords[] = {"key", "index", "fulltext", "spatial"};

template <size_t kCount>
bool IsOneOf(const SqlToken& token, const std::string_view (&words)[kCount]) {
  return std::ranges::any_of(words, [&](std::string_view word) { return token.Is(word); });
}

// ---- Keys ----

// Past a key's name and words such as "clustered".
SqlColumnList ReadKeyColumns(SqlScanner& in) {
  while (!SqlAtElementEnd(in) && !in.Peek().Is("(")) in.Next();
  return SqlReadColumnList(in);
}

RefRule ReadDeleteRule(SqlScanner& in) {
  while (!SqlAtElementEnd(in) && !in.Peek().Is("create") && !in.Peek().Is("alter")) {
    if (SqlMatchKeyword(in, "on delete cascade")) return RefRule::kCascade;
    if (SqlMatchKeyword(in, "on delete set null")) return RefRule::kSetNull;
    SqlSkipUnit(in);
  }
  return RefRule::kRestrict;
}

void SqlParseForeignKey(ScriptModel& out, SqlScanner& in, DictTable& child) {
  ScriptForeignKey key{child, ReadKeyColumns(in)};
  if (!SqlMatchKeyword(in, "references")) return;
  key.parent = SqlReadName(in);
  key.parent_columns = SqlReadColumnList(in);
  key.delete_rule = ReadDeleteRule(in);
  out.AddForeignKey(std::move(key));
}

// False when the element is no constraint.
bool ReadConstraint(ScriptModel& out, SqlScanner& in, DictTable& table) {
  const bool announced = SqlMatchKeyword(in, "constraint");
  if (announced && !IsOneOf(in.Peek(), kConstraintWords)) SqlReadName(in);
  if (SqlMatchKeyword(in, "primary")) {
    out.SetPrimaryKey(table, ReadKeyColumns(in));
  } else if (SqlMatchKeyword(in, "foreign")) {
    SqlParseForeignKey(out, in, table);
  } else {
    return announced || IsOneOf(in.Peek(), kConstraintWords);
  }
  return true;
}

// "key k (c)" is an index, whereas "key char(3)" is a column.
bool IsIndex(const ScriptModel& out, SqlScanner ahead, const DictTable& table) {
  if (!IsOneOf(ahead.Peek(), kIndexWords)) return false;
  const SqlColumnList columns = ReadKeyColumns(ahead);
  return !columns.empty() && out.FindColumn(table, columns[0].name);
}

// ---- Columns ----

// Those inside quoted texts, as in "enum('to do', 'done')", are part of the values.
void EraseBlanksOutsideQuotes(std::string& word) {
  char quote = 0;
  std::erase_if(word, [&quote](char c) {
    if (quote) {
      if (c == quote) quote = 0;
      return false;
    }
    if (c == '\'' || c == '"') quote = c;
    return CharIsBlank(c);
  });
}

// With what is joined to it and any parentheses after it: "numeric (8, 2)", "int[]", "N5".
std::string ReadTypeWord(SqlScanner& in) {
  std::string word = in.ValueOf(in.Next());
  while (!SqlAtElementEnd(in) && (!in.Peek().after_blank || in.Peek().Is("("))) {
    word += SqlSkipUnit(in);
  }
  EraseBlanksOutsideQuotes(word);
  return word;
}

// The longest run of words that the definition knows as a type, or else the first word.
std::string ReadType(const DbmsDef& def, SqlScanner& in) {
  std::vector<std::string> words;
  while (words.size() < kMaxTypeWords && !SqlAtElementEnd(in) &&
         !IsOneOf(in.Peek(), kConstraintWords) && !IsOneOf(in.Peek(), kAttributeWords)) {
    words.push_back(ReadTypeWord(in));
  }
  for (; !words.empty(); words.pop_back()) {
    const auto match = DbmsTypeMapFindPattern(def.types_from_physical, StrJoin(words, " "));
    if (match) return DbmsTypeMapApply(match->pair.left, match->captures);
    if (words.size() == 1) return words[0];
  }
  return {};
}

// A type that a model cannot hold whole, such as a long enumeration, is never cut: a quote could
// be left open. The column gets the type of a new column, and the Messages window says so.
void SetType(const ScriptModel& out, DictColumn& column, std::string_view type) {
  DictDomain* domain = out.FindUserType(type);
  column.domain = domain;
  if (!domain && type.size() > kMaxDataTypeLength) {
    const DictTypeFields replacement = PdmDefaultDataType(out.model);
    RevMsgTypeReplaced(column.Table().Code(), column.Code(), type, replacement.data_type);
    ScriptSetType(column, replacement.data_type);
    return;
  }
  ScriptSetType(column, domain ? domain->data_type : type);
}

void ReadColumn(ScriptModel& out, SqlScanner& in, DictTable& table) {
  const std::string name = SqlReadName(in);
  if (name.empty()) return;
  DictColumn& column = out.AddColumn(table, name);
  SqlMatchKeyword(in, ":");
  std::string type = ReadType(out.def, in);
  bool primary = type.ends_with(kKeyMark);
  if (primary) type.pop_back();
  SetType(out, column, type);

  while (!SqlAtElementEnd(in)) {
    if (SqlMatchKeyword(in, "not null")) {
      column.mandatory = true;
    } else if (SqlMatchKeyword(in, "primary key")) {
      primary = true;
    } else {
      SqlSkipUnit(in);
    }
  }
  if (primary) out.SetPrimaryKey(table, {{name}});
}

void SqlParseTableElement(ScriptModel& out, SqlScanner& in, DictTable& table) {
  if (!ReadConstraint(out, in, table) && !IsIndex(out, in, table)) ReadColumn(out, in, table);
}

}  // namespace

void SqlCreateTable(ScriptModel& out, SqlScanner& in) {
  const bool only_if_new = SqlMatchKeyword(in, "if not exists");
  const std::string name = SqlReadName(in);
  const bool is_internal = out.def.dbms_alias == kSqliteAlias && name.starts_with(kSqliteOwnTables);
  if (name.empty() || is_internal || (only_if_new && out.FindTable(name))) return;
  DictTable& table = out.AddTable(name);
  if (out.def.enable_table_parentheses) {
    while (!in.Peek().IsEnd() && !in.Peek().Is("(") && !in.Peek().Is("as")) in.Next();
    if (!SqlMatchKeyword(in, "(")) return;
  }
  do {
    SqlParseTableElement(out, in, table);
  } while (SqlSkipElement(in));
  if (SqlMatchKeyword(in, "unique primary index")) out.SetPrimaryKey(table, ReadKeyColumns(in));
  SqlCollectOptions(out.def, in, out.def.table_options, table.options);
}

void SqlAlterTable(ScriptModel& out, SqlScanner& in) {
  SqlMatchKeyword(in, "only");
  DictTable* table = out.FindTable(SqlReadName(in));
  if (!table) return;
  do {
    while (SqlMatchAnyKeyword(in, {"(", "add"})) continue;
    ReadConstraint(out, in, *table);
  } while (SqlSkipElement(in));
}
