// Recognises the statements of a SQL script, and reads those that are not about tables and keys.
#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/rev/script/readers.h"
#include "dbms/rev/sql_fragments.h"
#include "dbms/sql/names.h"
#include "foundation/text.h"
#include "pdm/options/option_text.h"
#include "pdm/query/sql/query_parser.h"

namespace {

// Words between "create" and the kind of object, which a statement that is not read is named by.
constexpr std::string_view kCreateModifiers[] = {
    "or",       "replace",      "unique",    "temporary", "temp", "global", "local",
    "unlogged", "materialized", "recursive", "definer",   "if",   "not",    "exists"};
constexpr std::string_view kObjectVerbs[] = {"create", "alter", "drop", "comment"};

// "create sequence", "insert", "\connect" and their like.
std::string StatementKind(SqlScanner in) {
  std::string kind(in.Next().text);
  while (!in.Peek().IsEnd() && !in.Peek().after_blank && in.Peek().kind != SqlTokenKind::kQuoted) {
    kind += in.Next().text;
  }
  if (std::ranges::none_of(kObjectVerbs, [&](auto verb) { return StrIEqual(kind, verb); })) {
    return kind;
  }
  while (!in.Peek().IsEnd() && in.Peek().kind == SqlTokenKind::kWord) {
    const std::string_view word = in.Next().text;
    // MariaDB's "create definer=`u`@`host` trigger" is named by its kind of object alone.
    if (StrIEqual(word, "definer") && SqlMatchKeyword(in, "=")) {
      SqlSkipUnit(in);
      while (SqlMatchKeyword(in, "@")) SqlSkipUnit(in);
      continue;
    }
    kind.append(" ").append(word);
    if (std::ranges::none_of(kCreateModifiers,
                             [&](auto modifier) { return StrIEqual(word, modifier); })) {
      break;
    }
  }
  return kind;
}

std::string NormalizedLines(std::string_view text, std::string_view separator) {
  std::vector<std::string> lines = StrLines(text);
  for (std::string& line : lines) line = StrNormalizeBlanks(line);
  return StrJoin(lines, separator);
}

void SqlCreateTablespace(ScriptModel& out, SqlScanner& in) {
  DictTablespace& tablespace = DictNewTablespace(out.model);
  ScriptSetName(tablespace, SqlReadName(in));
  SqlCollectOptions(out.def, in, out.def.tablespace_options, tablespace.options);
}

void SqlCreateStorage(ScriptModel& out, SqlScanner& in) {
  DictStorage& storage = DictNewStorage(out.model);
  ScriptSetName(storage, SqlReadName(in));
  SqlMatchKeyword(in, ",");
  SqlCollectOptions(out.def, in, out.def.storage_options, storage.options);
}

void SqlCreateDatabase(ScriptModel& out, SqlScanner& in) {
  SqlMatchAnyKeyword(in, {"if not exists", "filename"});
  ScriptSetName(out.model, SqlReadName(in));
  SqlCollectOptions(out.def, in, out.def.database_options, out.model.options);
}

struct IndexKind {
  bool unique = false;
  bool cluster = false;
  bool descending = false;  // of a DBMS whose indexes have one order for all their columns
};

bool MatchCreateIndex(SqlScanner& in, IndexKind& kind) {
  SqlScanner ahead = in;
  if (!SqlMatchStatement(ahead, "create")) return false;
  kind.unique = SqlMatchKeyword(ahead, "unique");
  kind.cluster = SqlMatchAnyKeyword(ahead, {"cluster", "clustered", "clustering"});
  SqlMatchAnyKeyword(ahead, {"hash", "hashed", "asc"});
  kind.descending = SqlMatchKeyword(ahead, "desc");
  if (!SqlMatchStatement(ahead, "index")) return false;
  in = ahead;
  return true;
}

void SqlCreateIndex(ScriptModel& out, SqlScanner& in, IndexKind kind) {
  SqlMatchKeyword(in, "if not exists");
  std::string name = in.Peek().Is("on") ? "" : SqlReadName(in);
  SqlColumnList columns = SqlReadColumnList(in);  // where they come before the table
  if (!SqlMatchAnyKeyword(in, {"on only", "on"})) return;
  DictTable* table = out.FindTable(SqlReadQualifiedName(in));
  if (!table) return;
  // PostgreSQL's other methods than a B-tree's, such as "using gin": the model's index has none.
  if (SqlMatchKeyword(in, "using") && !in.Peek().Is("btree")) {
    out.Skip(ScriptModel::Skipped::kClause, "using " + StrLower(in.Peek().text));
    in.Next();
  } else if (in.Peek().Is("btree")) {
    in.Next();
  }
  if (columns.empty()) columns = SqlReadColumnList(in);
  // A model cannot hold an expression, and the rest would be another index.
  const auto is_column = [&](const SqlListedColumn& each) {
    return out.FindColumn(*table, each.name);
  };
  if (columns.empty() || !std::ranges::all_of(columns, is_column)) {
    return out.Skip(ScriptModel::Skipped::kStatement, "create index");
  }
  for (SqlListedColumn& column : columns) column.ascending &= !kind.descending;
  if (name.empty()) name = "I_" + table->Code();

  DictIndex& index = out.AddIndex(*table, name, columns);
  index.unique = kind.unique;
  index.cluster = kind.cluster || SqlMatchKeyword(in, "cluster");
  SqlCollectOptions(out.def, in, out.def.index_options, index.options);
  index.options = SqlWithoutCasts(index.options, out.enum_types);
}

// "create view v (a, b) as select x, y as z": the names of the columns become the aliases of the
// items that the query selects, in the place of their own, where they are not the items' names.
// False when the query selects another number of items, or all the columns of a table.
bool NameSelectedColumns(const DbmsDef& def, QryBuf& query, const SqlColumnList& names) {
  if (names.empty()) return true;
  const auto is_all = [](const QrySelectItem& item) {
    return item.expression.ends_with('*') || item.alias.ends_with('*');
  };
  if (names.size() != query.select.size() || std::ranges::any_of(query.select, is_all)) {
    return false;
  }
  constexpr std::string_view kAs = " as";
  for (size_t i = 0; i < names.size(); ++i) {
    QrySelectItem& item = query.select[i];
    std::string text = item.alias.empty() ? item.expression : item.expression + ' ' + item.alias;
    const bool aliased =
        item.expression.size() > kAs.size() &&
        StrIEqual(std::string_view(item.expression).substr(item.expression.size() - kAs.size()),
                  kAs);
    if (aliased) text = item.expression.substr(0, item.expression.size() - kAs.size());
    const std::string_view own = std::string_view(text).substr(text.find_last_of('.') + 1);
    if (StrIEqual(own, names[i].name)) {
      item = {std::move(text), {}};
    } else {
      item = {std::move(text) + " AS", GenQuotedObjectName(def, names[i].name)};
    }
  }
  return true;
}

// PostgreSQL's "with (security_barrier = true)" before "as": options of a view that the model has
// no place for, each told as not read.
void TellViewOptions(ScriptModel& out, SqlScanner& in) {
  if (!SqlMatchKeyword(in, "with (")) return;
  do {
    const std::string option = SqlReadName(in);
    if (!option.empty()) out.Skip(ScriptModel::Skipped::kClause, option);
  } while (SqlSkipElement(in));
}

void SqlCreateView(ScriptModel& out, SqlScanner& in) {
  const std::string name = SqlReadName(in);
  const SqlColumnList columns = in.Peek().Is("(") ? SqlReadColumnList(in) : SqlColumnList{};
  TellViewOptions(out, in);
  const std::string text = SqlMatchKeyword(in, "as") ? SqlReadRestOfCode(in) : "";
  QryBuf named;
  if (!columns.empty() && !text.empty()) named = QryParseSql(text);
  if (name.empty() || text.empty() || !NameSelectedColumns(out.def, named, columns)) {
    return out.Skip(ScriptModel::Skipped::kStatement, "create view");
  }
  DictView& view = out.ViewNamed(name);
  SqlViewParse(view, SqlWithoutCasts(text, out.enum_types));
  NameSelectedColumns(out.def, view.query, columns);
}

// MariaDB's "create algorithm=undefined definer=`u`@`host` sql security definer view", which the
// model keeps as a view like any other.
bool MatchCreateViewWithTraits(SqlScanner& in) {
  SqlScanner ahead = in;
  if (!SqlMatchStatement(ahead, "create")) return false;
  SqlMatchKeyword(ahead, "or replace");
  bool traits = false;
  for (bool more = true; more;) {
    more = false;
    if (SqlMatchAnyKeyword(ahead, {"algorithm =", "sql security"})) {
      ahead.Next();
      traits = more = true;
    } else if (SqlMatchKeyword(ahead, "definer =")) {
      SqlSkipUnit(ahead);
      while (SqlMatchKeyword(ahead, "@")) SqlSkipUnit(ahead);
      traits = more = true;
    }
  }
  if (!traits || !SqlMatchKeyword(ahead, "view")) return false;
  in = ahead;
  return true;
}

void SqlCommentTable(ScriptModel& out, SqlScanner& in) {
  if (DictTable* table = out.FindTable(SqlReadQualifiedName(in))) {
    SqlReadCommentText(in, table->label);
  }
}

void SqlCommentView(ScriptModel& out, SqlScanner& in) {
  if (DictView* view = out.FindView(SqlReadName(in))) SqlReadCommentText(in, view->label);
}

void SqlCommentColumn(ScriptModel& out, SqlScanner& in) {
  const std::vector<std::string> parts = SqlReadQualifiedName(in);
  const DictTable* table = parts.size() < 2
                               ? nullptr
                               : out.FindTableIn(parts.size() >= 3 ? parts[parts.size() - 3] : "",
                                                 parts[parts.size() - 2]);
  DictColumn* column = table ? out.FindColumn(*table, parts.back()) : nullptr;
  if (column) SqlReadCommentText(in, column->label.Edit());
}

struct Statement {
  std::string_view keywords;
  void (*read)(ScriptModel&, SqlScanner&);
};

// The first that matches holds.
constexpr Statement kStatements[] = {
    {"create table", SqlCreateTable},
    {"alter table", SqlAlterTable},
    {"alter index", SqlAlterIndex},
    {"create view", SqlCreateView},
    {"create domain", SqlCreateDomain},
    {"create type", SqlCreateType},
    {"create or replace view", SqlCreateView},
    {"comment on table", SqlCommentTable},
    {"label on table", SqlCommentTable},
    {"comment on view", SqlCommentView},
    {"comment on column", SqlCommentColumn},
    {"label on column", SqlCommentColumn},
    {"create database alias", SqlCreateDatabase},
    {"create database", SqlCreateDatabase},
    {"create tablespace", SqlCreateTablespace},
    {"create dbefileset", SqlCreateTablespace},
    {"create catalog", SqlCreateTablespace},
    {"create dbspace", SqlCreateTablespace},
    {"create space", SqlCreateTablespace},
    {"acquire public dbspace named", SqlCreateTablespace},
    {"create storage area", SqlCreateStorage},
    {"create stogroup", SqlCreateStorage},
    {"create dbefile", SqlCreateStorage},
    {"create file", SqlCreateStorage},
    {"create dataspace", SqlCreateStorage},
    {"create storage", SqlCreateStorage},
    {"sp_addsegment", SqlCreateStorage},
};

// pg_dump writes the rows of a table as "copy t (a, b) from stdin;", a line for each, and "\.".
bool SkipCopiedRows(SqlScanner& in) {
  SqlScanner ahead = in;
  if (!ahead.Next().Is("copy")) return false;
  bool from_stdin = false;
  while (!ahead.Peek().IsEnd()) from_stdin |= ahead.Next().Is("from") && ahead.Peek().Is("stdin");
  if (!from_stdin || ahead.Peek().kind != SqlTokenKind::kStatementEnd) return false;
  in = ahead;
  in.SkipLinesThrough("\\.");
  return true;
}

bool ReadStatement(ScriptModel& out, SqlScanner& in) {
  if (IndexKind kind; MatchCreateIndex(in, kind)) {
    SqlCreateIndex(out, in, kind);
    return true;
  }
  for (const Statement& statement : kStatements) {
    if (!SqlMatchStatement(in, statement.keywords)) continue;
    if (!in.Peek().IsEnd()) statement.read(out, in);
    return true;
  }
  // After the others, which most statements are: it looks ahead further.
  if (MatchCreateViewWithTraits(in)) {
    if (!in.Peek().IsEnd()) SqlCreateView(out, in);
    return true;
  }
  return false;
}

}  // namespace

