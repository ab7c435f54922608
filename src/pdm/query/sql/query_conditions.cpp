/*
 * Cuts a clause into conditions by eating it from the front: each helper that takes something
 * shortens the same string_view, and TakeCondition takes prefix, comparison and suffix in that
 * order. "(A = 1 or B = 2) and C = 3" gives "(" with A = 1, "or" with B = 2 and the suffix ")",
 * then "and" with C = 3. Quoted texts and parentheses are passed as whole units, so a connector
 * inside a subquery does not end a condition.
 */
#include "pdm/query/sql/query_conditions.h"

#include <algorithm>

#include "foundation/text.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_scan.h"

namespace {

constexpr std::string_view kOuterJoinMark = "(+)";
// What comparisons are written with, including those of single DBMSs such as "*=" and "<=>".
constexpr std::string_view kComparisonSigns = "=<>!*^~";
// Next to one of these, a sign is a part of some other operator, such as "->" or "<@".
constexpr std::string_view kJoiningSigns = "-+/%@|&:#?";

bool IsOneOf(char c, std::string_view set) { return set.find(c) != set.npos; }

std::string_view Take(std::string_view& text, size_t length) {
  // A length past the end, npos included, takes all that is left.
  const std::string_view front = text.substr(0, length);
  text.remove_prefix(front.size());
  return front;
}

std::string_view PastBlank(std::string_view text) { return text.substr(text.starts_with(' ')); }

bool AtConnector(std::string_view text) {
  return QryMatchKeyword(text, "and") || QryMatchKeyword(text, "or");
}

bool AtConditionEnd(std::string_view text) {
  return text.empty() || text.starts_with(')') || AtConnector(text);
}

// A parenthesis around conditions, unlike those of "(A + B) > 3" and of a subquery.
bool AtGroupOfConditions(std::string_view text) {
  if (!text.starts_with('(')) return false;
  const std::string_view inside = QryStatementOf(text.substr(1));
  if (QryMatchKeyword(inside, "select") || QryMatchKeyword(inside, "with")) return false;
  // In "(A + B) > 3" a sign follows the parenthesis, so it belongs to the operand.
  return AtConditionEnd(PastBlank(text.substr(QryUnitLength(text))));
}

std::string TakePrefix(std::string_view& text) {
  std::string prefix;
  while (text.starts_with(' ') || AtConnector(text) || AtGroupOfConditions(text)) {
    // A parenthesis is taken alone and not as a unit, so that the conditions inside it, and
    // further groups, are still read.
    prefix += Take(text, text.starts_with('(') ? 1 : QryUnitLength(text));
  }
  return StrLower(StrTrim(prefix));
}

// The length of the operator at `at`, or 0.
size_t OperatorLength(std::string_view text, size_t at) {
  const std::string_view rest = text.substr(at);
  const std::string_view signs = rest.substr(0, rest.find_first_not_of(kComparisonSigns));
  if (!signs.empty()) {
    const std::string_view after = rest.substr(signs.size());
    // Looks at the character before, so `at` must not be 0. The ">" of "->" is refused here, and
    // so is the second half of "<>".
    if (IsOneOf(text[at - 1], kJoiningSigns) || IsOneOf(text[at - 1], kComparisonSigns)) return 0;
    if (after.starts_with('@') || after.starts_with("->")) return 0;
  }
  // A run of signs with "=" in it counts as an operator even if kQryOperators lacks it. Among
  // those listed the longest wins, so one that begins another does not cut it short.
  size_t longest = IsOneOf('=', signs) ? signs.size() : 0;
  for (const std::string_view op : kQryOperators) {
    const bool matches = CharIsLetter(op.back()) ? QryMatchKeyword(rest, op) : op == signs;
    if (matches) longest = std::max(longest, op.size());
  }
  return longest;
}

// An operator comes after an operand, so the first word is never taken for one.
void SplitComparison(std::string_view text, QryCondition& condition) {
  if (text.empty()) return;
  const size_t first_unit = QryUnitLength(text);
  size_t at = first_unit + QryFindUnit(text.substr(first_unit), [&](std::string_view rest) {
                return OperatorLength(text, text.size() - rest.size()) > 0;
              });
  const size_t length = at < text.size() ? OperatorLength(text, at) : 0;
  // Without an operator the first blank divides the text: "exists (select ...)" gets "exists" on
  // the left, an empty operator and the subquery on the right.
  if (length == 0) at = QryFindUnit(text, [](std::string_view rest) { return rest[0] == ' '; });
  condition.left = StrTrim(text.substr(0, at));
  condition.op = StrLower(text.substr(at, length));
  condition.right = StrTrim(text.substr(at + length));
}

QryCondition TakeCondition(std::string_view& text) {
  QryCondition condition{.prefix = TakePrefix(text)};
  std::string comparison = StrTrim(Take(text, QryFindUnit(text, AtConditionEnd)));
  if (comparison.ends_with(std::string(" ").append(kOuterJoinMark))) {
    // The blank before the mark goes too. "A.ID = B.ID (+)" with a closing parenthesis after it
    // leaves "A.ID = B.ID" and the suffix "(+))".
    comparison.resize(comparison.size() - kOuterJoinMark.size() - 1);
    condition.suffix = kOuterJoinMark;
  }
  SplitComparison(comparison, condition);
  condition.suffix += StrReplaceAll(Take(text, text.find_first_not_of(") ")), " ", "");
  return condition;
}

}  // namespace

std::vector<QryCondition> QrySplitConditions(std::string_view text) {
  std::vector<QryCondition> conditions;
  for (text = PastBlank(text); !text.empty();) conditions.push_back(TakeCondition(text));
  return conditions;
}
