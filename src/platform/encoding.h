// Conversions at the edges of the program. Inside it a text is single-byte Windows-1252.
//
// A path is such a text too, so that it can be shown, stored and joined like any other. What a
// file name holds beyond that code page travels as the unassigned byte 0x81 and six hexadecimal
// digits, and is restored wherever a text leaves the program.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

std::string TextToUtf8(std::string_view text);
// Characters outside the code page become '?'.
std::string TextFromUtf8(std::string_view utf8);
bool TextIsValidUtf8(std::string_view bytes);
// What another program wrote: UTF-8 if it is valid as that, else taken as it is.
std::string TextFromOutside(std::string_view bytes);

// Between a path of the program and the bytes that the system knows it by. Nothing is lost.
std::string PathToNative(std::string_view path);
std::string PathFromNative(std::string_view native);

// Where the text begins with a character that it carries beyond the code page, takes it off the
// front. A byte of a file name that is not UTF-8 comes back as U+FFFD, as it is shown.
std::optional<char32_t> TextTakeCarried(std::string_view& text);
// How many characters the text holds, each that it carries beyond the code page counting one.
size_t TextLength(std::string_view text);
// The text with `stand_in` for each character that it carries beyond the code page.
std::string TextWithinCodePage(std::string_view text, char stand_in);

// Code page 850, completed so that every byte comes back.
std::string AnsiToOem(std::string_view text);
std::string OemToAnsi(std::string_view oem);
// How many of the characters that the text begins with are ASCII, which both pages share.
size_t TextAsciiLength(std::string_view text);
// Whether the text is ASCII, so that it needs no conversion.
inline bool TextIsAscii(std::string_view text) { return TextAsciiLength(text) == text.size(); }

// Line ends of any kind become CR LF, or LF.
std::string TextWithCrLf(std::string_view text);
std::string TextWithLf(std::string_view text);
