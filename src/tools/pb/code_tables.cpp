/*
 * Converts code tables between lines of text and pairs of values, finds repeated values, and picks
 * and joins edit masks. Text is split line by line into pairs and joined again after trimming, and
 * both directions end in PbCodePairComplete, so a pair that has one value leaves with two. The
 * functions keep no state; PbCodePairComplete alone changes its argument.
 */
#include "tools/pb/code_tables.h"

#include <algorithm>

#include "foundation/text.h"
#include "model/physical.h"
#include "res/tools/pb/list_editors.h"
#include "tools/pb/pb_lists.h"

namespace {

std::string Value(std::string_view text) { return StrTruncate(StrTrim(text), kMaxPbText); }

}  // namespace

PbCodePair PbCodeTableSplitLine(std::string_view line) {
  const size_t tab = line.find('\t');
  PbCodePair pair{.data = Value(line.substr(0, tab))};
  if (tab != std::string_view::npos) {
    std::string_view rest = line.substr(tab + 1);
    // Tabs are skipped as well as blanks, so a line of 1, two tabs, Red, a tab and x gives the
    // data value 1 and the display value Red. With only blanks after the tab, the display value
    // stays empty until the data value fills it.
    const size_t start = rest.find_first_not_of(" \t");
    rest = start == std::string_view::npos ? "" : rest.substr(start);
    pair.display = Value(rest.substr(0, rest.find('\t')));
  }
  PbCodePairComplete(pair);
  return pair;
}

std::vector<PbCodePair> PbCodeTableToPairs(std::string_view text) {
  std::vector<PbCodePair> pairs;
  for (const std::string& line : StrLines(text)) {
    if (!StrIsBlank(line)) pairs.push_back(PbCodeTableSplitLine(line));
  }
  return pairs;
}

std::string PbCodeTableFromPairs(const std::vector<PbCodePair>& pairs) {
  std::string text;
  for (PbCodePair pair : pairs) {
    pair.display = StrTrim(pair.display);
    pair.data = StrTrim(pair.data);
    PbCodePairComplete(pair);
    if (!text.empty()) text += "\r\n";
    text += pair.data + '\t' + pair.display;
  }
  return text;
}

bool PbCodePairComplete(PbCodePair& pair) {
  if (pair.display.empty() && !pair.data.empty()) {
    pair.display = pair.data;
    return true;
  }
  if (pair.data.empty() && !pair.display.empty()) {
    pair.data = pair.display;
    return true;
  }
  return false;
}

std::optional<int> PbCodePairRepeated(const std::vector<PbCodePair>& others,
                                      const PbCodePair& pair) {
  // A row is left out by its address, not by its values, so `pair` must be the element inside
  // `others`; a copy of it would be found as its own repeat.
  const auto has = [&](std::string PbCodePair::*value) {
    return std::ranges::any_of(others, [&](const PbCodePair& other) {
      return &other != &pair && other.*value == pair.*value;
    });
  };
  if (has(&PbCodePair::display)) return 0;
  if (has(&PbCodePair::data)) return 1;
  return std::nullopt;
}

std::string PbCodeTableDefault(const DictObject* object) {
  if (!object) return "";
  if (const auto* column = ObjCast<DictColumn>(object)) return column->checks.values;
  if (const auto* domain = ObjCast<DictDomain>(object)) return domain->checks.values;
  return "";
}

LongStringId PbMaskListId(std::string_view type) {
  if (StrIEqual(type, "Number")) return long_str::kPbNumberMasks;
  if (StrIEqual(type, "Date")) return long_str::kPbDateMasks;
  if (StrIEqual(type, "Time")) return long_str::kPbTimeMasks;
  if (StrIEqual(type, "Datetime")) return long_str::kPbDateTimeMasks;
  return long_str::kPbStringMasks;
}

std::optional<std::string> PbMaskListPick(std::string_view list_text, int line) {
  const std::vector<std::string> lines = StrLines(list_text);
  if (line < 0 || line >= static_cast<int>(lines.size())) return std::nullopt;
  const std::string& text = lines[line];
  return StrTrimRight(StrTruncate(text.substr(0, text.find('\t')), kMaxPbText));
}

std::string PbMaskAppend(std::string_view mask, std::string_view chosen) {
  chosen = chosen.substr(0, kMaxPbText);
  // The chosen mask is cut first, so this subtraction cannot fall below zero. With the limit of
  // 254 and a chosen mask of 10 characters, the first 244 of the current one stay.
  const size_t room = kMaxPbText - chosen.size();
  return std::string(mask.substr(0, std::min(mask.size(), room))) + std::string(chosen);
}
