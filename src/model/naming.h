// The user's naming conventions: one set for names and one for codes, kept in the settings.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "model/object.h"

inline constexpr int kMaxCharListLength = 120;

// A character list is made of ranges and strings between commas: 'a'-'z', "_$".
// An empty one imposes nothing.
struct NameChkRules {
  bool use_defaults = false;  // the other fields are kept but ignored
  int max_length = kMaxNameLength;
  bool upper_case = false;
  bool lower_case = false;
  bool case_sensitive = true;  // no check looks at it
  bool all_valid = false;      // `valid_chars` is ignored
  std::string valid_chars;
  std::string invalid_chars;
  bool no_accents = false;
};

NameChkRules NameChkDefaults(ObjText which);
// The rules in force; the defaults until the settings are read.
NameChkRules& NameChkRulesOf(ObjText which);
void NameChkReadIni();
void NameChkWriteIni();

// Cut the text and change its case in place, then say whether its characters are valid.
[[nodiscard]] bool NameChkValidName(std::string& text);
[[nodiscard]] bool NameChkValidCode(std::string& text);
// The same of a name (kName) or a code, without changing it.
bool NameChkAccepts(std::string_view text, ObjText which);
// The rules in force, made ready to judge many texts, as long as nobody changes them.
struct NameChkPrepared {
  ObjText which;
  size_t max_length;
  std::bitset<128> accepted_ascii;  // once cased; a text with other characters takes the long way
};
NameChkPrepared NameChkPrepare(ObjText which);
bool NameChkAccepts(const NameChkPrepared& prepared, std::string_view text);
// Whether that is the code which the object has already, and so is not held to the conventions. It
// may have come from a database, where an alter script would take another case for a renaming.
bool NameChkKeepsCode(const DictObject* object, std::string_view code);
// Likewise for a name, which a file or a database may have given it.
bool NameChkKeepsName(const DictObject* object, std::string_view name);
// The text made to fit, with '_' for each character that is not valid.
std::string NameChkCopyName(std::string_view text);
std::string NameChkCopyCode(std::string_view text);

bool NameChkListValid(std::string_view list);
