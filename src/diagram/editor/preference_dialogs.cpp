// The dialogs of the display preferences and of the printing scale.
#include "diagram/editor/edit.h"
#include "diagram/editor/editor.h"
#include "diagram/editor/preferences.h"
#include "diagram/view/font_dialog.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "platform/color_dialog.h"
#include "res/diagram/preferences.h"
#include "ui/controls/picture_button.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

namespace {

namespace params = id::symbol_parameters;
namespace prefs = id::preferences;
namespace scaling = id::printing_scale;

constexpr int kSizeDigits = 5;
constexpr NumberRule kSizeRule{.min = kModelUnitsPerInch / 10, .max = kModelUnitsPerInch * 10};

struct ColorControls {
  int button;
  int swatch;
  Color GedClassLook::*color;
};

constexpr ColorControls kColorControls[] = {
    {params::kChoosePen, params::kPen, &GedClassLook::pen},
    {params::kChooseBack, params::kBack, &GedClassLook::back},
    {params::kChooseText, params::kText, &GedClassLook::text}};

// Edits the entries of list_ one class at a time. Colours and fonts go into the entry as they are
// chosen, but a typed size stays in the fields until TakeSize reads it, so TakeSize must run
// before current_ moves to another class and before OK is accepted.
class SymbolParamsDialog : public DlgProc {
 public:
  explicit SymbolParamsDialog(GedParamList& list) : DlgProc(help::kPreferences), list_(list) {}

 private:
  void OnInit() override {
    DlgSetLimit(window, params::kWidth, kSizeDigits);
    DlgSetLimit(window, params::kHeight, kSizeDigits);
    for (const GedClassParam& entry : list_) {
      ItemsAdd(Item(params::kClasses), StrLoadRes(entry.name));
    }
    ItemsSetCurrent(Item(params::kClasses), current_);
    ShowClass();
  }

  // Reading the shown class is enough, as OnSelected has taken the sizes of the classes left
  // earlier.
  bool OnOk() override { return TakeSize(); }

  void OnSelected(int control) override {
    if (control == params::kFonts) return DescribeFont();
    const int chosen = ItemsCurrent(Item(params::kClasses));
    // TakeSize writes to Entry(), so it runs while current_ still names the class being left.
    if (ListHasIndex(list_, chosen) && TakeSize()) {
      current_ = chosen;
      ShowClass();
    }
    // After a refused size this puts the selection back on the class whose fields are still shown.
    ItemsSetCurrent(Item(params::kClasses), current_);
  }

  void OnDoubleClicked(int control) override {
    if (control == params::kFonts) ModifyFont();
  }

  void OnClicked(int control) override {
    if (control == params::kModify) ModifyFont();
    if (control == params::kDefault) {
      // Resets the whole list, not just the shown class; ShowClass then overwrites what was typed
      // in the fields.
      GedParamListDefault(list_);
      ShowClass();
    }
    for (const ColorControls& controls : kColorControls) {
      if (control != controls.button && control != controls.swatch) continue;
      if (ColorChoose(window, Entry().look.*controls.color)) ShowColors();
    }
  }

  GedClassParam& Entry() { return list_[current_]; }
  // One zero is enough: a look of 0 by 500 counts as having no size, and both fields go blank and
  // disabled.
  bool HasSize() { return Entry().look.size.width != 0 && Entry().look.size.height != 0; }
  GedFontParam* CurrentFont() {
    return ListGetAt(Entry().fonts, ItemsCurrent(Item(params::kFonts)));
  }

  void ShowClass() {
    ShowSize(params::kWidth, Entry().look.size.width);
    ShowSize(params::kHeight, Entry().look.size.height);
    DlgEnableItem(window, params::kSizeFrame, HasSize());
    const Window fonts = Item(params::kFonts);
    ItemsClear(fonts);
    for (const GedFontParam& font : Entry().fonts) ItemsAdd(fonts, StrLoadRes(font.use));
    // The selection must be set before DescribeFont, which finds its font through it.
    ItemsSetCurrent(fonts, 0);
    DescribeFont();
    ShowColors();
  }

  void ShowSize(int control, int32_t value) {
    DlgSetText(window, control, HasSize() ? std::to_string(value) : "");
    DlgEnableItem(window, control, HasSize());
  }

  void ShowColors() {
    for (const ColorControls& controls : kColorControls) {
      BtnBmpSetColor(Item(controls.swatch), Entry().look.*controls.color);
    }
  }

  void DescribeFont() {
    const GedFontParam* font = CurrentFont();
    DlgSetText(window, params::kFontDescription, font ? FontDescribe(font->font) : "");
    DlgEnableItem(window, params::kModify, font != nullptr);
  }

  void ModifyFont() {
    GedFontParam* font = CurrentFont();
    if (font && FontChoose(window, font->font)) DescribeFont();
  }

  // Checks both fields before storing either, so a bad height leaves the width in the entry
  // unchanged too. A class without a size passes at once, since its fields are blank.
  bool TakeSize() {
    if (!HasSize()) return true;
    if (!DlgCheckLong(window, params::kWidth, kSizeRule) ||
        !DlgCheckLong(window, params::kHeight, kSizeRule)) {
      return false;
    }
    const GeoSize initial = Entry().initial.size;
    Entry().look.size = {*DlgGetLong(window, params::kWidth, initial.width),
                         *DlgGetLong(window, params::kHeight, initial.height)};
    return true;
  }

