/*
 * Draws, measures, hit-tests, duplicates and creates the symbols of a conceptual diagram.
 * CdmSymbolClassesRegister puts the static functions into the class records, through which the
 * diagram code calls them, so it has to run before a symbol is made: new boxes take their size
 * from the class. Boxes read their object's texts at each draw, whereas lines store labels and
 * decorations, which RefreshLink renews when the object or the display settings change.
 * CdmSymbolFactory rebuilds stored symbols and the CdmNew functions make fresh ones; neither
 * attaches them to the object, which CdmAddSymbol and CdmAddLinkSymbol do together with handing
 * them to the diagram.
 */
#include "cdm/symbols.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "cdm/display.h"
#include "cdm/objects.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/shapes.h"
#include "diagram/synonyms.h"
#include "foundation/id_map.h"
#include "model/object_symbols.h"
#include "pdm/symbols/box.h"
#include "pdm/types/conceptual_types.h"

namespace {

// Width and height that new boxes start with. They also give the proportions that FitAround keeps,
// so changing one changes how symbols grow with their contents.
constexpr GeoSize kEntitySize{5600, 4400};
constexpr GeoSize kAssociationSize{4800, 2800};
constexpr GeoSize kInheritanceSize{3601, 1801};
// The size at which a reduced association is drawn and hit, whatever its stored rectangle holds.
constexpr GeoSize kReducedSize{900, 600};
constexpr Color kAssociationBack = 0x00FF00;
// Distances inside a box. The y axis points up, so y2 is the top of a normalized rectangle and
// these margins are subtracted from it on the way down.
constexpr int32_t kNameMargin = 150;
constexpr int32_t kRuleMargin = 75;
constexpr int32_t kAttributeIndent = 300;
constexpr int32_t kColumnGap = 600;
// A reduced association is marked in the second byte of its view state.
constexpr SymView kReduced{0x100};

// ---- Texts ----

std::string TitleOf(const SymObject& symbol) {
  // The symbol must have an object. The draw and measure functions make sure of that with their
  // cast before they ask for a title.
  const DictObject& object = *symbol.object.Get();
  return SynonymAppendOrdinal(CdmShownText(CdmDisplayOf(object.Model()), object), symbol);
}

std::string TypeText(const CdmDataItem& item) {
  return CdmTypeCompose({item.data_type, item.length, item.precision});
}

// One attribute as drawn or measured. The name is a view into the data item, so lines live no
// longer than a single draw or measure and must not be kept across a change of the item.
struct AttributeLine {
  Font font;
  int32_t height;
  std::string_view name;  // the item's own
  std::string type;
  // Never null; the next line compares its type with this one to reuse the text.
  const CdmDataItem* item;
};

// What is measured of the lines: a drawing needs the width of the names only to place the types
// beside them, and nothing when it shows no types.
enum class Widths { kNone, kNames, kNamesAndTypes };

// The lines with their totals. A width that was not asked for stays 0, which DrawLines and the
// measuring functions rely on.
struct AttributeLines {
  std::vector<AttributeLine> lines;
  int32_t name_width = 0;
  int32_t type_width = 0;
  int32_t height = 0;
};

// Compares exactly the three fields that TypeText composes its text from. A field added there has
// to be added here, or a line would take over the wrong text from the one before it.
bool SameType(const CdmDataItem& item, const CdmDataItem& other) {
  return item.data_type == other.data_type && item.length == other.length &&
         item.precision == other.precision;
}

void AddLine(const DrawContext& context, const CdmDisplay& display, Widths widths,
             AttributeLines& lines, Font font, const CdmDataItem& item) {
  // Lines of one font follow each other, and their height is measured once. Many follow one of
  // the same type too, whose text is made and measured once.
  const AttributeLine* before = lines.lines.empty() ? nullptr : &lines.lines.back();
  // Only the line directly before is looked at, so a change of font back and forth measures the
  // height again, which costs time but gives the same result.
  const bool same_font = before && before->font == font;
  const int32_t height = same_font ? before->height : BoxLineHeight(context, font);
  const bool same_type = before && SameType(*before->item, item);
  AttributeLine line{font, height, CdmShownText(display, item), {}, &item};
  // With data types switched off the text stays empty, and DrawTextAt then draws nothing for it.
  if (display.data_types) line.type = same_type ? before->type : TypeText(item);
  if (widths != Widths::kNone) {
    lines.name_width = std::max(lines.name_width, BoxTextWidth(context, font, line.name));
  }
  // The same text in the same font has the same width, which the maximum already includes. The
  // same type in another font still has to be measured, as when a property follows an identifier.
  if (widths == Widths::kNamesAndTypes && !(same_font && same_type)) {
    lines.type_width = std::max(lines.type_width, BoxTextWidth(context, font, line.type));
  }
  lines.height += line.height;
  lines.lines.push_back(std::move(line));
}

// Gathers the attributes in their order in the entity, leaving out those without a data item,
// those not marked as displayed, and those whose kind is switched off.
AttributeLines EntityLines(const DrawContext& context, const CdmEntity& entity, Widths widths) {
  const CdmDisplay& display = CdmDisplayOf(entity.Model());
  AttributeLines lines;
  const PtrList<CdmEntityAttr> attributes = CdmAttributesOf(entity);
  lines.lines.reserve(attributes.size());
  for (const CdmEntityAttr* attribute : attributes) {
    const CdmDataItem* item = attribute->DataItem();
    if (!item || !attribute->displayed) continue;
    // Identifiers and the other attributes have separate switches, so either kind can be shown
    // without the other.
    if (!(attribute->identifier ? display.identifiers : display.properties)) continue;
    AddLine(context, display, widths, lines,
            attribute->identifier ? display.entity_identifier_font : display.entity_property_font,
            *item);
  }
  return lines;
}

// Unlike an entity, an association has one switch and one font for all its attributes; when the
// switch is off, the attributes are not walked at all.
AttributeLines AssociationLines(const DrawContext& context, const CdmAssociation& association,
                                Widths widths) {
  const CdmDisplay& display = CdmDisplayOf(association.Model());
  AttributeLines lines;
  if (!display.properties) return lines;
  for (const CdmAssocAttr* attribute : CdmAttributesOf(association)) {
    const CdmDataItem* item = attribute->DataItem();
    if (item && attribute->displayed) {
      AddLine(context, display, widths, lines, display.association_property_font, *item);
    }
  }
  return lines;
}

// A drawing measures only what places its lines.
Widths DrawnWidths(const CdmDisplay& display) {
  // The names' width sets where the column of types begins, so it is needed exactly when types are
  // shown.
  return display.data_types ? Widths::kNames : Widths::kNone;
}

void DrawTextAt(DrawContext& context, const SymObject& symbol, Font font, const GeoRect& rect,
                std::string_view text, TextFlag alignment) {
  // The rectangle has no width left when the column of types would begin at or beyond the right
  // edge of a narrow box; the text is then left out.
  if (text.empty() || rect.x1 >= rect.x2) return;
  DrawSelectFont(context, font);
  DrawSetTextColor(context, symbol.text_color);
  DrawTextInRect(context, rect, text, {alignment, TextFlag::kTop, TextFlag::kSingleLine});
}

// The name at the top of the box, or from its middle when the box is too low. Gives the height of
// the rule below it.
int32_t DrawName(DrawContext& context, const SymObject& symbol, const GeoRect& box, Font font) {
  // With a line height of 500 in a box from 0 to 4400, the name takes 3750 to 4250 and the rule is
  // at 3675. In a box from 0 to 1000 the middle, 500, lies above the 350 where the name would end,
  // so the name takes 500 to 925 and the rule is at 425.
  const int32_t height = BoxLineHeight(context, font);
  GeoRect area{box.x1, box.y2 - kNameMargin - height, box.x2, box.y2 - kNameMargin};
  const int32_t middle = GeoRectCenter(box).y;
  if (middle > box.y2 - height - kNameMargin) area = {box.x1, middle, box.x2, box.y2 - kRuleMargin};
  DrawTextAt(context, symbol, font, {area.x1, area.y1 - kRuleMargin, area.x2, area.y2},
             TitleOf(symbol), TextFlag::kCenter);
  return area.y1 - kRuleMargin;
}

void DrawLines(DrawContext& context, const SymObject& symbol, const AttributeLines& lines,
               GeoRect area, int32_t bottom) {
  // For names up to 1800 wide the types begin 2400 from the left of the area. When no types are
  // shown the width is 0, but the types are empty too and nothing is drawn there.
  const int32_t type_indent = lines.name_width + kColumnGap;
  for (const AttributeLine& line : lines.lines) {
    // Tests the top of the line only, so the last line drawn may not fit completely above the
    // bottom.
    if (area.y2 <= bottom) return;
    DrawTextAt(context, symbol, line.font, area, line.name, TextFlag::kLeft);
    DrawTextAt(context, symbol, line.font, {area.x1 + type_indent, area.y1, area.x2, area.y2},
               line.type, TextFlag::kLeft);
    // Only the top moves down; the area keeps its lower edge, so each text is placed from its top.
    area.y2 -= line.height;
  }
}

// The size for contents, from a least size of the class's proportions; it never shrinks below the
// contents.
GeoRect FitAround(const SymObject& symbol, GeoSize least_height_of, GeoSize needed) {
  // Of least_height_of only the height counts. The least width follows from it by the class's
  // default proportions, and the maximum with 1 keeps a class without a height from dividing by
  // zero.
  const GeoSize default_size{symbol.sym_class.default_width, symbol.sym_class.default_height};
  const int64_t height = least_height_of.height;
  int64_t width = int64_t{default_size.width} * height / std::max(1, default_size.height);
  // Contents higher than the least height widen the box in proportion, but not beyond the default
  // width. From there on it grows in height alone, unless the contents themselves need more width.
  if (height < needed.height) {
    const int64_t wider =
        std::min<int64_t>(width * needed.height / std::max<int64_t>(1, height), default_size.width);
    width = std::max(width, wider);
  }
  // The symbol grows or shrinks around its centre, so its position in the diagram stays.
  GeoRect rect = GeoRectNormalize(symbol.rect);
  const GeoPoint center = GeoRectCenter(rect);
  const int32_t w = static_cast<int32_t>(std::max<int64_t>(width, needed.width));
  const int32_t h = static_cast<int32_t>(std::max<int64_t>(height, needed.height));
  return {center.x - w / 2, center.y - h / 2, center.x - w / 2 + w, center.y - h / 2 + h};
}

// Serves all three box classes: the class's default size, or the small one for a reduced
// association, around the present centre.
std::optional<GeoRect> NaturalSize(DrawContext&, const SymObject& symbol) {
  GeoSize size{symbol.sym_class.default_width, symbol.sym_class.default_height};
  if (CdmAssociationIsReduced(symbol)) size = kReducedSize;
  const GeoPoint center = GeoRectCenter(GeoRectNormalize(symbol.rect));
  // The right and top edges are counted from the left and bottom ones, so that halving loses
  // nothing: a width of 3601 becomes 1800 to the left of the centre and 1801 to the right.
  return GeoRect{center.x - size.width / 2, center.y - size.height / 2,
                 center.x - size.width / 2 + size.width, center.y - size.height / 2 + size.height};
}

// ---- Entities ----

void DrawEntity(DrawContext& context, const SymObject& symbol) {
  const GeoRect box = GeoRectNormalize(symbol.rect);
  SymSelectTools(context, symbol);
  DrawRect(context, box);
  const auto* entity = ObjCast<CdmEntity>(symbol.object.Get());
  // The shadow is the bare shape, without texts or rule, and so is a box that shows no entity.
  if (!entity || DrawIsShadowMode(context)) return;
  const CdmDisplay& display = CdmDisplayOf(entity->Model());
  const int32_t rule = DrawName(context, symbol, box, display.entity_name_font);
  // In a very low box the rule would fall on or below the bottom edge; the name is then all that
  // is shown.
  if (rule <= box.y1) return;
  DrawLine(context, {box.x1, rule}, {box.x2, rule});
  DrawLines(context, symbol, EntityLines(context, *entity, DrawnWidths(display)),
            {box.x1 + kAttributeIndent, box.y1 + kRuleMargin, box.x2, rule - kRuleMargin}, box.y1);
}

// Measures what DrawEntity shows, with the same fonts and switches. A filter changed in
// EntityLines takes effect in both, whereas a margin has to be changed in each.
std::optional<GeoRect> MeasureEntity(DrawContext& context, const SymObject& symbol) {
  const auto* entity = ObjCast<CdmEntity>(symbol.object.Get());
  if (!entity) return std::nullopt;
  const CdmDisplay& display = CdmDisplayOf(entity->Model());
  const Font font = display.entity_name_font;
  const int32_t name_width = BoxTextWidth(context, font, TitleOf(symbol));
  const int32_t name_height = BoxLineHeight(context, font);
  const AttributeLines lines = EntityLines(context, *entity, Widths::kNamesAndTypes);
  int32_t widest = lines.name_width;
  // The gap counts only when a type has a width, so that an entity without visible attributes is
  // not made wider by it.
  if (display.data_types && lines.type_width) widest += lines.type_width + kColumnGap;
  const GeoSize needed{std::max(name_width, widest) + 2 * kAttributeIndent,
                       name_height + lines.height + 2 * kAttributeIndent};
  // With a name height of 500 the least height is 2100, which the proportions 5600 by 4400 make
  // 2672 wide. Three lines of 500 need 500 + 1500 + 600 = 2600, so the width grows to 2672 * 2600
  // / 2100 = 3308, if the texts do not need more.
  return FitAround(symbol, {0, 3 * (name_height + 200)}, needed);
}

// Makes a symbol of the same class and look and attaches it to the object. The caller receives it
// and has still to put it into the diagram.
std::unique_ptr<SymObject> DuplicateBox(const SymObject& source, DictObject& object,
                                        GobjContainer& diagram) {
  auto copy = std::make_unique<SymObject>(source.class_id);
  SymCopyAttributes(*copy, source);
  ObjAttachSymbol(object, *copy, &diagram);
  return copy;
}

// Without a copy of the object the result is one more symbol of the same entity; with it, the new
// symbol shows a new entity.
std::unique_ptr<SymObject> DuplicateEntity(const SymObject& symbol, const SymCopyRequest& request) {
  auto* entity = ObjCast<CdmEntity>(symbol.object.Get());
  if (!entity) return nullptr;
  if (request.with_object == WithObject::kYes) {
    const IdMapScope id_maps;
    entity = &CdmCopyEntity(*entity);
  }
  return DuplicateBox(symbol, *entity, request.diagram);
}

// ---- Associations ----

GeoRect ReducedRect(const SymObject& symbol) {
  // Goes by the centre alone, because the stored rectangle of a reduced association is larger than
  // the shape drawn.
  const GeoPoint center = GeoRectCenter(GeoRectNormalize(symbol.rect));
  return {center.x - kReducedSize.width / 2, center.y - kReducedSize.height / 2,
          center.x + kReducedSize.width / 2, center.y + kReducedSize.height / 2};
}

// The inset of a line across the rounded shape at `height` below the top of its straight part.
// Where the arithmetic has no answer, the line runs across the whole shape.
int32_t SeparatorInset(int32_t corner, int32_t half_height, int32_t name_height) {
  // Treats the end of the shape as an ellipse with half-axes a and b and finds its half-width at
  // the name's depth. For corner 1050, half height 1400 and a name height of 500, a is 850 and b
  // is 1200; the root of (2400 - 500) * 500 is about 975, scaled by 850 / 1200 it rounds to 690,
  // and the inset is 160.
  const double a = corner - 200;
  const double b = half_height - 200;
  const double under_root = (2 * b - name_height) * name_height;
  // A name higher than 2 * b makes the product negative. The test also stands before the division,
  // so b is above 0 there.
  if (b <= 0 || a <= 0 || under_root < 0) return 0;
  return static_cast<int32_t>(a - std::floor(a * std::sqrt(under_root) / b + 0.5));
}

void DrawAssociation(DrawContext& context, const SymObject& symbol) {
  const bool reduced = CdmAssociationIsReduced(symbol);
  const GeoRect box = reduced ? ReducedRect(symbol) : GeoRectNormalize(symbol.rect);
  SymSelectTools(context, symbol);
  const int32_t half_height = GeoRectHeight(box) / 2;
  // The rounding is three quarters of the half height, but at most half the width, so that the two
  // ends never overlap in a narrow box. In a box of 4800 by 2800 it is 1050.
  const int32_t corner = std::min(3 * half_height / 4, GeoRectWidth(box) / 2);
  DrawRoundRect(context, box, {2 * corner, 2 * half_height});
  if (DrawIsShadowMode(context)) return;
  const auto* association = ObjCast<CdmAssociation>(symbol.object.Get());
  const int32_t middle = GeoRectCenter(box).y;
  // A reduced association has no texts, just the line through its middle.
  if (reduced || !association) {
    DrawLine(context, {box.x1, middle}, {box.x2, middle});
    return;
  }
  const CdmDisplay& display = CdmDisplayOf(association->Model());
  const Font font = display.association_name_font;
  const int32_t rule = DrawName(context, symbol, box, font);
  // DrawName gives a rule below the middle when the box is too low for the usual layout. The line
  // then goes through the middle, where the shape is widest and no inset is needed.
  if (half_height <= 0 || middle >= rule) {
    DrawLine(context, {box.x1, middle}, {box.x2, middle});
  } else {
    const int32_t inset = SeparatorInset(corner, half_height, BoxLineHeight(context, font));
    DrawLine(context, {box.x1 + inset, rule}, {box.x2 - inset, rule});
  }
  // Keeps the attributes clear of the rounded ends; a corner of 1050 moves them in by 750 on both
  // sides. For small corners the maximum keeps them from starting outside the box.
  const int32_t side = std::max(0, corner - kAttributeIndent);
  DrawLines(context, symbol, AssociationLines(context, *association, DrawnWidths(display)),
            {box.x1 + side, box.y1 + kNameMargin, box.x2 - side, rule - kNameMargin}, box.y1);
}

std::optional<GeoRect> MeasureAssociation(DrawContext& context, const SymObject& symbol) {
  const auto* association = ObjCast<CdmAssociation>(symbol.object.Get());
  // The contents do not determine the size of a reduced association, so there is nothing to
  // measure.
  if (!association || CdmAssociationIsReduced(symbol)) return std::nullopt;
  const CdmDisplay& display = CdmDisplayOf(association->Model());
  const Font font = display.association_name_font;
  const int32_t name_width = BoxTextWidth(context, font, TitleOf(symbol));
  const int32_t name_height = BoxLineHeight(context, font);
  const AttributeLines lines = AssociationLines(context, *association, Widths::kNamesAndTypes);
  int32_t height = name_height + lines.height;
  int32_t width = name_width;
  if (lines.name_width > 0) {
    int32_t widest = lines.name_width;
    if (display.data_types && lines.type_width) widest += lines.type_width + kColumnGap;
    // The 1200 added below leaves 600 on each side for the rounding, so only what exceeds that is
    // added here. For a height of 2500 the corner is 3 * 1250 / 4 = 937, which adds 2 * 337 = 674.
    const int32_t corner = std::min(3 * (height / 2) / 4, height / 2);
    if (corner > 600) widest += 2 * (corner - 600);
    width = std::max(width, widest);
  }
  width += 1200;
  height += 600;
  return FitAround(symbol, {0, 2 * (name_height + 300)}, {width, height});
}

std::optional<SymHit> HitAssociation(DrawContext* context, const SymObject& symbol, GeoPoint point,
                                     WithHandles handles) {
  // While reduced, a point counts only within the small shape that is drawn, although the stored
  // rectangle reaches further.
  if (!CdmAssociationIsReduced(symbol)) return SymDefaultHitTest(context, symbol, point, handles);
  if (!GeoRectHasPoint(ReducedRect(symbol), point)) return std::nullopt;
  return SymHitTestBody(context, symbol, point, handles);
}

void TransformAssociation(DrawContext* context, SymObject& symbol, const GeoXform& xform) {
  // A reduced association can be moved but not resized; its size is fixed until
  // CdmAssociationRestore.
  if (CdmAssociationIsReduced(symbol)) return SymDefaultMoveCentre(context, symbol, xform);
  SymDefaultResize(context, symbol, xform);
}

std::unique_ptr<SymObject> DuplicateAssociation(const SymObject& symbol,
                                                const SymCopyRequest& request) {
  auto* association = ObjCast<CdmAssociation>(symbol.object.Get());
  if (!association) return nullptr;
  if (request.with_object == WithObject::kYes) {
    const IdMapScope id_maps;
    association = &CdmCopyAssociation(*association);
  }
  return DuplicateBox(symbol, *association, request.diagram);
}

// ---- Inheritances ----

// A half-disc standing on the bottom of the rectangle, as a polygon, so that the screen and every
// printer draw the same shape.
std::vector<GeoPoint> HalfDisc(const GeoRect& rect) {
  // An even number of steps puts a point exactly at the top: step 0 is the right end of the base,
  // step 23 the top and step 46 the left end. The polygon closes along the base.
  constexpr int kSteps = 46;
  // Halved as a floating-point number, so that an odd width keeps the shape symmetrical until the
  // points are rounded.
  const double cx = (rect.x1 + rect.x2) / 2.0;
  const double rx = (rect.x2 - rect.x1) / 2.0;
  const double ry = rect.y2 - rect.y1;
  std::vector<GeoPoint> points;
  for (int step = 0; step <= kSteps; ++step) {
    const double angle = std::numbers::pi * step / kSteps;
    points.push_back({static_cast<int32_t>(std::lround(cx + rx * std::cos(angle))),
                      static_cast<int32_t>(std::lround(rect.y1 + ry * std::sin(angle)))});
  }
  return points;
}

void DrawInheritance(DrawContext& context, const SymObject& symbol) {
  const GeoRect box = GeoRectNormalize(symbol.rect);
  SymSelectTools(context, symbol);
  // The half-disc takes the middle half of the box each way, so the symbol's rectangle is larger
  // than what is seen.
  const int32_t dx = GeoRectWidth(box) / 4;
  const int32_t dy = GeoRectHeight(box) / 4;
  const GeoRect inner{box.x1 + dx, box.y1 + dy, box.x2 - dx, box.y2 - dy};
  DrawPolygon(context, HalfDisc(inner));
  const auto* inheritance = ObjCast<CdmInheritance>(symbol.object.Get());
  if (DrawIsShadowMode(context) || !inheritance || !inheritance->exclusive) return;
  // A cross marks an exclusive inheritance. At the default size of 3601 by 1801 both halves come
  // to 225, so its strokes run at 45 degrees.
  const GeoPoint center = GeoRectCenter(box);
  const int32_t half_width = GeoRectWidth(box) / 16;
  const int32_t half_height = GeoRectHeight(box) / 8;
  DrawLine(context, {center.x - half_width, center.y - half_height},
           {center.x + half_width, center.y + half_height});
  DrawLine(context, {center.x - half_width, center.y + half_height},
           {center.x + half_width, center.y - half_height});
}

std::unique_ptr<SymObject> DuplicateInheritance(const SymObject& symbol,
                                                const SymCopyRequest& request) {
  auto* inheritance = ObjCast<CdmInheritance>(symbol.object.Get());
  if (!inheritance) return nullptr;
  if (request.with_object == WithObject::kYes) {
    CdmInheritanceRoot* root = inheritance->Root();
    // Without a root the inheritance cannot be copied, and this is found out before anything is
    // created.
    if (!root) return nullptr;
    // Has to be open before the parent's entry is added and stay open until both copies are made,
    // as they share its entries.
    const IdMapScope id_maps;
    // A parent copied before it is the copy's parent.
    if (CdmEntity* parent = inheritance->Parent(); parent && request.copies) {
      // request.copies leads from a source symbol to its duplicate, so the parent is looked up by
      // its symbol and not by the entity. When the parent has not been duplicated yet,
      // LineObjectFor sets it later, with the line.
      const SymObject* shown = CdmSymbolIn(*parent, &request.diagram);
      const auto copied = shown ? request.copies->find(shown) : request.copies->end();
      if (copied != request.copies->end() && copied->second->object) {
        IdMapAdd1(parent->id, *copied->second->object.Get());
      }
    }
    // The root is copied first, within the same scope, and then the inheritance. The line between
    // parent and inheritance is a separate symbol, and LineObjectFor finds the copied root for it.
    CdmCopyInheritanceRoot(*root);
    inheritance = CdmCopyInheritance(*inheritance);
    if (!inheritance) return nullptr;
  }
  return DuplicateBox(symbol, *inheritance, request.diagram);
}

// ---- Lines ----

void SetDecor(LinkObject& link, RoutePlace place, std::optional<DecorKind> kind) {
  // Leaves a decoration alone that is already right, so a refresh without a change does no work.
  if (LinkDecorKind(link, place) == kind) return;
  LinkSetDecor(link, place, kind);
}

void SetLabel(LinkObject& link, RoutePlace place, const std::string& text, Font font) {
  const TextSymbol* label = link.At(place).label.get();
  // Nothing to do when the label already has this text and font, or when there is no label and
  // none is wanted. An empty text for an existing label does go on to LinkSetLabel. The measuring
  // context is made only after this test.
  if (label ? label->text == text && label->font == font : text.empty()) return;
  DrawContext measuring = PdmSymMeasuringContext();
  LinkSetLabel(&measuring, link, place, text, font);
}

// Gives the inner mark for optional or mandatory, with a fork added for many: many and optional is
// a fork and circle, one and mandatory a bar.
DecorKind EndDecor(bool mandatory, bool many) {
  if (many) return mandatory ? DecorKind::kForkAndBar : DecorKind::kForkAndCircle;
  return mandatory ? DecorKind::kBar : DecorKind::kCircle;
}

std::string CardinalityText(const CdmLink& link) {
  // Both limits are single characters, so the braces build a text such as 0,n; a relative link
  // shows it in parentheses, as in (1,1).
  std::string text{link.minimum, ',', link.maximum};
  return link.relative ? "(" + text + ")" : text;
}

// The symbol must already have its object, so callers set or attach it first. Root links and
// inheritance links match neither case and keep what they have.
void RefreshLink(LinkObject& symbol) {
  const CdmDisplay& display = CdmDisplayOf(symbol.object->Model());
  if (const auto* link = ObjCast<CdmLink>(symbol.object.Get())) {
    SetLabel(symbol, RoutePlace::kStart, CardinalityText(*link), display.link_cardinality_font);
    SetLabel(symbol, RoutePlace::kMiddle, display.link_names ? link->Name() : "",
             display.link_name_font);
  } else if (const auto* relationship = ObjCast<CdmRelationship>(symbol.object.Get())) {
    // The flags cross over: the start, at the first entity, shows mandatory2 and many2, and the
    // end shows mandatory1 and many1. The role names do not cross, role1 being at the start.
    SetDecor(symbol, RoutePlace::kStart, EndDecor(relationship->mandatory2, relationship->many2));
    DecorKind end = EndDecor(relationship->mandatory1, relationship->many1);
    // For a relative relationship a triangle takes the place of the fork at the end, whatever
    // many1 says; the start is not affected.
    if (relationship->relative) {
      end = relationship->mandatory1 ? DecorKind::kTriangleAndBar : DecorKind::kTriangleAndCircle;
    }
    SetDecor(symbol, RoutePlace::kEnd, end);
    SetLabel(symbol, RoutePlace::kStart, display.link_names ? relationship->role1 : "",
             display.role_font);
    SetLabel(symbol, RoutePlace::kEnd, display.link_names ? relationship->role2 : "",
             display.role_font);
  }
}

bool UpdateLink(DrawContext* context, LinkObject& symbol) {
  if (!symbol.object) return false;
  // Lives until the function returns and so encloses the change of labels and decorations.
  const SymRedraw redraw(context, symbol);
  RefreshLink(symbol);
  return true;
}

// Sets the object on the line at once, because RefreshLink reads it before the line is in a
// diagram. The object does not know of the line until CdmAddLinkSymbol attaches it.
std::unique_ptr<LinkObject> NewLine(SymClassId id, DictObject& object, SymObject& from,
                                    SymObject& to, std::vector<GeoPoint> points) {
  auto link = SymCreateLink(id, from, to, std::move(points));
  link->object = &object;
  link->object_id = object.id;
  return link;
}

// Copies the object when asked, with the ends that the symbol's new ends show.
DictObject* LineObjectFor(const LinkObject& symbol, const SymCopyRequest& request) {
  // Without a request for a copy the new line shows the same object, and nothing is created.
  DictObject* object = symbol.object.Get();
  if (!object || request.with_object == WithObject::kNo) return object;
  const IdMapScope id_maps;
  const auto* link = object->AsLink();
  // Each end of the old object is mapped to the object at the same end of the new line, so that
  // the copy joins those. An end that still shows the same object needs no entry.
  for (auto [end, shown] : {std::pair{link->First(), request.from}, {link->Second(), request.to}}) {
    if (end && shown && shown->object && shown->object.Get() != end) {
      IdMapAdd1(end->id, *shown->object.Get());
    }
  }
  if (auto* cdm_link = ObjCast<CdmLink>(object)) return &CdmCopyLink(*cdm_link);
  if (auto* relationship = ObjCast<CdmRelationship>(object)) {
    return &CdmCopyRelationship(*relationship);
  }
  if (auto* child_link = ObjCast<CdmInheritanceLink>(object)) {
    return CdmCopyInheritanceLink(*child_link);
  }
  // A root link follows its inheritance, whose copy made one; it inherits from the entity that
  // the line now starts at, which is the parent's copy when the parent was copied after it.
  if (auto* root = ObjCast<CdmInheritanceRoot>(object); root && request.to && request.to->object) {
    if (auto* inheritance = ObjCast<CdmInheritance>(request.to->object.Get())) {
      CdmInheritanceRoot* copy = inheritance->Root();
      // The copied root is used once. There is nothing to show when the inheritance has no root,
      // is still the original one, or has a root that already has its symbol.
      if (!copy || copy == root || copy->main_symbol) return nullptr;
      auto* parent = request.from ? ObjCast<CdmEntity>(request.from->object.Get()) : nullptr;
      if (parent && parent != copy->First()) {
        // The root is given its new parent first, then the inheritance is set to the same parent
        // and root, so that the two agree.
        ObjSetLinkEnds(*copy, parent, nullptr);
        ObjSetLinkEnds(*inheritance, parent, copy);
      }
      return copy;
    }
  }
  // Reached for an object of another class, and for a root whose new line does not end at an
  // inheritance.
  return nullptr;
}

std::unique_ptr<SymObject> DuplicateLine(const LinkObject& symbol, const SymCopyRequest& request) {
  DictObject* object = LineObjectFor(symbol, request);
  if (!object || !request.from || !request.to) return nullptr;
  auto copy = SymCreateLink(symbol.class_id, *request.from, *request.to, symbol.points);
  GobjPolyCopyLook(*copy, symbol);
  // Attaching comes before the refresh, which reads the display settings through the symbol's
  // object.
  ObjAttachSymbol(*object, *copy, &request.diagram);
  RefreshLink(*copy);
  return copy;
}

// Whether the line is renewed from its object.
enum class LineUpdate { kFromObject, kNone };

void RegisterLine(SymClassId id, const char* name, LineUpdate update) {
  SymClass line = SymInitClass(id, name);
  // Takes over the general link's methods, so that class must be registered by now. The settings
  // below have to follow this call, as it would replace the methods they set.
  SymCopyClassMethods(line, SymClassId::kLink);
  line.back_color = line.pen_color;
  line.transformable = true;
  line.copyable = true;
  line.methods.destroy = SymDeleteWithObject;
  line.methods.update_from_object = kSlot<UpdateLink>;
  line.methods.duplicate = kSlot<DuplicateLine>;
  // Root and inheritance lines have no labels or decorations that depend on their object, so there
  // is nothing to renew.
  if (update == LineUpdate::kNone) line.methods.update_from_object = nullptr;
  SymRegisterClass(std::move(line));
}

// What the three box classes share. Drawing and duplicating differ and are set by the caller
// before the class is registered.
SymClass BoxClass(SymClassId id, const char* name, GeoSize size, Color back_color) {
  SymClass box = SymInitClass(id, name);
  box.default_width = size.width;
  box.default_height = size.height;
  box.back_color = back_color;
  box.copyable = true;
  box.methods.destroy = SymDeleteWithObject;
  box.methods.natural_size = NaturalSize;
  return box;
}

enum class Shadow { kAsTheEditorSays, kNever };

std::unique_ptr<SymObject> NewBox(SymClassId id, const GobjContainer& diagram, GeoPoint at,
                                  Shadow shadow) {
  auto box = std::make_unique<SymObject>(id, GeoRectFromCorners(at, at));
  GeoRectSetWidth(box->rect, box->sym_class.default_width);
  GeoRectSetHeight(box->rect, box->sym_class.default_height);
  box->rect = GeoRectNormalize(box->rect);
  // A diagram that no editor shows has no such option, and its new boxes get no shadow.
  if (shadow == Shadow::kAsTheEditorSays && diagram.editor && diagram.editor->options.shadow) {
    SymSetShadow(nullptr, *box);
  }
  return box;
}

enum class BoxSize { kAsStored, kDefault };

std::unique_ptr<SymObject> BoxFromFile(const SymbolRequest& request, BoxSize size) {
  GeoRect rect = request.rect;
  // Keeps only the centre of the stored rectangle and takes the size from the class, as
  // inheritances have one fixed size.
  if (size == BoxSize::kDefault) {
    const GeoPoint center = GeoRectCenter(GeoRectNormalize(rect));
    rect = {center.x, center.y, center.x, center.y};
  }
  auto box = std::make_unique<SymObject>(request.class_id, rect);
  if (size == BoxSize::kDefault) {
    GeoRectSetWidth(box->rect, box->sym_class.default_width);
    GeoRectSetHeight(box->rect, box->sym_class.default_height);
    box->rect = GeoRectNormalize(box->rect);
  }
  return box;
}

}  // namespace

