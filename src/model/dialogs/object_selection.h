// The dialogs in which the user moves objects between an available and a selected list.
#pragma once

#include <vector>

#include "model/model.h"

// Among the model's objects of one class, by their codes. False after Cancel, which leaves
// `selection` as it was.
bool DictSelectDialog(Window owner, const ModelRecord& model, ObjClass class_id,
                      ObjList& selection);

struct ObjSelectSpec {
  StringId caption{};  // none for "Select Objects"
  std::vector<ObjClass> classes;
  // The selection is listed by class and code. Otherwise the user puts it in order.
  bool grouped = false;
  // A link brings its ends along, and comes and goes with them.
  bool links = false;
  ObjList hidden;  // they count as selected, but are neither shown nor returned
};

// Among the root model's objects of several classes. False after Cancel, which leaves `selection`
// as it was.
bool SubModelSelectDialog(Window owner, const ModelRecord& model, const ObjSelectSpec& spec,
                          ObjList& selection);
