// What the attribute files and the readers of models need of the attribute sections, beyond
// exa_file.h.
#pragma once

#include <vector>

#include "model/file/exa_file.h"

struct SectionLayout;

inline constexpr char kExaConstSection[] = "ORVCNST";

// Those of the sections whose columns hold ids, for the check of a file.
std::vector<const SectionLayout*> ExaIdLayouts();

void ExaWriteConstSection(FileStream& stream, const ExaStore& store);
void ExaWriteDefSection(FileStream& stream, const ExaStore& store);
// Imports the sections, values too, when the model has a store, and marks it if that changed.
void ExaMergeIntoModel(Window owner, FileStream& stream, ModelRecord& model, ExaReplace replace);
