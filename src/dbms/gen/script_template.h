// Writes the templates of a definition file into a script: lines with %VARIABLES%, among which
// .DEFINE and .DEFINEIF lines set further variables. A template that is missing writes nothing.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dbms/gen/script.h"

// A line such as: .DEFINEIF "%?ISPKEY%" "KEY" "primary key"
struct ScriptMacro {
  int indent = 0;
  std::string keyword;
  std::array<std::string, 3> arguments;
};

// Nothing for a line of text.
std::optional<ScriptMacro> ScriptParseMacro(std::string_view line);
// Carries out a .DEFINE or .DEFINEIF in `vars`. False for any other macro.
bool ScriptRunDefine(TextVars& vars, const ScriptMacro& macro);

void ScriptWriteTemplate(Script& script, std::string_view text);
// Writes the template as a whole statement.
void ScriptExpandTemplateEnd(Script& script, std::string_view text);
// Writes what is pending and then the template, whose last line becomes the pending one. A
// template that expands to nothing leaves the pending line as it is.
void ScriptExpandTemplate(Script& script, std::string_view text, ScriptLineBuffer& line);
