#include "ui/messages_window.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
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

// While the program is busy, new lines reach the control at most this often: laying out and
// painting the newest lines is most of what the window costs.
constexpr std::chrono::milliseconds kRepaintInterval{500};
// The window keeps the last lines and says how many came before them. It holds up to twice as many
// before it is cut, so that a cut costs little for each line.
constexpr int64_t kKeptLines = 100'000;

struct MessagesWindow {
  bool open = false;
  Window dialog;        // null without the window system
  std::string pending;  // the end of the text, which the control has not been given yet
  Clock::time_point painted;
  Clock::time_point pumped;  // when a pump last found the lines waiting
  bool flush_posted = false;
  int64_t lines = 0;    // about as many as the text holds: the user may edit it
  int64_t dropped = 0;  // since it was last cleared
};

MessagesWindow g_window;
std::string g_kept_text;
int64_t g_kept_dropped = 0;

Window TextControl() { return DialogItem(g_window.dialog, ids::kText); }

int64_t LineCount(std::string_view text) { return std::ranges::count(text, '\n'); }

// Each line begins with its line break. The note of an earlier cut, the first line, goes with the
// lines that are dropped, and a new one takes its place.
void DropEarlyLines() {
  const std::string text = MsgWndGetText();
  const int64_t count = LineCount(text);
  g_window.lines = count;
  if (count <= kKeptLines) return;
  size_t start = std::string::npos;
  for (int64_t line = 0; line <= count - kKeptLines; ++line) start = text.find('\n', start + 1);
  if (start > 0 && text[start - 1] == '\r') --start;
  g_window.dropped += count - kKeptLines - (g_window.dropped > 0 ? 1 : 0);
  TextVarSet("NBLINES", std::to_string(g_window.dropped));
  std::string kept =
      std::string(kCrLf) + StrLoadResExpanded(str::kMessagesDropped) + text.substr(start);
  g_window.lines = kKeptLines + 1;
  if (g_window.dialog) {
    // Emptied first, the control keeps showing the end, where the new lines arrive.
    g_window.pending.clear();
    WinSetText(TextControl(), "");
    LogViewAppend(TextControl(), kept);
  } else {
    g_window.pending = std::move(kept);
  }
}

void Flush() {
  if (!g_window.dialog || g_window.pending.empty()) return;
  LogViewAppend(TextControl(), std::exchange(g_window.pending, {}));
}

void PostFlush();

// Posted once while lines wait. A long operation that pumps messages would otherwise have the
// control laid out and painted anew at every pump: there they wait for their turn.
void FlushWhenDue() {
  g_window.flush_posted = false;
  if (LoopIsPumping()) {
    const Clock::time_point now = Clock::now();
    g_window.pumped = now;
    if (now - g_window.painted < kRepaintInterval) return PostFlush();
    g_window.painted = now;
  }
  Flush();
}

void PostFlush() {
  if (!g_window.dialog || g_window.flush_posted) return;
  g_window.flush_posted = true;
  LoopPost(g_window.dialog, FlushWhenDue);
}

// Lines reach the control in batches: when the program is idle, and now and then while it is busy.
void Append(std::string_view text) {
  PostFlush();
  g_window.pending += text;
  g_window.lines += LineCount(text);
  if (g_window.lines > 2 * kKeptLines) DropEarlyLines();
  // A pump that came lately will show them, in its own time.
  const Clock::time_point now = Clock::now();
  if (now - g_window.painted < kRepaintInterval || now - g_window.pumped < kRepaintInterval) return;
  Flush();
  WinUpdate(g_window.dialog);
  g_window.painted = Clock::now();
}

void Open(Window owner, DialogId dialog, std::shared_ptr<MsgWndDlgProc> proc) {
  g_window = {.open = true,
              .pending = g_kept_text,
              .lines = LineCount(g_kept_text),
              .dropped = g_kept_dropped};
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
  g_kept_dropped = 0;
  g_window.pending.clear();
  g_window.lines = g_window.dropped = 0;
  WinSetText(TextControl(), "");
}

void MsgWndClose(MsgWndText text) {
  if (!g_window.open) return;
  if (text == MsgWndText::kKeep) {
    g_kept_text = MsgWndGetText();
    g_kept_dropped = g_window.dropped;
  }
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
