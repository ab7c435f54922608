/*
 * Stands in for the message boxes while a CapturedMessages lives: it records their texts and
 * answers from queues.
 */
#include "support/messages.h"

#include <utility>

#include "foundation/hooks.h"
#include "foundation/text.h"
#include "ui/messages_window.h"

namespace {

template <typename Answer>
Answer TakeNext(std::deque<Answer>& queue, Answer unanswered) {
  if (queue.empty()) return unanswered;
  const Answer next = queue.front();
  queue.pop_front();
  return next;
}

}  // namespace

CapturedMessages::CapturedMessages() {
  const auto show_box = [this](const BoxSpec& box) {
    boxes_.emplace_back(box.text);
    // A box with just an OK button takes nothing from the queue, so the queued answers go to boxes
    // that ask something.
    return box.buttons == BoxButtons::kOk ? BoxAnswer::kOk : TakeNext(answers_, BoxAnswer::kNone);
  };
  const auto ask_series = [this](std::string_view question) {
    boxes_.emplace_back(question);
    return TakeNext(series_answers_, SeriesAnswer::kCancel);
  };
  MsgSetPresenter({show_box, ask_series});
  g_foundation_hooks.show_error = MsgErrorWithCause;
}

// The presenter's functions hold `this`, so they must go before the object does.
CapturedMessages::~CapturedMessages() { MsgSetPresenter({}); }

std::vector<std::string> CapturedMessages::TakeBoxes() { return std::exchange(boxes_, {}); }

std::vector<std::string> CapturedMessages::Lines() const {
  return StrTokens(MsgWndGetText(), kCrLf);
}
