#include "dbms/rev/sql_fragments.h"

#include <algorithm>
#include <optional>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/rev/script/phrases.h"
#include "dbms/sql/literals.h"
#include "dbms/sql/names.h"
#include "foundation/text.h"
#include "model/physical.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/types/conceptual_types.h"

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

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && CharIsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && CharIsBlank(text.back())) text.remove_suffix(1);
  return text;
}

// Where the whole text stands in one pair of parentheses, as in "(-1)".
std::string_view WithoutOuterParentheses(std::string_view text) {
  while (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
    int depth = 0;
    size_t closing = 0;
    for (size_t at = 0; at < text.size() && closing == 0; ++at) {
      depth += (text[at] == '(') - (text[at] == ')');
      if (depth == 0) closing = at;
    }
    if (closing != text.size() - 1) break;
    text = Trimmed(text.substr(1, text.size() - 2));
  }
  return text;
}

// "'it''s'" followed by nothing or by a cast; the literal without its quotes and its length.
std::optional<std::pair<std::string, size_t>> QuotedLiteral(std::string_view text) {
  if (text.empty() || text.front() != '\'') return std::nullopt;
  std::string value;
  for (size_t at = 1; at < text.size(); ++at) {
    if (text[at] != '\'') {
      value += text[at];
    } else if (at + 1 < text.size() && text[at + 1] == '\'') {
      value += text[++at];
    } else {
      return std::pair{std::move(value), at + 1};
    }
  }
  return std::nullopt;
}

size_t NumberLength(std::string_view text) {
  size_t at = !text.empty() && (text[0] == '-' || text[0] == '+');
  const size_t digits = at;
  while (at < text.size() && (CharIsDigit(text[at]) || text[at] == '.')) ++at;
  return at > digits ? at : 0;
}

bool IsCastOrNothing(std::string_view rest) { return rest.empty() || rest.starts_with("::"); }

