#include "report/print_text.h"

#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/window.h"
#include "report/blocks.h"
#include "report/document.h"
#include "report/options.h"
#include "res/report/engine.h"

bool PrnPrintText(Window window, std::string_view text, PrintLines lines) {
  const std::string title = StrNormalizeBlanks(WinText(window));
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
