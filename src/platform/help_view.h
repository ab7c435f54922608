// A control that shows Markdown topics and follows the links between them. It sends
// Notify::kChanged whenever it shows another, and its window text is the topic's title.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/types.h"

// Gives a topic's text, in UTF-8. A link to "name.md" asks for "name".
using HelpSource = std::function<std::string(std::string_view topic)>;

void HelpViewRegister(std::string_view class_name, HelpSource source);
void HelpViewShow(Window view, std::string_view topic);

void HelpViewBack(Window view);
bool HelpViewCanGoBack(Window view);
