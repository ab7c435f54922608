// How the foundation tells the user of a failure. The application fills the table at start-up;
// until then, and in tests without windows, failures show only in the results.
#pragma once

#include <functional>
#include <string_view>

#include "platform/ids.h"
#include "platform/types.h"

struct FoundationHooks {
  // `cause`, when there is one, goes on a line of its own under the message: the path and what
  // the system said of it.
  std::function<void(Window owner, StringId message, std::string_view cause)> show_error =
      [](Window, StringId, std::string_view) {};
  std::function<void(std::string_view text)> show_missing_resource = [](std::string_view) {};
};

inline FoundationHooks g_foundation_hooks;
