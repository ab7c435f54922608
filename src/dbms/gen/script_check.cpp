#include "dbms/gen/script_check.h"

#include <algorithm>
#include <optional>

#include "dbms/def/dbms_traits.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/script_reader.h"
#include "dbms/sql/client_script.h"
#include "dbms/sql/line_readers.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/message_vars.h"
#include "platform/encoding.h"
#include "res/dbms/gen/generation.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

// The client whose reading of a statement is also its server's.
std::optional<SqlClient> ServerOf(const DbmsDef& def) {
  switch (DbmsTraitsOf(def).driver) {
    case DbmsDriverDialect::kPostgres:
      return SqlClient::kPsql;
    case DbmsDriverDialect::kMariaDb:
      return SqlClient::kMariaDb;
    case DbmsDriverDialect::kSqlite:
      return SqlClient::kSqlite3;
    case DbmsDriverDialect::kStandard:
      break;
  }
  return std::nullopt;
}

// The client that the usage names where the driver does not say it, else the server's own.
std::optional<SqlClient> ClientOf(const DbmsDef& def) {
  const DbmsScriptClient client = DbmsTraitsOf(def).client;
  if (client == DbmsScriptClient::kSqlPlus) return SqlClient::kSqlPlus;
  if (client == DbmsScriptClient::kIsql) return SqlClient::kIsql;
  return ServerOf(def);
}

StringId ClientName(SqlClient client) {
  switch (client) {
    case SqlClient::kPsql:
      return str::kClientPsql;
    case SqlClient::kMariaDb:
      return str::kClientMariaDb;
    case SqlClient::kSqlite3:
      return str::kClientSqlite;
    case SqlClient::kSqlPlus:
      return str::kClientSqlPlus;
    case SqlClient::kIsql:
      return str::kClientIsql;
  }
  return str::kClientOdbc;
}

// How many of the sorted offsets lie in [from, to).
long CountIn(const std::vector<size_t>& offsets, size_t from, size_t to) {
  return std::ranges::lower_bound(offsets, to) - std::ranges::lower_bound(offsets, from);
}

// The first stretch that the client reads otherwise than it was written: a statement must end
// at its terminator and nowhere before, and a command of the client must be one.
const ScriptPart* FirstMisread(const ScriptLayout& layout, const SqlClientReading& reading) {
  for (const ScriptPart& part : layout.parts) {
    const long ends = CountIn(reading.ends, part.begin + 1, part.end + 1);
    const long commands = CountIn(reading.commands, part.begin, part.end);
    const bool ends_there = std::ranges::binary_search(reading.ends, part.end);
    if (part.kind == ScriptPartKind::kStatement && (ends != 1 || !ends_there || commands != 0)) {
      return &part;
    }
    if (part.kind == ScriptPartKind::kCommand && (ends != 0 || commands != 1)) return &part;
  }
  return nullptr;
}

// The number of the line on which each offset lies, from 1.
class LineNumbers {
 public:
  explicit LineNumbers(std::string_view text) {
    for (size_t at = text.find('\n'); at != std::string_view::npos; at = text.find('\n', at + 1)) {
      breaks_.push_back(at);
    }
  }
  int Of(size_t offset) const {
    return static_cast<int>(std::ranges::lower_bound(breaks_, offset) - breaks_.begin()) + 1;
  }

 private:
  std::vector<size_t> breaks_;
};

// The execution sends each statement that its splitter finds as it is: each must be one of the
// generator's, and one statement for the server too.
const ScriptPart* FirstMissent(const GenRun& run, std::string_view script,
                               const ScriptLayout& layout) {
  const DbmsTraits& traits = DbmsTraitsOf(run.def);
  ScriptSyntax syntax{.remark = run.def.remark, .terminator = ScriptStatementEndText(run.def)};
  syntax.backslash_escapes = traits.driver == DbmsDriverDialect::kMariaDb &&
                             StrIFind(script, "'NO_BACKSLASH_ESCAPES'") == script.npos;
  if (syntax.terminator.empty()) syntax.terminator = ScriptDetectTerminator(script, syntax);
  const std::vector<ScriptStatement> statements = ScriptStatements(script, syntax);
  const std::optional<SqlClient> server = ServerOf(run.def);
  const LineNumbers lines(script);
  for (const ScriptPart& part : layout.parts) {
    if (part.kind != ScriptPartKind::kStatement) continue;
    const int first = lines.Of(part.begin);
    const int last = lines.Of(part.end - 1);
    const auto within = [&](const ScriptStatement& statement) {
      return statement.last_line >= first && statement.last_line <= last;
    };
    const auto found = std::ranges::find_if(statements, within);
    if (found == statements.end() || found->last_line != last ||
        std::count_if(found, statements.end(), within) != 1) {
      return &part;
    }
    if (server &&
        !SqlClientRead(found->text, *server, SqlReader::kServer, syntax.terminator).ends.empty()) {
      return &part;
    }
  }
  return nullptr;
}

