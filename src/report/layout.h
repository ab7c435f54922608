// What the three kinds of block have in common.
#pragma once

#include "report/page.h"

enum class RptBlockKind { kParagraph, kTable, kPicture };

// For the current output mode.
RptLayout RptBlockLayout(RptBlockKind kind, RptStyle style, int left_indent = 0,
                         int right_indent = 0);

// Whether a block may still begin on this page, below `reserve`.
bool RptHasBlockRoom(int reserve = 0);
void RptEnsureBlockRoom(int reserve = 0);
// Whether another line or row of the block fits, with the frame below it.
bool RptHasLineRoom(const RptLayout& block, int lines = 1);
