// Files for tests. Every test begins with an empty scratch directory, which is also its current
// one, and a home directory of its own. All paths are the program's kind (see platform/encoding.h).
#pragma once

#include <string>
#include <string_view>

std::string ScratchPath(std::string_view name);
// A file of the source tree, such as "definitions/SQLITE.DEF".
std::string SourcePath(std::string_view relative);
// A scratch copy of a file of tests/fixtures.
std::string Fixture(std::string_view name);

// Empty when the file is missing.
std::string ReadBytes(std::string_view path);
// Writes a scratch file and returns its path.
std::string WriteScratch(std::string_view name, std::string_view bytes);

// Called by the tests' main function, and before and after each test.
void MakeScratchDirectory();
void EmptyScratchDirectory();
void RemoveScratchDirectory();
