/*
 * Cuts the text of a statement into clauses in one pass from left to right. QryParseSql first
 * normalizes the text and sets apart what precedes the statement; then it looks for the next
 * keyword of a later clause and hands what stands before it to StoreClause. As the rank of the
 * clause only rises, the loop comes to an end and no clause is stored twice. Lists and conditions
 * are cut up within their own clause.
 */
#include "pdm/query/sql/query_parser.h"

#include <utility>

#include "foundation/text.h"
#include "pdm/query/sql/query_conditions.h"
#include "pdm/query/sql/query_scan.h"

namespace {

// In the order in which they follow each other.
enum class Clause { kHeader, kSelect, kFrom, kWhere, kGroupBy, kHaving, kCompound, kOrderBy };

struct Keyword {
  std::string_view text;
  Clause clause;
};

constexpr Keyword kKeywords[] = {
    {"select", Clause::kSelect},      {"from", Clause::kFrom},       {"where", Clause::kWhere},
    {"group by", Clause::kGroupBy},   {"having", Clause::kHaving},   {"union", Clause::kCompound},
    {"intersect", Clause::kCompound}, {"except", Clause::kCompound}, {"minus", Clause::kCompound},
    {"order by", Clause::kOrderBy},
};

// A keyword that is out of its order is only text.
const Keyword* KeywordAt(std::string_view text, Clause current) {
  for (const Keyword& keyword : kKeywords) {
    // Strictly later, because the text being searched begins with the current clause's own
    // keyword, and finding that again would never get any further. It also leaves a second "union"
    // inside the compound text.
    if (keyword.clause > current && QryMatchKeyword(text, keyword.text)) return &keyword;
  }
  return nullptr;
}

std::vector<std::string> SplitList(std::string_view text) {
  std::vector<std::string> items;
  while (!text.empty()) {
    const size_t comma = QryFindUnit(text, [](std::string_view rest) { return rest[0] == ','; });
    if (std::string item = StrTrim(text.substr(0, comma)); !item.empty()) items.push_back(item);
    // Without a further comma, `comma` is the length of the text, and one more would run past its
    // end.
    text.remove_prefix(std::min(comma + 1, text.size()));
  }
  return items;
}

// Cuts at the last blank that does not follow an arithmetic sign.
std::pair<std::string, std::string> SplitLastWord(const std::string& item) {
  constexpr std::string_view kArithmetic = "+-*/";
  size_t cut = item.npos;
  for (size_t at = 0; at < item.size(); at += QryUnitLength(std::string_view(item).substr(at))) {
    // SplitList has trimmed the item, so a blank has a character before it. "price * qty total"
    // gives "price * qty" and "total"; "x as y" gives "x as" and "y".
    if (item[at] == ' ' && kArithmetic.find(item[at - 1]) == kArithmetic.npos) cut = at;
  }
  return {item.substr(0, cut), cut == item.npos ? "" : item.substr(cut + 1)};
}

template <typename Item>
std::vector<Item> AliasedItems(std::string_view text) {
  std::vector<Item> items;
  for (const std::string& item : SplitList(text)) {
    const auto [name, alias] = SplitLastWord(item);
    items.push_back({name, alias});
  }
  return items;
}

std::vector<QryOrderItem> OrderItems(std::string_view text) {
  std::vector<QryOrderItem> items;
  for (const std::string& item : SplitList(text)) {
    const auto [column, word] = SplitLastWord(item);
    // "name DESC" gives "name" and "desc"; with any other last word the whole item stays in the
    // column.
    const bool directed = StrIEqual(word, "asc") || StrIEqual(word, "desc");
    items.push_back(directed ? QryOrderItem{column, StrLower(word)} : QryOrderItem{item});
  }
  return items;
}

// `text` begins with the clause's keyword, if it has one.
void StoreClause(QryBuf& query, const Keyword& keyword, std::string_view text) {
  const std::string_view body = text.substr(keyword.text.size());
  switch (keyword.clause) {
    case Clause::kHeader:
      // Appended, since QryParseSql has already put the text before the statement there.
      query.header += text;
      break;
    case Clause::kSelect:
      query.select = AliasedItems<QrySelectItem>(body);
      break;
    case Clause::kFrom:
      query.from = AliasedItems<QryFromItem>(body);
      break;
    case Clause::kWhere:
      query.where = QrySplitConditions(body);
      break;
    case Clause::kGroupBy:
      query.group_by = SplitList(body);
      break;
    case Clause::kHaving:
      query.having = QrySplitConditions(body);
      break;
    case Clause::kCompound:
      // Keeps its keyword, which may be one of several and which QryBuildSql does not add.
      query.compound = StrTrim(text);
      break;
    case Clause::kOrderBy:
      query.order_by = OrderItems(body);
      break;
  }
}

// Parentheses around the whole statement say nothing, and would hide its clauses.
std::string_view Unwrapped(std::string_view statement) {
  // "(select a) union (select b)" also begins and ends with parentheses, but its first unit is
  // only 10 characters long, so it stays as it is.
  while (statement.starts_with('(') && statement.ends_with(')') &&
         QryUnitLength(statement) == statement.size()) {
    statement = statement.substr(1, statement.size() - 2);
    if (statement.starts_with(' ')) statement.remove_prefix(1);
    if (statement.ends_with(' ')) statement.remove_suffix(1);
  }
  return statement;
}

bool HasOwnClauses(std::string_view statement) {
  const size_t first = QryFindUnit(
      statement, [](std::string_view rest) { return KeywordAt(rest, Clause::kHeader); });
  const Keyword* keyword = KeywordAt(statement.substr(first), Clause::kHeader);
  // If a "union" or a "where" comes first, or no keyword at all, the text goes to `compound` up to
  // an "order by".
  return keyword && keyword->clause <= Clause::kFrom;
}

}  // namespace

QryBuf QryParseSql(std::string_view text) {
  const std::string normalized = QryNormalize(text);
  const std::string_view statement = QryStatementOf(normalized);
  // The statement is a view of the end of `normalized`, so the difference in length is what
  // precedes it.
  QryBuf query{.header = normalized.substr(0, normalized.size() - statement.size())};

  std::string_view rest = Unwrapped(statement);
  Keyword current{"", HasOwnClauses(rest) ? Clause::kHeader : Clause::kCompound};
  while (true) {
    const size_t end =
        QryFindUnit(rest, [&](std::string_view unit) { return KeywordAt(unit, current.clause); });
    StoreClause(query, current, rest.substr(0, end));
    rest.remove_prefix(end);
    if (rest.empty()) return query;
    // Not null: the search stopped at this very keyword, as `rest` is not empty.
    current = *KeywordAt(rest, current.clause);
  }
}
