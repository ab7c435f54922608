// Other programs. One that is still running when ours ends goes on.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

using Process = SystemHandle<struct ProcessTag>;

// `program` is a path, or a name to look for in the search path.
bool ProcessCanStart(std::string_view program);
// Null when it cannot be started. The program and its arguments are converted as paths are.
Process ProcessStart(std::string_view program, const std::vector<std::string>& arguments);
bool ProcessIsRunning(Process process);
// Once it has ended: its exit status, or -1 when a signal ended it. Nothing while it runs.
std::optional<int> ProcessExitStatus(Process process);
