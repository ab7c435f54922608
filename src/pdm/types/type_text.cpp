/*
 * Splits a data type's text into name, length and precision, and rebuilds it with one number
 * changed. Both rebuilding functions go through WithPart, which splits the text first and then
 * keeps its style, with or without brackets. The values of an enum or set type are read
 * separately, by a scan over the quotes.
 */
#include "pdm/types/type_text.h"

#include <fmt/core.h>

#include <algorithm>

#include "foundation/text.h"

namespace {

constexpr char kDigits[] = "0123456789";
constexpr size_t kNone = std::string_view::npos;

int CountNines(std::string_view text) { return static_cast<int>(std::ranges::count(text, '9')); }

// In a picture such as +999 the sign and each nine stand for one position.
int LengthOrPicture(std::string_view part) {
  const size_t sign = part.find_last_of("+-");
  if (sign != kNone) return 1 + CountNines(part.substr(sign));
  // A single nine is an ordinary number: A9 has length 9, A99 has length 2.
  const int nines = CountNines(part);
  return nines > 1 ? nines : StrToLong(part);
}

int PrecisionOrPicture(std::string_view part) {
  const std::string_view digits = part.substr(0, part.find_first_not_of(kDigits));
  const int nines = CountNines(digits);
  return nines > 0 ? nines : StrToLong(digits);
}

bool Has(std::string_view text, char c) { return text.find(c) != kNone; }

// A place for the part is a bracket, a comma or a number already there. A20 takes the length 30 as
// A30 and NUMBER(10) the precision 2 as NUMBER(10,2), but A20 has no place for a precision and
// DATE none for either.
std::optional<std::string> WithPart(std::string_view text, int DataTypeParts::*part, int value) {
  DataTypeParts parts = DataTypeSplit(text);
  const bool parenthesis = Has(text, '(');
  const bool comma = Has(text, ',');
  if (parts.name.empty() || (parts.*part == 0 && !parenthesis && !comma)) return std::nullopt;

  parts.*part = value;
  const std::string numbers = comma || (parts.length != 0 && parts.precision != 0)
                                  ? fmt::format("{},{}", parts.length, parts.precision)
                                  : StrFromLong(parts.length);
  return parts.name + (parenthesis ? "(" + numbers + ")" : numbers);
}

}  // namespace

DataTypeParts DataTypeSplit(std::string_view text) {
  const bool parenthesis = Has(text, '(');
  // With a bracket the name may hold digits: VARCHAR2(30) splits into VARCHAR2 and 30. Without
  // one, the first digit ends the name.
  const size_t name_end = text.find_first_of(parenthesis ? "(" : kDigits);
  DataTypeParts parts{std::string(text.substr(0, name_end))};
  const size_t start = text.find_first_of("0123456789+-", name_end);
  if (parts.name.empty() || start == kNone) return parts;

  const std::string_view numbers = text.substr(start);
  const size_t separator = numbers.find_first_of(",).");
  const std::string_view length = numbers.substr(0, separator);
  const std::string_view precision = separator == kNone ? "" : numbers.substr(separator + 1);
  if (parenthesis && CharIsDigit(length[0])) {
    parts.length = StrToLong(length);
    // After a closing bracket comes no precision, only further text.
    if (!precision.empty() && numbers[separator] != ')') parts.precision = StrToLong(precision);
  } else {
    parts.length = LengthOrPicture(length);
    parts.precision = PrecisionOrPicture(precision);
  }
  return parts;
}

std::optional<std::string> DataTypeWithLength(std::string_view text, int length) {
  return WithPart(text, &DataTypeParts::length, length);
}

std::optional<std::string> DataTypeWithPrecision(std::string_view text, int precision) {
  return WithPart(text, &DataTypeParts::precision, precision);
}

std::optional<DataTypeEnumeration> DataTypeEnumerationOf(std::string_view type) {
  DataTypeEnumeration enumeration{.is_set = StrIStartsWith(type, "set(")};
  if (!enumeration.is_set && !StrIStartsWith(type, "enum(")) return std::nullopt;
  for (size_t at = type.find('\''); at < type.size(); at = type.find('\'', at + 1)) {
    std::string value;
    // Two quotes in a row stand for one within the value, so 'it''s' yields it's. A value without
    // a closing quote runs to the end of the text.
    while (++at < type.size() && (type[at] != '\'' || type.substr(at, 2) == "''")) {
      value += type[at];
      if (type[at] == '\'') ++at;
    }
    enumeration.values.push_back(std::move(value));
  }
  return enumeration;
}
