// Dialogs made from the templates of docs/resources.md, and message boxes.
//
// Enter sends the default button's command, Escape and the close box id::kCancel and F1
// id::kHelp. A dialog ends only when its procedure says so.
#pragma once

#include <functional>
#include <memory>
#include <string_view>

#include "platform/ids.h"
#include "platform/messages.h"
#include "platform/resource.h"

inline constexpr int kDialogFailed = -1;

// Returns what DialogEnd was given, or kDialogFailed when there is no such template.
int DialogRun(Window owner, DialogId dialog, WindowProc& proc);
// The dialog ends once its procedure has returned.
void DialogEnd(Window dialog, int result);

// Modeless dialogs are shown at once and ended with WinDestroy.
Window DialogCreate(Window owner, DialogId dialog, std::shared_ptr<WindowProc> proc);
Window DialogCreateChild(Window parent, DialogId dialog, std::shared_ptr<WindowProc> proc);
Size DialogPreferredSize(Window dialog);

// The control of that id however deep it lies in the layout, or null.
Window DialogItem(Window dialog, int control);
void DialogSetBackground(Window dialog, Color color);
void DialogShowPage(Window stack, int page);

// Makes the procedure of a `custom` item from that item's options.
using ControlFactory = std::function<std::shared_ptr<WindowProc>(const ResNode& item)>;
void DialogRegisterControl(std::string_view class_name, ControlFactory factory, bool focusable);

enum class BoxIcon { kInformation, kQuestion, kWarning, kStop };
enum class BoxButtons { kOk, kOkCancel, kYesNo, kYesNoCancel };
enum class BoxAnswer { kNone, kOk, kCancel, kYes, kNo };

struct BoxSpec {
  std::string_view caption;
  std::string_view text;
  BoxIcon icon = BoxIcon::kInformation;
  BoxButtons buttons = BoxButtons::kOk;
  BoxAnswer preset = BoxAnswer::kNone;  // the default button, when it is not the first
};

// kNone when the window system is not started.
BoxAnswer BoxShow(Window owner, const BoxSpec& box);
