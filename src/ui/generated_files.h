// The files that one run of a generator writes into the current directory: their short, unique
// names, and the dialog that offers them for viewing.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/types.h"

struct FileDlgList {
  std::vector<std::string> names;  // as written, in order
  std::unordered_set<std::string> taken;
  std::unordered_map<std::string, std::string> name_by_asked;
  // For a name that was wanted again: the stem and the number that it was last given.
  std::unordered_map<std::string, std::pair<std::string, int>> last_numbered;
};

enum class MakeUnique { kNo, kYes };

// Returns the name to write the file under: in lower case, without path separators, its stem cut
// to eight characters and, if it is to be unique and is taken, numbered from 2.
std::string FileDlgListAddUnique(FileDlgList& list, std::string_view name, MakeUnique unique);
// The name that was first given out for `asked`.
std::optional<std::string> FileDlgListFind(const FileDlgList& list, std::string_view asked);
// Shows a single file at once. Of several, the empty ones are deleted and the rest are listed.
void FileDlgListView(Window owner, const FileDlgList& list);
