// Lists of pairs that translate data-type texts from one vocabulary into another.
//
// In a left text "%" and a letter stand for a number, as in "numeric(%n,%p)". In a right text they
// stand for the number so captured, and "%9n" (or 0, # or $) for that character repeated n times.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

inline constexpr int kMaxTypeTextLength = 30;
// The left text of the pair that names a list's default type.
inline constexpr char kDefaultTypeKey[] = "*";

struct DbmsTypePair {
  std::string left;
  std::string right;
};
using DbmsTypeMap = std::vector<DbmsTypePair>;

struct DbmsTypeCapture {
  char name;
  std::string digits;
};
using DbmsTypeCaptures = std::vector<DbmsTypeCapture>;

struct DbmsTypeMatch {
  const DbmsTypePair& pair;
  DbmsTypeCaptures captures;
};

void DbmsTypeMapAdd(DbmsTypeMap& map, std::string_view left, std::string_view right);
// The right text of the pair whose left text is `name`, ignoring case. Patterns play no part.
std::optional<std::string> DbmsTypeMapLookup(const DbmsTypeMap& map, std::string_view name);

// Ignores case, and blanks of the text where the pattern has none.
std::optional<DbmsTypeCaptures> DbmsTypeMapMatch(std::string_view pattern, std::string_view type);
std::string DbmsTypeMapApply(std::string_view pattern, const DbmsTypeCaptures& captures);

// Both take the first pair whose left text matches.
std::optional<DbmsTypeMatch> DbmsTypeMapFindPattern(const DbmsTypeMap& map, std::string_view type);
std::optional<std::string> DbmsTypeMapTranslate(const DbmsTypeMap& map, std::string_view type);
