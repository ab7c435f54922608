// Cuts a script into words, quoted texts and signs, and passes over its comments.
// A scanner is a place in the script: a copy of it serves to look ahead, or to go back.
#pragma once

#include <string>
#include <string_view>

#include "foundation/text.h"

struct DbmsDef;
class ScriptText;

// What differs from one DBMS to the next.
struct SqlSyntax {
  bool semicolon_ends = true;
  // These two end a statement only as the last thing on their line, and "/" only as the only thing.
  std::string terminator;
  std::string block_terminator;
  bool empty_line_ends = false;
  char continuation = 0;  // last on a line, it joins that line to the next
  std::string remark;     // first on a line, it makes that line a comment
  bool backslash_escapes = false;
  bool hash_comments = false;  // "#" begins a comment, anywhere on a line
  bool dollar_quotes = false;  // $tag$ ... $tag$ is a quoted text, over any number of lines
  // "/*!50001 create view ... */" holds what the server runs from that version on, as a dump
  // writes its views: it is read as SQL.
  bool versioned_comments = false;
};

SqlSyntax SqlSyntaxOf(const DbmsDef& def);

enum class SqlTokenKind { kWord, kQuoted, kSign, kStatementEnd, kScriptEnd };

struct SqlToken {
  SqlTokenKind kind = SqlTokenKind::kScriptEnd;
  std::string_view text;  // as written, with its quotes
  int line = 1;
  bool after_blank = true;
  bool starts_line = true;
  bool after_empty_line = false;
  bool starts_statement = true;  // it follows an end of statement, or nothing

  // A word, in any case, or a sign. Never a quoted text.
  bool Is(std::string_view word) const;
  bool IsEnd() const { return kind >= SqlTokenKind::kStatementEnd; }
};

// Asked of every token many times over, so compared here as StrIEqual does: letters of either case
// are the same letter.
inline bool SqlToken::Is(std::string_view word) const {
  constexpr char kCaseBit = 0x20;  // what tells a small letter from its capital
  if (text.size() != word.size() || (kind != SqlTokenKind::kWord && kind != SqlTokenKind::kSign)) {
    return false;
  }
  for (size_t i = 0; i < word.size(); ++i) {
    const char c = text[i];
    if (c != word[i] && !(CharIsAsciiLetter(c) && (c ^ word[i]) == kCaseBit)) return false;
  }
  return true;
}

class SqlScanner {
 public:
  // Both must outlive the scanner.
  SqlScanner(std::string_view script, const SqlSyntax& syntax);
  // Of a script that is read as the scanner comes to its end.
  SqlScanner(ScriptText& script, const SqlSyntax& syntax);

  const SqlToken& Peek() const { return token_; }
  // Stays at the end of a statement, which only SkipLine passes.
  SqlToken Next();
  // Goes to the first token of a later line. Here a quote that is not closed ends with its line, so
  // that an apostrophe in something unknown hides nothing.
  void SkipLine();
  // From the end of a statement, to the first token after the next line that holds `last` alone:
  // the lines between are not SQL. What it passes is forgotten, as by Forget.
  void SkipLinesThrough(std::string_view last);

  // A quoted text without its quotes and escapes, and any other token as it is.
  std::string ValueOf(const SqlToken& token) const;
  // Of the next token.
  size_t Offset() const { return token_.text.data() - script_.data(); }
  bool AtMargin() const { return Offset() == 0 || script_[Offset() - 1] == '\n'; }
  // Nothing before the next token will be looked at again, by this scanner or a copy.
  void Forget() const;

 private:
  enum class Quotes { kSpanLines, kEndWithLine };

  void Advance(Quotes quotes);
  void PassSpace(size_t& at, SqlToken& token);
  size_t CommentLength(size_t at, bool starts_line);
  size_t TerminatorLength(size_t at, bool starts_line) const;
  size_t QuotedLength(size_t at, Quotes quotes);
  size_t DollarQuotedLength(size_t at, Quotes quotes);
  void Measure(size_t at, Quotes quotes);
  // Whether there are more lines of the script, which come at the end of `script_`.
  bool ReadMore();

  ScriptText* text_ = nullptr;
  std::string_view script_;
  const SqlSyntax* syntax_;
  SqlToken token_;
  bool in_versioned_comment_ = false;  // whose "*/" is passed as a comment
};
