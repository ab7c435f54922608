// The commands of the Format menu. Each is checked when all the selected symbols have its look.
// With nothing selected, some of them set the look of new symbols.
#include <algorithm>
#include <cstdlib>

#include "diagram/arrange.h"
#include "diagram/editor/command_table.h"
#include "diagram/editor/gestures.h"
#include "diagram/editor/setting_keys.h"
#include "diagram/shapes.h"
#include "diagram/symbol_class.h"
#include "diagram/view/font_dialog.h"
#include "foundation/settings.h"
#include "platform/color_dialog.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"

namespace {

// None of these changes can be undone.
void ChangeSelected(const GedTarget& t, const std::function<void(SymObject&)>& change) {
  // The undo state is dropped only when something is selected, so choosing a command with an empty
  // selection leaves it alone.
  if (!t.AnySelected()) return;
  GedUndoClear(t.diagram);
  for (SymObject* symbol : t.Selected()) change(*symbol);
}

// Symbols that are not texts are passed over. The undo state is cleared by ChangeSelected before
// the kinds are looked at, so it goes even when the selection holds no text.
void ChangeTexts(const GedTarget& t, const std::function<void(TextSymbol&)>& change) {
  ChangeSelected(t, [&](SymObject& symbol) {
    if (TextSymbol* text = SymAs<TextSymbol>(&symbol)) change(*text);
  });
}

// ---- Shadows, pens and colours ----

bool HasShadow(const GedTarget& t) {
  // An empty selection shows the editor option instead, the same value that SetShadow changes in
  // that case, so the check mark and the command agree.
  return !t.AnySelected() ? t.editor.options.shadow : t.AllSelected(SymHasShadow);
}

// Goes through an undo step and a group action instead of ChangeSelected, which would clear the
// undo state.
void SetShadow(const GedTarget& t, bool on) {
  if (!t.AnySelected()) {
    t.editor.options.shadow = on;
    GedPropagateOptions(t.editor);
    return;
  }
  // The step has to begin before ForEach changes the symbols, because it must record them as they
  // were. Its kind names the direction of the change.
  GedUndoBeginSelected(t.diagram, on ? UndoKind::kShadowOn : UndoKind::kShadowOff);
  t.ForEach(on ? GobjAction::kShadowOn : GobjAction::kShadowOff);
}

// A group has no pen of its own.
bool HasLineType(const SymObject& symbol, LineType type) {
  if (symbol.kind.Has(SymKind::kGroup)) return false;
  // An alternate pen counts as dotted: a symbol with LineType::kAlternate checks the Dotted
  // command and no other.
  return (symbol.pen.type == LineType::kAlternate ? LineType::kDot : symbol.pen.type) == type;
}

// Pairs an action with its check. Both lambdas copy the type, since they are called long after
// this function has returned.
GedCommand LineTypeCommand(int id, LineType type) {
  return {id,
          [type](const GedTarget& t) {
            ChangeSelected(t, [&](SymObject& symbol) { SymSetPen(t.context, symbol, type); });
          },
          [type](const GedTarget& t) {
            // New symbols have no line type option here, so Solid is shown as checked and the
            // action does nothing while the selection is empty.
            if (!t.AnySelected()) return type == LineType::kSolid;
            return t.AllSelected([type](const SymObject& s) { return HasLineType(s, type); });
          }};
}

// Builds a command without a check mark. The getter and setter are plain function pointers, so the
// lambdas passed for them must not capture anything.
GedCommand ColorCommand(int id, Color fallback, Color (*get)(const SymObject&),
                        void (*set)(DrawContext*, SymObject&, Color)) {
  return {id, [=](const GedTarget& t) {
            // With several symbols selected, the dialog starts on the colour of the last one in
            // the selection, whatever the others have.
            Color color = !t.AnySelected() ? fallback : get(*t.Selected().back());
            // Leaving here on a cancelled dialog comes before ChangeSelected, so the undo state
            // survives a cancel.
            if (!ColorChoose(t.editor.window, color)) return;
            ChangeSelected(t, [&](SymObject& symbol) { set(t.context, symbol, color); });
          }};
}

// ---- Arrows and routing ----

enum class Arrow { kStart = 1, kEnd = 2, kMiddle = 4 };

// Ties an arrow flag of the menu commands to the place on the route where the decoration sits.
struct ArrowPlace {
  Arrow arrow;
  RoutePlace place;
};

// HasArrows and SetArrows both walk this table, so reading and writing cover the same places. The
// Arrow values are separate bits (1, 2 and 4), which lets them be combined in one Flags value.
constexpr ArrowPlace kArrowPlaces[] = {{Arrow::kStart, RoutePlace::kStart},
                                       {Arrow::kEnd, RoutePlace::kEnd},
                                       {Arrow::kMiddle, RoutePlace::kMiddle}};

// Callers dereference SymAs<PolySymbol> without a test once this is true, so it must not accept a
// symbol of another type.
bool IsOpenPath(const SymObject& symbol) {
  return symbol.kind.Has(SymKind::kPoints) && !symbol.kind.Has(SymKind::kClosed);
}

// One in the middle counts alone.
bool HasArrows(const SymObject& symbol, Flags<Arrow> wanted) {
  // A symbol with an object attached matches none of the arrow commands, not even the one for no
  // arrows.
  if (!IsOpenPath(symbol) || symbol.object) return false;
  Flags<Arrow> arrows;
  for (const auto& [arrow, place] : kArrowPlaces) {
    // Any decoration counts as an arrow here, not just DecorKind::kArrow.
    arrows.Set(arrow, LinkDecorKind(*SymAs<PolySymbol>(&symbol), place).has_value());
  }
  // For example, decorations at the start and in the middle give 1 + 4 = 5, which is compared as
  // 4: Center Arrow is checked and Source Arrow is not. Start and end give 3, which matches Both
  // Arrows.
  return wanted == (arrows.Has(Arrow::kMiddle) ? Arrow::kMiddle : arrows);
}

// Makes the decorations match the wanted set exactly: places outside it are emptied, places in it
// are filled.
void SetArrows(DrawContext* context, SymObject& chosen, Flags<Arrow> wanted) {
  // A plain line is turned into a polyline only when it is to get an arrow; taking arrows away
  // needs no conversion. The code below must use the returned symbol, not the one passed in.
  SymObject& symbol = wanted.Empty() ? chosen : GobjLineToPolyline(chosen);
  // Lines that were not converted, closed shapes and texts leave here, before the cast that the
  // rest depends on.
  if (symbol.class_id != SymClassId::kPolyline && symbol.class_id != SymClassId::kLink) return;
  PolySymbol& poly = *SymAs<PolySymbol>(&symbol);
  // Invalidated before and after the change, so that both the old decorations and the new ones are
  // redrawn.
  SymInvalidate(context, poly);
  for (const auto& [arrow, place] : kArrowPlaces) {
    if (!wanted.Has(arrow)) {
      LinkSetDecor(poly, place, std::nullopt);
    } else if (!LinkDecorKind(poly, place)) {
      // Reached only for an empty place. A decoration of another kind that is already there is
      // kept, not replaced by an arrow.
      LinkSetDecor(poly, place, DecorKind::kArrow);
    }
  }
  SymSetChanged(poly);
  SymInvalidate(context, poly);
}

// An empty set of arrows is valid and stands for the command that removes them.
GedCommand ArrowCommand(int id, Flags<Arrow> arrows) {
  return {id,
          [arrows](const GedTarget& t) {
            ChangeSelected(t, [&](SymObject& symbol) { SetArrows(t.context, symbol, arrows); });
          },
          [arrows](const GedTarget& t) {
            return t.AllSelected([arrows](const SymObject& s) { return HasArrows(s, arrows); });
          }};
}

// For a line only orthogonal routing can match; a rounded or free one is reported as no match.
bool HasRouting(const SymObject& symbol, Routing routing) {
  if (const LineSymbol* line = SymAs<LineSymbol>(&symbol)) {
    return routing == Routing::kOrthogonal && line->routing == routing;
  }
  return IsOpenPath(symbol) && SymAs<PolySymbol>(&symbol)->routing == routing;
}

// Makes a line horizontal or vertical, whichever it is closer to, through its middle. From
// (0,0)-(100,20) the width wins and both y become 10. At (0,0)-(40,40) neither is larger, so it
// turns vertical at x = 20.
void Straighten(GeoRect& line) {
  const GeoPoint middle = GeoRectCenter(line);
  if (std::abs(line.x2 - line.x1) > std::abs(line.y2 - line.y1)) {
    line.y1 = line.y2 = middle.y;
  } else {
    line.x1 = line.x2 = middle.x;
  }
}

// A line has no corners to round.
void SetRouting(DrawContext* context, SymObject& symbol, Routing item, Routing routing) {
  // The item is the command and the routing is the value to store. They differ when the command is
  // switched off: with kOrthogonal and kFree a line is still handled, and its routing becomes
  // free.
  LineSymbol* line = item == Routing::kOrthogonal ? SymAs<LineSymbol>(&symbol) : nullptr;
  if (!line && !IsOpenPath(symbol)) return;
  SymInvalidate(context, symbol);
  if (line) {
    Straighten(line->rect);
    line->routing = routing;
  } else {
    PolySymbol& poly = *SymAs<PolySymbol>(&symbol);
    poly.routing = routing;
    // The new routing must be stored first, since LinkReroute is given nothing but the symbol.
    LinkReroute(poly);
  }
  SymSetChanged(symbol);
  SymInvalidate(context, symbol);
}

// Orthogonal and rounded share one stored value, so switching one on replaces the other, and
// switching either off gives kFree.
GedCommand RoutingCommand(int id, Routing item) {
  return GedSwitch(
      id,
      [item](const GedTarget& t) {
        if (!t.AnySelected()) return t.editor.options.line_style == item;
        return t.AllSelected([item](const SymObject& s) { return HasRouting(s, item); });
      },
      [item](const GedTarget& t, bool on) {
        const Routing routing = on ? item : Routing::kFree;
        ChangeSelected(t, [&](SymObject& symbol) { SetRouting(t.context, symbol, item, routing); });
        // Only with nothing selected does the choice become the editor's option for new symbols,
        // which is then passed on and written to the profile.
        if (t.AnySelected()) return;
        t.editor.options.line_style = routing;
        GedPropagateOptions(t.editor);
        ProfAppWriteInt(kLineStyleKey, static_cast<int>(routing));
      });
}

// ---- Texts ----

Font FontOf(const TextSymbol& symbol) { return symbol.font ? symbol.font : FontGetDefaultText(); }

// That of new texts when no text is selected.
std::vector<Font> SelectedFonts(const GedTarget& t) {
  // The result is never empty, so the all_of test in StyleCommand cannot succeed merely for lack
  // of fonts.
  std::vector<Font> fonts;
  for (const TextSymbol* text : t.SelectedTexts()) fonts.push_back(FontOf(*text));
  if (fonts.empty()) fonts.push_back(FontGetDefaultText());
  return fonts;
}

// The change receives a font description and returns the new one, so a style command can alter one
// property and keep the rest of each text's font.
void ChangeFonts(const GedTarget& t, const std::function<FontSpec(FontSpec)>& change) {
  // The default font changes only when nothing at all is selected. A selection without texts
  // changes neither the default nor any symbol.
  if (!t.AnySelected()) FontSetDefaultText(change(FontGetSpec(FontGetDefaultText())));
  ChangeTexts(t, [&](TextSymbol& text) {
    GobjTextSetFont(text, FontGet(change(FontGetSpec(FontOf(text)))));
    // The font has to be set first, because refitting measures the text with it.
    GedRefitText(t.editor, text);
  });
}

// The dialog starts on the font that the selected texts share; those without a font of their own
// have no say.
FontSpec OfferedFont(const GedTarget& t) {
  std::optional<Font> shared;
  for (const SymObject* symbol : t.Selected()) {
    const TextSymbol* text = SymAs<TextSymbol>(symbol);
    if (!text || !text->font) continue;
    // Two different fonts give an empty description, so that the dialog does not offer one of them
    // as if it held for all. Texts with fonts A, none and A still offer A.
    if (shared && *shared != text->font) return {};
    shared = text->font;
  }
  return FontGetSpec(shared.value_or(FontGetDefaultText()));
}

void ChooseFont(const GedTarget& t) {
  const std::optional<FontSpec> chosen = FontRunDialog(t.editor.window, OfferedFont(t));
  // The old description is ignored: the chosen font replaces the whole font of each selected text,
  // not just the properties altered in the dialog.
  if (chosen) ChangeFonts(t, [&](const FontSpec&) { return *chosen; });
}

// A font is normal when it has no style flags or exactly the kNormal flag; both forms occur, as
// StyleCommand produces them.
bool HasStyle(Font font, FontStyle style) {
  const Flags<FontStyle> styles = FontGetSpec(font).style;
  return style == FontStyle::kNormal ? styles.Empty() || styles == style : styles.Has(style);
}

GedCommand StyleCommand(int id, FontStyle style) {
  return GedSwitch(
      id,
      [style](const GedTarget& t) {
        const std::vector<Font> fonts = SelectedFonts(t);
        return std::all_of(fonts.begin(), fonts.end(),
                           [style](Font font) { return HasStyle(font, style); });
      },
      [style](const GedTarget& t, bool on) {
        // Normal cannot be switched off, as there would be no style to put in its place.
        if (style == FontStyle::kNormal && !on) return;
        // Bold and italic become {kNormal} when Normal is chosen. Choosing Bold next clears
        // kNormal and gives {kBold}; switching Bold off again leaves no flags, which HasStyle also
        // takes as normal.
        ChangeFonts(t, [=](FontSpec spec) {
          if (style == FontStyle::kNormal) spec.style = {};
          spec.style.Clear(FontStyle::kNormal);
          spec.style.Set(style, on);
          return spec;
        });
      });
}

constexpr DcTextFlags kCentredBothWays{TextFlag::kCenter, TextFlag::kMiddle};

// A selected symbol that is not a text makes this false. Comparing with the whole placement
// matters for kCentredBothWays, where one of the two flags alone must not be enough.
bool AllPlaced(const GedTarget& t, DcTextFlags placement) {
  return t.AllSelected([placement](const SymObject& symbol) {
    const TextSymbol* text = SymAs<TextSymbol>(&symbol);
    return text && (text->format & placement) == placement;
  });
}

GedCommand PlacementCommand(int id, DcTextFlags placement) {
  return {id,
          [placement](const GedTarget& t) {
            ChangeTexts(t, [&](TextSymbol& text) { TextSetFormat(t.context, text, placement); });
          },
          [placement](const GedTarget& t) {
            // Texts centred both ways also carry the flags of the two single centring commands.
            // This case is tested first, so that only the combined command is checked then.
            return AllPlaced(t, kCentredBothWays) ? placement == kCentredBothWays
                                                  : AllPlaced(t, placement);
          }};
}

}  // namespace

