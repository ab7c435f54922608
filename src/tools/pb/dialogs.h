// The commands of PowerBuilder's catalogue: each connects the model, opens a context and runs
// its dialog, which chooses the owner and the options and starts the runs.
#pragma once

#include <string>

#include "platform/types.h"

struct ModelRecord;

// False when the model could not be connected; true once the dialog has run.
bool PbGenAttributes(Window owner, ModelRecord& model);
bool PbRevAttributes(Window owner, ModelRecord& model);

// What a drop-down DataWindow edit style shows and keeps.
struct PbDropDownChoice {
  std::string data_window;
  std::string display_column;
  std::string data_column;
};

// Picks a DataWindow of a library and two of its columns. False on Cancel or when the library
// interface cannot be loaded, which it says.
bool PbDddwDialog(Window owner, PbDropDownChoice& choice);
