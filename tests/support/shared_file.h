// Two programs that have the same model file open.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "support/messages.h"

struct ModelRecord;

// Another program has just written the file of `model`, which now holds `theirs`. After `change`
// adds an object of the name given, `save` asks first: No keeps their file and leaves the model
// changed, Yes writes over it, and what the save wrote itself is no reason to ask again.
void ExpectSaveAsksOverAnotherProgram(CapturedMessages& messages, const ModelRecord& model,
                                      const std::string& theirs,
                                      const std::function<void(std::string_view name)>& change,
                                      const std::function<bool()>& save);
