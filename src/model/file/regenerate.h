// Carries the user's work on a physical model over to the one that was generated afresh from the
// same conceptual model. Generated objects are matched by their source ids.
#pragma once

#include <string_view>

#include "platform/types.h"

struct ModelRecord;

enum class Preserve {
  kObjects,
  kGraphicsToo,  // with the attribute values, the journal's removals and the symbols
};

// Whether the generation made sub-models, which the file's then update. Without, the file's are
// passed over.
enum class RegenSubModels { kNo, kYes };

// `path` is the previous model's file. False, without a message, when there is no such file.
[[nodiscard]] bool MergeRegeneratedFile(Window owner, ModelRecord& model, std::string_view path,
                                        Preserve preserve,
                                        RegenSubModels sub_models = RegenSubModels::kYes);
