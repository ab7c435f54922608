/*
 * Decides which characters, length and case a name or a code may have, and checks or repairs texts
 * by that. Character lists are parsed into a set of 256 byte values, which AllowedChars keeps for
 * each of the two texts until the lists change. Check picks the rules in force, cuts the text,
 * changes its case and only then looks its bytes up, so the set is about the recased text and not
 * the typed one. Accepts and the prepared form take shorter ways for plain ASCII, and have to cut
 * and case in the same order to agree with Check.
 */
#include "model/naming.h"

#include <bitset>
#include <optional>

#include "foundation/settings.h"
#include "foundation/text.h"

namespace {

using CharSet = std::bitset<256>;

// What a character list names, up to its first malformed item.
struct CharList {
  CharSet chars;
  bool well_formed = true;
};

constexpr char kRepairChar = '_';
constexpr size_t kRangeLength = sizeof("'a'-'z'") - 1;
constexpr ObjText kBothTexts[] = {ObjText::kName, ObjText::kCode};

template <typename T>
struct Setting {
  const char* key;  // followed by "Name" or "Code"
  T NameChkRules::*field;
};

constexpr Setting<bool> kSwitches[] = {
    {"DefCheck", &NameChkRules::use_defaults}, {"UpprCase", &NameChkRules::upper_case},
    {"LowrCase", &NameChkRules::lower_case},   {"CaseSens", &NameChkRules::case_sensitive},
    {"AllowAll", &NameChkRules::all_valid},    {"NoAccent", &NameChkRules::no_accents},
};
constexpr Setting<std::string> kCharLists[] = {
    {"AllowChr", &NameChkRules::valid_chars},
    {"InvldChr", &NameChkRules::invalid_chars},
};
constexpr char kLengthKey[] = "Length";

std::string SettingKey(std::string stem, ObjText which) {
  return stem + (which == ObjText::kName ? "Name" : "Code");
}

// A settings file drops the quotes around a value, and people leave them out.
std::string AsCharList(std::string_view setting) {
  const std::string list = StrNormalizeBlanks(StrTruncate(setting, kMaxCharListLength));
  // An empty setting stays empty: put between quotes it would stand for every character. A bare _$
  // becomes "_$".
  return list.empty() || list[0] == '\'' || list[0] == '"' ? list : '"' + list + '"';
}

size_t CodeOf(char c) { return static_cast<unsigned char>(c); }

// A range is exactly seven characters: in 'a'-'z' the quotes are at 0, 2, 4 and 6 and the ends at
// 1 and 5.
bool BeginsWithRange(std::string_view list) {
  return list.size() >= kRangeLength && list[0] == '\'' && list.substr(2, 3) == "'-'" &&
         list[6] == '\'';
}

// These two return what follows the item.
std::string_view TakeRange(std::string_view list, CharSet& chars) {
  // The counter is wider than a byte, so a range that ends at 255 still stops. A reversed range
  // such as 'z'-'a' adds nothing.
  for (size_t code = CodeOf(list[1]); code <= CodeOf(list[5]); ++code) chars.set(code);
  return list.substr(kRangeLength);
}

std::string_view TakeString(std::string_view list, CharSet& chars) {
  size_t end = 1;
  for (; end < list.size(); ++end) {
    // A quote followed by another quote belongs to the string, so in a run of quotes the last one
    // closes it: three in a row name the quote itself.
    if (list[end] == '"' && list.substr(end + 1, 1) != "\"") break;
    chars.set(CodeOf(list[end]));
  }
  if (end == 1) chars.set();  // the empty string stands for every character
  // A string without a closing quote runs to the end of the list; the minimum keeps substr from
  // starting past that end, which would throw.
  return list.substr(std::min(end + 1, list.size()));
}

CharList ParseCharList(std::string_view list) {
  CharList parsed;
  // Each turn shortens the list or ends the loop. What was gathered before a malformed item is
  // kept.
  while (!list.empty() && parsed.well_formed) {
    if (list[0] == ',' || CharIsBlank(list[0])) {
      list.remove_prefix(1);
    } else if (list[0] == '"') {
      list = TakeString(list, parsed.chars);
    } else if (BeginsWithRange(list)) {
      list = TakeRange(list, parsed.chars);
    } else {
      parsed.well_formed = false;
    }
  }
  return parsed;
}

CharSet ParseAllowedChars(const NameChkRules& rules) {
  const CharList invalid = ParseCharList(rules.invalid_chars);
  // A malformed list of invalid characters allows nothing at all, while a malformed list of valid
  // ones still allows those named before the bad item.
  if (!invalid.well_formed) return {};
  if (rules.all_valid || rules.valid_chars.empty()) return ~invalid.chars;
  return ParseCharList(rules.valid_chars).chars & ~invalid.chars;
}

// What the lists of `rules` allow, parsed again only when they have changed.
const CharSet& AllowedChars(const NameChkRules& rules, ObjText which) {
  struct Parsed {
    bool all_valid = false;
    std::string valid_chars;
    std::string invalid_chars;
    std::optional<CharSet> allowed;
  };
  // One entry for each text, so that checking names and codes in turn does not parse each time.
  // The reference returned points into it, and the set changes with a later call that brings other
  // lists for the same text.
  static Parsed parsed[std::size(kBothTexts)];
  Parsed& last = parsed[which == ObjText::kName ? 0 : 1];
  if (!last.allowed || last.all_valid != rules.all_valid || last.valid_chars != rules.valid_chars ||
      last.invalid_chars != rules.invalid_chars) {
    last = {rules.all_valid, rules.valid_chars, rules.invalid_chars, ParseAllowedChars(rules)};
  }
  return *last.allowed;
}

const NameChkRules& EffectiveRules(ObjText which) {
  static const NameChkRules kNameDefaults = NameChkDefaults(ObjText::kName);
  static const NameChkRules kCodeDefaults = NameChkDefaults(ObjText::kCode);
  const NameChkRules& rules = NameChkRulesOf(which);
  if (!rules.use_defaults) return rules;
  return which == ObjText::kName ? kNameDefaults : kCodeDefaults;
}

// A maximum out of range, such as 0 or 31, counts as kMaxNameLength, so the result is from 1 to
// 30.
size_t LengthOf(const NameChkRules& rules) {
  const bool length_in_range = rules.max_length >= 1 && rules.max_length <= kMaxNameLength;
  return length_in_range ? rules.max_length : kMaxNameLength;
}

bool IsAscii(std::string_view text) {
  return std::ranges::all_of(text, [](char c) { return CodeOf(c) < 0x80; });
}

// Of plain ASCII, which has no accents.
char Cased(char c, const NameChkRules& rules) {
  // With both switches on, lower case wins: 'a' becomes 'A' and then 'a' again. CutAndCase keeps
  // the same order for texts beyond ASCII.
  if (rules.upper_case && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  if (rules.lower_case && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return c;
}

void CutAndCase(std::string& text, const NameChkRules& rules) {
  // The cut counts bytes and comes first, so an accented letter past the limit does not keep the
  // text from the ASCII branch.
  if (text.size() > LengthOf(rules)) text.resize(LengthOf(rules));
  if (IsAscii(text)) {
    for (char& c : text) c = Cased(c, rules);
    return;
  }
  if (rules.no_accents) text = StrFoldAccents(text);
  if (rules.upper_case) text = StrUpper(text);
  if (rules.lower_case) text = StrLower(text);
}

// The text is changed even when the answer is false. An empty text passes, so a caller that needs
// one with content must test for that itself.
bool Check(std::string& text, ObjText which) {
  const NameChkRules& rules = EffectiveRules(which);
  const CharSet& allowed = AllowedChars(rules, which);
  CutAndCase(text, rules);
  return std::all_of(text.begin(), text.end(), [&allowed](char c) { return allowed[CodeOf(c)]; });
}

// The same without a copy of a text of plain ASCII.
bool Accepts(std::string_view text, ObjText which) {
  const NameChkRules& rules = EffectiveRules(which);
  // Cut as Check would cut it, so that characters past the limit do not count.
  text = text.substr(0, LengthOf(rules));
  if (!IsAscii(text)) {
    std::string copy(text);
    return Check(copy, which);
  }
  const CharSet& allowed = AllowedChars(rules, which);
  return std::ranges::all_of(text, [&](char c) { return allowed[CodeOf(Cased(c, rules))]; });
}

// Which characters of plain ASCII pass once cased.
std::bitset<128> AcceptedAscii(const NameChkRules& rules, const CharSet& allowed) {
  std::bitset<128> accepted;
  for (size_t code = 0; code < 0x80; ++code) {
    // With only 'A'-'Z' allowed and upper_case set, 'a' is accepted too, because it is looked up
    // as 'A'.
    accepted[code] = allowed[CodeOf(Cased(static_cast<char>(code), rules))];
  }
  return accepted;
}

std::string Repair(std::string_view original, ObjText which) {
  const NameChkRules& rules = EffectiveRules(which);
  const CharSet& allowed = AllowedChars(rules, which);
  std::string text(original);
  CutAndCase(text, rules);
  // Looked up after the change of case, so under the default code rules ab-1 becomes AB_1: only
  // the hyphen is replaced.
  for (char& c : text) {
    if (!allowed[CodeOf(c)]) c = kRepairChar;
  }
  return text;
}

}  // namespace

NameChkRules NameChkDefaults(ObjText which) {
  if (which == ObjText::kName) return {.all_valid = true, .invalid_chars = R"("+-*/\.,!:;")"};
  return {
      .upper_case = true, .valid_chars = R"('a'-'z', 'A'-'Z', '0'-'9', "_")", .no_accents = true};
}

NameChkRules& NameChkRulesOf(ObjText which) {
  static NameChkRules names = NameChkDefaults(ObjText::kName);
  static NameChkRules codes = NameChkDefaults(ObjText::kCode);
  return which == ObjText::kName ? names : codes;
}

void NameChkReadIni() {
  for (ObjText which : kBothTexts) {
    // Reset first, so that the value passed along with each key below is the built-in one and not
    // a leftover of an earlier read.
    NameChkRules& rules = NameChkRulesOf(which) = NameChkDefaults(which);
    rules.max_length = ProfAppReadInt(SettingKey(kLengthKey, which), rules.max_length);
    for (const auto& [key, field] : kSwitches) {
      rules.*field = ProfAppReadYesNo(SettingKey(key, which), rules.*field);
    }
    for (const auto& [key, field] : kCharLists) {
      rules.*field = AsCharList(ProfAppReadString(SettingKey(key, which), rules.*field));
    }
  }
}

void NameChkWriteIni() {
  for (ObjText which : kBothTexts) {
    // The user's own rules, not the effective ones, so switching to the defaults does not lose the
    // other fields.
    const NameChkRules& rules = NameChkRulesOf(which);
    ProfAppWriteInt(SettingKey(kLengthKey, which), rules.max_length);
    for (const auto& [key, field] : kSwitches) {
      ProfAppWriteYesNo(SettingKey(key, which), rules.*field);
    }
    for (const auto& [key, field] : kCharLists) {
      ProfAppWriteString(SettingKey(key, which), rules.*field);
    }
  }
}

bool NameChkValidName(std::string& text) { return Check(text, ObjText::kName); }
bool NameChkValidCode(std::string& text) { return Check(text, ObjText::kCode); }
bool NameChkAccepts(std::string_view text, ObjText which) { return Accepts(text, which); }

NameChkPrepared NameChkPrepare(ObjText which) {
  const NameChkRules& rules = EffectiveRules(which);
  const CharSet allowed = ParseAllowedChars(rules);
  return {which, LengthOf(rules), AcceptedAscii(rules, allowed)};
}

bool NameChkAccepts(const NameChkPrepared& prepared, std::string_view text) {
  text = text.substr(0, prepared.max_length);
  for (const char c : text) {
    // The prepared bits cover only ASCII. Other texts are judged by the rules in force now, not by
    // those NameChkPrepare saw, so a change in between would mix the two.
    if (CodeOf(c) >= 0x80) return Accepts(text, prepared.which);
    if (!prepared.accepted_ascii[CodeOf(c)]) return false;
  }
  return true;
}

// False for a null object and for an empty code, even if the object's code is empty too. The
// comparison is exact, so another case does not count as keeping.
bool NameChkKeepsCode(const DictObject* object, std::string_view code) {
  return object && !code.empty() && object->Code() == code;
}

bool NameChkKeepsName(const DictObject* object, std::string_view name) {
  return object && !name.empty() && object->Name() == name;
}

std::string NameChkCopyName(std::string_view text) { return Repair(text, ObjText::kName); }
std::string NameChkCopyCode(std::string_view text) { return Repair(text, ObjText::kCode); }

// An empty list counts as valid, and so does one whose last string is not closed.
bool NameChkListValid(std::string_view list) { return ParseCharList(list).well_formed; }
