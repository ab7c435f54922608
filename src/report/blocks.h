// Writing into the open report. One block is filled at a time, and goes on over as many pages as
// it needs.
#pragma once

#include <string_view>
#include <vector>

#include "report/page.h"

// ---- Paragraphs ----

struct RptParagraphFormat {
  RptStyle style = RptStyle::kPlain;
  std::vector<RptTab> tabs;
  int left_indent = 0;
  int right_indent = 0;
  bool centered = false;
};

void RptBlockBegin(const RptParagraphFormat& format);
// The text may hold tabs and line ends of its own. In a wrapped one a tab only indents.
void RptAddText(std::string_view text, RptTextFlags flags = {});
inline void RptLineBreak() { RptAddText("", RptText::kBreak); }
void RptBlockEnd();

void RptWriteParagraph(std::string_view text, const RptParagraphFormat& format, RptTextFlags flags);
// None at the foot of a page, nor in a text file without page breaks.
void RptBlankLines(int count);

// These take effect only on an empty page, and last until they are replaced. Their variables are
// expanded for each page. See RptOptions for the form of the text.
void RptWriteHeader(std::string_view text);
void RptWriteFooter(std::string_view text);

// ---- Tables ----

// The columns that share whatever the table lacks of the page's width, or has too much.
struct RptStretch {
  int first = 0;
  int count = 2;
};

// A table that gets no rows is left out. The titles head each of its pages.
void RptTableBegin(std::vector<RptColumn> columns, RptStretch stretch = {});
// Cells that are not given are empty.
void RptTableAddRow(RptRow row);
// None at the foot of a page.
void RptTableAddEmptyRow();
void RptTableEnd();

// ---- Pictures ----

// Takes the rest of the page, and is reduced to fit it.
void RptWritePicture(PictMetafile metafile);
