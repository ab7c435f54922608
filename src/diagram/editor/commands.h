// The graphic commands that every diagram window answers, and their state in its menus.
#pragma once

#include "platform/types.h"

struct GedData;
struct SymObject;

bool GedHandlesCommand(int command);
// False when the command is not the editor's.
bool GedOnCommand(GedData& editor, int command);

void GedSetMenuState(GedData& editor, Menu menu);
// Has the window update the menu, then greys what it does not handle.
void GedUpdateMenu(GedData& editor, Menu menu);
// Takes out of the context menu what does not apply to the symbol. False without a symbol.
bool GedPrunePopup(Menu popup, const SymObject* symbol);