void CdmSymbolClassesRegister() {
  // The entity class stands for all of them, so a second call changes nothing. A class added to
  // this function must come after this test.
  if (SymFindClass(kEntitySymbolClass)) return;
  SymClass entity = BoxClass(kEntitySymbolClass, "Entity", kEntitySize, kWhite);
  entity.synonyms_allowed = true;
  entity.methods.draw = DrawEntity;
  entity.methods.measure = MeasureEntity;
  entity.methods.duplicate = DuplicateEntity;
  SymRegisterClass(std::move(entity));

  SymClass association =
      BoxClass(kAssociationSymbolClass, "Association", kAssociationSize, kAssociationBack);
  association.synonyms_allowed = true;
  association.methods.draw = DrawAssociation;
  association.methods.measure = MeasureAssociation;
  association.methods.hit_test = HitAssociation;
  association.methods.transform = TransformAssociation;
  association.methods.duplicate = DuplicateAssociation;
  SymRegisterClass(std::move(association));

  RegisterLine(kLinkSymbolClass, "Link", LineUpdate::kFromObject);
  RegisterLine(kRelationshipSymbolClass, "Relationship", LineUpdate::kFromObject);

  // Has no measure method and moves by its centre, so its size does not change with contents or by
  // dragging.
  SymClass inheritance = BoxClass(kInheritanceSymbolClass, "Inheritance", kInheritanceSize, kWhite);
  inheritance.methods.draw = DrawInheritance;
  inheritance.methods.hit_test = SymHitTestBody;
  inheritance.methods.transform = SymDefaultMoveCentre;
  inheritance.methods.duplicate = DuplicateInheritance;
  SymRegisterClass(std::move(inheritance));

  RegisterLine(kRootLinkSymbolClass, "RootInhr", LineUpdate::kNone);
  RegisterLine(kInheritanceLinkSymbolClass, "LinkInhr", LineUpdate::kNone);
}

