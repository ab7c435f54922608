// The physical options of an object as a text. The stored form has one option to a line, with
// <markers> for options without a keyword and {braces} around blocks; scripts get neither.
#pragma once

#include <string>
#include <string_view>

#include "pdm/options/option_table.h"

// Marks the rows that a stored text names, with the blocks around them, and gives them their
// values. Returns the lines that name no row.
std::string PhysOptParseText(PhysOptTable& table, std::string_view text);
// The stored form of the used rows.
std::string PhysOptBuildText(const PhysOptTable& table);

// A text of several lines is taken to be in the stored form already, unless it is forced.
enum class PhysOptForce { kNo, kYes };

// The stored form of a text that was typed or read from a database.
std::string PhysOptNormalize(std::string_view definitions, std::string_view text,
                             PhysOptForce force);
// The text as it goes into a script.
std::string PhysOptStripMarkers(std::string_view text);
