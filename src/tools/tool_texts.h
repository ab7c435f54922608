// Texts as the outside tools want them.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Lower-cases what stands outside single and double quotes.
std::string ToolGenLowerOutsideQuotes(std::string_view text);

// One line of a text of tab-separated pairs. The second field is absent when no tab ended the
// first; a whole entry is absent at the end of the list, see ToolGenSplitTabLines.
struct ToolTabLine {
  std::optional<std::string> first;
  std::optional<std::string> second;
};

// As many entries as the text has pieces between line feeds. Runs of line ends count as one
// between the fields, so empty lines leave absent entries at the end. A text that begins with a
// line end gives a first entry with an empty first field.
std::vector<ToolTabLine> ToolGenSplitTabLines(std::string_view text);
