// Fields in which the user names a column or a table by its code.
#pragma once

#include <string>

#include "model/physical.h"

// Null, after a message that leads to the field, when the table has no such column.
DictColumn* PdmColumnOfField(Window dialog, int control, const DictTable& table);

// The table of that code, or else of the code that the naming conventions make of it.
DictTable* PdmTableOfTypedCode(const ModelRecord& model, std::string code);
