// Text variables: named values that messages and script templates refer to as %NAME%.
//
// A reference may be optional (%?NAME%) and may carry options (%.20JU':NAME%): a width, J to pad
// to it, T to trim, U or L for the case, and a quote character. Names ignore case.
//
// The message variables (@PROG, @OBJTNAME, @FILENAME ...) belong to the process: a message refers
// to what its caller has just set. The templates of a generation, a trigger text or a report take
// their values from a TextVars of their own, which begins empty and lies over the message
// variables, so that nothing of one run reaches the next.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/ids.h"

// A message variable keeps its value until it is set again.
void TextVarSet(std::string_view name, std::string_view value);
void TextVarSet(std::string_view name, int value);
void TextVarSet(std::string_view name, double value);
std::optional<std::string> TextVarFormat(std::string_view name);

// Which message variables a record of its own sees: all of them, or only the program's own, whose
// names begin with "@", so that nothing that another command left there reaches a run.
enum class MessageVars { kAll, kProgramOnly };

// The variables of one run. A name that it has not set is looked up in the record that it lies
// over, and in the end among the message variables that the lowest record sees.
class TextVars {
 public:
  TextVars() = default;
  explicit TextVars(MessageVars message_vars) : message_vars_(message_vars) {}
  // For a builder that adds values of its own without changing its caller's.
  explicit TextVars(const TextVars* over) : over_(over) {}

  void Set(std::string_view name, std::string_view value);
  void Set(std::string_view name, int value);
  void Set(std::string_view name, double value);
  std::optional<std::string> Format(std::string_view name) const;

 private:
  const TextVars* over_ = nullptr;
  MessageVars message_vars_ = MessageVars::kAll;
  std::unordered_map<std::string, std::string> values_;
};

// What becomes of a reference to a variable that does not exist. kKeep is for texts that users
// wrote, in which a percent sign is more often SQL's: there "%%" stays as well.
enum class UnknownVars { kDrop, kKeep };
// Whether an optional reference without a value empties the whole text or only its own place.
enum class OptionalVars { kEmptyText, kEmptyReference };

// Values are inserted as they are, never expanded in their turn. An optional reference that has
// no value empties the whole text: the first form then gives nothing, the others an empty text.
std::optional<std::string> StrExpandVarsIfComplete(
    std::string_view text, const TextVars& vars, UnknownVars unknown = UnknownVars::kDrop,
    OptionalVars optional = OptionalVars::kEmptyText);
std::string StrExpandVars(std::string_view text, const TextVars& vars,
                          UnknownVars unknown = UnknownVars::kDrop);
// With the message variables alone.
std::string StrExpandVars(std::string_view text, UnknownVars unknown = UnknownVars::kDrop);

// A resource that is missing is reported, and reads as an empty text.
std::string StrLoadRes(StringId string);
std::string StrLoadResExpanded(StringId string);
std::string StrLoadResExpanded(StringId string, const TextVars& vars);
std::string StrLoadLongRes(LongStringId string);
