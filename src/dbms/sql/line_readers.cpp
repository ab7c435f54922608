#include "dbms/sql/line_readers.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "foundation/text.h"

namespace {

constexpr size_t kNowhere = std::string_view::npos;

bool IsNameChar(char c) {
  return CharIsAsciiLetter(c) || CharIsDigit(c) || c == '_' || c == '$' ||
         static_cast<unsigned char>(c) >= 0x80;
}

// A line of a script, without its line feed, and where it begins.
struct ScriptLine {
  size_t begin;
  std::string_view text;
  // Its first character that is no blank, or the line's end.
  size_t Code() const {
    const size_t at = text.find_first_not_of(" \t\r");
    return begin + (at == kNowhere ? text.size() : at);
  }
  std::string Trimmed() const { return StrTrim(text); }
};

std::vector<ScriptLine> LinesOf(std::string_view script) {
  std::vector<ScriptLine> lines;
  for (size_t begin = 0; begin < script.size();) {
    const size_t end = std::min(script.find('\n', begin), script.size());
    lines.push_back({begin, script.substr(begin, end - begin)});
    begin = end + 1;
  }
  return lines;
}

// The first word of the text, up to a character that is no letter, in lower case.
std::string FirstWordOf(std::string_view text) {
  const size_t begin = std::min(text.find_first_not_of(" \t\r\n"), text.size());
  size_t end = begin;
  while (end < text.size() && (CharIsAsciiLetter(text[end]) || text[end] == '_')) ++end;
  return StrLower(text.substr(begin, end - begin));
}

// The words with which Oracle's statements begin. SQL*Plus takes a line that begins a command
// with any other word, or with none, for a command of its own: host, !, $, @, @@, start, the
// editing of its buffer (append, change, del, input), a line of "/" that runs the buffer again,
// set, define, spool, connect, exit, and their abbreviations.
constexpr std::array<std::string_view, 27> kOracleStatementWords = {
    "alter",     "analyze", "audit",    "call",   "comment", "commit",   "create",
    "declare",   "begin",   "delete",   "drop",   "explain", "grant",    "insert",
    "lock",      "merge",   "noaudit",  "purge",  "rename",  "revoke",   "rollback",
    "savepoint", "select",  "truncate", "update", "with",    "flashback"};

// The statements that SQL*Plus reads as a block of PL/SQL, in which a semicolon or a blank line
// ends nothing: declare, begin, and create [or replace] of one of these.
constexpr std::array<std::string_view, 6> kPlSqlUnits = {"function",  "library", "package",
                                                         "procedure", "trigger", "type"};

// SQL*Plus reads a script a line at a time, as it was started (sqlblanklines off, sqlprefix #,
// define &, sqlterminator ;), and without regard to quotes or comments inside a statement:
// - a line that begins a command and whose first word begins no statement is a command of its
//   own, except a comment ("--", "/*", rem); a blank line there is nothing;
// - a statement of SQL ends with a line that ends with a semicolon, which runs it, and with a
//   blank line or a line of ".", which end it unrun; a block of PL/SQL only with a line of "."
//   or of "/"; a line of "/" runs either;
// - inside a statement, a line that begins with "#" is a command of its own;
// - anywhere, "&" before a name is replaced with the value of that variable, for which it asks.
class SqlPlusReader {
 public:
  explicit SqlPlusReader(std::string_view script) : text_(script) {}

  SqlClientReading Read() {
    for (const ScriptLine& line : LinesOf(text_)) {
      Line(line);
      Substitutions(line);
    }
    std::ranges::sort(reading_.commands);
    return std::move(reading_);
  }

 private:
  enum class Mode { kCommand, kComment, kSql, kPlSql };

  void Line(const ScriptLine& line) {
    const std::string code = line.Trimmed();
    if (mode_ == Mode::kComment) {
      if (code.find("*/") != std::string::npos) mode_ = Mode::kCommand;
      return;
    }
    if (mode_ == Mode::kCommand) {
      if (code.empty() || code.starts_with("--")) return;
      if (code.starts_with("/*")) {
        if (code.find("*/", 2) == std::string::npos) mode_ = Mode::kComment;
        return;
      }
      const std::string word = FirstWordOf(code);
      if (word.size() >= 3 && std::string_view("remark").starts_with(word)) return;
      if (std::ranges::find(kOracleStatementWords, word) == kOracleStatementWords.end()) {
        reading_.commands.push_back(line.Code());
        return;
      }
      mode_ = IsPlSql(line.begin) ? Mode::kPlSql : Mode::kSql;
      if (mode_ == Mode::kSql && code.ends_with(';')) End(line);
      return;
    }
    if (code.starts_with('#')) {
      reading_.commands.push_back(line.Code());
    } else if (code == "." || code == "/") {
      End(line);
    } else if (mode_ == Mode::kSql && (code.empty() || code.ends_with(';'))) {
      End(line);
    }
  }

  // Just past the last character of the line that is no blank, or at its start.
  void End(const ScriptLine& line) {
    const size_t last = line.text.find_last_not_of(" \t\r");
    reading_.ends.push_back(line.begin + (last == kNowhere ? 0 : last + 1));
    mode_ = Mode::kCommand;
  }

