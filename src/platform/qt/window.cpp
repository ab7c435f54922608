/*
 * Carries out the window calls of the program on Qt widgets. A handle leads to a record with the
 * outer widget, the client widget inside it and the window's procedure; for a plain child the two
 * widgets are the same. WinCreate builds the widgets, fills in the record and only then starts the
 * surface, which brings in the procedure. As a procedure may destroy windows, handles are looked
 * up afresh after such calls. A close from the user is posted as WinClose, which asks the
 * procedure, and WinDestroy takes down the children, the record and at last the widget.
 */
#include "platform/window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QLayout>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QTimer>

#include "platform/loop.h"
#include "platform/mdi.h"
#include "platform/qt/art.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/qt/surface_widget.h"

namespace {

Window g_capture;

// Leaves closing to the procedure. The question is posted, since the answer may delete the widget.
class CloseGuard : public QObject {
 public:
  // The guard is a child of the widget that it watches, and so is deleted along with it.
  CloseGuard(QWidget* widget, Window window) : QObject(widget), window_(window) {
    widget->installEventFilter(this);
  }

  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::Close) return false;
    // Ignoring the event tells Qt that the close was refused; returning true keeps the widget from
    // seeing it and accepting it after all.
    event->ignore();
    // The closure holds the handle and not the guard, which may be gone by the time it runs.
    LoopPost(window_, [window = window_] { WinClose(window); });
    return true;
  }

 private:
  Window window_;
};

// Qt would give it the focus whenever the frame comes to the front again, and so activate the
// window that it lies in.
class Palette : public QMdiSubWindow {
 public:
  using QMdiSubWindow::QMdiSubWindow;

 protected:
  bool event(QEvent* event) override {
    const bool activation = event->type() == QEvent::WindowActivate;
    return activation ? QWidget::event(event) : QMdiSubWindow::event(event);
  }
};

QWidget* ClientOf(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->client.data() : nullptr;
}

QWidget* MakeTopLevel(const WinSpec& spec, SurfaceWidget* surface) {
  auto* frame = new QMainWindow(spec.parent ? OwnerWidget(spec.parent) : nullptr, Qt::Window);
  frame->setCentralWidget(surface);
  // A main window would otherwise offer a menu of its own for tool bars and docks.
  frame->setContextMenuPolicy(Qt::NoContextMenu);
  frame->setGeometry(ToQt(spec.rect));
  return frame;
}

QWidget* MakePalette(const WinSpec& spec, SurfaceWidget* surface) {
  auto* palette =
      new Palette(ClientOf(spec.parent), Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  palette->setSystemMenu(nullptr);
  palette->setWidget(surface);
  palette->setFocusPolicy(Qt::NoFocus);
  // Clicks that the palette does not use would otherwise go on to the client widget that it lies
  // on.
  palette->setAttribute(Qt::WA_NoMousePropagation);
  // A widget without a cursor of its own shows that of its parent.
  palette->setCursor(Qt::ArrowCursor);
  palette->setAutoFillBackground(true);
  // The rectangle gives the size of the inside, and the frame is added to it. An inside of 100 by
  // 60 with margins of 4 left, right and below and 24 above makes a palette of 108 by 88. The
  // style has to be applied first, since the margins depend on it.
  surface->setFixedSize(spec.rect.Width(), spec.rect.Height());
  palette->ensurePolished();
  palette->setFixedSize(surface->size().grownBy(palette->contentsMargins()));
  palette->move(spec.rect.left, spec.rect.top);
  return palette;
}

// Returns the widget that stands for the window to the outside. Only where this is the surface
// itself does WinCreate do without a close guard.
QWidget* MakeOuterWidget(const WinSpec& spec, SurfaceWidget* surface) {
  switch (spec.kind) {
    case WinKind::kTopLevel:
      return MakeTopLevel(spec, surface);
    case WinKind::kPalette:
      return MakePalette(spec, surface);
    case WinKind::kMdiChild:
      return MdiAddChild(spec.parent, surface);
    case WinKind::kChild:
      break;
  }
  surface->setParent(ClientOf(spec.parent));
  surface->setGeometry(ToQt(spec.rect));
  return surface;
}

// Qt tells a hidden widget of its new size only when it shows; the program asks at once.
void ApplySize(Window window) {
  // The window must exist; the callers see to that.
  QWidget* widget = WidgetOf(window);
  if (QLayout* layout = widget->layout(); layout && !widget->isVisible()) {
    layout->invalidate();
    layout->activate();
  }
  if (SurfaceWidget* surface = SurfaceOf(window)) surface->Arrange();
}

// A window manager gives the keyboard back to the window that a closing one lay above. Without
// one nobody does, and the keys that follow would go nowhere. The click that closes a window may
// have asked the window system to activate it, and the answer may still be on its way: the owner
// asks after it also when it is still the active one itself. The keyboard is taken from no other
// window, nor from another program, nor for a window that was not showing.
void Hide(QWidget& widget) {
  // Both the owner and the active window are found out before hiding, because afterwards the
  // widget no longer counts as visible and Qt may already name another active window.
  QWidget* owner = widget.isWindow() && widget.isVisible() ? widget.parentWidget() : nullptr;
  const QWidget* active = QApplication::activeWindow();
  widget.hide();
  if (!owner || !owner->isVisible() || !active) return;
  if (active == &widget || active == owner->window()) owner->window()->activateWindow();
}

// The name is the key by which a timer is found again: timer 3 is the object "timer 3".
QString TimerName(int timer) { return QString("timer %1").arg(timer); }

QTimer* TimerOf(Window window, int timer) {
  const QWidget* widget = WidgetOf(window);
  // Only direct children are searched, since the widgets of child windows lie below this one and
  // may have timers with the same number.
  return widget ? widget->findChild<QTimer*>(TimerName(timer), Qt::FindDirectChildrenOnly)
                : nullptr;
}

}  // namespace

