// The one report that is being written. Blocks (report/blocks.h) fill its current page, which goes
// to the driver of the output mode as soon as it is full.
//
// A failure is sticky: everything after it is dropped, so a writer need only ask RptGetFailed where
// it would otherwise go on working in vain.
#pragma once

#include <string_view>

#include "platform/types.h"

class TextVars;

// Sets the text variables DATE, TIME, DATETIME, RPTNAME, PAGE and FILENAME. False when a report is
// open already, when the user declines, and after a message.
[[nodiscard]] bool RptDocBegin(Window owner, std::string_view name);
// The variables of the open report, to which its headers, footers and texts refer. Each report
// begins with none but those above.
TextVars& RptGetVars();
// Tells the user what became of a file. One that is not complete is not put in place.
bool RptDocEnd();
bool RptGetFailed();

// Ends the page unless it is empty.
void RptFlush();
// The same, and begins a section, whose header and footer may be others.
void RptNewPage();
// The number that the current page bears.
int RptGetPageNumber();
