/*
 * Builds a script in memory, line by line, and keeps beside the bytes a layout of which stretch is
 * a statement, a client command or free text. Text passes through ScriptWriteLine, which applies
 * case, accents, code page and indentation. Pending lines are held by the caller until a flush, a
 * wrap or the end of the statement writes them. The layout advances by its mark: ending a
 * statement or an outermost free text records a part and moves the mark to the end of the bytes.
 */
#include "dbms/gen/script.h"

#include <algorithm>

#include "foundation/file_stream.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"

namespace {

constexpr int kRemarkWidth = 60;
// Room at the end of a wrapped line for a delimiter or a continuation mark.
constexpr int kWrapMargin = 2;

void AppendIfAny(std::string& text, char c) {
  if (c != 0) text += c;
}

// A line that begins with a backslash is a command of the DBMS's client, and has one spelling.
std::string WithCaseOfSql(const Script& script, std::string_view text) {
  // Case is changed only up to the first line that begins with a backslash; all from there on is
  // kept, later lines included. In "select 1\n\\g" only "select 1" is converted, and a text that
  // itself begins with a backslash is not converted at all.
  const size_t end = text.starts_with('\\') ? 0 : std::min(text.find("\n\\"), text.size());
  return GenWithChosenCase(script.options, script.def.quote, text.substr(0, end))
      .append(text.substr(end));
}

bool UsesTerminatorCharacter(const DbmsDef& def) {
  return def.terminator != 0 && !def.use_block_terminator;
}

}  // namespace

bool ScriptSave(const Script& script, std::string_view path) {
  return FileWriteAll({}, path, script.bytes);
}

void ScriptWriteLine(Script& script, std::string_view text, LineEnd end) {
  const GenOptions& options = script.options;
  const bool change_case = script.convert_case && (options.lowercase || options.uppercase);
  std::string line = change_case ? WithCaseOfSql(script, text) : std::string(text);
  if (options.no_accent) line = StrFoldAccents(line);
  // The conversion to the OEM code page comes last, because the steps before it work on the ANSI
  // text.
  if (!options.ansi) line = AnsiToOem(line);

  // Only the start of the text is indented, not further lines within it. An empty line gets the
  // blanks too.
  script.bytes.append(script.indent, ' ');
  script.bytes += line;
  if (end == LineEnd::kCrLf) script.bytes += kCrLf;
}

void ScriptWriteEmptyLine(Script& script) { ScriptWriteLine(script, ""); }

void ScriptWriteExpanded(Script& script, std::string_view line) {
  if (const auto expanded = StrExpandVarsIfComplete(line, script.vars, script.unknown_vars)) {
    ScriptWriteLine(script, *expanded);
  }
}

ScriptFreeText::ScriptFreeText(Script& script) : script_(script), begin_(script.bytes.size()) {
  ++script.free_text;
}

ScriptFreeText::~ScriptFreeText() {
  ScriptLayout& layout = script_.layout;
  // Of nested scopes only the outermost records a part, which covers the text of the inner ones as
  // well.
  if (--script_.free_text > 0) return;
  layout.parts.push_back({ScriptPartKind::kFree, begin_, script_.bytes.size(), script_.subject});
  layout.mark = script_.bytes.size();
}

void ScriptEndStatement(Script& script, std::string_view text, BlankLine blank) {
  const DbmsDef& def = script.def;
  std::string line(text);
  if (UsesTerminatorCharacter(def)) {
    line += def.terminator;
  } else if (!def.block_terminator.empty()) {
    // A block terminator stands on a line of its own, while a terminator character follows the
    // text directly: "end" with "/" gives two lines, "x" with ';' gives "x;".
    if (!line.empty()) line += kCrLf;
    line += def.block_terminator;
  }
  // ScriptWriteLine adds one more line end, and the two together make the blank line.
  if (blank == BlankLine::kAfter && !line.empty()) line += kCrLf;
  ScriptWriteLine(script, line);
  ScriptMarkStatementEnd(script);
}

void ScriptMarkStatementEnd(Script& script) {
  ScriptLayout& layout = script.layout;
  const size_t end = script.bytes.find_last_not_of(kCrLf);
  // Nothing but line ends since the mark means that there is no statement to record. Within free
  // text the scope records the whole instead.
  if (script.free_text > 0 || end == std::string::npos || end < layout.mark) return;
  const ScriptPartKind kind =
      script.writing_command ? ScriptPartKind::kCommand : ScriptPartKind::kStatement;
  // The part starts at the mark, so remarks written before the statement belong to it. For
  // "a;\r\n\r\n" from mark 0 the part is [0, 2) and the mark becomes 6.
  layout.parts.push_back({kind, layout.mark, end + 1, script.subject});
  layout.mark = script.bytes.size();
}

std::string ScriptStatementEndText(const DbmsDef& def) {
  if (!UsesTerminatorCharacter(def) && !def.block_terminator.empty()) return def.block_terminator;
  return def.terminator == 0 ? "" : std::string(1, def.terminator);
}

void ScriptWriteRemark(Script& script, std::string_view text) {
  if (script.def.remark.empty()) return;
  // A name in the text must not be able to end the comment.
  const std::string harmless = StrReplaceAll(StrReplaceChars(text, kCrLf, ' '), "*/", "* /");
  // Cutting comes after the replacements, which can lengthen the text, so that a remark is exactly
  // 60 characters wide.
  script.vars.Set("REMARK", StrPad(StrTruncate(harmless, kRemarkWidth), ' ', kRemarkWidth));
  const ScopedValue keep_case(script.convert_case, false);
  ScriptWriteLine(script, StrExpandVars(script.def.remark, script.vars));
}

void ScriptWriteRemarkRule(Script& script) {
  ScriptWriteRemark(script, std::string(kRemarkWidth, '='));
}

void ScriptWriteTitle(Script& script, std::string_view text) {
  ScriptWriteRemarkRule(script);
  ScriptWriteRemark(script, text);
  ScriptWriteRemarkRule(script);
}

void ScriptIndentSet(Script& script, int blanks) { script.indent = std::max(blanks, 0); }

void ScriptFlushLine(Script& script, ScriptLineBuffer& line) {
  if (line.empty()) return;
  ScriptAppendContinue(script.def, line);
  ScriptWriteLine(script, line);
  line.clear();
}

void ScriptFlushItem(Script& script, ScriptLineBuffer& line) {
  // The delimiter must precede the continuation mark that the flush adds: "a" with ',' and '&' is
  // written as "a, &". An empty line is skipped, or a delimiter would stand alone.
  if (!line.empty()) ScriptAppendDelimiter(script.def, line);
  ScriptFlushLine(script, line);
}

void ScriptAppendDelimiter(const DbmsDef& def, ScriptLineBuffer& line) {
  AppendIfAny(line, def.delimiter);
}

void ScriptAppendContinue(const DbmsDef& def, ScriptLineBuffer& line) {
  if (def.sql_continue != 0) line += {' ', def.sql_continue};
}

void ScriptAppendWrapped(Script& script, ScriptLineBuffer& line, std::string_view text,
                         const ScriptWrap& wrap) {
  // At the default width of 1024 a line may reach 1022: 1000 pending characters and a piece of 30
  // make the pending line go out first. A piece is never split, however long it is.
  if (std::ssize(line) + std::ssize(text) > wrap.width - kWrapMargin) {
    if (wrap.end == LineEnd::kCrLf) ScriptAppendContinue(script.def, line);
    ScriptWriteLine(script, line, wrap.end);
    // These blanks count towards the width of the new line.
    line.assign(wrap.indent, ' ');
  }
  line += text;
}
