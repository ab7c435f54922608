#include "ui/messages_window.h"

#include <chrono>
#include <utility>

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/log_view.h"
#include "platform/loop.h"
#include "res/ui/text_editor.h"
#include "ui/frame.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::messages;
using Clock = std::chrono::steady_clock;

constexpr std::chrono::milliseconds kRepaintInterval{100};

struct MessagesWindow {
  bool open = false;
  Window dialog;        // null without the window system
  std::string pending;  // the end of the text, which the control has not been given yet
  Clock::time_point painted;
};

MessagesWindow g_window;
std::string g_kept_text;

Window TextControl() { return DialogItem(g_window.dialog, ids::kText); }

void Flush() {
  if (!g_window.dialog || g_window.pending.empty()) return;
  LogViewAppend(TextControl(), std::exchange(g_window.pending, {}));
}

// Lines reach the control in batches: when the program is idle, and now and then while it is busy.
void Append(std::string_view text) {
  if (g_window.dialog && g_window.pending.empty()) LoopPost(g_window.dialog, Flush);
  g_window.pending += text;
  if (Clock::now() - g_window.painted < kRepaintInterval) return;
  Flush();
  WinUpdate(g_window.dialog);
  g_window.painted = Clock::now();
}

void Open(Window owner, DialogId dialog, std::shared_ptr<MsgWndDlgProc> proc) {
  g_window = {.open = true, .pending = g_kept_text};
  // It outlives a document that opened it.
  DialogCreate(WinProcAs<DlgProc>(owner) ? owner : FrameGetWindow(), dialog, std::move(proc));
}

}  // namespace

void MsgTextRegisterClass() { LogViewRegister("OrvMsgWClass"); }

void MsgWndOpen(Window owner) {
  if (g_window.open) return;
  Open(owner, dlg::kMessages, std::make_shared<MsgWndDlgProc>(help::kMessagesWindow));
}

void MsgWndReplace(Window owner, DialogId dialog, std::shared_ptr<MsgWndDlgProc> proc) {
  MsgWndClose(MsgWndText::kDiscard);
  MsgWndClear();
  Open(owner, dialog, std::move(proc));
}

void MsgWndAppendText(Window owner, std::string_view text) {
  MsgWndOpen(owner);
  MsgWndAppendRaw(text);
}

void MsgWndAppendString(Window owner, StringId string) {
  MsgWndAppendText(owner, StrLoadResExpanded(string));
}

void MsgWndAppendRaw(std::string_view text) {
  if (g_window.open) Append(std::string(kCrLf).append(text));
}

void MsgWndClear() {
  g_kept_text.clear();
  g_window.pending.clear();
  WinSetText(TextControl(), "");
}

void MsgWndClose(MsgWndText text) {
  if (!g_window.open) return;
  if (text == MsgWndText::kKeep) g_kept_text = MsgWndGetText();
  WinDestroy(std::exchange(g_window, {}).dialog);
}

Window MsgWndGetHandle() { return g_window.dialog; }

std::string MsgWndGetText() { return WinText(TextControl()) + g_window.pending; }

void MsgWndDlgProc::OnCreate() {
  g_window.dialog = window;
  TextEdInitButtons(window);
  Flush();
  DlgProc::OnCreate();
}

void MsgWndDlgProc::OnDestroy() {
  if (window == g_window.dialog) g_window = {};
}

void MsgWndDlgProc::OnClicked(int control) {
  Flush();
  if (control == ids::kKeep) {
    MsgWndClose(MsgWndText::kKeep);
  } else {
    TextEdRunButton(window, control, ids::kText);
  }
}
