// Finds the function macros of trigger templates, and the blocks that loop macros open.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/text.h"

inline constexpr char kTrgEndFor[] = ".ENDFOR";

// A line such as: where .JOIN("%PK% = %FK%", "and ", "", ";")
struct TrgMacro {
  std::string prefix;  // what stands before the dot
  std::string name;
  std::array<std::string, 4> arguments;
};

// Any dot that begins a word counts, if an opening parenthesis follows anywhere on the line.
std::optional<TrgMacro> TrgParseMacroLine(std::string_view line);
// Takes the lines up to the first .ENDFOR, and returns those that are not empty.
std::string TrgCollectBlock(StrLineReader& lines);
