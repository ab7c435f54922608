/*
 * Supplies the symbol classes for lines, plain texts, rectangles, ellipses and ovals: each is a
 * table of methods, filled in here, through which a symbol is drawn, hit, copied and measured.
 * ShapesRegisterClasses has to run before the create functions, because the SymObject constructor
 * dereferences what SymFindClass gives for the id. Rectangles, ellipses and ovals draw their
 * outline and then pass on to TextDraw, which a plain text uses alone. What a create function
 * returns belongs to the caller until a group takes it.
 */
#include "diagram/shapes.h"

#include "diagram/builtin.h"
#include "diagram/ellipse.h"
#include "foundation/draw/draw_context.h"

namespace {

// Between a text and the outline: when a symbol is fitted to it, and when a box draws it.
constexpr GeoSize kTextMargin{300, 150};
// Twice kBoxInset in both directions, so that a box fitted by TextMeasure still holds its text
// once TextDraw has taken the inset off.
constexpr GeoSize kBoxMargin{800, 600};
constexpr GeoSize kBoxInset{400, 300};
// Half a pixel, so that an arrow's tip touches the line of an ellipse from outside.
constexpr int32_t kEllipseOutlineGap = 37;

// Goes by the class id, so whatever is not a plain text gets the inset and margin of a box.
bool IsBox(const TextSymbol& symbol) { return symbol.class_id != SymClassId::kText; }

void LineDraw(DrawContext& context, const LineSymbol& line) {
  DrawSelectPen(context, line.pen);
  // The corners are taken as they stand: a line from (0, 100) to (100, 0), once normalised, would
  // run along the other diagonal.
  DrawLine(context, line.rect.First(), line.rect.Second());
}

void LineDrawMarks(DrawContext& context, const LineSymbol& line) {
  DrawHandlePair(context, line.rect.First(), line.rect.Second());
}

std::optional<SymHit> LineHitTest(DrawContext* context, const LineSymbol& line, GeoPoint point,
                                  WithHandles handles) {
  // Without handles the context goes as well, and with it the tolerance that SymSegmentNear could
  // take from the screen.
  if (handles == WithHandles::kNo) context = nullptr;
  if (context) {
    const GeoRect reach = SymHandleGrabRect(*context, point);
    // The ends come before the body, as they lie on the segment and would otherwise be hit as part
    // 1. Where both are within reach, the first wins.
    if (GeoRectHasPoint(reach, line.rect.First())) return SymHit{.handle = 0};
    if (GeoRectHasPoint(reach, line.rect.Second())) return SymHit{.handle = 1};
  }
  if (!SymSegmentNear(context, line.rect, point)) return std::nullopt;
  return SymHit{.part = 1};
}

void BoxDraw(DrawContext& context, const TextSymbol& box) {
  RectangleDraw(context, box);
  TextDraw(context, box);
}

void EllipseDraw(DrawContext& context, const TextSymbol& ellipse) {
  SymSelectTools(context, ellipse);
  DrawEllipse(context, ellipse.rect);
  TextDraw(context, ellipse);
}

void OvalDraw(DrawContext& context, const OvalSymbol& oval) {
  SymSelectTools(context, oval);
  DrawRoundRect(context, oval.rect, {oval.corner_width, oval.corner_height});
  TextDraw(context, oval);
}

std::optional<SymHit> EllipseHitTest(DrawContext* context, const SymObject& ellipse, GeoPoint point,
                                     WithHandles handles) {
  const std::optional<SymHit> hit = SymDefaultHitTest(context, ellipse, point, handles);
  // A hit on a handle stands even outside the ellipse, since the corners of the bounds lie there.
  // A hit on the body in such a corner is dropped.
  if (hit && hit->handle == kNoIndex && !GeoPointInEllipse(SymGetRect(ellipse), point)) {
    return std::nullopt;
  }
  return hit;
}

std::optional<GeoPoint> EllipseOutlinePoint(const SymObject& ellipse, const GeoRect& segment) {
  return GeoEllipseCrossing(
      GeoRectGrown(SymGetRect(ellipse), kEllipseOutlineGap, kEllipseOutlineGap), segment);
}

std::unique_ptr<SymObject> CreateLike(const SymObject& shape) {
  // Ovals are asked for first: as they are TextSymbols too, the last line would take them and lose
  // the corner sizes.
  if (const auto* oval = SymAs<OvalSymbol>(&shape)) {
    return SymCreateOval(oval->rect, oval->corner_width, oval->corner_height);
  }
  if (shape.kind.Has(SymKind::kLine)) return SymCreateLine(shape.rect.First(), shape.rect.Second());
  return std::make_unique<TextSymbol>(shape.class_id, shape.rect);
}

// The copy gets a number and an order of its own from the constructor. Nothing in the request
// bears on a plain shape, so it is ignored.
std::unique_ptr<SymObject> ShapeDuplicate(const SymObject& shape, const SymCopyRequest&) {
  std::unique_ptr<SymObject> copy = CreateLike(shape);
  SymCopyAttributes(*copy, shape);
  return copy;
}

SymClass ShapeClass(SymClassId id, std::string name, decltype(SymMethods::draw) draw) {
  // Starts from the defaults of SymInitClass. Callers replace further methods before they hand the
  // class over to SymRegisterClass.
  SymClass shape = SymInitClass(id, std::move(name));
  shape.copyable = true;
  shape.methods.draw = draw;
  shape.methods.duplicate = ShapeDuplicate;
  return shape;
}

SymClass TextClass(SymClassId id, std::string name, decltype(SymMethods::draw) draw) {
  SymClass text = ShapeClass(id, std::move(name), draw);
  text.methods.natural_size = kSlot<TextMeasure>;
  text.methods.measure = kSlot<TextMeasure>;
  return text;
}

}  // namespace

