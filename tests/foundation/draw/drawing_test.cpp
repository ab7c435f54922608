/*
 * Checks drawing onto images, metafiles, bitmaps and the PDF printer by looking at the pixels or
 * files that result. Small shapes are compared line by line through Sketch. One larger sample,
 * DrawSample, is drawn directly, recorded and played back, read by outside tools and printed. A
 * recording played into the same number of pixels must match the direct drawing colour for colour,
 * so a change to the sample changes both sides of that comparison.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "foundation/draw/bitmap.h"
#include "foundation/draw/bytes.h"
#include "foundation/draw/color.h"
#include "foundation/draw/metafile.h"
#include "platform/files.h"
#include "platform/printer.h"
#include "support/files.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

constexpr Color kRed = 0xFF0000;
constexpr Color kBlue = 0x0000FF;
constexpr Color kPale = 0xFFF4C8;
constexpr Size kSampleSize{480, 288};
// 36000 by 21600 units on 480 by 288 pixels are 75 units to the pixel both ways, so the sample is
// not distorted.
constexpr GeoRect kSampleArea{-18000, -10800, 18000, 10800};

// A row for each line of the image: '.' for white, '#' for black and 'o' for any other colour.
std::vector<std::string> Sketch(const ImageCanvas& image) {
  const Pixels pixels = image.Read();
  std::vector<std::string> rows(pixels.size.height);
  for (size_t i = 0; Color color : pixels.colors) {
    rows[i++ / pixels.size.width] += color == kWhite ? '.' : color == kBlack ? '#' : 'o';
  }
  return rows;
}

// Copies a scratch file into the directory that KELVA_SHOTS names, when it is set.
void KeepForViewing(const std::string& name) {
  if (const char* directory = getenv("KELVA_SHOTS")) {
    EXPECT_TRUE(SysWriteFile(directory + ("/" + name), ReadBytes(ScratchPath(name))));
  }
}

// Everything goes through the given context, so the same calls can paint an image, be recorded or
// go to a printer.
void DrawSample(DrawContext& context) {
  for (int i = 0; i < 6; ++i) {
    const int32_t x = -17000 + 5700 * i;
    DrawSelectPen(context, PenGet(LineType{i + 1}, kBlue, i == 5 ? 3 : 0));
    DrawLine(context, {x, 10000}, {x + 5000, 10000});
    DrawLine(context, {x, 9400}, {x + 5000, 8000});
    DrawSelectBrush(context, BrushGet(FillType::kHatched, kRed, Hatch{i}));
    DrawRect(context, {x, 4500, x + 5000, 7500});
  }
  DrawSelectPen(context, {});
  DrawSelectBrush(context, {.color = kPale});
  DrawEllipse(context, {-17000, 0, -12000, 3500});
  DrawRoundRect(context, {-11000, 0, -6000, 3500});
  DrawChord(context, {-5000, 0, -1500, 3500}, {-1500, 1750}, {-5000, 1750});
  const GeoPoint triangle[] = {{0, 0}, {4000, 0}, {2000, 3500}};
  DrawPolygon(context, triangle);
  const GeoPoint link[] = {{5000, 0},     {5000, 3000},  {8000, 3000},  {8000, 0},   {14000, 0},
                           {14000, 3000}, {12000, 3000}, {12000, 1500}, {9000, 1500}};
  DrawRoundedPolyline(context, link);

  const DcTextFlags alignments[] = {
      {}, {TextFlag::kCenter, TextFlag::kMiddle}, {TextFlag::kRight, TextFlag::kBottom}};
  const FontSpec fonts[] = {{"Arial", 8},
                            {"Times New Roman", 12, FontStyle::kBold},
                            {"Courier New", 10, {FontStyle::kItalic, FontStyle::kUnderline}}};
  for (int i = 0; i < 3; ++i) {
    const GeoRect box{-17000 + 11500 * i, -10000, -6500 + 11500 * i, -1000};
    DrawRect(context, box);
    DrawSelectFont(context, FontGet(fonts[i]));
    DrawSetTextColor(context, kBlue);
    DrawTextInRect(context, box, "Customer orders, caf\xE9 and 12 \x80\r\nCode\tName",
                   alignments[i] | TextFlag::kWordWrap);
  }
  // The first font again after the others, in a colour that changes and stays: a metafile keeps
  // the font and the colours that are in force.
  DrawSelectFont(context, FontGet(fonts[0]));
  const Color colors[] = {kRed, kRed, kBlue};
  for (int i = 0; i < 3; ++i) {
    DrawSetTextColor(context, colors[i]);
    const int32_t top = -4000 + 1000 * i;
    DrawTextInRect(context, {-16500, top, -7000, top + 900}, "Order line",
                   i == 1 ? DcTextFlags{TextFlag::kOpaque} : DcTextFlags{});
  }
}

ImageCanvas SampleImage(double pixel_ratio = 1) {
  const ImageCanvas image(kSampleSize, pixel_ratio);
  DrawContext context = DrawContextCreate(DcOpenImage(image));
  DrawSample(context);
  return image;
}

ImageCanvas Played(const PictMetafileData& picture) {
  const ImageCanvas image(kSampleSize);
  PictPlayMetafile(DcOpenImage(image), picture, Rect::At({}, kSampleSize));
  return image;
}

TEST(Drawing, LeavesOutFarEdgesAndLastPixels) {
  const ImageCanvas image({11, 4});
  DcState dc = DcOpenImage(image);
  DcSelectBrush(dc, {.color = kRed});
  // The corners come in reverse, and the figure is the same as from 0, 0 to 4, 3: columns 0 to 3,
  // rows 0 to 2.
  DcRectangle(dc, {4, 3, 0, 0});
  DcLine(dc, {5, 0}, {8, 0});
  // A line leaves out its last point, not its lowest: drawn upwards from 3 to 0, it covers rows 3,
  // 2 and 1.
  DcLine(dc, {9, 3}, {9, 0});
  {
    const DcClip clip(dc, {6, 0, 8, 4});
    DcFillRectWith(dc, {5, 2, 9, 3}, kBlue);
  }
  EXPECT_THAT(Sketch(image), ElementsAre("####.###...",  //
                                         "#oo#.....#.",  //
                                         "####..oo.#.",  //
                                         ".........#."));
}

// Without colour a red pen draws black and a blue brush fills white, so the first box has a clear
// middle; with shadow set, the same pen and brush give a box that is black throughout.
TEST(Drawing, HasABlackAndWhiteModeAndSolidShadows) {
  DcSetColorMode(false);
  const ImageCanvas image({7, 3});
  DcState dc = DcOpenImage(image);
  DcSelectPen(dc, PenGet(LineType::kSolid, kRed, 3));
  DcSelectBrush(dc, {.color = kBlue});
  DcRectangle(dc, {0, 0, 3, 3});
  dc.shadow = true;
  DcRectangle(dc, {4, 0, 7, 3});
  EXPECT_THAT(Sketch(image), ElementsAre("###.###", "#.#.###", "###.###"));
}

TEST(Drawing, InvertingTwiceRestoresEveryPixel) {
  const Point zigzag[] = {{5, 5}, {200, 90}, {40, 200}, {300, 200}};
  // At 1.5 an edge at 11 falls on 16.5 real pixels. Inverting must still turn whole pixels over,
  // since one that is only partly blended need not come back on the second call.
  for (double pixel_ratio : {1.0, 1.5, 2.0}) {
    const ImageCanvas image = SampleImage(pixel_ratio);
    const std::string name = "drawing-" + std::to_string(pixel_ratio) + ".png";
    ASSERT_TRUE(image.SavePng(ScratchPath(name)));
    KeepForViewing(name);
    const DcState dc = DcOpenImage(image);
    const std::function<void()> figures[] = {
        [&] {
          DcInvertFrame(dc, {11, 11, 301, 201});
        },
        [&] {
          DcInvertEllipseFrame(dc, {11, 11, 301, 201});
        },
        [&] {
          DcInvertRoundRectFrame(dc, {11, 11, 301, 201});
        },
        [&] { DcInvertPolyline(dc, zigzag); },
        [&] {
          DcDrawRectHandles(dc, {21, 51, 99, 99});
        },
    };
    const std::vector<Color> before = image.Read().colors;
    for (const auto& invert : figures) {
      invert();
      EXPECT_FALSE(image.Read().colors == before);
      invert();
      EXPECT_TRUE(image.Read().colors == before) << pixel_ratio << ", " << &invert - figures;
    }
  }
}

TEST(Drawing, ClipsTextUnlessToldNotToAndResetsItsColour) {
  // The box is 10 pixels wide in an image of 80, so anything but white from column 10 on has
  // spilled out. At a text scale of 0.25 kNoClip lets the text out; at 0.2 nothing spills even
  // with the flag.
  const auto spills = [](DcTextFlags flags, double scale) {
    const ImageCanvas image({80, 30});
    DcState dc = DcOpenImage(image);
    dc.text_scale = scale;
    DcSelectFont(dc, FontGet({"Arial", 40}));
    DcSetTextColor(dc, kRed);
    DcDrawText(dc, {0, 0, 10, 30}, "WWWW", flags);
    // Drawing a text puts the colour back to black, so it has to be chosen anew for each text.
    EXPECT_EQ(dc.text_color, kBlack);
    return std::ranges::any_of(Sketch(image), [](const std::string& row) {
      return row.find_first_not_of('.', 10) != row.npos;
    });
  };
  EXPECT_FALSE(spills({}, 0.25));
  EXPECT_TRUE(spills(TextFlag::kNoClip, 0.25));
  EXPECT_FALSE(spills(TextFlag::kNoClip, 0.2));
}

TEST(Metafiles, ReplayLikeDirectDrawingAfterAFile) {
  DcSetExportColor(true);
  const std::string path = ScratchPath("sample.wmf");
  ASSERT_TRUE(PictWritePlaceableFile({}, path, *DrawRecordMetafile(kSampleArea, DrawSample)));
  const PictMetafile picture = PictReadPlaceableFile({}, path);
  ASSERT_TRUE(picture);
  // The sample measures 5 by 3 inches, given in hundredths of a millimetre.
  EXPECT_EQ(picture->extent, (Size{5 * 2540, 3 * 2540}));
  EXPECT_TRUE(Played(*picture).Read().colors == SampleImage().Read().colors);

  const PictMetafile nested = DrawRecordMetafile(
      kSampleArea, [&](DrawContext& context) { DrawMetafile(context, *picture, kSampleArea); });
  EXPECT_TRUE(Played(*nested).Read().colors == SampleImage().Read().colors);
  // Opening /dev/full succeeds and writing to it fails, so the result has to reflect the write.
  EXPECT_FALSE(PictWritePlaceableFile({}, "/dev/full", *picture));

  // Another writer's header comes back as it was, whatever it says.
  std::string imported = ReadBytes(path);
  // Byte 14 is the units-per-inch word of the placeable header, low byte first: 0x05A0 is 1440.
  // That is twice the value written for the sample, so the extent halves while the picture still
  // plays the same.
  imported.replace(14, 2, "\xA0\x05");  // 1440 units to the inch
  const PictMetafile halved = PictMetafileFromPlaceable(imported);
  EXPECT_EQ(halved->extent, (Size{5 * 2540 / 2, 3 * 2540 / 2}));
  EXPECT_EQ(PictMetafileToPlaceable(*halved), imported);
  EXPECT_TRUE(Played(*halved).Read().colors == SampleImage().Read().colors);
}

TEST(Metafiles, AreUnderstoodByAnIndependentReader) {
  DcSetExportColor(true);
  WriteScratch("sample.wmf", PictMetafileToPlaceable(*DrawRecordMetafile(kSampleArea, DrawSample)));
  // The tool gets bare file names, so the scratch directory has to be the current one.
  ASSERT_EQ(system("wmf2svg -o sample.svg sample.wmf"), 0);
  const std::string svg = ReadBytes(ScratchPath("sample.svg"));
  for (const char* part : {"<ellipse", "<polygon", "stroke:blue", "Customer"})
    EXPECT_THAT(svg, HasSubstr(part));
  KeepForViewing("sample.wmf");
}

TEST(Metafiles, ScaleDownWhatExceedsTheirCoordinates) {
  const GeoRect area{0, 0, 8'000'000, 2'000'000};
  const PictMetafile picture = DrawRecordMetafile(area, [](DrawContext& context) {
    DrawSetShadowMode(context, true);
    DrawRect(context, {6'000'000, 0, 8'000'000, 2'000'000});
  });
  // Metafile coordinates are signed 16-bit numbers, at most 32767. Both sides are divided by 250,
  // which keeps the shape at 4 to 1: 8000000 becomes 32000. The rectangle is the last quarter of
  // the width, columns 6 and 7 of 8.
  EXPECT_EQ(picture->extent, (Size{32000, 8000}));
  const ImageCanvas image({8, 2});
  PictPlayMetafile(DcOpenImage(image), *picture, {0, 0, 7, 1});
  EXPECT_THAT(Sketch(image), ElementsAre("......##", "......##"));
}

TEST(Metafiles, DamagedOnesAreRefusedOrPlayedHarmlessly) {
  const std::string sound = PictMetafileToPlaceable(*DrawRecordMetafile(kSampleArea, DrawSample));
  // In turn: the first byte missing, the 22-byte header with nothing after it, the end cut off,
  // and zero units to the inch, which leaves the extent undefined.
  EXPECT_FALSE(PictMetafileFromPlaceable(sound.substr(1)));
  EXPECT_FALSE(PictMetafileFromPlaceable(sound.substr(0, 22)));
  EXPECT_FALSE(PictMetafileFromPlaceable(sound.substr(0, sound.size() - 9)));
  EXPECT_FALSE(PictMetafileFromPlaceable(std::string(sound).replace(14, 2, 2, '\0')));

  int played = 0;
  // From 23, just past the header, steps of 22 stay on odd offsets, the high bytes of 16-bit
  // words, so \x7F turns a size or coordinate into one above 32000.
  for (size_t at = 23; at < sound.size(); at += 22) {
    const PictMetafile damaged =
        PictMetafileFromPlaceable(std::string(sound).replace(at, 1, "\x7F"));
    if (damaged) Played(*damaged);
    played += damaged != nullptr;
  }
  EXPECT_GT(played, 0);
}

// Two rows of three pixels; the colour table is blue, red.
std::string BmpOf(int bit_count, std::string_view bits, int compression = 0) {
  const int colors = bit_count <= 8 ? 2 : 0;
  std::string bmp = "BM";
  // The pixels start after a 14-byte file header, a 40-byte info header and 4 bytes for each
  // colour: at 62 with the table of two, at 54 without.
  const size_t offset = 14 + 40 + 4 * colors;
  for (size_t field : std::initializer_list<size_t>{offset + bits.size(), 0, offset, 40, 3, 2})
    AppendDword(bmp, field);
  for (int field : {1, bit_count}) AppendWord(bmp, field);
  for (int field : {compression, 0, 0, 0, colors, 0}) AppendDword(bmp, field);
  if (colors > 0) {
    for (Color color : {kBlue, kRed}) AppendDword(bmp, color);
  }
  return bmp += bits;
}

TEST(Bitmaps, LoadAtEveryDepthAndAreRefusedWhenCutShort) {
  using namespace std::string_view_literals;
  // BMP rows run from the bottom up and are padded to 4 bytes. In the first file \x80 is 1 0 0,
  // the lower row red, blue, blue, and \x60 is 0 1 1, the upper row blue, red, red. The compressed
  // file gives the lower row as three literal indices and the upper one as runs of one and two.
  const std::string files[] = {
      BmpOf(1, "\x80\0\0\0\x60\0\0\0"sv),
      BmpOf(4, "\x10\0\0\0\x01\x10\0\0"sv),
      BmpOf(8, "\1\0\0\0\0\1\1\0"sv),
      BmpOf(8, "\0\3\1\0\0\0\0\0\1\0\2\1\0\1"sv, /*compression=*/1),
      BmpOf(24, "\0\0\xFF\xFF\0\0\xFF\0\0...\xFF\0\0\0\0\xFF\0\0\xFF..."sv),
  };
  for (const std::string& file : files) {
    SCOPED_TRACE(&file - files);
    const PictBitmap bitmap = PictBitmapFromBmp(file);
    ASSERT_TRUE(bitmap);
    EXPECT_THAT(bitmap->pixels.colors, ElementsAre(kBlue, kRed, kRed, kRed, kBlue, kBlue));
    EXPECT_EQ(PictBitmapToBmp(*bitmap), file);
    EXPECT_EQ(PictDibToBitmap(PictBitmapFromPixels(bitmap->pixels)->dib)->pixels.colors,
              bitmap->pixels.colors);
    for (size_t size = 0; size < file.size(); ++size)
      EXPECT_FALSE(PictBitmapFromBmp(file.substr(0, size))) << size;
  }
}

