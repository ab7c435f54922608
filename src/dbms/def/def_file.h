// Reads definition files (docs/definitions.md), and keeps the customised trigger templates in a
// file of the same format beside each.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dbms/def/dbms_def.h"
#include "platform/types.h"

// Reports a file that is missing or no definition file.
[[nodiscard]] std::optional<DbmsDef> DbmsDefRead(Window owner, std::string_view path);
// The DBMS name from the head of a definition file. Reports nothing.
std::optional<std::string> DbmsDefScanFile(std::string_view path);
struct GenOptions;

// True also when nothing is customised and so nothing is written. Its lines take the letter case
// and accents that the options choose for scripts, but for the texts of several lines.
[[nodiscard]] bool DbmsDefWriteCdf(Window owner, const DbmsDef& def, const GenOptions& options);
