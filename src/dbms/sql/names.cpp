#include "dbms/sql/names.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/gen_options.h"
#include "foundation/text.h"
#include "model/physical.h"
#include "pdm/query/sql/query_names.h"

namespace {

bool CharIsUpperAscii(char c) { return c >= 'A' && c <= 'Z'; }
bool CharIsLowerAscii(char c) { return c >= 'a' && c <= 'z'; }

constexpr int kMaxQuotedIndexCode = kMaxSqlNameLength - 2;

// Where the DBMS would change the case of an unquoted name, one in mixed case, as a script may give
// it, is quoted. Names made from it, such as that of a temporary copy, are not.
bool KeepsItsCaseInQuotes(const DbmsDef& def, std::string_view name) {
  return def.quote_mixed_case && std::ranges::any_of(name, CharIsUpperAscii) &&
         std::ranges::any_of(name, CharIsLowerAscii);
}

std::string Bare(SqlStyle style, std::string_view text, int max_length) {
  return GenInChosenCase(style.options, StrTruncate(text, std::max(max_length, 0)));
}

std::string Format(SqlStyle style, std::string_view text, int max_length) {
  return GenQuotedObjectName(style.def, Bare(style, text, max_length));
}

const std::string& TableText(const DbmsDef& def, const DictObject& object) {
  return def.use_table_code ? object.Code() : object.Name();
}

const std::string& ColumnText(const DbmsDef& def, const DictObject& object) {
  return def.use_column_code ? object.Code() : object.Name();
}

const DictColumn* ColumnOfCode(const DictTable& table, std::string_view code) {
  for (const DictColumn* column : ColumnsOf(table)) {
    if (StrIEqual(column->Code(), code)) return column;
  }
  return nullptr;
}

// What the tables of a view and their columns are called in its query, by their codes and aliases.
class ViewNamer {
 public:
  ViewNamer(SqlStyle style, const DictView& view) : style_(style) {
    tables_ = view.objects.Of<DictTable>();
    for (const QryFromItem& item : view.query.from) {
      for (const QryJoinedTable& joined : QryTablesOf(item)) {
        const DictTable* table = TableOfCode(joined.name.back().text);
        if (table && !joined.alias.empty()) aliases_.emplace_back(joined.alias, table);
      }
    }
  }

  // A from item may hold the conditions of its joins.
  std::optional<std::string> FromItem(const QryWrittenName& name) const {
    const QryNamePiece& last = name.back();
    if (!IsKeyword(last) && TableOfCode(last.text)) return Table(name);
    return Other(name);
  }

  std::optional<std::string> Table(const QryWrittenName& name) const {
    if (IsLiteral(name)) return std::nullopt;
    const QryNamePiece& last = name.back();
    const DictTable* table = IsKeyword(last) ? nullptr : TableOfCode(last.text);
    if (!table) return Requoted(name);
    QryWrittenName owner(name.begin(), name.end() - 1);
    return (owner.empty() ? "" : *Requoted(owner) + '.') + GenFormatTableName(style_, *table);
  }

  std::optional<std::string> Other(const QryWrittenName& name) const {
    if (IsLiteral(name)) return std::nullopt;
    const QryNamePiece& last = name.back();
    if (name.size() > 1) {
      const QryNamePiece& qualifier = name[name.size() - 2];
      const DictTable* aliased = Alias(qualifier.text);
      const DictTable* table = aliased ? aliased : TableOfCode(qualifier.text);
      const DictColumn* column = table ? ColumnOfCode(*table, last.text) : nullptr;
      if (!column) return Requoted(name);
      QryWrittenName before(name.begin(), name.end() - 1);
      const std::string qualified =
          aliased ? *Requoted(before) : Table(before).value_or(QryWriteName(before));
      return qualified + '.' + GenFormatColumnName(style_, *column);
    }
    if (IsKeyword(last)) return std::nullopt;
    for (const DictTable* table : tables_) {
      if (const DictColumn* column = ColumnOfCode(*table, last.text)) {
        return GenFormatColumnName(style_, *column);
      }
    }
    return Table(name);
  }

