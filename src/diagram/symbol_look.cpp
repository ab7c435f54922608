// The pen, brush, font, text colour and shadow of a symbol, and copying them.
#include <algorithm>
#include <utility>

#include "diagram/group.h"
#include "diagram/links/link.h"
#include "diagram/shapes.h"
#include "diagram/symbol_class.h"
#include "foundation/draw/color.h"

namespace {

// These flags tell a symbol's place in its own chain, so copying attributes must not carry them
// over.
constexpr Flags<SymView> kChainFlags{SymView::kSynonym, SymView::kFirstSynonym};

// One overload for each kind of pen change. The last three build a new pen and keep the other two
// properties: setting width 3 on a red pen of width 1 leaves its colour and type.
Pen Changed(const Pen&, const Pen& other) { return other; }
Pen Changed(const Pen& pen, LineType type) { return PenGet(type, pen.color, pen.width); }
Pen Changed(const Pen& pen, PenColor color) { return PenGet(pen.type, color.value, pen.width); }
Pen Changed(const Pen& pen, PenWidth width) { return PenGet(pen.type, pen.color, width.value); }

// The default slots only store the new look and report on it; repainting and marking the symbol
// happen here.
bool ShowChange(DrawContext* context, SymObject& symbol, bool changed) {
  if (changed) {
    SymInvalidate(context, symbol);
    SymSetChanged(symbol);
  }
  return changed;
}

void SwitchShadow(DrawContext* context, SymObject& symbol, bool on) {
  SymRedraw redraw(context, symbol);
  // The flag of the group itself is not touched: its members are switched, down through nested
  // groups.
  if (auto* group = SymAs<GobjGroup>(&symbol)) {
    for (SymObject* member : group->members) SwitchShadow(context, *member, on);
  } else if (symbol.view.Has(SymView::kShadow) != on) {
    // Taken before the flag changes, because by default the shadow widens the bounds. Attached
    // link ends are then fitted from the old bounds to the new, so an end on the right edge moves
    // out by kShadowOffset.
    const GeoRect before = SymGetRect(symbol);
    symbol.view.Set(SymView::kShadow, on);
    LinkMoveAttachedEnds(context, symbol, GeoXformFitRect(before, SymGetRect(symbol)));
    SymSetChanged(symbol);
  }
}

// Runs `copy` when both symbols have that record.
template <typename Record, typename Copy>
void CopyFields(SymObject& to, const SymObject& from, Copy copy) {
  auto* target = SymAs<Record>(&to);
  const auto* source = SymAs<Record>(&from);
  if (target && source) copy(*target, *source);
}

SymObject* CopyOfEnd(const SymCopies& copies, SymObject* end) {
  // An end that was copied under the same map gives its copy. Any other stays as it is, so a link
  // copied alone joins the same symbols as its original.
  const auto found = copies.find(end);
  return found == copies.end() ? end : found->second;
}

// Settles which symbols the copy of a link joins. False when one is missing.
bool ChooseEnds(SymCopyRequest& request, const LinkObject& link) {
  // An end named in the request takes precedence. `copies` must be set by now; SymDuplicate sees
  // to that.
  if (!request.from) request.from = CopyOfEnd(*request.copies, link.from.Get());
  if (!request.to) request.to = CopyOfEnd(*request.copies, link.to.Get());
  return request.from && request.to;
}

}  // namespace

bool SymSetPen(DrawContext* context, SymObject& symbol, const PenChange& change) {
  return ShowChange(context, symbol, symbol.sym_class.methods.set_pen(symbol, change));
}

bool SymSetBrush(DrawContext* context, SymObject& symbol, const Brush& brush) {
  return ShowChange(context, symbol, symbol.sym_class.methods.set_brush(symbol, brush));
}

bool SymSetFont(DrawContext* context, SymObject& symbol, Font font) {
  return ShowChange(context, symbol, symbol.sym_class.methods.set_font(context, symbol, font));
}

