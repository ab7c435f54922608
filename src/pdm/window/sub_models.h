// The windows of sub-models. A sub-model stays with its root when its window is closed.
#pragma once

#include "pdm/window/editor.h"

// An empty one without a window. Null in a build without sub-models.
ModelRecord* SubModelCreate(ModelRecord& model);
// Brings the window of a sub-model, or of the root, to the top; it is made when there is none.
PdmEditor& SubModelOpenWindow(ModelRecord& model);
// With its window. Its objects stay in the root, which is marked.
void SubModelDelete(ModelRecord& sub_model);

enum class SymbolTransfer { kCopy, kMove };

// Gives the objects of the selected symbols, where they have none, symbols in another window of the
// same model. The copies end up selected, beside what is drawn there.
void SubModelCopySelection(PdmEditor& target, PdmEditor& source, SymbolTransfer transfer);

// Which model the user wants checked: the sub-model or its root. Null when cancelled.
ModelRecord* PdmDlgCheckModel(Window owner, ModelRecord& sub_model);