// A label is one line: the lines of a comment are joined by a blank, as the catalogue's are.
void SqlReadCommentText(SqlScanner& in, std::string& label) {
  SqlMatchKeyword(in, "is");
  if (in.Peek().kind != SqlTokenKind::kQuoted) return;
  const std::string text = StrNormalizeBlanks(in.ValueOf(in.Next()));
  if (!text.empty()) label = StrTruncate(text, kMaxLabelLength);
}

void SqlCollectOptions(const DbmsDef& def, SqlScanner& in, const DbmsOptionTexts& offered,
                       std::string& options, std::string* label) {
  if (!def.enable_option) return;
  // "comment = 'text'" among them is the object's label, which has a statement of its own.
  std::string_view comment;
  for (SqlScanner ahead = in; label && !ahead.Peek().IsEnd() && !SqlAtStatementEnd(ahead);) {
    const SqlToken word = ahead.Next();
    if (!word.Is("comment")) continue;
    SqlMatchKeyword(ahead, "=");
    if (ahead.Peek().kind != SqlTokenKind::kQuoted) continue;
    const SqlToken text = ahead.Next();
    *label = StrTruncate(StrNormalizeBlanks(ahead.ValueOf(text)), kMaxLabelLength);
    comment = {word.text.data(), text.text.data() + text.text.size()};
  }
  const std::string_view rest = SqlReadRest(in);
  std::string kept(rest);
  if (!comment.empty() && comment.data() >= rest.data() &&
      comment.data() + comment.size() <= rest.data() + rest.size()) {
    kept.erase(comment.data() - rest.data(), comment.size());
  }
  const std::string text = NormalizedLines(kept, kCrLf);
  if (!text.empty()) options = PhysOptNormalize(offered.definitions, text, PhysOptForce::kYes);
}

void SqlReadScript(ScriptModel& out, ScriptText& script) {
  const bool is_sybase = DbmsTraitsOf(out.def).binds_defaults_and_rules;
  SqlBindables bindables;
  SqlForEachLine(out, script, [&](SqlScanner& in) {
    if ((is_sybase && SqlSybaseStatement(out, in, bindables)) || ReadStatement(out, in)) {
      return true;
    }
    if (!in.Peek().starts_statement) return false;
    out.Skip(ScriptModel::Skipped::kStatement, StatementKind(in));
    return SkipCopiedRows(in);
  });
}
