// Printing a plain text, such as the Messages window's, as a report of one paragraph.
#pragma once

#include <string_view>

#include "ui/text_editor.h"

// The window's title heads every page, and the date and the page number stand at its foot.
bool PrnPrintText(Window window, std::string_view text, PrintLines lines);