Window WinCreate(const WinSpec& spec, std::shared_ptr<WindowProc> proc) {
  if (spec.kind != WinKind::kTopLevel && !WinExists(spec.parent)) return {};
  auto* surface = new SurfaceWidget(nullptr);
  QWidget* widget = MakeOuterWidget(spec, surface);
  // The reference serves only to fill in the record. From there on the handle is used, as later
  // calls may change the records.
  WindowRecord& record = RecordAdd(spec.parent, widget, surface);
  const Window window = record.handle;
  record.id = spec.id;
  record.class_name = spec.class_name;
  record.proc = std::move(proc);

  const bool focusable = spec.focusable || spec.kind == WinKind::kMdiChild;
  surface->setFocusPolicy(focusable ? Qt::StrongFocus : Qt::NoFocus);
  if (widget != surface) new CloseGuard(widget, window);
  if (!spec.icon.empty()) widget->setWindowIcon(ArtIcon(spec.icon));
  // Text and size are in place before the surface starts, so that the procedure can ask for them
  // in its first call.
  WinSetText(window, spec.text);
  ApplySize(window);

  surface->Start(window);
  WinShow(window, spec.visible);
  if (spec.kind == WinKind::kMdiChild) MdiActivate(window);
  // The procedure may have destroyed the window while it was being started, shown or activated;
  // the caller then gets an empty handle.
  return WinExists(window) ? window : Window{};
}

// The procedure hears of the end while its window and children still exist. The children follow,
// each in the same way, and then the record and the widget go.
void WinDestroy(Window window) {
  WindowRecord* record = RecordOf(window);
  if (!record || record->dying) return;
  // This copy keeps the procedure alive after the record is removed. The guarded pointer below
  // turns null if the widget is deleted on the way.
  const auto proc = record->proc;
  const QPointer<QWidget> widget = record->widget;
  // Set before the procedure is called: if it destroys the same window again from OnDestroy, that
  // call returns at once.
  record->dying = true;
  if (proc) proc->OnDestroy();
  for (Window child : WinChildren(window)) WinDestroy(child);

  // The parent is read from the record, so it must be fetched before the record is removed.
  const Window parent = WinParent(window);
  RecordRemove(window);
  if (!widget) return;
  if (auto* child = qobject_cast<QMdiSubWindow*>(widget); child && child->mdiArea()) {
    MdiRemoveChild(parent, child);
  }
  Hide(*widget);
  // Not deleted at once, since this may run within an event of this very widget.
  widget->deleteLater();
}

// False only when the procedure refuses. A window that is already gone counts as closed, so a
// posted close that comes late does no harm.
bool WinClose(Window window) {
  const auto proc = ProcOf(window);
  if (proc && !proc->OnClose()) return false;
  WinDestroy(window);
  return true;
}

bool WinExists(Window window) { return WidgetOf(window) != nullptr; }

// The pointer does not own the procedure, and holds only as long as the record does.
WindowProc* WinProc(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->proc.get() : nullptr;
}