std::unique_ptr<SymObject> CdmNewEntitySymbol(const GobjContainer& diagram, GeoPoint at) {
  return NewBox(kEntitySymbolClass, diagram, at, Shadow::kAsTheEditorSays);
}

std::unique_ptr<SymObject> CdmNewAssociationSymbol(const GobjContainer& diagram, GeoPoint at) {
  return NewBox(kAssociationSymbolClass, diagram, at, Shadow::kAsTheEditorSays);
}

std::unique_ptr<SymObject> CdmNewInheritanceSymbol(const GobjContainer& diagram, GeoPoint at) {
  return NewBox(kInheritanceSymbolClass, diagram, at, Shadow::kNever);
}

std::unique_ptr<LinkObject> CdmNewLinkSymbol(const CdmLink& link, SymObject& entity,
                                             SymObject& association, std::vector<GeoPoint> points) {
  // The line runs from the entity to the association, and RefreshLink puts the cardinality at the
  // start, so exchanging the two would move it to the wrong end. The cast is needed because a
  // symbol refers to its object as changeable.
  auto symbol =
      NewLine(kLinkSymbolClass, const_cast<CdmLink&>(link), entity, association, std::move(points));
  symbol->kind.Set({SymKind::kStartRelinkable, SymKind::kEndRelinkable});
  RefreshLink(*symbol);
  return symbol;
}

