/*
 * Keeps a growing table of distinct font descriptions and hands out their positions as Font
 * handles. A handle leads back to its description, which is then scaled into a device font for
 * drawing or turned into text for the settings and for display. The default text font and the
 * WYSIWYG switch are cached here, read from the settings on first use and dropped by
 * FontForgetSettings. Dropping them leaves the table alone, so handles given out earlier keep
 * their meaning.
 */
#include "foundation/draw/font.h"

#include <fmt/core.h>

#include <algorithm>
#include <deque>

#include "foundation/draw/dc.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/fonts.h"
#include "res/foundation/fonts.h"

namespace {

constexpr char kDefaultFace[] = "Arial";
constexpr int kDefaultSize = 8;
constexpr int kMinSize = 4;
constexpr int kMaxSize = 9999;
constexpr int kPointsPerInch = 72;

constexpr int kSizes[] = {4,   5,   6,   7,   8,   9,   10,  11,  12,  14, 16, 18,
                          20,  24,  28,  32,  36,  40,  48,  56,  64,  72, 80, 96,
                          112, 128, 144, 160, 176, 192, 208, 224, 240, 256};

struct StyleName {
  FontStyle style;
  char letter;
  StringId name;
};

// Table order is output order: FontFlagsToText and FontDescribe walk it, so "IB" is parsed but
// "BI" is written back.
constexpr StyleName kStyles[] = {
    {FontStyle::kNormal, 'N', str::kFontNormal},
    {FontStyle::kBold, 'B', str::kFontBold},
    {FontStyle::kItalic, 'I', str::kFontItalic},
    {FontStyle::kUnderline, 'U', str::kFontUnderline},
    {FontStyle::kStrikeout, 'S', str::kFontStrikeout},
};

std::deque<FontSpec> g_fonts;  // by number; a deque, since descriptions are handed out by reference
Font g_default_text;
std::optional<bool> g_wysiwyg;

int SizeFactor(FontSizeForm form) { return form == FontSizeForm::kDoubled ? 2 : 1; }

int PixelHeight(int points, double scale) {
  constexpr double kMaxHeight = 16000;
  const double exact = scale * points * kDisplayPixelsPerInch / kPointsPerInch;
  return static_cast<int>(std::clamp(scale == 1 ? exact : exact + 0.4, 1.0, kMaxHeight));
}

}  // namespace

// A handle is the entry's index plus one, so entries must not be removed, reordered or changed. An
// empty style and kNormal compare as different and get separate numbers, though they draw alike.
Font FontGet(const FontSpec& spec) {
  if (spec.face.empty()) return {};
  const auto index = static_cast<uint32_t>(std::ranges::find(g_fonts, spec) - g_fonts.begin());
  if (index == g_fonts.size()) g_fonts.push_back(spec);
  return {index + 1};
}

// A number past the end of the table is answered like no font, with the shared empty description.
const FontSpec& FontGetSpec(Font font) {
  static const FontSpec kNone;
  return font && font.number <= g_fonts.size() ? g_fonts[font.number - 1] : kNone;
}

DeviceFont FontCreateScaled(Font font, double scale) {
  const FontSpec& spec = FontGetSpec(font ? font : FontGetDialog());
  const Flags<FontStyle> style =
      spec.style.Has(FontStyle::kNormal) ? Flags<FontStyle>() : spec.style;
  return {.face = spec.face,
          .height = PixelHeight(spec.size, scale),
          .bold = style.Has(FontStyle::kBold),
          .italic = style.Has(FontStyle::kItalic),
          .underline = style.Has(FontStyle::kUnderline),
          .strikeout = style.Has(FontStyle::kStrikeout)};
}

Font FontGetDialog(Flags<FontStyle> style) {
  static const DeviceFont font = FaceOfDialogs();
  // Adding half the divisor rounds to the nearest point: at 96 pixels to the inch, 13 pixels is
  // 9.75 points and becomes 10.
  const int points =
      (font.height * kPointsPerInch + kDisplayPixelsPerInch / 2) / kDisplayPixelsPerInch;
  return FontGet({font.face, points, style});
}

// The first call always ends with a font, because FontReadSetting falls back to a description that
// has a face.
Font FontGetDefaultText() {
  if (!g_default_text) FontSetDefaultText(FontReadSetting("Text_Font"));
  return g_default_text;
}

