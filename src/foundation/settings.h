// Typed access to INI files, and to the program's own section of KELVA.INI.
// A file is read again when it has changed on the disk, and written through at each change.
#pragma once

#include <string>
#include <string_view>

// A file given by a bare name lies in the user's settings directory.
struct ProfSection {
  std::string file;
  std::string name;
};

// The whole path of the section's file.
std::string ProfFilePath(const ProfSection& section);
std::string ProfReadString(const ProfSection& section, std::string_view key,
                           std::string_view fallback = {});
void ProfWriteString(const ProfSection& section, std::string_view key, std::string_view value);
void ProfDeleteKey(const ProfSection& section, std::string_view key);
void ProfDeleteSection(const ProfSection& section);
bool ProfReadYesNo(const ProfSection& section, std::string_view key, bool fallback);
void ProfWriteYesNo(const ProfSection& section, std::string_view key, bool value);
int ProfReadInt(const ProfSection& section, std::string_view key, int fallback);
void ProfWriteInt(const ProfSection& section, std::string_view key, int value);

const ProfSection& ProfAppSection();
std::string ProfAppReadString(std::string_view key, std::string_view fallback = {});
void ProfAppWriteString(std::string_view key, std::string_view value);
bool ProfAppReadYesNo(std::string_view key, bool fallback);
void ProfAppWriteYesNo(std::string_view key, bool value);
int ProfAppReadInt(std::string_view key, int fallback);
void ProfAppWriteInt(std::string_view key, int value);

// The directory that the user last worked in is remembered for each kind of file.
namespace dir_key {
inline constexpr char kModels[] = "PdmPath";
inline constexpr char kAttributes[] = "ExaPath";
inline constexpr char kReverse[] = "RevPath";
inline constexpr char kReports[] = "RptPath";
inline constexpr char kHome[] = "Home";
}  // namespace dir_key

// Remembers the directory of the file at `path`.
void ProfWriteDir(std::string_view path, std::string_view key);
// Makes the remembered directory the current one, so that the next file dialog opens there.
void ProfReadDir(std::string_view key);
