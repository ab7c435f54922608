// Lets the user choose among the DBMSs that the definition files describe, and among their types.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/types.h"

struct ModelRecord;

// Lists the DBMSs of a directory; an empty one stands for the one in use. The choice is kept, and
// is at first the DBMS that was chosen last.
void DbmsComboFill(Window dialog, int combo, std::string_view directory = {});
// Asks for a directory and refills the combo box from it.
void DbmsComboChooseDirectory(Window dialog, int combo);
// False when no DBMS of the list has that definition file.
bool DbmsComboSelectDef(Window dialog, int combo, std::string_view def_path);
// The path of the chosen definition, which is remembered. Nothing, after a report, without one.
std::optional<std::string> DbmsComboGetDef(Window dialog, int combo);

// The path of the chosen definition. Nothing when cancelled.
std::optional<std::string> GenTargetDbmsDialog(Window owner);

// Adds the data types of the model's DBMS to a list or combo box. False when it has none.
bool DbmsFillTypeList(Window dialog, int control, const ModelRecord& model);
