#include "dbms/gen/script_template.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"

namespace {

constexpr size_t kNone = std::string_view::npos;

std::optional<std::string> TakeQuotedArgument(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(' '), text.size()));
  if (!text.starts_with('"') && !text.starts_with('\'')) return std::nullopt;
  const size_t close = text.find(text[0], 1);
  std::string argument(text.substr(1, close == kNone ? kNone : close - 1));
  text.remove_prefix(close == kNone ? text.size() : close + 1);
  return argument;
}

// Carries out all the definitions, so that they hold for the lines above them too, and returns the
// lines of text. There are none when all of them expand to blanks.
std::vector<std::string> PrepareLines(Script& script, std::string_view text) {
  std::vector<std::string> lines;
  for (std::string& line : StrLines(text)) {
    if (const auto macro = ScriptParseMacro(line)) {
      ScriptRunDefine(script.vars, *macro);
    } else {
      lines.push_back(std::move(line));
    }
  }
  for (const std::string& line : lines) {
    if (!StrIsBlank(StrExpandVars(line, script.vars, script.unknown_vars))) return lines;
  }
  return {};
}

// Returns the last line as it stands.
const std::string& WriteAllButLast(Script& script, const std::vector<std::string>& lines) {
  for (size_t i = 0; i + 1 < lines.size(); ++i) {
    std::string line = lines[i];
    if (!line.empty()) ScriptAppendContinue(script.def, line);
    ScriptWriteExpanded(script, line);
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
  if (!StrExpandVars(first, vars).empty()) vars.Set(second, StrExpandVars(third, vars));
  return true;
}

void ScriptWriteTemplate(Script& script, std::string_view text) {
  const std::vector<std::string> lines = PrepareLines(script, text);
  if (!lines.empty()) ScriptWriteExpanded(script, WriteAllButLast(script, lines));
}

void ScriptExpandTemplateEnd(Script& script, std::string_view text) {
  if (text.empty()) return;
  const std::vector<std::string> lines = PrepareLines(script, text);
  ScriptEndStatement(script, lines.empty() ? ""
                                           : StrExpandVars(WriteAllButLast(script, lines),
                                                           script.vars, script.unknown_vars));
}

void ScriptExpandTemplate(Script& script, std::string_view text, ScriptLineBuffer& line) {
  const std::vector<std::string> lines = PrepareLines(script, text);
  if (lines.empty()) return;
  ScriptFlushLine(script, line);
  line = StrExpandVars(WriteAllButLast(script, lines), script.vars, script.unknown_vars);
}
