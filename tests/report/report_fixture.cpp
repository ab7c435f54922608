/*
 * Sends a report to a scratch file and reads it back as one string per page, with the layout
 * reduced to single blanks. Use has to run first, because Pages goes by the mode and the path that
 * it stores.
 */
#include "report/report_fixture.h"

#include "diagram/print/printer.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "support/files.h"
#include "support/pdf.h"

void ReportTest::Use(RptOutputMode mode, std::string_view name) {
  path = ScratchPath(name);
  options.mode = mode;
  options.output_path = path;
  PrnSetChoice({.output_file = path});
  if (mode == RptOutputMode::kText) options.border = RptBorder::kNoGraphics;
}

std::vector<std::string> ReportTest::Pages() const {
  if (options.mode == RptOutputMode::kPrinter) return PdfPages(path);
  std::vector<std::string> pages = StrTokens(OemToAnsi(ReadBytes(path)), "\f");
  // Each page ends with a form feed, so the piece behind the last one is not a page.
  if (!pages.empty()) pages.pop_back();
  for (std::string& page : pages) page = StrNormalizeBlanks(StrReplaceChars(page, "|", ' '));
  return pages;
}

int Occurrences(std::string_view text, std::string_view wanted) {
  int count = 0;
  // Goes on behind each match, so matches do not overlap: "aa" occurs twice in "aaaa". The wanted
  // text must not be empty, or the position would stand still.
  for (size_t at = 0; (at = text.find(wanted, at)) != text.npos; at += wanted.size()) ++count;
  return count;
}
