#include "foundation/text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kBlanksAndEofMark = " \t\r\n\x1A";
constexpr std::string_view kDigits = "0123456789";
constexpr std::string_view kHexDigits = "0123456789abcdef";
constexpr std::string_view kWordBreaks = " \t,.;!?'\":()-+*%#=&<>{}";

constexpr unsigned kFirstAccented = 0xC0;
constexpr unsigned kFirstSmallAccented = 0xE0;
constexpr int kCaseDistance = 'a' - 'A';
// These two have one character for each code from kFirstAccented on.
constexpr std::string_view kFolded =
    "AAAAAA_CEEEEIIIIDNOOOOO__UUUUY__aaaaaa_ceeeeiiii_nooooo__uuuuy_y";
constexpr std::string_view kSortedAs =
    "aaaaaaaceeeeiiiidnooooo ouuuuytsaaaaaaaceeeeiiiidnooooo ouuuuyty";
// The letters outside the two runs: S and Z with caron, the ligature OE, Y with diaeresis.
constexpr std::string_view kOddCapitals = "\x8A\x8C\x8E\x9F";
constexpr std::string_view kOddSmalls = "\x9A\x9C\x9E\xFF";
constexpr std::string_view kOddSortedAs = "sozy";
constexpr char kTimesSign = '\xD7';
constexpr char kDivisionSign = '\xF7';
constexpr char kSharpS = '\xDF';

unsigned Code(char c) { return static_cast<unsigned char>(c); }
bool IsAscii(char c) { return Code(c) < 0x80; }
bool IsAccented(char c) {
  return Code(c) >= kFirstAccented && c != kTimesSign && c != kDivisionSign;
}
char AsciiLower(char c) { return CharIsAsciiLetter(c) ? c | kCaseDistance : c; }
char Folded(char c) { return Code(c) >= kFirstAccented ? kFolded[Code(c) - kFirstAccented] : c; }

template <typename Convert>
std::string Converted(std::string_view text, Convert convert) {
  std::string out(text);
  for (char& c : out) c = convert(c);
  return out;
}

template <typename Key>
int CompareBy(std::string_view a, std::string_view b, Key key) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i) {
    if (a[i] == b[i]) continue;
    if (const int difference = key(a[i]) - key(b[i])) return difference;
  }
  return (a.size() > b.size()) - (a.size() < b.size());
}

int SortRank(char c) {
  constexpr int kDigitRanks = 0x100;
  constexpr int kLetterRanks = 0x200;
  if (CharIsDigit(c)) return kDigitRanks + c;
  if (CharIsAsciiLetter(c)) return kLetterRanks + AsciiLower(c);
  if (IsAccented(c)) return kLetterRanks + kSortedAs[Code(c) - kFirstAccented];
  const size_t odd = kOddSmalls.find(CharLower(c));
  return odd == kOddSmalls.npos ? Code(c) : kLetterRanks + kOddSortedAs[odd];
}

std::string_view After(std::string_view text, std::string_view set) {
  return text.substr(std::min(text.find_first_not_of(set), text.size()));
}

std::string_view TrimmedRight(std::string_view text) {
  return text.substr(0, text.find_last_not_of(kBlanks) + 1);
}

// Takes off blanks and a sign. True for a minus sign.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Numbers are read by the million, most of them without a blank before them.
bool TakeSign(std::string_view& text) {
  size_t blanks = 0;
  while (blanks < text.size() && IsBlank(text[blanks])) ++blanks;
  text.remove_prefix(blanks);
  const bool negative = text.starts_with('-');
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  return negative;
}

bool TakeLineEnd(std::string_view& text) {
  const size_t before = text.size();
  if (text.starts_with('\r')) text.remove_prefix(1);
  if (text.starts_with('\n')) text.remove_prefix(1);
  return text.size() != before;
}

}  // namespace

bool CharIsLetter(char c) { return IsAccented(c) || CharUpper(c) != CharLower(c); }
bool CharIsLetterOrDigit(char c) { return CharIsDigit(c) || CharIsLetter(c); }

