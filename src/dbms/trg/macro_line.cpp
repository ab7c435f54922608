#include "dbms/trg/macro_line.h"

#include <algorithm>

namespace {

constexpr size_t kNone = std::string_view::npos;

size_t FindMacroDot(std::string_view line) {
  size_t dot = line.find('.');
  while (dot != kNone && dot > 0 && !CharIsBlank(line[dot - 1]) && line[dot - 1] != '(') {
    dot = line.find('.', dot + 1);
  }
  return dot;
}

// Stops at a closing parenthesis, so that the arguments after it come out empty.
std::string TrgParseMacroArg(std::string_view& text) {
  const char quote = text.starts_with('"') || text.starts_with('\'') ? text[0] : 0;
  if (quote) text.remove_prefix(1);

  size_t length = 0;
  for (bool quoted = quote != 0; length < text.size(); ++length) {
    const char c = text[length];
    if (!quoted && (c == ',' || c == ')')) break;
    if (c == quote) quoted = !quoted;
  }
  std::string argument(text.substr(0, length));
  if (quote && argument.ends_with(quote)) argument.pop_back();
  text.remove_prefix(std::min(text.find_first_not_of(" ,", length), text.size()));
  return argument;
}

}  // namespace

std::optional<TrgMacro> TrgParseMacroLine(std::string_view line) {
  const size_t dot = FindMacroDot(line);
  const size_t parenthesis = line.find('(', dot);
  if (parenthesis == kNone) return std::nullopt;

  TrgMacro macro{std::string(line.substr(0, dot)),
                 std::string(line.substr(dot + 1, parenthesis - dot - 1))};
  line.remove_prefix(parenthesis + 1);
  for (std::string& argument : macro.arguments) argument = TrgParseMacroArg(line);
  return macro;
}

std::string TrgCollectBlock(StrLineReader& lines) {
  std::vector<std::string> block;
  while (const auto line = StrLineNext(lines)) {
    if (StrIEqual(*line, kTrgEndFor)) break;
    if (!line->empty()) block.emplace_back(*line);
  }
  return StrJoin(block, kCrLf);
}
