// The Messages window: the modeless log of long operations. Closed with OK, it shows the same
// text when it opens again. Without the window system the lines are collected all the same. It
// keeps the last hundred thousand lines or so, after a line that says how many came before.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "ui/dialog.h"

// Once, at start-up.
void MsgTextRegisterClass();

void MsgWndOpen(Window owner);
// These two open the window and add a line. A resource's text variables are expanded.
void MsgWndAppendText(Window owner, std::string_view text);
void MsgWndAppendString(Window owner, StringId string);
// Adds a line only if the window is open.
void MsgWndAppendRaw(std::string_view text);
// Empties the window, and forgets the text that it was last closed with.
void MsgWndClear();

enum class MsgWndText { kKeep, kDiscard };
void MsgWndClose(MsgWndText text);

// Null while the window is closed.
Window MsgWndGetHandle();
// What the open window shows. Each line that was added has a line break before it.
std::string MsgWndGetText();

// The procedure of the Messages window, and the base of the dialogs that take its place. Their
// templates use the control ids of dlg::kMessages.
class MsgWndDlgProc : public DlgProc {
 public:
  using DlgProc::DlgProc;
  void OnCreate() override;
  void OnDestroy() override;

 protected:
  void OnClicked(int control) override;
};

// Closes the window, forgets its text and opens a modeless dialog that serves in its place.
void MsgWndReplace(Window owner, DialogId dialog, std::shared_ptr<MsgWndDlgProc> proc);
