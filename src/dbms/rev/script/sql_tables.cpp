// Tables with their columns and keys, as CREATE TABLE and ALTER TABLE give them.
#include <algorithm>
#include <optional>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/rev/progress.h"
#include "dbms/rev/script/readers.h"
#include "dbms/rev/sql_fragments.h"
#include "foundation/text.h"
#include "pdm/rules/column_rules.h"
#include "pdm/types/conceptual_types.h"

namespace {

constexpr size_t kMaxTypeWords = 6;
constexpr char kKeyMark = '*';  // after a type of Paradox

constexpr std::string_view kConstraintWords[] = {"primary", "foreign", "unique", "check",
                                                 "default"};
constexpr std::string_view kAttributeWords[] = {"not",       "null",     "constraint", "references",
                                                "generated", "identity", "comment",    "invisible"};
constexpr std::string_view kIndexWords[] = {"key", "index", "fulltext", "spatial"};
// What a column may say of itself that the model does not take from a script.
constexpr std::string_view kColumnClauseWords[] = {
    "default", "check", "collate", "unique", "comment", "generated", "deferrable", "invisible"};
// Where the value of a column's default ends.
constexpr std::string_view kAfterDefaultWords[] = {
    "not",     "null",    "primary",        "references",    "constraint", "check",    "unique",
    "collate", "comment", "auto_increment", "autoincrement", "generated",  "identity", "on"};
// Words of "alter table" that are read with the next one.
constexpr std::string_view kTwoWordActions[] = {"owner",   "alter",   "drop",    "enable",
                                                "disable", "replica", "cluster", "set"};

// The token after the next one.
SqlToken Following(SqlScanner ahead) {
  ahead.Next();
  return ahead.Peek();
}

template <size_t kCount>
bool IsOneOf(const SqlToken& token, const std::string_view (&words)[kCount]) {
  return std::ranges::any_of(words, [&](std::string_view word) { return token.Is(word); });
}

// ---- Keys ----

// SQLite's "on conflict replace" after a key or "not null": the model keeps no way of settling a
// conflict other than refusing the row.
void TellConflict(ScriptModel& out, SqlScanner& in) {
  out.Skip(ScriptModel::Skipped::kClause, "on conflict");
  if (!SqlAtElementEnd(in)) in.Next();
}

// Past a key's name and words such as "clustered".
SqlColumnList ReadKeyColumns(SqlScanner& in) {
  while (!SqlAtElementEnd(in) && !in.Peek().Is("(")) in.Next();
  return SqlReadColumnList(in);
}

// "key k using btree (a, b(10))", "unique index (a)", "fulltext key k (body)": the index is
// made when the table has all of its columns. An unnamed one is named after the table.
void ReadTableIndex(ScriptModel& out, SqlScanner& in, DictTable& table, std::string name,
                    bool unique) {
  // MariaDB's full-text and spatial indexes are kept as ordinary ones.
  if (in.Peek().Is("fulltext") || in.Peek().Is("spatial")) {
    out.Skip(ScriptModel::Skipped::kClause, in.Next().text);
  }
  SqlMatchAnyKeyword(in, {"key", "index"});
  if (!in.Peek().Is("(") && !in.Peek().Is("using") && !SqlAtElementEnd(in)) {
    const std::string own = SqlReadName(in);
    if (name.empty()) name = own;
  }
  const SqlColumnList columns = ReadKeyColumns(in);
  const auto is_column = [&](const SqlListedColumn& each) {
    return out.FindColumn(table, each.name);
  };
  if (columns.empty() || !std::ranges::all_of(columns, is_column)) {
    return out.Skip(ScriptModel::Skipped::kClause, unique ? "unique" : "index");
  }
  if (name.empty()) name = table.Code() + (unique ? "_AK" : "_I");
  out.AddIndex(table, name, columns).unique = unique;
}

// "on delete cascade on update cascade" and the like, in either order. An update rule other than
// cascade restricts, as the model's references know no other; one that sets the columns is told
// as not read, as is a delete rule that sets their defaults.
void ReadRules(ScriptModel& out, SqlScanner& in, ScriptForeignKey& key) {
  while (SqlMatchKeyword(in, "on")) {
    if (SqlMatchKeyword(in, "delete")) {
      if (SqlMatchKeyword(in, "cascade")) {
        key.delete_rule = RefRule::kCascade;
      } else if (SqlMatchKeyword(in, "set null")) {
        key.delete_rule = RefRule::kSetNull;
      } else if (SqlMatchKeyword(in, "set default")) {
        out.Skip(ScriptModel::Skipped::kClause, "on delete set default");
      } else {
        SqlMatchAnyKeyword(in, {"no action", "restrict"});
      }
    } else if (SqlMatchKeyword(in, "update")) {
      if (SqlMatchKeyword(in, "cascade")) {
        key.update_rule = RefRule::kCascade;
      } else if (SqlMatchKeyword(in, "set null")) {
        out.Skip(ScriptModel::Skipped::kClause, "on update set null");
      } else if (SqlMatchKeyword(in, "set default")) {
        out.Skip(ScriptModel::Skipped::kClause, "on update set default");
      } else {
        SqlMatchAnyKeyword(in, {"no action", "restrict"});
      }
    } else {
      in.Next();
    }
  }
}

// The rules of a table's foreign key, past what else it may say, such as "match full". The model's
// references are checked at once, so a deferred check is told as not read.
void ReadKeyRules(ScriptModel& out, SqlScanner& in, ScriptForeignKey& key) {
  while (!SqlAtElementEnd(in) && !in.Peek().Is("create") && !in.Peek().Is("alter")) {
    if (in.Peek().Is("on")) {
      ReadRules(out, in, key);
    } else if (SqlMatchKeyword(in, "not deferrable")) {
      SqlMatchKeyword(in, "initially immediate");
    } else {
      if (in.Peek().Is("deferrable")) out.Skip(ScriptModel::Skipped::kClause, "deferrable");
      SqlSkipUnit(in);
    }
  }
}

// The parent's name, and its schema where the script gives one.
void ReadParent(SqlScanner& in, ScriptForeignKey& key) {
  const std::vector<std::string> parts = SqlReadQualifiedName(in);
  if (parts.empty()) return;
  key.parent = parts.back();
  if (parts.size() >= 2) key.parent_schema = parts[parts.size() - 2];
}

void SqlParseForeignKey(ScriptModel& out, SqlScanner& in, DictTable& child) {
  ScriptForeignKey key{child, ReadKeyColumns(in)};
  if (!SqlMatchKeyword(in, "references")) return;
  ReadParent(in, key);
  key.parent_columns = SqlReadColumnList(in);
  ReadKeyRules(out, in, key);
  out.AddForeignKey(std::move(key));
}

// ---- Checks ----

// The condition of "check (...)", its columns named by their codes, and the columns that it names.
SqlCondition ReadCondition(ScriptModel& out, SqlScanner& in, const DictTable& table) {
  return SqlConditionOfColumns(
      SqlCheckCondition(SqlSkipUnit(in)),
      [&](std::string_view name) { return out.FindColumn(table, name); }, &out.def);
}

// The model keeps no names of checks: the Messages window names one that the server would not give
// the check again.
void TellCheckName(const ScriptModel& out, const DictColumn& column, std::string_view name,
                   std::string_view condition) {
  const DictTable& table = column.Table();
  if (name.empty() ||
      SqlIsOwnCheckName(DbmsTraitsOf(out.def).driver, table.Name(), column.Name(), name)) {
    return;
  }
  RevMsgCheckNameLeftOut(table.Code(), name, condition);
}

// PostgreSQL's "no inherit" and "not valid" after a check: the model's check holds for every row of
// its table.
void TellCheckClauses(ScriptModel& out, SqlScanner& in) {
  for (;;) {
    if (SqlMatchKeyword(in, "no inherit")) {
      out.Skip(ScriptModel::Skipped::kClause, "no inherit");
    } else if (SqlMatchKeyword(in, "not valid")) {
      out.Skip(ScriptModel::Skipped::kClause, "not valid");
    } else {
      return;
    }
  }
}

// "check (balance > 0)" after a column, named or not.
void ReadColumnCheck(ScriptModel& out, SqlScanner& in, DictColumn& column, std::string_view name) {
  if (!in.Peek().Is("(")) return;
  const std::string condition = ReadCondition(out, in, column.Table()).text;
  TellCheckClauses(out, in);
  SqlAddCheck(column, condition);
  TellCheckName(out, column, name, condition);
}

// A table's "check (...)" goes to the one column that it names; a check of several has no place.
void ReadTableCheck(ScriptModel& out, SqlScanner& in, DictTable& table, std::string_view name) {
  const SqlCondition condition = ReadCondition(out, in, table);
  TellCheckClauses(out, in);
  if (condition.columns.size() == 1) {
    SqlAddCheck(*condition.columns[0], condition.text);
    return TellCheckName(out, *condition.columns[0], name, condition.text);
  }
  RevMsgCheckLeftOut(table.Code(), condition.text);
}

// False when the element is no constraint, as most elements, the columns, are not: those begin
// with another word.
bool ReadConstraint(ScriptModel& out, SqlScanner& in, DictTable& table) {
  if (!in.Peek().Is("constraint") && !IsOneOf(in.Peek(), kConstraintWords)) return false;
  const bool announced = SqlMatchKeyword(in, "constraint");
  std::string name;
  if (announced && !IsOneOf(in.Peek(), kConstraintWords)) name = SqlReadName(in);
  if (SqlMatchKeyword(in, "primary")) {
    out.SetPrimaryKey(table, ReadKeyColumns(in));
    if (SqlMatchKeyword(in, "on conflict")) TellConflict(out, in);
  } else if (SqlMatchKeyword(in, "foreign")) {
    SqlParseForeignKey(out, in, table);
  } else if (SqlMatchKeyword(in, "unique")) {
    // PostgreSQL's "nulls not distinct" and a deferred check: the model's unique index takes
    // each null as distinct and checks at once.
    if (SqlMatchKeyword(in, "nulls not distinct")) {
      out.Skip(ScriptModel::Skipped::kClause, "nulls not distinct");
    }
    SqlMatchKeyword(in, "nulls distinct");
    ReadTableIndex(out, in, table, std::move(name), /*unique=*/true);
    if (SqlMatchKeyword(in, "on conflict")) TellConflict(out, in);
    if (in.Peek().Is("deferrable")) out.Skip(ScriptModel::Skipped::kClause, "deferrable");
  } else if (in.Peek().Is("check") && Following(in).Is("(")) {
    in.Next();
    ReadTableCheck(out, in, table, name);
  } else if (announced || IsOneOf(in.Peek(), kConstraintWords)) {
    out.Skip(ScriptModel::Skipped::kClause, in.Peek().text);
  } else {
    return false;
  }
  return true;
}

// "key k (c)" is an index, whereas "key char(3)" is a column.
bool IsIndex(const ScriptModel& out, SqlScanner ahead, const DictTable& table) {
  if (!IsOneOf(ahead.Peek(), kIndexWords)) return false;
  const SqlColumnList columns = ReadKeyColumns(ahead);
  return !columns.empty() && out.FindColumn(table, columns[0].name);
}

// Its value, up to what the column or the domain says next. A sequence makes the column one that is
// numbered; `sequence` takes the text that names it.
void ReadDefault(ScriptModel& out, SqlScanner& in, DictTypeFields& column, bool& numbered,
                 std::string* sequence = nullptr) {
  const std::string_view first = in.Peek().text;
  std::string_view last = SqlSkipUnit(in);
  while (!SqlAtElementEnd(in) && !IsOneOf(in.Peek(), kAfterDefaultWords)) last = SqlSkipUnit(in);
  const SqlColumnDefault read = SqlDefaultOf({first.begin(), last.end()});
  numbered |= read.numbers_rows;
  if (read.numbers_rows && sequence) *sequence = std::string(first.begin(), last.end());
  if (read.value.size() > kMaxDefaultLength || SqlDefaultIsExpression(out.def, read)) {
    out.Skip(ScriptModel::Skipped::kClause, "default");
  } else if (!read.numbers_rows) {
    column.checks.default_value = read.value;
  }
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

// "character set ascii", "charset latin1" and "collate utf8mb4_bin" after a type.
bool IsCollation(const SqlScanner& in) {
  return in.Peek().Is("collate") || in.Peek().Is("charset") ||
         (in.Peek().Is("character") && Following(in).Is("set"));
}

// SQLite's "as (price * qty) stored", the short form of "generated always as".
bool IsShortGenerated(const SqlScanner& in) { return in.Peek().Is("as") && Following(in).Is("("); }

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
std::string ReadType(ScriptModel& out, SqlScanner& in) {
  std::vector<std::string> words;
  while (words.size() < kMaxTypeWords && !SqlAtElementEnd(in) &&
         !IsOneOf(in.Peek(), kConstraintWords) && !IsOneOf(in.Peek(), kAttributeWords) &&
         !IsShortGenerated(in) && !(!words.empty() && IsCollation(in))) {
    words.push_back(ReadTypeWord(in));
  }
  // An array, such as "character varying[]", is the whole of its words.
  const auto array = std::ranges::find_if(
      words, [](const std::string& word) { return word.find('[') != word.npos; });
  if (array != words.end()) words.erase(array + 1, words.end());
  if (array != words.end() && out.KnownType(StrJoin(words, " ")) == nullptr) {
    return StrJoin(words, " ");
  }
  // MariaDB's "zerofill" after a type that the definition knows, "int(5) unsigned zerofill", is
  // part of the type, which SetType shortens if need be.
  const size_t read = words.size();
  const bool padded = read > 1 && StrIEqual(words.back(), "zerofill");
  const std::string padding = padded ? words.back() : std::string();
  for (; !words.empty(); words.pop_back()) {
    if (const std::string* known = out.KnownType(StrJoin(words, " "))) {
      return padded && words.size() == read - 1 ? *known + ' ' + padding : *known;
    }
    if (words.size() == 1) return words[0];
  }
  return {};
}

// For a type too long for a model: a varchar that holds any value of an enumeration or a set, or
// else the type of a new column. An enumeration keeps its values as the column's list of values.
std::string ReplacementType(const ScriptModel& out, DictColumn& column, std::string_view type) {
  const auto enumeration = DataTypeEnumerationOf(type);
  if (!enumeration || enumeration->values.empty()) return PdmDefaultDataType(out.model).data_type;
  // The values of a set stand between commas.
  size_t length = enumeration->is_set ? enumeration->values.size() - 1 : 0;
  for (const std::string& value : enumeration->values) {
    length = enumeration->is_set ? length + value.size() : std::max(length, value.size());
  }
  if (!enumeration->is_set) column.checks.values = StrJoin(enumeration->values, kCrLf);
  const DataTypeParts varchar{"VA", static_cast<int32_t>(std::max<size_t>(length, 1))};
  return CdmTypeToPhysical(out.def.types_to_physical, varchar).name;
}

// A type that a model cannot hold whole, such as a long enumeration, is never cut: a quote could
// be left open. The column gets another type, and the Messages window says so.
void SetType(ScriptModel& out, DictColumn& column, std::string_view type) {
  // A type of the script's own may be named with its schema, as in "public.mood".
  DictDomain* domain = out.FindUserType(type.substr(type.find_last_of('.') + 1));
  column.domain = domain;
  // As a column takes a domain, it takes the domain's checks.
  if (domain) column.checks = domain->checks;
  if (domain && std::ranges::find(out.mandatory_domains, domain) != out.mandatory_domains.end()) {
    column.mandatory = true;
  }
  if (!domain && type.size() > kMaxDataTypeLength) {
    std::string replacement = SqlTypeWithoutZerofill(type);
    if (replacement.empty()) replacement = ReplacementType(out, column, type);
    RevMsgTypeReplaced(column.Table().Code(), column.Code(), type, replacement);
    ScriptSetType(column, replacement);
    return;
  }
  out.SetColumnType(column, domain ? std::string_view(domain->data_type) : type);
}

// "generated always as identity (start with 1)" and "generated by default as identity" number
// the rows; "generated always as (a + b) stored" is not read.
bool ReadGenerated(ScriptModel& out, SqlScanner& in) {
  SqlScanner start = in;
  if (IsShortGenerated(in)) {
    out.Skip(ScriptModel::Skipped::kClause, "generated");
    in.Next();
    SqlSkipUnit(in);
    SqlMatchAnyKeyword(in, {"stored", "virtual"});
    return false;
  }
  in.Next();
  SqlMatchAnyKeyword(in, {"always", "by default"});
  SqlMatchKeyword(in, "as");
  const bool identity = SqlMatchKeyword(in, "identity");
  if (!identity) out.Skip(ScriptModel::Skipped::kClause, start.Peek().text);
  if (in.Peek().Is("(")) SqlSkipUnit(in);
  SqlMatchAnyKeyword(in, {"stored", "virtual", "persistent"});
  return identity;
}

void SkipColumnClause(ScriptModel& out, SqlScanner& in) {
  if (in.Peek().Is("generated")) {
    ReadGenerated(out, in);
    return;
  }
  if (IsOneOf(in.Peek(), kColumnClauseWords)) {
    out.Skip(ScriptModel::Skipped::kClause, in.Peek().text);
  }
  SqlSkipUnit(in);
}

// What the model does not keep of a column that it numbers by its type: an identity, or a sequence
// other than its own, which other columns may share.
void TellNumbering(const DictColumn& column, bool identity, std::string_view numbering) {
  if (column.domain || (!identity && numbering.empty())) return;
  const DictTable& table = column.Table();
  if (identity) RevMsgIdentityLeftOut(table.Code(), column.Code(), column.data_type);
  const std::string shared = SqlSharedSequence(numbering, table.Name(), column.Name());
  if (!shared.empty()) RevMsgSequenceLeftOut(table.Code(), column.Code(), shared, column.data_type);
}

// "references parent (key) on delete cascade" after a column. What may follow, such as "not null",
// is left to the column.
void ReadColumnReference(ScriptModel& out, SqlScanner& in, DictTable& table,
                         const std::string& column) {
  ScriptForeignKey key{table, {{column}}};
  ReadParent(in, key);
  key.parent_columns = SqlReadColumnList(in);
  ReadRules(out, in, key);
  if (!key.parent.empty()) out.AddForeignKey(std::move(key));
}

void ReadColumn(ScriptModel& out, SqlScanner& in, DictTable& table) {
  const std::string name = SqlReadName(in);
  if (name.empty()) return;
  DictColumn& column = out.AddColumn(table, name);
  SqlMatchKeyword(in, ":");
  std::string type = ReadType(out, in);
  bool primary = type.ends_with(kKeyMark);
  if (primary) type.pop_back();
  SetType(out, column, type);

  bool numbered = false;
  bool identity = false;  // "generated ... as identity"
  std::string sequence;   // "nextval('sequence')", the default that numbers it
  bool unique = false;
  std::string constraint;  // the name of the constraint that follows
  while (!SqlAtElementEnd(in)) {
    if (SqlMatchKeyword(in, "not null")) {
      column.mandatory = true;
    } else if (SqlMatchKeyword(in, "primary key")) {
      primary = true;
    } else if (SqlMatchKeyword(in, "references")) {
      ReadColumnReference(out, in, table, name);
    } else if (SqlMatchKeyword(in, "default")) {
      ReadDefault(out, in, column, numbered, &sequence);
    } else if (in.Peek().Is("check") && Following(in).Is("(")) {
      in.Next();
      ReadColumnCheck(out, in, column, constraint);
    } else if (SqlMatchAnyKeyword(in, {"character set", "charset"})) {
      // The model holds no character set or collation of its own for a column.
      out.Skip(ScriptModel::Skipped::kClause, "character set");
      SqlReadName(in);
    } else if (SqlMatchKeyword(in, "on update")) {
      // MariaDB's "on update current_timestamp()": the model has no value that an update gives.
      out.Skip(ScriptModel::Skipped::kClause, "on update");
      SqlSkipUnit(in);
      if (in.Peek().Is("(")) SqlSkipUnit(in);
    } else if (SqlMatchKeyword(in, "constraint")) {
      // The model keeps no names of a column's constraints; that of a check is told.
      if (!in.Peek().Is("check") && !in.Peek().Is("not") && !in.Peek().Is("primary") &&
          !in.Peek().Is("references") && !in.Peek().Is("unique")) {
        constraint = SqlReadName(in);
      }
      continue;
    } else if (in.Peek().Is("comment") && Following(in).kind == SqlTokenKind::kQuoted) {
      in.Next();
      SqlReadCommentText(in, column.label.Edit());
    } else if (SqlMatchKeyword(in, "unique")) {
      unique = true;
      SqlMatchKeyword(in, "key");
    } else if (SqlMatchAnyKeyword(in, {"auto_increment", "autoincrement"})) {
      numbered = true;
    } else if (SqlMatchKeyword(in, "identity")) {
      numbered = true;
      if (in.Peek().Is("(")) SqlSkipUnit(in);
    } else if (in.Peek().Is("generated") || IsShortGenerated(in)) {
      identity |= ReadGenerated(out, in);
      numbered |= identity;
    } else if (SqlMatchKeyword(in, "on conflict")) {
      TellConflict(out, in);
    } else {
      SkipColumnClause(out, in);
    }
    constraint.clear();
  }
  if (numbered && !column.domain) ScriptSetType(column, SqlSerialType(out.def, column.data_type));
  TellNumbering(column, identity, sequence);
  if (primary) out.SetPrimaryKey(table, {{name}});
  if (unique && !primary) out.AddIndex(table, table.Code() + "_AK", {{name}}).unique = true;
}

void SqlParseTableElement(ScriptModel& out, SqlScanner& in, DictTable& table) {
  if (ReadConstraint(out, in, table)) return;
  if (IsIndex(out, in, table)) return ReadTableIndex(out, in, table, {}, /*unique=*/false);
  ReadColumn(out, in, table);
}

void ReadElements(ScriptModel& out, SqlScanner& in, DictTable& table) {
  do {
    SqlParseTableElement(out, in, table);
  } while (SqlSkipElement(in));
}

// "inherits (a, b)" and "partition of a": columns that are not in the table's own list.
void InheritColumns(ScriptModel& out, SqlScanner& in, DictTable& table) {
  std::vector<std::string> parents;
  const bool is_partition = SqlMatchKeyword(in, "partition of");
  if (is_partition) {
    parents.push_back(SqlReadName(in));
  } else if (SqlMatchKeyword(in, "inherits")) {
    // The table keeps the columns, not the rows, of those it inherits from.
    out.Skip(ScriptModel::Skipped::kClause, "inherits");
    for (const SqlListedColumn& parent : SqlReadColumnList(in)) parents.push_back(parent.name);
  }
  for (const std::string& name : parents) {
    const DictTable* parent = out.FindTable(name);
    if (!parent) continue;
    out.InheritColumns(table, *parent);
    if (is_partition) out.AddPartition(table, *parent);
  }
}

// "alter column id set default nextval('t_id_seq')" and "alter column id add generated by default
// as identity", as dumps give the sequences of their tables.
bool AlterColumn(ScriptModel& out, SqlScanner& in, DictTable& table) {
  SqlScanner ahead = in;
  if (!SqlMatchKeyword(ahead, "alter")) return false;
  SqlMatchKeyword(ahead, "column");
  DictColumn* column = out.FindColumn(table, SqlReadName(ahead));
  if (!column) return false;
  bool numbered = false;
  bool identity = false;
  std::string sequence;
  if (SqlMatchKeyword(ahead, "set default")) {
    ReadDefault(out, ahead, *column, numbered, &sequence);
  } else if (SqlMatchKeyword(ahead, "add") && ahead.Peek().Is("generated")) {
    numbered = identity = ReadGenerated(out, ahead);
  } else {
    return false;
  }
  if (numbered && !column->domain) {
    ScriptSetType(*column, SqlSerialType(out.def, column->data_type));
  }
  TellNumbering(*column, identity, sequence);
  in = ahead;
  return true;
}

}  // namespace

void SqlCreateTable(ScriptModel& out, SqlScanner& in) {
  const bool only_if_new = SqlMatchKeyword(in, "if not exists");
  const std::vector<std::string> parts = SqlReadQualifiedName(in);
  const std::string name = parts.back();
  const std::string_view own_prefix = DbmsTraitsOf(out.def).own_tables_prefix;
  const bool is_internal = !own_prefix.empty() && name.starts_with(own_prefix);
  if (name.empty() || is_internal || (only_if_new && out.FindTable(name))) return;
  DictTable& table = out.AddTable(name);
  if (parts.size() >= 2) out.SetSchemaOf(table, parts[parts.size() - 2], name);
  // The tables of every schema come into one model, as from the catalogue.
  if (parts.size() >= 2 && DbmsTraitsOf(out.def).driver == DbmsDriverDialect::kPostgres &&
      !StrIEqual(parts[parts.size() - 2], "public")) {
    RevMsgSchemaLeftOut(table.Code(), parts[parts.size() - 2]);
  }
  if (in.Peek().Is("partition")) {
    // Its own list, if any, holds only constraints, and the bounds of its rows follow.
    InheritColumns(out, in, table);
    if (SqlMatchKeyword(in, "(")) ReadElements(out, in, table);
    return;
  }
  if (out.def.enable_table_parentheses) {
    while (!in.Peek().IsEnd() && !in.Peek().Is("(") && !in.Peek().Is("as")) in.Next();
    if (!SqlMatchKeyword(in, "(")) return;
  } else {
    // A DBMS whose own scripts give the columns without parentheses may read the script of
    // another, which gives them between parentheses: the list is read, not passed over whole.
    SqlMatchKeyword(in, "(");
  }
  ReadElements(out, in, table);
  InheritColumns(out, in, table);
  // The model holds no partitions, so their parent is an ordinary table.
  if (SqlMatchKeyword(in, "partition by")) {
    out.Skip(ScriptModel::Skipped::kClause, "partition by");
    SqlSkipUnit(in);  // range, list or hash
    if (in.Peek().Is("(")) SqlSkipUnit(in);
  }
  if (SqlMatchKeyword(in, "unique primary index")) out.SetPrimaryKey(table, ReadKeyColumns(in));
  SqlCollectOptions(out.def, in, out.def.table_options, table.options, &table.label);
}

void SqlCreateDomain(ScriptModel& out, SqlScanner& in) {
  const std::string name = SqlReadName(in);
  SqlMatchKeyword(in, "as");
  const std::string type = ReadType(out, in);
  if (name.empty() || type.empty() || type.size() > kMaxDataTypeLength) return;
  DictDomain& domain = out.AddDomain(name);
  ScriptSetType(domain, type);
  // A domain keeps its default and its checks, which its columns take; what else it says, such as
  // a collation, is told as not read, as a column's.
  std::string constraint;
  while (!SqlAtStatementEnd(in)) {
    if (SqlMatchKeyword(in, "not null")) {
      out.mandatory_domains.push_back(&domain);
    } else if (SqlMatchKeyword(in, "constraint")) {
      if (!in.Peek().Is("check") && !in.Peek().Is("not")) constraint = SqlReadName(in);
      continue;
    } else if (in.Peek().Is("check") && Following(in).Is("(")) {
      in.Next();
      const std::string condition = SqlCheckCondition(SqlSkipUnit(in));
      SqlAddCheck(domain, SqlDomainCondition(condition));
      if (!constraint.empty() &&
          !SqlIsOwnCheckName(DbmsTraitsOf(out.def).driver, domain.Name(), {}, constraint)) {
        RevMsgDomainCheckNameLeftOut(domain.Code(), constraint, condition);
      }
    } else if (SqlMatchKeyword(in, "default")) {
      bool numbered = false;
      ReadDefault(out, in, domain, numbered);
    } else {
      SkipColumnClause(out, in);
    }
    constraint.clear();
  }
}

void SqlCreateType(ScriptModel& out, SqlScanner& in) {
  const std::string name = SqlReadName(in);
  if (name.empty() || !SqlMatchKeyword(in, "as enum") || !SqlMatchKeyword(in, "(")) return;
  std::vector<std::string> values;
  size_t longest = 1;
  while (in.Peek().kind == SqlTokenKind::kQuoted) {
    values.push_back(in.ValueOf(in.Next()));
    longest = std::max(longest, values.back().size());
    if (!SqlMatchKeyword(in, ",")) break;
  }
  out.enum_types.push_back(name);
  DictDomain& domain = out.AddDomain(name);
  ScriptSetType(domain, "varchar(" + StrFromLong(static_cast<int>(longest)) + ')');
  domain.checks.values = StrJoin(values, kCrLf);
}

void SqlAlterTable(ScriptModel& out, SqlScanner& in) {
  SqlMatchKeyword(in, "only");
  DictTable* table = out.FindTable(SqlReadQualifiedName(in));
  if (!table) return;
  do {
    while (SqlMatchAnyKeyword(in, {"(", "add"})) continue;
    if (ReadConstraint(out, in, *table) || SqlAtElementEnd(in)) continue;
    if (SqlMatchKeyword(in, "attach partition")) {
      if (DictTable* partition = out.FindTable(SqlReadQualifiedName(in))) {
        out.AddPartition(*partition, *table);
      }
      continue;
    }
    if (AlterColumn(out, in, *table)) continue;
    std::string action = "alter table " + std::string(in.Peek().text);
    if (IsOneOf(in.Next(), kTwoWordActions) && !SqlAtElementEnd(in)) {
      action.append(" ").append(in.Peek().text);
    }
    out.Skip(ScriptModel::Skipped::kClause, action);
  } while (SqlSkipElement(in));
}

void SqlAlterIndex(ScriptModel& out, SqlScanner& in) {
  SqlReadName(in);
  // A partition's index that becomes part of its parent's: the partition has its parent's keys.
  if (!SqlMatchKeyword(in, "attach partition"))
    out.Skip(ScriptModel::Skipped::kStatement, "alter index");
}
