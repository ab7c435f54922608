// How much room texts take in the current output mode: cells of the grid in a text file, else what
// they take on the printer.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/page.h"

class TextVars;

const FontSpec& RptFontOf(RptRole role);
Font RptPrnFont(RptRole role, RptTextFlags flags = {});

// In the body font.
int RptTextWidth(std::string_view text);
int RptLineHeight(RptRole role = RptRole::kBody);
// Cuts one line into pieces that fit, after words where it can. There is always at least one.
std::vector<std::string_view> RptWrapLine(std::string_view line, int width);
// More than 1 only in a word processor, which wraps the text of a cell where the others cut it.
int RptRowLines(const RptTable& table, const RptRow& row);
// The same for a row of the table, as it was counted when the row was added.
int RptTableRowLines(const RptTable& table, size_t row);

// With the variables as they are now.
std::string RptRunText(const RptRun& run, const TextVars& vars);
