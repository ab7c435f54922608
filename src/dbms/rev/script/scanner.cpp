#include "dbms/rev/script/scanner.h"

#include <algorithm>
#include <array>

#include "dbms/def/dbms_def.h"
#include "dbms/def/dbms_traits.h"
#include "dbms/rev/script/script_text.h"
#include "foundation/text.h"

namespace {

constexpr std::string_view kPrintCommand = "\\p";
constexpr std::string_view kQuotes = "'\"`[";
constexpr std::string_view kComparisonSigns = "<>=!";
constexpr char kCaseBit = 0x20;  // what tells a small letter from its capital

// Looked up, as every character of every word is asked.
constexpr auto kWordChars = [] {
  std::array<bool, 256> table{};
  for (size_t code = 0; code < table.size(); ++code) {
    const char c = static_cast<char>(code);
    table[code] = CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_' || c == '$' || c == '#' ||
                  c == '@' || (c & 0x80);
  }
  return table;
}();

bool IsWordChar(char c) { return kWordChars[static_cast<unsigned char>(c)]; }

// Control characters count as blanks.
bool IsSpace(char c) { return static_cast<unsigned char>(c) <= ' '; }

size_t LineLength(std::string_view text) { return std::min(text.find('\n'), text.size()); }

template <typename Predicate>
size_t RunLength(std::string_view text, Predicate belongs) {
  return std::ranges::find_if_not(text, belongs) - text.begin();
}

// Whether nothing but a comment is left of the line.
bool EndsLine(std::string_view rest, const SqlSyntax& syntax) {
  rest.remove_prefix(RunLength(rest, [](char c) { return c != '\n' && IsSpace(c); }));
  return rest.empty() || rest[0] == '\n' || rest.starts_with("--") || rest.starts_with("/*") ||
         (syntax.hash_comments && rest[0] == '#');
}

// Of the "$tag$" that opens a dollar-quoted text; 0 where none does, as in $1.
size_t DollarTagLength(std::string_view rest) {
  if (rest.size() < 2 || rest[0] != '$') return 0;
  if (rest[1] == '$') return 2;
  if (CharIsDigit(rest[1]) || !IsWordChar(rest[1])) return 0;
  const size_t end =
      1 + RunLength(rest.substr(1), [](char c) { return IsWordChar(c) && c != '$'; });
  return end < rest.size() && rest[end] == '$' ? end + 1 : 0;
}

// Brackets nest, as in array[[1,2],[3,4]].
size_t BracketedLength(std::string_view text) {
  size_t length = 1;
  for (int depth = 1; depth > 0 && length < text.size() && text[length] != '\n'; ++length) {
    depth += (text[length] == '[') - (text[length] == ']');
  }
  return length;
}

}  // namespace

SqlSyntax SqlSyntaxOf(const DbmsDef& def) {
  SqlSyntax syntax;
  syntax.continuation = def.sql_continue;
  syntax.remark = StrReplaceAll(def.remark.substr(0, def.remark.find(' ')), "%%", "%");
  syntax.semicolon_ends = def.sql_continue != ';';
  if (def.terminator != 0 && def.terminator != ';') syntax.terminator = def.terminator;
  syntax.block_terminator = def.block_terminator;
  syntax.empty_line_ends = def.terminator == 0 && def.block_terminator.empty();
  const DbmsTraits& traits = DbmsTraitsOf(def);
  syntax.backslash_escapes = traits.backslash_escapes;
  syntax.hash_comments = traits.hash_comments;
  syntax.dollar_quotes = traits.dollar_quotes;
  syntax.versioned_comments = traits.driver == DbmsDriverDialect::kMariaDb;
  return syntax;
}

SqlScanner::SqlScanner(std::string_view script, const SqlSyntax& syntax)
    : script_(script), syntax_(&syntax) {
  size_t at = 0;
  PassSpace(at, token_);
  token_.after_empty_line = false;
  Measure(at, Quotes::kSpanLines);
}

SqlScanner::SqlScanner(ScriptText& script, const SqlSyntax& syntax)
    : text_(&script), script_(script.Text()), syntax_(&syntax) {
  size_t at = 0;
  PassSpace(at, token_);
  token_.after_empty_line = false;
  Measure(at, Quotes::kSpanLines);
}

void SqlScanner::Forget() const {
  // The character before the token tells whether it begins its line.
  if (text_ && Offset() > 0) text_->Pass(Offset() - 1);
}

// The text only grows at its end, and by whole lines, so that what is measured on a line needs no
// more, and views of what was read before still hold. A copy of the scanner may have read on.
bool SqlScanner::ReadMore() {
  if (!text_ || (text_->Text().size() == script_.size() && !text_->ReadMore())) return false;
  script_ = text_->Text();
  return true;
}

