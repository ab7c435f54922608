// The values that a column or a domain allows, with their labels.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxListedValueLength = 30;

struct ListedValue {
  std::string value;
  std::string label;
};

// From and to DictChecks::values. An entry with neither a value nor a label is left out.
std::vector<ListedValue> PdmValueListParse(std::string_view text);
std::string PdmValueListText(const std::vector<ListedValue>& values);
