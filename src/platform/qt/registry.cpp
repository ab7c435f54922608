/*
 * Keeps the table that ties window handles to their widgets and procedures. RecordAdd stores the
 * handle's number as a property on the widget, so a record can be found from either side. The
 * counter of program changes silences NotifyParent while the program itself alters controls.
 */
#include "platform/qt/registry.h"

#include <QApplication>
#include <QVariant>

#include <unordered_map>

#include "platform/qt/internal.h"
#include "platform/window.h"

namespace {

constexpr char kHandleProperty[] = "kelva_window";

std::unordered_map<uint32_t, WindowRecord> g_records;
uint32_t g_last_number = 0;
// A count and not a flag, so that nested scopes end only with the outermost.
int g_program_changes = 0;

}  // namespace

WindowRecord& RecordAdd(Window parent, QWidget* widget, QWidget* client) {
  // Numbers start at 1 and are not reused when a record goes.
  const Window handle{++g_last_number};
  // The map's elements stay in place as it grows, so the reference holds until the record is
  // removed.
  WindowRecord& record = g_records[handle.number];
  record.handle = handle;
  record.parent = parent;
  record.widget = widget;
  record.client = client ? client : widget;
  widget->setProperty(kHandleProperty, handle.number);
  if (WindowRecord* above = RecordOf(parent)) above->children.push_back(handle);
  return record;
}

void RecordRemove(Window window) {
  if (WindowRecord* above = RecordOf(WinParent(window))) std::erase(above->children, window);
  // The procedure's destructor may call back in, so it runs once the table is in order.
  const auto removed = g_records.extract(window.number);
}

WindowRecord* RecordOf(Window window) {
  const auto found = g_records.find(window.number);
  return found == g_records.end() ? nullptr : &found->second;
}

WindowRecord* RecordOf(const QWidget* widget) {
  for (; widget; widget = widget->parentWidget()) {
    const QVariant number = widget->property(kHandleProperty);
    // The nearest marked widget decides: if its record is gone the result is null, even when a
    // parent has one.
    if (number.isValid()) return RecordOf(Window{number.toUInt()});
  }
  return nullptr;
}

Window HandleOf(const QWidget* widget) {
  const WindowRecord* record = RecordOf(widget);
  return record ? record->handle : Window{};
}

std::shared_ptr<WindowProc> ProcOf(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record && !record->dying ? record->proc : nullptr;
}

bool NotifyParent(Window control, Notify code) {
  if (ProgramChange::UnderWay()) return false;
  return WinSendCommand(WinParent(control), {WinId(control), code, control});
}

ProgramChange::ProgramChange() { ++g_program_changes; }
ProgramChange::~ProgramChange() { --g_program_changes; }
bool ProgramChange::UnderWay() { return g_program_changes > 0; }

ArrowCursor::ArrowCursor() { QApplication::setOverrideCursor(Qt::ArrowCursor); }
ArrowCursor::~ArrowCursor() { QApplication::restoreOverrideCursor(); }

QWidget* OwnerWidget(Window owner) {
  // A running modal dialog comes before the given owner, so a new dialog opens above it.
  if (QWidget* modal = QApplication::activeModalWidget()) return modal;
  QWidget* widget = WidgetOf(owner);
  return widget && widget->window()->isVisible() ? widget->window() : QApplication::activeWindow();
}
