// The list of a model's sub-models, and the choice of one of them.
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

// Null when the user cancels.
ModelRecord* DictSubModelListDialog(Window owner, const ModelRecord& model, StringId caption = {});