void ShapesRegisterClasses() {
  SymClass line = ShapeClass(SymClassId::kLine, "Line", kSlot<LineDraw>);
  line.transformable = true;
  line.methods.hit_test = kSlot<LineHitTest>;
  line.methods.draw_marks = kSlot<LineDrawMarks>;
  SymRegisterClass(std::move(line));

  SymClass ellipse = TextClass(SymClassId::kEllipse, "Ellipse", kSlot<EllipseDraw>);
  // These two take a SymObject and go into the table as they are; functions that take their own
  // record type go in through kSlot.
  ellipse.methods.hit_test = EllipseHitTest;
  ellipse.methods.outline_point = EllipseOutlinePoint;
  SymRegisterClass(std::move(ellipse));

  SymRegisterClass(TextClass(SymClassId::kText, "Text", kSlot<TextDraw>));
  SymRegisterClass(TextClass(SymClassId::kRectangle, "Rectangle", kSlot<BoxDraw>));
  SymRegisterClass(TextClass(SymClassId::kOval, "Oval", kSlot<OvalDraw>));
}

LineSymbol::LineSymbol(GeoPoint from, GeoPoint to)
    : SymObject(SymClassId::kLine, GeoRectFromCorners(from, to)) {
  // Assigns the whole set, which drops the kBox and kClosed that a symbol starts with. TextSymbol
  // adds its flag to them instead.
  kind = SymKind::kLine;
}

TextSymbol::TextSymbol(SymClassId id, const GeoRect& rect)
    : SymObject(id, rect), format{TextFlag::kCenter, TextFlag::kMiddle} {
  kind.Set(SymKind::kText);
}

std::unique_ptr<LineSymbol> SymCreateLine(GeoPoint from, GeoPoint to) {
  return std::make_unique<LineSymbol>(from, to);
}

std::unique_ptr<TextSymbol> SymCreateRectangle(const GeoRect& rect) {
  return std::make_unique<TextSymbol>(SymClassId::kRectangle, rect);
}

