/*
 * Converts between the text of a field and a number, and complains about text that does not fit. A
 * DlgCheck function hands its DlgGet counterpart to CheckNumber, which reads the field, tests the
 * value against the rule and writes it back. ReadNumber reports text that is no number itself, so
 * its callers must stay silent when they get nothing. The limits reach the message through text
 * variables, which Complaint sets before the message is shown.
 */
#include "ui/dialog_fields.h"

#include <fmt/core.h>

#include <charconv>
#include <cmath>
#include <cstdint>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "res/ui/dialog.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace {

enum class Trailing { kRefused, kIgnored };

template <typename Number, Trailing kTrailing>
std::optional<Number> ParseNumber(std::string_view typed) {
  std::string text = StrTrim(typed);
  // from_chars takes no leading plus, so "+5" is cut to "5". "+-5" keeps its plus and is refused
  // instead of being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.erase(0, 1);
  const char* end = text.data() + text.size();
  Number value{};
  const auto [rest, error] = std::from_chars(text.data(), end, value);
  // A value too large for the type sets `error` and is refused, not wrapped. from_chars also reads
  // "inf" and "nan" as doubles, which is why the value has to be finite.
  if (error != std::errc{} || !std::isfinite(value)) return std::nullopt;
  if (kTrailing == Trailing::kRefused && rest != end) return std::nullopt;
  return value;
}

template <typename Number, Trailing kTrailing>
std::optional<Number> ReadNumber(Window dialog, int control) {
  const auto value = ParseNumber<Number, kTrailing>(DlgGetText(dialog, control));
  if (!value) MsgFieldError(dialog, control, str::kValueNotNumber);
  return value;
}

// Sets the text variables of the complaint, which name the limits as numbers of the field's type.
template <typename Number>
std::optional<StringId> Complaint(Number value, const NumberRule& rule) {
  // Comes before the limits: with a minimum of -10, a value of -5 is still refused unless
  // may_be_negative is set.
  if (value < 0 && !rule.may_be_negative) return str::kValueNegative;
  // A limit that is not set is replaced by the value itself, so its comparison holds.
  if (value >= rule.min.value_or(value) && value <= rule.max.value_or(value)) return std::nullopt;
  // Two unset limits would be equal too, but then the line above has returned. So both are set
  // here and may be dereferenced.
  if (rule.min == rule.max) {
    TextVarSet("@EQUVAL", static_cast<Number>(*rule.min));
    return str::kValueNotEqual;
  }
  if (rule.min) TextVarSet("@MINVAL", static_cast<Number>(*rule.min));
  if (rule.max) TextVarSet("@MAXVAL", static_cast<Number>(*rule.max));
  if (rule.min && rule.max) return str::kValueOutOfRange;
  return rule.min ? str::kValueTooSmall : str::kValueTooLarge;
}

std::string PlainForm(int value) { return StrFromLong(value); }
// Rounds to two decimals, so after a check "1.239" stands in the field as "1.24", and that is what
// a later read gets.
std::string PlainForm(double value) { return fmt::format("{:.2f}", value); }

template <typename Number>
bool CheckNumber(Window dialog, int control, const NumberRule& rule,
                 std::optional<Number> (*read)(Window, int, Number)) {
  if (!DlgHasText(dialog, control)) {
    if (rule.required) MsgFieldError(dialog, control, str::kNumberRequired);
    return !rule.required;
  }
  // The fallback of 0 is not used, since an empty field has been dealt with above.
  const std::optional<Number> value = read(dialog, control, 0);
  if (!value) return false;
  if (const auto complaint = Complaint(*value, rule)) {
    MsgFieldError(dialog, control, *complaint);
    return false;
  }
  // Tidies what the parser let pass: "+7" becomes "7", and DlgCheckLong turns "12abc" into "12".
  DlgSetText(dialog, control, PlainForm(*value));
  return true;
}

}  // namespace

void DlgSetLong(Window dialog, int control, int value) {
  DlgSetText(dialog, control, StrFromLong(value));
}

void DlgSetDouble(Window dialog, int control, double value) {
  DlgSetText(dialog, control, fmt::format("{:.1f}", value));
}

bool DlgHasText(Window dialog, int control, Required required) {
  // Blanks count as text here. A field with only spaces is trimmed to nothing later and reported
  // as not being a number.
  if (!DlgGetText(dialog, control).empty()) return true;
  if (required == Required::kYes) MsgFieldError(dialog, control, str::kValueRequired);
  return false;
}

std::optional<int> DlgGetInt(Window dialog, int control, int fallback) {
  if (!DlgHasText(dialog, control)) return fallback;
  // Parsing as int16_t makes the range part of the parse: 32767 is read, while 32768 is reported
  // as not being a number.
  return ReadNumber<int16_t, Trailing::kRefused>(dialog, control);
}

std::optional<int> DlgGetLong(Window dialog, int control, int fallback) {
  if (!DlgHasText(dialog, control)) return fallback;
  return ReadNumber<int32_t, Trailing::kIgnored>(dialog, control);
}

std::optional<double> DlgGetDouble(Window dialog, int control, double fallback) {
  if (!DlgHasText(dialog, control)) return fallback;
  return ReadNumber<double, Trailing::kIgnored>(dialog, control);
}

bool DlgCheckInt(Window dialog, int control, const NumberRule& rule) {
  return CheckNumber(dialog, control, rule, DlgGetInt);
}

bool DlgCheckLong(Window dialog, int control, const NumberRule& rule) {
  return CheckNumber(dialog, control, rule, DlgGetLong);
}

bool DlgCheckDouble(Window dialog, int control, const NumberRule& rule) {
  return CheckNumber(dialog, control, rule, DlgGetDouble);
}
