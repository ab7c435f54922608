// Reads a model file into a model that has objects of its own. Nothing is rolled back: after a
// failure, or when the user cancels a question, what was merged until then stays.
#pragma once

#include <string_view>

#include "platform/types.h"

struct ModelRecord;

// Whether objects without a symbol get one even in a model whose diagram has child diagrams.
enum class PlaceAll { kNo, kYes };

// Asks for the file.
bool MergeFileCommand(Window owner, ModelRecord& model);
// Adds the file's objects and symbols, and asks before replacing an object of the same code.
[[nodiscard]] bool MergeFileRead(Window owner, ModelRecord& model, std::string_view path,
                                 PlaceAll place_all);
// What becomes of a model in memory once it has been merged. One that is no longer needed, such as
// a reverse-engineered one, is emptied: into a model without objects of its own its records are
// taken as they are (model/file/taken_model.h), and otherwise its copy is written before it lends
// its memory to what is read.
enum class MergedSource { kKept, kEmptied };

// The same from a model in memory. It needs no file.
[[nodiscard]] bool MergeModel(Window owner, ModelRecord& model, ModelRecord& source,
                              PlaceAll place_all, MergedSource after = MergedSource::kKept);
