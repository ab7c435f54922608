/*
 * Runs one print job with a progress window that can cancel it. Begin settles the output file and
 * opens the job; for each page the caller then opens a DC, draws and calls EndPage, and End
 * finishes. Cancelling and failure are two flags of the job: PollAbort lets the dialog handle its
 * input and then reads both, so a cancel takes effect between pages.
 */
#include "diagram/print/job.h"

#include <fmt/core.h>

#include "foundation/file_name.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/files.h"
#include "platform/loop.h"
#include "res/diagram/print.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::print_progress;

class ProgressDialog : public DlgProc {
 public:
  // Refers to the job's own flag, so the job must stay at one address while the dialog lives.
  explicit ProgressDialog(bool& cancelled) : DlgProc(help::kPrinting), cancelled_(cancelled) {}

 private:
  void OnInit() override { DlgFocusItem(window, id::kCancel); }

  bool OnCancel() override {
    cancelled_ = MsgAskYes(window, str::kAskCancelPrinting);
    // False whatever the answer: the window is taken down by CloseDialog, once the job notices the
    // flag.
    return false;
  }

  bool& cancelled_;
};

// The file is proposed under the document's name, in the current directory.
bool SettleOutputFile(Window owner, std::string_view document, PrinterSetup& setup) {
  if (setup.name == kPdfPrinter && setup.output_file.empty()) {
    // A slash would be read as a directory: "a/b" is proposed as "a_b.pdf". A blank name leads to
    // no proposal at all.
    const std::string name = StrReplaceChars(StrTrim(document), "/", '_');
    const auto path = FileDlgChooseSave(
        owner, {.title = str::kPrintToFileTitle,
                .filter = StrLoadRes(str::kPdfFilter),
                .path = name.empty() ? "" : FilePathJoin(SysCurrentDirectory(), name + ".pdf")});
    if (!path) return false;
    setup.output_file = *path;
  }
  // A file already named in the setup is asked about as well; output without a file needs no
  // question.
  return setup.output_file.empty() || FileDlgMayReplace(owner, setup.output_file);
}

Window TopLevelOf(Window window) {
  while (Window parent = WinParent(window)) window = parent;
  return window;
}

}  // namespace

// The setup is a copy, so the chosen file does not reach the caller's. Null comes without a
// message when the user backs out, and after one when the job cannot start.
std::unique_ptr<PrnJob> PrnJob::Begin(Window owner, std::string_view document, PrinterSetup setup) {
  if (!SettleOutputFile(owner, document, setup)) return nullptr;
  TextVarSet("@PRINTER", PrnDeviceText(setup));
  std::unique_ptr<PrintJob> opened = PrintJob::Open(setup);
  if (!opened || !opened->Start(document)) {
    MsgError(owner, str::kPrintingFailed);
    return nullptr;
  }
  auto job = std::make_unique<PrnJob>(owner, std::move(opened));
  DlgSetText(job->dialog_, ids::kDocument, document);
  DlgSetText(job->dialog_, ids::kPrinter, PrnDeviceText(setup));
  return job;
}

// The focus is noted before the dialog is created, which takes it over.
PrnJob::PrnJob(Window owner, std::unique_ptr<PrintJob> job)
    : owner_(owner), focus_(WinFocus()), job_(std::move(job)) {
  // Without an owner there is no dialog, and so no way to cancel.
  if (!owner) return;
  dialog_ = DialogCreate(owner, dlg::kPrintProgress, std::make_shared<ProgressDialog>(cancelled_));
}

// Covers a job dropped before End; after End the window is gone and this does nothing.
PrnJob::~PrnJob() { CloseDialog(); }

// Nothing else may take the input back while the dialog goes.
void PrnJob::CloseDialog() {
  if (!WinExists(dialog_)) return;
  WinDestroy(dialog_);
  WinRaise(TopLevelOf(owner_));
  // The window that had the focus may have been destroyed while messages were pumped.
  if (WinExists(focus_)) WinSetFocus(focus_);
}

DcState PrnJob::OpenDc() const {
  return DcOpenPrinter(job_->canvas(), PrnRectToDevice(), PrnGetMetrics().dpi);
}

void PrnJob::ShowProgress(const PrnSheetProgress& progress) {
  DlgSetText(dialog_, ids::kPage, fmt::format("{} / {}", progress.page, progress.pages));
  DlgSetText(dialog_, ids::kCopy, fmt::format("{} / {}", progress.copy, progress.copies));
  DlgSetLong(dialog_, ids::kTotal, progress.sheets);
  DlgSetLong(dialog_, ids::kRemaining, progress.sheets_left);
}

// For a job that counts no copies or sheets: their fields are hidden.
void PrnJob::ShowProgress(int page) {
  DlgShowItems(dialog_, {ids::kCopy, ids::kTotal, ids::kRemaining}, false);
  DlgSetLong(dialog_, ids::kPage, page);
}

bool PrnJob::EndPage(int copies) {
  // After a cancel or an earlier failure, the page is not ended.
  if (!PollAbort()) return false;
  job_->SetCopies(copies);
  failed_ = !job_->EndPage();
  return !failed_;
}

bool PrnJob::End() {
  // The underlying job is ended only if nothing went wrong before; failed_ otherwise keeps its
  // value for the message below.
  if (PollAbort()) failed_ = !job_->End();
  CloseDialog();
  if (failed_) MsgError(owner_, str::kPrintingFailed);
  // A cancel gives false too, but without a message.
  return !failed_ && !cancelled_;
}

bool PrnJob::PollAbort() {
  // Handling the waiting input is what lets a click on Cancel set the flag, so it comes before the
  // test.
  if (dialog_ && !cancelled_) LoopPump(dialog_);
  return !cancelled_ && !failed_;
}
