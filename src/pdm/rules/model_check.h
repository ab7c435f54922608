// The check that comes before any generation. It reports in the Messages window.
#pragma once

#include <string>
#include <vector>

#include "platform/types.h"

struct DbmsDef;
struct GenOptions;
struct ModelRecord;
struct RenameLog;

enum class PdmCheckSeverity { kError, kWarning };

// One thing that the check found, in the lines that the Messages window shows.
struct PdmCheckFinding {
  PdmCheckSeverity severity;
  std::vector<std::string> lines;
};

// Makes the codes of the whole model's tables, references and indexes fit the model's DBMS and
// be unique, and renews the key marks of the indexes.
void PdmFitIdentifiers(ModelRecord& model, const RenameLog& log);

// What of the model's own objects cannot be generated, in the order of the check, errors and
// warnings. Names and codes that the naming conventions refuse are errors, and so is an
// identifier that a script for `def` cannot hold as `options` would write it. It changes nothing,
// so the identifiers should have been fitted first.
[[nodiscard]] std::vector<PdmCheckFinding> PdmCheckFindings(const ModelRecord& model,
                                                            const DbmsDef& def,
                                                            const GenOptions& options);

// The Check Model command: fits the identifiers, checks, and lists the renames and the findings in
// the Messages window. True when there is no error; warnings do not count. Without `def` and
// `options`, the model's own.
[[nodiscard]] bool PdmCheckModel(Window owner, ModelRecord& model);
[[nodiscard]] bool PdmCheckModel(Window owner, ModelRecord& model, const DbmsDef& def,
                                 const GenOptions& options);

// What a model read from an archive names in an alter script: its identifiers alone, which the
// database has whatever the conventions say now. True when a script can hold them all.
[[nodiscard]] bool PdmCheckArchive(Window owner, ModelRecord& archive, const DbmsDef& def,
                                   const GenOptions& options);
