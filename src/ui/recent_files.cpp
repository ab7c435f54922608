/*
 * Keeps a short list of paths for each class of window that was loaded, and finds the list through
 * the window it is given. Adding a path saves the list to the settings at once but leaves the menu
 * alone, which is rebuilt by a call of its own. A class must be loaded first: without a list,
 * adding does nothing and a lookup gives an empty path.
 */
#include "ui/recent_files.h"

#include <fmt/core.h>

#include "foundation/list.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/menu.h"
#include "res/ui/frame.h"
#include "ui/frame.h"
#include "ui/window.h"

namespace {

// Derived from the command ids, which must therefore follow one another without gaps.
constexpr int kMaxFiles = cmd::kRecentFile4 - cmd::kRecentFile1 + 1;

struct MruList {
  std::string class_name;
  std::string key_stem;
  std::vector<std::string> paths;  // the newest first
};

std::vector<MruList> g_lists;

// The pointer leads into the vector and is good only until a list is added or all are cleared.
MruList* MruFindByName(std::string_view class_name) {
  const auto found = std::ranges::find(g_lists, class_name, &MruList::class_name);
  return found == g_lists.end() ? nullptr : &*found;
}

MruList* MruFindForWindow(Window window) {
  if (window != FrameGetWindow()) return MruFindByName(WinClassName(window));
  if (g_lists.empty()) return nullptr;
  // The frame has no list of its own: it uses the one loaded first or, with Shift held down, the
  // one loaded last.
  return WndKeyShiftDown() ? &g_lists.back() : &g_lists.front();
}

std::string KeyOf(const MruList& list, int index) {
  return fmt::format("{}File{}", list.key_stem, index + 1);
}

void PutFirst(MruList& list, std::string path) {
  // Erasing the path first prevents duplicates: adding C to A, B, C gives C, A, B. The list grows
  // by one at most, so a single pop_back restores the limit.
  std::erase(list.paths, path);
  list.paths.insert(list.paths.begin(), std::move(path));
  if (ListCount(list.paths) > kMaxFiles) list.paths.pop_back();
}

void MruSave(const MruList& list) {
  for (int i = 0; i < ListCount(list.paths); ++i) ProfAppWriteString(KeyOf(list, i), list.paths[i]);
}

// The items, and a separator after them, come just before the last item of the popup.
void MruBuildMenu(const MruList& list, Menu file_popup) {
  const auto last = [&] { return MenuCount(file_popup) - 1; };
  // The old separator goes first, as it stands between the recent items and the last item and
  // would stop the loop below at once.
  if (MenuFind(file_popup, cmd::kRecentFile1)) MenuRemoveAt(file_popup, last() - 1);
  while (MruIsCommand(MenuItemAt(file_popup, last() - 1).command)) {
    MenuRemoveAt(file_popup, last() - 1);
  }
  for (int i = 0; i < ListCount(list.paths); ++i) {
    // A single ampersand would mark a shortcut key, so R&D.txt is shown through the text "&1
    // R&&D.txt".
    const std::string literal = StrReplaceAll(list.paths[i], "&", "&&");
    MenuInsert(file_popup, last(), {cmd::kRecentFile1 + i, fmt::format("&{} {}", i + 1, literal)});
  }
  if (!list.paths.empty()) MenuInsert(file_popup, last(), {});
}

}  // namespace

void MruLoadByName(std::string_view class_name, std::string_view key_stem) {
  if (MruFindByName(class_name)) return;
  MruList& list = g_lists.emplace_back(std::string(class_name), std::string(key_stem));
  // Read from the oldest to the newest, because PutFirst puts each path before the others. An
  // empty key is skipped and leaves no gap.
  for (int i = kMaxFiles - 1; i >= 0; --i) {
    const std::string path = ProfAppReadString(KeyOf(list, i));
    if (!path.empty()) PutFirst(list, path);
  }
}

void MruClose() { g_lists.clear(); }

void MruAddFile(Window window, std::string_view path) {
  MruList* list = MruFindForWindow(window);
  if (!list) return;
  PutFirst(*list, std::string(path));
  MruSave(*list);
}

bool MruIsCommand(int command) {
  return command >= cmd::kRecentFile1 && command <= cmd::kRecentFile4;
}

std::string MruGetFile(Window window, int command) {
  MruList* list = MruFindForWindow(window);
  const std::string* path = list ? ListGetAt(list->paths, command - cmd::kRecentFile1) : nullptr;
  return path ? *path : "";
}

void MruRefreshMenu(Window window, Menu menu) {
  if (const MruList* list = MruFindForWindow(window))
    MruBuildMenu(*list, MenuItemAt(menu, 0).popup);
}
