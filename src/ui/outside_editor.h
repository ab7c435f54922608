// Editing a text in an outside editor, through a temporary file whose first line is a marker.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// Waits for the editor to end. True when `text` was replaced by what it left in the file.
bool TextEdEditExternal(Window owner, std::string_view command, std::string& text);
