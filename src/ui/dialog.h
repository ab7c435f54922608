// The base of every dialog, and helpers for its controls, which are named by the dialog and an id.
// A helper does nothing when there is no such control. docs/architecture.md has an example.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/controls.h"
#include "platform/dialog.h"
#include "platform/window.h"

class TextVars;

inline constexpr int kDlgCancelled = 0;
inline constexpr int kDlgAccepted = 1;

// Deals with OK, Cancel, Help, F1, F6 and the gray look. By itself it runs a dialog without logic.
class DlgProc : public WindowProc {
 public:
  explicit DlgProc(int help_context = 0) : help_context_(help_context) {}

  void OnCreate() override;
  // Sorts commands into the calls below. Override it for the other notifications.
  bool OnCommand(const Command& command) override;
  bool OnKeyDown(const KeyEvent& event) override;

 protected:
  // Fills the controls.
  virtual void OnInit() {}
  // True ends the dialog, with kDlgAccepted and kDlgCancelled; false keeps it open.
  virtual bool OnOk() { return true; }
  virtual bool OnCancel() { return true; }
  // Any other button, a check box or a radio button.
  virtual void OnClicked(int /*control*/) {}
  // The text of an edit field or a combo box.
  virtual void OnChanged(int /*control*/) {}
  // An item of a list or a combo box, or a tab.
  virtual void OnSelected(int /*control*/) {}
  virtual void OnDoubleClicked(int /*control*/) {}
  virtual void OnFocusLost(int /*control*/) {}
  virtual int HelpContext() const { return help_context_; }

  // Ends a modal dialog once its procedure has returned, and a modeless one at once.
  void End(int result);
  Window Item(int control) const { return DialogItem(window, control); }

 private:
  friend int DlgRunModal(Window owner, DialogId dialog, DlgProc& proc);

  int help_context_;
  bool modal_ = false;
};

// Returns what the dialog ended with, and kDlgCancelled when it could not be shown. A modeless
// dialog is made with DialogCreate.
int DlgRunModal(Window owner, DialogId dialog, DlgProc& proc);
inline int DlgRunModal(Window owner, DialogId dialog, DlgProc&& proc) {
  return DlgRunModal(owner, dialog, proc);
}

// The sort choice that the list dialogs share: by name, or else by code.
bool DlgGetSortByName();
void DlgSetSortByName(bool by_name);

// Whether dialogs are gray. Switched off, they have the colour of windows.
bool Look3dIsOn();
void Look3dSetEnabled(bool on);

bool DlgIsListBox(Window dialog, int control);
bool DlgIsComboBox(Window dialog, int control);
// A check box or a radio button.
bool DlgIsCheckButton(Window dialog, int control);

// For numbers see ui/dialog_fields.h.
std::string DlgGetText(Window dialog, int control);
void DlgSetText(Window dialog, int control, std::string_view text);
// These two expand text variables.
void DlgSetTextRes(Window dialog, int control, StringId text);
void DlgSetTitle(Window dialog, StringId title);
void DlgSetTitle(Window dialog, StringId title, const TextVars& vars);
void DlgSetLimit(Window dialog, int control, int max_length);

bool DlgIsChecked(Window dialog, int control);
// Checking a radio button clears the others of its set.
void DlgSetChecked(Window dialog, int control, bool checked = true);

// A set of radio buttons is a table: constexpr DlgRadio<Sort> kSorts[] = {{id::kByName, ...}, ...}.
template <typename Value>
struct DlgRadio {
  int control;
  Value value;
};

template <typename Value, size_t kCount>
void DlgSetRadio(Window dialog, const DlgRadio<Value> (&radios)[kCount], Value value) {
  for (const auto& radio : radios) DlgSetChecked(dialog, radio.control, radio.value == value);
}

// The first one's value when none is checked.
template <typename Value, size_t kCount>
Value DlgGetRadio(Window dialog, const DlgRadio<Value> (&radios)[kCount]) {
  for (const auto& radio : radios) {
    if (DlgIsChecked(dialog, radio.control)) return radio.value;
  }
  return radios[0].value;
}

// Check boxes that stand for flags of a record are a table too.
template <typename Record>
struct DlgCheck {
  int control;
  bool Record::*flag;
};

template <typename Record, size_t kCount>
void DlgSetChecks(Window dialog, const DlgCheck<Record> (&checks)[kCount], const Record& record) {
  for (const auto& check : checks) DlgSetChecked(dialog, check.control, record.*check.flag);
}

template <typename Record, size_t kCount>
void DlgGetChecks(Window dialog, const DlgCheck<Record> (&checks)[kCount], Record& record) {
  for (const auto& check : checks) record.*check.flag = DlgIsChecked(dialog, check.control);
}

// A control that is disabled while it has the focus passes it to the OK button.
void DlgEnableItem(Window dialog, int control, bool enable = true);
void DlgEnableItems(Window dialog, std::initializer_list<int> controls, bool enable);
void DlgDisableItem(Window dialog, int control);
void DlgShowItem(Window dialog, int control, bool show = true);
void DlgShowItems(Window dialog, std::initializer_list<int> controls, bool show);
void DlgHideItem(Window dialog, int control);
void DlgFocusItem(Window dialog, int control);

// As if the user had worked the control: at once, or when the program is next idle.
void DlgSendCommand(Window dialog, int control, Notify code = Notify::kClicked);
