// The dialog in which the user sets the naming conventions.
#pragma once

#include "platform/types.h"

// True after OK, when they are in force and written to the settings.
bool NameChkDialog(Window owner);