Window WinParent(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->parent : Window{};
}

std::vector<Window> WinChildren(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->children : std::vector<Window>{};
}

int WinId(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->id : 0;
}

std::string WinClassName(Window window) {
  const WindowRecord* record = RecordOf(window);
  return record ? record->class_name : "";
}

void WinSetToolTip(Window window, std::string_view text) {
  if (QWidget* widget = WidgetOf(window)) widget->setToolTip(ToQt(text));
}

namespace {

// A label shared with a control that stands in the same place follows the one that is shown.
bool PartnerShown(const WindowRecord& record) {
  // Asks whether the partner was hidden itself, not whether it is on the screen, so that the
  // answer is right before the dialog is shown.
  const QWidget* partner = WidgetOf(record.label_partner);
  return partner && !partner->isHidden();
}

}  // namespace

void WinShow(Window window, bool show) {
  if (!WinExists(window)) return;
  const WindowRecord& record = *RecordOf(window);
  // When one of two controls is hidden while the other is shown, the label stays.
  if (record.label) record.label->setVisible(show || PartnerShown(record));
  if (auto* label = qobject_cast<QLabel*>(record.label.data());
      label && record.label_partner && show) {
    // The label's shortcut key then leads to the control that is now shown.
    label->setBuddy(record.widget);
  }
  if (show && qobject_cast<QMdiSubWindow*>(record.widget)) record.widget->raise();
  if (show) {
    record.widget->show();
  } else {
    Hide(*record.widget);
  }
}

bool WinIsVisible(Window window) {
  const QWidget* widget = WidgetOf(window);
  if (!widget) return false;
  // A child counts as visible when neither it nor a widget between it and its window is hidden,
  // even if that window is not showing yet.
  return widget->isWindow() ? widget->isVisible() : widget->isVisibleTo(widget->window());
}

void WinEnable(Window window, bool enable) {
  if (!WinExists(window)) return;
  const ProgramChange change;
  const WindowRecord& record = *RecordOf(window);
  // While this control is hidden and its partner shown, the label belongs to the partner and keeps
  // its state. If neither is shown, it follows this call.
  if (record.label && (!record.widget->isHidden() || !PartnerShown(record))) {
    record.label->setEnabled(enable);
  }
  record.widget->setEnabled(enable);
}

bool WinIsEnabled(Window window) { return WinExists(window) && WidgetOf(window)->isEnabled(); }

void WinMaximize(Window window) {
  if (QWidget* widget = WidgetOf(window)) widget->showMaximized();
}

void WinRaise(Window window) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  // Only the minimized state is taken away, so a maximized window comes back maximized.
  widget->setWindowState(widget->windowState() & ~Qt::WindowMinimized);
  widget->raise();
  if (widget->isWindow()) widget->activateWindow();
}

Rect WinRect(Window window) {
  const QWidget* widget = WidgetOf(window);
  if (!widget) return {};
  if (widget->isWindow()) return FromQt(widget->geometry());
  // Position in the client area of the parent window. Qt may have put other widgets in between, so
  // the widget's own geometry would not do.
  const QPoint corner = widget->mapTo(ClientOf(WinParent(window)), QPoint());
  return FromQt(QRect(corner, widget->size()));
}

void WinMove(Window window, const Rect& rect) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  // Qt wants the position within the parent widget, the caller gives it within the parent's client
  // area. If the widget is at 5, 25 for Qt and at 10, 40 for the caller, the shift is -5, -15, and
  // a move to 100, 100 becomes 95, 85. For a window of its own the shift is zero.
  widget->setGeometry(
      ToQt(rect).translated(widget->geometry().topLeft() - ToQt(WinRect(window)).topLeft()));
  // The change of size may reach the procedure, which may destroy the window.
  if (WinExists(window)) ApplySize(window);
}

Rect WinClientRect(Window window) {
  if (const SurfaceWidget* surface = SurfaceOf(window)) return FromQt(surface->ClientRect());
  const QWidget* client = ClientOf(window);
  return client ? FromQt(client->rect()) : Rect{};
}

Point WinToScreen(Window window, Point point) {
  const QWidget* client = ClientOf(window);
  return client ? FromQt(client->mapToGlobal(ToQt(point))) : point;
}

void WinSetFocus(Window window) {
  const ProgramChange change;
  if (QWidget* client = ClientOf(window)) client->setFocus();
}

Window WinFocus() { return qApp ? HandleOf(QApplication::focusWidget()) : Window{}; }

