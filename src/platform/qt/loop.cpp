/*
 * Runs Qt's event loop for the program and filters input on its way to the widgets. One filter on
 * the application object notes whether Escape is down, holds back user input while a long
 * operation pumps messages, and then offers key presses to accelerators and mnemonics. LoopPump
 * and LoopRunUntil set the shared pump state around a round of events and put the old one back, so
 * pumps may nest. InputInstallFilter has to run once, after the QApplication exists, or neither
 * the filtering nor the focus notices take place.
 */
#include "platform/loop.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWindow>

#include <optional>

#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace {

// Set while a long operation pumps messages.
struct Pump {
  // Its top-level window goes on getting input. A listener without a widget admits none.
  Window listener;
  // Becomes null if the dialog is destroyed meanwhile.
  QPointer<QWidget> modal_before;
};

std::optional<Pump> g_pump;
bool g_escape_down = false;

Key KeyOfQt(int key) {
  static constexpr std::pair<Qt::Key, Key> kNamed[] = {
      {Qt::Key_Backspace, Key::kBackspace}, {Qt::Key_Tab, Key::kTab},
      {Qt::Key_Backtab, Key::kTab},         {Qt::Key_Return, Key::kEnter},
      {Qt::Key_Enter, Key::kEnter},         {Qt::Key_Escape, Key::kEscape},
      {Qt::Key_Insert, Key::kInsert},       {Qt::Key_Delete, Key::kDelete},
      {Qt::Key_Home, Key::kHome},           {Qt::Key_End, Key::kEnd},
      {Qt::Key_PageUp, Key::kPageUp},       {Qt::Key_PageDown, Key::kPageDown},
      {Qt::Key_Left, Key::kLeft},           {Qt::Key_Up, Key::kUp},
      {Qt::Key_Right, Key::kRight},         {Qt::Key_Down, Key::kDown},
      {Qt::Key_Shift, Key::kShift},         {Qt::Key_Control, Key::kCtrl}};
  // In this range Qt's codes equal ASCII, with letters in upper case, so the cast keeps the
  // character.
  if (key >= Qt::Key_Space && key <= Qt::Key_AsciiTilde) return KeyOf(static_cast<char>(key));
  // Relies on both enums numbering F1 to F12 without gaps: F5 lies 4 after F1 in each.
  if (key >= Qt::Key_F1 && key <= Qt::Key_F12) return Key(int(Key::kF1) + key - Qt::Key_F1);
  for (const auto& [qt_key, own] : kNamed) {
    if (qt_key == key) return own;
  }
  return Key::kNone;
}

// Close counts as input, so that a window cannot be closed in the middle of an operation.
bool IsUserInput(const QEvent& event) {
  return event.isInputEvent() || event.type() == QEvent::Close;
}

// A box or dialog that the operation itself opens has to be answered.
bool PumpAdmits(const QWindow* target) {
  // A modal widget other than the one at the start means that a dialog has come up since, and
  // input flows freely again.
  if (!g_pump || QApplication::activeModalWidget() != g_pump->modal_before) return true;
  const QWidget* listener = WidgetOf(g_pump->listener);
  return listener && listener->window()->windowHandle() == target;
}

bool OfferMnemonic(const QKeyEvent& event) {
  // The range from 0 to Z takes in the digits and the signs between 9 and A as well as the
  // letters.
  const bool letter = event.key() >= Qt::Key_0 && event.key() <= Qt::Key_Z;
  if (!letter || event.modifiers() != Qt::AltModifier || QApplication::activePopupWidget()) {
    return false;
  }
  const QWidget* focus = QApplication::focusWidget();
  Window dialog = HandleOf(focus ? focus : QApplication::activeWindow());
  // A window with a nonzero id is taken for a control, whose parent is the dialog to search.
  if (WinId(dialog) != 0) dialog = WinParent(dialog);
  std::vector<Window> windows = WinChildren(dialog);
  windows.insert(windows.begin(), dialog);
  if (WinExists(dialog) && !WidgetOf(dialog)->isWindow()) windows.push_back(WinParent(dialog));
  // The dialog itself is asked first, then its children, then the parent of an embedded dialog.
  // The first to accept ends the search.
  return std::ranges::any_of(windows, [&](Window window) {
    const auto proc = ProcOf(window);
    return proc && WinIsVisible(window) && WinIsEnabled(window) &&
           proc->OnMnemonic(static_cast<char>(event.key()));
  });
}

// A mnemonic that names nothing is no letter to type: the field keeps its text.
bool SwallowStrayMnemonic(const QKeyEvent& event) {
  const bool letter = event.key() >= Qt::Key_0 && event.key() <= Qt::Key_Z;
  if (!letter || event.modifiers() != Qt::AltModifier) return false;
  const QWidget* focus = QApplication::focusWidget();
  if (focus && focus->property(kAltLettersAreText).toBool()) return false;
  const bool typed_into =
      qobject_cast<const QLineEdit*>(focus) || qobject_cast<const QAbstractSpinBox*>(focus) ||
      qobject_cast<const QPlainTextEdit*>(focus) || qobject_cast<const QTextEdit*>(focus);
  if (typed_into) QApplication::beep();
  return typed_into;
}

