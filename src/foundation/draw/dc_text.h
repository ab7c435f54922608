// Measuring, wrapping and drawing text on a device context, at its text scale.
//
// Measuring needs no canvas and selects nothing. No font there stands for the one selected.
#pragma once

#include <string_view>

#include "foundation/draw/dc.h"

// Stored with text symbols. Without a known alignment a text goes to the top left.
enum class TextFlag {
  kLeft = 1,
  kCenter = 2,
  kRight = 4,
  kTop = 0x10,
  kMiddle = 0x20,
  kBottom = 0x40,
  kSingleLine = 0x100,
  kNoClip = 0x400,  // heeded from a quarter of the true size
  kOpaque = 0x800,
  kWordWrap = 0x1000,
};
using DcTextFlags = Flags<TextFlag>;

inline constexpr DcTextFlags kTextHorizontalMask = DcTextFlags::FromBits(0x0F);
inline constexpr DcTextFlags kTextVerticalMask = DcTextFlags::FromBits(0xF0);

// In the units of whatever measured.
struct TextMetrics {
  int average_width = 0;
  int line_height = 0;
  int ascent = 0;
  int descent = 0;
  int external_leading = 0;
};

// Except on a printer an extent is a tenth wider than the text, so that it fits at any zoom.
enum class ExtraWidth { kAdd, kNone };

// No font changes nothing.
void DcSelectFont(DcState& dc, Font font);
void DcRestoreFont(DcState& dc);

TextMetrics DcGetTextMetrics(const DcState& dc, Font font = {});
// The exact width of one line.
int DcGetTextWidth(const DcState& dc, Font font, std::string_view line);
Size DcGetTextExtent(const DcState& dc, Font font, std::string_view text,
                     ExtraWidth extra = ExtraWidth::kAdd);
int DcGetTextBlockHeight(const DcState& dc, Font font, std::string_view text);
// Here a final line end adds a line. A word wider than `width` is not broken.
Size DcMeasureWrappedText(const DcState& dc, Font font, std::string_view text, int width);

// These draw in the selected font, and leave the text colour black and the background opaque.
void DcDrawText(DcState& dc, const Rect& rect, std::string_view text, DcTextFlags flags);
// Ignores kSingleLine.
void DcDrawTextBlock(DcState& dc, const Rect& rect, std::string_view text, DcTextFlags flags);
// One line from its top left corner, unclipped. The text colour stays.
void DcTextOut(const DcState& dc, Point corner, std::string_view line);
