/*
 * Loads menus from resources into a cache shared by name, and edits menus in place. A load returns
 * the cached menu or builds one and enters it, and raises its count; a release finds the entry by
 * its handle and destroys the menu when the count runs out, so each successful load needs one
 * release. Popups are copied with everything below them, which lets a caller release the source
 * once the copy is made.
 */
#include "ui/menus.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "foundation/text.h"
#include "platform/dialog.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace {

struct MenuCacheEntry {
  std::string name;
  Menu menu;
  int use_count = 0;
};

std::vector<MenuCacheEntry> g_shared_menus;

// Walks the submenus by recursion. Where the art is not found, the item keeps its "#bmp" text,
// since only the local copy was changed so far.
void MenuMakeBitmapItems(Menu menu) {
  constexpr std::string_view kPictureMark = "#bmp ";
  for (int position = 0; position < MenuCount(menu); ++position) {
    MenuItem item = MenuItemAt(menu, position);
    if (item.popup) {
      MenuMakeBitmapItems(item.popup);
    } else if (StrIStartsWith(item.text, kPictureMark)) {
      item.picture = item.text.substr(kPictureMark.size());
      if (!ResFind("art", StrLower(item.picture))) continue;
      // Removing and inserting at the same position leaves the count and the later positions as
      // they were, so the loop can go on.
      MenuRemoveAt(menu, position);
      MenuInsert(menu, position, item);
    }
  }
}

MenuItem CopyOf(MenuItem item) {
  if (!item.popup) return item;
  // The exchange gives the copy an empty popup of its own and keeps the old handle to read from;
  // without it both items would share one submenu.
  const Menu original = std::exchange(item.popup, MenuCreate());
  for (int position = 0; position < MenuCount(original); ++position) {
    MenuInsert(item.popup, position, CopyOf(MenuItemAt(original, position)));
  }
  return item;
}

}  // namespace

Menu MenuLoad(std::string_view name) {
  auto entry = std::ranges::find(g_shared_menus, name, &MenuCacheEntry::name);
  if (entry == g_shared_menus.end()) {
    const Menu menu = MenuCreateFromResource(name);
    if (!menu) return {};
    MenuMakeBitmapItems(menu);
    // The insertion may move the vector's storage, so the iterator it returns replaces the old
    // one. The count starts at 0 and becomes 1 below.
    entry = g_shared_menus.insert(entry, {std::string(name), menu});
  }
  ++entry->use_count;
  return entry->menu;
}

void MenuRelease(Menu menu) {
  const auto entry = std::ranges::find(g_shared_menus, menu, &MenuCacheEntry::menu);
  // A menu that is not in the cache has no count and is destroyed at once.
  if (entry != g_shared_menus.end()) {
    if (--entry->use_count > 0) return;
    g_shared_menus.erase(entry);
  }
  MenuDestroy(menu);
}

bool MenuCopyPopup(Menu target, Menu source, int position, MenuCopy mode, int insert_at) {
  const MenuItem item = MenuItemAt(source, position);
  if (!target || !item.popup) return false;
  if (insert_at < 0) insert_at = MenuCount(target);
  if (mode == MenuCopy::kAsPopup) {
    MenuInsert(target, insert_at, CopyOf(item));
    return true;
  }
  for (int i = 0; i < MenuCount(item.popup); ++i) {
    // Adding i keeps the order: with insert_at 3, the first two items land at 3 and 4.
    MenuInsert(target, insert_at + i, CopyOf(MenuItemAt(item.popup, i)));
  }
  return true;
}

void MenuAddPopupOnce(Menu bar, int place, std::string_view name, int insert_at, int probe) {
  if (MenuFind(bar, probe)) return;
  const Menu own = MenuLoad(name);
  MenuCopyPopup(MenuItemAt(bar, place).popup, own, 0, MenuCopy::kAsPopup, insert_at);
  MenuRelease(own);
}

void MenuClear(Menu menu) {
  while (MenuCount(menu) > 0) MenuRemoveAt(menu, MenuCount(menu) - 1);
}

void MenuDisableUnless(Menu menu, const std::function<bool(int command)>& can_run) {
  MenuUpdateItems(menu, [&can_run](int command) -> MenuItemState {
    if (can_run(command)) return {};
    return {.enabled = false};
  });
}

void MenuTrackAtButton(Menu menu, Window dialog, int button) {
  constexpr int kOffset = 6;
  const Window control = DialogItem(dialog, button);
  const Rect area = WinClientRect(control);
  WinSetFocus(control);
  // Relative to the button's client area: one of 80 by 24 gives the point 34, 6.
  const Point corner{area.Width() / 2 - kOffset, area.Height() / 2 - kOffset};
  MenuTrackPopup(MenuItemAt(menu, 0).popup, WinToScreen(control, corner), dialog);
}
