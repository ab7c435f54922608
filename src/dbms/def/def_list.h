// Where the definition files are, and which DBMSs they describe.
//
// Customised templates are written beside their definition, so the directory in use is at first
// one of the user's own, which holds links to the shipped files.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace def_key {
inline constexpr char kDirectory[] = "DefPath";
inline constexpr char kLastChosen[] = "DefaultBase";  // the path of a definition file
}  // namespace def_key

struct DbmsDefEntry {
  std::string dbms_name;
  std::string path;
};

// Adds the links that the user's directory lacks, and returns the directory.
std::string DbmsDefPrepareUserDirectory();
// The directory in use.
std::string DbmsDefGetPath();
// The path of a file there, found ignoring case. Only the last component of `file_name` counts.
std::string DbmsDefPathOf(std::string_view file_name);

// One entry for each DBMS name. A directory that has any becomes the one in use; an empty
// `directory` stands for the one in use.
const std::vector<DbmsDefEntry>& DbmsDefListBuild(std::string_view directory = {});
// What was built last.
const std::vector<DbmsDefEntry>& DbmsDefListGet();
// Among what was built last, ignoring case.
const DbmsDefEntry* DbmsDefListFind(std::string_view dbms_name);
