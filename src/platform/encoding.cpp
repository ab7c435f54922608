/*
 * Converts between the program's text, which has one byte per Windows-1252 character, and UTF-8,
 * native file names and the OEM code page. A character outside the code page can be carried in the
 * program's text as an escape of seven bytes. The converters take characters off the front of a
 * view with TakeUtf8 or TakeCharacter, which need a text that is not empty, and write them with
 * ByteOf or AppendUtf8. Paths survive the way there and back, whereas TextFromUtf8 puts a question
 * mark for what has no byte.
 */
#include "platform/encoding.h"

#include <fmt/core.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>

namespace {

// Starts an escape and is followed by six hexadecimal digits: U+4E2D is carried as this byte and
// 004E2D.
constexpr char kEscape = '\x81';
constexpr size_t kEscapeDigits = 6;
// A byte of a file name that is not UTF-8 is carried as this code point plus its value.
constexpr char32_t kRawByteBase = 0xDC00;
constexpr unsigned kFirstHigh = 0x80;

// Windows-1252 differs from Unicode only from 0x80 to 0x9F.
constexpr std::u16string_view kAnsiExtras = u"€\x81‚ƒ„…†‡ˆ‰Š‹Œ\x8DŽ\x8F\x90‘’“”•–—˜™š›œ\x9DžŸ";
constexpr std::u16string_view kOemHigh =
    u"ÇüéâäàåçêëèïîìÄÅÉæÆôöòûùÿÖÜø£Ø×ƒáíóúñÑªº¿®¬½¼¡«»░▒▓│┤ÁÂÀ©╣║╗╝¢¥┐"
    u"└┴┬├─┼ãÃ╚╔╩╦╠═╬¤ðÐÊËÈıÍÎÏ┘┌█▄¦Ì▀ÓßÔÒõÕµþÞÚÛÙýÝ¯´\u00AD±‗¾¶§÷¸°¨·¹³²■\u00A0";
// The position in each table stands for the byte, counted from 0x80, so one character too few or
// too many would shift all that follow.
static_assert(kAnsiExtras.size() == 32 && kOemHigh.size() == 128);

char32_t CodePointOf(unsigned char byte) {
  const bool extra = byte >= kFirstHigh && byte < kFirstHigh + kAnsiExtras.size();
  return extra ? kAnsiExtras[byte - kFirstHigh] : byte;
}

// The euro sign, U+20AC, is first among the extras and gives 0x80. The code U+0080 gives nothing,
// because byte 0x80 already means the euro sign.
std::optional<char> ByteOf(char32_t code) {
  if (code <= 0xFF && CodePointOf(code) == code) return static_cast<char>(code);
  // The search compares 16-bit units. Without the limit U+120AC would be cut to U+20AC and pass
  // for the euro sign.
  const size_t extra = code <= 0xFFFF ? kAnsiExtras.find(code) : kAnsiExtras.npos;
  if (extra == kAnsiExtras.npos) return std::nullopt;
  return static_cast<char>(kFirstHigh + extra);
}

// Only bytes from 0x80 up can be invalid, hence 0xDC80 to 0xDCFF. These are surrogates, which
// TakeUtf8 refuses as characters, so a raw byte cannot be confused with one.
bool IsRawByte(char32_t code) { return code >= kRawByteBase + kFirstHigh && code <= 0xDCFF; }

void AppendUtf8(std::string& out, char32_t code) {
  if (code < kFirstHigh) {
    out += static_cast<char>(code);
    return;
  }
  const int trailing = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
  // The shift puts the length mark into the low byte, and the cast drops the rest. For U+20AC,
  // with two trailing bytes, the mark is 0xE0 and the top bits are 2, giving E2; 82 and AC follow.
  out += static_cast<char>(0xFF80 >> trailing | code >> 6 * trailing);
  for (int i = trailing - 1; i >= 0; --i) out += static_cast<char>(0x80 | (code >> 6 * i & 0x3F));
}

// Takes one character off the front, or one raw byte where the text is not UTF-8.
char32_t TakeUtf8(std::string_view& bytes) {
  const unsigned char lead = bytes[0];
  bytes.remove_prefix(1);
  if (lead < kFirstHigh) return lead;
  const size_t trailing = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // 0xC0 and 0xC1 could only start overlong forms, and leads above 0xF4 only codes past U+10FFFF.
  // A trailing byte in the lead's place fails here as well.
  bool valid = lead >= 0xC2 && lead <= 0xF4 && bytes.size() >= trailing;
  char32_t code = lead & 0x3F >> trailing;
  for (size_t i = 0; valid && i < trailing; ++i) {
    valid = (bytes[i] & 0xC0) == 0x80;
    code = code << 6 | (bytes[i] & 0x3F);
  }
  constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
  const bool surrogate = code >= 0xD800 && code <= 0xDFFF;
  // The smallest code for each length rules out overlong forms: E0 80 AF decodes to 0x2F, which is
  // below 0x800. On failure only the lead has been taken, so the next call looks at the byte after
  // it afresh.
  if (!valid || code < kSmallest[trailing] || code > 0x10FFFF || surrogate) {
    return kRawByteBase + lead;
  }
  bytes.remove_prefix(trailing);
  return code;
}

// Takes one character off the front of a text of the program. An escape never stands for ASCII,
// so none can hide a quote or a slash from the code that looks for them.
char32_t TakeCharacter(std::string_view& text) {
  const char first = text[0];
  text.remove_prefix(1);
  if (first == kEscape && text.size() >= kEscapeDigits) {
    uint32_t code = 0;
    const char* end = text.data() + kEscapeDigits;
    // The parser stops at the first character that is no hexadecimal digit, so it reaches the end
    // only if all six are digits. Otherwise the escape byte is taken alone, as an ordinary
    // character.
    const bool whole = std::from_chars(text.data(), end, code, 16).ptr == end;
    if (whole && code >= kFirstHigh && code <= 0x10FFFF) {
      text.remove_prefix(kEscapeDigits);
      return code;
    }
  }
  return CodePointOf(first);
}

bool IsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

using ByteTable = std::array<char, 256>;

// The two tables are inverses of each other, so a text translated there and back is unchanged.
struct OemTables {
  ByteTable to_oem{};
  ByteTable to_ansi{};
};

// The characters that only one of the pages has are paired off in the order of their codes.
OemTables MakeOemTables() {
  OemTables tables;
  const auto pair = [&](unsigned char ansi, unsigned char oem) {
    tables.to_oem[ansi] = static_cast<char>(oem);
    tables.to_ansi[oem] = static_cast<char>(ansi);
  };
  for (unsigned code = 0; code < kFirstHigh; ++code) {
    pair(code, code);
    if (const auto ansi = ByteOf(kOemHigh[code])) pair(*ansi, kFirstHigh + code);
  }
  unsigned oem = kFirstHigh;
  for (unsigned ansi = kFirstHigh; ansi < tables.to_oem.size(); ++ansi) {
    // Zero marks a code not paired yet; the real zero lies below this range. Each pair uses up one
    // code on both sides, so the free ones run out together and the search for the next stays
    // inside the table.
    if (tables.to_oem[ansi]) continue;
    while (tables.to_ansi[oem]) ++oem;
    pair(ansi, oem);
  }
  return tables;
}

const OemTables kOemTables = MakeOemTables();

std::string Translate(std::string_view text, const ByteTable& table) {
  std::string out(text);
  for (char& c : out) c = table[static_cast<unsigned char>(c)];
  return out;
}

// The text is copied a line at a time.
std::string WithLineEnd(std::string_view text, std::string_view line_end) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  size_t next_cr = text.find('\r');
  size_t next_lf = text.find('\n');
  for (size_t at = 0; at < text.size();) {
    // A position is searched for again only once it has been passed. If a text has no CR, the
    // position stays at npos and the text is not scanned for it again on every line.
    if (next_cr < at) next_cr = text.find('\r', at);
    if (next_lf < at) next_lf = text.find('\n', at);
    const size_t end = std::min({next_cr, next_lf, text.size()});
    out.append(text.substr(at, end - at));
    if (end == text.size()) break;
    out += line_end;
    // CR LF counts as one line end, a lone CR or LF as one each. With LF as the new end,
    // "a\r\nb\rc" becomes "a\nb\nc".
    at = end + (text.substr(end, 2) == "\r\n" ? 2 : 1);
  }
  return out;
}

}  // namespace

