// The Reverse Engineering commands: the choice of a DBMS and a source, and the run for a script.
#pragma once

#include <string_view>

#include "platform/types.h"

struct ModelRecord;

// Into this model, or into a new one if the user prefers.
void RevStart(Window owner, ModelRecord& model);
// Always into a new one.
void PdmNewModelByReverse(Window frame);

// Reads the script and merges what it holds into the model. False when either failed.
bool RevScriptRun(Window owner, ModelRecord& target, std::string_view script_path);
