// Packed device-independent bitmaps: a header, a colour table and the bits.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics.h"

// Where the bits begin. None for a header that makes no sense.
std::optional<size_t> PictDibBitsOffset(std::string_view dib);
// Takes 1, 4, 8, 16, 24 and 32 bits to the pixel, run lengths and bit fields. None for a bitmap
// that is damaged or cut short.
std::optional<Pixels> PictDibDecode(std::string_view dib);
// With 24 bits to the pixel.
std::string PictDibEncode(const Pixels& pixels);
