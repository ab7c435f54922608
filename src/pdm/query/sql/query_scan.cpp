/*
 * Divides SQL text into tokens and units, on which all searching here is built. TokenLength
 * measures a word, a quoted text, a comment or a single character, and QryUnitLength adds up
 * tokens until the brackets are balanced. QryNormalize goes by tokens instead, so that it also
 * reaches the blanks and comments within brackets. The other functions expect its result: they
 * know neither "--" comments nor any blank but ' '.
 */
#include "pdm/query/sql/query_scan.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

constexpr std::string_view kLineComment = "--";
// With the dot among them, "t.from" is one word, in which no keyword is found.
constexpr std::string_view kWordSigns = "_$#@.:";

struct Delimiters {
  std::string_view open;
  std::string_view close;
};

// A doubled quote reads as two quoted texts side by side, which comes to the same.
constexpr Delimiters kOpaque[] = {{"'", "'"}, {"\"", "\""}, {"`", "`"}, {"[", "]"}, {"/*", "*/"}};

bool IsWordChar(char c) { return CharIsLetterOrDigit(c) || kWordSigns.find(c) != kWordSigns.npos; }
bool Opens(char c) { return c == '(' || c == '{'; }
bool Closes(char c) { return c == ')' || c == '}'; }

// Like a unit, but a bracket stands alone.
size_t TokenLength(std::string_view text) {
  if (IsWordChar(text[0])) {
    return std::find_if_not(text.begin(), text.end(), IsWordChar) - text.begin();
  }
  for (const auto& [open, close] : kOpaque) {
    if (!text.starts_with(open)) continue;
    const size_t end = text.find(close, open.size());
    return end == text.npos ? text.size() : end + close.size();
  }
  return 1;
}

std::string BracketedComment(std::string_view comment) {
  const std::string harmless = StrReplaceAll(StrReplaceAll(comment, "*/", "* /"), "/*", "/ *");
  return "/* " + StrTrim(harmless) + " */";
}

std::string_view PastComments(std::string_view text) {
  return text.substr(QryFindUnit(
      text, [](std::string_view rest) { return rest[0] != ' ' && !rest.starts_with("/*"); }));
}

}  // namespace

size_t QryUnitLength(std::string_view text) {
  size_t length = 0;
  int depth = 0;
  do {
    // Brackets within quotes or comments do not count, as their token is skipped whole. "(a, (b))"
    // goes through the depths 1, 2, 1 and 0 and is 8 long; a lone ")" is a unit of its own.
    depth += Opens(text[length]) - Closes(text[length]);
    length += TokenLength(text.substr(length));
  } while (depth > 0 && length < text.size());
  return length;
}

bool QryMatchKeyword(std::string_view text, std::string_view keyword) {
  return StrIStartsWith(text, keyword) &&
         (text.size() == keyword.size() || !IsWordChar(text[keyword.size()]));
}

size_t QryFindKeyword(std::string_view text, std::string_view keyword) {
  return QryFindUnit(text, [&](std::string_view rest) { return QryMatchKeyword(rest, keyword); });
}

std::string QryNormalize(std::string_view text) {
  std::string out;
  bool after_blank = false;
  while (!text.empty()) {
    const bool comment = text.starts_with(kLineComment);
    const std::string_view token =
        text.substr(0, comment ? text.find_first_of(kCrLf) : TokenLength(text));
    text.remove_prefix(token.size());
    if (!CharIsBlank(token[0])) {
      // A blank is written only when something follows it, so none is left at either end.
      if ((after_blank || comment) && !out.empty()) out += ' ';
      out += comment ? BracketedComment(token.substr(kLineComment.size())) : std::string(token);
    }
    after_blank = CharIsBlank(token[0]);
  }
  return out;
}

std::string_view QryStatementOf(std::string_view text) {
  constexpr std::string_view kAs = "as";
  text = PastComments(text);
  const size_t as = QryFindKeyword(text, kAs);
  // In "create view v as select a" the "as" is at 14 and "select" at 17, so the statement begins
  // behind the "as". An "as" that follows "select" only names a column.
  if (!QryMatchKeyword(text, "create") || as >= QryFindKeyword(text, "select")) return text;
  return PastComments(text.substr(as + kAs.size()));
}
