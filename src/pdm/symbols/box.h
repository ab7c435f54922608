// What the symbol classes of this folder share. Tables and views are boxes: a title over lines.
// Their texts are measured at true size, so that a box keeps its layout at every zoom.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "diagram/symbol_class.h"
#include "foundation/draw/draw_context.h"
#include "pdm/symbols/display.h"

// Above and below a rule that is drawn across a box.
inline constexpr int32_t kBoxRuleMargin = 75;
// Between the fields of a line.
inline constexpr int32_t kBoxFieldGap = 600;

void PdmSymRegisterTable();
void PdmSymRegisterView();
void PdmSymRegisterReference();

// For measuring symbols that no window shows.
DrawContext PdmSymMeasuringContext();

// With all but the operations that draw, measure and duplicate.
SymClass BoxInitClass(SymClassId id, std::string name, Color back_color);
// A symbol like `source` that shows `object`.
std::unique_ptr<SymObject> BoxDuplicate(const SymObject& source, DictObject& object,
                                        GobjContainer& diagram);

int32_t BoxLineHeight(const DrawContext& context, Font font);
// 0 for an empty text.
int32_t BoxTextWidth(const DrawContext& context, Font font, std::string_view text);
std::string BoxTitle(const SymObject& symbol);

// Draws the title and the rule below it, and gives the room that is left for the lines, normalised.
// Nothing when there is none, or when they would be too small to make out.
std::optional<GeoRect> BoxDrawTitle(DrawContext& context, const SymObject& symbol, Font title_font,
                                    Font line_font);
// At the top left of `room`, from `indent` on.
void BoxDrawText(DrawContext& context, const SymObject& symbol, Font font, GeoRect room,
                 int32_t indent, std::string_view text);

// The symbol's rectangle made to hold `contents`. A small box keeps the proportions of its class.
GeoRect BoxFit(const SymObject& symbol, GeoSize contents, int32_t least_height);
