// The keys of definition files: which field each one fills, and how its value is written.
#pragma once

#include <string>
#include <string_view>

#include "foundation/text.h"

struct DbmsDef;

// A key line of a definition file, and the lines after it, into which a value may run on.
struct DefValue {
  std::string text;
  StrLineReader& following;
};

// Drops the blanks and control characters at the end.
std::string_view DefTrimLine(std::string_view line);
// The text on the key's line, or else the lines up to one that begins with '#'.
std::string DefReadTemplate(DefValue& value);
bool DefIsAcceptedProduct(std::string_view product);
// False, and nothing is read, when the key names no field.
bool DefStoreValue(DbmsDef& def, std::string_view key, DefValue& value);