 private:
  // Where double quotes make no name, as in MariaDB, what they hold is text.
  bool IsLiteral(const QryWrittenName& name) const {
    return style_.def.name_quote != '"' &&
           std::ranges::any_of(name, [](const QryNamePiece& piece) { return piece.quote == '"'; });
  }

  // A bare word that the DBMS reserves is a keyword, whatever a table may be called.
  bool IsKeyword(const QryNamePiece& piece) const {
    return piece.quote == 0 && DbmsIsReservedWord(style_.def, piece.text);
  }

  const DictTable* TableOfCode(std::string_view code) const {
    for (const DictTable* table : tables_) {
      if (StrIEqual(table->Code(), code)) return table;
    }
    return nullptr;
  }

  const DictTable* Alias(std::string_view alias) const {
    for (const auto& [text, table] : aliases_) {
      if (StrIEqual(text, alias)) return table;
    }
    return nullptr;
  }

  // Always a text, for the pieces in front of a name.
  std::optional<std::string> Requoted(QryWrittenName name) const {
    const char quote = style_.def.name_quote;
    for (QryNamePiece& piece : name) {
      if (piece.quote == '[' || piece.quote == '`') piece.quote = quote;
    }
    return QryWriteName(name);
  }

  SqlStyle style_;
  PtrList<DictTable> tables_;
  std::vector<std::pair<std::string, const DictTable*>> aliases_;
};

}  // namespace

std::string GenFormatTableName(SqlStyle style, const DictTable& table) {
  return Format(style, TableText(style.def, table), style.def.max_table_length);
}

std::string GenFormatViewName(SqlStyle style, const DictView& view) {
  return Format(style, TableText(style.def, view), style.def.max_table_length);
}

std::string GenFormatIndexName(SqlStyle style, std::string_view index_code) {
  return GenQuotedObjectName(style.def, GenBareIndexName(style, index_code));
}

std::string GenBareIndexName(SqlStyle style, std::string_view index_code) {
  return Bare(style, index_code, GenIndexNameLength(style.def));
}

int GenIndexNameLength(const DbmsDef& def) {
  const int longest = def.add_quote ? kMaxQuotedIndexCode : kMaxSqlNameLength;
  return std::max(std::min(longest, def.max_index_length), 0);
}

std::string GenFormatTypeName(SqlStyle style, const DictDomain& domain) {
  return Format(style, ColumnText(style.def, domain), style.def.max_user_type_length);
}

std::string GenFormatColumnName(SqlStyle style, const DictColumn& column) {
  return Format(style, ColumnText(style.def, column), style.def.max_column_length);
}

std::string GenInChosenCase(const GenOptions& options, std::string_view text) {
  if (options.lowercase) return StrLower(text);
  return options.uppercase ? StrUpper(text) : std::string(text);
}

std::string GenBareName(const DbmsDef& def, std::string_view sql_name) {
  const char quote = def.name_quote;
  const bool quoted =
      sql_name.size() >= 2 && sql_name.starts_with(quote) && sql_name.ends_with(quote);
  if (!quoted) return std::string(sql_name);
  const std::string doubled(2, quote);
  return StrReplaceAll(sql_name.substr(1, sql_name.size() - 2), doubled, doubled.substr(1));
}

// A reserved word is quoted even where names are not, as it could not stand for a name otherwise.
std::string GenQuotedName(const DbmsDef& def, std::string_view bare_name) {
  const bool quoted = def.add_quote || DbmsIsReservedWord(def, bare_name);
  return quoted ? StrQuote(bare_name, def.name_quote) : std::string(bare_name);
}

std::string GenQuotedObjectName(const DbmsDef& def, std::string_view bare_name) {
  if (KeepsItsCaseInQuotes(def, bare_name)) return StrQuote(bare_name, def.name_quote);
  return GenQuotedName(def, bare_name);
}

QryBuf GenViewQuery(SqlStyle style, const DictView& view) {
  const ViewNamer namer(style, view);
  QryBuf query = view.query;
  QryRenameNames(
      query, [&](const QryWrittenName& name) { return namer.FromItem(name); },
      [&](const QryWrittenName& name) { return namer.Other(name); }, QryAliases::kRename);
  return query;
}
