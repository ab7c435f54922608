/*
 * Looks up named pieces of data in a text bundle linked into the program. The bundle is scanned
 * once, on first use, into a sorted index whose keys and values point into the bundle itself, so
 * no data is copied and a bundle must outlive its entries.
 */
#include "platform/resource.h"

#include <map>

// Written by tools/compile-resources.
extern "C" const char kelva_resource_bundle[];

namespace {

using Index = std::map<std::string_view, std::string_view>;

// Each entry is a line "key size" followed directly by that many bytes; a null byte where a key
// would start ends the bundle. From "art/a b 3\nxyz" comes the key "art/a b" with the data "xyz",
// because the last blank is the separator.
Index ReadIndex(const char* bundle) {
  Index index;
  for (const char* entry = bundle; *entry;) {
    const char* end_of_line = entry;
    while (*end_of_line != '\n') ++end_of_line;
    const std::string_view line(entry, end_of_line);
    const size_t blank = line.rfind(' ');
    const std::string_view data(end_of_line + 1, std::stoul(std::string(line.substr(blank))));
    index[line.substr(0, blank)] = data;
    entry = data.data() + data.size();
  }
  return index;
}

Index& Bundle() {
  static Index index = ReadIndex(kelva_resource_bundle);
  return index;
}

}  // namespace

#ifndef NDEBUG
// A key that is already indexed keeps its data, as merge does not overwrite.
void ResAddBundle(const char* bundle) { Bundle().merge(ReadIndex(bundle)); }
void ResForgetAddedBundles() { Bundle() = ReadIndex(kelva_resource_bundle); }
#endif

std::optional<std::string_view> ResFind(std::string_view kind, std::string_view name) {
  const auto found = Bundle().find(std::string(kind).append("/").append(name));
  if (found == Bundle().end()) return std::nullopt;
  return found->second;
}

std::vector<std::string> ResNames(std::string_view kind) {
  // The slash keeps "string" from matching the keys of a longer kind such as "string_x/".
  const std::string prefix = std::string(kind) + '/';
  std::vector<std::string> names;
  for (const auto& [key, data] : Bundle()) {
    if (key.starts_with(prefix)) names.emplace_back(key.substr(prefix.size()));
  }
  return names;
}

const ResNode& ResNode::operator[](std::string_view member) const {
  static const ResNode absent;
  for (const ResNode& item : items) {
    if (item.key == member) return item;
  }
  return absent;
}
