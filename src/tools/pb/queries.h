// Writes the views of a model into a PowerBuilder library as queries, in PowerBuilder's own
// query text, creating the library and its application when they are missing.
#pragma once

#include <optional>

#include "tools/pb/catalogue.h"
#include "tools/pb/orca.h"

struct DictView;

// None for a view without a query or objects.
std::optional<PbOrcaEntry> PbBuildQuerySyntax(const DictView& view);
// True when the run ended normally; false when it was declined, cancelled or failed before the
// queries. The library directory that the dialog listed tells which queries exist.
bool PbLibGenerate(PbGenContext& context);
