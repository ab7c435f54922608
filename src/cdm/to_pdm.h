// The generation of a physical model from a conceptual one: domains, tables and columns of the
// entities, tables and references of associations, relationships and inheritances, the keys that
// parents pass on to their children, and business rules. It runs without a window.
#pragma once

#include <vector>

#include "platform/types.h"

struct HeldRename;
struct ModelRecord;

struct CdmToPdmOptions {
  bool display_warnings = false;
  // One physical sub-model for each conceptual one.
  bool sub_models = false;
  // A table symbol for each further symbol of an entity or association.
  bool preserve_synonyms = false;
  // Where the renames that are reported wait, when a merge that follows may undo them.
  std::vector<HeldRename>* held_renames = nullptr;
};

// The check of the conceptual model that must pass first, reported in the Messages window.
[[nodiscard]] bool CdmToPdmCheck(Window owner, ModelRecord& cdm, const CdmToPdmOptions& options);
// Fills `pdm`, which is empty and has its DBMS definition, table prefix and index threshold, from
// the checked conceptual model, and gives symbols to what it made. Every physical object keeps
// the id and class of its conceptual source. Relationships generate as the association of two
// links that they stand for.
void CdmToPdmFill(Window owner, ModelRecord& cdm, ModelRecord& pdm, const CdmToPdmOptions& options);
// The name, code, project, label, author and version of the conceptual model, and its description
// where the generated model has none.
void CdmToPdmTakeIdentity(ModelRecord& pdm, const ModelRecord& cdm);
// Both. False when the check fails.
[[nodiscard]] bool CdmToPdmGenerate(Window owner, ModelRecord& cdm, ModelRecord& pdm,
                                    const CdmToPdmOptions& options = {});
