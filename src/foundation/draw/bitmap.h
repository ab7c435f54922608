// Bitmaps from BMP files and model files. The program's own pictures are art (DcDrawArt).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "foundation/draw/draw_context.h"

struct PictBitmapData {
  std::string dib;  // header, colour table and bits, as they were read
  Pixels pixels;
};
// Never changed, so a copy shares it. Null for none, and for bytes that are refused.
using PictBitmap = std::shared_ptr<const PictBitmapData>;

PictBitmap PictDibToBitmap(std::string_view dib);
PictBitmap PictBitmapFromPixels(Pixels pixels);
// The bytes of a BMP file: the same after a header of 14 bytes.
PictBitmap PictBitmapFromBmp(std::string_view bytes);
std::string PictBitmapToBmp(const PictBitmapData& bitmap);

// A file that cannot be read or written is reported; one that holds no bitmap is not.
PictBitmap PictReadBmpFile(Window owner, std::string_view path);
[[nodiscard]] bool PictWriteBmpFile(Window owner, std::string_view path,
                                    const PictBitmapData& bitmap);

// Gives the rectangle, about its centre, the size that the bitmap has at true size.
void PictBitmapExtent(const PictBitmapData& bitmap, GeoRect& rect);

// Centred, it is cut off at `clip`, or else at the rectangle.
void DcDrawBitmap(const DcState& dc, const PictBitmapData& bitmap, const Rect& rect, PictFit fit,
                  std::optional<Rect> clip = {});
void DrawBitmap(const DrawContext& context, const PictBitmapData& bitmap, const GeoRect& rect,
                PictFit fit, std::optional<GeoRect> clip = {});
