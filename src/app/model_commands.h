// Gives the model window the commands and dialogs of the layers above it.
#pragma once

void AppRegisterModelCommands();
