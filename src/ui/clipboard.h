// Pictures, texts and the program's own formats on the clipboard.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "foundation/draw/bitmap.h"
#include "foundation/draw/metafile.h"

// kAdd leaves on the clipboard what the caller has just put there.
enum class ClipCopy { kReplace, kAdd };

// A picture is also offered as an image, which other programs can paste. False for no picture.
bool ClipSetData(const PictMetafile& picture, ClipCopy mode = ClipCopy::kReplace);
bool ClipSetData(const PictBitmap& bitmap, ClipCopy mode = ClipCopy::kReplace);
void ClipSetText(std::string_view text, ClipCopy mode = ClipCopy::kReplace);

using ClipData = std::variant<std::monostate, PictMetafile, PictBitmap, std::string>;

// Whether there is a metafile, a bitmap or a text.
bool ClipHasFormat();
// The first of those that is there. While Shift and Ctrl are held, the metafile comes last.
ClipData ClipGetData();

// The program's own formats go by a name, such as "PDM Objects".
void ClipSetData(std::string_view format, std::string_view bytes,
                 ClipCopy mode = ClipCopy::kReplace);
// The same bytes kept as they are, for this program to read so (ClipGetKeptData). What the others
// read is `encode` of them, made when they first ask.
void ClipSetKeptData(std::string_view format, std::shared_ptr<const std::string> bytes,
                     std::function<std::string(std::string_view)> encode,
                     ClipCopy mode = ClipCopy::kReplace);
bool ClipHasFormat(std::string_view format);
// Whether the program's own formats there are those that this program put there.
bool ClipHoldsOwnCopy();
std::optional<std::string> ClipGetData(std::string_view format);
// What ClipSetKeptData kept, while the clipboard holds it; null otherwise.
std::shared_ptr<const std::string> ClipGetKeptData(std::string_view format);