  GedParamList& list_;
  int current_ = 0;
};

constexpr DlgRadio<bool> kFontModes[] = {{prefs::kScreenFonts, false},
                                         {prefs::kPrinterFonts, true}};

class PreferencesDialog : public DlgProc {
 public:
  explicit PreferencesDialog(GedParamList& list) : DlgProc(help::kPreferences), list_(list) {}

 private:
  void OnInit() override {
    DlgSetRadio(window, kFontModes, FontGetWysiwyg());
    DlgShowItem(window, prefs::kConfirmDelete, CfgPrefOptions());
    // Set even when the box is hidden, because OnOk reads it back regardless and would otherwise
    // store a state that nobody chose.
    DlgSetChecked(window, prefs::kConfirmDelete, GedGetConfirmDelete());
    DlgEnableItem(window, prefs::kSymbols, !list_.empty());
  }

  void OnClicked(int control) override {
    // The font mode takes effect at the click, whatever the control, and OnOk stores the mode then
    // in force.
    FontSetWysiwyg(DlgGetRadio(window, kFontModes));
    // Accepted edits land in this dialog's own copy of the list, so they are still dropped if this
    // dialog is cancelled.
    if (control == prefs::kSymbols) GedSymbolParamsDialog(window, list_);
  }

  bool OnOk() override {
    ProfAppWriteYesNo("Wysiwyg", FontGetWysiwyg());
    GedSetConfirmDelete(DlgIsChecked(window, prefs::kConfirmDelete));
    return true;
  }

  GedParamList& list_;
};

constexpr DlgRadio<ColorScope> kScopes[] = {
    {id::changing_colors::kAll, ColorScope::kAllSymbols},
    {id::changing_colors::kSelected, ColorScope::kSelectedSymbols},
    {id::changing_colors::kNew, ColorScope::kNewSymbols}};

class ColorScopeDialog : public DlgProc {
 public:
  explicit ColorScopeDialog(ColorScope& scope) : DlgProc(help::kPreferences), scope_(scope) {}

 private:
  void OnInit() override { DlgSetRadio(window, kScopes, ColorScope::kAllSymbols); }

  bool OnOk() override {
    scope_ = DlgGetRadio(window, kScopes);
    return true;
  }

  ColorScope& scope_;
};

class PrintScaleDialog : public DlgProc {
 public:
  PrintScaleDialog(GedData& editor, bool& changed)
      : DlgProc(help::kPrintingScale), editor_(editor), view_(*editor.view), changed_(changed) {}

 private:
  void OnInit() override { ShowScale(); }
  void OnClicked(int) override { ShowScale(); }

  bool OnOk() override {
    if (OnePage()) {
      changed_ = GedFitOnePage(window, view_, GedDiagram(editor_));
      return true;
    }
    const NumberRule rule{.min = kMinPrintPercent, .max = kMaxPrintPercent, .required = true};
    if (!DlgCheckInt(window, scaling::kScale, rule)) return false;
    const double scale = *DlgGetInt(window, scaling::kScale) / 100.0;
    // An entry of 75 gives 0.75; if the view already has just that scale, nothing is set and the
    // caller hears of no change.
    changed_ = scale != view_.print_scale;
    if (changed_) ViewSetPrintScale(view_, scale);
    return true;
  }

  bool OnePage() const { return DlgIsChecked(window, scaling::kOnePage); }

  // With one page ticked the percentage is blank and disabled, since GedFitOnePage works it out;
  // otherwise a scale of 0.5 reads 50.
  void ShowScale() {
    DlgSetText(window, scaling::kScale,
               OnePage() ? "" : std::to_string(GeoRound(view_.print_scale * 100)));
    DlgEnableItem(window, scaling::kScale, !OnePage());
  }

  GedData& editor_;
  ViewData& view_;
  bool& changed_;
};

// The dialog works on a copy, which takes the list's place when it is accepted.
template <typename Dialog>
bool EditList(Window owner, DialogId dialog, GedParamList& list) {
  GedParamList edited = list;
  if (DlgRunModal(owner, dialog, Dialog(edited)) != kDlgAccepted) return false;
  list = std::move(edited);
  return true;
}

}  // namespace

// An empty list still opens the full dialog, with its symbols button disabled, while the short
// route returns false without showing a dialog.
bool GedPrefsDialog(Window owner, GedParamList& list) {
  if (!CfgFullDialogs()) return GedSymbolParamsDialog(owner, list);
  return EditList<PreferencesDialog>(owner, dlg::kPreferences, list);
}

bool GedSymbolParamsDialog(Window owner, GedParamList& list) {
  // SymbolParamsDialog uses entry 0 as soon as it opens, so an empty list must stop here.
  return !list.empty() && EditList<SymbolParamsDialog>(owner, dlg::kSymbolParameters, list);
}

ColorScope GedColorScopeDialog(Window owner) {
  // Stays in force when the dialog is cancelled, and GedApplyClassColors then recolours nothing.
  // The dialog itself opens on kAllSymbols.
  ColorScope scope = ColorScope::kNewSymbols;
  DlgRunModal(owner, dlg::kChangingColors, ColorScopeDialog(scope));
  return scope;
}

bool GedPrintScaleDialog(GedData& editor) {
  bool changed = false;
  DlgRunModal(editor.window, dlg::kPrintingScale, PrintScaleDialog(editor, changed));
  return changed;
}
