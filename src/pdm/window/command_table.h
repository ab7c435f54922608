// The model window's own commands, as tables for its registry.
#pragma once

#include <vector>

#include "pdm/window/commands.h"

// The File, Edit, Dictionary and Interface menus.
std::vector<PdmCommand> PdmModelCommands();
// The Options menu.
std::vector<PdmCommand> PdmOptionCommands();
// What is done to the one selected symbol, or else to the model.
std::vector<PdmCommand> PdmObjectCommands();
std::vector<PdmCommand> PdmSubModelCommands();
