// Starting outside programs. No shell is involved: a command is the path or name of a program,
// which may be followed by options, and every argument arrives as it is given.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/process.h"

// The first of several commands, separated by ';', whose program is installed. Else empty.
std::string ProgFirstInstalled(std::string_view commands);
// Null, after a message, when the program cannot be started.
Process ProgRunOrActivate(Window owner, std::string_view command,
                          const std::vector<std::string>& arguments = {});
enum class ProgOutcome { kNotStarted, kFailed, kStarted };
// Starts the program and watches it for a moment, long enough for a launcher such as xdg-open to
// find nothing that opens a file. kNotStarted comes after a message; kFailed is for a program that
// ended with a failure meanwhile.
[[nodiscard]] ProgOutcome ProgRunWatched(Window owner, std::string_view command,
                                         const std::vector<std::string>& arguments);
// Returns when the program has ended. Until then our windows paint, but take no input.
bool ProgRunModal(Window owner, std::string_view command,
                  const std::vector<std::string>& arguments = {});