std::unique_ptr<LinkObject> CdmNewRelationshipSymbol(const CdmRelationship& relationship,
                                                     SymObject& entity1, SymObject& entity2,
                                                     std::vector<GeoPoint> points) {
  auto symbol = NewLine(kRelationshipSymbolClass, const_cast<CdmRelationship&>(relationship),
                        entity1, entity2, std::move(points));
  symbol->kind.Set({SymKind::kStartRelinkable, SymKind::kEndRelinkable});
  // A relationship of an entity with itself, given just two points, would be a straight line
  // within the box, so it is routed as a rounded loop. Stored lines with more points keep their
  // route. The labels are set afterwards, on the final route.
  if (&entity1 == &entity2 && symbol->points.size() == 2) {
    symbol->routing = Routing::kRounded;
    LinkReroute(*symbol);
  }
  RefreshLink(*symbol);
  return symbol;
}

std::unique_ptr<LinkObject> CdmNewRootLinkSymbol(const CdmInheritanceRoot& root, SymObject& parent,
                                                 SymObject& inheritance,
                                                 std::vector<GeoPoint> points) {
  // This end is pinned to the centre of the inheritance, so whatever point was given there is
  // replaced.
  if (!points.empty()) points.back() = GeoRectCenter(GeoRectNormalize(inheritance.rect));
  auto symbol = NewLine(kRootLinkSymbolClass, const_cast<CdmInheritanceRoot&>(root), parent,
                        inheritance, std::move(points));
  symbol->kind.Set({SymKind::kEndPinned, SymKind::kStartRelinkable});
  LinkSetStartDecor(*symbol, DecorKind::kShortArrow);
  // The line gets an id derived from its inheritance, shifted by a fixed offset so as to differ
  // from the inheritance's own. A root without an inheritance keeps the default.
  if (const CdmInheritance* owner = CdmInheritanceOfRoot(root)) {
    symbol->own_object_id = owner->id + kRootLinkIdOffset;
  }
  return symbol;
}

