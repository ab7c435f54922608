// The Zoom button of a dialog, which opens one of its small text areas in a large editor.
#pragma once

#include <vector>

#include "platform/ids.h"
#include "platform/messages.h"

struct ModelRecord;

// Is enabled while one of the areas has the focus, or the button itself.
struct ZoomButton {
  int button;
  std::vector<int> areas;
  int area = 0;  // the one that had the focus last
};

// For the dialog's OnCommand.
void ZoomFollowFocus(ZoomButton& zoom, Window dialog, const Command& command);
void ZoomFocusArea(ZoomButton& zoom, Window dialog, int area);

// These put an accepted text back into the area, and give that the focus.
void ZoomEditText(Window dialog, int area, StringId title);
void ZoomEditExpression(Window dialog, int area, ModelRecord& model);
