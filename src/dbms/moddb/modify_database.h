// Archive Model and Modify Database: the first records what a database was made from, and the
// second writes the script that carries that database, with its rows, over to the model as it is
// now.
#pragma once

#include <string_view>

#include "platform/types.h"

class ModDbComparison;
struct GenRun;
struct ModelRecord;

// The whole commands, with their dialogs. True when the file was written.
bool ArchiveModelCommand(Window owner, ModelRecord& model);
bool ModDbCommand(Window owner, ModelRecord& model);

// The parts that need no window. What went wrong has been reported.

// Makes the codes of tables, columns and references their database codes, by which they are known
// again after a renaming, and writes a copy of the model. A failure changes nothing.
[[nodiscard]] bool ArchiveModel(Window owner, ModelRecord& model, std::string_view path);
// Checks the model, reads the archive and writes the files that the run's options ask for.
[[nodiscard]] bool ModDbAlterScript(GenRun& run);
// Both take the pairs of the run's model and the archive, which the run's options do not change.
// Says of each new mandatory column of a table that has rows already that it lacks a default.
[[nodiscard]] bool ModDbCheckNewColumns(const GenRun& run, const ModDbComparison& comparison);
// Adds the statements to a run that has begun.
void ModDbWriteScript(GenRun& run, const ModelRecord& archived, const ModDbComparison& comparison);
