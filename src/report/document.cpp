/*
 * Keeps the one open report and passes its pages on to a driver. RptDocBegin checks the page
 * setup, starts the driver and fills in the text variables before the report counts as open.
 * Blocks then gather on the current page, and RptFlush hands it to the driver and starts the next
 * one; pages outside the chosen range are counted but not sent. RptDocEnd flushes the rest, ends
 * the driver and closes the report. The functions between these two need an open report.
 */
#include "report/document.h"

#include "foundation/date.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "report/doc_state.h"
#include "res/report/engine.h"
#include "ui/message_box.h"

namespace {

constexpr int kMaxReportName = 60;

std::optional<RptDocState> g_document;

std::unique_ptr<RptDriver> RptDrvBegin(Window owner, std::string_view name, TextVars& vars) {
  const RptOptions& options = RptGetOptions();
  if (options.mode == RptOutputMode::kPrinter) return RptPrnBegin(owner, name);
  if (options.output_path.empty()) return nullptr;
  vars.Set("FILENAME", options.output_path);
  std::unique_ptr<FileStream> file = FileOpenStream(owner, options.output_path, FileMode::kReplace);
  if (!file) return nullptr;
  return RptIsRtf(options.mode) ? RptRtfBegin(std::move(file)) : RptTxtBegin(std::move(file));
}

bool IsInRange(const RptPage& page) {
  const RptOptions& options = RptGetOptions();
  // The range counts pages from 1, whatever number they bear: with first_page_number 5, page 1
  // bears 5 and lies in the range 1 to 1.
  return options.all_pages || (page.index >= options.from_page && page.index <= options.to_page);
}

void RptPageBegin(RptDocState& document, int index) {
  document.page.index = index;
  document.page.number = RptGetOptions().first_page_number + index - 1;
  document.page.blocks.clear();
  document.y = document.geometry.body_top;
  document.vars.Set("PAGE", document.page.number);
}

}  // namespace

// Throws std::bad_optional_access when no report is open.
RptDocState& RptGetDocState() { return g_document.value(); }

TextVars& RptGetVars() { return RptGetDocState().vars; }

bool RptDocBegin(Window owner, std::string_view name) {
  if (g_document) return false;
  if (!RptPageFits(RptGetOptions().page)) {
    MsgError(owner, str::kRptMarginsTooLarge);
    return false;
  }
  const std::string short_name = StrTruncate(name, kMaxReportName);
  TextVars vars;
  std::unique_ptr<RptDriver> driver = RptDrvBegin(owner, short_name, vars);
  if (!driver) return false;
  vars.Set("DATE", DateTodayText());
  vars.Set("TIME", DateTimeNowText());
  vars.Set("DATETIME", DateNowText());
  vars.Set("RPTNAME", short_name);
  g_document = {.owner = owner,
                .driver = std::move(driver),
                .geometry = RptPageGeometry(RptGetOptions()),
                .vars = std::move(vars)};
  RptPageBegin(*g_document, 1);
  return true;
}

bool RptDocEnd() {
  if (!g_document) return false;
  RptFlush();
  // End is called even after a failure, so it must stand on the left of the &&.
  const bool complete = g_document->driver->End() && !g_document->failed;
  // Owner and variables are saved because the message comes after the reset, when the driver is
  // gone.
  const Window owner = g_document->owner;
  const TextVars vars = std::move(g_document->vars);
  g_document.reset();
  if (RptGetOptions().mode != RptOutputMode::kPrinter) {
    MsgInfo(owner, complete ? str::kRptGenerated : str::kRptNotGenerated, vars);
  }
  return complete;
}

bool RptGetFailed() { return RptGetDocState().failed; }

void RptFlush() {
  RptDocState& document = RptGetDocState();
  RptPage& page = document.page;
  if (page.blocks.empty()) {
    document.y = document.geometry.body_top;
    return;
  }
  if (!document.failed && IsInRange(page)) {
    document.failed = !document.driver->Emit(page);
    // A section that begins on a page outside the range keeps its mark until a page is sent.
    page.starts_section = false;
  }
  RptPageBegin(document, page.index + 1);
}

void RptNewPage() {
  RptFlush();
  RptGetDocState().page.starts_section = true;
}

int RptGetPageNumber() { return RptGetDocState().page.number; }
