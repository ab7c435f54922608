// The desktop's accessories, offered in the system menu of the frame.
#pragma once

#include "platform/types.h"

void MenuAddSysItems(Window window);
// False when the command is not one of theirs.
bool MenuRunSysTool(Window window, int command);
