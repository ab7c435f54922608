// A PowerBuilder library interface of our own, holding libraries, entries and sources in memory,
// put behind the program's loader for as long as it lives.
#pragma once

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

struct FakeOrcaEntry {
  std::string comments;
  std::string source;
};

// An entry is known by its name and the interface's number of its kind.
using FakeOrcaLibrary = std::map<std::pair<std::string, int>, FakeOrcaEntry>;

struct FakeOrca {
  FakeOrca();
  FakeOrca(const FakeOrca&) = delete;
  ~FakeOrca();

  std::set<std::string> files = {"PBLMI040.DLL", "PBORC040.DLL"};  // that can be opened
  std::string missing_function;
  std::map<std::string, FakeOrcaLibrary> libraries;
  std::vector<std::string> opened;          // in order, as they are opened and closed ("-NAME")
  int sessions = 0;                         // open at present
  std::string current;                      // "library/application"
  std::string error;                        // the latest error's text
  std::vector<std::string> compile_errors;  // that the next import reports
};
