/*
 * Copies the sizes and colours of symbol classes into a list, writes the changed ones back, and
 * fits a diagram onto one printed page. An entry starts with look equal to initial, the dialogs
 * edit look, and the difference decides what goes into a class and which symbols are recoloured.
 * GedParamListApply leaves initial alone, so GedApplyClassDefaults can still tell the changed
 * colours when it runs afterwards.
 */
#include "diagram/editor/preferences.h"

#include <algorithm>

#include "diagram/editor/editor.h"
#include "diagram/symbol_class.h"
#include "res/diagram/preferences.h"
#include "ui/message_box.h"

namespace {

constexpr double kFilledShareOfPage = 0.95;

bool ColorsChanged(const GedClassParam& entry) {
  GedClassLook look = entry.look;
  // With the sizes made equal, the comparison is of colours alone; a changed size by itself does
  // not bring up the scope dialog.
  look.size = entry.initial.size;
  return look != entry.initial;
}

// Goes colour by colour, so a new pen colour leaves a symbol's own back and text colours as they
// are.
void ApplyChangedColors(SymObject& symbol, const GedClassParam& entry) {
  const GedClassLook& look = entry.look;
  if (look.back != entry.initial.back) SymSetBrush(nullptr, symbol, {.color = look.back});
  if (look.pen != entry.initial.pen) SymSetPen(nullptr, symbol, PenColor{look.pen});
  if (look.text != entry.initial.text) SymSetTextColor(nullptr, symbol, look.text);
}

}  // namespace

void GedParamListAddClass(GedParamList& list, SymClassId id, StringId name,
                          std::vector<GedFontParam> fonts) {
  const SymClass& sym_class = *SymFindClass(id);
  const GedClassLook look{.size = {sym_class.default_width, sym_class.default_height},
                          .pen = sym_class.pen_color,
                          .back = sym_class.back_color,
                          .text = sym_class.text_color};
  list.push_back({.class_id = id,
                  .name = name,
                  .fonts = std::move(fonts),
                  .look = look,
                  .initial = look,
                  .builtin_size = {sym_class.builtin_width, sym_class.builtin_height}});
}

void GedParamListDefault(GedParamList& list) {
  for (GedClassParam& entry : list) {
    // Stands against an untouched initial: with a built-in width of 100 and a starting default of
    // 200, the entry now differs and GedParamListApply writes 100.
    entry.look.size = entry.builtin_size;
    for (GedFontParam& font : entry.fonts) font.font = font.initial;
  }
}

void GedParamListApply(const GedParamList& list) {
  for (const GedClassParam& entry : list) {
    // Fonts are not part of the look, so an entry with just a font changed is skipped here.
    if (entry.look == entry.initial) continue;
    SymClass& sym_class = *SymFindClass(entry.class_id);
    sym_class.default_width = entry.look.size.width;
    sym_class.default_height = entry.look.size.height;
    sym_class.pen_color = entry.look.pen;
    sym_class.back_color = entry.look.back;
    sym_class.text_color = entry.look.text;
    SymSaveClassSettings(sym_class);
  }
}

void GedApplyClassColors(GobjContainer& diagram, const GedParamList& list, ColorScope scope) {
  if (scope == ColorScope::kNewSymbols) return;
  for (SymObject* member : diagram.members) {
    if (scope == ColorScope::kSelectedSymbols && !member->Selected()) continue;
    for (const GedClassParam& entry : list) {
      if (entry.class_id == member->class_id) ApplyChangedColors(*member, entry);
    }
  }
}

void GedApplyClassDefaults(GedData& editor, const GedParamList& list) {
  const std::vector<GobjContainer*> tree = GobjTree(GedDiagram(editor));
  for (GobjContainer* diagram : tree) {
    SymUpdateFromObject(diagram->context ? diagram->context : &GedContext(editor), *diagram);
  }
  if (std::none_of(list.begin(), list.end(), ColorsChanged)) return;
  const ColorScope scope = GedColorScopeDialog(editor.window);
  for (GobjContainer* diagram : tree) GedApplyClassColors(*diagram, list, scope);
}

bool GedFitOnePage(Window owner, ViewData& view, GobjContainer& diagram) {
  const GeoRect bounds = GobjGroupBounds(diagram);
  const double width = GeoRectWidth(bounds);
  const double height = GeoRectHeight(bounds);
  if (width <= 1 || height <= 1) return false;
  // The tighter side decides. A diagram 2000 wide and 500 high on a page of 1000 by 1000, at a
  // print scale of 1, gives 0.5 * 0.95 = 0.475.
  const double scale =
      std::min(GeoRectWidth(view.page) / width, GeoRectHeight(view.page) / height) *
      view.print_scale * kFilledShareOfPage;
  if (scale * 100 < kMinPrintPercent) MsgInfo(owner, str::kPrintScaleTooSmall);
  const bool reduced = scale < 1;
  if (reduced) ViewSetPrintScale(view, scale);
  // A diagram already within the page is not moved, and the result then tells whether the scale
  // was reduced.
  if (GeoRectContains(view.page, bounds)) return reduced;
  const GeoPoint from = GeoRectCenter(bounds);
  const GeoPoint to = GeoRectCenter(view.page);
  GedUndoClear(diagram);
  SymMove(nullptr, diagram, to.x - from.x, to.y - from.y);
  ViewInvalidate(view);
  return true;
}
