/*
 * Implements the widget behind a self-painted window: it keeps the client area in an image, turns
 * Qt events into calls on the window's procedure, and runs its own scroll bars. Invalidate
 * collects the area to be redrawn; the next paint event has Validate fill it with the background
 * and call OnPaint, then copies the image to the screen. Drawing outside OnPaint goes into the
 * same image and is reported through Changed. The free functions at the end give the canvases
 * access to all this by window handle.
 */
#include "platform/qt/surface_widget.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>

#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/qt/surface.h"

namespace {

Flags<MouseButton> ButtonsOf(Qt::MouseButtons buttons) {
  Flags<MouseButton> flags;
  flags.Set(MouseButton::kLeft, buttons.testFlag(Qt::LeftButton));
  flags.Set(MouseButton::kMiddle, buttons.testFlag(Qt::MiddleButton));
  flags.Set(MouseButton::kRight, buttons.testFlag(Qt::RightButton));
  return flags;
}

// Moves have no button of their own, so their `button` comes from an empty set; `held` tells what
// is down.
bool SendMouse(WindowProc& proc, MouseAction action, const QEvent& event) {
  const auto& mouse = static_cast<const QMouseEvent&>(event);
  proc.OnMouse({.action = action,
                .button = static_cast<MouseButton>(ButtonsOf(mouse.button()).Bits()),
                .held = ButtonsOf(mouse.buttons()),
                .shift = mouse.modifiers().testFlag(Qt::ShiftModifier),
                .ctrl = mouse.modifiers().testFlag(Qt::ControlModifier),
                .point = FromQt(mouse.position().toPoint())});
  return true;
}

std::optional<ScrollAction> StepOf(int action) {
  switch (action) {
    case QScrollBar::SliderSingleStepSub:
      return ScrollAction::kLineUp;
    case QScrollBar::SliderSingleStepAdd:
      return ScrollAction::kLineDown;
    case QScrollBar::SliderPageStepSub:
      return ScrollAction::kPageUp;
    case QScrollBar::SliderPageStepAdd:
      return ScrollAction::kPageDown;
    case QScrollBar::SliderToMinimum:
      return ScrollAction::kTop;
    case QScrollBar::SliderToMaximum:
      return ScrollAction::kBottom;
    default:
      return std::nullopt;
  }
}

}  // namespace

SurfaceWidget::SurfaceWidget(QWidget* parent) : QWidget(parent) {
  // Qt need not erase the background, since Paint covers the whole area itself.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoMousePropagation);
  setMouseTracking(true);
  MakeBar(ScrollBar::kHorizontal);
  MakeBar(ScrollBar::kVertical);
}

void SurfaceWidget::MakeBar(ScrollBar bar) {
  auto* widget = new QScrollBar(bar == ScrollBar::kVertical ? Qt::Vertical : Qt::Horizontal, this);
  bars_[static_cast<int>(bar)] = widget;
  widget->hide();
  widget->setCursor(Qt::ArrowCursor);
  widget->setAttribute(Qt::WA_NoMousePropagation);
  connect(widget, &QScrollBar::actionTriggered,
          [=, this](int action) { OnBarAction(bar, action); });
  // The end of a drag. While it lasts, OnBarAction reports each move as kTrack.
  connect(widget, &QScrollBar::sliderReleased,
          [=, this] { SendScroll(bar, ScrollAction::kDrop, widget->sliderPosition()); });
}

void SurfaceWidget::OnBarAction(ScrollBar bar, int action) {
  QScrollBar& widget = Bar(bar);
  if (const auto step = StepOf(action)) {
    // Qt has already moved the slider but not yet the value, so this takes the step back: from 10
    // to 11 and back to 10. The procedure decides where the bar goes.
    widget.setSliderPosition(widget.value());
    SendScroll(bar, *step, widget.value());
  } else {
    SendScroll(bar, widget.isSliderDown() ? ScrollAction::kTrack : ScrollAction::kDrop,
               widget.sliderPosition());
  }
}

void SurfaceWidget::SendScroll(ScrollBar bar, ScrollAction action, int position) {
  if (const auto proc = ProcOf(window_)) proc->OnScroll({bar, action, position});
}

// The window's record must already hold its procedure. On the first start window_ is set only
// after OnCreate, so events that arrive during creation are not delivered.
void SurfaceWidget::Start(Window window) {
  const auto proc = ProcOf(window);
  proc->window = window;
  proc->OnCreate();
  window_ = window;
  // An invalid size differs from any client size, so Arrange is sure to send the first OnSize.
  reported_size_ = {};
  Arrange();
}

int SurfaceWidget::Thickness(ScrollBar bar) const {
  int& thickness = thicknesses_[static_cast<int>(bar)];
  // Negative means not measured yet; a change of style or font sets it back to that.
  if (thickness < 0) {
    const QSize hint = Bar(bar).sizeHint();
    thickness = bar == ScrollBar::kHorizontal ? hint.height() : hint.width();
  }
  return thickness;
}

