/*
 * Shows how far a reading has come, in a dialog that stands in for the Messages window, and keeps
 * the program responsive meanwhile. One global record holds the count, the percentage, the times
 * of the last pump and show, and the cancel flag. Opening a dialog resets the record; the reader
 * then calls RevProgressShow or RevProgressPump over and over, and both limit how often they touch
 * the screen. The dialog is looked up anew at each use, so the record and the messages work
 * without it. RevProgressIdle has to end the run, since it clears the flag and gives the dialog
 * its commands back.
 */
#include "dbms/rev/progress.h"

#include <algorithm>
#include <chrono>
#include <optional>

#include "foundation/draw/dc_text.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/naming.h"
#include "platform/loop.h"
#include "res/dbms/rev/progress.h"
#include "ui/controls/look.h"
#include "ui/dialog_fields.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/window.h"

namespace {

// The dialog for data sources has the same controls.
namespace ids = id::rev_script_progress;
using Clock = std::chrono::steady_clock;

constexpr int kFull = 100;
constexpr Color kBarColor = ColorFromRgb(255, 0, 0);
constexpr Size kBarSize{160, 16};
// The window answers the user at every pump, and shows the counts at most at every show.
constexpr std::chrono::milliseconds kPumpInterval{30};
// A show happens only as part of a pump that is due, so this interval has to be the longer one to
// have an effect.
constexpr std::chrono::milliseconds kShowInterval{250};

// Default time points lie at the clock's epoch, far enough back that a fresh record makes the next
// pump and the next show due at once.
struct Progress {
  int count = 0;
  int percent = 0;
  Clock::time_point pumped;
  Clock::time_point shown;
  bool cancelled = false;
};

// A single record, hence one run at a time. It does not depend on the window: the messages take
// their line number from `count` even when no dialog is open.
Progress g_progress;

struct ProgressBar : WindowProc {
  Size PreferredSize() const override { return kBarSize; }
  // The filled part is a share of the width, so a new size changes the whole bar.
  void OnSize(Size) override { WinInvalidate(window); }

  void OnPaint(const Rect&) override {
    DcState dc = DcOpenControl(window);
    Rect rect = WinClientRect(window);
    Look3dRect(dc, rect, kWhite, Look3dEdgeColor());
    // Multiplied before it is divided, because these are whole numbers: a right edge of 160 at 37
    // percent gives 59, whereas 37 / 100 would give 0.
    rect.right = rect.right * g_progress.percent / kFull;
    if (rect.right > 0) DcFillRectWith(dc, rect, kBarColor);
  }
};

// Serves scripts and data sources alike; they differ in `on_cancel`. It starts busy, may lose its
// cancel by RefuseCancel while still busy, and becomes an ordinary dialog of its base class with
// SetIdle.
class ProgressDialog : public MsgWndDlgProc {
 public:
  ProgressDialog(std::string_view dbms_name, std::string_view source,
                 std::function<void(Window)> on_cancel)
      : MsgWndDlgProc(help::kRevProgress),
        dbms_name_(dbms_name),
        source_(source),
        on_cancel_(std::move(on_cancel)) {}

  // Only what has changed is drawn again.
  void ShowProgress() {
    if (shown_count_ != g_progress.count) DlgSetLong(window, ids::kCount, g_progress.count);
    if (shown_percent_ != g_progress.percent) {
      DlgSetLong(window, ids::kPercent, g_progress.percent);
      WinInvalidate(Item(ids::kBar));
    }
    shown_count_ = g_progress.count;
    shown_percent_ = g_progress.percent;
  }

  // Dropping the callback stops Escape as well as the button, since both go through Cancel. The
  // counts are written without regard to the interval, and the pump lets the window paint them
  // before a wait in which nothing may pump.
  void RefuseCancel() {
    on_cancel_ = {};
    DlgDisableItem(window, id::kCancel);
    ShowProgress();
    LoopPump(window);
  }

  // With `busy_` off, OnCommand hands commands to the base class, so the two buttons enabled here
  // get their usual meaning.
  void SetIdle() {
    busy_ = false;
    on_cancel_ = {};
    DlgEnableItems(window, {id::kCancel, ids::kKeep}, true);
    ShowProgress();
  }