// PostgreSQL's '0101'::"bit": the model would keep the bits as a number, which a script writes
// as one, and no bit string takes a number.
bool IsBitCast(std::string_view rest) {
  const std::string type = StrLower(StrReplaceAll(rest, "\"", ""));
  return type.starts_with("::bit") || type.starts_with("::varbit");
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
  // Cascaded is what the option is without the word, as MariaDB's dump writes it.
  for (const std::string_view option : {"with check option", "with cascaded check option"}) {
    view.with_check_option = text.size() > option.size() && StrLower(text).ends_with(option);
    if (!view.with_check_option) continue;
    text.remove_suffix(option.size());
    break;
  }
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

SqlColumnDefault SqlDefaultOf(std::string_view text) {
  text = WithoutOuterParentheses(Trimmed(text));
  if (StrIStartsWith(text, "nextval(")) return {.numbers_rows = true};
  if (const auto literal = QuotedLiteral(text); literal &&
                                                IsCastOrNothing(text.substr(literal->second)) &&
                                                !IsBitCast(text.substr(literal->second))) {
    // An empty text is no missing default: it stays in its quotes.
    return {.value = literal->first.empty() ? "''" : literal->first, .literal = true};
  }
  if (const size_t length = NumberLength(text);
      length > 0 && IsCastOrNothing(text.substr(length))) {
    return {.value = std::string(text.substr(0, length))};
  }
  if (StrIStartsWith(text, "null") && IsCastOrNothing(text.substr(4))) return {};
  // MariaDB writes the functions of the standard with parentheses, which other DBMSs refuse, and
  // "now()", "curdate()" and "curtime()" for the standard's current_timestamp, current_date and
  // current_time, which every DBMS knows.
  if (StrIEqual(text, "now()")) return {.value = "current_timestamp"};
  if (StrIEqual(text, "curdate()")) return {.value = "current_date"};
  if (StrIEqual(text, "curtime()")) return {.value = "current_time"};
  for (const std::string_view function :
       {"current_timestamp", "current_date", "current_time", "localtimestamp", "localtime"}) {
    if (StrIEqual(text, std::string(function) + "()")) return {.value = std::string(function)};
  }
  return {.value = StrNormalizeBlanks(text)};
}

bool SqlDefaultIsExpression(const DbmsDef& def, const SqlColumnDefault& read) {
  if (read.literal || read.value.empty()) return false;
  const std::string written = GenDefaultText(def, read.value);
  return written != read.value && written == ScriptQuoteLiteral(def, read.value);
}

std::string SqlKeyOrderIndexName(std::string_view table, DbmsDriverDialect dialect) {
  const std::string_view suffix = dialect == DbmsDriverDialect::kPostgres ? "_pk" : "_PK";
  return StrTruncate(table, kMaxNameLength - suffix.size()) + std::string(suffix);
}

std::string SqlSharedSequence(std::string_view default_text, std::string_view table,
                              std::string_view column) {
  const size_t open = default_text.find('\'');
  const size_t close = open == default_text.npos ? open : default_text.find('\'', open + 1);
  if (close == default_text.npos) return {};
  std::string name(default_text.substr(open + 1, close - open - 1));
  std::erase(name, '"');
  name.erase(0, name.find_last_of('.') + 1);
  const std::string own = std::string(table) + '_' + std::string(column) + "_seq";
  return StrIEqual(name, own) ? std::string() : name;
}

std::string SqlTypeWithoutZerofill(std::string_view type) {
  constexpr std::string_view kZerofill = " zerofill";
  if (type.size() <= kMaxDataTypeLength || type.size() - kZerofill.size() > kMaxDataTypeLength ||
      !StrIEqual(type.substr(type.size() - kZerofill.size()), kZerofill)) {
    return {};
  }
  return std::string(type.substr(0, type.size() - kZerofill.size()));
}

std::string SqlSerialType(const DbmsDef& def, std::string_view type) {
  // Whole, as the definition's patterns take it: "int8" is no "int" of length 8.
  const DataTypeParts conceptual =
      CdmTypeFromPhysical(def.types_from_physical, {.name = std::string(type)});
  constexpr int kWideDigits = 19;  // those of a signed 64-bit integer
  const bool is_wide =
      conceptual.name == "N" && conceptual.length == kWideDigits && conceptual.precision == 0;
  const bool is_signed = StrIFind(type, "unsigned") == std::string_view::npos;
  const std::string integer = CdmTypeToPhysical(def.types_to_physical, {"I"}).name;
  const std::string numbered = CdmTypeToPhysical(def.types_to_physical, {"NO"}).name;
  // The DBMS numbers a column by a word after its type, as "int auto_increment".
  const bool takes_word = !integer.empty() && StrIStartsWith(numbered, integer + ' ');
  const auto first_word = [](std::string_view text) {
    return StrLower(text.substr(0, text.find_first_of(" (")));
  };
  if ((conceptual.name == "I" || is_wide) && is_signed) {
    const DataTypeParts serial{"NO", is_wide ? kWideDigits : 0};
    const std::string serial_type = CdmTypeToPhysical(def.types_to_physical, serial).name;
    // Not so a "mediumint", which the DBMS would not join with an "int".
    if (!takes_word || first_word(type) == first_word(serial_type)) return serial_type;
  }
  // A DBMS that numbers a short integer at its width, as "smallserial", has a type of its own for
  // it.
  constexpr int kShortDigits = 5;  // those of a signed 16-bit integer
  if (conceptual.name == "SI" && is_signed) {
    const std::string narrow = CdmTypeToPhysical(def.types_to_physical, {"NO", kShortDigits}).name;
    if (narrow != CdmTypeToPhysical(def.types_to_physical, {"NO"}).name) return narrow;
  }
  // A narrower integer, or one without a sign, keeps its type, for the foreign keys that refer to
  // it have that type and some DBMSs join only columns of the same type. Where the DBMS numbers a
  // column by a word after its type, as "int auto_increment", the column takes that word too.
  const bool is_integer = conceptual.name == "I" || conceptual.name == "SI" ||
                          conceptual.name == "BT" ||
                          (conceptual.name == "N" && conceptual.precision == 0 &&
                           StrIFind(type, "int") != std::string_view::npos);
  if (!is_integer || !takes_word) return std::string(type);
  const std::string_view word = std::string_view(numbered).substr(integer.size());
  // An integer's display width says nothing of its values, and a shorter name may be needed for
  // the type to fit.
  std::string plain(type);
  if (const int width = DataTypeSplit(type).length; width > 0) {
    plain = StrNormalizeBlanks(StrReplaceAll(plain, "(" + StrFromLong(width) + ")", " "));
  }
  constexpr auto kRoom = static_cast<size_t>(kMaxDataTypeLength);
  for (const DbmsTypeSynonym& synonym : DbmsTraitsOf(def).type_synonyms) {
    if (plain.size() + word.size() <= kRoom) break;
    if (StrIStartsWith(plain, std::string(synonym.name) + ' ')) {
      plain = std::string(synonym.shorter) + plain.substr(synonym.name.size());
    }
  }
  const std::string written = plain + std::string(word);
  return written.size() <= kRoom ? written : std::string(type);
}

std::string SqlRenamed(std::string_view text, std::string_view name, std::string_view code) {
  const auto is_name_char = [](char c) {
    return CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_' || c == '$';
  };
  if (name.empty() || StrIEqual(name, code)) return std::string(text);
  std::string renamed;
  for (size_t at = 0; at < text.size();) {
    const bool starts_word = at == 0 || !is_name_char(text[at - 1]);
    const size_t end = at + name.size();
    if (starts_word && StrIEqual(text.substr(at, name.size()), name) &&
        (end >= text.size() || !is_name_char(text[end]))) {
      renamed += code;
      at = end;
    } else {
      renamed += text[at++];
    }
  }
  return renamed;
}

namespace {

bool IsNameChar(char c) { return CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_' || c == '$'; }

// The length of the name after "::", with its schema, and quoted or not.
size_t CastNameLength(std::string_view text) {
  size_t end = 0;
  while (end < text.size() && (IsNameChar(text[end]) || text[end] == '.' || text[end] == '"')) {
    ++end;
  }
  return end;
}

// The text without the casts that `dropped` takes: given what follows a "::" outside quotes, the
// length of the type that goes with the cast, or nothing where the cast stays.
template <typename Dropped>
std::string WithoutCastsOf(std::string_view text, Dropped dropped) {
  std::string out;
  char quote = 0;
  for (size_t at = 0; at < text.size();) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'' || c == '"') {
      quote = c;
    } else if (text.substr(at, 2) == "::") {
      if (const std::optional<size_t> length = dropped(text.substr(at + 2))) {
        at += 2 + *length;
        continue;
      }
    }
    out += c;
    ++at;
  }
  return out;
}

}  // namespace

