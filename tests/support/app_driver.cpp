/*
 * Works the running Qt program as a user would, by menus, keys, message boxes and file dialogs. It
 * keeps no record of what is open: each call asks Qt afresh for the active popup or modal window,
 * so the outcome depends on what earlier calls left on the screen. Lookups read the widgets
 * directly, while clicks, closings and text changes go through StageRun or the input helpers.
 * DriverFail must not return, since the code behind a check uses what was checked.
 */
#include <unistd.h>

#include <QApplication>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include "app/app.h"
#include "platform/dialog.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "support/driver.h"
#include "support/input.h"
#include "support/stage.h"
#include "ui/frame.h"

namespace {

// The box shows a non-breaking space before a question mark or an exclamation mark.
QString StoredBoxText(QString shown) {
  for (const QChar mark : {u'?', u'!'}) {
    shown.replace(QString(QChar::Nbsp) + mark, QString(u' ') + mark);
  }
  // The zero-width space and the word joiner can't be seen, but they would make a comparison with
  // the stored text fail.
  for (const QChar joint : {QChar(0x200B), QChar(0x2060)}) shown.remove(joint);
  return shown;
}

// Gives null before the application object exists and while some other kind of modal window is on
// top, so callers can use it as a plain test.
QMessageBox* OpenBox() {
  return qApp ? qobject_cast<QMessageBox*>(QApplication::activeModalWidget()) : nullptr;
}

QMenu* OpenPopup() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// An item shown as a picture is matched by its property, any other by its text with both sides
// passed through PlainText. The first match decides: if it is greyed the call fails and does not
// look for a second item of that name.
QAction& FindItem(const QWidget& menu, const std::string& title) {
  for (QAction* action : menu.actions()) {
    const bool is_picture = action->property("kelva_picture").toByteArray() == title.c_str();
    if (!is_picture && PlainText(action->text()) != PlainText(ToQt(title))) continue;
    if (!action->isEnabled()) DriverFail("the menu item \"" + title + "\" is greyed");
    return *action;
  }
  DriverFail("no menu item \"" + title + '"');
}

void RefuseModal() {
  // A message box is a modal widget too. It is asked for first, because its text tells more than a
  // window title.
  if (OpenBox()) DriverFail("unexpected message box: " + OpenBox()->text().toStdString());
  if (const QWidget* modal = QApplication::activeModalWidget()) {
    DriverFail("a dialog is in the way: " + modal->windowTitle().toStdString());
  }
}

void OpenFromBar(const std::string& title) {
  RefuseModal();
  QMenuBar& bar = *WidgetOf<QMainWindow>(FrameGetWindow())->menuBar();
  InputClick(bar, bar.actionGeometry(&FindItem(bar, title)).center());
  if (!OpenPopup()) DriverFail("the menu \"" + title + "\" did not open");
}

void ChooseFromPopup(const std::string& title) {
  QMenu* popup = OpenPopup();
  QAction* item = &FindItem(*popup, title);
  StageRun([=] { popup->setActiveAction(item); });
  // Making an item active can already open its submenu. Return is sent only while the same popup
  // is on top, or it would choose an item of the submenu instead.
  if (OpenPopup() == popup) InputKey(Qt::Key_Return);
}

// Takes away whatever waits for the user, in the way that changes least.
bool DismissTopmost() {
  // A menu can be open above a dialog, so the popup has to go first.
  QWidget* top = OpenPopup() ? OpenPopup() : QApplication::activeModalWidget();
  if (!top) return false;
  StageRun([top] {
    // A box with a No button is answered with it. One without falls through to the tests below,
    // where a window that the registry maps back to itself is ended with result 0, and file
    // dialogs and foreign windows are simply closed.
    if (OpenBox() && OpenBox()->button(QMessageBox::No)) {
      OpenBox()->button(QMessageBox::No)->click();
    } else if (WidgetOf(HandleOf(top)) == top && !qobject_cast<QFileDialog*>(top)) {
      DialogEnd(HandleOf(top), 0);
    } else {
      top->close();
    }
  });
  return true;
}

}  // namespace

void AppDriver::Launch(std::string_view argument) {
  // The path is copied into the action, since the caller's characters need not live as long as the
  // program runs.
  StageStart([path = std::string(argument)] { AppWinMain(path); });
}

void AppDriver::Start(std::string_view model_path) {
  Launch(model_path);
  // Started without a model, the program greets the user with a dialog, which has to go before a
  // test can reach the menus.
  if (model_path.empty()) Dialog().Press("Cancel");
}

bool AppDriver::IsRunning() const { return StageIsRunning(); }