// Eight characters at a time.
size_t TextAsciiLength(std::string_view text) {
  constexpr uint64_t kHighBits = 0x8080808080808080;
  size_t length = 0;
  for (uint64_t eight = 0; length + sizeof eight <= text.size(); length += sizeof eight) {
    // Copied rather than read through a pointer, because the text need not be aligned for a 64-bit
    // value.
    std::memcpy(&eight, text.data() + length, sizeof eight);
    // Tells only that one of the eight is not ASCII; the loop below finds which.
    if (eight & kHighBits) break;
  }
  while (length < text.size() && static_cast<unsigned char>(text[length]) < kFirstHigh) ++length;
  return length;
}

std::string TextToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  while (!text.empty()) {
    // The escape byte is not ASCII, so a run ends before an escape and never splits one.
    const size_t ascii = TextAsciiLength(text);
    out.append(text.substr(0, ascii));
    text.remove_prefix(ascii);
    if (text.empty()) break;
    const char32_t code = TakeCharacter(text);
    // A raw byte of a file name has no character of its own, and a surrogate would make the UTF-8
    // invalid.
    AppendUtf8(out, IsSurrogate(code) ? U'\uFFFD' : code);
  }
  return out;
}

std::string TextFromUtf8(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  while (!utf8.empty()) {
    const size_t ascii = TextAsciiLength(utf8);
    out.append(utf8.substr(0, ascii));
    utf8.remove_prefix(ascii);
    // One question mark stands for a whole character without a byte, but a broken sequence gives
    // one for each of its bytes.
    if (!utf8.empty()) out += ByteOf(TakeUtf8(utf8)).value_or('?');
  }
  return out;
}