void SymSetTextColor(DrawContext* context, SymObject& symbol, Color color) {
  symbol.sym_class.methods.set_text_color(symbol, color);
  // The slot reports nothing, so even the same colour counts as a change.
  ShowChange(context, symbol, true);
}

bool SymUpdateFromObject(DrawContext* context, SymObject& symbol) {
  const auto update = symbol.sym_class.methods.update_from_object;
  return ShowChange(context, symbol, update && update(context, symbol));
}

bool SymDefaultSetPen(SymObject& symbol, const PenChange& change) {
  const Pen pen = std::visit([&](const auto& value) { return Changed(symbol.pen, value); }, change);
  // The exchange returns the old pen, so setting an equal one gives false and ShowChange leaves
  // the symbol alone.
  return std::exchange(symbol.pen, pen) != pen;
}

bool SymDefaultSetBrush(SymObject& symbol, const Brush& brush) {
  return std::exchange(symbol.brush, brush) != brush;
}

bool SymDefaultSetFont(DrawContext*, SymObject& symbol, Font font) {
  auto* text = SymAs<TextSymbol>(&symbol);
  if (text) text->font = font;
  // True for any text symbol, even when the font is the same.
  return text != nullptr;
}

void SymDefaultSetTextColor(SymObject& symbol, Color color) { symbol.text_color = color; }

bool SymHasShadow(const SymObject& symbol) {
  const auto* group = SymAs<GobjGroup>(&symbol);
  if (!group) return symbol.view.Has(SymView::kShadow);
  // A group counts only when every member has a shadow; one without members counts as well.
  return std::ranges::all_of(group->members,
                             [](const SymObject* member) { return SymHasShadow(*member); });
}

void SymSetShadow(DrawContext* context, SymObject& symbol) { SwitchShadow(context, symbol, true); }

void SymClearShadow(DrawContext* context, SymObject& symbol) {
  SwitchShadow(context, symbol, false);
}

void SymCopyAttributes(SymObject& to, const SymObject& from) {
  // Saved before the view is overwritten and put back afterwards. If `to` is a further synonym and
  // `from` the first of another chain, `to` remains a further one.
  const Flags<SymView> own_chain = to.view & kChainFlags;
  to.kind = from.kind;
  to.view = from.view;
  to.view.Clear(kChainFlags | SymView::kFurther);
  to.view.Set(own_chain);
  to.rect = from.rect;
  to.object = from.object;
  to.object_id = from.object_id;
  SymSetTextColor(nullptr, to, from.text_color);
  SymSetBrush(nullptr, to, from.brush);
  SymSetPen(nullptr, to, from.pen);

  CopyFields<TextSymbol>(to, from, [](TextSymbol& target, const TextSymbol& source) {
    target.text = source.text;
    target.format = source.format;
    target.font = source.font;
  });
  const auto copy_routing = [](auto& target, const auto& source) {
    target.routing = source.routing;
  };
  CopyFields<PolySymbol>(to, from, copy_routing);
  CopyFields<LineSymbol>(to, from, copy_routing);
}

bool SymCanDuplicate(const SymObject& symbol) {
  return symbol.sym_class.copyable && symbol.sym_class.methods.duplicate;
}

std::unique_ptr<SymObject> SymDuplicate(const SymObject& symbol, const SymCopyRequest& request) {
  const auto duplicate = symbol.sym_class.methods.duplicate;
  if (!duplicate) return nullptr;

  SymCopies own_copies;
  SymCopyRequest complete = request;
  if (!complete.copies) complete.copies = &own_copies;
  const auto* link = SymAs<LinkObject>(&symbol);
  if (link && !ChooseEnds(complete, *link)) return nullptr;

  std::unique_ptr<SymObject> copy = duplicate(symbol, complete);
  // Recorded under the original, so that a link copied later with the same map finds this copy.
  // Symbols must therefore be copied before the links between them.
  if (copy) (*complete.copies)[&symbol] = copy.get();
  return copy;
}