 private:
  void OnInit() override {
    DlgSetText(window, ids::kDbms, dbms_name_);
    DlgSetText(window, ids::kSource, source_);
    DlgDisableItem(window, ids::kKeep);
    // An empty function means that this run cannot be cancelled.
    DlgEnableItem(window, id::kCancel, on_cancel_ != nullptr);
    ShowProgress();
  }

  bool OnCommand(const Command& command) override {
    // While busy, every command is reported as handled, so the base class cannot act on it. Cancel
    // merely calls the callback; the dialog stays until the reading itself has stopped.
    if (!busy_) return MsgWndDlgProc::OnCommand(command);
    if (command.id == id::kCancel) Cancel();
    return true;
  }

 public:
  // Escape cancels wherever the focus is, as in other long operations. Held down, it counts once.
  void PollEscape() {
    const bool down = WndEscapeDown();
    if (down && !escape_down_) Cancel();
    escape_down_ = down;
  }

 private:
  void Cancel() {
    escape_down_ = true;  // the question may have been answered with it
    if (busy_ && on_cancel_) on_cancel_(window);
  }

  std::string dbms_name_;
  std::string source_;
  std::function<void(Window)> on_cancel_;
  bool busy_ = true;
  bool escape_down_ = false;
  // Empty until the first ShowProgress. An empty optional differs from every number, so OnInit
  // writes even a count and a percentage of 0.
  std::optional<int> shown_count_;
  std::optional<int> shown_percent_;
};

// Null when the Messages window does not hold this dialog, so callers have to test the result.
ProgressDialog* OpenDialog() { return WinProcAs<ProgressDialog>(MsgWndGetHandle()); }

void AppendLineMessage(StringId message, std::string_view table) {
  TextVarSet("TABLE", table);
  TextVarSet("LINENO", g_progress.count);
  MsgWndAppendString({}, message);
}

}  // namespace

void RevProgressRegisterClass() {
  // The control must be known by this name before a dialog that contains it is opened.
  DialogRegisterControl(
      "OrvProgress", [](const ResNode&) { return std::make_shared<ProgressBar>(); },
      /*focusable=*/false);
}

void RevScriptProgressOpen(Window owner, std::string_view dbms_name, std::string_view script_path) {
  g_progress = {};
  // The path is copied because the callback outlives this call and the caller's view. The variable
  // is set when the question is asked, as other messages may have changed it since the opening. A
  // yes only sets the flag, which the reader has to poll.
  const auto ask = [path = std::string(script_path)](Window dialog) {
    TextVarSet("NAMESCRIPT", path);
    if (MsgAskYes(dialog, str::kRevConfirmScriptAbort)) g_progress.cancelled = true;
  };
  MsgWndReplace(owner, dlg::kRevScriptProgress,
                std::make_shared<ProgressDialog>(dbms_name, script_path, ask));
}

void RevOdbcProgressOpen(Window owner, std::string_view dbms_name, std::string_view data_source,
                         std::function<void(Window)> on_cancel) {
  // Nothing here sets the cancel flag for a data source; its callback has to record the wish to
  // stop in its own way.
  g_progress = {};
  MsgWndReplace(owner, dlg::kRevOdbcProgress,
                std::make_shared<ProgressDialog>(dbms_name, data_source, std::move(on_cancel)));
}

void RevProgressIdle() {
  g_progress.cancelled = false;
  if (ProgressDialog* dialog = OpenDialog()) dialog->SetIdle();
}

bool RevProgressCancelled() { return g_progress.cancelled; }

void RevProgressRefuseCancel() {
  if (ProgressDialog* dialog = OpenDialog()) dialog->RefuseCancel();
}

void RevProgressShow(int count, int percent) {
  percent = std::clamp(percent, 0, kFull);
  // The step to 100 makes a pump and a show due at once, so that the end of the work is seen. It
  // must be tested before the new percentage is stored; further calls at 100 wait for the
  // intervals again.
  if (percent == kFull && g_progress.percent != kFull) g_progress.pumped = g_progress.shown = {};
  g_progress.count = count;
  g_progress.percent = percent;
  RevProgressPump();
}

