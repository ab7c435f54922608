// The desktop's clipboard. It holds one thing in several formats, which accumulate until it is
// emptied. Without the window system it stays empty.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/graphics.h"

void ClipboardEmpty();

bool ClipboardHasText();
std::optional<std::string> ClipboardText();
void ClipboardAddText(std::string_view text);

bool ClipboardHasImage();
// What is transparent comes out white.
std::optional<Pixels> ClipboardImage();
void ClipboardAddImage(const Pixels& pixels);
// The image is made when somebody first asks for it, if ever.
void ClipboardAddImageLater(std::function<Pixels()> make);

// Whether the clipboard still holds what this program put there last, untouched by others.
bool ClipboardIsOurs();

bool ClipboardHasBytes(std::string_view media_type);
std::optional<std::string> ClipboardBytes(std::string_view media_type);
void ClipboardAddBytes(std::string_view media_type, std::string_view bytes);
// The bytes are kept as they are, and put into the form that ClipboardBytes gives (`encode`) when
// somebody first asks for them, if ever: a copy of a large model is megabytes.
void ClipboardAddKeptBytes(std::string_view media_type, std::shared_ptr<const std::string> bytes,
                           std::function<std::string(std::string_view)> encode);
// Those bytes as they were kept, while the clipboard holds this program's own data with them.
std::shared_ptr<const std::string> ClipboardKeptBytes(std::string_view media_type);
