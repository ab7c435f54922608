/*
 * Hosts child windows inside a frame and keeps its own account of which one is active. Activation
 * arrives from Qt's signal or from MdiActivate and meets in SetActive, which tells the child that
 * loses, then the frame, then the child that wins. MdiCreateClient comes first and MdiAddChild
 * after it; a child whose handle has no proc yet is passed over by SetActive. The window list in
 * the menu is built anew each time its popup opens.
 */
#include "platform/mdi.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QResizeEvent>

#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace {

class MdiArea : public QMdiArea {
 public:
  explicit MdiArea(QWidget* parent) : QMdiArea(parent) {
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setActivationOrder(QMdiArea::ActivationHistoryOrder);
    // Qt reports "none" whenever the frame loses the focus; the program's active child stays.
    connect(this, &QMdiArea::subWindowActivated, [this](QMdiSubWindow* child) {
      if (child) SetActive(HandleOf(child));
    });
  }

  Window active() const { return active_; }

  void SetActive(Window child) {
    if (child == active_ || !ProcOf(child)) return;
    // The new child is stored before anyone is told, so a callback that asks for the active child
    // gets the new one, and a nested call for the same child returns at once.
    if (const auto proc = ProcOf(std::exchange(active_, child))) proc->OnMdiActivate(false);
    if (const auto frame = ProcOf(WinParent(HandleOf(this)))) frame->OnMdiChange();
    if (const auto proc = ProcOf(child)) proc->OnMdiActivate(true);
  }

  void SetWindowMenu(QMenu* popup) {
    // One popup at a time carries the list; a null popup just ends the listing.
    disconnect(listing_);
    if (!popup) return;
    listing_ = connect(popup, &QMenu::aboutToShow, this, [=, this] { ListWindows(*popup); });
  }

 protected:
  // A frame that comes to the front without a focus would give it to its first child.
  bool event(QEvent* event) override {
    const bool handled = QMdiArea::event(event);
    QWidget* child = event->type() == QEvent::WindowActivate ? WidgetOf(active_) : nullptr;
    if (!child) return handled;
    const QWidget* focus = window()->focusWidget();
    // The focus stays if it is already somewhere visible inside the active child. Otherwise the
    // child gets it and is told once more that it is active, so that it can place the focus
    // itself.
    if (!focus || !focus->isVisible() || !child->isAncestorOf(focus)) {
      child->setFocus();
      if (const auto proc = ProcOf(active_)) proc->OnMdiActivate(true);
    }
    return handled;
  }

  // A child that fills the area goes on filling it.
  void resizeEvent(QResizeEvent* event) override {
    // Compares with the area's former rectangle: when 800 by 600 becomes 1000 by 700, a child of
    // exactly 800 by 600 at the origin grows, and one that was moved or sized stays. Maximised
    // children are left to Qt.
    const QRect before = std::exchange(filled_, rect());
    for (QMdiSubWindow* child : subWindowList()) {
      if (child->geometry() == before && !child->isMaximized()) child->setGeometry(filled_);
    }
    QMdiArea::resizeEvent(event);
  }

 private:
  void ListWindows(QMenu& popup) {
    // An entry that went away with its menu is a null QPointer by now, and deleting null does
    // nothing.
    for (QAction* entry : std::exchange(entries_, {})) delete entry;
    // The separator is entry 0, so the size of the list gives the first child number 1.
    entries_.push_back(popup.addSeparator());
    for (Window child : WinChildren(HandleOf(this))) {
      // A doubled ampersand is shown as one, where a single one would become a mnemonic.
      const QString title = WidgetOf(child)->windowTitle().trimmed().replace("&", "&&");
      QAction* entry = popup.addAction(QString("&%1 ").arg(entries_.size()) + title);
      entry->setCheckable(true);
      entry->setChecked(child == active_);
      connect(entry, &QAction::triggered, [child] { MdiActivate(child); });
      entries_.push_back(entry);
    }
  }

  Window active_;
  QRect filled_;
  QMetaObject::Connection listing_;
  std::vector<QPointer<QAction>> entries_;
};

}  // namespace

Window MdiCreateClient(Window frame) {
  auto* area = new MdiArea(RecordOf(frame)->client);
  // A widget added to a parent that is already on screen stays hidden until it is shown.
  area->show();
  return RecordAdd(frame, area).handle;
}

