// Menus and accelerators. Items are found by command anywhere below a menu, or by position in it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/ids.h"
#include "platform/types.h"

// A separator has neither a command nor a popup.
struct MenuItem {
  int command = 0;
  std::string text;     // '&' marks the mnemonic, and a tab comes before the name of its key
  std::string picture;  // the name of a piece of art shown in place of the text
  Menu popup;           // owned by the menu that holds the item
  bool enabled = true;
  bool checked = false;
};

Menu MenuCreate();
// A new copy of the resource; null when there is none of that name.
Menu MenuCreateFromResource(std::string_view name);
void MenuDestroy(Menu menu);

int MenuCount(Menu menu);
MenuItem MenuItemAt(Menu menu, int position);
// A position outside the menu appends.
void MenuInsert(Menu menu, int position, const MenuItem& item);
void MenuRemoveAt(Menu menu, int position);

std::optional<MenuItem> MenuFind(Menu menu, int command);
void MenuSetEnabled(Menu menu, int command, bool enabled);
void MenuSetChecked(Menu menu, int command, bool checked);

// What one pass over a menu sets on an item; what is left empty stays as it is.
struct MenuItemState {
  std::optional<bool> enabled;
  std::optional<bool> checked;
};
// Asks `state` about each item of a command anywhere below the menu, in one pass, and sets what
// it answers. Separators and popups are not asked.
void MenuUpdateItems(Menu menu, const std::function<MenuItemState(int command)>& state);

// Shows the menu's popups in a top-level window's menu bar. The window does not own the menu.
void WinSetMenu(Window window, Menu menu);
Menu WinMenu(Window window);
// Linux desktops keep a window's own system menu to themselves, so this one opens from the
// program's icon in the corner of the menu bar.
Menu WinSystemMenu(Window window);

// Shows a context menu until it is closed, and posts the chosen command to `owner`.
void MenuTrackPopup(Menu popup, Point screen, Window owner);

// While `window` is the active top-level window, the table's keys send it their commands, after
// OnInitMenu and unless the command's menu item is greyed. A focused edit field keeps the keys
// that edit. An id of 0 switches accelerators off.
void WinSetAccelerators(Window window, AcceleratorsId table);
