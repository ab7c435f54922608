/*
 * Converts bitmaps between BMP files, device-independent bitmaps and decoded pixels, and draws
 * them. A bitmap keeps both forms side by side: writing a file copies the stored bytes, while
 * drawing and measuring use the pixels. What is read from a file passes through PictBitmapFromBmp
 * to PictDibToBitmap, which refuses bytes that do not decode by returning null.
 */
#include "foundation/draw/bitmap.h"

#include "foundation/draw/bytes.h"
#include "foundation/draw/dib.h"
#include "foundation/file_stream.h"
#include "platform/window.h"

namespace {

constexpr std::string_view kBmpSignature = "BM";
constexpr size_t kBmpHeaderSize = 14;

}  // namespace

PictBitmap PictDibToBitmap(std::string_view dib) {
  std::optional<Pixels> pixels = PictDibDecode(dib);
  if (!pixels) return {};
  return std::make_shared<PictBitmapData>(std::string(dib), std::move(*pixels));
}

PictBitmap PictBitmapFromPixels(Pixels pixels) {
  if (pixels.colors.empty()) return {};
  std::string dib = PictDibEncode(pixels);
  return std::make_shared<PictBitmapData>(std::move(dib), std::move(pixels));
}

// A file too short for its header needs no test of its own: the reader gives a short signature,
// which is refused, or zeros for the numbers.
PictBitmap PictBitmapFromBmp(std::string_view bytes) {
  ByteReader in(bytes);
  if (in.Bytes(kBmpSignature.size()) != kBmpSignature) return {};
  in.Bytes(8);  // the file's size and two reserved words
  const size_t bits_in_file = in.Dword();
  std::string dib(in.rest());
  const std::optional<size_t> bits = PictDibBitsOffset(dib);
  if (!bits) return {};
  // Some writers leave a gap before the bits.
  const size_t packed = kBmpHeaderSize + *bits;
  // With the bits at 40 in the DIB, packed is 54; a file that puts them at 64 loses the 10 bytes
  // from 40 on, so that the bits follow the colour table directly. The upper bound keeps the
  // erased range inside the DIB.
  if (bits_in_file > packed && bits_in_file < bytes.size()) dib.erase(*bits, bits_in_file - packed);
  return PictDibToBitmap(dib);
}

// The offset is worked out from the DIB, which has no gap, and not taken from the file it came
// from.
std::string PictBitmapToBmp(const PictBitmapData& bitmap) {
  std::string bytes(kBmpSignature);
  AppendDword(bytes, kBmpHeaderSize + bitmap.dib.size());
  AppendDword(bytes, 0);
  AppendDword(bytes, kBmpHeaderSize + PictDibBitsOffset(bitmap.dib).value_or(0));
  return bytes + bitmap.dib;
}

PictBitmap PictReadBmpFile(Window owner, std::string_view path) {
  const WaitCursor wait;
  // A failed read becomes empty bytes, which lack the signature and so give null.
  return PictBitmapFromBmp(FileReadAll(owner, path).value_or(""));
}

bool PictWriteBmpFile(Window owner, std::string_view path, const PictBitmapData& bitmap) {
  const WaitCursor wait;
  return FileWriteAll(owner, path, PictBitmapToBmp(bitmap));
}

void PictBitmapExtent(const PictBitmapData& bitmap, GeoRect& rect) {
  // Model units in one display pixel. The 1.0 keeps the division from being done in whole numbers.
  constexpr double kUnits = 1.0 * kModelUnitsPerInch / kDisplayPixelsPerInch;
  GeoRectSetWidth(rect, GeoRound(bitmap.pixels.size.width * kUnits));
  GeoRectSetHeight(rect, GeoRound(bitmap.pixels.size.height * kUnits));
}

void DcDrawBitmap(const DcState& dc, const PictBitmapData& bitmap, const Rect& rect, PictFit fit,
                  std::optional<Rect> clip) {
  if (!dc.canvas) return;
  const Rect box = DcNormalizeRect(rect);
  // Stretched pixels fill the box exactly, so `clip` plays no part here.
  if (fit == PictFit::kStretch) return dc.canvas->Bitmap(box, bitmap.pixels);
  // Has to live until the drawing is done, since its destructor puts the canvas's former clip
  // back. A bitmap larger than the box would otherwise spill over its edges.
  const DcClip clipped(dc, clip.value_or(box));
  dc.canvas->Bitmap(DcCenteredIn(box, bitmap.pixels.size), bitmap.pixels);
}

void DrawBitmap(const DrawContext& context, const PictBitmapData& bitmap, const GeoRect& rect,
                PictFit fit, std::optional<GeoRect> clip) {
  DcDrawBitmap(context.dc, bitmap, DrawToDevice(context, rect), fit,
               DrawToDevice(context, clip.value_or(rect)));
}
