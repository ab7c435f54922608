// The commands that need no document window.
#pragma once

#include "platform/types.h"

// False when the command is not one of them.
bool AppRunCommand(Window frame, int command);
void AppUpdateMenu(Menu menu);
