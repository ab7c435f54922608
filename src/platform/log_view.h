// The text area of a long, growing log. It does not wrap and has no undo; Ctrl+N numbers its lines.
// All that platform/controls.h offers for text areas works on it.
#pragma once

#include <string_view>

#include "platform/types.h"

void LogViewRegister(std::string_view class_name);
// Adds to the end of this or any other text area, in a time that does not depend on what is there.
// The selection stays as it is, and the view follows if it showed the end.
void LogViewAppend(Window area, std::string_view text);
