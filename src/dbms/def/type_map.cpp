/*
 * Translates a type text with the first pair whose left pattern matches it. Matching collects the
 * numbers at the references, and applying puts them into the right text. With the pair
 * "numeric(%n,%p)" and "decimal(%n,%p)", "NUMERIC(10, 2)" captures n = 10 and p = 2 and gives
 * "decimal(10,2)".
 */
#include "dbms/def/type_map.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

constexpr std::string_view kRepeatableChars = "09#$";

bool SameLetter(char a, char b) { return StrIEqual({&a, 1}, {&b, 1}); }

// Takes digits, and the blanks among them, off the front of `text`.
std::string TakeNumber(std::string_view& text) {
  std::string digits;
  for (; !text.empty() && (CharIsDigit(text[0]) || text[0] == ' '); text.remove_prefix(1)) {
    if (text[0] != ' ') digits += text[0];
  }
  return digits;
}

// Appends what the reference at the front of `pattern`, just after its '%', stands for. Returns the
// length of the reference.
size_t AppendParameter(std::string& out, std::string_view pattern,
                       const DbmsTypeCaptures& captures) {
  // "%9n" with n = 5 gives "99999". The repeat count is capped at kMaxTypeTextLength, so a huge
  // captured number cannot blow up the text.
  const bool repeats = pattern.size() > 1 && kRepeatableChars.find(pattern[0]) != std::string::npos;
  for (const DbmsTypeCapture& capture : captures) {
    if (SameLetter(pattern[0], capture.name)) {
      out += capture.digits;
      return 1;
    }
    if (repeats && SameLetter(pattern[1], capture.name)) {
      out.append(std::min(StrToLong(capture.digits), kMaxTypeTextLength), pattern[0]);
      return 2;
    }
  }
  // A letter that was not captured adds nothing, and it vanishes together with its '%'.
  return 1;
}

}  // namespace

void DbmsTypeMapAdd(DbmsTypeMap& map, std::string_view left, std::string_view right) {
  // The order of adding matters: the first match wins, so a special pattern has to come before a
  // general one.
  map.push_back({StrTruncate(left, kMaxTypeTextLength), StrTruncate(right, kMaxTypeTextLength)});
}

std::optional<std::string> DbmsTypeMapLookup(const DbmsTypeMap& map, std::string_view name) {
  for (const DbmsTypePair& pair : map) {
    if (StrIEqual(pair.left, name)) return pair.right;
  }
  return std::nullopt;
}

std::optional<DbmsTypeCaptures> DbmsTypeMapMatch(std::string_view pattern, std::string_view type) {
  DbmsTypeCaptures captures;
  while (!pattern.empty() && !type.empty()) {
    if (pattern[0] == '%' && pattern.size() > 1) {
      captures.push_back({pattern[1], TakeNumber(type)});
      // A reference needs at least one digit; "numeric(,2)" does not match.
      if (captures.back().digits.empty()) return std::nullopt;
      pattern.remove_prefix(2);
      continue;
    }
    if (SameLetter(pattern[0], type[0])) {
      pattern.remove_prefix(1);
    } else if (type[0] != ' ') {
      return std::nullopt;
    }
    type.remove_prefix(1);
  }
  // Both have to be used up: "numeric" does not match "numeric(10)", nor the other way round.
  if (!pattern.empty() || !type.empty()) return std::nullopt;
  return captures;
}

std::string DbmsTypeMapApply(std::string_view pattern, const DbmsTypeCaptures& captures) {
  std::string out;
  for (size_t i = 0; i < pattern.size(); ++i) {
    if (pattern[i] != '%') {
      out += pattern[i];
    } else if (i + 1 < pattern.size()) {
      // Leaves `i` on the last character of the reference, and the loop's own step moves past it.
      i += AppendParameter(out, pattern.substr(i + 1), captures);
    }
  }
  return out;
}

std::optional<DbmsTypeMatch> DbmsTypeMapFindPattern(const DbmsTypeMap& map, std::string_view type) {
  for (const DbmsTypePair& pair : map) {
    if (auto captures = DbmsTypeMapMatch(pair.left, type)) {
      // The match refers to the pair inside `map`, so the map must outlive it and must not grow
      // meanwhile.
      return DbmsTypeMatch{pair, std::move(*captures)};
    }
  }
  return std::nullopt;
}

std::optional<std::string> DbmsTypeMapTranslate(const DbmsTypeMap& map, std::string_view type) {
  const auto match = DbmsTypeMapFindPattern(map, type);
  // The default pair is not tried here, since as a pattern "*" matches just "*". DbmsTypeMapLookup
  // finds it.
  if (!match) return std::nullopt;
  return DbmsTypeMapApply(match->pair.right, match->captures);
}
