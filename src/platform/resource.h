// The resources that are linked into the program. See docs/resources.md.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The bytes of an entry; `kind` is "string", "long_string", "dialog", "art" and so on.
std::optional<std::string_view> ResFind(std::string_view kind, std::string_view name);
std::vector<std::string> ResNames(std::string_view kind);
#ifndef NDEBUG
// For the tests' own dialogs: adds the entries of another output of tools/compile-resources.
void ResAddBundle(const char* bundle);
// Leaves only the program's own entries.
void ResForgetAddedBundles();
#endif

// A structured resource: a scalar, a list or a mapping. What is absent reads as null.
struct ResNode {
  std::string key;  // of a mapping's member
  std::string text;
  std::optional<int> number;   // also 1 and 0 for true and false
  std::vector<ResNode> items;  // a mapping's members come in no particular order
  bool present = false;

  const ResNode& operator[](std::string_view member) const;
  explicit operator bool() const { return present; }
  int Int(int fallback = 0) const { return number.value_or(fallback); }
  bool Bool(bool fallback = false) const { return Int(fallback) != 0; }
};

// Parsed on first use and kept.
const ResNode& ResLoad(std::string_view kind, std::string_view name);
