// The editor's commands of the Options, View and Window menus.
#include "diagram/editor/command_table.h"
#include "diagram/editor/preferences.h"
#include "diagram/editor/setting_keys.h"
#include "foundation/draw/color.h"
#include "foundation/settings.h"
#include "platform/color_dialog.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/dialog.h"
#include "ui/frame.h"

namespace {

// Builds a switch for one bool of the editor's options, picked by member pointer. The new value is
// passed on with GedPropagateOptions but, unlike in SetAutoAdjust, not written to the settings.
GedCommand OptionCommand(int id, bool GedOptions::*option) {
  return GedSwitch(
      id, [option](const GedTarget& t) { return t.editor.options.*option; },
      [option](const GedTarget& t, bool on) {
        t.editor.options.*option = on;
        GedPropagateOptions(t.editor);
      });
}

void SetAutoAdjust(const GedTarget& t, bool on) {
  t.editor.options.auto_adjust = on;
  GedPropagateOptions(t.editor);
  GedUndoClear(t.diagram);
  // GedAutoSize is given the editor, so the option must already be set there.
  GedRefreshModelViews(t.editor, GedAutoSize(t.editor));
  ProfAppWriteYesNo(kAutoAdjustKey, on);
}

// Zoom runs against the percentage: 200 gives half of kTrueSizeZoom and 25 gives four times it.
// The product comes first, as 100 / 33 in whole numbers would already be cut to 3.
GedCommand ScaleCommand(int id, int percent) {
  return {id, [percent](const GedTarget& t) {
            // Saved before the zoom changes, so that the Previous View command can return to the
            // view left here.
            ViewPushHistory(t.view);
            ViewSetZoom(t.view, kTrueSizeZoom * 100 / percent);
          }};
}

// An absent rectangle leaves the view as it is, so callers can pass on a lookup that found nothing
// without testing it.
void ZoomTo(const GedTarget& t, const std::optional<GeoRect>& rect) {
  if (rect) ViewZoomToRect(t.view, *rect);
}

void ShowUsedPages(const GedTarget& t) {
  ZoomTo(t, ViewPagesCovering(t.view, GobjGroupBounds(t.diagram)));
}

void ChangePrintingScale(const GedTarget& t) {
  // The result is also true for a diagram moved onto its page at the same scale, so the used pages
  // are shown then too.
  if (GedPrintScaleDialog(t.editor)) ShowUsedPages(t);
}

// A switch of the whole program, kept in the settings when it has a key.
GedCommand ProgramSwitch(int id, bool (*is_on)(), void (*set)(bool), const char* key = nullptr) {
  // The lambdas copy the pointer to the key but not its characters, so the key must last as long
  // as the command; the string literals in the table do.
  return GedSwitch(
      id, [is_on](const GedTarget&) { return is_on(); },
      [set, key](const GedTarget&, bool on) {
        set(on);
        // Without a key, as for kGrayDialogs, the new state is not written here.
        if (key) ProfAppWriteYesNo(key, on);
      });
}

void SetGrid(const GedTarget& t, bool on) {
  ViewShowGrid(t.view, on);
  ProfAppWriteYesNo(kShowGridKey, on);
}

void SetColorMode(const GedTarget& t, bool on) {
  DcSetColorMode(on);
  ViewInvalidate(t.view);
}

void ChooseWindowColor(const GedTarget& t) {
  // The dialog works on a copy, and a cancel returns before the default, the view or the setting
  // is touched.
  Color color = t.view.back_color;
  if (!ColorChoose(t.editor.window, color)) return;
  DcSetDefaultBackColor(color);
  ViewSetBackColor(t.view, color);
  ColorWriteSetting("Back_Color", color);
}

}  // namespace

// A plain command is an id with an action, while a switch pairs a function that reads the state
// with one that sets it. The reader looks at the live option, window, view or program state, so a
// change made elsewhere needs no update here.
std::vector<GedCommand> GedViewCommands() {
  return {
      GedSwitch(
          cmd::kAutoAdjust, [](const GedTarget& t) { return t.editor.options.auto_adjust; },
          SetAutoAdjust),
      OptionCommand(cmd::kKeepCenter, &GedOptions::keep_center),
      OptionCommand(cmd::kKeepRatio, &GedOptions::keep_ratio),
      {cmd::kPrintingScale, ChangePrintingScale},

      ScaleCommand(cmd::kScale25, 25),
      ScaleCommand(cmd::kScale33, 33),
      ScaleCommand(cmd::kScale50, 50),
      ScaleCommand(cmd::kScale66, 66),
      ScaleCommand(cmd::kScale75, 75),
      ScaleCommand(cmd::kActualSize, 100),
      ScaleCommand(cmd::kScale125, 125),
      ScaleCommand(cmd::kScale150, 150),
      ScaleCommand(cmd::kScale175, 175),
      ScaleCommand(cmd::kScale200, 200),
      ScaleCommand(cmd::kScale400, 400),
      {cmd::kZoomIn, [](const GedTarget& t) { ViewZoomIn(t.view); }},
      {cmd::kZoomOut, [](const GedTarget& t) { ViewZoomOut(t.view); }},
      {cmd::kViewOfSelection,
       [](const GedTarget& t) { ZoomTo(t, GobjSelectionBounds(t.diagram)); }},
      {cmd::kGlobalView, [](const GedTarget& t) { ViewZoomToGroup(t.view, t.diagram); }},
      {cmd::kCurrentPage, [](const GedTarget& t) { ZoomTo(t, ViewCellAt(t.view)); }},
      {cmd::kUsedPages, ShowUsedPages},
      {cmd::kAllPages, [](const GedTarget& t) { ZoomTo(t, t.view.page_area); }},
      {cmd::kPreviousView, [](const GedTarget& t) { ViewPopHistory(t.view); }},
      {cmd::kRedisplay, [](const GedTarget& t) { ViewInvalidate(t.view); }},

      GedSwitch(
          cmd::kShowToolBox, [](const GedTarget& t) { return WinIsVisible(t.editor.tool_box); },
          [](const GedTarget& t, bool on) { ToolBoxShow(t.editor.tool_box, on); }),
      GedSwitch(
          cmd::kShowScrollBars,
          [](const GedTarget& t) { return WinHasScrollBar(t.view.window, ScrollBar::kVertical); },
          [](const GedTarget& t, bool on) { WndShowScrollBars(t.view.window, on); }),
      ProgramSwitch(cmd::kShowToolBar, FrameIsToolBarOn, FrameShowToolBar, "ShowToolBar"),
      ProgramSwitch(cmd::kShowStatusBar, FrameIsStatusBarOn, FrameShowStatusBar, "ShowStatBar"),
      ProgramSwitch(cmd::kGrayDialogs, Look3dIsOn, Look3dSetEnabled),
      GedSwitch(
          cmd::kShowGrid, [](const GedTarget& t) { return t.view.show_grid; }, SetGrid),
      GedSwitch(
          cmd::kColorMode, [](const GedTarget&) { return DcGetColorMode(); }, SetColorMode),
      {cmd::kWindowColor, ChooseWindowColor},
  };
}
