// The desktop's dialog for choosing a colour.
#pragma once

#include "platform/types.h"

// False, with the colour unchanged, when the user cancels.
bool ColorChoose(Window owner, Color& color);
