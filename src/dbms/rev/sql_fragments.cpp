#include "dbms/rev/sql_fragments.h"

#include <algorithm>

#include "dbms/rev/script/phrases.h"
#include "foundation/text.h"
#include "model/physical.h"
#include "pdm/query/sql/query_parser.h"

namespace {

const SqlSyntax kPlainSql;

std::string ReadValue(SqlScanner& in, int max_length) {
  while (SqlMatchKeyword(in, "(")) continue;
  return StrTruncate(SqlReadValue(in), max_length);
}

std::string ReadBound(SqlScanner& in) { return ReadValue(in, kMaxBoundLength); }

void ReadValues(DictChecks& checks, SqlScanner& in) {
  SqlMatchKeyword(in, "(");
  do {
    const std::string value = StrTruncate(SqlReadValue(in), kMaxBoundLength);
    if (!value.empty() && !checks.values.empty()) checks.values += kCrLf;
    checks.values += value;
  } while (SqlSkipElement(in));
}

bool SqlCheckTerm(DictChecks& checks, SqlScanner& in) {
  while (SqlMatchAnyKeyword(in, {"(", ")", "and", "or"})) continue;
  if (SqlReadName(in).empty()) return false;
  if (SqlMatchAnyKeyword(in, {">=", ">"})) {
    checks.minimum = ReadBound(in);
  } else if (SqlMatchAnyKeyword(in, {"<=", "<"})) {
    checks.maximum = ReadBound(in);
  } else if (SqlMatchKeyword(in, "between")) {
    checks.minimum = ReadBound(in);
    while (SqlMatchAnyKeyword(in, {")", "and"})) continue;
    checks.maximum = ReadBound(in);
  } else if (SqlMatchKeyword(in, "in")) {
    ReadValues(checks, in);
  } else {
    return false;
  }
  return true;
}

void ClearCheck(DictChecks& checks) { checks.minimum = checks.maximum = checks.values = ""; }

bool MatchHead(SqlScanner& in, std::string_view keywords) {
  return SqlMatchKeyword(in, keywords) && !SqlReadName(in).empty() && SqlMatchKeyword(in, "as");
}

}  // namespace

void SqlCheckParse(DictChecks& checks, std::string_view text) {
  ClearCheck(checks);
  SqlScanner in(text, kPlainSql);
  SqlMatchKeyword(in, "check");
  while (SqlCheckTerm(checks, in)) continue;
}

void SqlRuleParse(DictChecks& checks, std::string_view text) {
  SqlScanner in(text, kPlainSql);
  SqlCheckParse(checks, MatchHead(in, "create rule") ? text.substr(in.Offset()) : "");
}

std::string SqlDefaultParse(std::string_view text) {
  SqlScanner in(text, kPlainSql);
  return MatchHead(in, "create default") ? ReadValue(in, kMaxDefaultLength) : "";
}

void SqlViewParse(DictView& view, std::string_view text) {
  constexpr std::string_view kCheckOption = "with check option";
  view.with_check_option =
      text.size() > kCheckOption.size() && StrLower(text).ends_with(kCheckOption);
  if (view.with_check_option) text.remove_suffix(kCheckOption.size());
  view.query = QryParseSql(text);
}

std::string_view SqlDomainName(std::string_view type_name) {
  constexpr std::string_view kPrefix = "T_";
  return StrIStartsWith(type_name, kPrefix) ? type_name.substr(kPrefix.size()) : type_name;
}

const SqlDefinition* SqlDefinitionFind(const SqlDefinitions& list, int32_t id) {
  const auto found = std::ranges::find(list, id, &SqlDefinition::id);
  return found == list.end() ? nullptr : &*found;
}
