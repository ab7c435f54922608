/*
 * Loads the texts of boxes from resources and passes them to one helper, which hands the box to
 * the presenter if one is set and otherwise beeps and opens a real box. The question for a series
 * has a dialog and a presenter entry of its own. The presenter is shared by all callers and looked
 * up at each box, so a new one takes effect from the next box on.
 */
#include "ui/message_box.h"

#include "foundation/text_vars.h"
#include "platform/system.h"
#include "res/ui/dialog.h"
#include "ui/dialog.h"

namespace {

MsgPresenter g_presenter;

// A text that is missing has been reported already, and shows no box.
BoxAnswer ShowBox(Window owner, StringId caption_id, BoxSpec box) {
  const std::string caption = StrLoadResExpanded(caption_id);
  if (box.text.empty()) return BoxAnswer::kNone;
  box.caption = caption;
  // The presenter gets the finished box, caption included, but not the owner, and there is no
  // beep.
  if (g_presenter.show_box) return g_presenter.show_box(box);
  SysBeep();
  return BoxShow(owner, box);
}

class SeriesDialog : public DlgProc {
 public:
  SeriesDialog(std::string_view question, StringId caption)
      : question_(question), caption_(caption) {}

  SeriesAnswer answer() const { return answer_; }

 private:
  void OnInit() override {
    DlgSetTitle(window, caption_);
    DlgSetText(window, id::ask_yes_all::kQuestion, question_);
  }

  void OnClicked(int control) override {
    namespace ids = id::ask_yes_all;
    if (control == ids::kYes) answer_ = SeriesAnswer::kYes;
    if (control == ids::kYesToAll) answer_ = SeriesAnswer::kYesToAll;
    if (control == ids::kNo) answer_ = SeriesAnswer::kNo;
    if (control == ids::kNoToAll) answer_ = SeriesAnswer::kNoToAll;
    // A click on any control that arrives here ends the dialog; one that is none of the four
    // leaves the answer at kCancel.
    End(kDlgAccepted);
  }

  // Only a view: the string must outlive the dialog, which DlgAskYesAll ensures by holding it in a
  // local.
  std::string_view question_;
  StringId caption_;
  SeriesAnswer answer_ = SeriesAnswer::kCancel;
};

}  // namespace

BoxAnswer MsgConfirm(Window owner, StringId question, BoxButtons buttons, BoxAnswer preset) {
  const std::string text = StrLoadResExpanded(question);
  const BoxAnswer answer =
      ShowBox(owner, str::kConfirmCaption,
              {.text = text, .icon = BoxIcon::kQuestion, .buttons = buttons, .preset = preset});
  // Has the owner painted where the box covered it before the caller goes on.
  WinUpdate(owner);
  return answer;
}

bool MsgAskYes(Window owner, StringId question) {
  // An answer of kNone, when no box was shown, counts as not Yes.
  return MsgConfirm(owner, question, BoxButtons::kYesNo) == BoxAnswer::kYes;
}

void MsgInfo(Window owner, StringId message) {
  ShowBox(owner, str::kInfoCaption, {.text = StrLoadResExpanded(message)});
}

void MsgInfo(Window owner, StringId message, const TextVars& vars) {
  ShowBox(owner, str::kInfoCaption, {.text = StrLoadResExpanded(message, vars)});
}

void MsgError(Window owner, StringId message) { MsgErrorText(owner, StrLoadResExpanded(message)); }

void MsgErrorWithCause(Window owner, StringId message, std::string_view cause) {
  std::string text = StrLoadResExpanded(message);
  // A missing message stays empty even when there is a cause, so that ShowBox still shows no box
  // instead of a bare cause.
  if (!cause.empty() && !text.empty()) text.append("\n").append(cause);
  MsgErrorText(owner, text);
}

void MsgErrorText(Window owner, std::string_view text, StringId caption) {
  ShowBox(owner, caption == StringId{} ? str::kErrorCaption : caption,
          {.text = text, .icon = BoxIcon::kWarning});
}

void MsgFatalNoMemory() {
  ShowBox(WinFocus(), str::kFatalCaption,
          {.text = StrLoadResExpanded(str::kNoMemory), .icon = BoxIcon::kStop});
}

void MsgFieldError(Window dialog, int control, StringId message) {
  MsgError(dialog, message);
  // The focus moves only after the box has closed, because an open box would take it away again.
  DlgFocusItem(dialog, control);
  EditSelectAll(DialogItem(dialog, control));
}

SeriesAnswer DlgAskYesAll(Window owner, StringId question, StringId caption) {
  const std::string text = StrLoadResExpanded(question);
  if (g_presenter.ask_series) return g_presenter.ask_series(text);
  SeriesDialog dialog(text, caption == StringId{} ? str::kConfirmCaption : caption);
  // The result of the modal run is not needed: the dialog object keeps the answer, which is still
  // kCancel if no button set it.
  DlgRunModal(owner, dlg::kAskYesAll, dialog);
  return dialog.answer();
}

// Replaces both entries together, so a presenter with only one of them filled puts the other back
// to the real window.
void MsgSetPresenter(MsgPresenter presenter) { g_presenter = std::move(presenter); }
