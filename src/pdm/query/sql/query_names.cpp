/*
 * Finds names in SQL by scanning characters, without parsing the statement. ReadPiece reads one
 * part of a name and ReadName joins parts across dots; reading, table lookup and renaming all rest
 * on these two. A piece keeps its text without quotes and the quote beside it, so that
 * QryWriteNamePiece can restore the written form.
 */
#include "pdm/query/sql/query_names.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

bool IsWordChar(char c) {
  // Bytes with the high bit set count as parts of a word, so a letter of several bytes is not cut
  // apart.
  return CharIsLetterOrDigit(c) || c == '_' || c == '$' || c == '#' || c == '@' || (c & 0x80);
}

bool StartsWord(char c) { return IsWordChar(c) && !CharIsDigit(c); }

char CloserOf(char quote) { return quote == '[' ? ']' : quote; }

bool IsNameQuote(char c) { return c == '"' || c == '`' || c == '['; }

// Of a quoted text that begins the rest, with its quotes; a doubled closer stays inside.
size_t QuotedLength(std::string_view rest) {
  const char closer = CloserOf(rest[0]);
  for (size_t at = 1; at < rest.size(); ++at) {
    if (rest[at] != closer) continue;
    // A square bracket ends at its first closer. For other quotes a doubled closer is stepped
    // over: 'it''s' has a length of 7. A text that is not closed runs to the end.
    if (closer == ']' || at + 1 == rest.size() || rest[at + 1] != closer) return at + 1;
    ++at;
  }
  return rest.size();
}

// One piece at the front of the rest, and its length as written; 0 when none begins there.
size_t ReadPiece(std::string_view rest, QryNamePiece& piece) {
  if (rest.empty()) return 0;
  if (IsNameQuote(rest[0])) {
    const size_t length = QuotedLength(rest);
    const char closer = CloserOf(rest[0]);
    // A lone quote is its own last character, so the length must be at least 2 before that counts
    // as closed.
    const bool closed = length >= 2 && rest[length - 1] == closer;
    const std::string_view inside = rest.substr(1, length - (closed ? 2 : 1));
    const std::string doubled(2, closer);
    // Doubled quotes become single ones, so "a""b" is kept as a"b.
    piece = {
        closer == ']' ? std::string(inside) : StrReplaceAll(inside, doubled, doubled.substr(1)),
        rest[0]};
    return length;
  }
  if (!StartsWord(rest[0])) return 0;
  size_t length = 1;
  while (length < rest.size() && IsWordChar(rest[length])) ++length;
  piece = {std::string(rest.substr(0, length))};
  return length;
}

// The name at the front of the rest, and its length as written.
size_t ReadName(std::string_view rest, QryWrittenName& name) {
  size_t length = 0;
  for (QryNamePiece piece;;) {
    const size_t piece_length = ReadPiece(rest.substr(length), piece);
    if (piece_length == 0) break;
    name.push_back(std::move(piece));
    length += piece_length;
    if (length + 1 >= rest.size() || rest[length] != '.') break;
    QryNamePiece next;
    // The dot is taken only when another piece follows it. From "S.T.*" the name is S and T with a
    // length of 3, and ".*" is left to the caller.
    if (ReadPiece(rest.substr(length + 1), next) == 0) break;  // as in T.*
    ++length;
  }
  return length;
}

// A bracket right after a name or a closing bracket, as in "ARRAY[1, 2]" and "tags[1]", is a
// subscript or an array, not the quote of a name.
bool OpensSubscript(char before) { return IsWordChar(before) || before == ']' || before == ')'; }

bool CallsAFunction(std::string_view after) {
  // Blanks may stand before the parenthesis, as in "count (x)".
  const size_t next = after.find_first_not_of(' ');
  return next != after.npos && after[next] == '(';
}

constexpr std::string_view kJoinWords[] = {"join",  "inner", "left",    "right",  "full",
                                           "outer", "cross", "natural", "lateral"};
constexpr std::string_view kConditionWords[] = {"on", "using"};

template <size_t kCount>
bool IsOneOf(const QryWrittenName& name, const std::string_view (&words)[kCount]) {
  // A quoted or qualified word is a name and not a keyword, even if it is spelled like one.
  return name.size() == 1 && name[0].quote == 0 &&
         std::ranges::any_of(words,
                             [&](std::string_view word) { return StrIEqual(word, name[0].text); });
}

}  // namespace

