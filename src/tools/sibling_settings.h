// The settings of the outside tools: most live in the settings file of the sibling program, whose
// flags are "yes" and "no"; whether PowerBuilder and TeamWindows are served in the program over
// ODBC is in the program's own.
#pragma once

#include <string>
#include <string_view>

inline constexpr char kToolSectionPowerBuilder[] = "PowerBuilder";
inline constexpr char kToolSectionTeamWindows[] = "TeamWindows";

// The fallback when the key is absent or empty.
std::string ToolGenProfileGetString(std::string_view section, std::string_view key,
                                    std::string_view fallback = {});
void ToolGenProfileSetString(std::string_view section, std::string_view key, std::string_view text);
bool ToolGenProfileGetFlag(std::string_view section, std::string_view key, bool fallback);
void ToolGenProfileSetFlag(std::string_view section, std::string_view key, bool flag);

// The sibling program's directory, its "Home" in the section of its own; empty when not set.
std::string ToolGenSiblingHome();

// Read once in a run, when first asked; yes when absent.
bool ToolGenPbUseOdbc();
bool ToolGenSwUseOdbc();
