// The list of a model's sub-models, and the choice among them.
#pragma once

#include <functional>

#include "model/model.h"

// What only the owner of the sub-models' windows can do.
struct SubModelActions {
  std::function<ModelRecord*(ModelRecord& root)> create;  // null when there can be none
  std::function<void(ModelRecord& sub_model)> destroy;
  std::function<void(ModelRecord& sub_model)> open_window;
};

// True after OK and Open. When the user deletes `model` itself, it goes once the dialog has ended.
bool SubModelListDialog(Window owner, ModelRecord& model, const SubModelActions& actions);

struct SubModelChoice {
  StringId caption{};  // none for "List of Sub-Models"
  bool multiple = false;
  bool with_root = false;
  const ModelRecord* left_out = nullptr;
};

// Empty when the user cancels or selects nothing.
PtrList<ModelRecord> DictSubModelListDialog(Window owner, ModelRecord& model,
                                            const SubModelChoice& choice);

// Adds to the title of a list dialog which sub-model it lists. Does nothing for a root model.
void SubModelAppendTitle(Window dialog, const ModelRecord& model);
