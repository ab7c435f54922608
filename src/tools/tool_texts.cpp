/*
 * Prepares texts for the outside tools with two independent scans: one lowers case outside quotes,
 * the other splits tab-separated pairs into lines.
 */
#include "tools/tool_texts.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

int PiecesBetweenLineFeeds(std::string_view text) {
  // "a\nb" and "a\nb\n" both count 2, since a final line feed opens no further piece.
  if (text.empty()) return 0;
  const int feeds = static_cast<int>(std::ranges::count(text, '\n'));
  return text.back() == '\n' ? feeds : feeds + 1;
}

}  // namespace

std::string ToolGenLowerOutsideQuotes(std::string_view text) {
  std::string lowered(text);
  bool in_double = false;
  bool in_single = false;
  for (char& c : lowered) {
    if (c == '"') {
      // A quote of one kind inside the other is plain text: in "It's" the apostrophe opens
      // nothing.
      if (!in_single) in_double = !in_double;
    } else if (c == '\'') {
      if (!in_double) in_single = !in_single;
    } else if (!in_double && !in_single) {
      c = CharLower(c);
    }
  }
  return lowered;
}

std::vector<ToolTabLine> ToolGenSplitTabLines(std::string_view text) {
  std::vector<ToolTabLine> lines(PiecesBetweenLineFeeds(text));
  size_t at = 0;
  for (ToolTabLine& line : lines) {
    // For "a\tb\r\n\r\nc" three entries are made, but the empty line is swallowed with the line
    // ends before it, so the third stays absent.
    if (at >= text.size()) break;
    const size_t first_end = text.find_first_of("\t\r\n", at);
    const size_t end = first_end == std::string_view::npos ? text.size() : first_end;
    line.first = std::string(text.substr(at, end - at));
    at = end;
    if (at < text.size() && text[at] == '\t') {
      // Stops only at a line end, so further tabs belong to the second field.
      const size_t second_end = std::min(text.find_first_of("\r\n", at + 1), text.size());
      line.second = std::string(text.substr(at + 1, second_end - at - 1));
      at = second_end;
    }
    while (at < text.size() && IsLineEnd(text[at])) ++at;
  }
  return lines;
}
