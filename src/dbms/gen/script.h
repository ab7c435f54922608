// The writer through which every line of a generated script passes. It indents, applies the chosen
// letter case and code page, and ends statements the way the DBMS wants.
//
// A script grows in memory and reaches the disk whole, so only ScriptSave can fail.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dbms/def/dbms_def.h"
#include "dbms/def/gen_options.h"
#include "dbms/sql/literals.h"
#include "dbms/sql/names.h"
#include "foundation/text_vars.h"

// The last line so far of a statement that is built piece by piece. It stays pending because the
// next piece decides how it ends: with a delimiter, a parenthesis or the end of the statement.
using ScriptLineBuffer = std::string;

// What the generator meant a stretch of a script to be, against which the reading of the client
// that runs it is checked. Free text, such as the model's own script, is run as it stands.
enum class ScriptPartKind { kStatement, kCommand, kFree };

struct ScriptPart {
  ScriptPartKind kind;
  size_t begin = 0;
  size_t end = 0;       // of a statement or command, just past its terminator
  std::string subject;  // the object that it was written for, as messages name it
};

// The stretches of one file, in order.
struct ScriptLayout {
  std::vector<ScriptPart> parts;
  size_t mark = 0;  // where the next one begins
};

struct Script {
  const DbmsDef& def;
  const GenOptions& options;
  std::string bytes;  // as they go into the file
  int indent = 0;
  bool convert_case = true;
  UnknownVars unknown_vars = UnknownVars::kDrop;
  // What the templates refer to. They begin empty, and see no message variable but the program's.
  TextVars vars{MessageVars::kProgramOnly};
  ScriptLayout layout;
  std::string subject;           // the object whose statements are being written
  bool writing_command = false;  // the statement ended next is a command of the DBMS's client
  int free_text = 0;             // the depth of ScriptFreeText scopes

  operator SqlStyle() const { return {def, options}; }
};

enum class LineEnd { kCrLf, kNone };
enum class BlankLine { kAfter, kNone };

// Replaces the file. A failure is reported and leaves no part of the script behind.
[[nodiscard]] bool ScriptSave(const Script& script, std::string_view path);

void ScriptWriteLine(Script& script, std::string_view text, LineEnd end = LineEnd::kCrLf);
void ScriptWriteEmptyLine(Script& script);
// Expands the line's variables. It is left out when an optional one has no value.
void ScriptWriteExpanded(Script& script, std::string_view line);
// Writes the last line of a statement, unexpanded, with the DBMS's terminator.
void ScriptEndStatement(Script& script, std::string_view text, BlankLine blank = BlankLine::kAfter);
// Text that is run as it stands, such as a model's begin script or a trigger's, is written
// during the scope of one of these.
class [[nodiscard]] ScriptFreeText {
 public:
  explicit ScriptFreeText(Script& script);
  ScriptFreeText(const ScriptFreeText&) = delete;
  ScriptFreeText& operator=(const ScriptFreeText&) = delete;
  ~ScriptFreeText();

 private:
  Script& script_;
  size_t begin_;
};

// Notes that what was written last ends a statement, as a line of a template may.
void ScriptMarkStatementEnd(Script& script);

// What ends a statement, for those who split a script again.
std::string ScriptStatementEndText(const DbmsDef& def);

// Comment lines, for a DBMS that has them. A title is a remark between two rules.
void ScriptWriteRemark(Script& script, std::string_view text);
void ScriptWriteRemarkRule(Script& script);
void ScriptWriteTitle(Script& script, std::string_view text);

// The indentation never falls below 0.
void ScriptIndentSet(Script& script, int blanks);

// Writes a pending line, if there is one, as a line of a statement that goes on.
void ScriptFlushLine(Script& script, ScriptLineBuffer& line);
// The same before a further item of a list, and so with the delimiter.
void ScriptFlushItem(Script& script, ScriptLineBuffer& line);
void ScriptAppendDelimiter(const DbmsDef& def, ScriptLineBuffer& line);
// The mark that some DBMSs want at the end of a line when the statement goes on.
void ScriptAppendContinue(const DbmsDef& def, ScriptLineBuffer& line);

struct ScriptWrap {
  int width = 1024;
  LineEnd end = LineEnd::kCrLf;
  int indent = 0;  // of the line that is then begun
};

// Appends to the pending line, which is written first when it would grow too wide.
void ScriptAppendWrapped(Script& script, ScriptLineBuffer& line, std::string_view text,
                         const ScriptWrap& wrap = {});
