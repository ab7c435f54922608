#include "pdm/types/type_fields.h"

#include "foundation/text.h"
#include "pdm/types/type_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

DataTypePartsSet DataTypeFollowText(DictTypeFields& type) {
  const DataTypeParts parts = DataTypeSplit(type.data_type);
  if (parts.name.empty()) return {};

  // An open bracket or a comma promises a number that is still to be typed.
  const bool length_to_come = type.data_type.find('(') != std::string::npos;
  const bool precision_to_come = length_to_come && type.data_type.find(',') != std::string::npos;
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

void DataTypeSelectPlaceholder(Window dialog, int combo) {
  const std::string text = DlgGetText(dialog, combo);
  const size_t start = text.find('%');
  if (start == std::string::npos) return;
  const size_t end = std::min(text.find(')', start), text.size());
  EditSelect(DialogItem(dialog, combo), {static_cast<int>(start), static_cast<int>(end)});
}

void DataTypeFieldFromParts(Window dialog, const DataTypeFields& fields) {
  DictTypeFields type{.data_type = DlgGetText(dialog, fields.type)};
  const DataTypePartsSet set = DataTypeFollowText(type);
  const auto show = [&](int field, int value) {
    DlgSetText(dialog, field, value == 0 ? "" : StrFromLong(value));
  };
  if (set.length) show(fields.length, type.length);
  if (set.precision) show(fields.precision, type.precision);
}

bool DataTypeFieldCompose(Window dialog, const DataTypeFields& fields, DataTypePart changed) {
  const bool length = changed == DataTypePart::kLength;
  const std::optional<int> value = DlgGetLong(dialog, length ? fields.length : fields.precision);
  if (!value) return false;

  DictTypeFields type{.data_type = DlgGetText(dialog, fields.type)};
  (length ? type.length : type.precision) = *value;
  if (!DataTypeTakePart(type, changed)) return false;
  DlgSetText(dialog, fields.type, type.data_type);
  return true;
}
