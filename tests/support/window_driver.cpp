/*
 * Lets a test work a window as a user would: it finds controls by id, caption or class, sends them
 * mouse and key input, and reads back their state and pixels. Input first passes a check that the
 * control is visible and enabled, while most reading needs less. Actions that call into widgets
 * directly go through StageRun, so they run on the program's stack and the test goes on once the
 * program is idle, even if a dialog has opened meanwhile.
 */
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QTableView>
#include <QWheelEvent>

#include "platform/qt/convert.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "support/driver.h"
#include "support/input.h"
#include "support/stage.h"

namespace {

// The check comes before RecordOf, so a closed window is reported by name of the trouble; the code
// after it counts on DriverFail not returning.
QWidget& Client(Window window) {
  if (!WinExists(window)) DriverFail("the window is not open");
  return *RecordOf(window)->client;
}

QWidget& Usable(Window window) {
  QWidget& widget = Client(window);
  if (!widget.isVisible() || !widget.isEnabled()) {
    DriverFail("control " + std::to_string(WinId(window)) + " is hidden or disabled");
  }
  return widget;
}

// Tests all direct children before going deeper, so the nearest match wins. A child that is a
// window of its own is tested itself, but its contents are not searched. The result is an empty
// Window if nothing fits.
template <typename Test>
Window FindBelow(Window parent, const Test& test) {
  for (Window child : WinChildren(parent)) {
    if (test(child)) return child;
  }
  for (Window child : WinChildren(parent)) {
    const Window found = WidgetOf(child)->isWindow() ? Window{} : FindBelow(child, test);
    if (found) return found;
  }
  return {};
}

// Expects `text` to have been through PlainText already, like the captions it is compared with. A
// control without a caption of its own, such as an edit field, is found by the label recorded for
// it or by one whose buddy it is.
bool IsNamed(Window control, const std::string& text) {
  const WindowRecord& record = *RecordOf(control);
  if (const auto* button = qobject_cast<QAbstractButton*>(record.widget)) {
    if (PlainText(button->text()) == text) return true;
  }
  for (const QLabel* label : record.widget->window()->findChildren<QLabel*>()) {
    const bool names_it = label == record.label || label->buddy() == record.widget;
    if (names_it && PlainText(label->text()) == text) return true;
  }
  return false;
}

}  // namespace

bool WindowDriver::IsOpen() const { return WinExists(window_); }
bool WindowDriver::IsEnabled() const { return WinIsEnabled(window_); }
bool WindowDriver::IsVisible() const { return WinIsVisible(window_); }
bool WindowDriver::IsChecked() const { return ButtonChecked(window_); }
bool WindowDriver::IsGrid() const { return qobject_cast<QTableView*>(WidgetOf(window_)); }
std::string WindowDriver::Text() const { return WinText(window_); }

// Asks the control's own window which widget holds its focus, so the answer does not depend on
// that window being the active one. Records are compared, not widgets.
bool WindowDriver::HasFocus() const {
  return RecordOf(Client(window_).window()->focusWidget()) == RecordOf(window_);
}

std::vector<std::string> WindowDriver::Items() const {
  std::vector<std::string> items;
  for (int i = 0; i < ItemsCount(window_); ++i) items.push_back(ItemsText(window_, i));
  return items;
}

std::string WindowDriver::FontFace() const { return FromQt(Client(window_).font().family()); }

std::vector<std::string> WindowDriver::Cells(int index) const {
  return ItemsCellTexts(window_, index);
}

WindowDriver WindowDriver::Control(int id) const {
  const Window control = FindBelow(window_, [id](Window child) { return WinId(child) == id; });
  if (!control) DriverFail("no control " + std::to_string(id) + " in \"" + Text() + '"');
  return WindowDriver(control);
}

WindowDriver WindowDriver::Control(std::string_view text) const {
  const std::string plain = PlainText(ToQt(text));
  // Visible controls come first, so that a hidden one with the same caption is not taken instead.
  // The second search still finds hidden ones, which a test may want to ask about.
  Window control = FindBelow(
      window_, [&](Window child) { return WinIsVisible(child) && IsNamed(child, plain); });
  if (!control) control = FindBelow(window_, [&](Window child) { return IsNamed(child, plain); });
  if (!control) DriverFail("no control \"" + plain + "\" in \"" + Text() + '"');
  return WindowDriver(control);
}

WindowDriver WindowDriver::Child(std::string_view class_name) const {
  const Window found =
      FindBelow(window_, [&](Window child) { return WinClassName(child) == class_name; });
  if (!found) DriverFail("no window of class " + std::string(class_name));
  return WindowDriver(found);
}

void WindowDriver::Fill(std::string_view text) const {
  InputClick(Usable(window_), {6, 8});
  InputKey(Qt::CTRL | Qt::Key_A);
  // Typing replaces the selection, but an empty text types nothing and would leave the old one
  // standing.
  if (text.empty()) InputKey(Qt::Key_Delete);
  InputText(text);
}

