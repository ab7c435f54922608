// The plain drawing symbols: lines, texts, and the boxes that can carry a text.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "diagram/links/routing.h"
#include "diagram/symbol.h"
#include "foundation/draw/dc_text.h"

struct LineSymbol : SymObject {
  LineSymbol(GeoPoint from, GeoPoint to);

  Routing routing = Routing::kFree;
};

// Also the record of rectangles, ellipses and ovals.
struct TextSymbol : SymObject {
  TextSymbol(SymClassId id, const GeoRect& rect);

  std::string text;
  Font font;  // none: drawn in the default text font, and never fitted
  DcTextFlags format;
};

struct OvalSymbol : TextSymbol {
  using TextSymbol::TextSymbol;

  int32_t corner_width = 0;
  int32_t corner_height = 0;
};

std::unique_ptr<LineSymbol> SymCreateLine(GeoPoint from, GeoPoint to);
std::unique_ptr<TextSymbol> SymCreateRectangle(const GeoRect& rect);
std::unique_ptr<TextSymbol> SymCreateEllipse(const GeoRect& rect);
// With corner sizes of 0 the drawing chooses them.
std::unique_ptr<OvalSymbol> SymCreateOval(const GeoRect& rect, int32_t corner_width = 0,
                                          int32_t corner_height = 0);
// Without a font it takes the default text font.
std::unique_ptr<TextSymbol> GobjTextCreate(const GeoRect& rect, std::string_view text, Font font,
                                           DcTextFlags format);

// These mark the symbol changed.
void TextSetString(TextSymbol& symbol, std::string_view text);
void GobjTextSetFont(TextSymbol& symbol, Font font);
void TextSetFontStyle(DrawContext* context, TextSymbol& symbol, Flags<FontStyle> style);
// Replaces the horizontal placement, the vertical one or both, as far as `format` names them.
void TextSetFormat(DrawContext* context, TextSymbol& symbol, DcTextFlags format);

void TextDraw(DrawContext& context, const TextSymbol& symbol);
// The rectangle that fits the text with its margins.
GeoRect TextMeasure(DrawContext& context, const TextSymbol& symbol);
// `rect` resized about its centre to the text's size at 100 %.
GeoRect TextFitRect(DrawContext& context, std::string_view text, Font font, GeoRect rect);
