// Menus that several windows share, and helpers for the code that keeps menus up to date.
#pragma once

#include <functional>
#include <string_view>

#include "platform/menu.h"

// The one copy of a menu resource, which lives until its last holder releases it. An item whose
// text is "#bmp NAME" shows that piece of art.
Menu MenuLoad(std::string_view name);
void MenuRelease(Menu menu);

enum class MenuCopy { kItems, kAsPopup };

// Copies the popup at `position` of `source` into `target`, before `insert_at`.
bool MenuCopyPopup(Menu target, Menu source, int position, MenuCopy mode, int insert_at);
// Copies the first popup of the menu resource `name` into the popup at `place` of `bar`, before
// `insert_at`, unless the bar already has its command `probe`: the windows of a class share their
// menu bar.
void MenuAddPopupOnce(Menu bar, int place, std::string_view name, int insert_at, int probe);
void MenuClear(Menu menu);
// Greys every command below `menu` for which `can_run` is false; the others stay as they are.
void MenuDisableUnless(Menu menu, const std::function<bool(int command)>& can_run);
// Shows the menu's first popup over a button of a dialog, to which the chosen command is posted.
void MenuTrackAtButton(Menu menu, Window dialog, int button);
