// The name and code fields of dialogs, held to the naming conventions.
#pragma once

#include <optional>
#include <string>

#include "platform/types.h"

// The field's text, cut and in the right case, which is also written back. Nothing, after a message
// that leads to the field, when it is empty or not valid.
std::optional<std::string> DictGetValidName(Window dialog, int item);
std::optional<std::string> DictGetValidCode(Window dialog, int item);

void NameChkCodeToNameItem(Window dialog, int name_item, int code_item);
void NameChkNameToCodeItem(Window dialog, int code_item, int name_item);
// Fills whichever of the two is empty from the other.
void NameChkFillEmptyItems(Window dialog, int name_item, int code_item);
