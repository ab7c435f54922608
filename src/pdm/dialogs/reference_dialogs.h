// What the list of references shares with the dialogs of one reference.
#pragma once

#include <string_view>

#include "platform/types.h"

struct DictReference;

using ReferenceDialog = bool (*)(Window owner, DictReference& reference);

// Runs the dialog with a name and a code that the user has typed but not yet stored. They stay
// with the reference only after OK.
bool PdmRunReferenceDialog(ReferenceDialog dialog, Window owner, DictReference& reference,
                           std::string_view name, std::string_view code);
