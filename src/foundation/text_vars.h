// Text variables: named values that messages and script templates refer to as %NAME%.
//
// A reference may be optional (%?NAME%) and may carry options (%.20JU':NAME%): a width, J to pad
// to it, T to trim, U or L for the case, and a quote character. Names ignore case.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/ids.h"

// A variable keeps its value until it is set again.
void TextVarSet(std::string_view name, std::string_view value);
void TextVarSet(std::string_view name, int value);
void TextVarSet(std::string_view name, double value);
std::optional<std::string> TextVarFormat(std::string_view name);
void TextVarClearAll();

// What becomes of a reference to a variable that does not exist. kKeep is for texts that users
// wrote, in which a percent sign is more often SQL's: there "%%" stays as well.
enum class UnknownVars { kDrop, kKeep };

// Values are inserted as they are, never expanded in their turn.
std::string StrExpandVars(std::string_view text, UnknownVars unknown = UnknownVars::kDrop);
// False when the last expansion came out empty because an optional reference had no value.
bool TextVarExpandComplete();

// A resource that is missing is reported, and reads as an empty text.
std::string StrLoadRes(StringId string);
std::string StrLoadResExpanded(StringId string);
std::string StrLoadLongRes(LongStringId string);
