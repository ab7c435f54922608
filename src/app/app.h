// The program's entry: start-up, the message loop and shutdown.
#pragma once

#include <string_view>

// Runs the program to its end and returns the exit code. `model_path` may be empty.
int AppWinMain(std::string_view model_path);
// Forgets what a run keeps in memory of the settings and of the user's choices, so that the next
// run begins as the first did. Each start does it.
void AppForgetRun();
