// Takes turns between a test and the program, each on its own stack in the same thread.
#pragma once

#include <functional>

// The smallest screen that the program is meant for. Needs the scratch directory.
void StageUseOffscreenDesktop();
// Runs `program` until it first waits for input. The desktop is made anew when the test has asked
// for another scale (QT_SCALE_FACTOR).
void StageStart(std::function<void()> program);
bool StageIsRunning();
// Has the program's innermost message loop run `action`, and returns when the program is idle.
// An action that the program has not come to when it ends is dropped with it.
void StageRun(std::function<void()> action);
