// The desktop's clipboard. It holds one thing in several formats, which accumulate until it is
// emptied. Without the window system it stays empty.
#pragma once

#include <functional>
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
