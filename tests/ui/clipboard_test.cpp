/*
 * Tests the clipboard in a running application by setting data under a name or as a picture,
 * bitmap or text and reading it back. A set without kAdd replaces what was there, so the order of
 * the sets decides what is left to read. Kept data is held by pointer and goes through its encoder
 * when its bytes are asked for.
 */
#include "ui/clipboard.h"

#include <memory>
#include <string>

#include "platform/clipboard.h"
#include "support/driver.h"

namespace {

using Clipboard = AppTest;

TEST_F(Clipboard, FormatsAccumulateUntilItIsEmptied) {
  app.Start();
  // The length is given because the bytes hold a NUL, at which a string built from the bare
  // literal would end.
  const std::string objects("a\0\xFF", 3);
  const Pixels pixels{{2, 1}, {0x102030, kWhite}};
  ClipSetData("PDM Objects", objects);
  // A query without a name does not count data stored under a private name.
  EXPECT_FALSE(ClipHasFormat());
  ClipSetData(PictBitmapFromPixels(pixels), ClipCopy::kAdd);
  ClipSetText("text", ClipCopy::kAdd);
  EXPECT_EQ(ClipGetData("PDM Objects"), objects);
  // The bitmap is returned although the text was added after it.
  EXPECT_EQ(std::get<PictBitmap>(ClipGetData())->pixels.colors, pixels.colors);

  ClipSetText("caf\xE9\r\nbar");
  EXPECT_FALSE(ClipHasFormat("PDM Objects"));
  EXPECT_EQ(std::get<std::string>(ClipGetData()), "caf\xE9\r\nbar");
}

TEST_F(Clipboard, KeptBytesAreReadAsKeptHereAndEncodedForOthersOnceAsked) {
  app.Start();
  const auto kept = std::make_shared<const std::string>("kept\0bytes", 10);
  int encoded = 0;
  ClipSetKeptData("PDM Objects", kept, [&](std::string_view bytes) {
    ++encoded;
    // Reversing the bytes makes the encoded form differ from the kept one, so a getter that mixed
    // them up would show.
    return std::string(bytes.rbegin(), bytes.rend());
  });
  ClipSetText("text", ClipCopy::kAdd);
  EXPECT_EQ(encoded, 0);
  EXPECT_TRUE(ClipHasFormat("PDM Objects"));
  EXPECT_EQ(ClipGetKeptData("PDM Objects"), kept);
  EXPECT_EQ(ClipGetData("PDM Objects"), std::string(kept->rbegin(), kept->rend()));
  // The second read reuses the first encoding, which keeps the count at 1.
  EXPECT_EQ(ClipGetData("PDM Objects"), std::string(kept->rbegin(), kept->rend()));
  EXPECT_EQ(encoded, 1);

  // Bytes given as they are take the place of kept ones.
  ClipSetData("PDM Objects", "given", ClipCopy::kAdd);
  EXPECT_EQ(ClipGetKeptData("PDM Objects"), nullptr);
  EXPECT_EQ(ClipGetData("PDM Objects"), "given");
  ClipSetKeptData("PDM Objects", kept, [](std::string_view bytes) { return std::string(bytes); });
  ClipSetText("other");
  EXPECT_EQ(ClipGetKeptData("PDM Objects"), nullptr);
  EXPECT_FALSE(ClipHasFormat("PDM Objects"));
}

TEST_F(Clipboard, AMetafileIsAlsoAnImageForOtherPrograms) {
  app.Start();
  const PictMetafile picture = DrawRecordMetafile({0, 0, 7200, 3600}, [](DrawContext&) {});
  ASSERT_TRUE(ClipSetData(picture));
  EXPECT_EQ(std::get<PictMetafile>(ClipGetData())->bits, picture->bits);
  // The frame is 7200 units wide and must come out as one display inch, give or take a pixel of
  // rounding.
  EXPECT_NEAR(ClipboardImage().value().size.width, kDisplayPixelsPerInch, 1);
}

}  // namespace
