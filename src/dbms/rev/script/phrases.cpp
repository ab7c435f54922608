/*
 * Takes short phrases off the front of a statement, moving the caller's scanner past what was
 * read. Keywords are tried on a copy, so a failed match costs nothing and alternatives can be
 * tried in turn. Names and values are built token by token, while units and free text are returned
 * as views into the script. Lists rest on two steps: a unit swallows a whole parenthesis, and
 * skipping an element then finds the comma or parenthesis that belongs to the list itself.
 */
#include "dbms/rev/script/phrases.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

constexpr std::string_view kNameEnders = "(),+;{}.:<>=!";
constexpr std::string_view kStatementOpeners[] = {"create", "alter", "exec", "execute"};

enum class Lines { kAny, kOne };

bool Match(SqlScanner& in, std::string_view words, Lines lines) {
  // Turns most tokens away before the scanner is copied. An empty text, as at the end of the
  // script, would pass as the start of any words.
  if (in.Peek().text.empty() || !StrIStartsWith(words, in.Peek().text)) return false;
  SqlScanner ahead = in;
  while (!words.empty()) {
    const std::string_view word = words.substr(0, words.find(' '));
    if (!ahead.Peek().Is(word)) return false;
    ahead.Next();
    // This holds after the last word too: "create table" with its name on the next line does not
    // match.
    if (lines == Lines::kOne && ahead.Peek().starts_line) return false;
    words.remove_prefix(std::min(word.size() + 1, words.size()));
  }
  in = ahead;
  return true;
}

bool BelongsToName(const SqlToken& token) {
  if (token.kind == SqlTokenKind::kSign) return kNameEnders.find(token.text[0]) == kNameEnders.npos;
  return !token.IsEnd();
}

// Without quotes a name may still hold signs, as order-line does.
std::string ReadNamePart(SqlScanner& in) {
  if (in.Peek().kind == SqlTokenKind::kQuoted) return StrNormalizeBlanks(in.ValueOf(in.Next()));
  std::string name;
  // The kind is tested as well because BelongsToName also accepts quoted texts. A blank before the
  // first token does not matter, but any later one ends the name.
  while (BelongsToName(in.Peek()) && in.Peek().kind != SqlTokenKind::kQuoted &&
         (name.empty() || !in.Peek().after_blank)) {
    name += in.Next().text;
  }
  return name;
}

// Gives `take` each part of a name such as sales."Order Line".
template <typename Take>
void ReadNameParts(SqlScanner& in, Take take) {
  take(ReadNamePart(in));
  // An empty part is still passed on, so db..t gives "db", "" and "t".
  while (in.Peek().Is(".") && !in.Peek().after_blank) {
    in.Next();
    take(ReadNamePart(in));
  }
}

// Both must be views of the same script, with `first` not after `last`. Blanks and comments
// between them are included.
std::string_view Span(std::string_view first, std::string_view last) {
  return {first.begin(), last.end()};
}

// Scripts for some DBMSs need not end their statements.
bool BeginsStatement(const SqlToken& token) {
  return token.starts_line &&
         std::ranges::any_of(kStatementOpeners, [&](auto word) { return token.Is(word); });
}

}  // namespace

bool SqlMatchKeyword(SqlScanner& in, std::string_view words) {
  return Match(in, words, Lines::kAny);
}

bool SqlMatchAnyKeyword(SqlScanner& in, std::initializer_list<std::string_view> alternatives) {
  return std::ranges::any_of(alternatives, [&](auto words) { return SqlMatchKeyword(in, words); });
}

bool SqlMatchStatement(SqlScanner& in, std::string_view words) {
  return Match(in, words, Lines::kOne);
}

std::vector<std::string> SqlReadQualifiedName(SqlScanner& in) {
  std::vector<std::string> parts;
  ReadNameParts(in, [&](std::string part) { parts.push_back(std::move(part)); });
  return parts;
}

// Without a list of the parts, as most names are read for their last.
std::string SqlReadName(SqlScanner& in) {
  std::string name;
  ReadNameParts(in, [&](std::string part) { name = std::move(part); });
  return name;
}

std::string SqlReadValue(SqlScanner& in) {
  std::string value;
  if (in.Peek().Is("-") || in.Peek().Is("+")) value = in.Next().text;
  // The first unit may follow a blank, so "- 5" reads as -5; after that a blank ends the value.
  for (bool first = true; !SqlAtElementEnd(in) && (first || !in.Peek().after_blank);
       first = false) {
    // What is joined to a literal, as in N'text' and 'text'::varchar, is no part of its value.
    if (in.Peek().kind == SqlTokenKind::kQuoted) return in.ValueOf(in.Next());
    value += SqlSkipUnit(in);
  }
  return value;
}

// Parentheses within quoted texts do not count. At the end of a statement nothing is taken, so a
// loop over units has to test for the end itself.
std::string_view SqlSkipUnit(SqlScanner& in) {
  const SqlToken first = in.Next();
  SqlToken last = first;
  for (int depth = first.Is("("); depth > 0 && !in.Peek().IsEnd();) {
    last = in.Next();
    depth += last.Is("(") - last.Is(")");
  }
  return Span(first.text, last.text);
}

bool SqlAtElementEnd(const SqlScanner& in) {
  return in.Peek().IsEnd() || in.Peek().Is(",") || in.Peek().Is(")");
}

bool SqlAtStatementEnd(const SqlScanner& in) {
  return in.Peek().IsEnd() || BeginsStatement(in.Peek());
}

bool SqlSkipElement(SqlScanner& in) {
  while (!SqlAtElementEnd(in) && !BeginsStatement(in.Peek())) SqlSkipUnit(in);
  // A line that begins another statement is left in place, as is the end of this one.
  return SqlAtElementEnd(in) && in.Next().Is(",");
}

SqlColumnList SqlReadColumnList(SqlScanner& in) {
  SqlColumnList columns;
  if (!SqlMatchKeyword(in, "(")) return columns;
  do {
    std::string name = SqlReadName(in);
    int32_t prefix = 0;
    // "(10)" arrives here as "10)", so StrToLong has to stop at the parenthesis.
    if (in.Peek().Is("(")) prefix = StrToLong(StrTrim(SqlSkipUnit(in).substr(1)));
    // The order follows the collation.
    const bool collated = SqlMatchKeyword(in, "collate");
    if (collated) SqlReadName(in);
    // An element that opens with a parenthesis has no name and is left out: "((a+b), c)" lists
    // just c.
    if (!name.empty()) {
      columns.push_back({std::move(name), !in.Peek().Is("desc"), prefix, collated});
    }
  } while (SqlSkipElement(in));
  return columns;
}

std::string_view SqlReadRest(SqlScanner& in) {
  // Empty but placed in the script, so that Span can extend it.
  std::string_view text = in.Peek().text.substr(0, 0);
  while (!in.Peek().IsEnd() && !in.Peek().after_empty_line && !BeginsStatement(in.Peek())) {
    text = Span(text, in.Next().text);
  }
  return text;
}

std::string SqlReadRestOfCode(SqlScanner& in) {
  std::string code;
  std::string_view piece = in.Peek().text.substr(0, 0);
  while (!in.Peek().IsEnd() && !in.Peek().after_empty_line && !BeginsStatement(in.Peek())) {
    const std::string_view next = in.Next().text;
    const std::string_view between(piece.end(), next.begin());
    if (!piece.empty() && between.find("/*!") != std::string_view::npos) {
      code.append(piece).push_back(' ');
      piece = next.substr(0, 0);
    }
    piece = Span(piece.empty() ? next : piece, next);
  }
  return code.append(piece);
}