QRect SurfaceWidget::ClientRect() const {
  // Asks whether the bar itself was hidden, not whether it can be seen, so the answer holds before
  // the window is shown. A 200 by 100 widget with a vertical bar 15 wide has a client area of 185
  // by 100.
  const auto taken = [&](ScrollBar bar) { return Bar(bar).isHidden() ? 0 : Thickness(bar); };
  return {0, 0, std::max(0, width() - taken(ScrollBar::kVertical)),
          std::max(0, height() - taken(ScrollBar::kHorizontal))};
}

void SurfaceWidget::Arrange() {
  const QSize client = ClientRect().size();
  Bar(ScrollBar::kHorizontal)
      .setGeometry(0, client.height(), client.width(), height() - client.height());
  Bar(ScrollBar::kVertical)
      .setGeometry(client.width(), 0, width() - client.width(), client.height());
  if (client == reported_size_) return;
  // Stored before OnSize, so that a call back into Arrange with the same size stops at the check
  // above.
  reported_size_ = client;
  Invalidate(ClientRect());
  if (const auto proc = ProcOf(window_)) proc->OnSize(FromQt(client));
}

QImage& SurfaceWidget::Image() {
  // It is asked for before each figure, and stays as it is while a paint lasts.
  if (painting_) return image_;
  const qreal ratio = devicePixelRatio();
  // At least one pixel each way, so that the image is not null for an empty client area. At a
  // ratio of 1.5, 100 by 50 becomes 150 by 75.
  const QSize pixels = ClientRect().size().expandedTo({1, 1}) * ratio;
  if (image_.size() != pixels || image_.devicePixelRatio() != ratio) {
    image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(ratio);
    image_.fill(Qt::white);
    // The new image has lost the old drawing, so everything must be painted again.
    Invalidate(ClientRect());
  }
  return image_;
}

// As one rectangle: Qt takes quadratic time to unite thousands of small ones.
void SurfaceWidget::Changed(const QRect& area) {
  // Figures drawn within OnPaint need no update of their own, as Invalidate has already asked for
  // that area.
  if (!painting_) update(unshown_ |= area);
}

void SurfaceWidget::Invalidate(const QRect& area) {
  // Grows as one bounding rectangle: 10 by 10 squares in opposite corners of a 100 by 100 client
  // make all of it invalid.
  invalid_ |= area & ClientRect();
  update(invalid_);
}

// Returns true only if OnPaint was called. A call from within OnPaint does nothing.
bool SurfaceWidget::Validate() {
  const auto proc = ProcOf(window_);
  if (painting_ || !proc) return false;
  // Must come before invalid_ is taken, since a replaced image invalidates the whole client area.
  QImage& image = Image();
  // Emptied before OnPaint runs, so that what the procedure invalidates meanwhile is kept for the
  // next paint.
  const QRect area = std::exchange(invalid_, {}) & ClientRect();
  if (area.isEmpty()) return false;

  // Filled by hand, since a device context may have a painter open on the image.
  const qreal ratio = image.devicePixelRatio();
  // From logical to image pixels: at 1.5, a 20 by 20 area at (10, 10) becomes 30 by 30 at (15,
  // 15). The cut to the image keeps rounding from writing past its edge.
  const QRect pixels = QRectF(area.topLeft() * ratio, area.size() * ratio).toRect() & image.rect();
  const QRgb background = QColor(proc->Background()).rgb();
  for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
    std::fill_n(reinterpret_cast<QRgb*>(image.scanLine(y)) + pixels.left(), pixels.width(),
                background);
  }
  // While this is set, Image keeps the image as it is and Changed asks for no updates.
  painting_ = area;
  proc->OnPaint(FromQt(area));
  painting_.reset();
  return true;
}

QSize SurfaceWidget::sizeHint() const {
  if (layout()) return QWidget::sizeHint();
  const auto proc = ProcOf(window_);
  return proc ? ToQt(proc->PreferredSize()) : QSize();
}

void SurfaceWidget::Paint(const QRect& area) {
  // Brings the image up to date before it is copied below.
  Validate();
  unshown_ = {};
  QPainter painter(this);
  // Outside the client area only the bars' strips remain, with the corner where they meet.
  if (!ClientRect().contains(area)) painter.fillRect(area, palette().window());
  painter.drawImage(0, 0, image_);
}

bool SurfaceWidget::OnKeyPress(WindowProc& proc, const QKeyEvent& event) {
  if (keys_only_with_focus && !hasFocus()) return false;
  // Left to Qt, which uses Alt for menus and mnemonics.
  if (event.modifiers().testFlag(Qt::AltModifier)) return false;
  const KeyEvent key = KeyEventOf(event);
  if (key.key != Key::kNone && proc.OnKeyDown(key)) return true;
  const QString typed = event.text();
  // Reached only if OnKeyDown did not take the key, so one press is not handled both as a key and
  // as a character.
  return !key.ctrl && typed.size() == 1 && typed[0].isPrint() && proc.OnChar(FromQt(typed)[0]);
}

