// A model with one of everything that a script can hold: composite keys, a cycle of references, a
// self-reference, domains, checks, defaults, an alternate key, indexes, labels and a view.
#pragma once

#include <string_view>

#include "support/model_builder.h"

// Gives an empty model the shipped definition of that file name, and fills it in that DBMS's types.
void BuildShop(ModelBuilder& m, std::string_view def_file);
// Only the first of these two steps.
void UseDefinition(ModelRecord& model, std::string_view def_file);
