// Makes the codes and names of imported objects unique as ModelMakeUnique does, appending 2, 3 ...
// until no other object of the class has the text. An export may give thousands of references
// the same verb phrase, so the last number that each text was given is remembered, and the next
// object of that text starts after it instead of trying every number again.
#pragma once

#include <string>
#include <unordered_map>

#include "model/model.h"

class ErxUniqueTexts {
 public:
  // True when it changed something.
  bool MakeUnique(DictObject& object, Unique what);

 private:
  bool MakeTextUnique(DictObject& object, ObjText which);

  // By class, text and which of the two: the last number given.
  std::unordered_map<std::string, int> last_numbers_;
};