char CharUpper(char c) {
  if (IsAscii(c)) return c >= 'a' && c <= 'z' ? c - kCaseDistance : c;
  if (const size_t odd = kOddSmalls.find(c); odd != kOddSmalls.npos) return kOddCapitals[odd];
  return IsAccented(c) && Code(c) >= kFirstSmallAccented ? c - kCaseDistance : c;
}

char CharLower(char c) {
  if (IsAscii(c)) return AsciiLower(c);
  if (const size_t odd = kOddCapitals.find(c); odd != kOddCapitals.npos) return kOddSmalls[odd];
  return IsAccented(c) && Code(c) < Code(kSharpS) ? c + kCaseDistance : c;
}

int StrICmp(std::string_view a, std::string_view b) {
  return CompareBy(a, b, [](char c) -> int { return Code(AsciiLower(c)); });
}

bool StrIEqual(std::string_view a, std::string_view b) {
  return a.size() == b.size() && StrICmp(a, b) == 0;
}

bool StrIStartsWith(std::string_view text, std::string_view prefix) {
  return StrIEqual(text.substr(0, prefix.size()), prefix);
}

size_t StrIFind(std::string_view text, std::string_view wanted, size_t from) {
  for (size_t i = from; i <= text.size() && wanted.size() <= text.size() - i; ++i) {
    if (StrIStartsWith(text.substr(i), wanted)) return i;
  }
  return text.npos;
}

int StrCollate(std::string_view a, std::string_view b, Case letter_case) {
  if (const int order = CompareBy(a, b, SortRank)) return order;
  const int by_accent = CompareBy(a, b, [](char c) -> int { return Code(CharLower(c)); });
  if (by_accent || letter_case == Case::kIgnore) return by_accent;
  return CompareBy(a, b, [](char c) -> int { return c != CharLower(c); });
}

bool StrEqualText(std::string_view a, std::string_view b, Case letter_case) {
  if (StrIsBlank(a) && StrIsBlank(b)) return true;
  return a.size() == b.size() && StrCollate(a, b, letter_case) == 0;
}

namespace {

char UpperFolded(char c) { return CharUpper(Folded(c)); }

// The conversion of each character is worked out once, as names are converted by the hundred
// thousand.
template <char (*Convert)(char)>
std::string TableConverted(std::string_view text) {
  static const std::array<char, 256> kTable = [] {
    std::array<char, 256> table{};
    for (unsigned code = 0; code < table.size(); ++code) {
      table[code] = Convert(static_cast<char>(code));
    }
    return table;
  }();
  return Converted(text, [](char c) { return kTable[Code(c)]; });
}

}  // namespace

std::string StrUpper(std::string_view text) { return TableConverted<UpperFolded>(text); }
std::string StrLower(std::string_view text) { return TableConverted<CharLower>(text); }
std::string StrFoldAccents(std::string_view text) { return TableConverted<Folded>(text); }

std::string StrTrim(std::string_view text) { return StrTrimLeft(TrimmedRight(text)); }
std::string StrTrimLeft(std::string_view text) { return std::string(After(text, kBlanks)); }
std::string StrTrimRight(std::string_view text) { return std::string(TrimmedRight(text)); }

std::string StrNormalizeBlanks(std::string_view text) {
  return StrJoin(StrTokens(text, kBlanks), " ");
}

std::string StrTruncate(std::string_view text, int max_length) {
  return std::string(max_length < 0 ? text : text.substr(0, max_length));
}

std::string StrPad(std::string_view text, char fill, int length) {
  std::string padded(text);
  if (length > std::ssize(padded)) padded.resize(length, fill);
  return padded;
}

std::string StrReplaceChars(std::string_view text, std::string_view set, char replacement) {
  return Converted(text, [&](char c) { return set.find(c) == set.npos ? c : replacement; });
}

std::string StrReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  for (size_t found; !from.empty() && (found = text.find(from)) != text.npos;) {
    out.append(text.substr(0, found)).append(to);
    text.remove_prefix(found + from.size());
  }
  return out.append(text);
}

std::string StrQuote(std::string_view text, char quote) {
  const std::string mark(1, quote);
  return mark + StrReplaceAll(text, mark, mark + mark) + mark;
}

std::string StrUnquote(std::string_view text) {
  if (text.size() < 2 || (text[0] != '\'' && text[0] != '"')) return std::string(text);
  return StrTrim(text.back() == text[0] ? text.substr(1, text.size() - 2) : text);
}

