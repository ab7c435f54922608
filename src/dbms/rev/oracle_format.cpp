// Puts line breaks back into the sources that Oracle's catalogue keeps on one line.
#include <algorithm>

#include "dbms/rev/odbc_readers.h"
#include "foundation/text.h"

namespace {

constexpr size_t kBlanksAfterSemicolon = 2;
constexpr size_t kLeastIndent = 5;

// BreakAtKeywords takes the first rule that fits, so the form with two blanks stands before the
// one with a single blank. The other way round, the second blank would be left to begin the next
// line.
struct Break {
  std::string_view found;
  std::string_view written;
  bool may_begin_text = false;  // else it has to follow a blank
};

// Two blanks stand where a line break was.
constexpr Break kBreaks[] = {
    {"declare  ", "declare\r\n", true},
    {"declare ", "declare\r\n", true},
    {"begin  ", "begin\r\n"},
    {"begin ", "begin\r\n"},
    {"then  ", "then\r\n"},
    {"then ", "then\r\n"},
    {"  exception  ", "\r\nexception\r\n"},
    {" exception ", "\r\nexception\r\n"},
    {"      cursor", "\r\n    cursor"},
    {"     cursor", "\r\n    cursor"},
};

constexpr std::string_view kClauses[] = {"select ", "from ", "where ", "and ", "or "};

size_t LeadingBlanks(std::string_view text) {
  return std::min(text.find_first_not_of(' '), text.size());
}

// The literal or comment that the text begins with, or else its first character.
std::string_view NextUnit(std::string_view text) {
  // A doubled quote needs no case of its own: 'it''s' is taken as the two literals 'it' and 's'. A
  // literal without an end runs to the end of the text, as substr cuts the length back.
  if (text.starts_with("--")) return text.substr(0, text.find_first_of(kCrLf));
  if (!text.starts_with('\'')) return text.substr(0, 1);
  return text.substr(0, std::min(text.find('\'', 1), text.size()) + 1);
}

// Copies unit by unit, so that keywords inside literals and comments are passed over whole. A
// keyword counts after a blank; declare counts also at the very start, where `previous` is still
// 0.
std::string BreakAtKeywords(std::string_view rest) {
  std::string out;
  char previous = 0;
  while (!rest.empty()) {
    const auto rule = std::ranges::find_if(kBreaks, [&](const Break& one) {
      return (previous == ' ' || (previous == 0 && one.may_begin_text)) &&
             StrIStartsWith(rest, one.found);
    });
    std::string_view taken = NextUnit(rest);
    if (taken == ";") {
      // "a;  begin  b" takes the semicolon with both blanks and leaves `previous` blank, so that
      // begin matches next. The result is a; and begin and b on three lines.
      taken = rest.substr(0, 1 + std::min(LeadingBlanks(rest.substr(1)), kBlanksAfterSemicolon));
      out += ";\r\n";
      previous = taken.back();
    } else if (rule != std::end(kBreaks)) {
      taken = rule->found;
      out += rule->written;
      previous = ' ';
    } else {
      out += taken;
      previous = taken.back();
    }
    rest.remove_prefix(taken.size());
  }
  return out;
}

std::string BreakAtClauses(std::string text) {
  for (size_t at = 0; at < text.size();) {
    const std::string_view rest = std::string_view(text).substr(at);
    const size_t blanks = LeadingBlanks(rest);
    const auto follows = [&](auto clause) { return StrIStartsWith(rest.substr(blanks), clause); };
    const size_t length = blanks > 0 ? blanks : NextUnit(rest).size();
    // Two blanks give way to the two characters of a line break, so the text keeps its length and
    // `at` stays right. Six blanks before "from" become a line break and four blanks.
    if (blanks >= kLeastIndent && std::ranges::any_of(kClauses, follows))
      text.replace(at, 2, kCrLf);
    at += length;
  }
  return text;
}

}  // namespace

std::string RevOraFormatText(std::string_view source) {
  return BreakAtClauses(BreakAtKeywords(StrTrimRight(source)));
}