std::unique_ptr<TextSymbol> SymCreateEllipse(const GeoRect& rect) {
  return std::make_unique<TextSymbol>(SymClassId::kEllipse, rect);
}

std::unique_ptr<OvalSymbol> SymCreateOval(const GeoRect& rect, int32_t corner_width,
                                          int32_t corner_height) {
  auto oval = std::make_unique<OvalSymbol>(SymClassId::kOval, rect);
  oval->corner_width = corner_width;
  oval->corner_height = corner_height;
  return oval;
}

std::unique_ptr<TextSymbol> GobjTextCreate(const GeoRect& rect, std::string_view text, Font font,
                                           DcTextFlags format) {
  auto symbol = std::make_unique<TextSymbol>(SymClassId::kText, rect);
  symbol->text = text;
  // With a font stored, TextMeasure can fit the symbol; without one it would give back the present
  // rectangle.
  symbol->font = font ? font : FontGetDefaultText();
  symbol->format = format;
  return symbol;
}

// Neither resizes nor repaints the symbol, which is left to the caller.
void TextSetString(TextSymbol& symbol, std::string_view text) {
  symbol.text = text;
  SymSetChanged(symbol);
}

void GobjTextSetFont(TextSymbol& symbol, Font font) {
  if (font) SymSetFont(nullptr, symbol, font);
}

void TextSetFontStyle(DrawContext* context, TextSymbol& symbol, Flags<FontStyle> style) {
  // Everything but the style comes from the present font, or from the default one. A symbol that
  // had no font gets one of its own this way, and TextMeasure fits it from then on.
  FontSpec spec = FontGetSpec(symbol.font ? symbol.font : FontGetDefaultText());
  spec.style = style;
  SymSetFont(context, symbol, FontGet(spec));
}

void TextSetFormat(DrawContext* context, TextSymbol& symbol, DcTextFlags format) {
  for (const DcTextFlags placement : {kTextHorizontalMask, kTextVerticalMask}) {
    // Each direction is handled by itself: a format that names just a vertical placement leaves
    // the horizontal one alone. The old placement is cleared first, or its flags would stay beside
    // the new ones.
    if (!format.Has(placement)) continue;
    symbol.format.Clear(placement);
    symbol.format.Set(format & placement);
  }
  SymInvalidate(context, symbol);
  SymSetChanged(symbol);
}

void TextDraw(DrawContext& context, const TextSymbol& symbol) {
  if (symbol.text.empty() || DrawIsShadowMode(context)) return;
  GeoRect area = SymGetRect(symbol);
  // Shrinks a local copy; the symbol keeps its rectangle.
  if (IsBox(symbol)) GeoRectInflate(area, -kBoxInset.width, -kBoxInset.height);
  DrawSelectPen(context, symbol.pen);
  DrawSetTextColor(context, symbol.text_color);
  DrawSelectFont(context, symbol.font ? symbol.font : FontGetDefaultText());
  DrawTextInRect(context, area, symbol.text, symbol.format);
}

GeoRect TextMeasure(DrawContext& context, const TextSymbol& symbol) {
  // An empty text or a missing font leaves the size as it is, so a box without text does not
  // shrink to its margins.
  if (symbol.text.empty() || !symbol.font) return symbol.rect;
  const GeoSize margin = IsBox(symbol) ? kBoxMargin : kTextMargin;
  // A text of 2000 by 500 gives a rectangle of that size, which is then grown by 800 and 600 for a
  // box, or by 300 and 150 for a plain text.
  return GeoRectGrown(TextFitRect(context, symbol.text, symbol.font, symbol.rect), margin.width,
                      margin.height);
}

GeoRect TextFitRect(DrawContext& context, std::string_view text, Font font, GeoRect rect) {
  const GeoSize extent = DrawGetTextExtentUnscaled(context, font, text);
  GeoRectSetWidth(rect, extent.width);
  GeoRectSetHeight(rect, extent.height);
  // The rectangle passed in may have its corners in any order, so the result is put in order here.
  return GeoRectNormalize(rect);
}
