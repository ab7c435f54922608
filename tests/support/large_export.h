// An ERwin export of any size, for an Oracle 7 target.
#pragma once

#include <string>

inline constexpr int kLargeExportAttributes = 20;

// Each entity has a key attribute and an index on it, and each but the first has a relationship
// from the one before it, whose key it takes as a foreign key; all are shown in the first display.
// The same count always gives the same export.
std::string LargeErwinExport(int entities);