std::unique_ptr<LinkObject> CdmNewInheritanceLinkSymbol(const CdmInheritanceLink& link,
                                                        SymObject& inheritance, SymObject& child,
                                                        std::vector<GeoPoint> points) {
  // Here the inheritance is at the start, so the first point is the one moved to its centre; the
  // child's end can be relinked.
  if (!points.empty()) points.front() = GeoRectCenter(GeoRectNormalize(inheritance.rect));
  auto symbol = NewLine(kInheritanceLinkSymbolClass, const_cast<CdmInheritanceLink&>(link),
                        inheritance, child, std::move(points));
  symbol->kind.Set({SymKind::kStartPinned, SymKind::kEndRelinkable});
  return symbol;
}

// The symbol's class and the object's type must both match; any other pair gives null, and the
// caller must expect that.
std::unique_ptr<SymObject> CdmSymbolFactory(DictObject& object, const SymbolRequest& request) {
  const SymClassId id = request.class_id;
  if (id == kEntitySymbolClass && ObjCast<CdmEntity>(&object)) {
    return BoxFromFile(request, BoxSize::kAsStored);
  }
  if (id == kAssociationSymbolClass && ObjCast<CdmAssociation>(&object)) {
    return BoxFromFile(request, BoxSize::kAsStored);
  }
  if (id == kInheritanceSymbolClass && ObjCast<CdmInheritance>(&object)) {
    return BoxFromFile(request, BoxSize::kDefault);
  }
  // From here on only lines are left, which need both end symbols and at least two points.
  if (!request.from || !request.to || request.points.size() < 2) return nullptr;
  if (id == kLinkSymbolClass && ObjCast<CdmLink>(&object)) {
    return CdmNewLinkSymbol(*ObjCast<CdmLink>(&object), *request.from, *request.to, request.points);
  }
  if (id == kRelationshipSymbolClass && ObjCast<CdmRelationship>(&object)) {
    return CdmNewRelationshipSymbol(*ObjCast<CdmRelationship>(&object), *request.from, *request.to,
                                    request.points);
  }
  if (id == kRootLinkSymbolClass && ObjCast<CdmInheritanceRoot>(&object)) {
    return CdmNewRootLinkSymbol(*ObjCast<CdmInheritanceRoot>(&object), *request.from, *request.to,
                                request.points);
  }
  if (id == kInheritanceLinkSymbolClass && ObjCast<CdmInheritanceLink>(&object)) {
    return CdmNewInheritanceLinkSymbol(*ObjCast<CdmInheritanceLink>(&object), *request.from,
                                       *request.to, request.points);
  }
  return nullptr;
}

