// The online help. docs/resources.md tells how a dialog adds its topic.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// Once, at start-up.
void HelpRegisterClass();

// A context without a topic shows the index.
void AppHelpContext(Window owner, int context);
void AppHelpIndex(Window owner);
// What the viewer shows of a topic in this build.
std::string HelpTopicText(std::string_view topic);
void AppHelpOnHelp(Window owner);
void DlgRunAbout(Window owner);
