// Dates and times, and their texts in the conventions of the settings' section "intl".
#pragma once

#include <cstdint>
#include <string>

// Seconds since 1970. Files may also hold a count since the last day of 1899.
using DateTime = uint32_t;

enum class DateParts { kDate, kTime, kTimeWithSeconds, kDateAndTime };

DateTime DateNow();
// In local time.
std::string DateFormat(DateTime time, DateParts parts);

inline std::string DateFormatDateOf(DateTime time) { return DateFormat(time, DateParts::kDate); }
inline std::string DateFormatTimeOf(DateTime time) { return DateFormat(time, DateParts::kTime); }
inline std::string DateTodayText() { return DateFormatDateOf(DateNow()); }
inline std::string DateTimeNowText() { return DateFormatTimeOf(DateNow()); }
inline std::string DateNowText() { return DateFormat(DateNow(), DateParts::kDateAndTime); }
// Nothing for a time that was never set.
inline std::string DateStampText(DateTime time) {
  return time == 0 ? "" : DateFormat(time, DateParts::kDateAndTime);
}
