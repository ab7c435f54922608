// What an export says of itself before any step reads it: whether the rows of each section hold a
// value for every field that it declares, and what the steps will pass over. An export that is not
// whole would import as another model without a word.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "cdm/erx/layouts.h"
#include "platform/ids.h"

class ErxFile;

// What the import passes over of a section's rows, by kind.
enum class ErxSkip {
  kMoreValues,  // values beyond those that the section declares
  kOpenQuote,   // a value without its closing quote, which leaves it and the rest of its row empty
  kIdTwice,     // a row with the id of an earlier row of its section, which the steps do not find
  kNamesNothing,  // a row that names what the export does not have: an entity, a display ...
  kUnknownType,   // a symbol of a type that the import does not know
  kLineTwice,     // a row line that repeats the one before it, in a section without ids
};

class ErxSkips {
 public:
  void Add(ErxSection section, ErxSkip kind) { ++counts_[{section, kind}]; }
  // One line for each kind of each section, in the order of the sections.
  std::vector<std::string> Lines() const;

 private:
  std::map<std::pair<ErxSection, ErxSkip>, int> counts_;
};

struct ErxDamage {
  ErxSection section;
  int line = 0;
  StringId what;
  int32_t id = 0;     // that the damage is of, where it is an id
  std::string field;  // that is missing
};

// The first damage, after counting in `skips` what the steps will pass over before it.
std::optional<ErxDamage> ErxCheckFile(const ErxFile& file, ErxSkips& skips);
// The line of the failure's message that says where the export is damaged.
std::string ErxDamageText(const ErxDamage& damage);
