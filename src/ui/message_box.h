// The boxes that tell or ask the user something. Their texts are resources, in which text
// variables are expanded. Without the window system nothing is shown and nothing is answered.
#pragma once

#include <functional>
#include <string_view>

#include "platform/dialog.h"

class TextVars;

// `preset` is the default button, when it is not the first. kNone when nothing could be asked.
BoxAnswer MsgConfirm(Window owner, StringId question, BoxButtons buttons,
                     BoxAnswer preset = BoxAnswer::kNone);
// Asks Yes or No. True only for Yes.
bool MsgAskYes(Window owner, StringId question);
void MsgInfo(Window owner, StringId message);
// With the variables of a run that has ended.
void MsgInfo(Window owner, StringId message, const TextVars& vars);
void MsgError(Window owner, StringId message);
// With the cause of a failure, such as a path and the system's reason, on a line below.
void MsgErrorWithCause(Window owner, StringId message, std::string_view cause);
// For a text that is no resource, such as a database's complaint.
void MsgErrorText(Window owner, std::string_view text, StringId caption = {});
// Beeps and says so, over the window that has the focus, whatever stands in for the user.
void MsgFatalNoMemory();
// Shows the error, then gives the control the focus with its text selected.
void MsgFieldError(Window dialog, int control, StringId message);

enum class SeriesAnswer { kCancel, kYes, kYesToAll, kNo, kNoToAll };

// A question that is asked for each item of a series. kCancel when it could not be asked.
SeriesAnswer DlgAskYesAll(Window owner, StringId question, StringId caption = {});

// Who puts the boxes before the user. An empty entry stands for the real windows.
struct MsgPresenter {
  std::function<BoxAnswer(const BoxSpec& box)> show_box;
  std::function<SeriesAnswer(std::string_view question)> ask_series;
};

void MsgSetPresenter(MsgPresenter presenter);