SymObject& CdmAddSymbol(GobjContainer& diagram, DictObject& object,
                        std::unique_ptr<SymObject> created) {
  // The diagram takes over the symbol first, then the object is attached, and only then is the
  // size found, since measuring reads the object's texts. An inheritance keeps its fixed size.
  SymObject& symbol = GobjGroupAddMember(diagram, std::move(created));
  ObjAttachSymbol(object, symbol, &diagram);
  if (symbol.class_id != kInheritanceSymbolClass) {
    DrawContext measuring = PdmSymMeasuringContext();
    SymAutoSize(measuring, symbol);
  }
  return symbol;
}

SymObject* CdmSymbolIn(const DictObject& object, const GobjContainer* diagram) {
  // An object can have several symbols in one diagram; the first one in its list is given, and
  // null when it has none there.
  for (SymObject* symbol : SymbolsOf(object)) {
    if (SymDiagram(*symbol) == diagram) return symbol;
  }
  return nullptr;
}

bool CdmStandsBetween(const SymObject& symbol) {
  const DictObject* object = symbol.object.Get();
  return ObjCast<CdmInheritance>(object) || ObjCast<CdmAssociation>(object);
}

LinkObject& CdmAddLinkSymbol(GobjContainer& diagram, DictObject& object,
                             std::unique_ptr<LinkObject> created) {
  // Unlike a box, a line is not sized here; its labels were already set when it was created.
  LinkObject& link = GobjGroupAddLink(diagram, std::move(created));
  ObjAttachSymbol(object, link, &diagram);
  return link;
}

