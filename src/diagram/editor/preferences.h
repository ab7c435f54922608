// The fonts, default sizes and default colours of the symbol classes of a kind of model, and the
// dialogs in which the user sets them and the printing scale.
//
// A window's Preferences command lists its classes and runs GedPrefsDialog. When that is accepted
// it takes the changed fonts and calls GedParamListApply, GedApplyClassDefaults and
// GedRefreshModelViews.
#pragma once

#include <string>
#include <vector>

#include "diagram/symbol.h"
#include "platform/ids.h"

struct GedData;
struct ViewData;

struct GedFontParam {
  GedFontParam(StringId use, Font font) : use(use), font(font), initial(font) {}
  bool Changed() const { return font != initial; }

  StringId use;
  Font font;
  Font initial;
};

struct GedClassLook {
  GeoSize size;  // 0 for a class without a default size
  Color pen = kBlack;
  Color back = kWhite;
  Color text = kBlack;

  bool operator==(const GedClassLook&) const = default;
};

struct GedClassParam {
  SymClassId class_id;
  StringId name;
  std::vector<GedFontParam> fonts;
  GedClassLook look;
  GedClassLook initial;
  GeoSize builtin_size;
};

using GedParamList = std::vector<GedClassParam>;

// The class must be registered.
void GedParamListAddClass(GedParamList& list, SymClassId id, StringId name,
                          std::vector<GedFontParam> fonts);
// The built-in sizes and the fonts that the list began with. The colours stay.
void GedParamListDefault(GedParamList& list);
// Stores the changed sizes and colours in the classes and in the settings.
void GedParamListApply(const GedParamList& list);

enum class ColorScope { kAllSymbols, kSelectedSymbols, kNewSymbols };

void GedApplyClassColors(GobjContainer& diagram, const GedParamList& list, ColorScope scope);
// Refreshes every symbol of the tree from its object, and asks how far changed colours reach.
void GedApplyClassDefaults(GedData& editor, const GedParamList& list);

// Cancelling either leaves the list as it was.
bool GedPrefsDialog(Window owner, GedParamList& list);
bool GedSymbolParamsDialog(Window owner, GedParamList& list);
ColorScope GedColorScopeDialog(Window owner);

// These two are true when the scale changed or the diagram was moved onto its page.
bool GedPrintScaleDialog(GedData& editor);
bool GedFitOnePage(Window owner, ViewData& view, GobjContainer& diagram);
