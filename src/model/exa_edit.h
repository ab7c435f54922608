// Changes to constants and attribute definitions, with what follows from them for the values.
// They are made together, so that two records may exchange their names. Any change marks the model.
#pragma once

#include <vector>

#include "model/exa_store.h"

// What the user can set. For a constant, `type` is its list and there is no label.
struct ExaFields {
  std::string name;
  std::string type;
  std::string label;
  std::string value;
  bool reserved = false;
};

template <typename Record>
struct ExaEdit {
  Record* record = nullptr;         // null creates one
  std::optional<ExaFields> fields;  // none deletes it
};

// A value or a default that names a constant follows it to its new name. It takes the constant's
// value when that is deleted or leaves its list.
void ExaEditConstants(ExaStore& store, const std::vector<ExaEdit<ExaConst>>& edits);
// What is done to an attribute of columns is done to that of the same name of domains, and the
// other way round; a new one stays alone.
void ExaEditDefs(ExaStore& store, ObjClass kind, const std::vector<ExaEdit<ExaDef>>& edits);
