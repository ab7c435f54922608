/*
 * Gives the box symbols their common class settings, measures their texts, draws title, rule and
 * lines, and computes the rectangle that a box needs. Heights grow upwards here: y2 is the top
 * edge, so the title hangs from y2 and the lines get what is left down to y1. BoxDrawTitle comes
 * first when drawing, since the rectangle it returns is the room for the lines that BoxDrawText
 * fills.
 */
#include "pdm/symbols/box.h"

#include <algorithm>

#include "diagram/synonyms.h"
#include "model/object_symbols.h"

namespace {

constexpr GeoSize kDefaultSize{5600, 4400};
constexpr int32_t kTitleMargin = 150;
// On the screen a line of fewer pixels is only a smudge, and a whole model has very many.
constexpr int kLeastLinePixels = 3;

GeoRect Resized(GeoRect rect, GeoSize size) {
  rect = GeoRectNormalize(rect);
  GeoRectSetWidth(rect, size.width);
  GeoRectSetHeight(rect, size.height);
  return rect;
}

std::optional<GeoRect> NaturalSize(DrawContext&, const SymObject& symbol) {
  return Resized(symbol.rect, {symbol.sym_class.default_width, symbol.sym_class.default_height});
}

// Only the screen is tested, after scaling to device pixels; other kinds of device get their text
// however small it is.
bool IsLegible(const DrawContext& context, int32_t line_height) {
  return context.dc.kind != DcKind::kScreen ||
         GeoXformScaleSize({0, line_height}, context.to_device).height >= kLeastLinePixels;
}

void DrawText(DrawContext& context, const SymObject& symbol, Font font, const GeoRect& rect,
              std::string_view text, TextFlag alignment) {
  DrawSelectFont(context, font);
  DrawSetTextColor(context, symbol.text_color);
  DrawTextInRect(context, rect, text, {alignment, TextFlag::kTop, TextFlag::kSingleLine});
}

// A box that is too low has its title in its upper half.
GeoRect TitleRect(const GeoRect& box, int32_t height) {
  // With a title height of 300, a box from 0 to 4400 has its middle at 2200 and its title from
  // 3950 to 4250. In a box only 600 high the title would begin at 150, below the middle, so it
  // takes 300 to 525 instead.
  const int32_t middle = GeoRectCenter(box).y;
  const int32_t bottom = box.y2 - kTitleMargin - height;
  if (middle > bottom) return {box.x1, middle, box.x2, box.y2 - kBoxRuleMargin};
  return {box.x1, bottom, box.x2, box.y2 - kTitleMargin};
}

}  // namespace

DrawContext PdmSymMeasuringContext() { return DrawContextCreate(DcOpen({})); }

SymClass BoxInitClass(SymClassId id, std::string name, Color back_color) {
  SymClass box = SymInitClass(id, std::move(name));
  box.default_width = kDefaultSize.width;
  box.default_height = kDefaultSize.height;
  box.back_color = back_color;
  box.synonyms_allowed = true;
  box.copyable = true;
  box.methods.destroy = SymDeleteWithObject;
  box.methods.natural_size = NaturalSize;
  return box;
}

std::unique_ptr<SymObject> BoxDuplicate(const SymObject& source, DictObject& object,
                                        GobjContainer& diagram) {
  auto copy = std::make_unique<SymObject>(source.class_id);
  SymCopyAttributes(*copy, source);
  ObjAttachSymbol(object, *copy, &diagram);
  return copy;
}

int32_t BoxLineHeight(const DrawContext& context, Font font) {
  return DrawGetTextBlockHeightUnscaled(context, font, " ");
}

int32_t BoxTextWidth(const DrawContext& context, Font font, std::string_view text) {
  return text.empty() ? 0 : DrawGetTextExtentUnscaled(context, font, text).width;
}

std::string BoxTitle(const SymObject& symbol) {
  const DictObject& object = *symbol.object.Get();
  return SynonymAppendOrdinal(PdmShownText(PdmDisplayOf(object.Model()), object), symbol);
}

std::optional<GeoRect> BoxDrawTitle(DrawContext& context, const SymObject& symbol, Font title_font,
                                    Font line_font) {
  const GeoRect box = GeoRectNormalize(symbol.rect);
  const int32_t height = BoxLineHeight(context, title_font);
  const GeoRect title = TitleRect(box, height);
  const int32_t rule = title.y1 - kBoxRuleMargin;
  if (IsLegible(context, height)) {
    // Down to the rule: a zoomed font rounds differently, and would lose its underscores.
    DrawText(context, symbol, title_font, {title.x1, rule, title.x2, title.y2}, BoxTitle(symbol),
             TextFlag::kCenter);
  }
  // In a very low box the rule would fall on or under the bottom edge: there the title stands
  // alone, without a rule or lines.
  if (rule <= box.y1) return std::nullopt;
  DrawLine(context, {box.x1, rule}, {box.x2, rule});
  if (!IsLegible(context, BoxLineHeight(context, line_font))) return std::nullopt;
  return GeoRect{box.x1, box.y1 + kBoxRuleMargin, box.x2, rule - kBoxRuleMargin};
}

void BoxDrawText(DrawContext& context, const SymObject& symbol, Font font, GeoRect room,
                 int32_t indent, std::string_view text) {
  room.x1 += indent;
  // The indent or a low box can leave no room, even with the edges crossed; nothing is drawn then.
  if (text.empty() || room.x1 >= room.x2 || room.y1 >= room.y2) return;
  DrawText(context, symbol, font, room, text, TextFlag::kLeft);
}

// For a class of 5600 by 4400 and a least height of 1100, the least width is 1400. Contents of
// 1000 by 2200 double that height, so the box becomes 2800 by 2200. The growth in width stops at
// 5600, which only wider contents exceed.
GeoRect BoxFit(const SymObject& symbol, GeoSize contents, int32_t least_height) {
  const int64_t default_width = symbol.sym_class.default_width;
  const int64_t least_width =
      default_width * least_height / std::max(1, symbol.sym_class.default_height);
  int64_t width = std::max<int64_t>(contents.width, least_width);
  if (least_height < contents.height) {
    // 64 bits keep the product from overflowing. `least_height` divides here, so it has to be
    // above zero.
    width = std::max(width, std::min(least_width * contents.height / least_height, default_width));
  }
  return Resized(symbol.rect, {GeoRound(width), std::max(least_height, contents.height)});
}