bool TextIsValidUtf8(std::string_view bytes) {
  while (!bytes.empty()) {
    bytes.remove_prefix(TextAsciiLength(bytes));
    if (!bytes.empty() && IsRawByte(TakeUtf8(bytes))) return false;
  }
  return true;
}

std::string TextFromOutside(std::string_view bytes) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  if (bytes.starts_with(kByteOrderMark)) bytes.remove_prefix(kByteOrderMark.size());
  // Bytes that are not valid UTF-8 are taken to be in the code page already. C3 A9 becomes E9,
  // while a lone E9 stays as it is.
  return TextIsValidUtf8(bytes) ? TextFromUtf8(bytes) : std::string(bytes);
}

std::string PathToNative(std::string_view path) {
  std::string out;
  while (!path.empty()) {
    const char32_t code = TakeCharacter(path);
    // Gives back the very byte that PathFromNative found, so a file whose name is not UTF-8 can
    // still be opened.
    if (IsRawByte(code)) {
      out += static_cast<char>(code - kRawByteBase);
    } else {
      AppendUtf8(out, code);
    }
  }
  return out;
}

std::string PathFromNative(std::string_view native) {
  std::string out;
  while (!native.empty()) {
    const char32_t code = TakeUtf8(native);
    // U+0081 has a byte, but it is the escape itself, so it is written as an escape too.
    // Hexadecimal digits after it in a name are then not mistaken for part of one. A stray byte FF
    // becomes the escape byte and 00DCFF.
    if (const auto byte = ByteOf(code); byte && *byte != kEscape) {
      out += *byte;
    } else {
      out += fmt::format("{}{:06X}", kEscape, static_cast<uint32_t>(code));
    }
  }
  return out;
}

std::optional<char32_t> TextTakeCarried(std::string_view& text) {
  if (text.empty() || text[0] != kEscape) return std::nullopt;
  std::string_view rest = text;
  const char32_t code = TakeCharacter(rest);
  // If only the escape byte was taken, no whole escape stood there, and the caller's text is left
  // untouched.
  if (rest.size() == text.size() - 1) return std::nullopt;
  text = rest;
  return IsSurrogate(code) ? U'\uFFFD' : code;
}

size_t TextLength(std::string_view text) {
  size_t length = 0;
  for (size_t escape = text.find(kEscape); escape != text.npos; escape = text.find(kEscape)) {
    length += escape;
    text.remove_prefix(escape);
    // An escape byte that starts no whole escape counts as one character. The letter a, an escape
    // and the letter b are nine bytes but have length 3.
    if (!TextTakeCarried(text)) text.remove_prefix(1);
    ++length;
  }
  return length + text.size();
}

std::string TextWithinCodePage(std::string_view text, char stand_in) {
  std::string out;
  for (size_t escape = text.find(kEscape); escape != text.npos; escape = text.find(kEscape)) {
    out.append(text.substr(0, escape));
    text.remove_prefix(escape);
    if (TextTakeCarried(text)) {
      out += stand_in;
    } else {
      // An escape byte that carries nothing is kept, and stepping over it lets the search go on.
      out += kEscape;
      text.remove_prefix(1);
    }
  }
  return out.append(text);
}

std::string AnsiToOem(std::string_view text) { return Translate(text, kOemTables.to_oem); }
std::string OemToAnsi(std::string_view oem) { return Translate(oem, kOemTables.to_ansi); }

std::string TextWithCrLf(std::string_view text) { return WithLineEnd(text, "\r\n"); }
std::string TextWithLf(std::string_view text) { return WithLineEnd(text, "\n"); }
