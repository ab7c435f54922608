// Takes data-type texts such as NUMERIC(10,2), A20 and N5,2 apart, and puts them together again.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A length or precision of 0 means none.
struct DataTypeParts {
  std::string name;
  int length = 0;
  int precision = 0;

  bool operator==(const DataTypeParts&) const = default;
};

// The name is empty when the text has none. Unsigned numbers in parentheses are decimal; elsewhere
// a sign or a run of nines is a picture, whose positions are counted.
DataTypeParts DataTypeSplit(std::string_view text);

// The text with another length or precision. Nothing when it has no place for one.
std::optional<std::string> DataTypeWithLength(std::string_view text, int length);
std::optional<std::string> DataTypeWithPrecision(std::string_view text, int precision);

// The values of "enum('a', 'b')" or "set('a', 'b')"; none for any other type.
struct DataTypeEnumeration {
  std::vector<std::string> values;
  bool is_set = false;
};
std::optional<DataTypeEnumeration> DataTypeEnumerationOf(std::string_view type);
