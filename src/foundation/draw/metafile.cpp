/*
 * Turns drawings into metafile pictures, plays them on a canvas, and converts them to and from
 * placeable files. Recording runs the caller's callback on a context whose canvas is the recorder
 * of wmf.h, and playing hands the stored bits to WmfPlay with a viewport in device pixels. Lengths
 * pass through several units on the way: model units, hundredths of a millimetre in the extent,
 * and a placeable header's own units per inch.
 */
#include "foundation/draw/metafile.h"

#include <algorithm>
#include <cstdlib>

#include "foundation/draw/bytes.h"
#include "foundation/draw/wmf.h"
#include "foundation/file_stream.h"
#include "platform/window.h"

namespace {

constexpr uint32_t kPlaceableKey = 0x9AC6CDD7;
constexpr size_t kPlaceableHeaderSize = 22;
constexpr int kPlaceableUnitsPerInch = 720;
constexpr int kExtentUnitsPerInch = 2540;
constexpr int64_t kLargestExtent = 32000;

// Keeps the proportions.
Size CappedExtent(int64_t width, int64_t height) {
  // The divisor is at least kLargestExtent, so sizes within it come out unchanged. 64000 by 16000
  // becomes 32000 by 8000, and a side of zero becomes 1.
  const int64_t divisor = std::max({width, height, kLargestExtent});
  const auto capped = [&](int64_t side) {
    return std::max(1, static_cast<int>(side * kLargestExtent / divisor));
  };
  return {capped(width), capped(height)};
}

int32_t Convert(int32_t length, int from_per_inch, int to_per_inch) {
  return GeoRound(1.0 * length * to_per_inch / from_per_inch);
}

Rect WithFarEdges(const Rect& rect) {
  return {rect.left, rect.top, rect.right + 1, rect.bottom + 1};
}

// From the start of a placeable header.
Rect ReadBox(ByteReader& in) {
  in.Bytes(6);  // the key and a handle
  return {in.Short(), in.Short(), in.Short(), in.Short()};
}

// The canvas is left for DrawRecordMetafile to fill in: the recorder needs the window in pixels,
// and that is worked out with this context.
DrawContext RecordingContext(const GeoRect& area) {
  constexpr double kUnits = 1.0 * kModelUnitsPerInch / kDisplayPixelsPerInch;
  DcState dc = DcOpen({});
  dc.kind = DcKind::kMetafile;
  dc.page = {0, 0, GeoRound(GeoRectWidth(area) / kUnits), GeoRound(GeoRectHeight(area) / kUnits)};
  DcResetState(dc);
  DrawContext context{.dc = dc};
  DrawContextFitWindow(context, GeoRectCenter(area));
  return context;
}

}  // namespace

PictMetafile DrawRecordMetafile(const GeoRect& area,
                                const std::function<void(DrawContext&)>& draw) {
  DrawContext context = RecordingContext(area);
  std::string bits = WmfRecordDrawing(WithFarEdges(DrawToDevice(context, area)),
                                      [&](std::shared_ptr<Canvas> canvas) {
                                        context.dc.canvas = std::move(canvas);
                                        draw(context);
                                      });
  const Size extent =
      CappedExtent(Convert(GeoRectWidth(area), kModelUnitsPerInch, kExtentUnitsPerInch),
                   Convert(GeoRectHeight(area), kModelUnitsPerInch, kExtentUnitsPerInch));
  return std::make_shared<PictMetafileData>(extent, std::move(bits));
}

void PictMetafileExtent(const PictMetafileData& picture, GeoRect& rect) {
  GeoRectSetWidth(rect, Convert(picture.extent.width, kExtentUnitsPerInch, kModelUnitsPerInch));
  GeoRectSetHeight(rect, Convert(picture.extent.height, kExtentUnitsPerInch, kModelUnitsPerInch));
}

void PictPlayMetafile(const DcState& dc, const PictMetafileData& picture, const Rect& rect) {
  if (!dc.canvas) return;
  // Normalized first, since adding one to the far edges of a reversed rectangle would shrink it.
  const Rect viewport = WithFarEdges(DcNormalizeRect(rect));
  const DcClip clip(dc, viewport);
  ByteReader header(picture.header_sets_window ? picture.header : "");
  WmfPlay(picture.bits, ReadBox(header), viewport, *dc.canvas);
}

void DrawMetafile(const DrawContext& context, const PictMetafileData& picture,
                  const GeoRect& rect) {
  PictPlayMetafile(context.dc, picture, DrawToDevice(context, rect));
}

PictMetafile PictMetafileFromPlaceable(std::string_view bytes) {
  ByteReader in(bytes);
  // A second reader looks at the key, so that `in` is still at the start, where ReadBox expects
  // it.
  if (ByteReader(bytes).Dword() != kPlaceableKey) return {};
  const Rect box = ReadBox(in);
  const int units_per_inch = in.Word();
  in.Bytes(6);  // reserved, and a checksum that many writers get wrong
  // Zero units would divide by zero below, and a box without width or height gives no proportions.
  if (units_per_inch == 0 || box.Width() == 0 || box.Height() == 0) return {};
  if (!WmfIsSound(in.rest())) return {};
  // The box may run backwards, hence the absolute values. A width of 1440 at 1440 units per inch
  // gives 2540, one inch. Sides of 16-bit corners keep the product within an int.
  const Size extent = CappedExtent(std::abs(box.Width()) * kExtentUnitsPerInch / units_per_inch,
                                   std::abs(box.Height()) * kExtentUnitsPerInch / units_per_inch);
  return std::make_shared<PictMetafileData>(extent, std::string(in.rest()),
                                            std::string(bytes.substr(0, kPlaceableHeaderSize)),
                                            !WmfSetsWindow(in.rest()));
}

std::string PictMetafileToPlaceable(const PictMetafileData& picture) {
  // A picture that was read goes back byte for byte, with the checksum it came with.
  if (!picture.header.empty()) return picture.header + picture.bits;
  const auto units = [](int extent) {
    // The largest extent, 32000, becomes 9071, which fits a signed word. The minimum of 1 matters
    // because PictMetafileFromPlaceable refuses a box with an empty side.
    return std::max(1, Convert(extent, kExtentUnitsPerInch, kPlaceableUnitsPerInch));
  };
  std::string header;
  AppendDword(header, kPlaceableKey);
  // After the key: the handle, the box from left to bottom, the units per inch and two reserved
  // words.
  for (int word : {0, 0, 0, units(picture.extent.width), units(picture.extent.height),
                   kPlaceableUnitsPerInch, 0, 0}) {
    AppendWord(header, word);
  }
  int checksum = 0;
  // The exclusive or of the ten words so far; the checksum itself brings the header to 22 bytes.
  for (ByteReader in(header); !in.rest().empty();) checksum ^= in.Word();
  AppendWord(header, checksum);
  return header + picture.bits;
}

PictMetafile PictReadPlaceableFile(Window owner, std::string_view path) {
  const WaitCursor wait;
  return PictMetafileFromPlaceable(FileReadAll(owner, path).value_or(""));
}

bool PictWritePlaceableFile(Window owner, std::string_view path, const PictMetafileData& picture) {
  const WaitCursor wait;
  return FileWriteAll(owner, path, PictMetafileToPlaceable(picture));
}
