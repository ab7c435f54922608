// Damaged copies of a tabular file, made the ways that disks, copies and editors damage files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct DamagedCopy {
  std::string how;  // "line 12 deleted", "cut at 3000" ...
  std::string bytes;
};

// Each line deleted in turn, the file cut at `cuts` places, a byte changed at `changes` places,
// each table doubled and each two neighbouring tables swapped. A changed byte becomes '#', which
// no number, marker or declaration holds: in a text it is a change that no reader can tell.
std::vector<DamagedCopy> DamagedCopies(std::string_view bytes, int cuts = 200, int changes = 300);
