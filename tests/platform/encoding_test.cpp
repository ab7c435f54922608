/*
 * Pins down the conversions between the ANSI code page, the OEM code page, UTF-8 and native paths,
 * with the line ends of texts.
 */
#include "platform/encoding.h"

#include <gtest/gtest.h>

namespace {

TEST(Encoding, EveryByteComesBackFromTheOemPage) {
  std::string all;
  // The counter is an int because a char could not reach 256 and the loop would not end.
  for (int code = 0; code < 256; ++code) all += static_cast<char>(code);
  EXPECT_EQ(OemToAnsi(AnsiToOem(all)), all);
  EXPECT_EQ(AnsiToOem("\xE9\xC7\xDF"), "\x82\x80\xE1");
}

TEST(Encoding, TextsConvertToAndFromUtf8) {
  EXPECT_EQ(TextToUtf8("\xE9\x80"), "é€");
  // The code page has no Ж, so a question mark takes its place.
  EXPECT_EQ(TextFromUtf8("é€Ж"), "\xE9\x80?");
  EXPECT_TRUE(TextIsValidUtf8("é€😀"));
  // In turn a lead byte alone, an overlong slash, a surrogate and a sequence that stops short.
  for (const char* bad : {"\xE9", "\xC0\xAF", "\xED\xA0\x80", "\xE2\x82"}) {
    EXPECT_FALSE(TextIsValidUtf8(bad));
  }
  // A lone LF or CR becomes CR LF, while an existing pair stays one pair.
  EXPECT_EQ(TextWithCrLf("a\nb\r\nc\r"), "a\r\nb\r\nc\r\n");
  // Long runs of ASCII are taken whole: what follows them is looked at all the same.
  EXPECT_EQ(TextFromUtf8("create table \"é\" (a char(1)) -- € Ж"),
            "create table \"\xE9\" (a char(1)) -- \x80 ?");
  EXPECT_EQ(TextToUtf8("Line 12, Table '\xE9t\xE9' \x80 \x81"
                       "0004160"),
            "Line 12, Table 'été' € Ж0");
  EXPECT_FALSE(TextIsValidUtf8("create table t (a char(1)); -- \xE9"));
  EXPECT_TRUE(TextIsValidUtf8("create table t (a char(1)); -- é"));
  EXPECT_EQ(TextWithCrLf("\n\ncreate table t\r(a int)\r\n\r\n;"),
            "\r\n\r\ncreate table t\r\n(a int)\r\n\r\n;");
}

TEST(Encoding, PathsLoseNothing) {
  for (const char* native : {"/a b/Модель é😀.pdm", "raw\xE9\xFF",
                             "\xC2\x81"
                             "000416"}) {
    EXPECT_EQ(PathToNative(PathFromNative(native)), native);
  }
  EXPECT_EQ(PathToNative("\x81"
                         "00002F")
                .find('/'),
            std::string::npos);
}

}  // namespace