QWidget* MdiAddChild(Window client, QWidget* content) {
  constexpr QSize kSmallest(120, 60);
  auto* area = WidgetOf<MdiArea>(client);
  auto* child = new QMdiSubWindow;
  content->setMinimumSize(kSmallest);
  child->setWidget(content);
  area->addSubWindow(child);
  // An accepted close hides the child but does not delete it.
  child->setAttribute(Qt::WA_DeleteOnClose, false);
  // Filling the area exactly makes the child follow its size in resizeEvent.
  child->setGeometry(area->rect());
  // Close is the last item. Qt also gives it Ctrl+W, which the program's menus use.
  child->systemMenu()->actions().constLast()->setShortcut(Qt::CTRL | Qt::Key_F4);
  return child;
}

void MdiRemoveChild(Window client, QMdiSubWindow* child) {
  QMdiArea* area = child->mdiArea();
  const bool was_maximized = child->isMaximized();
  // A maximised child has to take its buttons out of the menu bar first.
  if (was_maximized) child->showNormal();
  // Takes the child out without deleting it; the caller still has it.
  area->removeSubWindow(child);
  const auto others = area->subWindowList(QMdiArea::ActivationHistoryOrder);
  // The history ends with the child used last. It is activated just if the recorded active child
  // no longer exists, so the handle of the removed child has to be dead by now.
  if (!others.empty() && !MdiActiveChild(client)) MdiActivate(HandleOf(others.back()));
  if (was_maximized) WinMaximize(MdiActiveChild(client));
  // Needed even if SetActive has told the frame, since removing an inactive child does not pass
  // through there.
  if (const auto frame = ProcOf(WinParent(client))) frame->OnMdiChange();
}

std::vector<Window> MdiChildren(Window client) { return WinChildren(client); }

std::vector<Window> MdiChildrenFrontFirst(Window client) {
  const auto* area = WidgetOf<MdiArea>(client);
  if (!area) return {};
  std::vector<Window> children;
  for (QMdiSubWindow* child : area->subWindowList(QMdiArea::ActivationHistoryOrder)) {
    // Inserting in front reverses the history: children activated as A, B, C come out as C, B, A.
    if (WinExists(HandleOf(child))) children.insert(children.begin(), HandleOf(child));
  }
  return children;
}

Window MdiActiveChild(Window client) {
  const auto* area = WidgetOf<MdiArea>(client);
  return area && WinExists(area->active()) ? area->active() : Window{};
}

void MdiActivate(Window child) {
  auto* widget = WidgetOf<QMdiSubWindow>(child);
  auto* area = WidgetOf<MdiArea>(WinParent(child));
  if (!widget || !area) return;
  if (widget->isMinimized()) widget->showNormal();
  area->setActiveSubWindow(widget);
  // Does nothing if Qt's signal has already led here, but Qt sends none for a child that it holds
  // active anyway.
  area->SetActive(child);
}

// A maximised child stays maximised.
void MdiRestore(Window child) {
  if (QWidget* widget = WidgetOf(child); widget && widget->isMinimized()) widget->showNormal();
}

void MdiKeepInSight(Window child, Size smallest) {
  auto* widget = WidgetOf<QMdiSubWindow>(child);
  if (!widget) return;
  // With the customise hint Qt adds no buttons of its own, so the child has neither a minimise nor
  // a close button.
  widget->setWindowFlags(Qt::SubWindow | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint);
  widget->widget()->setMinimumSize(smallest.width, smallest.height);
}

void MdiTile(Window client) {
  if (auto* area = WidgetOf<MdiArea>(client)) area->tileSubWindows();
}

void MdiCascade(Window client) {
  auto* area = WidgetOf<MdiArea>(client);
  if (!area) return;
  area->cascadeSubWindows();
  // Qt gives each its size hint, which a diagram does not have.
  for (QMdiSubWindow* child : area->subWindowList()) {
    // In an area of 800 by 600 each becomes 600 by 450, at the place that the cascade gave it.
    if (!child->isMinimized()) child->resize(area->size() * 3 / 4);
  }
}

void MdiArrangeIcons(Window client) {
  const auto* area = WidgetOf<MdiArea>(client);
  if (!area) return;
  // The bottom left corner of the next icon. In a viewport of 500 by 400, icons of 160 by 30 go to
  // x 0, 160 and 320 at y 370; the fourth would end at 640 and starts a new row at y 340.
  QPoint corner(0, area->viewport()->height());
  for (QMdiSubWindow* child : area->subWindowList()) {
    if (!child->isMinimized()) continue;
    // An icon wider than the viewport still gets its place at the left edge instead of moving up
    // for nothing.
    if (corner.x() > 0 && corner.x() + child->width() > area->viewport()->width()) {
      corner = {0, corner.y() - child->height()};
    }
    child->move(corner.x(), corner.y() - child->height());
    corner.rx() += child->width();
  }
}

void MdiSetWindowMenu(Window client, Menu popup) {
  if (auto* area = WidgetOf<MdiArea>(client)) area->SetWindowMenu(MenuWidget(popup));
}
