// The message loop, and the state of the keyboard.
#pragma once

#include <functional>

#include "platform/messages.h"

// The main loop. Returns what LoopQuit was given.
int LoopRun();
void LoopQuit(int exit_code);

// Runs `action` from the loop, unless `window` has been destroyed by then.
void LoopPost(Window window, std::function<void()> action);

// Handles what is waiting, for a long operation that keeps the screen alive. Keyboard and mouse
// input is dropped unless it is meant for `listener` or one of its controls.
void LoopPump(Window listener = {});
// Whether LoopPump is handling what is waiting: the program is busy, and what it draws now and
// then may wait for a while.
bool LoopIsPumping();
// The same, but waits for messages until `done` holds.
void LoopRunUntil(const std::function<bool()>& done, Window listener = {});

// Shift, Ctrl and Escape, as of the last input event.
bool KeyIsDown(Key key);
