// Names that a script makes of objects' names and cuts to a length, where two objects can come out
// with one and the script would then drop or replace the one's with the other's.
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "model/object.h"

// An object's name of one kind (a cluster, a rule, a default), and the kinds that share names.
struct GenMadeName {
  const DictObject* object;
  int kind;
  int space;  // kinds of one space must have names apart
  std::string name;
  int max_length;
};

// By object and kind: the name as made, and the one that the script writes instead.
using GenRenamed = std::map<std::pair<const DictObject*, int>, std::pair<std::string, std::string>>;

// Of the names that come out alike in a space, ignoring case, the first in `names` keeps its name;
// each of the others takes it with a number in place of its last characters, within its length,
// that no other name of the space has.
GenRenamed GenDistinctNames(const std::vector<GenMadeName>& names);

// The name to write for `name`, as made now for the kind of the object.
std::string GenDistinctName(const GenRenamed& renamed, const DictObject& object, int kind,
                            std::string name);
