#include "dbms/sql/client_script.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "foundation/text.h"

namespace {

constexpr size_t kNowhere = std::string_view::npos;

// PostgreSQL takes every byte beyond ASCII for a letter; the others need not be told apart here.
bool IsLetter(char c) {
  return CharIsAsciiLetter(c) || c == '_' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsWordChar(char c) { return IsLetter(c) || CharIsDigit(c) || c == '$'; }

bool IsVariableChar(char c) { return IsLetter(c) || CharIsDigit(c); }

// The number of characters of a variable's name at the start of the text.
size_t VariableNameLength(std::string_view text) {
  return std::ranges::find_if_not(text, IsVariableChar) - text.begin();
}

// The commands that the MariaDB client takes by their names on a line that begins a statement.
constexpr std::array<std::string_view, 24> kNamedCommands = {
    "?",    "charset", "clear",   "connect", "delimiter", "edit",  "ego",   "exit",
    "go",   "help",    "nopager", "notee",   "nowarning", "pager", "print", "prompt",
    "quit", "rehash",  "source",  "status",  "system",    "tee",   "use",   "warnings"};

class ClientReader {
 public:
  ClientReader(std::string_view script, SqlClient client, SqlReader reader,
               std::string_view delimiter)
      : text_(script),
        client_(client),
        client_commands_(reader == SqlReader::kClient),
        delimiter_(client == SqlClient::kMariaDb ? delimiter : ";") {}

  SqlClientReading Read() {
    while (at_ < text_.size()) Step();
    if (client_commands_) NullCharacters();
    return std::move(reading_);
  }

 private:
  void Step() {
    if ((at_ == 0 || text_[at_ - 1] == '\n') && client_commands_ && LineCommand()) return;
    const char c = text_[at_];
    const std::string_view rest = text_.substr(at_);
    if (Comment(rest) || Quote(rest)) return;
    if (c == '\\' && client_commands_ && client_ != SqlClient::kSqlite3) return Backslash();
    if (c == ':' && client_ == SqlClient::kPsql && Colon(rest)) return;
    if (IsLetter(c)) return Word();
    if (rest.starts_with(delimiter_) && StatementEnds()) return End(at_ + delimiter_.size());
    if (c == '(') ++depth_;
    if (c == ')' && depth_ > 0) --depth_;
    if (!CharIsBlank(c)) started_ = true;
    ++at_;
  }

  // Wherever one stands, inside quotes too, psql and sqlite3 read no further on its line, and the
  // mariadb client stops: it counts as a command of theirs.
  void NullCharacters() {
    std::vector<size_t>& commands = reading_.commands;
    const size_t before = commands.size();
    for (size_t at = text_.find('\0'); at != kNowhere; at = text_.find('\0', at + 1)) {
      commands.push_back(at);
    }
    if (commands.size() > before) std::ranges::sort(commands);
  }

  void End(size_t after) {
    reading_.ends.push_back(after);
    at_ = after;
    started_ = trigger_ = false;
    depth_ = words_ = 0;
    last_word_.clear();
  }

  void Command() {
    reading_.commands.push_back(at_);
    ToLineEnd();
  }

  void ToLineEnd() { at_ = std::min(text_.find('\n', at_), text_.size()); }

  void SkipPast(std::string_view closing, size_t from) {
    const size_t end = text_.find(closing, from);
    at_ = end == kNowhere ? text_.size() : end + closing.size();
  }

  std::string_view Line() const {
    return text_.substr(at_, std::min(text_.find('\n', at_), text_.size()) - at_);
  }

  // psql ends a statement at a semicolon only outside brackets, sqlite3 one that makes a trigger
  // only after its last word, "end".
  bool StatementEnds() const {
    if (client_ == SqlClient::kPsql) return depth_ == 0;
    if (client_ == SqlClient::kSqlite3) return !trigger_ || StrIEqual(last_word_, "end");
    return true;
  }

  // What the clients read a line at a time, where it begins.
  bool LineCommand() {
    const std::string code = StrTrim(Line());
    if (client_ == SqlClient::kSqlite3) {
      if (!started_ && text_[at_] == '.') {
        Command();
        return true;
      }
      if (!started_ && text_[at_] == '#') {
        ToLineEnd();
        return true;
      }
      if (started_ && StatementEnds() && (code == "/" || StrIEqual(code, "go"))) {
        End(at_ + Line().find_last_not_of(" \t\r") + 1);
        return true;
      }
      return false;
    }
    if (client_ != SqlClient::kMariaDb || started_) return false;
    const std::vector<std::string> words = StrTokens(code, " \t");
    if (words.empty()) return false;
    const std::string name = StrLower(words[0]);
    if (std::ranges::find(kNamedCommands, name) == kNamedCommands.end()) return false;
    const bool is_delimiter = name == "delimiter";
    if (!is_delimiter && code.find(delimiter_) != std::string::npos) return false;
    if (is_delimiter && words.size() > 1) delimiter_ = words[1];
    Command();
    return true;
  }

  bool Comment(std::string_view rest) {
    if (client_ == SqlClient::kMariaDb) {
      if (rest.starts_with("/*!") || rest.starts_with("/*M!")) {
        // The server runs what such a comment holds, and the client reads it as code.
        at_ += rest.starts_with("/*!") ? 3 : 4;
        started_ = true;
        return true;
      }
      const SqlDashes dashes = SqlMariaDbDashes(rest);
      if (rest.starts_with('#') || (dashes != SqlDashes::kCode &&
                                    (dashes != SqlDashes::kServerComment || !client_commands_))) {
        ToLineEnd();
        return true;
      }
    } else if (rest.starts_with("--")) {
      // PostgreSQL ends such a comment at a carriage return too.
      const size_t end = text_.find_first_of(client_ == SqlClient::kPsql ? "\r\n" : "\n", at_);
      at_ = std::min(end, text_.size());
      return true;
    }
    if (!rest.starts_with("/*")) return false;
    if (client_ != SqlClient::kPsql) {
      SkipPast("*/", at_ + 2);
      return true;
    }
    int depth = 0;
    while (at_ < text_.size()) {
      const std::string_view here = text_.substr(at_);
      if (here.starts_with("/*")) {
        ++depth;
        at_ += 2;
      } else if (here.starts_with("*/")) {
        at_ += 2;
        if (--depth == 0) break;
      } else {
        ++at_;
      }
    }
    return true;
  }

  bool Quote(std::string_view rest) {
    const char c = rest[0];
    if (client_ == SqlClient::kPsql && c == '$') return DollarQuote(rest);
    std::string_view quotes = client_ == SqlClient::kPsql ? "'\"" : "'\"`";
    if (client_ == SqlClient::kSqlite3) quotes = "'\"`[";
    if (quotes.find(c) == kNowhere) return false;
    const char closing = c == '[' ? ']' : c;
    const bool escapes = client_ == SqlClient::kPsql && c == '\'' && at_ > 0 &&
                         (text_[at_ - 1] | 0x20) == 'e' && (at_ < 2 || !IsWordChar(text_[at_ - 2]));
    size_t i = at_ + 1;
    while (i < text_.size() && text_[i] != closing) i += escapes && text_[i] == '\\' ? 2 : 1;
    // A quote doubled inside its own reads as two texts side by side, which ends the same.
    at_ = std::min(i + 1, text_.size());
    started_ = true;
    return true;
  }

  bool DollarQuote(std::string_view rest) {
    if (at_ > 0 && IsWordChar(text_[at_ - 1])) return false;
    size_t end = 1;
    while (end < rest.size() && (IsLetter(rest[end]) || (end > 1 && CharIsDigit(rest[end])))) {
      ++end;
    }
    if (end >= rest.size() || rest[end] != '$') return false;
    const std::string tag(rest.substr(0, end + 1));
    SkipPast(tag, at_ + tag.size());
    started_ = true;
    return true;
  }

  void Backslash() {
    const std::string_view rest = text_.substr(at_);
    const char next = rest.size() > 1 ? rest[1] : '\0';
    const bool go = client_ == SqlClient::kPsql
                        ? next == 'g' && (rest.size() == 2 || !CharIsAsciiLetter(rest[2]))
                        : next == 'g' || next == 'G';
    if (go) {
      End(at_ + 2);
      if (!StrIsBlank(Line())) Command();
      return;
    }
    if (client_ == SqlClient::kMariaDb && next == 'N') {
      at_ += 2;
      started_ = true;
      return;
    }
    Command();
  }

  // A cast is read as a whole, so that a colon after it may begin a variable.
  bool Colon(std::string_view rest) {
    size_t length = rest.starts_with("::") ? 2 : 0;
    if (length == 0 && client_commands_) {
      length = SqlPsqlVariable(rest);
      if (length > 0) reading_.commands.push_back(at_);
    }
    if (length == 0) return false;
    at_ += length;
    started_ = true;
    return true;
  }

  void Word() {
    const size_t begin = at_;
    while (at_ < text_.size() && IsWordChar(text_[at_])) ++at_;
    last_word_ = text_.substr(begin, at_ - begin);
    started_ = true;
    if (client_ != SqlClient::kSqlite3 || words_ > 2) return;
    // create [temp] trigger
    const bool create = words_ == 0 && StrIEqual(last_word_, "create");
    const bool temp = StrIEqual(last_word_, "temp") || StrIEqual(last_word_, "temporary");
    if (words_ > 0 && StrIEqual(last_word_, "trigger")) trigger_ = creating_;
    creating_ = create || (creating_ && temp && words_ == 1);
    ++words_;
  }

  std::string_view text_;
  SqlClient client_;
  bool client_commands_;
  size_t at_ = 0;
  std::string delimiter_;
  bool started_ = false;  // of a statement: more than blanks and comments since the last end
  int depth_ = 0;         // of brackets
  int words_ = 0;         // of the statement so far, up to three
  bool creating_ = false;
  bool trigger_ = false;  // the statement makes a trigger, whose body holds semicolons
  std::string last_word_;
  SqlClientReading reading_;
};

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
      if (name < text.size() && (IsVariableChar(text[name]) || text[name] == '$')) {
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

SqlClientReading IsqlRead(std::string_view script) {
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

}  // namespace

SqlDashes SqlMariaDbDashes(std::string_view text) {
  if (!text.starts_with("--")) return SqlDashes::kCode;
  if (text.size() == 2) return SqlDashes::kComment;
  const auto next = static_cast<unsigned char>(text[2]);
  constexpr unsigned char kNoBreakSpace = 0xA0;
  if (next == ' ' || (next >= '\t' && next <= '\r')) return SqlDashes::kComment;
  if (next == kNoBreakSpace) return SqlDashes::kLatin1Comment;
  return next < ' ' || next == 0x7F ? SqlDashes::kServerComment : SqlDashes::kCode;
}

size_t SqlPsqlVariable(std::string_view text) {
  if (text.size() < 2 || text[0] != ':') return 0;
  const std::string_view rest = text.substr(1);
  if (IsLetter(rest[0])) return 1 + VariableNameLength(rest);
  const std::array<std::pair<std::string_view, char>, 3> quoted = {
      {{"'", '\''}, {"\"", '"'}, {"{?", '}'}}};
  for (const auto& [opening, closing] : quoted) {
    if (!rest.starts_with(opening)) continue;
    const size_t name = VariableNameLength(rest.substr(opening.size()));
    const size_t end = opening.size() + name;
    if (name > 0 && end < rest.size() && rest[end] == closing) return 2 + end;
  }
  return 0;
}

SqlClientReading SqlClientRead(std::string_view script, SqlClient client, SqlReader reader,
                               std::string_view delimiter) {
  if (client == SqlClient::kSqlPlus) return SqlPlusReader(script).Read();
  if (client == SqlClient::kIsql) return IsqlRead(script);
  return ClientReader(script, client, reader, delimiter).Read();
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
