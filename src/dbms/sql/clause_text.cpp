#include "dbms/sql/clause_text.h"

#include <array>
#include <string>
#include <utility>

#include "dbms/sql/client_script.h"
#include "foundation/text.h"

namespace {

// What a DBMS's reader of SQL takes for quotes and comments. A text stays inside its clause only
// when it does so for each of them, whichever DBMS the script is run on.
struct Lexer {
  std::string_view quotes;  // the characters that open a quoted text or name; "[" closes with "]"
  bool hash_comments = false;         // "#" begins a comment to the end of the line
  bool dashes_need_blank = false;     // "--" begins a comment only before a blank
  bool postgres_quotes = false;       // $tag$ ... $tag$ quotes, and a backslash escapes in E'...'
  bool backslash_commands = false;    // a backslash outside quotes begins a command of the client
  bool colon_variables = false;       // a colon outside quotes may begin a variable of the client
  bool dot_commands = false;          // so does a dot that begins a line
  bool return_ends_comments = false;  // a carriage return ends a "--" comment, as a line feed does
};

constexpr std::array kLexers = {
    // The standard, PostgreSQL
    Lexer{.quotes = "'\"",
          .postgres_quotes = true,
          .backslash_commands = true,
          .colon_variables = true,
          .return_ends_comments = true},
    Lexer{.quotes = "'\"`",
          .hash_comments = true,
          .dashes_need_blank = true,
          .backslash_commands = true},               // MariaDB
    Lexer{.quotes = "'\"`[", .dot_commands = true},  // SQLite
    Lexer{.quotes = "'\"["},                         // SQL Server, Sybase
};

// What ends a statement when it ends a line, besides the semicolon, for the script runners.
constexpr std::array<std::string_view, 4> kLineTerminators = {"/", "\\g", ".", "!"};

// What begins a quote, a comment, a variable or the end of a statement or line for any of them.
constexpr std::string_view kReadApart = ";'\"`[-/#$\n\\:";

// PostgreSQL takes every byte beyond ASCII for a letter, in names and in the tags of dollar quotes.
bool IsLetter(char c) {
  return CharIsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordChar(char c) { return IsLetter(c) || CharIsDigit(c) || c == '$'; }

char ClosingQuote(char opening) { return opening == '[' ? ']' : opening; }

class Reader {
 public:
  Reader(std::string_view text, const Lexer& lexer, SqlTextPlace place)
      : text_(text), lexer_(lexer), place_(place) {}

  std::optional<SqlEscape> Escape() {
    while (at_ < text_.size()) {
      if (const auto escape = Step()) return escape;
    }
    if (depth_ > 0) return SqlEscape::kUnclosedBracket;
    return std::nullopt;
  }

 private:
  std::optional<SqlEscape> Step() {
    const char c = text_[at_];
    const std::string_view rest = text_.substr(at_);
    if (rest.starts_with("/*")) return BlockComment();
    if (rest.starts_with("--")) {
      const SqlDashes dashes =
          lexer_.dashes_need_blank ? SqlMariaDbDashes(rest) : SqlDashes::kComment;
      if (dashes == SqlDashes::kComment) return LineComment();
      if (dashes != SqlDashes::kCode) return SqlEscape::kOpenComment;
    }
    if (c == '#' && lexer_.hash_comments) return LineComment();
    if (lexer_.quotes.find(c) != std::string_view::npos) return Quoted(ClosingQuote(c));
    if (c == '$' && lexer_.postgres_quotes && (at_ == 0 || !IsWordChar(text_[at_ - 1]))) {
      if (const auto tag = DollarTag(rest)) return DollarQuoted(*tag);
    }
    if (c == '\\' && lexer_.backslash_commands) return SqlEscape::kClientCommand;
    if (c == ':' && lexer_.colon_variables) {
      if (rest.starts_with("::")) return Cast();
      if (SqlPsqlVariable(rest) > 0 && !InTemplateReference()) return SqlEscape::kClientVariable;
    }
    if (c == '.' && lexer_.dot_commands && at_ > 0 && text_[at_ - 1] == '\n') {
      return SqlEscape::kClientCommand;
    }
    ++at_;
    if (c == '\n') return LineEnd();
    if (!CharIsBlank(c)) line_.push_back(c);
    if (c == ';') return SqlEscape::kSeparator;
    if (c == '(') ++depth_;
    if (c == ')' && --depth_ < 0) return SqlEscape::kUnopenedBracket;
    if (c == ',' && depth_ == 0 && place_ == SqlTextPlace::kListItem) {
      return SqlEscape::kListSeparator;
    }
    return std::nullopt;
  }

  // The colon that ends the options of a template's reference to a variable, as in
  // %.40U:TLABL%: the script writes the value in its place, which is read apart.
  bool InTemplateReference() const {
    const size_t percent = text_.rfind('%', at_);
    if (percent == std::string_view::npos || percent + 1 >= at_ || text_[percent + 1] != '.') {
      return false;
    }
    const std::string_view options = text_.substr(percent + 2, at_ - percent - 2);
    if (options.find_first_of(" \t\r\n") != std::string_view::npos) return false;
    size_t end = at_ + 1;
    while (end < text_.size() && (IsWordChar(text_[end]) || text_[end] == '@')) ++end;
    return end > at_ + 1 && end < text_.size() && text_[end] == '%';
  }

  // Read as a whole, so that a colon after it may begin a variable.
  std::optional<SqlEscape> Cast() {
    at_ += 2;
    line_ += "::";
    return std::nullopt;
  }

  // The runners of scripts end a statement at a line that ends with a terminator, or is "go".
  std::optional<SqlEscape> LineEnd() {
    const std::string code = std::exchange(line_, {});
    for (const std::string_view terminator : kLineTerminators) {
      if (code.ends_with(terminator)) return SqlEscape::kSeparator;
    }
    if (StrIEqual(code, "go")) return SqlEscape::kSeparator;
    return std::nullopt;
  }

  // Nested comments end in other places in different DBMSs, and MariaDB runs those that begin
  // with "!".
  std::optional<SqlEscape> BlockComment() {
    const size_t body = at_ + 2;
    if (text_.substr(body).starts_with("!") || text_.substr(body).starts_with("M!")) {
      return SqlEscape::kOpenComment;
    }
    const size_t end = text_.find("*/", body);
    if (end == std::string_view::npos) return SqlEscape::kOpenComment;
    if (text_.substr(body, end - body).find("/*") != std::string_view::npos) {
      return SqlEscape::kOpenComment;
    }
    at_ = end + 2;
    return std::nullopt;
  }

  // Such a comment would take in what the script writes after the text on its line.
  std::optional<SqlEscape> LineComment() {
    const size_t end = text_.find_first_of(lexer_.return_ends_comments ? "\r\n" : "\n", at_);
    if (end == std::string_view::npos) return SqlEscape::kOpenComment;
    at_ = end;
    return std::nullopt;
  }

  // Only PostgreSQL's E'...' takes a backslash for an escape: MariaDB's scripts turn that off.
  std::optional<SqlEscape> Quoted(char closing) {
    const char opening = text_[at_];
    const bool escapes = lexer_.postgres_quotes && opening == '\'' && at_ > 0 &&
                         (text_[at_ - 1] | 0x20) == 'e' && (at_ < 2 || !IsWordChar(text_[at_ - 2]));
    for (size_t i = at_ + 1; i < text_.size(); ++i) {
      if (escapes && text_[i] == '\\') {
        ++i;
        continue;
      }
      if (text_[i] != closing) continue;
      if (i + 1 < text_.size() && text_[i + 1] == closing) {
        ++i;
        continue;
      }
      at_ = i + 1;
      line_.push_back(opening);
      return std::nullopt;
    }
    return SqlEscape::kOpenQuote;
  }

  // The tag with its dollars, as in $$ or $body$, when one begins the text: a letter, then
  // letters and digits.
  static std::optional<std::string_view> DollarTag(std::string_view rest) {
    size_t end = 1;
    while (end < rest.size() && (IsLetter(rest[end]) || (end > 1 && CharIsDigit(rest[end])))) {
      ++end;
    }
    if (end >= rest.size() || rest[end] != '$') return std::nullopt;
    return rest.substr(0, end + 1);
  }

  std::optional<SqlEscape> DollarQuoted(std::string_view tag) {
    const size_t end = text_.find(tag, at_ + tag.size());
    if (end == std::string_view::npos) return SqlEscape::kOpenQuote;
    at_ = end + tag.size();
    line_.push_back('$');
    return std::nullopt;
  }

  std::string_view text_;
  const Lexer& lexer_;
  SqlTextPlace place_;
  size_t at_ = 0;
  int depth_ = 0;
  std::string line_;  // what counts of the line so far, without blanks
};

}  // namespace

std::optional<SqlEscape> SqlTextEscape(std::string_view text, SqlTextPlace place) {
  if (text.find('\0') != std::string_view::npos) return SqlEscape::kNullCharacter;
  // Most texts, such as data types, hold nothing that a reader takes apart but brackets and commas.
  if (text.find_first_of(kReadApart) == std::string_view::npos) {
    int depth = 0;
    for (const char c : text) {
      if (c == '(') ++depth;
      if (c == ')' && --depth < 0) return SqlEscape::kUnopenedBracket;
      if (c == ',' && depth == 0 && place == SqlTextPlace::kListItem) {
        return SqlEscape::kListSeparator;
      }
    }
    return depth > 0 ? std::optional(SqlEscape::kUnclosedBracket) : std::nullopt;
  }
  for (const Lexer& lexer : kLexers) {
    if (const auto escape = Reader(text, lexer, place).Escape()) return escape;
  }
  return std::nullopt;
}