// Removes one obstacle per step, and asks the frame to close only when nothing is in the way.
// Closing may bring up a new question, which the next step answers. The limit of 100 steps turns a
// program that keeps asking into a failure instead of an endless loop.
void AppDriver::Stop() {
  constexpr int kMostSteps = 100;
  for (int step = 0; IsRunning(); ++step) {
    if (step == kMostSteps) DriverFail("the program does not end");
    if (!DismissTopmost()) Run([] { WinClose(FrameGetWindow()); });
  }
}

void AppDriver::Run(std::function<void()> action) { StageRun(std::move(action)); }

// Tests the condition before the first pause, so one that already holds costs no time. With 6000
// pauses of 10 milliseconds it gives up after at least 60 seconds.
void AppDriver::WaitUntil(const std::function<bool()>& condition) {
  constexpr int kPauseMicroseconds = 10'000;
  constexpr int kMostPauses = 6000;
  for (int pause = 0; !condition(); ++pause) {
    if (pause == kMostPauses) DriverFail("waited in vain");
    usleep(kPauseMicroseconds);
    Run([] {});
  }
}

AppDriver& AppDriver::ChooseMenu(const std::vector<std::string>& titles) {
  // For {"File", "Save"} the first title opens a menu from the bar and the second is chosen in the
  // popup. If a popup is already open, the first title is looked for in it, so this serves context
  // menus too.
  for (const std::string& title : titles) OpenPopup() ? ChooseFromPopup(title) : OpenFromBar(title);
  return *this;
}

std::vector<std::string> AppDriver::MenuTitles() const {
  std::vector<std::string> titles;
  for (const QAction* action : WidgetOf<QMainWindow>(FrameGetWindow())->menuBar()->actions()) {
    if (action->menu() && action->isVisible() && action->isEnabled()) {
      titles.push_back(PlainText(action->text()));
    }
  }
  return titles;
}

// Follows the titles through the menus without opening any. It is true only if every title on the
// way has a menu of its own, and also for an empty list. Greyed items count as well.
bool AppDriver::IsSubmenu(const std::vector<std::string>& titles) const {
  const QWidget* menu = WidgetOf<QMainWindow>(FrameGetWindow())->menuBar();
  for (const std::string& title : titles) {
    const QAction* found = nullptr;
    for (const QAction* action : menu->actions()) {
      if (action->menu() && PlainText(action->text()) == PlainText(ToQt(title))) found = action;
    }
    if (!found) return false;
    menu = found->menu();
  }
  return true;
}

bool AppDriver::HasPopup() const { return OpenPopup() != nullptr; }

std::vector<std::string> AppDriver::PopupItems() const {
  if (!OpenPopup()) DriverFail("no menu is open");
  std::vector<std::string> items;
  for (const QAction* action : OpenPopup()->actions()) {
    if (!action->isSeparator() && action->isEnabled()) items.push_back(PlainText(action->text()));
  }
  return items;
}

void AppDriver::ClosePopup() {
  while (OpenPopup()) InputKey(Qt::Key_Escape);
}

std::vector<std::string> AppDriver::MenuItems(const std::vector<std::string>& titles) {
  ChooseMenu(titles);
  if (!OpenPopup()) DriverFail("no menu is open");
  std::vector<std::string> items;
  for (const QAction* action : OpenPopup()->actions()) {
    std::string text = action->isSeparator() ? "-" : PlainText(action->text());
    // The star goes on before the brackets, so an item that is both checked and greyed reads
    // "(*Title)".
    if (action->isChecked()) text = '*' + text;
    items.push_back(action->isEnabled() ? text : '(' + text + ')');
  }
  while (OpenPopup()) InputKey(Qt::Key_Escape);
  // With the popups closed the menu bar may still have the focus and would swallow the next keys;
  // one more Escape gives it back.
  if (qobject_cast<QMenuBar*>(QApplication::focusWidget())) InputKey(Qt::Key_Escape);
  return items;
}

AppDriver& AppDriver::Keys(std::string_view keys) {
  for (const QString& name : ToQt(keys).split(", ")) {
    const QKeyCombination key = QKeySequence(name)[0];
    if (key.key() == Qt::Key_unknown) DriverFail("no key " + name.toStdString());
    // Printable keys carry their character as text, in lower case: "A" is sent with "a", while
    // Ctrl+E and keys such as Down carry none.
    const bool prints = key.key() <= Qt::Key_AsciiTilde && !(key.keyboardModifiers() & Qt::CTRL);
    // Qt reports Shift+Tab as the separate key Backtab, so the name is translated to what a real
    // keyboard would cause.
    const bool back_tab = key == (Qt::SHIFT | Qt::Key_Tab);
    InputKey(back_tab ? Qt::SHIFT | Qt::Key_Backtab : key,
             prints ? QString(QChar(key.key()).toLower()) : QString());
  }
  return *this;
}

AppDriver& AppDriver::Type(std::string_view text) {
  InputText(text);
  return *this;
}

WindowDriver AppDriver::Frame() const { return WindowDriver(FrameGetWindow()); }