TEST(Bitmaps, AreStretchedOrCentredAndCutOff) {
  const PictBitmap bitmap = PictBitmapFromPixels({{4, 1}, {kRed, kBlack, kRed, kBlack}});
  const ImageCanvas image({8, 2});
  DcDrawBitmap(DcOpenImage(image), *bitmap, {0, 0, 8, 1}, PictFit::kStretch);
  // The box is 2 wide and the bitmap 4, so one pixel is cut off on each side, leaving the black
  // and red in the middle.
  DcDrawBitmap(DcOpenImage(image), *bitmap, {3, 1, 5, 2}, PictFit::kCenter);
  EXPECT_THAT(Sketch(image), ElementsAre("oo##oo##", "...#o..."));
}

TEST(PdfPrinter, PrintsCopiesOnTheChosenPaperAndAnAbortedJobChangesNothing) {
  const PrinterSetup setup{
      .output_file = WriteScratch("out.pdf", "old"), .paper = "A5", .landscape = true};
  EXPECT_THAT(PrinterNames(), testing::Contains(kPdfPrinter));
  EXPECT_FALSE(PrintJob::Open({.name = "No such printer"}));
  const PrinterMetrics metrics = PrinterReadMetrics(setup).value();
  EXPECT_EQ(metrics.paper_mm, (Size{210, 148}));

  // The first pass drops its job without End; the second begins by checking that the old file is
  // untouched.
  for (const bool finish : {false, true}) {
    EXPECT_EQ(ReadBytes(setup.output_file), "old");
    const std::unique_ptr<PrintJob> job = PrintJob::Open(setup);
    DrawContext context = DrawContextCreate(
        DcOpenPrinter(job->canvas(), Rect::At({}, metrics.page_dots), metrics.dpi));
    context.dc.color = true;
    ASSERT_TRUE(job->Start("Sample"));
    job->SetCopies(2);
    DrawSample(context);
    ASSERT_TRUE(job->EndPage());
    ASSERT_TRUE(!finish || job->End());
  }

  ASSERT_EQ(system("pdfinfo out.pdf > out.txt && pdftotext out.pdf - >> out.txt"), 0);
  // One page was drawn, and two copies make two pages. A5 on its side, 210 by 148 mm, is 595 by
  // 420 points at 72 to the inch.
  EXPECT_THAT(ReadBytes(ScratchPath("out.txt")),
              AllOf(testing::ContainsRegex("Pages: +2"), HasSubstr("595 x 420"),
                    HasSubstr("Customer orders")));
  KeepForViewing("out.pdf");
}

}  // namespace
