// Helpers for the program's single-byte texts. None of them depends on the process locale.
// "Blank" characters are the blank, tab, CR and LF.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

inline constexpr char kCrLf[] = "\r\n";

enum class Case { kExact, kIgnore };

constexpr bool CharIsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
constexpr bool CharIsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool CharIsAsciiLetter(char c) { return (c | 0x20) >= 'a' && (c | 0x20) <= 'z'; }
// These four know the accented letters, and keep their accents.
bool CharIsLetter(char c);
bool CharIsLetterOrDigit(char c);
char CharUpper(char c);
char CharLower(char c);

// Comparisons in which only A-Z equal a-z.
int StrICmp(std::string_view a, std::string_view b);
bool StrIEqual(std::string_view a, std::string_view b);
bool StrIStartsWith(std::string_view text, std::string_view prefix);
size_t StrIFind(std::string_view text, std::string_view wanted, size_t from = 0);

// The order in which people expect texts: punctuation, digits, then letters, with accents and
// (for Case::kExact) case deciding only between texts that are otherwise the same.
int StrCollate(std::string_view a, std::string_view b, Case letter_case);
// Equal as StrCollate sees it; two blank texts are equal too.
bool StrEqualText(std::string_view a, std::string_view b, Case letter_case);

// Also folds accents: an upper-cased text never holds an accented letter.
std::string StrUpper(std::string_view text);
std::string StrLower(std::string_view text);
// Letters that have no plain form become '_'.
std::string StrFoldAccents(std::string_view text);

std::string StrTrim(std::string_view text);
std::string StrTrimLeft(std::string_view text);
std::string StrTrimRight(std::string_view text);
// Trims, and makes each run of blank characters one blank.
std::string StrNormalizeBlanks(std::string_view text);
std::string StrTruncate(std::string_view text, int max_length);
// Fills a shorter text up to `length`.
std::string StrPad(std::string_view text, char fill, int length);
std::string StrReplaceChars(std::string_view text, std::string_view set, char replacement);
std::string StrReplaceAll(std::string_view text, std::string_view from, std::string_view to);
// Puts the text between two `quote` characters and doubles those inside it.
std::string StrQuote(std::string_view text, char quote);
// Takes off a pair of enclosing ' or " and trims.
std::string StrUnquote(std::string_view text);
// Splits at the first '=' and trims both sides.
std::optional<std::pair<std::string, std::string>> StrSplitKeyValue(std::string_view text);

// An optional sign, digits, and optionally '.' or ',' and more digits; blanks may surround it.
bool StrIsNumber(std::string_view text);
// Ctrl-Z counts as blank here.
bool StrIsBlank(std::string_view text);

std::string StrFromLong(int64_t value);
// The number that a text begins with, after any blanks; 0 without one. Saturates on overflow.
int32_t StrToLong(std::string_view text);
double StrToDouble(std::string_view text);
std::string StrToHex(std::string_view bytes);
std::string StrHexToBytes(std::string_view hex);

// The non-empty pieces between delimiters.
std::vector<std::string> StrTokens(std::string_view text, std::string_view delimiters);
std::string StrJoin(const std::vector<std::string>& pieces, std::string_view separator);

// Walks a text that outlives the reader. CR LF, a lone CR and a lone LF each end a line.
struct StrLineReader {
  std::string_view rest;
};

// A word with the break character that ends it, as word wrapping takes them.
struct StrPiece {
  std::string_view text;
  bool ends_line = false;
};

std::optional<std::string_view> StrLineNext(StrLineReader& reader);
std::optional<StrPiece> StrLineNextPiece(StrLineReader& reader);
std::vector<std::string> StrLines(std::string_view text);
// At least 1.
int StrLineCount(std::string_view text);