// Qt itself sends a window all mouse events from a press to its release, which is all that a
// capture has to do. Not grabbing more means that a dialog can open at any point of a gesture.
void WinSetCapture(Window window) { g_capture = window; }
void WinReleaseCapture() { g_capture = {}; }
// The handle may outlive its window, since WinDestroy does not clear it; a capture by a destroyed
// window reads as none.
Window WinCapture() { return WinExists(g_capture) ? g_capture : Window{}; }

void WinInvalidate(Window window) { WinInvalidate(window, WinClientRect(window)); }

void WinInvalidate(Window window, const Rect& area) {
  if (SurfaceWidget* surface = SurfaceOf(window)) {
    surface->Invalidate(ToQt(area));
  } else if (QWidget* client = ClientOf(window)) {
    for (QWidget* part : client->findChildren<QWidget*>()) part->update();
    client->update();
  }
}

void WinUpdate(Window window) {
  QWidget* client = ClientOf(window);
  if (!client || !client->isVisible()) return;
  SurfaceWidget* surface = SurfaceOf(window);
  // A surface is first painted by the procedure into its image and then shown at once. If nothing
  // was invalid, the screen is left alone. Standard widgets are simply repainted.
  if (!surface || surface->Validate()) client->repaint();
}

void WinShowScrollBar(Window window, ScrollBar bar, bool show) {
  SurfaceWidget* surface = SurfaceOf(window);
  if (!surface) return;
  surface->Bar(bar).setVisible(show);
  // The bar takes its room from the client area, so the surface must be laid out again.
  surface->Arrange();
}

bool WinHasScrollBar(Window window, ScrollBar bar) {
  const SurfaceWidget* surface = SurfaceOf(window);
  return surface && !surface->Bar(bar).isHidden();
}

void WinSetScrollRange(Window window, ScrollBar bar, int min, int max, int page) {
  const SurfaceWidget* surface = SurfaceOf(window);
  if (!surface) return;
  surface->Bar(bar).setRange(min, max);
  surface->Bar(bar).setPageStep(page);
}

// Qt keeps the position within the range, so a wider range must be set first: with 0 to 50, a
// position of 80 ends up as 50.
void WinSetScrollPos(Window window, ScrollBar bar, int position) {
  if (const SurfaceWidget* surface = SurfaceOf(window)) surface->Bar(bar).setValue(position);
}

#ifndef NDEBUG
int WinScrollPos(Window window, ScrollBar bar) {
  const SurfaceWidget* surface = SurfaceOf(window);
  return surface ? surface->Bar(bar).value() : 0;
}
#endif

// Setting a timer that exists restarts it with the new interval. It fires repeatedly until it is
// killed or the widget is deleted.
void WinSetTimer(Window window, int timer, int milliseconds) {
  if (!WinExists(window)) return;
  QTimer* clock = TimerOf(window, timer);
  if (!clock) {
    clock = new QTimer(WidgetOf(window));
    clock->setObjectName(TimerName(timer));
    QObject::connect(clock, &QTimer::timeout, [window, timer] {
      // The procedure is looked up at each tick, as the widget and its timers live on for a while
      // after the record is removed.
      if (const auto proc = ProcOf(window)) proc->OnTimer(timer);
    });
  }
  clock->start(milliseconds);
}

void WinKillTimer(Window window, int timer) {
  // The stopped timer is kept, and WinSetTimer finds it again, so its signal is connected only
  // once.
  if (QTimer* clock = TimerOf(window, timer)) clock->stop();
}

void WinSetCursor(Window window, std::string_view cursor) {
  if (QWidget* client = ClientOf(window)) client->setCursor(ArtCursor(cursor));
}

WaitCursor::WaitCursor() {
  // Qt stacks these cursors, so with nested waits the previous one returns only when the last has
  // ended. Each object must therefore take away exactly the one that it set.
  if (qApp) QApplication::setOverrideCursor(Qt::WaitCursor);
}

WaitCursor::~WaitCursor() {
  if (qApp) QApplication::restoreOverrideCursor();
}

bool WinSendCommand(Window window, const Command& command) {
  const auto proc = ProcOf(window);
  return proc && proc->OnCommand(command);
}

void WinPostCommand(Window window, const Command& command) {
  // The closure has its own copy of the command, because the caller's may be gone when it runs.
  // The procedure's answer is dropped.
  LoopPost(window, [=] { WinSendCommand(window, command); });
}