// The table of menu ids and their actions. Shadow, routing and font styles are switches that are
// told on or off; line types, arrows and placements set one fixed value and have a check; the
// colours and the font dialog have no check.
std::vector<GedCommand> GedFormatCommands() {
  return {
      GedSwitch(cmd::kShadow, HasShadow, SetShadow),
      LineTypeCommand(cmd::kLineInvisible, LineType::kNull),
      LineTypeCommand(cmd::kLineSolid, LineType::kSolid),
      LineTypeCommand(cmd::kLineDashed, LineType::kDash),
      LineTypeCommand(cmd::kLineDotted, LineType::kDot),
      LineTypeCommand(cmd::kLineDashDot, LineType::kDashDot),
      LineTypeCommand(cmd::kLineDashDotDot, LineType::kDashDotDot),
      ArrowCommand(cmd::kNoArrow, {}),
      ArrowCommand(cmd::kTargetArrow, Arrow::kEnd),
      ArrowCommand(cmd::kCenterArrow, Arrow::kMiddle),
      ArrowCommand(cmd::kSourceArrow, Arrow::kStart),
      ArrowCommand(cmd::kBothArrows, {Arrow::kStart, Arrow::kEnd}),
      RoutingCommand(cmd::kRouteOrthogonal, Routing::kOrthogonal),
      RoutingCommand(cmd::kRouteRounded, Routing::kRounded),
      ColorCommand(
          cmd::kForegroundColor, kSymDefaultPenColor,
          [](const SymObject& s) { return s.pen.color; },
          [](DrawContext* c, SymObject& s, Color color) { SymSetPen(c, s, PenColor{color}); }),
      ColorCommand(
          cmd::kBackgroundColor, kWhite, [](const SymObject& s) { return s.brush.color; },
          [](DrawContext* c, SymObject& s, Color color) { SymSetBrush(c, s, {.color = color}); }),
      ColorCommand(
          cmd::kTextColor, kBlack, [](const SymObject& s) { return s.text_color; },
          SymSetTextColor),
      {cmd::kFonts, ChooseFont},
      StyleCommand(cmd::kStyleNormal, FontStyle::kNormal),
      StyleCommand(cmd::kStyleBold, FontStyle::kBold),
      StyleCommand(cmd::kStyleItalic, FontStyle::kItalic),
      StyleCommand(cmd::kStyleUnderline, FontStyle::kUnderline),
      StyleCommand(cmd::kStyleStrikeout, FontStyle::kStrikeout),
      PlacementCommand(cmd::kTextMiddle, kCentredBothWays),
      PlacementCommand(cmd::kTextLeft, TextFlag::kLeft),
      PlacementCommand(cmd::kTextRight, TextFlag::kRight),
      PlacementCommand(cmd::kTextCenterHorizontally, TextFlag::kCenter),
      PlacementCommand(cmd::kTextTop, TextFlag::kTop),
      PlacementCommand(cmd::kTextBottom, TextFlag::kBottom),
      PlacementCommand(cmd::kTextCenterVertically, TextFlag::kMiddle),
  };
}
