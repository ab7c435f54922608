#include "dbms/sql/literals.h"

#include <algorithm>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "foundation/text.h"
#include "model/physical.h"

namespace {

std::string_view WithoutEnclosingQuotes(const DbmsDef& def, std::string_view value) {
  if (value.size() < 2 || value.front() != value.back()) return value;
  const bool quoted = value[0] == '\'' || value[0] == '"' || value[0] == def.quote;
  return quoted ? value.substr(1, value.size() - 2) : value;
}

// "now()", "gen_random_uuid()", "nextval('s')": the DBMS works it out for each row.
bool IsCall(std::string_view value) {
  size_t at = 0;
  while (at < value.size() && (CharIsAsciiLetter(value[at]) || value[at] == '_' ||
                               (at > 0 && (CharIsDigit(value[at]) || value[at] == '.')))) {
    ++at;
  }
  return at > 0 && at < value.size() && value[at] == '(' && value.back() == ')';
}

}  // namespace

std::string ScriptQuoteLiteral(const DbmsDef& def, std::string_view value) {
  // A decimal comma would read as the end of the value.
  if (StrIsNumber(value) && value.find(',') == value.npos) return std::string(value);
  const std::string quote(def.quote == 0 ? 0 : 1, def.quote);
  return quote + ScriptDoubleQuotes(def, WithoutEnclosingQuotes(def, value)) + quote;
}

std::string ScriptDoubleQuotes(const DbmsDef& def, std::string_view text) {
  if (def.quote != '\'' && def.quote != '"') return std::string(text);
  return StrReplaceAll(text, std::string(1, def.quote), std::string(2, def.quote));
}

bool GenIsReservedDefault(const DbmsDef& def, std::string_view value) {
  // The words of the list are what line ends part, each as long as a default can be.
  for (std::string_view rest = def.reserved_defaults; !rest.empty();) {
    std::string_view line = rest.substr(0, rest.find('\n'));
    rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    while (!line.empty()) {
      const std::string_view word = line.substr(0, line.find('\r'));
      if (!word.empty() && StrIEqual(word.substr(0, kMaxDefaultLength), value)) return true;
      line.remove_prefix(std::min(word.size() + 1, line.size()));
    }
  }
  return false;
}

std::string GenDefaultText(const DbmsDef& def, std::string_view value) {
  if (GenIsReservedDefault(def, value)) return std::string(value);
  if (!IsCall(value)) return ScriptQuoteLiteral(def, value);
  return DbmsTraitsOf(def).call_defaults_in_parentheses ? '(' + std::string(value) + ')'
                                                        : std::string(value);
}

std::vector<std::string> GenListedValues(std::string_view list) {
  std::vector<std::string> values = StrTokens(list, kCrLf);
  for (std::string& value : values) value = value.substr(0, value.find('\t'));
  return values;
}
