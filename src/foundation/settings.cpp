/*
 * Reads and writes typed settings as text in INI files. The yes/no and integer calls convert to
 * and from strings and go through the string calls, which find the file from the section at each
 * access. The calls for the program's own settings, and those that remember directories, do the
 * same with one fixed section.
 */
#include "foundation/settings.h"

#include "foundation/file_name.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/files.h"
#include "platform/ini.h"
#include "res/app/program.h"

std::string ProfFilePath(const ProfSection& section) {
  // A slash anywhere makes the name a path: "a/b.ini" is resolved by itself, while "b.ini" is
  // joined to the settings directory.
  if (section.file.find('/') != section.file.npos) return FileFullPath(section.file);
  return FilePathJoin(SysSettingsDirectory(), section.file);
}

std::string ProfReadString(const ProfSection& section, std::string_view key,
                           std::string_view fallback) {
  // The fallback stands in only when the read gives no value at all; an empty value that is read
  // comes back empty.
  return IniRead(ProfFilePath(section), section.name, key).value_or(std::string(fallback));
}

void ProfWriteString(const ProfSection& section, std::string_view key, std::string_view value) {
  IniWrite(ProfFilePath(section), section.name, key, value);
}

void ProfDeleteKey(const ProfSection& section, std::string_view key) {
  IniWrite(ProfFilePath(section), section.name, key, std::nullopt);
}

void ProfDeleteSection(const ProfSection& section) {
  IniDeleteSection(ProfFilePath(section), section.name);
}

bool ProfReadYesNo(const ProfSection& section, std::string_view key, bool fallback) {
  const std::string value = ProfReadString(section, key);
  // A missing key and an empty value both give the fallback. Any other text that does not begin
  // with "yes" is false, even when the fallback is true.
  return value.empty() ? fallback : StrIStartsWith(value, "yes");
}

void ProfWriteYesNo(const ProfSection& section, std::string_view key, bool value) {
  ProfWriteString(section, key, value ? "yes" : "no");
}

int ProfReadInt(const ProfSection& section, std::string_view key, int fallback) {
  const std::string value = ProfReadString(section, key);
  // Only an empty text gives the fallback, so a stored "0" is returned as a number whatever the
  // fallback is.
  return value.empty() ? fallback : StrToLong(value);
}

void ProfWriteInt(const ProfSection& section, std::string_view key, int value) {
  ProfWriteString(section, key, StrFromLong(value));
}

const ProfSection& ProfAppSection() {
  // Loaded once, at the first call, and kept for the rest of the run, so the string resources must
  // be available by then.
  static const ProfSection section{StrLoadRes(str::kSettingsFile),
                                   StrLoadRes(str::kSettingsSection)};
  return section;
}

std::string ProfAppReadString(std::string_view key, std::string_view fallback) {
  return ProfReadString(ProfAppSection(), key, fallback);
}

void ProfAppWriteString(std::string_view key, std::string_view value) {
  ProfWriteString(ProfAppSection(), key, value);
}

bool ProfAppReadYesNo(std::string_view key, bool fallback) {
  return ProfReadYesNo(ProfAppSection(), key, fallback);
}

void ProfAppWriteYesNo(std::string_view key, bool value) {
  ProfWriteYesNo(ProfAppSection(), key, value);
}

int ProfAppReadInt(std::string_view key, int fallback) {
  return ProfReadInt(ProfAppSection(), key, fallback);
}

void ProfAppWriteInt(std::string_view key, int value) {
  ProfWriteInt(ProfAppSection(), key, value);
}

void ProfWriteDir(std::string_view path, std::string_view key) {
  // An empty path leaves the directory remembered before in place.
  if (!path.empty()) ProfAppWriteString(key, FileDirOf(path));
}

void ProfReadDir(std::string_view key) {
  const std::string directory = ProfAppReadString(key);
  if (!directory.empty()) SysSetCurrentDirectory(directory);
}
