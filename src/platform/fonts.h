// The typefaces of the system and their measures, which are the same on every device.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/graphics.h"

struct FaceMetrics {
  int ascent = 0;
  int descent = 0;
  int leading = 0;  // between two lines
  int average_width = 0;
};

// The installed faces, and the common ones for which there is a substitute.
std::vector<std::string> FaceNames();
// The desktop's font for dialogs.
DeviceFont FaceOfDialogs();

FaceMetrics FaceGetMetrics(const DeviceFont& font);
// Of one line without tabs.
int FaceTextWidth(const DeviceFont& font, std::string_view text);
