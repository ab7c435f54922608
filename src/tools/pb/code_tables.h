// The code tables of edit styles as their editor holds them: a text of lines of a data value, a
// tab and a display value, and the pairs that its grids show. And the masks offered for each type
// of edit mask. Nothing here speaks to the user.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ids.h"

struct DictObject;

// In grid order: the display value, then the data value.
struct PbCodePair {
  std::string display;
  std::string data;
};

// The part before the first tab is the data value; after the tab, blanks and further tabs are
// passed over and the part up to the next tab is the display value. Both are trimmed and cut to
// 254 characters, and an empty one takes the other.
PbCodePair PbCodeTableSplitLine(std::string_view line);
// Empty lines give no pair.
std::vector<PbCodePair> PbCodeTableToPairs(std::string_view text);
// Trims both values, gives an empty one the other, and joins the lines with CR LF.
std::string PbCodeTableFromPairs(const std::vector<PbCodePair>& pairs);

// An empty value of the row takes the other. True when one did.
bool PbCodePairComplete(PbCodePair& pair);
// Which value of `pair` another pair has already, the display value first: 0 or 1, none when
// neither.
std::optional<int> PbCodePairRepeated(const std::vector<PbCodePair>& others,
                                      const PbCodePair& pair);

// The code table that a new style starts from: the object's list of values, whose lines hold a
// value, a tab and a label. Empty without one.
std::string PbCodeTableDefault(const DictObject* column_or_domain);

// The masks offered for a mask type: "Number", "Date", "Time", "Datetime", anything else strings.
LongStringId PbMaskListId(std::string_view type);
// The mask of the list's line, without what follows its tab; none when there is no such line.
std::optional<std::string> PbMaskListPick(std::string_view list_text, int line);
// The chosen mask after the current one, which is cut first so that both fit 254 characters.
std::string PbMaskAppend(std::string_view mask, std::string_view chosen);
