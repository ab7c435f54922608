/*
 * Checks the text helpers: case and collation, number parsing, line splitting, variable expansion
 * and dates. Texts are bytes in Windows-1252, so an accented letter is a single byte such as \xE9.
 * Variables set by TextVarSet also serve expansions that pass a TextVars record, whose own values
 * come first. Dates follow the time zone and the intl settings.
 */
#include "foundation/text.h"

#include <gmock/gmock.h>

#include <cstdlib>
#include <ctime>

#include "foundation/date.h"
#include "foundation/hooks.h"
#include "foundation/settings.h"
#include "foundation/text_vars.h"

namespace {

using testing::ElementsAre;

TEST(Texts, CaseAndOrderKnowAccents) {
  // Upper case drops the accent and turns \xC6 into an underscore, while lower case keeps the
  // accent and leaves \xD7 and \xDF alone.
  EXPECT_EQ(StrUpper("\xE9\xC6z\x9C"), "E_Z\x8C");
  EXPECT_EQ(StrLower("\xC9\xD7Z\xDF"), "\xE9\xD7z\xDF");
  // Only neighbours are compared. Digits sort as characters, so 10 comes before 9, and the plain e
  // and E both precede \xE9.
  const std::vector<std::string> sorted = {"", "_z", "10", "9", "e", "E", "\xE9", "\xE9z", "F"};
  for (size_t i = 1; i < sorted.size(); ++i) {
    EXPECT_LT(StrCollate(sorted[i - 1], sorted[i], Case::kExact), 0) << sorted[i];
  }
  EXPECT_TRUE(StrEqualText("\xE9", "\xC9", Case::kIgnore));
  EXPECT_FALSE(StrEqualText("\xE9", "e", Case::kIgnore));
  EXPECT_TRUE(StrEqualText("", " \r\n", Case::kExact));
}

TEST(Texts, Numbers) {
  for (const char* text : {"+12", " 12 ", "12,5", "12."}) EXPECT_TRUE(StrIsNumber(text)) << text;
  // A digit must come before the point, and an exponent is refused here though StrToDouble reads
  // one.
  for (const char* text : {"", "-", ".5", "1e3", "1 2"}) EXPECT_FALSE(StrIsNumber(text)) << text;
  EXPECT_EQ(StrToLong(" -7x"), -7);
  EXPECT_EQ(StrToLong("-2147483648"), INT32_MIN);
  EXPECT_EQ(StrToLong("99999999999999999999999"), INT32_MAX);
  EXPECT_EQ(StrToDouble(" +1.5e2x"), 150);
  EXPECT_EQ(StrToDouble("nan"), 0);
}

TEST(Texts, LinesAndPieces) {
  EXPECT_THAT(StrLines("a\r\n\r\nb\rc\nd\r\n"), ElementsAre("a", "", "b", "c", "d"));
  EXPECT_EQ(StrNormalizeBlanks(" a \t\r\n b "), "a b");
  EXPECT_EQ(StrUnquote("' x '"), "x");
  EXPECT_EQ(StrUnquote("'x "), "'x");
  std::string pieces;
  StrLineReader reader{"one two_2\r\nx.\r\ny"};
  while (const auto piece = StrLineNextPiece(reader)) {
    pieces.append(piece->text).append(piece->ends_line ? "$" : "|");
  }
  // The $ marks a piece that ends its line; the last y has no line end. An underscore does not
  // divide a word.
  EXPECT_EQ(pieces, "one |two_2$x.|$y|");
}

TEST(TextVars, ExpandReferences) {
  const std::string long_value(500, 'v');
  TextVarSet("Name", " o'\xE9 ");
  TextVarSet("N", 12);
  TextVarSet("Long", long_value);
  TextVarSet("Self", "%N%");
  // Values are inserted without being expanded again, so Self yields %N%. J pads or cuts to its
  // number, T trims, U gives upper case, and the quote sign adds quotes and doubles inner ones.
  const std::pair<const char*, std::string> cases[] = {
      {"%NAME%.%n%%N%", " o'\xE9 .1212"},
      {"%.'U:Name%", "'O''E'"},
      {"[%.5J:N%][%.1J:N%][%.T:Name%]", "[12   ][1][o'\xE9]"},
      {"50% of %N% is 100%", "50% of 12 is 100%"},
      {"%% %%%", "% %%"},
      {"a%Unknown%b", "ab"},
      {"%ABCDEFGHIJKLMNOPQRSTU%", "%ABCDEFGHIJKLMNOPQRSTU%"},
      {"%Long%%Self%", long_value + "%N%"},
  };
  for (const auto& [text, expanded] : cases) EXPECT_EQ(StrExpandVars(text), expanded) << text;

  const TextVars none;
  EXPECT_EQ(StrExpandVarsIfComplete("a %?.T:Unknown% b", none), std::nullopt);
  // A missing variable behind a question mark empties the whole text, not just the reference as in
  // a%Unknown%b.
  EXPECT_EQ(StrExpandVars("a %?.T:Unknown% b"), "");
  EXPECT_EQ(StrExpandVarsIfComplete("'%a%' '%?%' '%%' 'x%'+%N%", none, UnknownVars::kKeep),
            "'%a%' '%?%' '%%' 'x%'+12");
}

// A run's own values hide the message variables and those of the record beneath, and leave both
// as they were.
TEST(TextVars, ARunsRecordLiesOverTheMessageVariables) {
  TextVarSet("@PROG", "Prog");
  TextVarSet("COLUMN", "message");
  TextVars run;
  run.Set("Column", "c");
  run.Set("N", 7);
  TextVars builder(&run);
  builder.Set("COLUMN", "inner");
  EXPECT_EQ(StrExpandVars("%@PROG% %COLUMN% %N%", builder), "Prog inner 7");
  EXPECT_EQ(StrExpandVars("%@PROG% %COLUMN% %N%", run), "Prog c 7");
  // N is set only on the run here, so this needs a start without the N that ExpandReferences sets.
  EXPECT_EQ(StrExpandVars("%@PROG% %COLUMN% %N%"), "Prog message ");
  EXPECT_EQ(StrExpandVars("%N%", TextVars{}), "");
}

TEST(TextVars, AMissingResourceIsReported) {
  std::string shown;
  g_foundation_hooks.show_missing_resource = [&](std::string_view text) { shown = text; };
  EXPECT_EQ(StrLoadRes(StringId{99999}), "");
  EXPECT_EQ(shown, "String #99999 not found !");
}

TEST(Dates, FollowTheSettings) {
  setenv("TZ", "UTC", /*overwrite=*/1);
  tzset();
  constexpr DateTime kAfternoon1995 = 794'585'109;
  constexpr DateTime kMidnight2001 = 978'307'200;
  EXPECT_EQ(DateFormat(kAfternoon1995, DateParts::kDateAndTime), "3/7/95  2:05 PM");
  EXPECT_EQ(DateFormat(kMidnight2001 + 1800, DateParts::kDateAndTime), "1/1/01  12:30 AM");
  EXPECT_EQ(DateFormatTimeOf(kMidnight2001 + 45'000), "12:30 PM");
  // A day past 2,209,075,200 must be 2 January 1970, so that number stands for the start of 1970,
  // although the constants above are themselves counted from 1970.
  EXPECT_EQ(DateFormatDateOf(2'209'075'200u + 86'400), "1/2/70");

  const ProfSection intl{ProfAppSection().file, "intl"};
  ProfWriteString(intl, "sShortDate", "dd.MM.yyyy");
  ProfWriteString(intl, "sDate", ".");
  ProfWriteInt(intl, "iTime", 1);
  EXPECT_EQ(DateFormatDateOf(kAfternoon1995), "07.03.1995");
  EXPECT_EQ(DateFormat(kAfternoon1995, DateParts::kTimeWithSeconds), "14:05:09");
}

}  // namespace
