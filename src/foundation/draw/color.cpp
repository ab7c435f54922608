/*
 * Reads and writes colours as text and builds pens and brushes within their permitted values.
 * Colours hold red in the high byte of 24 bits, then green, then blue, and ColorFormat writes the
 * three-number form that ColorParse reads back. The settings functions add only the key and the
 * fallback.
 */
#include "foundation/draw/color.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>

#include "foundation/settings.h"
#include "foundation/text.h"

namespace {

Color ParseHex(std::string_view digits) {
  Color color = kBlack;
  const char* end = digits.data() + digits.size();
  // One stray character makes the whole number white. With no digits, or with too many for a
  // Color, the value stays black.
  return std::from_chars(digits.data(), end, color, 16).ptr == end ? color : kWhite;
}

Color Component(std::string_view word) { return static_cast<uint16_t>(StrToLong(word)); }

}  // namespace

Color ColorParse(std::string_view text) {
  // Lower case lets the prefixes match "0X" and "H" too.
  const std::vector<std::string> words = StrTokens(StrLower(text), " \t\r\n");
  if (words.empty()) return kWhite;
  if (words.size() >= 3) {
    // "255 128 0" gives 0xFF0000 + 0x8000 + 0 = 0xFF8000. Words after the third are ignored; with
    // just two, the first is read as a whole colour.
    return (Component(words[0]) << 16) + (Component(words[1]) << 8) + Component(words[2]);
  }
  const std::string_view word = words[0];
  for (std::string_view prefix : {"0x", "h"}) {
    if (word.starts_with(prefix)) return ParseHex(word.substr(prefix.size()));
  }
  return static_cast<Color>(StrToLong(word));
}

std::string ColorFormat(Color color) {
  return fmt::format("{} {} {}", color >> 16 & 0xFF, color >> 8 & 0xFF, color & 0xFF);
}

Color ColorReadSetting(std::string_view key, Color fallback) {
  const std::string text = ProfAppReadString(key);
  // Tested before parsing, since ColorParse would turn an empty text into white and not into the
  // fallback.
  return text.empty() ? fallback : ColorParse(text);
}

void ColorWriteSetting(std::string_view key, Color color) {
  ProfAppWriteString(key, ColorFormat(color));
}

Pen PenGet(LineType type, Color color, int width) {
  // A width of -3 becomes 0, and 25 becomes 10.
  return {type, color, std::clamp(width, 0, kMaxPenWidth)};
}

Brush BrushGet(FillType type, Color color, Hatch hatch) {
  // The range test relies on the hatches being numbered without gaps between these two.
  const bool known_hatch = hatch >= Hatch::kHorizontal && hatch <= Hatch::kDiagonalCross;
  if (type == FillType::kHatched && known_hatch) return {type, color, hatch};
  return {type == FillType::kHollow ? type : FillType::kSolid, color};
}
