/*
 * Routes what happens in a dialog to the virtual calls of its DlgProc, and wraps the controls in
 * helpers that look a control up by its id at every call. DlgRunModal marks the procedure as modal
 * while the dialog runs, which is how End knows whether to end a modal run or to destroy the
 * window. The sort order and the gray look are not cached here: each question goes to the
 * settings, so a change counts from the next call on.
 */
#include "ui/dialog.h"

#include "foundation/scope.h"
#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "platform/grid.h"
#include "platform/system.h"
#include "ui/help.h"

namespace {

constexpr char kSortByNameKey[] = "DlgSortName";
constexpr char kGrayLookKey[] = "Dlg3DLook";

// The nearest grid before the control that has the focus; null when that is a grid itself.
Window GridBeforeFocus(Window dialog) {
  Window grid;
  for (Window control : WinChildren(dialog)) {
    const bool is_grid = WinClassName(control) == kGridCtlClass;
    // The focus test precedes the recording, so a grid never counts as lying before itself. With
    // the children edit A, grid G and edit B, focus in B gives G, and focus in A gives null.
    if (control == WinFocus()) return is_grid ? Window{} : grid;
    if (is_grid && WinIsVisible(control) && WinIsEnabled(control)) grid = control;
  }
  return {};
}

ControlKind KindOf(Window dialog, int control) {
  return ControlKindOf(DialogItem(dialog, control));
}

}  // namespace

void DlgProc::OnCreate() {
  // The look is read while the dialog is being created. Look3dSetEnabled only writes the setting
  // and does not recolour a dialog that is open.
  if (!Look3dIsOn()) DialogSetBackground(window, SysGetColor(SysColor::kWindow));
  OnInit();
}

bool DlgProc::OnCommand(const Command& command) {
  switch (command.code) {
    case Notify::kClicked:
      if (command.id == id::kOk) {
        // OnOk runs while the controls still exist, so an override can check and store them. End
        // may destroy a modeless window at once, so nothing after it may use the window.
        if (OnOk()) End(kDlgAccepted);
      } else if (command.id == id::kCancel) {
        if (OnCancel()) End(kDlgCancelled);
      } else if (command.id == id::kHelp) {
        AppHelpContext(window, HelpContext());
      } else {
        OnClicked(command.id);
      }
      // A click counts as handled even when OnClicked has no use for the id.
      return true;
    case Notify::kChanged:
      OnChanged(command.id);
      return true;
    case Notify::kSelected:
      OnSelected(command.id);
      return true;
    case Notify::kDoubleClicked:
      OnDoubleClicked(command.id);
      return true;
    case Notify::kFocusLost:
      OnFocusLost(command.id);
      return true;
    // An override that deals with further codes has to pass the rest on to this method, or OK,
    // Cancel and Help stop working.
    default:
      return false;
  }
}

bool DlgProc::OnKeyDown(const KeyEvent& event) {
  // Null stands both for another key and for F6 with no grid to go to; either way the key is
  // reported as unhandled.
  const Window grid = event.key == Key::kF6 ? GridBeforeFocus(window) : Window{};
  if (!grid) return false;
  WinSetFocus(grid);
  return true;
}

void DlgProc::End(int result) {
  if (modal_) {
    DialogEnd(window, result);
  } else {
    WinDestroy(window);
  }
}

int DlgRunModal(Window owner, DialogId dialog, DlgProc& proc) {
  // Has to be set before DialogRun, because an End that is called during the run reads modal_ to
  // choose its way out.
  const ScopedValue modal(proc.modal_, true);
  const int result = DialogRun(owner, dialog, proc);
  WinUpdate(owner);
  // A failure to show the dialog looks like Cancel, so callers need only compare with
  // kDlgAccepted.
  return result == kDialogFailed ? kDlgCancelled : result;
}

bool DlgGetSortByName() { return ProfAppReadYesNo(kSortByNameKey, true); }
void DlgSetSortByName(bool by_name) { ProfAppWriteYesNo(kSortByNameKey, by_name); }

bool Look3dIsOn() { return ProfAppReadYesNo(kGrayLookKey, true); }
void Look3dSetEnabled(bool on) { ProfAppWriteYesNo(kGrayLookKey, on); }

bool DlgIsListBox(Window dialog, int control) {
  return KindOf(dialog, control) == ControlKind::kList;
}

bool DlgIsComboBox(Window dialog, int control) {
  return KindOf(dialog, control) == ControlKind::kCombo;
}

bool DlgIsCheckButton(Window dialog, int control) {
  const ControlKind kind = KindOf(dialog, control);
  return kind == ControlKind::kCheck || kind == ControlKind::kRadio;
}

std::string DlgGetText(Window dialog, int control) { return WinText(DialogItem(dialog, control)); }

void DlgSetText(Window dialog, int control, std::string_view text) {
  WinSetText(DialogItem(dialog, control), text);
}

void DlgSetTextRes(Window dialog, int control, StringId text) {
  DlgSetText(dialog, control, StrLoadResExpanded(text));
}

void DlgSetTitle(Window dialog, StringId title) {
  // A zero id keeps the title that the dialog already has.
  if (title != StringId{}) WinSetText(dialog, StrLoadResExpanded(title));
}

void DlgSetTitle(Window dialog, StringId title, const TextVars& vars) {
  if (title != StringId{}) WinSetText(dialog, StrLoadResExpanded(title, vars));
}

void DlgSetLimit(Window dialog, int control, int max_length) {
  EditSetLimit(DialogItem(dialog, control), max_length);
}

bool DlgIsChecked(Window dialog, int control) { return ButtonChecked(DialogItem(dialog, control)); }

void DlgSetChecked(Window dialog, int control, bool checked) {
  ButtonSetChecked(DialogItem(dialog, control), checked);
}

void DlgEnableItem(Window dialog, int control, bool enable) {
  const Window item = DialogItem(dialog, control);
  // The focus has to move before the control is disabled, or the keyboard would be left with a
  // control that takes no input. Without the test of `item`, a missing control would equal a null
  // focus and send the focus to OK for no reason.
  if (!enable && item && item == WinFocus()) DlgFocusItem(dialog, id::kOk);
  WinEnable(item, enable);
}

void DlgEnableItems(Window dialog, std::initializer_list<int> controls, bool enable) {
  for (int control : controls) DlgEnableItem(dialog, control, enable);
}

void DlgDisableItem(Window dialog, int control) { DlgEnableItem(dialog, control, false); }

void DlgShowItem(Window dialog, int control, bool show) {
  WinShow(DialogItem(dialog, control), show);
}

void DlgShowItems(Window dialog, std::initializer_list<int> controls, bool show) {
  for (int control : controls) DlgShowItem(dialog, control, show);
}

void DlgHideItem(Window dialog, int control) { DlgShowItem(dialog, control, false); }

void DlgFocusItem(Window dialog, int control) { WinSetFocus(DialogItem(dialog, control)); }

void DlgSendCommand(Window dialog, int control, Notify code) {
  WinSendCommand(dialog, {control, code, DialogItem(dialog, control)});
}
