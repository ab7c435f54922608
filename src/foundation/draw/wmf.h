// The WMF format: its records, and the recorder and the player behind metafile.h.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/canvas.h"

// A record is its length in words (32 bits), one of these, and its parameters. Most records hold
// theirs in reverse: y before x, the last point first.
enum class WmfRecord : uint16_t {
  kEnd = 0x0000,
  kSaveDc = 0x001E,
  kCreatePalette = 0x00F7,
  kSetBkMode = 0x0102,
  kRestoreDc = 0x0127,
  kSelectObject = 0x012D,
  kSetTextAlign = 0x012E,
  kCreateDibBrush = 0x0142,
  kDeleteObject = 0x01F0,
  kCreatePatternBrush = 0x01F9,
  kSetBkColor = 0x0201,
  kSetTextColor = 0x0209,
  kSetWindowOrigin = 0x020B,
  kSetWindowExtent = 0x020C,
  kLineTo = 0x0213,
  kMoveTo = 0x0214,
  kCreatePen = 0x02FA,
  kCreateFont = 0x02FB,
  kCreateBrush = 0x02FC,
  kPolygon = 0x0324,
  kPolyline = 0x0325,
  kIntersectClip = 0x0416,
  kEllipse = 0x0418,
  kRectangle = 0x041B,
  kTextOut = 0x0521,
  kPolyPolygon = 0x0538,
  kRoundRect = 0x061C,
  kPatternFill = 0x061D,
  kCreateRegion = 0x06FF,
  kArc = 0x0817,
  kPie = 0x081A,
  kChord = 0x0830,
  kDibCopy = 0x0940,
  kExtTextOut = 0x0A32,
  kDibStretchCopy = 0x0B41,
  kStretchDib = 0x0F43,
};

namespace wmf {
inline constexpr int kHeaderWords = 9;
inline constexpr int kRecordHeadWords = 3;
inline constexpr int kTransparent = 1;
inline constexpr int kOpaque = 2;
inline constexpr int kNormalWeight = 400;
inline constexpr int kBoldWeight = 700;
inline constexpr size_t kFaceBytes = 32;
inline constexpr uint32_t kCopySource = 0x00CC0020;

// Each by its number in the file.
inline constexpr LineType kPenStyles[] = {LineType::kSolid,      LineType::kDash,
                                          LineType::kDot,        LineType::kDashDot,
                                          LineType::kDashDotDot, LineType::kNull};
inline constexpr FillType kBrushStyles[] = {FillType::kSolid, FillType::kHollow,
                                            FillType::kHatched};
}  // namespace wmf

// A file holds blue in the high byte, so this converts either way.
constexpr Color WmfSwapColor(Color color) {
  return (color & 0xFF) << 16 | (color & 0xFF00) | (color >> 16 & 0xFF);
}

// The header and records of what `draw` draws. The picture shows `window`, which is scaled down if
// it exceeds the format's 16-bit coordinates. Clipping, inversion and art are not recorded.
std::string WmfRecordDrawing(const Rect& window,
                             const std::function<void(std::shared_ptr<Canvas>)>& draw);

// True when the bits begin with a header and each record lies within them.
bool WmfIsSound(std::string_view bits);
bool WmfSetsWindow(std::string_view bits);
// Stretches the picture's window onto `viewport`. `window` holds until the records set another.
// Unknown and damaged records are skipped.
void WmfPlay(std::string_view bits, const Rect& window, const Rect& viewport, Canvas& canvas);
