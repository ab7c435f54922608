// Colours as texts, and the pens and brushes that symbols hold.
//
// A Pen and a Brush are plain values: nobody counts or releases them. A file numbers those that
// it writes, and maps the numbers that it reads, with a std::map of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/graphics.h"

inline constexpr int kMaxPenWidth = 10;

// Reads "red green blue", a hexadecimal number after "0x" or "h", or a decimal one.
Color ColorParse(std::string_view text);
std::string ColorFormat(Color color);
// `fallback` when the key of the program's settings is absent or empty.
Color ColorReadSetting(std::string_view key, Color fallback);
void ColorWriteSetting(std::string_view key, Color color);

// Limits the width.
Pen PenGet(LineType type, Color color, int width = 0);
// An unknown type or hatch, or a pattern, gives a solid brush.
Brush BrushGet(FillType type, Color color, Hatch hatch = Hatch::kHorizontal);
