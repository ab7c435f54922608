// The interpreter of trigger templates, whose language docs/definitions.md describes. Nothing in a
// template is an error: what is unknown or missing writes nothing.
#pragma once

#include <string_view>

#include "dbms/gen/script.h"

struct DictTable;
struct ModelRecord;

// A text that a user wrote for one object is expanded with UnknownVars::kKeep, so that the percent
// signs of its SQL survive. The items that it refers to are those of the script's definition, and
// its variables those of the script, which its .DEFINE lines and loops change.
void TrgExpandTemplate(Script& script, const ModelRecord& model, const DictTable* table,
                       std::string_view text, UnknownVars unknown = UnknownVars::kDrop);
// Writes the text as it stands, but with each item that it refers to in its place.
void TrgInlineTemplate(Script& script, std::string_view text);
