// Stands in for the user in a test without windows: for the length of its scope it records every
// message box and answers the questions. MsgWndGetText gives the Messages window as one text.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "ui/message_box.h"

class CapturedMessages {
 public:
  CapturedMessages();
  CapturedMessages(const CapturedMessages&) = delete;
  ~CapturedMessages();

  // Queues the answer to a coming question. One that finds none queued stays unanswered.
  void Answer(BoxAnswer answer) { answers_.push_back(answer); }
  void Answer(SeriesAnswer answer) { series_answers_.push_back(answer); }

  // The texts of the boxes shown since the last call.
  std::vector<std::string> TakeBoxes();
  // The lines of the Messages window that are not empty.
  std::vector<std::string> Lines() const;

 private:
  std::vector<std::string> boxes_;
  std::deque<BoxAnswer> answers_;
  std::deque<SeriesAnswer> series_answers_;
};