namespace {

// A window without scroll bars of its own, such as the tab control of a dialog that scrolls,
// hands the wheel to the scroll area around it.
bool PassWheelOn(const QWidget& surface, const QWheelEvent& event) {
  for (QWidget* up = surface.parentWidget(); up && !up->isWindow(); up = up->parentWidget()) {
    auto* area = qobject_cast<QScrollArea*>(up);
    if (!area) continue;
    QWidget* viewport = area->viewport();
    // The local position has to be worked out anew for the viewport, so the event cannot be passed
    // on as it is.
    QWheelEvent passed(viewport->mapFromGlobal(event.globalPosition()), event.globalPosition(),
                       event.pixelDelta(), event.angleDelta(), event.buttons(), event.modifiers(),
                       event.phase(), event.inverted());
    QApplication::sendEvent(viewport, &passed);
    return true;
  }
  return false;
}

}  // namespace

bool SurfaceWidget::OnWheel(const QWheelEvent& event) {
  if (Bar(ScrollBar::kHorizontal).isHidden() && Bar(ScrollBar::kVertical).isHidden()) {
    return PassWheelOn(*this, event);
  }
  const bool sideways = event.modifiers().testFlag(Qt::ShiftModifier);
  // Small turns add up here. With 3 lines to a notch of 120, a turn of 30 adds 90, too little for
  // a line; the next makes 180, which scrolls one line and leaves 60.
  wheel_rest_ += (sideways ? event.angleDelta().transposed() : event.angleDelta()) *
                 QApplication::wheelScrollLines();
  const auto scroll = [this](ScrollBar bar, int& rest) {
    const ScrollAction step = rest > 0 ? ScrollAction::kLineUp : ScrollAction::kLineDown;
    for (int lines = std::abs(rest) / QWheelEvent::DefaultDeltasPerStep; lines > 0; --lines) {
      // The value is read anew for each line, since the procedure may have moved the bar. Lines
      // for a hidden bar are dropped.
      if (!Bar(bar).isHidden()) SendScroll(bar, step, Bar(bar).value());
    }
    rest %= QWheelEvent::DefaultDeltasPerStep;
  };
  scroll(ScrollBar::kHorizontal, wheel_rest_.rx());
  scroll(ScrollBar::kVertical, wheel_rest_.ry());
  return true;
}

bool SurfaceWidget::Deliver(WindowProc& proc, QEvent& event) {
  switch (event.type()) {
    case QEvent::MouseButtonPress:
      return SendMouse(proc, MouseAction::kDown, event);
    case QEvent::MouseButtonRelease:
      return SendMouse(proc, MouseAction::kUp, event);
    case QEvent::MouseButtonDblClick:
      return SendMouse(proc, MouseAction::kDoubleClick, event);
    case QEvent::MouseMove:
      return SendMouse(proc, MouseAction::kMove, event);
    case QEvent::Leave:
      proc.OnMouse({.action = MouseAction::kLeave});
      // Qt gets to handle the leave as well.
      return false;
    case QEvent::Wheel:
      return OnWheel(static_cast<QWheelEvent&>(event));
    case QEvent::KeyPress:
      return OnKeyPress(proc, static_cast<QKeyEvent&>(event));
    case QEvent::KeyRelease:
      return proc.OnKeyUp(KeyEventOf(static_cast<QKeyEvent&>(event)));
    case QEvent::FocusIn:
    case QEvent::FocusOut:
      proc.OnFocus(event.type() == QEvent::FocusIn);
      return true;
    default:
      return false;
  }
}

bool SurfaceWidget::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::Paint:
      Paint(static_cast<QPaintEvent*>(event)->rect());
      return true;
    case QEvent::Resize:
      Arrange();
      break;
    case QEvent::StyleChange:
    case QEvent::FontChange:
      // Must come before Arrange, which measures the bars through ClientRect.
      thicknesses_ = {-1, -1};
      Arrange();
      break;
    case QEvent::EnabledChange:
    case QEvent::PaletteChange:
      Invalidate(ClientRect());
      break;
    default:
      break;
  }
  // A disabled window gets no input but is still painted and arranged above. The shared pointer
  // keeps the procedure alive if the event destroys its window.
  const auto proc = isEnabled() ? ProcOf(window_) : nullptr;
  if (!proc || !Deliver(*proc, *event)) return QWidget::event(event);
  event->accept();
  return true;
}

SurfaceWidget* SurfaceOf(Window window) {
  const WindowRecord* record = RecordOf(window);
  // Null for a window whose client is another kind of widget, such as a native control.
  return record ? dynamic_cast<SurfaceWidget*>(record->client.data()) : nullptr;
}

QImage* SurfaceImage(Window window) {
  SurfaceWidget* surface = SurfaceOf(window);
  // Ask again before each use: a change of size or pixel ratio replaces the contents.
  return surface ? &surface->Image() : nullptr;
}

void SurfaceChanged(Window window, const QRect& area) {
  if (SurfaceWidget* surface = SurfaceOf(window)) surface->Changed(area);
}

QRect SurfaceClip(Window window) {
  const SurfaceWidget* surface = SurfaceOf(window);
  // Without a surface the clip is empty, so nothing may be drawn.
  return surface ? surface->Clip() : QRect();
}
