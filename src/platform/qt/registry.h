// The record behind each window handle.
#pragma once

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/controls.h"
#include "platform/messages.h"
#include "platform/resource.h"

struct WindowRecord {
  Window handle;
  Window parent;
  std::vector<Window> children;
  int id = 0;
  std::string class_name;
  ControlKind control = ControlKind::kOther;
  std::shared_ptr<WindowProc> proc;

  QPointer<QWidget> widget;  // what is moved, shown and enabled
  QPointer<QWidget> client;  // what holds the children and takes the focus
  QPointer<QWidget> label;   // names the control in a form
  Window label_partner;      // shown in the control's place at other times, with the same label
  bool holds_path = false;   // its text may go beyond the code page
  bool sorted = false;       // ItemsAdd keeps its items in order
  bool dying = false;
};

// Gives the widget a handle. `client` is a part of it, or null for the widget itself.
WindowRecord& RecordAdd(Window parent, QWidget* widget, QWidget* client = nullptr);
WindowRecord* RecordOf(Window window);
// The nearest window that the widget is part of.
WindowRecord* RecordOf(const QWidget* widget);
// Keeps the procedure alive during a call that may destroy its window. Null without one.
std::shared_ptr<WindowProc> ProcOf(Window window);

template <typename Widget = QWidget>
Widget* WidgetOf(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? dynamic_cast<Widget*>(record->widget.data()) : nullptr;
}

// Sends a command to the control's dialog, unless the program itself is changing controls.
bool NotifyParent(Window control, Notify code);

// Marks the changes made in a scope as the program's own.
class [[nodiscard]] ProgramChange {
 public:
  ProgramChange();
  ProgramChange(const ProgramChange&) = delete;
  ~ProgramChange();
  static bool UnderWay();
};

// Shows the arrow in place of any wait cursor while the user is being asked something.
class [[nodiscard]] ArrowCursor {
 public:
  ArrowCursor();
  ArrowCursor(const ArrowCursor&) = delete;
  ~ArrowCursor();
};

// Lets a `custom` dialog item of that class be a Qt widget. It grows with its dialog.
using WidgetFactory = std::function<QWidget*(const ResNode& item)>;
void RegisterWidgetControl(std::string_view class_name, WidgetFactory factory);

// The top-level widget that a dialog for `owner` belongs over; may be null.
QWidget* OwnerWidget(Window owner);
