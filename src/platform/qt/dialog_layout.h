// Turns the items of a dialog template into widgets.
#pragma once

#include <QWidget>

#include "platform/resource.h"
#include "platform/types.h"

// A widget, and the directions in which it makes use of more room.
struct LaidOut {
  QWidget* widget = nullptr;
  bool grows_across = false;
  bool grows_down = false;
};

// Gives each named item a window handle below `dialog`.
LaidOut LayoutBuild(Window dialog, const ResNode& root);

// The widget for one control, not yet connected to anything.
LaidOut ControlCreate(const ResNode& item);
// Gives it its handle and has it tell its dialog what the user does.
Window ControlAttach(Window dialog, const ResNode& item, LaidOut& control);
