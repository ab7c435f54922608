#include "dbms/sql/names.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/gen_options.h"
#include "foundation/text.h"
#include "model/physical.h"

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

std::string Format(SqlStyle style, std::string_view text, int max_length) {
  const std::string cut = StrTruncate(text, std::max(max_length, 0));
  return GenQuotedObjectName(style.def, GenInChosenCase(style.options, cut));
}

const std::string& TableText(const DbmsDef& def, const DictObject& object) {
  return def.use_table_code ? object.Code() : object.Name();
}

const std::string& ColumnText(const DbmsDef& def, const DictObject& object) {
  return def.use_column_code ? object.Code() : object.Name();
}

}  // namespace

std::string GenFormatTableName(SqlStyle style, const DictTable& table) {
  return Format(style, TableText(style.def, table), style.def.max_table_length);
}

std::string GenFormatViewName(SqlStyle style, const DictView& view) {
  return Format(style, TableText(style.def, view), style.def.max_table_length);
}

std::string GenFormatIndexName(SqlStyle style, std::string_view index_code) {
  const int longest = style.def.add_quote ? kMaxQuotedIndexCode : kMaxSqlNameLength;
  return Format(style, index_code, std::min(longest, style.def.max_index_length));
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
