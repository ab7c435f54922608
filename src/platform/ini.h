// INI files, kept in memory while they stay as they were read, and written through at each change.
// They are stored as UTF-8 and only the user can read them. Sections and keys ignore case; the
// first of two alike counts.
#pragma once

#include <optional>
#include <string>
#include <string_view>

std::optional<std::string> IniRead(const std::string& path, std::string_view section,
                                   std::string_view key);
// No value deletes the key. The other lines stay as they are, comments included. When the file
// cannot be written the result is false, and the change lasts only as long as the program runs.
bool IniWrite(const std::string& path, std::string_view section, std::string_view key,
              std::optional<std::string_view> value);
// With all its lines.
bool IniDeleteSection(const std::string& path, std::string_view section);
#ifndef NDEBUG
// For tests that change the files themselves: makes the next reads go to the files again.
void IniForgetAll();
#endif