bool Refuse(const GenRun& run, StringId client, std::string_view file, const ScriptPart& part) {
  TextVarSet("CLIENT", StrLoadRes(client));
  TextVarSet("OBJECT", part.subject);
  TextVarSet("NAMESCRIPT", file);
  const std::string message = StrLoadResExpanded(str::kScriptReadOtherwise);
  MsgWndAppendText(run.owner, "");
  MsgWndAppendText(run.owner, message);
  MsgErrorText(run.owner, message);
  return false;
}

// The stretch of the file in which the offset lies: the lines before a statement are its own.
ScriptPart PartAt(const ScriptLayout& layout, size_t offset, const std::string& subject) {
  const auto found =
      std::ranges::find_if(layout.parts, [&](const ScriptPart& part) { return offset < part.end; });
  if (found != layout.parts.end()) return *found;
  return {.kind = ScriptPartKind::kFree, .begin = offset, .end = offset, .subject = subject};
}

enum class FreeText { kRead, kSkipped };

// The bytes with the model's own scripts, which are run as they stand, made blanks of the same
// length: only what the generator wrote is read.
std::string WithoutFreeText(std::string bytes, const ScriptLayout& layout) {
  for (const ScriptPart& part : layout.parts) {
    if (part.kind != ScriptPartKind::kFree) continue;
    for (size_t at = part.begin; at < part.end && at < bytes.size(); ++at) {
      if (bytes[at] != '\r' && bytes[at] != '\n') bytes[at] = ' ';
    }
  }
  return bytes;
}

// Each text in quotes of a program must be read as it was written: Basic ends one at the end of
// its line, and Paradox escapes with a backslash. Each command of xBase must also end where it
// was written to.
bool CheckProgram(const GenRun& run, size_t (*misread)(std::string_view), StringId language,
                  FreeText free = FreeText::kRead) {
  const std::string database = ObjDescribe(run.model, Context::kWith);
  const auto sound = [&](const std::string& name, const std::string& bytes,
                         const ScriptLayout& layout) {
    const size_t at = misread(free == FreeText::kRead ? bytes : WithoutFreeText(bytes, layout));
    return at == std::string::npos || Refuse(run, language, name, PartAt(layout, at, database));
  };
  for (const auto& [name, bytes] : run.other_files) {
    const auto layout = run.other_layouts.find(name);
    if (!sound(name, bytes, layout == run.other_layouts.end() ? ScriptLayout{} : layout->second)) {
      return false;
    }
  }
  return sound(run.main_file, run.script.bytes, run.script.layout);
}

}  // namespace

bool GenRunCheckScripts(const GenRun& run) {
  const DbmsScriptClient language = DbmsTraitsOf(run.def).client;
  if (language == DbmsScriptClient::kBasic &&
      !CheckProgram(run, SqlBasicOpenText, str::kClientBasic)) {
    return false;
  }
  if (language == DbmsScriptClient::kPal &&
      !CheckProgram(run, SqlPalMisreadText, str::kClientParadox)) {
    return false;
  }
  const DbmsScriptLanguage program = DbmsTraitsOf(run.def).script;
  if (program == DbmsScriptLanguage::kFoxpro &&
      !CheckProgram(run, SqlXbaseMisread, str::kClientFoxpro, FreeText::kSkipped)) {
    return false;
  }
  if (program == DbmsScriptLanguage::kClipper &&
      !CheckProgram(run, SqlXbaseMisread, str::kClientClipper, FreeText::kSkipped)) {
    return false;
  }
  if (const std::optional<SqlClient> client = ClientOf(run.def)) {
    const auto misread = [&](const std::string& bytes, const ScriptLayout& layout) {
      return FirstMisread(layout, SqlClientRead(bytes, *client, SqlReader::kClient,
                                                ScriptStatementEndText(run.def)));
    };
    for (const auto& [name, bytes] : run.other_files) {
      const auto layout = run.other_layouts.find(name);
      if (layout == run.other_layouts.end()) continue;
      if (const ScriptPart* part = misread(bytes, layout->second)) {
        return Refuse(run, ClientName(*client), name, *part);
      }
    }
    if (const ScriptPart* part = misread(run.script.bytes, run.script.layout)) {
      return Refuse(run, ClientName(*client), run.main_file, *part);
    }
  }
  if (!run.options.execute) return true;
  const std::string& bytes = run.script.bytes;
  const std::string sent = run.options.ansi ? bytes : OemToAnsi(bytes);
  if (const ScriptPart* part = FirstMissent(run, sent, run.script.layout)) {
    return Refuse(run, str::kClientOdbc, run.main_file, *part);
  }
  return true;
}
