/*
 * Reads and writes the outside tools' settings through the profile functions. SectionOf directs
 * the string and flag calls to the sibling program's file, whose name is a resource, while the two
 * ODBC switches go to this program's own settings and never touch that file.
 */
#include "tools/sibling_settings.h"

#include <optional>

#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "res/tools/tools.h"

namespace {

ProfSection SectionOf(std::string_view section) {
  return {.file = StrLoadRes(str::kSiblingSettingsFile), .name = std::string(section)};
}

}  // namespace

std::string ToolGenProfileGetString(std::string_view section, std::string_view key,
                                    std::string_view fallback) {
  const std::string value = ProfReadString(SectionOf(section), key);
  // An empty value cannot override the fallback: a key present with nothing after it reads the
  // same as a missing one.
  return value.empty() ? std::string(fallback) : value;
}

void ToolGenProfileSetString(std::string_view section, std::string_view key,
                             std::string_view text) {
  ProfWriteString(SectionOf(section), key, text);
}

bool ToolGenProfileGetFlag(std::string_view section, std::string_view key, bool fallback) {
  return ProfReadYesNo(SectionOf(section), key, fallback);
}

void ToolGenProfileSetFlag(std::string_view section, std::string_view key, bool flag) {
  ProfWriteYesNo(SectionOf(section), key, flag);
}

std::string ToolGenSiblingHome() {
  return ProfReadString(
      {.file = StrLoadRes(str::kSiblingSettingsFile), .name = StrLoadRes(str::kSiblingSection)},
      dir_key::kHome);
}

bool ToolGenPbUseOdbc() { return ProfAppReadYesNo("PBUseODBC", true); }

bool ToolGenSwUseOdbc() { return ProfAppReadYesNo("SWUseODBC", true); }