  bool IsPlSql(size_t begin) const {
    const std::vector<std::string> words = StrTokens(text_.substr(begin, kWordsAhead), " \t\r\n");
    const auto word = [&](size_t i) { return i < words.size() ? FirstWordOf(words[i]) : ""; };
    if (word(0) == "declare" || word(0) == "begin") return true;
    if (word(0) != "create") return false;
    const size_t unit = word(1) == "or" && word(2) == "replace" ? 3 : 1;
    return std::ranges::find(kPlSqlUnits, word(unit)) != kPlSqlUnits.end();
  }

  void Substitutions(const ScriptLine& line) {
    const std::string_view text = line.text;
    for (size_t at = text.find('&'); at != kNowhere; at = text.find('&', at + 1)) {
      size_t name = at + 1;
      if (name < text.size() && text[name] == '&') ++name;
      if (name < text.size() && IsNameChar(text[name])) {
        reading_.commands.push_back(line.begin + at);
      }
      at = name - 1;
    }
  }

  static constexpr size_t kWordsAhead = 80;

  std::string_view text_;
  Mode mode_ = Mode::kCommand;
  SqlClientReading reading_;
};

// isql sends what it has read at a line whose first word is "go", and reads the rest of the
// line as a count of runs. It takes other lines that begin with a word of its own for its
// commands wherever they stand, inside quotes and comments too: "!!" runs the rest of the line
// in the shell, ":r" reads a file in, reset empties what it has read, vi and edit hand it to an
// editor, quit and exit stop it.
constexpr std::array<std::string_view, 6> kIsqlCommands = {"reset", "quit", "exit",
                                                           "vi",    "edit", "ed"};

}  // namespace

SqlClientReading SqlPlusRead(std::string_view script) { return SqlPlusReader(script).Read(); }

SqlClientReading SqlIsqlRead(std::string_view script) {
  SqlClientReading reading;
  for (const ScriptLine& line : LinesOf(script)) {
    const std::string code = line.Trimmed();
    const std::vector<std::string> words = StrTokens(code, " \t");
    const std::string first = words.empty() ? "" : StrLower(words[0]);
    const std::string word = FirstWordOf(code);
    const bool stops = (word == "quit" || word == "exit") && code.find('(') == word.size();
    if (first == "go") {
      reading.ends.push_back(line.Code() + 2);
    } else if (code.starts_with("!!") || first == ":r" || stops ||
               std::ranges::find(kIsqlCommands, first) != kIsqlCommands.end()) {
      reading.commands.push_back(line.Code());
    }
  }
  return reading;
}

size_t SqlBasicOpenText(std::string_view program) {
  bool quoted = false;
  bool comment = false;
  for (size_t at = 0; at < program.size(); ++at) {
    const char c = program[at];
    if (c == '\r' || c == '\n') {
      if (quoted) return at;
      comment = false;
    } else if (c == '"' && !comment) {
      quoted = !quoted;
    } else if (c == '\'' && !quoted) {
      comment = true;
    }
  }
  return quoted ? program.size() : kNowhere;
}

size_t SqlPalMisreadText(std::string_view script) {
  bool comment = false;
  for (size_t at = 0; at < script.size(); ++at) {
    const char c = script[at];
    if (c == '\r' || c == '\n') comment = false;
    if (comment || c != '"') {
      comment = comment || c == ';';
      continue;
    }
    const size_t end = script.find_first_of("\"\\\r\n", at + 1);
    if (end == kNowhere || script[end] != '"') return end == kNowhere ? script.size() : end;
    if (end + 1 < script.size() && script[end + 1] == '"') return end;
    at = end;
  }
  return kNowhere;
}

size_t SqlXbaseMisread(std::string_view program) {
  std::string open;      // the closing marks of the brackets of the command so far
  bool goes_on = false;  // from the line before
  for (size_t begin = 0; begin < program.size();) {
    const size_t end = std::min(program.find_first_of("\r\n", begin), program.size());
    const std::string_view line = program.substr(begin, end - begin);
    const size_t code = line.find_first_not_of(" \t");
    const bool comment = !goes_on && code != kNowhere && line[code] == '*';
    for (size_t at = code; !comment && at < line.size(); ++at) {
      const char c = line[at];
      const bool subscript =
          c == '[' && at > 0 &&
          (IsNameChar(line[at - 1]) || line[at - 1] == ')' || line[at - 1] == ']');
      if (c == '"' || c == '\'' || (c == '[' && !subscript)) {
        const char mark = c == '[' ? ']' : c;
        const size_t close = line.find(mark, at + 1);
        if (close == kNowhere) return end;
        if (mark != ']' && close + 1 < line.size() && line[close + 1] == mark) return begin + close;
        at = close;
      } else if (c == '&' && at + 1 < line.size() && line[at + 1] == '&') {
        return begin + at;
      } else if (c == '(' || c == '{' || c == '[') {
        open += c == '(' ? ')' : c == '{' ? '}' : ']';
      } else if (c == ')' || c == '}' || c == ']') {
        if (open.empty() || open.back() != c) return begin + at;
        open.pop_back();
      }
    }
    const size_t last = line.find_last_not_of(" \t");
    goes_on = !comment && last != kNowhere && line[last] == ';';
    if (!goes_on && !open.empty()) return end;
    begin = end + (program.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return open.empty() ? kNowhere : program.size();
}