SqlToken SqlScanner::Next() {
  const SqlToken token = token_;
  if (!token.IsEnd()) Advance(Quotes::kSpanLines);
  return token;
}

void SqlScanner::SkipLine() {
  if (token_.kind == SqlTokenKind::kQuoted) Measure(Offset(), Quotes::kEndWithLine);
  if (token_.text.empty()) {  // the end that an empty line makes, with the next line still to come
    token_.after_empty_line = false;
    token_.starts_statement = true;
    return Measure(Offset(), Quotes::kEndWithLine);
  }
  do {
    Advance(Quotes::kEndWithLine);
  } while (!token_.starts_line && token_.kind != SqlTokenKind::kScriptEnd);
}

void SqlScanner::SkipLinesThrough(std::string_view last) {
  size_t at = Offset() + token_.text.size();
  int line = token_.line;
  for (bool found = false; !found;) {
    const size_t end = script_.find('\n', at);
    if (end == script_.npos) {
      if (ReadMore()) continue;
      at = script_.size();
      break;
    }
    at = end + 1;
    ++line;
    if (text_) text_->Pass(at);
    if (at == script_.size() && !ReadMore()) break;
    const std::string_view rest = script_.substr(at);
    const std::string_view row = rest.substr(0, LineLength(rest));
    found = row.substr(0, row.find_last_not_of(" \t\r") + 1) == last;
    if (found) at += row.size();
  }
  token_ = {.line = line, .starts_line = false};
  PassSpace(at, token_);
  Measure(at, Quotes::kSpanLines);
}

std::string SqlScanner::ValueOf(const SqlToken& token) const {
  if (token.kind != SqlTokenKind::kQuoted) return std::string(token.text);
  const std::string_view text = token.text;
  if (const size_t tag = DollarTagLength(text); tag > 0 && syntax_->dollar_quotes) {
    const bool closed = text.size() >= 2 * tag && text.ends_with(text.substr(0, tag));
    return std::string(text.substr(tag, text.size() - tag - (closed ? tag : 0)));
  }
  const char closer = text[0] == '[' ? ']' : text[0];
  const bool escapes = syntax_->backslash_escapes && closer == '\'';
  std::string value;
  for (size_t at = 1; at < text.size(); ++at) {
    const bool escaped = escapes && text[at] == '\\';
    if ((text[at] == closer || escaped) && ++at == text.size()) break;
    // "\n", "\r" and "\t" are the line end, the return and the tab that a dump writes so.
    const char c = text[at];
    value += !escaped ? c : c == 'n' ? '\n' : c == 'r' ? '\r' : c == 't' ? '\t' : c;
  }
  return value;
}

void SqlScanner::Advance(Quotes quotes) {
  size_t at = Offset() + token_.text.size();
  int line = token_.line;
  if (token_.kind == SqlTokenKind::kQuoted) line += std::ranges::count(token_.text, '\n');
  token_ = {
      .line = line, .after_blank = false, .starts_line = false, .starts_statement = token_.IsEnd()};
  PassSpace(at, token_);
  Measure(at, quotes);
}

void SqlScanner::PassSpace(size_t& at, SqlToken& token) {
  bool line_is_empty = false;
  bool continued = false;
  for (; at < script_.size() || ReadMore(); token.after_blank = true) {
    const char c = script_[at];
    if (c == '\n') {
      ++token.line;
      token.after_empty_line |= line_is_empty;
      token.starts_line |= !continued;
      line_is_empty = true;
      continued = false;
      ++at;
    } else if (IsSpace(c)) {
      ++at;
    } else if (c == syntax_->continuation) {
      continued = true;
      line_is_empty = false;
      ++at;
    } else if (const size_t length = CommentLength(at, token.starts_line)) {
      const int lines = std::ranges::count(script_.substr(at, length), '\n');
      token.line += lines;
      token.starts_line |= lines > 0;
      line_is_empty = false;
      at += length;
    } else {
      return;
    }
  }
}

