// Walks SQL text unit by unit. A unit is a word, a quoted text, a comment, a bracketed group with
// all that it holds, or any other single character; so nothing is ever found inside one of those.
#pragma once

#include <string>
#include <string_view>

// Of the unit at the front of a text that is not empty. What is never closed runs to the end.
size_t QryUnitLength(std::string_view text);

// Where the first unit begins for which `wanted(text from there on)` holds; else the text's length.
template <typename Predicate>
size_t QryFindUnit(std::string_view text, Predicate wanted) {
  size_t at = 0;
  while (at < text.size() && !wanted(text.substr(at))) at += QryUnitLength(text.substr(at));
  return at;
}

// Whether the text begins with the keyword, in any case and as a whole word.
bool QryMatchKeyword(std::string_view text, std::string_view keyword);
size_t QryFindKeyword(std::string_view text, std::string_view keyword);

// Puts the text on one line with single blanks, leaving quoted texts as they are. A "--" comment,
// which would swallow the lines after it, becomes a bracketed one.
std::string QryNormalize(std::string_view text);

// The statement itself, past leading comments and a "create view ... as".
std::string_view QryStatementOf(std::string_view text);
