/*
 * Turns a text of lines, each with a value, a tab and a label, into a list of pairs and back.
 * Parsing cuts both parts to their greatest lengths, so a text that is parsed and written again
 * can come out shorter.
 */
#include "pdm/rules/value_list.h"

#include "foundation/text.h"
#include "model/object.h"

namespace {

std::string TextBeforeTab(std::string_view text, int max_length) {
  return StrTrim(StrTruncate(text.substr(0, text.find('\t')), max_length));
}

}  // namespace

std::vector<ListedValue> PdmValueListParse(std::string_view text) {
  std::vector<ListedValue> values;
  for (const std::string& whole_line : StrLines(text)) {
    if (StrIsBlank(whole_line)) continue;
    const std::string line = StrTruncate(whole_line, kMaxListedValueLength + 1 + kMaxLabelLength);
    // Without a tab, find gives npos, which would make substr throw; the line's size gives an
    // empty label instead.
    const std::string rest = StrTrimLeft(line.substr(std::min(line.find('\t'), line.size())));
    values.push_back(
        {TextBeforeTab(line, kMaxListedValueLength), TextBeforeTab(rest, kMaxLabelLength)});
  }
  return values;
}

std::string PdmValueListText(const std::vector<ListedValue>& values) {
  std::vector<std::string> lines;
  for (const auto& [value, label] : values) {
    if (!value.empty() || !label.empty()) lines.push_back(value + '\t' + label);
  }
  return StrJoin(lines, kCrLf);
}
