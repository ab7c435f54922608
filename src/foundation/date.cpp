/*
 * Turns a count of seconds into text by the conventions of the "intl" settings. DateFormat shifts
 * the count to 1970 if needed, breaks it into local time once, and passes that one result to the
 * date half, the time half or both, so the two agree. Nothing is kept here between calls.
 */
#include "foundation/date.h"

#include <fmt/core.h>

#include <ctime>

#include "foundation/settings.h"
#include "foundation/text.h"

namespace {

// 25,568 days of 86,400 seconds each.
constexpr DateTime kSecondsFrom1899To1970 = 2'209'075'200;
constexpr int kNoon = 12;
constexpr int kLongestDayHalf = 3;

std::string IntlText(std::string_view key, std::string_view fallback) {
  return ProfReadString({ProfAppSection().file, "intl"}, key, fallback);
}

bool IntlFlag(std::string_view key) { return StrToLong(IntlText(key, "0")) != 0; }

// The fallback is appended before the cut to one character: a setting of "-" becomes "-/" and then
// "-", while an empty one becomes "/".
std::string Separator(std::string_view key, std::string_view fallback) {
  return (IntlText(key, {}) += fallback).substr(0, 1);
}

// The picture's length picks the form: for 5 March 2024, "d" gives 5, "dd" 05, "yy" 24 and "yyyy"
// 2024. Another letter gives an empty piece.
std::string DatePiece(std::string_view picture, const std::tm& time) {
  const int digits = picture.size() > 1 ? 2 : 1;
  const int year = time.tm_year + 1900;
  switch (CharLower(picture[0])) {
    case 'd':
      return fmt::format("{:0{}}", time.tm_mday, digits);
    case 'm':
      return fmt::format("{:0{}}", time.tm_mon + 1, digits);
    case 'y':
      return fmt::format("{:02}", picture.size() > 2 ? year : year % 100);
    default:
      return {};
  }
}

std::string DateFormatDate(const std::tm& time) {
  // The same separator splits the picture and joins the pieces, so sShortDate has to be written
  // with the character in sDate.
  const std::string separator = Separator("sDate", "/");
  std::vector<std::string> pieces = StrTokens(IntlText("sShortDate", "m/d/yy"), separator);
  for (std::string& piece : pieces) piece = DatePiece(piece, time);
  return StrJoin(pieces, separator);
}

std::string DateFormatTime(const std::tm& time, DateParts parts) {
  const std::string separator = Separator("sTime", ":");
  const bool twelve_hours = !IntlFlag("iTime");
  // Midnight and noon both show as 12: (0 + 11) % 12 + 1 = 12, while 13 gives 24 % 12 + 1 = 1.
  const int hour = twelve_hours ? (time.tm_hour + kNoon - 1) % kNoon + 1 : time.tm_hour;
  std::string text =
      fmt::format("{:0{}}{}{:02}", hour, IntlFlag("iTLZero") ? 2 : 1, separator, time.tm_min);
  if (parts == DateParts::kTimeWithSeconds) text += fmt::format("{}{:02}", separator, time.tm_sec);
  const std::string half = time.tm_hour < kNoon ? IntlText("s1159", "AM") : IntlText("s2359", "PM");
  if (twelve_hours && !half.empty()) text += ' ' + StrTruncate(half, kLongestDayHalf);
  return text;
}

}  // namespace

DateTime DateNow() { return static_cast<DateTime>(std::time(nullptr)); }

std::string DateFormat(DateTime time, DateParts parts) {
  // The size of the count alone tells the two epochs apart: a larger one is taken to start in
  // 1899.
  const std::time_t seconds = time > kSecondsFrom1899To1970 ? time - kSecondsFrom1899To1970 : time;
  std::tm local{};
  if (!localtime_r(&seconds, &local)) return {};
  if (parts == DateParts::kDate) return DateFormatDate(local);
  const std::string clock = DateFormatTime(local, parts);
  return parts == DateParts::kDateAndTime ? DateFormatDate(local) + "  " + clock : clock;
}