bool CdmAssociationIsReduced(const SymObject& symbol) { return symbol.view.Has(kReduced); }

void CdmAssociationReduce(DrawContext* context, SymObject& symbol) {
  if (CdmAssociationIsReduced(symbol)) return;
  const SymRedraw redraw(context, symbol);
  SymClearShadow(context, symbol);
  const GeoPoint center = GeoRectCenter(GeoRectNormalize(symbol.rect));
  // Stores twice the drawn size each way around the same centre; ReducedRect takes the visible 900
  // by 600 from that centre.
  symbol.rect = {center.x - 900, center.y - 600, center.x + 900, center.y + 600};
  symbol.view.Set(kReduced);
  SymSetChanged(symbol);
}

void CdmAssociationRestore(DrawContext& context, SymObject& symbol) {
  if (!CdmAssociationIsReduced(symbol)) return;
  // The mark has to go first: while it is set, MeasureAssociation gives no size and NaturalSize
  // gives the small one.
  symbol.view.Clear(kReduced);
  SymDefaultAutoSize(context, symbol);
}

// Brings the lines in all diagrams of the model up to date, for example after link names were
// switched on or off. Boxes are not visited, since they read the display settings whenever they
// are drawn.
void CdmRefreshLinkSymbols(const ModelRecord& model) {
  if (!model.diagram) return;
  for (const GobjContainer* diagram : GobjTree(*model.diagram.Get())) {
    for (SymClassId id : {kLinkSymbolClass, kRelationshipSymbolClass}) {
      for (SymObject* symbol : GobjGroupOfClass(*diagram, id)) {
        // A line without an object is passed over, because RefreshLink needs one.
        if (auto* link = SymAs<LinkObject>(symbol); link && link->object) {
          const SymRedraw redraw(SymViewContext(*link), *link);
          RefreshLink(*link);
        }
      }
    }
  }
}
