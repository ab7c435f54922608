#include "pdm/types/type_fields.h"

#include "pdm/types/type_text.h"
#include "platform/controls.h"
#include "platform/dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

void DataTypeSelectPlaceholder(Window dialog, int combo) {
  const std::string text = DlgGetText(dialog, combo);
  const size_t start = text.find('%');
  if (start == std::string::npos) return;
  const size_t end = std::min(text.find(')', start), text.size());
  EditSelect(DialogItem(dialog, combo), {static_cast<int>(start), static_cast<int>(end)});
}

void DataTypeFieldFromParts(Window dialog, const DataTypeFields& fields) {
  const std::string text = DlgGetText(dialog, fields.type);
  const DataTypeParts parts = DataTypeSplit(text);
  if (parts.name.empty()) return;

  // An open bracket or a comma promises a number that is still to be typed.
  const bool length_to_come = text.find('(') != std::string::npos;
  const bool precision_to_come = length_to_come && text.find(',') != std::string::npos;
  const auto show = [&](int field, int value, bool to_come) {
    if (value != 0) {
      DlgSetLong(dialog, field, value);
    } else if (!to_come) {
      DlgSetText(dialog, field, "");
    }
  };
  show(fields.length, parts.length, length_to_come);
  show(fields.precision, parts.precision, precision_to_come);
}

bool DataTypeFieldCompose(Window dialog, const DataTypeFields& fields, DataTypePart changed) {
  const bool length = changed == DataTypePart::kLength;
  const std::optional<int> value = DlgGetLong(dialog, length ? fields.length : fields.precision);
  if (!value) return false;

  const std::string text = DlgGetText(dialog, fields.type);
  const auto composed =
      length ? DataTypeWithLength(text, *value) : DataTypeWithPrecision(text, *value);
  if (composed) DlgSetText(dialog, fields.type, *composed);
  return composed.has_value();
}