std::optional<std::pair<std::string, std::string>> StrSplitKeyValue(std::string_view text) {
  const size_t equals = text.find('=');
  if (equals == text.npos) return std::nullopt;
  return std::pair(StrTrim(text.substr(0, equals)), StrTrim(text.substr(equals + 1)));
}

bool StrIsNumber(std::string_view text) {
  TakeSign(text);
  if (text.empty() || !CharIsDigit(text[0])) return false;
  text = After(text, kDigits);
  if (text.starts_with('.') || text.starts_with(',')) text = After(text.substr(1), kDigits);
  return After(text, kBlanks).empty();
}

bool StrIsBlank(std::string_view text) { return After(text, kBlanksAndEofMark).empty(); }

std::string StrFromLong(int64_t value) { return std::to_string(value); }

int32_t StrToLong(std::string_view text) {
  const bool negative = TakeSign(text);
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + negative;
  int64_t value = 0;
  for (size_t i = 0; i < text.size() && CharIsDigit(text[i]); ++i) {
    value = std::min(value * 10 + (text[i] - '0'), limit);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

double StrToDouble(std::string_view text) {
  const bool negative = TakeSign(text);
  if (text.empty() || !(CharIsDigit(text[0]) || text[0] == '.')) return 0;
  double value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return negative ? -value : value;
}

std::string StrToHex(std::string_view bytes) {
  std::string hex;
  hex.reserve(2 * bytes.size());
  for (char byte : bytes) {
    hex += kHexDigits[Code(byte) / 16];
    hex += kHexDigits[Code(byte) % 16];
  }
  return hex;
}

std::string StrHexToBytes(std::string_view hex) {
  std::string bytes;
  for (size_t i = 0; i < hex.size(); i += 2) {
    unsigned char byte = 0;
    std::from_chars(hex.data() + i, hex.data() + std::min(i + 2, hex.size()), byte, 16);
    bytes += static_cast<char>(byte);
  }
  return bytes;
}

std::vector<std::string> StrTokens(std::string_view text, std::string_view delimiters) {
  std::vector<std::string> tokens;
  while (!(text = After(text, delimiters)).empty()) {
    tokens.emplace_back(text.substr(0, text.find_first_of(delimiters)));
    text.remove_prefix(tokens.back().size());
  }
  return tokens;
}

std::string StrJoin(const std::vector<std::string>& pieces, std::string_view separator) {
  std::string joined;
  for (const std::string& piece : pieces) {
    if (&piece != &pieces.front()) joined += separator;
    joined += piece;
  }
  return joined;
}

std::optional<std::string_view> StrLineNext(StrLineReader& reader) {
  if (reader.rest.empty()) return std::nullopt;
  // A loop of its own, as find_first_of searches the set anew for each character.
  const auto end = std::ranges::find_if(reader.rest, [](char c) { return c == '\r' || c == '\n'; });
  const std::string_view line = reader.rest.substr(0, end - reader.rest.begin());
  reader.rest.remove_prefix(line.size());
  TakeLineEnd(reader.rest);
  return line;
}

std::optional<StrPiece> StrLineNextPiece(StrLineReader& reader) {
  std::string_view& rest = reader.rest;
  if (rest.empty()) return std::nullopt;
  size_t length = 0;
  bool at_break = false;
  while (!at_break && length < rest.size() && rest[length] != '\r' && rest[length] != '\n') {
    at_break = kWordBreaks.find(rest[length++]) != kWordBreaks.npos;
  }
  const std::string_view text = rest.substr(0, length);
  rest.remove_prefix(length);
  // A line end that follows a break character comes as an empty piece of its own.
  return StrPiece{text, !at_break && TakeLineEnd(rest)};
}

std::vector<std::string> StrLines(std::string_view text) {
  std::vector<std::string> lines;
  StrLineReader reader{text};
  while (const auto line = StrLineNext(reader)) lines.emplace_back(*line);
  return lines;
}

int StrLineCount(std::string_view text) {
  int count = 0;
  for (StrLineReader reader{text}; StrLineNext(reader);) ++count;
  return std::max(count, 1);
}
