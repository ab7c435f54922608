/*
 * Checks how colours, pens, brushes and fonts are read from text or settings, and how text is
 * measured with them. Malformed values mostly end in a usable substitute, but a font spec without
 * a size gives nothing. Text widths are compared with one another rather than with fixed pixel
 * counts.
 */
#include <gmock/gmock.h>

#include "foundation/draw/color.h"
#include "foundation/draw/draw_context.h"
#include "foundation/settings.h"

namespace {

TEST(Colors, AreReadInEveryForm) {
  // Three numbers are red, green and blue, with red highest; an incomplete list yields its first
  // number, so "12 34" is 12. Parts are not limited to 255: 256 as green is 256 * 256 = 0x010000
  // and lands in red.
  const std::pair<const char*, Color> cases[] = {{" 0  128\t255 ", 0x0080FF},
                                                 {"0xFF", 255},
                                                 {"hff", 255},
                                                 {"0x1G", kWhite},
                                                 {"12 34", 12},
                                                 {"red", kBlack},
                                                 {"0 256 0", 0x010000}};
  for (const auto& [text, color] : cases) EXPECT_EQ(ColorParse(text), color) << text;
  EXPECT_EQ(ColorFormat(ColorFromRgb(10, 20, 30)), "10 20 30");
}

TEST(Colors, OddPensAndBrushesFromFilesAreTamed) {
  EXPECT_EQ(PenGet(LineType::kDash, kBlack, 25).width, 10);
  EXPECT_EQ(BrushGet(FillType::kHatched, 5, Hatch{99}), BrushGet(FillType::kSolid, 5));
  EXPECT_EQ(BrushGet(FillType::kPattern, 5, Hatch{1234}), BrushGet(FillType{5}, 5));
}

TEST(Fonts, SettingsHoldTwiceTheSizeAndKeepAnyFace) {
  const Font large = FontGet({"No Such Face", 96, {FontStyle::kBold, FontStyle::kItalic}});
  FontWriteSetting("Title_Font", large);
  EXPECT_EQ(ProfAppReadString("Title_Font"), "No Such Face,192,BI");
  EXPECT_EQ(FontGet(FontReadSetting("Title_Font")), large);
  EXPECT_EQ(FontDescribe(large), "No Such Face 96, Bold, Italic");

  EXPECT_EQ(FontDescribe(FontGetDefaultText()), "Arial 8, Normal");
  // The n after b takes the bold away again, and kPoints takes 20 as it stands instead of halving
  // it as for a setting.
  EXPECT_EQ(FontParseSpec(" Helv , 20 bn", FontSizeForm::kPoints),
            (FontSpec{"Helv", 20, FontStyle::kNormal}));
  EXPECT_FALSE(FontParseSpec("Arial,", FontSizeForm::kPoints));
}

TEST(Fonts, TheCommonFacesHaveFittingSubstitutes) {
  EXPECT_THAT(FontGetFaces(), testing::IsSupersetOf({"Arial", "Courier New", "Helv",
                                                     "MS Sans Serif", "Times New Roman"}));
  const auto width = [](const char* face, const char* text) {
    return DcGetTextWidth({}, FontGet({face, 10}), text);
  };
  EXPECT_EQ(width("Courier New", "iiii"), width("Courier New", "WWWW"));
  EXPECT_LT(width("Arial", "iiii"), width("Arial", "WWWW"));
  EXPECT_EQ(width("No Such Face", "Customer"), width("Arial", "Customer"));
}

TEST(TextMeasures, CountLinesAndWrapAtWords) {
  const DcState dc{.font = FontGet({"Arial", 10})};
  const int line = DcGetTextMetrics(dc).line_height;
  const int first = DcGetTextWidth(dc, {}, "first ");
  const int second = DcGetTextWidth(dc, {}, "second");

  // DcGetTextExtent ignores the closing line break but adds a tenth to the width. The wrapped
  // measure adds no tenth and counts the empty line after the break.
  EXPECT_EQ(DcGetTextExtent(dc, {}, "second\r\n"), (Size{second + second / 10, line}));
  EXPECT_EQ(DcMeasureWrappedText(dc, {}, "second\r\n", 500), (Size{second, 2 * line}));
  EXPECT_EQ(DcMeasureWrappedText(dc, {}, "first second", second + 1), (Size{second, 2 * line}));
  // A text exactly as wide as the limit still fits on one line.
  EXPECT_EQ(DcMeasureWrappedText(dc, {}, "first second", first + second).height, line);
  EXPECT_EQ(DcMeasureWrappedText(dc, {}, "second\r\n\r\nx", 20), (Size{second, 3 * line}));
}

TEST(TextMeasures, AtTrueSizeAreTheSameAtEveryZoom) {
  DrawContext context = DrawContextCreate({.page = {0, 0, 640, 480}});
  const Font font = FontGet({"Arial", 8});
  const GeoSize true_size = DrawGetTextExtent(context, font, "CUSTOMER_NAME");
  for (double zoom : {400, 1100, 3200, 9000}) {
    context.zoom = zoom;
    // The transform and then the font scale follow each new zoom before anything is measured, and
    // the size must match the first one exactly.
    DrawContextUpdateXform(context);
    DrawUpdateFontScale(context);
    EXPECT_EQ(DrawGetTextExtentUnscaled(context, font, "CUSTOMER_NAME"), true_size);
  }
}

}  // namespace
