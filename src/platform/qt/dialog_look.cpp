/*
 * Colours a dialog's background through its widget's palette; a handle without a widget changes
 * nothing.
 */
#include "platform/dialog.h"
#include "platform/qt/registry.h"

void DialogSetBackground(Window dialog, Color color) {
  QWidget* widget = WidgetOf(dialog);
  if (!widget) return;
  QPalette colors;
  colors.setColor(QPalette::Window, QColor(color));
  widget->setPalette(colors);
}
