// Fonts as the program describes and stores them, and the faces on offer.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/flags.h"
#include "platform/graphics.h"

// kNormal overrides the others.
enum class FontStyle { kNormal = 1, kBold = 2, kItalic = 4, kUnderline = 8, kStrikeout = 0x10 };

inline constexpr int kMaxFaceName = 32;

struct FontSpec {
  std::string face;  // kept even if this system lacks it; a substitute is then drawn
  int size = 0;      // in points
  Flags<FontStyle> style;

  bool operator==(const FontSpec&) const = default;
};

// Stands for a description: equal descriptions give the same font. It is valid for the whole run,
// so nobody counts or releases it. Its number, from 1, serves to name it in a file.
using Font = SystemHandle<struct FontTag>;

// No font for an empty face.
Font FontGet(const FontSpec& spec);
// An empty description for no font.
const FontSpec& FontGetSpec(Font font);
// For the screen at `scale` times its size. No font gives that of dialogs.
DeviceFont FontCreateScaled(Font font, double scale);
// The font that controls write in.
Font FontGetDialog(Flags<FontStyle> style = {});

// The font of new texts: the setting "Text_Font", until it is set (in memory only).
Font FontGetDefaultText();
void FontSetDefaultText(const FontSpec& spec);
// The setting "Wysiwyg", likewise. Printers offer the same faces as the display.
bool FontGetWysiwyg();
void FontSetWysiwyg(bool on);
// The default text font and the WYSIWYG switch are read from the settings again at their next use.
void FontForgetSettings();

// Sorted by name. Every face is scalable.
const std::vector<std::string>& FontGetFaces();
// The sizes offered for each face, ascending.
std::span<const int> FontGetSizes();
// Makes a description from a file usable: no face becomes Arial, an impossible size 8.
[[nodiscard]] FontSpec FontValidateSpec(FontSpec spec);

// The settings hold twice the size.
enum class FontSizeForm { kPoints, kDoubled };

// "face,size" and optionally ",letters". None without a face or a size.
std::optional<FontSpec> FontParseSpec(std::string_view text, FontSizeForm form);
std::string FontFormatSpec(const FontSpec& spec, FontSizeForm form);
// Arial 8 when the key of the program's settings is absent or unreadable.
FontSpec FontReadSetting(std::string_view key);
void FontWriteSetting(std::string_view key, Font font);
// The letters are N, B, I, U and S.
Flags<FontStyle> FontTextToFlags(std::string_view letters);
std::string FontFlagsToText(Flags<FontStyle> style);
// "Arial 10, Bold, Italic".
std::string FontDescribe(Font font);