WindowDriver AppDriver::Document() const {
  if (!MdiGetActive()) DriverFail("no document is open");
  return WindowDriver(MdiGetActive());
}

bool AppDriver::HasDialog() const {
  const QWidget* modal = QApplication::activeModalWidget();
  // Going to the handle and back must lead to the same widget, which tells the program's own
  // dialogs from windows that Qt puts up by itself.
  return modal && WidgetOf(HandleOf(modal)) == modal;
}

WindowDriver AppDriver::Dialog() const {
  if (HasDialog()) return WindowDriver(HandleOf(QApplication::activeModalWidget()));
  // Names a box or a foreign window that is in the way, before the plain message that there is no
  // dialog.
  RefuseModal();
  DriverFail("no dialog is open");
}

// Searches all visible top-level windows of the program, so it also finds one that is not modal or
// lies beneath another.
WindowDriver AppDriver::Dialog(std::string_view title) const {
  for (const QWidget* widget : QApplication::topLevelWidgets()) {
    const bool is_window = widget->isVisible() && WidgetOf(HandleOf(widget)) == widget;
    if (is_window && widget->windowTitle().trimmed() == ToQt(title).trimmed()) {
      return WindowDriver(HandleOf(widget));
    }
  }
  RefuseModal();
  DriverFail("no dialog \"" + std::string(title) + "\" is open");
}

bool AppDriver::HasMessageBox() const { return OpenBox() != nullptr; }

std::string AppDriver::MessageBoxText() const {
  if (!OpenBox()) DriverFail("no message box is open");
  return TextWithCrLf(PathFromQt(StoredBoxText(OpenBox()->text())));
}

std::vector<std::string> AppDriver::MessageBoxButtons() const {
  if (!OpenBox()) DriverFail("no message box is open");
  std::vector<std::string> buttons;
  for (const QAbstractButton* button : OpenBox()->buttons()) {
    buttons.push_back(PlainText(button->text()));
  }
  return buttons;
}

std::string AppDriver::TakeMessageBox(std::string_view button_text) {
  const QMessageBox* box = OpenBox();
  if (!box) DriverFail("no message box is open");
  // The text is taken before the click, because the box may be gone afterwards.
  const std::string text = PathFromQt(StoredBoxText(box->text()));
  for (QAbstractButton* button : box->buttons()) {
    // Without a caption the box's default button is pressed. A box that has none fails like one
    // that lacks the wanted caption.
    if (button_text.empty() ? button == box->defaultButton()
                            : PlainText(button->text()) == button_text) {
      Run([button] { button->click(); });
      return TextWithCrLf(text);
    }
  }
  DriverFail("no button \"" + std::string(button_text) + "\" in the box: " + text);
}

bool AppDriver::HasFileDialog() const {
  return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr;
}

std::string AppDriver::FileDialogTitle() const {
  const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) DriverFail("no file dialog is open");
  return FromQt(dialog->windowTitle());
}

std::optional<std::string> AppDriver::OtherModal() const {
  const QWidget* modal = QApplication::activeModalWidget();
  if (!modal || OpenBox() || HasDialog() || HasFileDialog()) return std::nullopt;
  return FromQt(modal->windowTitle());
}

void AppDriver::CloseOtherModal() {
  if (!OtherModal()) DriverFail("no other modal window is open");
  Run([modal = QApplication::activeModalWidget()] { modal->close(); });
}

std::string AppDriver::FileDialogName() const {
  const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) DriverFail("no file dialog is open");
  // This is the object name of the line edit inside Qt's own file dialog; a dialog of the desktop
  // has no such child.
  return FromQt(dialog->findChild<QLineEdit*>("fileNameEdit")->text());
}

AppDriver& AppDriver::ChooseFile(std::string_view path) {
  const auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
  if (!dialog) {
    RefuseModal();
    DriverFail("no file dialog is open");
  }
  // Sets the whole name at once instead of typing it, then confirms with Enter. An empty path
  // cancels the dialog with Escape.
  Run([field = dialog->findChild<QLineEdit*>("fileNameEdit"), text = ToQt(path)] {
    field->setFocus();
    field->setText(text);
  });
  return Keys(path.empty() ? "Escape" : "Enter");
}

void AppTest::TearDown() {
  // A box left open is a failure of the test, but not a fatal one: it is answered with its default
  // button so that the program can still be stopped.
  if (app.IsRunning() && app.HasMessageBox()) {
    ADD_FAILURE() << "unexpected message box: " << app.TakeMessageBox();
  }
  app.Stop();
}

// Sends the press without a release, directly to the frame's native window and past the input
// helpers. A main window without a native window is passed over.
void DriverHoldEscape() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (!widget->inherits("QMainWindow") || !widget->windowHandle()) continue;
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(widget->windowHandle(), &press);
    return;
  }
  DriverFail("there is no frame");
}