void WindowDriver::Choose(std::string_view item) const {
  const std::vector<std::string> items = Items();
  const int index = static_cast<int>(std::ranges::find(items, item) - items.begin());
  if (index == std::ssize(items)) DriverFail("no item \"" + std::string(item) + '"');
  QWidget& widget = Usable(window_);
  if (auto* list = qobject_cast<QListWidget*>(&widget)) {
    // Scrolling has to come first, as visualItemRect gives the place of the line within the
    // viewport at its present scroll position.
    list->scrollToItem(list->item(index));
    const QRect line = list->visualItemRect(list->item(index));
    InputClick(*list->viewport(), {4, line.center().y()});
  } else if (auto* combo = qobject_cast<QComboBox*>(&widget)) {
    StageRun([combo] { combo->setFocus(); });
    InputActivate(*combo);
    // F4 opens the list. Setting the view's index only moves the highlight; Return then makes the
    // choice, as it does for a user.
    InputKey(Qt::Key_F4);
    combo->view()->setCurrentIndex(combo->model()->index(index, 0));
    InputKey(Qt::Key_Return);
  }
}

void WindowDriver::Click() const {
  QWidget& widget = Usable(window_);
  const ControlKind kind = ControlKindOf(window_);
  // Qt ignores a click beyond the caption of a check box or radio button. With a short caption in
  // a control 200 wide, the middle at 100 could miss, so the click goes to the box itself, 8 from
  // the left.
  const bool has_box = kind == ControlKind::kCheck || kind == ControlKind::kRadio;
  InputClick(widget, {has_box ? 8 : widget.width() / 2, widget.height() / 2});
}

void WindowDriver::Click(Point point, std::string_view keys) const {
  InputClick(Usable(window_), ToQt(point), keys);
}

void WindowDriver::RightClick(Point point) const {
  InputClick(Usable(window_), ToQt(point), {}, Qt::RightButton);
}

void WindowDriver::DoubleClick(Point point) const {
  InputDoubleClick(Usable(window_), ToQt(point));
}

// Moves in quarters, the last of which lands on `to` itself: from x 10 to 50 the moves are at 20,
// 30, 40 and 50. Multiplying before dividing keeps short distances from being lost to rounding at
// each step.
void WindowDriver::Drag(Point from, Point to, std::string_view keys) const {
  constexpr int kSteps = 4;
  Mouse(MouseAction::kMove, from, keys);
  Mouse(MouseAction::kDown, from, keys);
  for (int step = 1; step <= kSteps; ++step) {
    Mouse(MouseAction::kMove, FromQt(ToQt(from) + (ToQt(to) - ToQt(from)) * step / kSteps), keys);
  }
  Mouse(MouseAction::kUp, to, keys);
}

void WindowDriver::Mouse(MouseAction action, Point point, std::string_view keys) const {
  if (action == MouseAction::kMove) {
    // A move changes no button, so Qt expects NoButton here.
    InputMouse(Usable(window_), QEvent::MouseMove, Qt::NoButton, ToQt(point), keys);
  } else {
    const auto type =
        action == MouseAction::kUp ? QEvent::MouseButtonRelease : QEvent::MouseButtonPress;
    InputMouse(Usable(window_), type, Qt::LeftButton, ToQt(point), keys);
  }
}

void WindowDriver::Wheel(int notches_down) const {
  // The capture is evaluated before StageRun is entered, so an unusable control fails in the test
  // and not inside the program's loop.
  StageRun([widget = &Usable(window_), notches_down] {
    const QPoint point = widget->rect().center();
    // Qt counts turns away from the user as positive, hence the minus: with 120 to a step, two
    // notches down give -240. A scroll area takes the wheel at its viewport.
    QWheelEvent turn(point, widget->mapToGlobal(point), {},
                     {0, -notches_down * QWheelEvent::DefaultDeltasPerStep}, {}, {},
                     Qt::NoScrollPhase, false);
    const auto* area = qobject_cast<QAbstractScrollArea*>(widget);
    QApplication::sendEvent(area ? area->viewport() : widget, &turn);
  });
}

void WindowDriver::CloseBox() const {
  // Called only for its check; the widget closed is the window's own, not its client.
  Usable(window_);
  StageRun([widget = WidgetOf(window_)] { widget->close(); });
}

Color WindowDriver::Pixel(Point point) const {
  // pixel() returns an alpha byte too; the mask keeps only the bits that kWhite has.
  return Client(window_).grab(QRect(ToQt(point), QSize(1, 1))).toImage().pixel(0, 0) & kWhite;
}

std::vector<Color> WindowDriver::Picture() const {
  // At 32 bits a pixel the rows have no padding, so the image reads as one run from the top row
  // down: 3 by 2 pixels give 6 colours.
  const QImage image = Client(window_).grab().toImage().convertToFormat(QImage::Format_RGB32);
  const auto* first = reinterpret_cast<const Color*>(image.constBits());
  return {first, first + image.width() * image.height()};
}

// Does nothing unless the environment variable names a directory that exists or can be made.
void WindowDriver::Screenshot(std::string_view name) const {
  const QString directory = qEnvironmentVariable("KELVA_SHOTS");
  if (directory.isEmpty() || !QDir().mkpath(directory)) return;
  Client(window_);
  WidgetOf(window_)->grab().save(directory + '/' + ToQt(name) + ".png");
}
