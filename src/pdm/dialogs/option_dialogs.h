// The dialogs of physical options, tablespaces and storages. Each returns true after OK.
#pragma once

#include <string>
#include <string_view>

#include "model/physical.h"

// `definitions` are those of the model's DBMS for that kind of object. The caller sets
// %@OBJTNAME% for the caption, and marks the object after OK.
bool PhysOptDlgOptions(Window owner, StringId caption, ModelRecord& model,
                       std::string_view definitions, std::string& options);
// The options of a table and of its primary key. Leaving a page stores it, and marks the table if
// that changes it.
bool PhysOptDlgOptionsTab(Window owner, StringId caption, DictTable& table);

bool PhysOptDlgTablespaces(Window owner, ModelRecord& model);
bool PhysOptDlgStorages(Window owner, ModelRecord& model);
