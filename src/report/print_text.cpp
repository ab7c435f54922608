/*
 * Prints a text as a report of one block, by way of the same document calls as other reports: the
 * options are set, the document is begun, header, footer and text are written, and the document is
 * ended.
 */
#include "report/print_text.h"

#include "foundation/scope.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/window.h"
#include "report/blocks.h"
#include "report/document.h"
#include "report/options.h"
#include "res/report/engine.h"

namespace {

// No dialog shows the range and the copies of the last report, so they must not hold for a text.
RptOptions ForOneWholeCopy(RptOptions options) {
  options.copies = 1;
  options.all_pages = true;
  options.first_page_number = 1;
  return options;
}

}  // namespace

bool PrnPrintText(Window window, std::string_view text, PrintLines lines) {
  const std::string title = StrNormalizeBlanks(WinText(window));
  // The changed options last until the function returns, also when RptDocBegin fails, so the
  // user's own copies and range come back on both paths.
  const ScopedValue options(RptGetOptions(), ForOneWholeCopy(RptGetOptions()));
  RptUsePrinter();
  if (!RptDocBegin(window, title.empty() ? StrLoadRes(str::kRptUntitledText) : title)) return false;
  {
    const WaitCursor wait;
    RptWriteHeader("%RPTNAME%");
    RptWriteFooter(StrLoadRes(str::kRptTextFooter));
    RptTextFlags flags = RptText::kLiteral;
    flags.Set(RptText::kWrap, lines == PrintLines::kWrapped);
    RptBlockBegin({.style = RptStyle::kBox});
    RptAddText(text, flags);
    RptLineBreak();
    RptLineBreak();
    RptBlockEnd();
  }
  return RptDocEnd();
}
