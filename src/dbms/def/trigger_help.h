// The variables and macros of trigger templates, as the trigger editor lists and explains them.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/ids.h"

struct TrgHelpEntry {
  std::string_view name;
  StringId description;
  std::optional<StringId> syntax;  // the skeleton that the editor inserts; only macros have one

  bool IsMacro() const { return syntax.has_value(); }
};

std::span<const TrgHelpEntry> TrgHelpEntries();
// Both are empty for an unknown name.
std::string TrgHelpDescription(std::string_view name);
std::string TrgHelpSyntax(std::string_view name);