std::string SqlWithoutCasts(std::string_view text, const std::vector<std::string>& types) {
  return WithoutCastsOf(text, [&](std::string_view after) -> std::optional<size_t> {
    const size_t length = CastNameLength(after);
    std::string type = StrReplaceAll(after.substr(0, length), "\"", "");
    type = type.substr(type.find_last_of('.') + 1);
    const auto named = [&](const std::string& each) { return StrIEqual(each, type); };
    if (!std::ranges::any_of(types, named)) return std::nullopt;
    return length;
  });
}

namespace {

// The length of the type after "::", as "double precision", "character varying(20)[]" or
// public."Mood".
size_t CastTypeLength(std::string_view text) {
  size_t end = CastNameLength(text);
  for (const std::string_view more :
       {" precision", " varying", " with time zone", " without time zone"}) {
    if (StrIStartsWith(text.substr(end), more)) end += more.size();
  }
  if (end < text.size() && text[end] == '(') end = std::min(text.find(')', end) + 1, text.size());
  while (text.substr(end, 2) == "[]") end += 2;
  return end;
}

std::string WithoutAnyCast(std::string_view text) {
  return WithoutCastsOf(
      text, [](std::string_view after) -> std::optional<size_t> { return CastTypeLength(after); });
}

// Where "= ANY (ARRAY[" stands outside quotes, and the "])" that closes it.
std::optional<std::pair<size_t, size_t>> AnyArray(std::string_view text) {
  constexpr std::string_view kOpen = "= ANY (ARRAY[";
  char quote = 0;
  std::optional<size_t> open;
  int depth = 0;
  for (size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '\'') {
      quote = c;
    } else if (!open && StrIStartsWith(text.substr(at), kOpen)) {
      open = at;
      at += kOpen.size() - 1;
    } else if (open && c == '[') {
      ++depth;
    } else if (open && c == ']' && depth > 0) {
      --depth;
    } else if (open && text.substr(at, 2) == "])") {
      return std::pair{*open, at};
    }
  }
  return std::nullopt;
}

}  // namespace

