// The check that comes before any generation. It reports in the Messages window.
#pragma once

#include "platform/types.h"

struct DbmsDef;
struct GenOptions;
struct ModelRecord;

// Makes the identifiers of the whole model fit its DBMS, then lists those of the model's own
// objects that cannot be generated. True when there is no error; warnings do not count.
// Names and codes that the naming conventions refuse are errors, and so is an identifier that a
// script for `def` cannot hold as `options` would write it. Without them, the model's own.
[[nodiscard]] bool PdmCheckModel(Window owner, ModelRecord& model);
[[nodiscard]] bool PdmCheckModel(Window owner, ModelRecord& model, const DbmsDef& def,
                                 const GenOptions& options);

// What a model read from an archive names in an alter script: its identifiers alone, which the
// database has whatever the conventions say now. True when a script can hold them all.
[[nodiscard]] bool PdmCheckArchive(Window owner, ModelRecord& archive, const DbmsDef& def,
                                   const GenOptions& options);
