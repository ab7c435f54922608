// One document on its way to the printer, with the dialog that shows its progress and can cancel
// it. Meanwhile no other window takes input.
#pragma once

#include <memory>
#include <string_view>

#include "diagram/print/printer.h"
#include "foundation/draw/dc.h"

struct PrnSheetProgress {
  int page;
  int pages;
  int copy;
  int copies;
  int sheets;
  int sheets_left;
};

// A job that is dropped before End is aborted, and nothing of it is printed.
class PrnJob {
 public:
  // Asks for the file when the printer needs one, and before it replaces one. Null when the user
  // declines, and after a message. Without an owner there is no dialog.
  static std::unique_ptr<PrnJob> Begin(Window owner, std::string_view document,
                                       PrinterSetup setup = PrnGetChoice());
  PrnJob(Window owner, std::unique_ptr<PrintJob> job);
  ~PrnJob();

  // In black and white, with the printable page of diagrams for its page.
  DcState OpenDc() const;
  void ShowProgress(const PrnSheetProgress& progress);
  // For a job that does not know its length.
  void ShowProgress(int page);
  // False once the job is cancelled or has failed.
  [[nodiscard]] bool EndPage(int copies);
  // Hands the document over. A failure is reported, a cancellation is not.
  [[nodiscard]] bool End();

 private:
  bool PollAbort();
  // Gives the input back to the window that had it.
  void CloseDialog();

  Window owner_;
  Window focus_;
  Window dialog_;
  std::unique_ptr<PrintJob> job_;
  bool cancelled_ = false;
  bool failed_ = false;
};
