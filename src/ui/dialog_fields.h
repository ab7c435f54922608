// Reading and checking what was typed into a dialog's fields. Bad input is reported in a box, and
// the field is left selected.
#pragma once

#include <optional>

#include "platform/types.h"

void DlgSetLong(Window dialog, int control, int value);
// With one decimal.
void DlgSetDouble(Window dialog, int control, double value);

enum class Required { kNo, kYes };

// An empty field is reported only when it is required.
bool DlgHasText(Window dialog, int control, Required required = Required::kNo);

// `fallback` for an empty field, and nothing for one that holds no number. DlgGetInt is for values
// that are stored in 16 bits and lets nothing follow the digits; the others read "12abc" as 12.
std::optional<int> DlgGetInt(Window dialog, int control, int fallback = 0);
std::optional<int> DlgGetLong(Window dialog, int control, int fallback = 0);
std::optional<double> DlgGetDouble(Window dialog, int control, double fallback = 0);

// What a number has to be. With both limits the message names the range, or the one value.
struct NumberRule {
  std::optional<double> min;
  std::optional<double> max;
  bool required = false;
  bool may_be_negative = false;
};

// A valid number is written back in its plain form; an empty field that is not required is valid.
[[nodiscard]] bool DlgCheckInt(Window dialog, int control, const NumberRule& rule = {});
[[nodiscard]] bool DlgCheckLong(Window dialog, int control, const NumberRule& rule = {});
[[nodiscard]] bool DlgCheckDouble(Window dialog, int control, const NumberRule& rule = {});
