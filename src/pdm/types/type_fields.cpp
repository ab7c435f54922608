/*
 * Carries changes between a type's text and its number fields, in either direction.
 * DataTypeFollowText splits the text and updates the fields; DataTypeTakePart rebuilds the text
 * from a field that already holds its new value.
 */
#include "pdm/types/type_fields.h"

#include "pdm/types/type_text.h"

DataTypePartsSet DataTypeFollowText(DictTypeFields& type) {
  const DataTypeParts parts = DataTypeSplit(type.data_type);
  if (parts.name.empty()) return {};

  // An open bracket or a comma promises a number that is still to be typed.
  const bool length_to_come = type.data_type.str().find('(') != std::string::npos;
  const bool precision_to_come =
      length_to_come && type.data_type.str().find(',') != std::string::npos;
  // NUMERIC( keeps both the old length and, lacking a comma, clears the precision; NUMERIC(10,
  // sets the length to 10 and keeps the old precision.
  const auto follow = [](auto& field, int value, bool to_come) {
    if (value == 0 && to_come) return false;
    field = value;
    return true;
  };
  return {.length = follow(type.length, parts.length, length_to_come),
          .precision = follow(type.precision, parts.precision, precision_to_come)};
}

bool DataTypeTakePart(DictTypeFields& type, DataTypePart changed) {
  const auto composed = changed == DataTypePart::kLength
                            ? DataTypeWithLength(type.data_type, type.length)
                            : DataTypeWithPrecision(type.data_type, type.precision);
  if (composed) type.data_type = *composed;
  return composed.has_value();
}
