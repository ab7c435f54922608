// The graphic commands that every diagram window answers, and their state in its menus.
#pragma once

#include <span>
#include <string_view>
#include <utility>

#include "platform/types.h"

struct GedData;
struct SymObject;
enum class SymClassId;

bool GedHandlesCommand(int command);
// False when the command is not the editor's.
bool GedOnCommand(GedData& editor, int command);

void GedSetMenuState(GedData& editor, Menu menu);
// Has the window update the menu, then greys what it does not handle.
void GedUpdateMenu(GedData& editor, Menu menu);
// Takes out of the context menu what does not apply to the symbol. False without a symbol.
bool GedPrunePopup(Menu popup, const SymObject* symbol);

// The popups of a model window's own context menu.
struct GedOwnPopups {
  std::string_view menu;
  int model_popup = 0;  // in place of the general items, where there is no symbol
  // A class's popup, inserted after "Edit" and its separator.
  std::span<const std::pair<SymClassId, int>> symbol_popups;
};

// Prunes the general context menu for the symbol and adds the popup of its class; with no symbol,
// the model's popup takes the place of all.
void GedAddOwnPopups(Menu popup, const SymObject* symbol, const GedOwnPopups& own);
