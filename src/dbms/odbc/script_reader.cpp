/*
 * Splits a script into statements without being misled by quotes and comments. LineScanner cuts
 * the text into lines and each line into pieces of code, quotes and comments; CutTerminator then
 * looks for the terminator in code alone. ScriptStatements gathers lines until one ends a
 * statement, while ScriptDetectTerminator runs the same scan to find which terminator the script
 * uses. The pieces are views into the script, which must outlive them; the finished statements
 * hold their own text.
 */
#include "dbms/odbc/script_reader.h"

#include <algorithm>
#include <optional>

#include "foundation/text.h"

namespace {

constexpr std::string_view kBlockOpen = "/*";
constexpr std::string_view kBlockClose = "*/";
constexpr std::string_view kBlanks = " \t\r\n\x1a";
constexpr size_t kNowhere = std::string_view::npos;

enum class Kind { kCode, kQuoted, kLineComment, kBlockComment };

struct Piece {
  Kind kind;
  std::string_view text;
};

// A line of the script, which runs on over the line breaks inside quotes and block comments.
struct Line {
  std::vector<Piece> pieces;
  // The number of the script line on which it ends, counted from 1.
  int last_number = 0;
  bool is_remark = false;  // it begins with the definition's comment marker and a blank
};

// The template up to its first blank, or all of it if it has none. A doubled percent sign stands
// for one, so "%% text" gives "%".
std::string CommentMarker(std::string_view remark) {
  return StrReplaceAll(remark.substr(0, remark.find(' ')), "%%", "%");
}

// Every byte beyond ASCII may be part of a name.
bool IsNameChar(char c) {
  return CharIsLetterOrDigit(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

size_t LengthThrough(std::string_view text, std::string_view closing, size_t from) {
  const size_t at = text.find(closing, from);
  return at == kNowhere ? text.size() : at + closing.size();
}

size_t LineLength(std::string_view text) {
  return std::min(text.find_first_of(kCrLf), text.size());
}

class LineScanner {
 public:
  LineScanner(std::string_view script, const ScriptSyntax& syntax)
      : rest_(script), marker_(CommentMarker(syntax.remark)), escapes_(syntax.backslash_escapes) {}

  std::optional<Line> Next() {
    if (rest_.empty()) return std::nullopt;
    Line line{.is_remark = AtRemark()};
    // Taken whole before any piece is read, so that an apostrophe in a remark opens no quote.
    if (line.is_remark) Take(line, Kind::kLineComment, LineLength(rest_));
    while (!rest_.empty() && rest_[0] != '\r' && rest_[0] != '\n') TakePiece(line);
    line.last_number = ++number_;
    // CR LF goes as one break, a lone CR or LF as one too. At the end of the script nothing is
    // left to remove.
    rest_.remove_prefix(rest_.starts_with(kCrLf) ? 2 : !rest_.empty());
    return line;
  }

 private:
  // Asked only where a Line begins, so a marker at the start of a line inside a quote is not
  // mistaken for a remark. A block comment marker is left to TakePiece, as such a comment may span
  // lines.
  bool AtRemark() const {
    if (marker_.empty() || marker_ == kBlockOpen) return false;
    return StrNormalizeBlanks(rest_.substr(0, LineLength(rest_))).starts_with(marker_ + ' ');
  }

  // Takes at least one character, so the loop in Next comes to an end. Comments are tried before
  // quotes, and code is what remains.
  void TakePiece(Line& line) {
    if (rest_.starts_with("--")) return Take(line, Kind::kLineComment, LineLength(rest_));
    if (rest_.starts_with(kBlockOpen)) {
      return Take(line, Kind::kBlockComment, LengthThrough(rest_, kBlockClose, kBlockOpen.size()));
    }
    if (const size_t length = QuotedLength()) return Take(line, Kind::kQuoted, length);
    // A name goes as a whole, so that a dollar sign inside it opens nothing.
    size_t length = 1;
    // a$b$c is taken in one go; character by character, $b$ would be read as an opening tag.
    while (IsNameChar(rest_[0]) && length < rest_.size() &&
           (IsNameChar(rest_[length]) || rest_[length] == '$')) {
      ++length;
    }
    Take(line, Kind::kCode, length);
  }

  // Zero means that no quote begins here. A doubled quote needs no special care: 'a''b' is read as
  // two quoted pieces, side by side.
  size_t QuotedLength() const {
    const char quote = rest_[0];
    if (quote == '$') return DollarQuotedLength();
    if (quote != '\'' && quote != '"' && quote != '`') return 0;
    size_t at = 1;
    while (at < rest_.size() && rest_[at] != quote) at += escapes_ && rest_[at] == '\\' ? 2 : 1;
    return std::min(at + 1, rest_.size());
  }

  // $tag$ ... $tag$, where the tag is a letter and then letters and digits, and every byte beyond
  // ASCII counts as a letter, as PostgreSQL has it.
  size_t DollarQuotedLength() const {
    const auto is_letter = [](char c) {
      return CharIsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
    };
    auto end = rest_.begin() + 1;
    // The tag may be empty, as in $$, but cannot begin with a digit, so $1 stays code.
    while (end != rest_.end() &&
           (is_letter(*end) || (end > rest_.begin() + 1 && CharIsDigit(*end)))) {
      ++end;
    }
    if (end == rest_.end() || *end != '$') return 0;
    const std::string_view tag(rest_.begin(), end + 1);
    const size_t closing = rest_.find(tag, tag.size());
    // Without its closing tag it is no quote, and the dollar sign goes as code, whereas an
    // unclosed ordinary quote takes the rest of the script.
    return closing == kNowhere ? 0 : closing + tag.size();
  }

  void Take(Line& line, Kind kind, size_t length) {
    std::string_view text = rest_.substr(0, length);
    rest_.remove_prefix(length);
    number_ += std::ranges::count(text, '\n');
    // Neighbouring code is joined into one view, which works because pieces follow each other in
    // the script without a gap. A terminator like // arrives as two single characters and could
    // not be matched otherwise.
    if (kind == Kind::kCode && !line.pieces.empty() && line.pieces.back().kind == kind) {
      text = {line.pieces.back().text.begin(), text.end()};
      line.pieces.pop_back();
    }
    line.pieces.push_back({kind, text});
  }

  std::string_view rest_;
  std::string marker_;
  bool escapes_;
  int number_ = 0;
};

// Such a terminator counts only when alone on its line; "cargo" also ends in "go".
bool IsWord(std::string_view terminator) {
  return terminator.size() > 1 && CharIsAsciiLetter(terminator[0]);
}

bool SaysSomething(const Piece& piece) {
  return piece.kind == Kind::kQuoted || (piece.kind == Kind::kCode && !StrIsBlank(piece.text));
}

// Takes the terminator off a line that ends a statement, with any comment after it.
bool CutTerminator(Line& line, std::string_view terminator) {
  std::vector<Piece>& pieces = line.pieces;
  const auto last = std::find_if(pieces.rbegin(), pieces.rend(), SaysSomething);
  if (last == pieces.rend() || last->kind != Kind::kCode) return false;
  std::string_view code = last->text.substr(0, last->text.find_last_not_of(kBlanks) + 1);
  if (code.size() < terminator.size()) return false;
  if (!StrIEqual(code.substr(code.size() - terminator.size()), terminator)) return false;
  code.remove_suffix(terminator.size());
  if (IsWord(terminator) &&
      (!StrIsBlank(code) || std::any_of(last + 1, pieces.rend(), SaysSomething))) {
    return false;
  }
  last->text = code;
  // base() points just behind the piece found, so this drops what follows it and keeps the piece.
  pieces.erase(last.base(), pieces.end());
  return true;
}

std::string WholeText(const Line& line) {
  std::string text;
  for (const Piece& piece : line.pieces) text += piece.text;
  return text;
}

// Outside quotes, one blank takes the place of each run of comments and blanks.
std::string WithoutBlockComments(const Line& line) {
  std::string text;
  for (const auto& [kind, piece] : line.pieces) {
    for (char c : kind == Kind::kBlockComment ? " " : piece) {
      if (kind == Kind::kQuoted || !CharIsBlank(c)) {
        text += c;
      } else if (!text.ends_with(' ')) {
        text += ' ';
      }
    }
  }
  return StrTrim(text);
}

// A remark line yields nothing. Other lines keep their exact text, indentation included, unless a
// block comment has to go.
std::string StrippedText(const Line& line, bool strip_blocks) {
  if (line.is_remark) return {};
  const bool has_block = std::ranges::count(line.pieces, Kind::kBlockComment, &Piece::kind) > 0;
  return strip_blocks && has_block ? WithoutBlockComments(line) : WholeText(line);
}

}  // namespace

std::string ScriptDetectTerminator(std::string_view script, const ScriptSyntax& syntax) {
  // The order decides, not the place in the script: each candidate is sought through the whole
  // script before the next. "//" has to precede "/", which would match its last character. Each
  // search needs a new scanner, as the scan uses up the text.
  for (const char* candidate : {"go", "//", "/", "\\g", ".", "!"}) {
    LineScanner scanner(script, syntax);
    while (auto line = scanner.Next()) {
      if (CutTerminator(*line, candidate)) return candidate;
    }
  }
  return ";";
}

std::vector<ScriptStatement> ScriptStatements(std::string_view script, const ScriptSyntax& syntax) {
  const bool strip_blocks = CommentMarker(syntax.remark) == kBlockOpen;
  std::vector<ScriptStatement> statements;
  ScriptStatement current{.first_line = 1};
  // Skips a statement without text, such as a terminator on its own, but still moves first_line
  // on. last_line must be up to date before the call.
  const auto finish = [&] {
    if (!current.text.empty()) statements.push_back(current);
    current = {.first_line = current.last_line + 1};
  };
  LineScanner scanner(script, syntax);
  while (auto line = scanner.Next()) {
    const bool ends = syntax.terminator.empty() || CutTerminator(*line, syntax.terminator);
    if (const std::string text = StrippedText(*line, strip_blocks); !StrIsBlank(text)) {
      current.text.append(current.text.empty() ? "" : kCrLf).append(text);
    }
    current.last_line = line->last_number;
    if (ends) finish();
  }
  // The last statement may lack a terminator.
  finish();
  return statements;
}
