#include "dbms/sql/client_script.h"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

#include "dbms/sql/line_readers.h"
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
  if (client == SqlClient::kSqlPlus) return SqlPlusRead(script);
  if (client == SqlClient::kIsql) return SqlIsqlRead(script);
  return ClientReader(script, client, reader, delimiter).Read();
}
