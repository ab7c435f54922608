// The import of an ERwin export into a conceptual model: entities, data items and their
// attributes, relationships, inheritances, domains, business rules and the diagram. It shares the
// reader, the maps and the steps of rules, values, defaults, domains and graphics with the import
// into a physical model.
#pragma once

#include <string>

#include "platform/types.h"

struct CdmEditor;
struct ModelRecord;

// Fills the model, which has a diagram, from the export. False after message 16300 (or the
// message of what failed); every object has its own id back either way.
[[nodiscard]] bool ErxImportCdmBytes(Window owner, std::string bytes, ModelRecord& model);

// File > Import in the conceptual window: into this window when its model is empty, else into a
// new one. False when nothing was imported.
bool ErxImportCdmCommand(CdmEditor& editor);
