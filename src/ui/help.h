// The online help. docs/resources.md tells how a dialog adds its topic.
#pragma once

#include "platform/types.h"

// Once, at start-up.
void HelpRegisterClass();

// A context without a topic shows the index.
void AppHelpContext(Window owner, int context);
void AppHelpIndex(Window owner);
void AppHelpOnHelp(Window owner);
void DlgRunAbout(Window owner);