std::vector<QryJoinedTable> QryTablesOf(const QryFromItem& item) {
  // An item may hold a whole join, with the alias of its last table kept apart, so both are read
  // as one text.
  const std::string text = item.alias.empty() ? item.table : item.table + ' ' + item.alias;
  // What the next name would be. In "EMP e join DEPT as d on e.ID = d.ID", EMP is a table and e
  // its alias, "join" asks for a table again, and "as" is passed over on the way to d. After "on"
  // names are ignored until a join word or a comma.
  enum class Next { kTable, kAlias, kCondition } next = Next::kTable;
  std::vector<QryJoinedTable> tables;
  for (size_t at = 0; at < text.size();) {
    const std::string_view rest = std::string_view(text).substr(at);
    QryWrittenName name;
    if (rest[0] == '\'') {
      at += QuotedLength(rest);
    } else if (const size_t length = ReadName(rest, name); length > 0) {
      at += length;
      if (IsOneOf(name, kJoinWords)) {
        next = Next::kTable;
      } else if (IsOneOf(name, kConditionWords)) {
        next = Next::kCondition;
      } else if (next == Next::kTable && !CallsAFunction(text.substr(at))) {
        tables.push_back({std::move(name)});
        next = Next::kAlias;
      } else if (next == Next::kAlias && !StrIEqual(name.back().text, "as")) {
        // The alias is kept without its quotes.
        tables.back().alias = name.back().text;
        next = Next::kCondition;
      }
    } else {
      if (rest[0] == ',') next = Next::kTable;
      ++at;
    }
  }
  return tables;
}

QryWrittenName QryReadName(std::string_view text) {
  QryWrittenName name;
  ReadName(text, name);
  return name;
}

std::optional<QryWrittenName> QryWholeName(std::string_view text) {
  QryWrittenName name;
  // The name must cover the whole text: "S.T" is accepted, while "T.*" and "S.T x" give nullopt.
  if (text.empty() || ReadName(text, name) != text.size()) return std::nullopt;
  return name;
}

bool QryIsPlainName(std::string_view text) {
  // Stricter than IsWordChar: "$", "#", "@" and letters outside ASCII are not plain.
  const auto plain = [](char c) { return CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_'; };
  return !text.empty() && !CharIsDigit(text[0]) && std::ranges::all_of(text, plain);
}

std::string QryWriteNamePiece(const QryNamePiece& piece) {
  if (piece.quote == 0) return piece.text;
  const char closer = CloserOf(piece.quote);
  // Undoes what ReadPiece did: a"b is written as "a""b" again.
  const std::string inside =
      closer == ']' ? piece.text
                    : StrReplaceAll(piece.text, std::string(1, closer), std::string(2, closer));
  return piece.quote + inside + closer;
}

std::string QryWriteName(const QryWrittenName& name) {
  std::string text;
  for (const QryNamePiece& piece : name) {
    if (!text.empty()) text += '.';
    text += QryWriteNamePiece(piece);
  }
  return text;
}

// Copies the text and offers the names in it to `rename`; nullopt keeps a name as it was written.
// Strings, block comments and numbers are copied whole, so the "e5" of "1e5" is not taken for a
// name.
std::string QryRenameText(std::string_view text, const QryRenamer& rename) {
  std::string out;
  size_t at = 0;
  while (at < text.size()) {
    const std::string_view rest = text.substr(at);
    size_t length = 0;
    if (rest[0] == '\'') {
      length = QuotedLength(rest);
    } else if (rest.starts_with("/*")) {
      const size_t end = rest.find("*/", 2);
      length = end == rest.npos ? rest.size() : end + 2;
    } else if (CharIsDigit(rest[0])) {  // a number, with its exponent or decimals
      while (length < rest.size() && (IsWordChar(rest[length]) || rest[length] == '.')) ++length;
    } else if (rest[0] == '[' && at > 0 && OpensSubscript(text[at - 1])) {
      // Just the bracket is passed, so that a name within the subscript, such as n in "tags[n]",
      // is still offered.
      length = 1;
    } else if (QryWrittenName name; (length = ReadName(rest, name)) > 0) {
      // A word right after a colon, as in "x::date", is left alone.
      const bool is_type = at > 0 && text[at - 1] == ':';
      std::optional<std::string> renamed;
      // Names of functions are not offered either.
      if (!is_type && !CallsAFunction(rest.substr(length))) renamed = rename(name);
      if (renamed) {
        out += *renamed;
        at += length;
        continue;
      }
    } else {
      length = 1;
    }
    out += rest.substr(0, length);
    at += length;
  }
  return out;
}

void QryRenameNames(QryBuf& query, const QryRenamer& tables, const QryRenamer& others,
                    QryAliases aliases) {
  // Names in expressions go to `others`, and the table texts of the from clause go to `tables`.
  // Header, operators, prefixes and suffixes stay untouched.
  const auto renamed = [&](std::string& text) { text = QryRenameText(text, others); };
  const bool with_aliases = aliases == QryAliases::kRename;
  for (QrySelectItem& item : query.select) {
    renamed(item.expression);
    if (with_aliases) renamed(item.alias);
  }
  for (QryFromItem& item : query.from) {
    item.table = QryRenameText(item.table, tables);
    // Aliases in the from clause go to `others`, like the qualifiers in expressions that refer to
    // them.
    if (with_aliases) renamed(item.alias);
  }
  for (std::vector<QryCondition>* conditions : {&query.where, &query.having}) {
    for (QryCondition& condition : *conditions) {
      renamed(condition.left);
      renamed(condition.right);
    }
  }
  for (std::string& item : query.group_by) renamed(item);
  // The compound is one text, not split into clauses, so its table names go to `others` as well.
  renamed(query.compound);
  for (QryOrderItem& item : query.order_by) renamed(item.column);
  renamed(query.trailer);
}
