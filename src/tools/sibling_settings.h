// The settings file of the sibling program, in which the settings of the outside tools live.
// Flags there are "yes" and "no".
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
