// The dialogs that edit the options of reports. Each is true when it is accepted.
#pragma once

#include "platform/types.h"

enum class RptFormats { kAll, kPrinter, kFiles };

// The format, paper, margins, body font and border.
bool RptParamsDialog(Window owner, RptFormats formats);
// Page breaks, the columns of lists and their order.
bool RptOptionsDialog(Window owner);
bool RptGraphicsDialog(Window owner);
bool RptHeaderDialog(Window owner);
bool RptFooterDialog(Window owner);

// These two direct the report to the printer or to a file, and ask for its range of pages.
bool RptPrintDialog(Window owner);
bool RptEditDialog(Window owner);