// Qt would click after an animation, and the keys typed meanwhile would go astray.
bool ClickAtOnce(QObject& target, const QShortcutEvent& mnemonic) {
  auto* button = qobject_cast<QAbstractButton*>(&target);
  // An ambiguous mnemonic is left to Qt, which moves the focus to the button without clicking it.
  if (!button || mnemonic.isAmbiguous()) return false;
  if (button->isCheckable()) button->setFocus();
  button->click();
  return true;
}

// A key that is let go in another program is never seen to come up. The focus that moves on to
// another of the program's windows loses nothing: the release passes here all the same.
void TrackEscape(const QEvent& event) {
  const bool program_left = event.type() == QEvent::FocusOut && !QApplication::focusWindow();
  if (event.type() == QEvent::MouseButtonPress || program_left) {
    g_escape_down = false;
  } else if (event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease) {
    const bool escape = static_cast<const QKeyEvent&>(event).key() == Qt::Key_Escape;
    if (escape) g_escape_down = event.type() == QEvent::KeyPress;
  }
}

class InputFilter : public QObject {
 public:
  using QObject::QObject;

  // Each input event passes its QWindow once, before any widget sees it.
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Shortcut events go to widgets, not to a QWindow, so they have to be handled before the test
    // below drops them.
    if (event->type() == QEvent::Shortcut) {
      return !PumpAdmits(QApplication::focusWindow()) ||
             ClickAtOnce(*watched, static_cast<const QShortcutEvent&>(*event));
    }
    if (!watched->isWindowType()) return false;
    // Comes before the pump test: an Escape that is refused as input is still noted, and the
    // running operation can ask for it with KeyIsDown.
    TrackEscape(*event);
    if (IsUserInput(*event) && !PumpAdmits(static_cast<QWindow*>(watched))) {
      // A close event starts out accepted; without this the window would close although the event
      // was held back.
      event->ignore();
      return true;
    }
    if (event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    // The order matters: an accelerator wins over a mnemonic, and a key is swallowed with a beep
    // after both have declined it.
    return AcceleratorsTranslate(key) || OfferMnemonic(key) || SwallowStrayMnemonic(key);
  }
};

// Moving to another top-level window is not leaving a field.
void OnFocusChanged(QWidget* before, QWidget* now) {
  if (!before || !now || before->window() != now->window()) return;
  const Window lost = HandleOf(before);
  const Window gained = HandleOf(now);
  // The focus moved between two widgets of one control.
  if (lost == gained) return;
  const auto tell = [](Window control, Notify code) {
    const ControlKind kind = ControlKindOf(control);
    if (kind == ControlKind::kEdit || kind == ControlKind::kCombo || kind == ControlKind::kList) {
      NotifyParent(control, code);
    }
  };
  tell(lost, Notify::kFocusLost);
  tell(gained, Notify::kFocusGained);
}

// Raised by LoopPump but not by LoopRunUntil, so LoopIsPumping does not report a mere wait.
int g_pump_depth = 0;

void ProcessEvents(Window listener, QEventLoop::ProcessEventsFlags flags) {
  // The outer pump's state is kept on the stack and put back below, so an inner pump cannot end
  // the outer one's hold on input.
  const auto outer = std::exchange(g_pump, Pump{listener, QApplication::activeModalWidget()});
  QApplication::processEvents(flags);
  g_pump = outer;
}

}  // namespace

KeyEvent KeyEventOf(const QKeyEvent& event) {
  return {KeyOfQt(event.key()), event.modifiers().testFlag(Qt::ShiftModifier),
          event.modifiers().testFlag(Qt::ControlModifier)};
}

// The filter belongs to qApp and dies with it. A second call would connect OnFocusChanged again
// and double its notices.
void InputInstallFilter() {
  qApp->installEventFilter(new InputFilter(qApp));
  QObject::connect(qApp, &QApplication::focusChanged, OnFocusChanged);
}

// A key that was down when the loop ended is not down for whatever runs after it.
int LoopRun() {
  const int exit_code = QApplication::exec();
  g_escape_down = false;
  return exit_code;
}
void LoopQuit(int exit_code) { QApplication::exit(exit_code); }

void LoopPost(Window window, std::function<void()> action) {
  if (!WinExists(window)) return;
  // The window may be destroyed between posting and delivery, so its existence is tested again.
  const auto deliver = [window, action = std::move(action)] {
    if (WinExists(window)) action();
  };
  // Queued calls are not user input, so a posted action can also run inside LoopPump or
  // LoopRunUntil.
  QMetaObject::invokeMethod(qApp, deliver, Qt::QueuedConnection);
}

void LoopPump(Window listener) {
  if (!qApp) return;
  ++g_pump_depth;
  ProcessEvents(listener, QEventLoop::AllEvents);
  --g_pump_depth;
}

bool LoopIsPumping() { return g_pump_depth > 0; }

// The condition is tested between rounds, and a round sleeps until an event arrives. A change of
// the condition that comes without an event goes unnoticed until the next one.
void LoopRunUntil(const std::function<bool()>& done, Window listener) {
  while (qApp && !done()) ProcessEvents(listener, QEventLoop::WaitForMoreEvents);
}

// Knows Escape, Shift and Ctrl; for other keys the answer is false.
bool KeyIsDown(Key key) {
  if (key == Key::kEscape) return g_escape_down;
  const Qt::KeyboardModifiers held = QApplication::keyboardModifiers();
  return (key == Key::kShift && held.testFlag(Qt::ShiftModifier)) ||
         (key == Key::kCtrl && held.testFlag(Qt::ControlModifier));
}
