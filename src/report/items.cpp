#include "report/items.h"

#include <fmt/core.h>

#include "foundation/text_vars.h"
#include "report/blocks.h"
#include "report/doc_state.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/measure.h"
#include "res/report/engine.h"

namespace {

// A blank line, a frame and a table's heading may stand before an item's first line.
constexpr int kLinesOfOpening = 4;
constexpr int kTitleIndent = RptChars(10);
constexpr int kContentsIndent = RptChars(4);

void RptTocAddEntry(std::string text) {
  RptGetDocState().contents.push_back({std::move(text), RptGetPageNumber()});
}

}  // namespace

void RptItemOpen(StringId title, RptInContents listed, std::string_view object) {
  const RptOptions& options = RptGetOptions();
  if (options.page_break) {
    RptNewPage();
  } else {
    RptEnsureBlockRoom(kLinesOfOpening * RptLineHeight());
  }
  const std::string type = title == StringId{} ? "" : StrLoadRes(title);
  RptGetVars().Set("RPTTYPE", type);
  RptGetVars().Set("RPTITEM", object);
  if (listed == RptInContents::kYes) RptTocAddEntry(type);
  RptWriteHeader(options.header_text);
  RptWriteFooter(options.footer_text);
}

void RptItemClose(int blank_lines) {
  if (RptGetOptions().page_break) {
    RptFlush();
  } else {
    RptBlankLines(blank_lines);
  }
}

void RptWriteTitle(int blank_lines, StringId title) {
  RptBlankLines(blank_lines);
  RptWriteParagraph(StrLoadRes(title),
                    {.style = RptStyle::kShadowBox,
                     .left_indent = kTitleIndent,
                     .right_indent = kTitleIndent,
                     .centered = true},
                    RptText::kBold);
}

void RptWriteToc() {
  const RptDocState& document = RptGetDocState();
  RptFlush();
  RptItemOpen(str::kRptContents, RptInContents::kNo);
  RptWriteTitle(3, str::kRptContentsTitle);
  RptBlankLines(3);
  const RptParagraphFormat format{
      .tabs = {{document.geometry.area.width - kContentsIndent, RptAlign::kRight}},
      .left_indent = kContentsIndent};
  int chapter = 0;
  for (const RptTocEntry& entry : document.contents) {
    RptBlankLines(1);
    RptWriteParagraph(fmt::format("{}{} \t{}", RptRomanNumber(++chapter), entry.text, entry.page),
                      format, {RptText::kBold, RptText::kLiteral});
  }
  RptItemClose(0);
}

std::string RptRomanNumber(int number) {
  static constexpr const char* kUnits[] = {"",  "I",  "II",  "III",  "IV",
                                           "V", "VI", "VII", "VIII", "IX"};
  return number < 1 ? "" : std::string(number / 10, 'X') + kUnits[number % 10] + ". ";
}
