/*
 * Turns a template into script text in two passes. The first carries out the definitions against
 * `script.vars` and sets the lines of text apart; the second expands those lines and writes all
 * but the last. The writers differ in what becomes of the last line: ScriptWriteTemplate writes
 * it, ScriptExpandTemplateEnd ends a statement with it, and ScriptExpandTemplate leaves it pending
 * in the caller's buffer. The variables are the script's own, so what one template defines is
 * still set for the next.
 */
#include "dbms/gen/script_template.h"

#include <algorithm>

#include "foundation/scope.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

// Moves `text` past what it takes: from `"KEY" "x"` it returns KEY and leaves ` "x"`. The closing
// quote must be the same character as the opening one, and an argument that is never closed runs
// to the end.
std::optional<std::string> TakeQuotedArgument(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (!text.starts_with('"') && !text.starts_with('\'')) return std::nullopt;
  const size_t close = text.find(text[0], 1);
  std::string argument(text.substr(1, close == kNone ? kNone : close - 1));
  text.remove_prefix(close == kNone ? text.size() : close + 1);
  return argument;
}

// A template's lines of text, and the variables that its own definitions set.
struct Prepared {
  std::vector<std::string> lines;
  std::vector<std::string> defined;
};

// Carries out all the definitions, so that they hold for the lines above them too, and returns the
// lines of text. There are none when all of them expand to blanks.
Prepared PrepareLines(Script& script, std::string_view text) {
  Prepared prepared;
  for (std::string& line : StrLines(text)) {
    if (const auto macro = ScriptParseMacro(line)) {
      if (ScriptRunDefine(script.vars, *macro)) {
        // The name is the first argument of .DEFINE but the second of .DEFINEIF, after the
        // condition. It is noted even when the condition fails.
        const bool is_if = StrIEqual(macro->keyword, "DEFINEIF");
        prepared.defined.push_back(StrUpper(macro->arguments[is_if ? 1 : 0]));
      }
    } else {
      prepared.lines.push_back(std::move(line));
    }
  }
  for (const std::string& line : prepared.lines) {
    if (!StrIsBlank(StrExpandVars(line, script.vars, script.unknown_vars))) return prepared;
  }
  prepared.lines.clear();
  return prepared;
}

// A line that ends with the terminator, or that is one of the template's own variables whose
// value ends with it, ends a statement of the template's own.
bool EndsStatement(const Script& script, const Prepared& prepared, std::string_view line) {
  const char terminator = script.def.terminator;
  if (terminator == 0) return false;
  const std::string code = StrTrim(line);
  if (code.ends_with(terminator)) return true;
  // With `;` as the terminator, `%END%` ends a statement if the template has defined END as `;`. A
  // line such as `%A% x %B%` passes this test too, but its inner text is then not found among the
  // defined names.
  if (code.size() < 3 || !code.starts_with('%') || !code.ends_with('%')) return false;
  std::string name = StrUpper(code.substr(1, code.size() - 2));
  if (name.starts_with('?')) name.erase(0, 1);
  if (std::ranges::find(prepared.defined, name) == prepared.defined.end()) return false;
  return StrTrim(StrExpandVars(code, script.vars)).ends_with(terminator);
}

// Returns the last line as it stands.
const std::string& WriteAllButLast(Script& script, const Prepared& prepared) {
  // Needs at least one line, and the result refers into `prepared`, which has to outlive it.
  const std::vector<std::string>& lines = prepared.lines;
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    // The continuation goes into a copy, so that EndsStatement still sees the line as the template
    // has it.
    std::string line = lines[i];
    if (!line.empty()) ScriptAppendContinue(script.def, line);
    ScriptWriteExpanded(script, line);
    if (EndsStatement(script, prepared, lines[i])) ScriptMarkStatementEnd(script);
  }
  return lines.back();
}

}  // namespace

std::optional<ScriptMacro> ScriptParseMacro(std::string_view line) {
  const size_t dot = line.find_first_not_of(" \t");
  if (dot == kNone || line[dot] != '.') return std::nullopt;

  line.remove_prefix(dot + 1);
  ScriptMacro macro{static_cast<int>(dot), std::string(line.substr(0, line.find(' ')))};
  line.remove_prefix(macro.keyword.size());
  // An argument without quotes is not skipped, so it and those after it come out empty.
  for (std::string& argument : macro.arguments) argument = TakeQuotedArgument(line).value_or("");
  return macro;
}

bool ScriptRunDefine(TextVars& vars, const ScriptMacro& macro) {
  const auto& [first, second, third] = macro.arguments;
  if (StrIEqual(macro.keyword, "DEFINE")) {
    vars.Set(first, StrExpandVars(second, vars));
    return true;
  }
  if (!StrIEqual(macro.keyword, "DEFINEIF")) return false;
  // The value is expanded now, so a later change to a variable in it has no effect. A condition of
  // blanks alone counts as met.
  if (!StrExpandVars(first, vars).empty()) vars.Set(second, StrExpandVars(third, vars));
  return true;
}

void ScriptWriteTemplate(Script& script, std::string_view text) {
  const ScriptFreeText free(script);
  const Prepared prepared = PrepareLines(script, text);
  if (!prepared.lines.empty()) ScriptWriteExpanded(script, WriteAllButLast(script, prepared));
}

void ScriptExpandTemplateEnd(Script& script, std::string_view text) {
  if (text.empty()) return;
  const Prepared prepared = PrepareLines(script, text);
  // Such as psql's \connect.
  const ScopedValue command(script.writing_command, StrTrimLeft(text).starts_with('\\'));
  ScriptEndStatement(script, prepared.lines.empty()
                                 ? ""
                                 : StrExpandVars(WriteAllButLast(script, prepared), script.vars,
                                                 script.unknown_vars));
}

void ScriptExpandTemplate(Script& script, std::string_view text, ScriptLineBuffer& line) {
  const Prepared prepared = PrepareLines(script, text);
  if (prepared.lines.empty()) return;
  // WriteAllButLast writes straight to the script, so the pending line has to go out before it.
  ScriptFlushLine(script, line);
  line = StrExpandVars(WriteAllButLast(script, prepared), script.vars, script.unknown_vars);
}
