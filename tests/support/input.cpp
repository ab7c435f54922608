/*
 * Turns a test's keys and clicks into window-system events through Qt's qt_handleKeyEvent and
 * qt_handleMouseEvent. Before a key or a press, the code fails the test on an open message box and
 * sees to an active window. The held buttons and the event clock are shared by the mouse
 * functions, so that successive events fit together.
 */
#include "support/input.h"

#include <QApplication>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QWindow>

#include <stdexcept>

#include "platform/qt/convert.h"
#include "support/stage.h"

namespace {

Qt::MouseButtons g_held;
// Presses lie far enough apart not to make a double click, unless one is wanted.
int g_clock = 0;
// Set for one press, which clears it again and so falls within the double-click time of the press
// before.
bool g_quick_press = false;

Qt::KeyboardModifiers ModifiersOf(std::string_view keys) {
  Qt::KeyboardModifiers modifiers;
  modifiers.setFlag(Qt::ShiftModifier, keys.find("Shift") != keys.npos);
  modifiers.setFlag(Qt::ControlModifier, keys.find("Ctrl") != keys.npos);
  return modifiers;
}

void RefuseOpenBox() {
  if (const auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
    DriverFail("unexpected message box: " + box->text().toStdString());
  }
}

// The modal dialog, unless `widget` is in it or in a window that it owns, such as its help.
QWidget* Blocker(const QWidget* widget) {
  // Climbs from the widget through its parents. With no modal dialog the result is null; a null
  // widget gives the modal dialog itself.
  QWidget* modal = QApplication::activeModalWidget();
  while (widget && widget != modal) widget = widget->parentWidget();
  return widget ? nullptr : modal;
}

QWindow* KeyboardTarget() {
  QWidget* widget = QApplication::activePopupWidget();
  if (!widget) widget = QApplication::activeModalWidget();
  // After a sub-menu, the focus window is still the menu that it came from.
  if (!widget) widget = QApplication::activeWindow();
  return widget ? widget->windowHandle() : QApplication::focusWindow();
}

// With no window manager, nobody passes the keyboard on when a window closes.
void EnsureActiveWindow() {
  if (QApplication::activePopupWidget()) return;
  if (QWidget* modal = QApplication::activeModalWidget()) return InputActivate(*modal);
  if (QApplication::activeWindow() && QApplication::activeWindow()->isVisible()) return;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->isVisible() && !widget->parentWidget()) return InputActivate(*widget);
  }
}

}  // namespace

void DriverFail(const std::string& why) { throw std::runtime_error(why); }

std::string PlainText(QString text) {
  // Takes off the tail first, then the marks: "&Open..." followed by a tab and "Ctrl+O" gives
  // "&Open", then "Open". A doubled mark leaves one: "R&&D" gives "R&D".
  static const QRegularExpression kTrimmings(R"(\s*(:|\.\.\.)?\s*(\t.*)?$)");
  static const QRegularExpression kMnemonic("&(.)");
  return PathFromQt(text.remove(kTrimmings).replace(kMnemonic, "\\1").trimmed());
}

void InputActivate(QWidget& widget) {
  QWidget* top = widget.window();
  if (top != QApplication::activeWindow() && top->windowType() != Qt::Popup) {
    StageRun([top] { top->activateWindow(); });
  }
}

void InputKey(QKeyCombination key, const QString& text) {
  RefuseOpenBox();
  EnsureActiveWindow();
  for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
    if (!StageIsRunning()) return;
    StageRun([=] {
      // Looked up for each event, since the press may have opened or closed a window.
      if (QWindow* target = KeyboardTarget()) {
        const auto held = type == QEvent::KeyPress ? key.keyboardModifiers() : Qt::NoModifier;
        qt_handleKeyEvent(target, type, key.key(), held, text);
      }
    });
  }
}

void InputText(std::string_view text) {
  for (const QChar c : ToQt(text)) {
    // "a" goes out as Qt::Key_A with the text "a", and "A" as the same key with the text "A"; no
    // Shift is reported.
    InputKey(c == '\n' ? Qt::Key_Return : Qt::Key(c.toUpper().unicode()), c);
  }
}

void InputMouse(QWidget& widget, QEvent::Type type, Qt::MouseButton button, QPoint point,
                std::string_view keys) {
  if (type == QEvent::MouseButtonPress) {
    RefuseOpenBox();
    const QWidget* modal = Blocker(&widget);
    if (modal && !QApplication::activePopupWidget()) {
      DriverFail("a dialog is in the way: " + modal->windowTitle().toStdString());
    }
    InputActivate(widget);
    // An ordinary press comes more than two double-click intervals after the last event, a quick
    // one a single tick.
    if (!std::exchange(g_quick_press, false)) g_clock += 2 * QApplication::doubleClickInterval();
  }
  // Updated before the event is sent: a press already reports its button as held, a release no
  // longer does.
  if (type != QEvent::MouseMove) g_held.setFlag(button, type == QEvent::MouseButtonPress);
  QWindow* window = widget.window()->windowHandle();
  const QPoint local = widget.mapTo(widget.window(), point);
  const QPoint global = widget.mapToGlobal(point);
  StageRun([=, held = g_held, modifiers = ModifiersOf(keys)] {
    qt_handleMouseEvent(window, local, global, held, button, type, modifiers, ++g_clock);
  });
}

void InputClick(QWidget& widget, QPoint point, std::string_view keys, Qt::MouseButton button) {
  // The press may delete the widget, and this pointer then turns null.
  const QPointer<QWidget> alive(&widget);
  InputMouse(widget, QEvent::MouseButtonPress, button, point, keys);
  QWidget* target = Blocker(alive);
  if (alive && !target) {
    InputMouse(widget, QEvent::MouseButtonRelease, button, point, keys);
  } else if (target) {
    // The press has opened a dialog, which is where the button comes up.
    InputMouse(*target, QEvent::MouseButtonRelease, button, {}, keys);
  }
  // Clears the button also when the widget is gone and no release was sent, or later events would
  // report it as held.
  g_held = {};
}

void InputDoubleClick(QWidget& widget, QPoint point) {
  InputClick(widget, point);
  g_quick_press = true;
  InputClick(widget, point);
}