std::string SqlCheckCondition(std::string_view text) {
  std::string condition(WithoutOuterParentheses(Trimmed(text)));
  condition = WithoutAnyCast(condition);
  while (const auto any = AnyArray(condition)) {
    constexpr size_t kOpenLength = std::string_view("= ANY (ARRAY[").size();
    const std::string values =
        condition.substr(any->first + kOpenLength, any->second - any->first - kOpenLength);
    condition.replace(any->first, any->second + 2 - any->first, "IN (" + values + ')');
  }
  return std::string(WithoutOuterParentheses(condition));
}

SqlCondition SqlConditionOfColumns(std::string_view condition,
                                   const std::function<DictColumn*(std::string_view)>& find,
                                   const DbmsDef* def) {
  SqlCondition out;
  size_t copied = 0;
  for (SqlScanner words(condition, kPlainSql); !words.Peek().IsEnd();) {
    const SqlToken word = words.Next();
    const bool quoted = word.kind == SqlTokenKind::kQuoted && word.text[0] != '\'';
    DictColumn* column =
        word.kind == SqlTokenKind::kWord || quoted ? find(words.ValueOf(word)) : nullptr;
    if (!column) continue;
    if (std::ranges::find(out.columns, column) == out.columns.end()) out.columns.push_back(column);
    const size_t at = word.text.data() - condition.data();
    out.text.append(condition, copied, at - copied)
        .append(quoted && def ? GenQuotedObjectName(*def, column->Code()) : column->Code());
    copied = at + word.text.size();
  }
  out.text.append(condition, copied);
  return out;
}

void SqlAddCheck(DictTypeFields& column_or_domain, const std::string& condition) {
  if (condition.empty()) return;
  RareText& rule = column_or_domain.checks.server_rule;
  const std::string held(rule);
  rule = held.empty() ? condition : '(' + held + ") and (" + condition + ')';
}

std::string SqlDomainCondition(std::string_view condition) {
  std::string out;
  size_t copied = 0;
  for (SqlScanner words(condition, kPlainSql); !words.Peek().IsEnd();) {
    const SqlToken word = words.Next();
    if (word.kind != SqlTokenKind::kWord || !StrIEqual(word.text, "value")) continue;
    const size_t at = word.text.data() - condition.data();
    out.append(condition, copied, at - copied).append("%COLUMN%");
    copied = at + word.text.size();
  }
  return out.append(condition, copied);
}

bool SqlIsOwnCheckName(DbmsDriverDialect dialect, std::string_view table, std::string_view column,
                       std::string_view name) {
  switch (dialect) {
    case DbmsDriverDialect::kPostgres: {
      const std::string own =
          std::string(table) + (column.empty() ? "" : "_" + std::string(column)) + "_check";
      if (!StrIStartsWith(name, own)) return false;
      return std::ranges::all_of(name.substr(own.size()), CharIsDigit);
    }
    case DbmsDriverDialect::kMariaDb: {
      // "CONSTRAINT_1" for one of the table's list that is not named.
      constexpr std::string_view kNumbered = "CONSTRAINT_";
      const bool numbered = StrIStartsWith(name, kNumbered) && name.size() > kNumbered.size() &&
                            std::ranges::all_of(name.substr(kNumbered.size()), CharIsDigit);
      return numbered || (!column.empty() && StrIEqual(name, column));
    }
    case DbmsDriverDialect::kSqlite:
    case DbmsDriverDialect::kStandard:
      break;
  }
  return false;
}
