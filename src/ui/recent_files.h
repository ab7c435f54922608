// The files used last, listed at the end of the File menu. Each class of document window has its
// own list; the frame shows the first list while no document is open.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

// Reads the class's list from the settings keys "<stem>File1" and on, where it is kept from then
// on.
void MruLoadByName(std::string_view class_name, std::string_view key_stem);
void MruClose();

void MruAddFile(Window window, std::string_view path);
bool MruIsCommand(int command);
// The path behind one of the menu's commands; empty when there is none.
std::string MruGetFile(Window window, int command);
// Rebuilds the items in the File popup of `menu` from the list of `window`.
void MruRefreshMenu(Window window, Menu menu);
