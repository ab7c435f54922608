// The items that a report is made of, such as a list or a run of cards: how they begin and end, and
// the two that any report may have. Headers and footers see an item as RPTTYPE and RPTITEM.
#pragma once

#include <string>
#include <string_view>

#include "platform/ids.h"

struct GobjContainer;

enum class RptInContents { kNo, kYes };

// Begins a page if the options say so, under their header and footer.
void RptItemOpen(StringId title, RptInContents listed = RptInContents::kYes,
                 std::string_view object = {});
// Ends the page if the options say so, else leaves blank lines.
void RptItemClose(int blank_lines = 1);
// A centred text in a box, below some blank lines.
void RptWriteTitle(int blank_lines, StringId title);

// Nothing in a text file.
void RptWriteGraphics(const GobjContainer& diagram);
// Lists the items so far with their pages.
void RptWriteToc();
// "XIV. "; forty is XXXX.
std::string RptRomanNumber(int number);
