// Changing the drawing order of the selected members of a diagram, and grouping them.
#pragma once

#include "diagram/group.h"

// The selected members keep their order among themselves.
void GobjBringToFront(DrawContext* context, GobjGroup& diagram);
void GobjSendToBack(DrawContext* context, GobjGroup& diagram);
// Each run of selected members passes the one member next to it.
void GobjBringForward(DrawContext* context, GobjGroup& diagram);
void GobjSendBackward(DrawContext* context, GobjGroup& diagram);

// The group takes the place of the topmost selected member, and is selected.
void GobjGroupSelection(DrawContext* context, GobjGroup& diagram);
// The members of each selected group take its place, except that links go below the symbols.
void GobjUngroupSelection(DrawContext* context, GobjGroup& diagram);