// A description without a face is ignored and the earlier default stays.
void FontSetDefaultText(const FontSpec& spec) {
  if (const Font font = FontGet(spec)) g_default_text = font;
}

bool FontGetWysiwyg() {
  if (!g_wysiwyg) g_wysiwyg = ProfAppReadYesNo("Wysiwyg", true);
  return *g_wysiwyg;
}

void FontSetWysiwyg(bool on) { g_wysiwyg = on; }

void FontForgetSettings() {
  g_default_text = {};
  g_wysiwyg.reset();
}

const std::vector<std::string>& FontGetFaces() {
  static const std::vector<std::string> faces = [] {
    std::vector<std::string> names = FaceNames();
    // FontParseSpec cuts names to this length, so a longer one would not match its face after
    // being stored and read back.
    std::erase_if(names, [](const std::string& name) { return name.size() > kMaxFaceName; });
    std::ranges::sort(names, [](const std::string& a, const std::string& b) {
      return StrCollate(a, b, Case::kExact) < 0;
    });
    // Only neighbouring duplicates are removed, so the sort has to come first.
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
  }();
  return faces;
}

std::span<const int> FontGetSizes() { return kSizes; }

FontSpec FontValidateSpec(FontSpec spec) {
  if (spec.face.empty()) spec.face = kDefaultFace;
  if (spec.size < 1 || spec.size > kMaxSize) spec.size = kDefaultSize;
  return spec;
}

// The first comma ends the face. In doubled form "Arial,20,BI" gives Arial, 20 / 2 = 10 points,
// bold and italic.
std::optional<FontSpec> FontParseSpec(std::string_view text, FontSizeForm form) {
  const std::string line = StrNormalizeBlanks(text);
  const size_t comma = line.find(',');
  if (comma == std::string::npos) return {};
  const std::string face = StrTrim(StrTruncate(line.substr(0, comma), kMaxFaceName));
  const std::vector<std::string> words = StrTokens(line.substr(comma), ", ");
  if (face.empty() || words.empty()) return {};

  int written = StrToLong(words[0]);
  if (written < 2 * kMinSize || written > kMaxSize * SizeFactor(form)) written = kDefaultSize;
  return FontSpec{face, written / SizeFactor(form),
                  FontTextToFlags(words.size() > 1 ? words[1] : "")};
}

// Writes what FontParseSpec reads: Arial 10 in bold becomes "Arial,20,B" in doubled form. An empty
// style leaves out the second comma as well.
std::string FontFormatSpec(const FontSpec& spec, FontSizeForm form) {
  const std::string letters = FontFlagsToText(spec.style);
  return fmt::format("{},{}{}{}", spec.face, spec.size * SizeFactor(form),
                     letters.empty() ? "" : ",", letters);
}

FontSpec FontReadSetting(std::string_view key) {
  return FontParseSpec(ProfAppReadString(key), FontSizeForm::kDoubled)
      .value_or(FontSpec{kDefaultFace, kDefaultSize});
}

// No font writes nothing, so the stored value stays.
void FontWriteSetting(std::string_view key, Font font) {
  if (font) ProfAppWriteString(key, FontFormatSpec(FontGetSpec(font), FontSizeForm::kDoubled));
}

// Case is ignored and unknown letters are skipped.
Flags<FontStyle> FontTextToFlags(std::string_view letters) {
  Flags<FontStyle> style;
  for (char letter : letters) {
    for (const StyleName& known : kStyles) {
      if (known.letter == CharUpper(letter)) style.Set(known.style);
    }
  }
  // An N anywhere drops the other letters, so "BN" is plain normal.
  return style.Has(FontStyle::kNormal) ? FontStyle::kNormal : style;
}

std::string FontFlagsToText(Flags<FontStyle> style) {
  std::string letters;
  for (const StyleName& known : kStyles) {
    if (style.Has(known.style)) letters += known.letter;
  }
  return letters;
}

std::string FontDescribe(Font font) {
  if (!font) return {};
  const FontSpec& spec = FontGetSpec(font);
  // An empty style is named as normal here, whereas FontFlagsToText writes nothing for it.
  const bool normal = spec.style.Empty() || spec.style.Has(FontStyle::kNormal);
  const Flags<FontStyle> style = normal ? FontStyle::kNormal : spec.style;
  std::string text = fmt::format("{} {}", spec.face, spec.size);
  for (const StyleName& known : kStyles) {
    if (style.Has(known.style)) text += ", " + StrLoadRes(known.name);
  }
  return text;
}
