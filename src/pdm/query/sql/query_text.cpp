/*
 * Writes the clauses of a query as lines and joins them at the end. Lists go through AddList,
 * which wraps them, conditions through AddConditions, one to a line, while header, compound and
 * trailer are taken over as they stand. The clauses come in the order that QryParseSql expects,
 * since it takes a keyword out of order for mere text.
 */
#include "pdm/query/sql/query_text.h"

#include "foundation/text.h"
#include "pdm/query/sql/query_scan.h"

namespace {

constexpr size_t kListWidth = 80;

using Lines = std::vector<std::string>;

void AddLine(Lines& lines, std::string_view line) {
  if (!line.empty()) lines.emplace_back(line);
}

std::string AfterBlank(const std::string& text) { return text.empty() ? "" : ' ' + text; }

// Without a name the word is dropped as well, and AddList then skips the item.
std::string Followed(const std::string& name, const std::string& word) {
  return name.empty() ? "" : name + AfterBlank(word);
}

std::string TextOf(const std::string& item) { return item; }
std::string TextOf(const QrySelectItem& item) { return Followed(item.expression, item.alias); }
std::string TextOf(const QryFromItem& item) { return Followed(item.table, item.alias); }
std::string TextOf(const QryOrderItem& item) { return Followed(item.column, item.direction); }

template <typename Item>
void AddList(Lines& lines, std::string_view keyword, const std::vector<Item>& items) {
  // Written even if no item has any text, so callers decide whether the clause is needed.
  lines.emplace_back(keyword);
  size_t width = 0;
  for (const Item& item : items) {
    const std::string text = TextOf(item);
    if (text.empty()) continue;
    const std::string_view separator = width == 0 ? " " : ", ";
    lines.back() += separator;
    width += separator.size() + text.size();
    // The separator already ends the old line, and an item is never cut. After items of 50 and 30
    // characters the width would be 1 + 50 + 2 + 30 = 83, so the second begins a new line with a
    // width of 30.
    if (width > kListWidth) {
      lines.emplace_back();
      width = text.size();
    }
    lines.back() += text;
  }
}

void AddConditions(Lines& lines, std::string_view keyword, const std::vector<QryCondition>& all) {
  for (const QryCondition& condition : all) {
    // Compares addresses to find the first condition, so the loop must go by reference.
    std::string line(&condition == &all.front() ? keyword : "");
    if (!condition.prefix.empty()) line += condition.prefix + ' ';
    line += condition.left + AfterBlank(condition.op) + AfterBlank(condition.right);
    AddLine(lines, line + AfterBlank(condition.suffix));
  }
}

// The tables that a "with" clause defines are a part of the statement.
std::string_view HeaderText(const QryBuf& query, QrySqlText extent) {
  if (extent == QrySqlText::kWhole) return query.header;
  // Of "create view v as with x as (...)" this leaves the part from "with" on. The result is a
  // view of the query's header and lives no longer than that.
  const std::string_view statement = QryStatementOf(query.header);
  return QryMatchKeyword(statement, "with") ? statement : "";
}

}  // namespace

std::string QryBuildSql(const QryBuf& query, QrySqlText extent) {
  Lines lines;
  AddLine(lines, HeaderText(query, extent));
  // A query that is yet to be written shows both keywords; any other only those that it needs.
  const bool blank = query.select.empty() && query.from.empty() && query.compound.empty();
  if (blank || !query.select.empty() || !query.from.empty()) AddList(lines, "select", query.select);
  if (blank || !query.from.empty()) AddList(lines, "from", query.from);
  AddConditions(lines, "where ", query.where);
  if (!query.group_by.empty()) AddList(lines, "group by", query.group_by);
  AddConditions(lines, "having ", query.having);
  // Before "order by", as in the parser, which looks for nothing else once it is in a compound.
  AddLine(lines, query.compound);
  if (!query.order_by.empty()) AddList(lines, "order by", query.order_by);
  if (extent == QrySqlText::kWhole) AddLine(lines, query.trailer);
  return StrJoin(lines, kCrLf);
}

// A from clause alone does not count, as it selects nothing yet.
bool QryIsEmpty(const QryBuf& query) { return query.select.empty() && query.compound.empty(); }
