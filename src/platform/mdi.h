// The area of the frame that holds the document windows.
#pragma once

#include <vector>

#include "platform/types.h"

Window MdiCreateClient(Window frame);
// In the order of their creation.
std::vector<Window> MdiChildren(Window client);
// The active child first, then those that were active before it.
std::vector<Window> MdiChildrenFrontFirst(Window client);
Window MdiActiveChild(Window client);
void MdiActivate(Window child);
void MdiRestore(Window child);
// The child can be neither minimised nor made smaller than that.
void MdiKeepInSight(Window child, Size smallest);
void MdiTile(Window client);
void MdiCascade(Window client);
void MdiArrangeIcons(Window client);
// The popup at whose end the open windows are listed whenever it opens.
void MdiSetWindowMenu(Window client, Menu popup);
