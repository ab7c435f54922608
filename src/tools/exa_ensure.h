// Makes sure that the extended attributes hold a constant or a definition that an outside tool
// relies on. Each marks the model when it changes anything.
#pragma once

#include <string_view>

#include "model/exa_store.h"

// The constant `name` of the list, with the value.
void ToolGenConstEnsure(ExaStore& store, std::string_view value, std::string_view name,
                        std::string_view list);
// The attribute `name` of the kind, with the label. One that exists keeps its type.
void ToolGenDefEnsure(ExaStore& store, std::string_view name, ObjClass kind, std::string_view type,
                      std::string_view label);