size_t SqlScanner::CommentLength(size_t at, bool starts_line) {
  // Asked before every token, most of which begin with none of the characters that open a comment.
  const char first = script_[at];
  if (first == '*' && in_versioned_comment_ && script_.substr(at).starts_with("*/")) {
    in_versioned_comment_ = false;
    return 2;
  }
  const std::string& remark = syntax_->remark;
  if (first != '/' && first != '-' && first != '\\' && first != '#' &&
      (remark.empty() || first != remark[0])) {
    return 0;
  }
  const std::string_view rest = script_.substr(at);
  if (syntax_->versioned_comments && rest.starts_with("/*!") && !in_versioned_comment_) {
    in_versioned_comment_ = true;
    return 3 + RunLength(rest.substr(3), CharIsDigit);
  }
  if (rest.starts_with("/*")) {
    // Whole lines are read, and "*/" is never cut.
    for (size_t from = at + 2;;) {
      const size_t close = script_.find("*/", from);
      if (close != script_.npos) return close + 2 - at;
      from = script_.size();
      if (!ReadMore()) return script_.size() - at;
    }
  }
  if (rest[0] == '\\' && StrIStartsWith(rest, kPrintCommand)) return kPrintCommand.size();
  if (rest[0] == '#' && syntax_->hash_comments) return LineLength(rest);
  const bool is_remark = starts_line && !remark.empty() && rest.starts_with(remark) &&
                         (rest.size() == remark.size() || !IsWordChar(rest[remark.size()]));
  return is_remark || rest.starts_with("--") ? LineLength(rest) : 0;
}

size_t SqlScanner::TerminatorLength(size_t at, bool starts_line) const {
  const std::string_view rest = script_.substr(at);
  if (rest[0] == ';' && syntax_->semicolon_ends) return 1;
  // Asked of every token: most fail on their first character, which letter case alone does not
  // tell apart.
  const auto is_last = [&](std::string_view text) {
    return !text.empty() && (rest[0] | kCaseBit) == (text[0] | kCaseBit) &&
           StrIStartsWith(rest, text) && EndsLine(rest.substr(text.size()), *syntax_);
  };
  if (is_last(syntax_->terminator)) return syntax_->terminator.size();
  if (is_last("/")) return starts_line ? 1 : 0;
  return is_last(syntax_->block_terminator) ? syntax_->block_terminator.size() : 0;
}

size_t SqlScanner::QuotedLength(size_t at, Quotes quotes) {
  std::string_view rest = script_.substr(at);
  const char quote = rest[0];
  if (quote == '[') return BracketedLength(rest);
  const bool is_literal = quote == '\'';
  // Only a literal may run on to lines that are not read yet.
  const auto more = [&] {
    if (!ReadMore()) return false;
    rest = script_.substr(at);
    return true;
  };
  for (size_t i = 1; i < rest.size() || more(); ++i) {
    if (rest[i] == '\n' && (!is_literal || quotes == Quotes::kEndWithLine)) return i;
    if (rest[i] == '\\' && is_literal && syntax_->backslash_escapes) {
      ++i;
    } else if (rest[i] == quote && (++i == rest.size() || rest[i] != quote)) {
      return i;
    }
  }
  return rest.size();
}

// A body that is closed runs to its closing tag, even where lines are skipped: what it holds would
// read as statements. The tag lies on one line, and lines are read whole, so it is never cut.
size_t SqlScanner::DollarQuotedLength(size_t at, Quotes quotes) {
  const size_t tag = DollarTagLength(script_.substr(at));
  const std::string closing(script_.substr(at, tag));
  for (size_t from = at + tag;;) {
    const size_t close = script_.find(closing, from);
    if (close != script_.npos) return close + tag - at;
    from = script_.size();
    if (!ReadMore()) break;
  }
  const std::string_view rest = script_.substr(at);
  return quotes == Quotes::kEndWithLine ? LineLength(rest) : rest.size();
}

void SqlScanner::Measure(size_t at, Quotes quotes) {
  if (at == script_.size()) ReadMore();
  const std::string_view rest = script_.substr(at);
  // After a literal that has read on, `rest` is too short.
  const auto set = [&](SqlTokenKind kind, size_t length) {
    token_.kind = kind;
    token_.text = script_.substr(at, length);
  };
  if (rest.empty()) return set(SqlTokenKind::kScriptEnd, 0);
  if (token_.after_empty_line && syntax_->empty_line_ends) {
    return set(SqlTokenKind::kStatementEnd, 0);
  }
  if (const size_t length = TerminatorLength(at, token_.starts_line)) {
    return set(SqlTokenKind::kStatementEnd, length);
  }
  if (syntax_->dollar_quotes && DollarTagLength(rest) > 0) {
    return set(SqlTokenKind::kQuoted, DollarQuotedLength(at, quotes));
  }
  if (IsWordChar(rest[0])) {
    const size_t length = RunLength(rest, IsWordChar);
    const std::string_view word = rest.substr(0, length);
    return set(SqlTokenKind::kWord,
               syntax_->hash_comments ? std::min(length, word.find('#')) : length);
  }
  if (kQuotes.find(rest[0]) != kQuotes.npos) {
    return set(SqlTokenKind::kQuoted, QuotedLength(at, quotes));
  }
  const size_t comparison = std::min(rest.find_first_not_of(kComparisonSigns), rest.size());
  set(SqlTokenKind::kSign, std::max<size_t>(comparison, 1));
}