void RevProgressPump() {
  const Clock::time_point now = Clock::now();
  if (now - g_progress.pumped < kPumpInterval) return;
  if (ProgressDialog* dialog = OpenDialog()) {
    if (now - g_progress.shown >= kShowInterval) {
      dialog->ShowProgress();
      g_progress.shown = now;
    }
    LoopPump(dialog->window);
  }
  // Looked up again because the pump above may have closed or replaced the dialog.
  if (ProgressDialog* dialog = OpenDialog()) dialog->PollEscape();
  // Read afresh, so that time spent in the pump or in a cancel question does not count. Measured
  // from `now`, a slow pump would make the very next call due again.
  g_progress.pumped = Clock::now();
}

void RevMsgTable(std::string_view table) { AppendLineMessage(str::kRevLineTable, table); }

void RevMsgText(std::string_view text) { MsgWndAppendText({}, text); }

void RevMsgIndex(std::string_view table, std::string_view index) {
  TextVarSet("INDEX", index);
  AppendLineMessage(str::kRevLineIndex, table);
}

void RevMsgRenamed(RevWhere where, std::string_view table, std::string_view written,
                   const DictObject& object) {
  // Case is disregarded: CUSTOMER kept with the name customer and the code CUSTOMER gives no
  // message.
  if (StrIEqual(object.Name(), written) && StrIEqual(object.Code(), written)) return;
  TextVarSet("NAME", written);
  TextVarSet("NEWNAME", object.Name());
  TextVarSet("NEWCODE", object.Code());
  // For a database the count is a number of tables, not a line, so the other message is used,
  // without LINENO.
  if (where == RevWhere::kScriptLine) return AppendLineMessage(str::kRevLineRenamed, table);
  TextVarSet("TABLE", table);
  MsgWndAppendString({}, str::kRevRenamed);
}

std::string RevAcceptedName(std::string_view name) {
  return NameChkAccepts(name, ObjText::kName) ? std::string(name) : NameChkCopyName(name);
}

void RevMsgCheckLeftOut(std::string_view table, std::string_view condition) {
  TextVarSet("CHECK", condition);
  AppendLineMessage(str::kRevCheckLeftOut, table);
}

void RevMsgSchemaLeftOut(std::string_view table, std::string_view schema) {
  TextVarSet("SCHEMA", schema);
  AppendLineMessage(str::kRevSchemaLeftOut, table);
}

void RevMsgIdentityLeftOut(std::string_view table, std::string_view column, std::string_view type) {
  TextVarSet("COLUMN", column);
  TextVarSet("DATATYPE", type);
  AppendLineMessage(str::kRevIdentityLeftOut, table);
}

void RevMsgSequenceLeftOut(std::string_view table, std::string_view column,
                           std::string_view sequence, std::string_view type) {
  TextVarSet("COLUMN", column);
  TextVarSet("SEQUENCE", sequence);
  TextVarSet("DATATYPE", type);
  AppendLineMessage(str::kRevSequenceLeftOut, table);
}

void RevMsgCheckNameLeftOut(std::string_view table, std::string_view name,
                            std::string_view condition) {
  TextVarSet("NAME", name);
  TextVarSet("CHECK", condition);
  AppendLineMessage(str::kRevCheckNameLeftOut, table);
}

void RevMsgDomainCheckNameLeftOut(std::string_view domain, std::string_view name,
                                  std::string_view condition) {
  // Does not go through AppendLineMessage, which would set TABLE, so LINENO is set here.
  TextVarSet("DOMAIN", domain);
  TextVarSet("NAME", name);
  TextVarSet("CHECK", condition);
  TextVarSet("LINENO", g_progress.count);
  MsgWndAppendString({}, str::kRevDomainCheckNameLeftOut);
}

void RevMsgTypeReplaced(std::string_view table, std::string_view column, std::string_view type,
                        std::string_view replacement) {
  TextVarSet("COLUMN", column);
  TextVarSet("DATATYPE", type);
  TextVarSet("NEWTYPE", replacement);
  AppendLineMessage(str::kRevLongType, table);
}
