// The commands that hand a model's extended attributes to an outside development tool, or take
// them back. PowerBuilder and TeamWindows are served in the program over ODBC unless the settings
// say otherwise; every tool can be served by the sibling program, which gets a copy of the model.
#pragma once

#include <string_view>

#include "platform/types.h"

struct ModelRecord;

// What the sibling program is asked to do.
namespace tool_code {
inline constexpr char kPowerBuilder[] = "PBG";
inline constexpr char kTeamWindows[] = "SWG";
inline constexpr char kNsAccess[] = "NSA";
inline constexpr char kNsDesign[] = "NSD";
inline constexpr char kProgress[] = "PRG";
inline constexpr char kUniface[] = "UNF";
inline constexpr char kAxiant[] = "AXN";
inline constexpr char kPowerHouse[] = "PHS";
inline constexpr char kRevPowerBuilder[] = "PBR";
inline constexpr char kRevTeamWindows[] = "SWR";
}  // namespace tool_code

// The attribute files that reverse engineering loads before it asks for the values.
inline constexpr char kTeamWindowsAttributes[] = "teamwin.exa";
inline constexpr char kPowerBuilderAttributes[] = "powerbld.exa";

// Saves a copy of the model for the sibling program and waits until it has ended; the model keeps
// its path and its marks. With `attributes`, the sibling program writes the model's attributes to
// that file. True when it ran; every failure has been reported.
[[nodiscard]] bool ToolGenRunSibling(Window owner, ModelRecord& model, std::string_view code,
                                     std::string_view attributes = {});
// Loads the attributes of `definitions`, has the sibling program write the values, and takes them
// into the model. True only when they were read whole.
bool ToolGenRevThroughSibling(Window owner, ModelRecord& model, std::string_view code,
                              std::string_view definitions);

bool ToolGenPowerBuilder(Window owner, ModelRecord& model);
bool ToolGenRevPowerBuilder(Window owner, ModelRecord& model);
bool ToolGenTeamWindows(Window owner, ModelRecord& model);
bool ToolGenRevTeamWindows(Window owner, ModelRecord& model);
