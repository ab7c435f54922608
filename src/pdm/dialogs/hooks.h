// What the dialogs of a physical model need from the layers above them.
#pragma once

#include <functional>

#include "platform/types.h"

struct DictTable;

// A button whose entry is empty is disabled.
struct PdmDialogHooks {
  std::function<void(Window owner, DictTable& table)> list_triggers;
};

inline PdmDialogHooks g_pdm_dialog_hooks;
