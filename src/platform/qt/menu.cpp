/*
 * Builds menus as QMenu objects behind numbered handles and turns chosen items and accelerator
 * keys into posted commands. An item keeps its command number in its QAction, where 0 marks
 * separators and popups, and the same number serves to find, enable and check it. Commands and
 * highlights go to the owner of the open context menu, or else to the window with the menu bar.
 * Before a popup of the bar opens, and before an accelerator is carried out, that window's
 * OnInitMenu runs, so that it can bring the items up to date.
 */
#include "platform/menu.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QToolButton>

#include <unordered_map>

#include "platform/qt/art.h"
#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/resource.h"
#include "platform/window.h"

namespace {

// Holds the art name on an action that shows a picture; an action without it shows its text.
constexpr char kPictureProperty[] = "kelva_picture";

// Carries its handle, so that PopupOf can get from a QAction back to a Menu.
class Popup : public QMenu {
 public:
  Menu handle;

 protected:
  // Qt would shrink a picture to the size of an icon; these lie where the text would.
  void paintEvent(QPaintEvent* event) override {
    constexpr int kTextIndent = 28;
    QMenu::paintEvent(event);
    QPainter painter(this);
    for (QAction* action : actions()) {
      const QByteArray name = action->property(kPictureProperty).toByteArray();
      if (name.isEmpty()) continue;
      const QPixmap picture = ArtPixmap(name.toStdString(), devicePixelRatio());
      const QRect item = actionGeometry(action);
      // The pixmap has device pixels, the menu is laid out in logical ones. An item 20 high with a
      // picture of 16 has its centre at 9, and 9 - 8 + 1 puts the picture at 2, with 2 left below.
      const int height = picture.deviceIndependentSize().toSize().height();
      painter.setOpacity(action->isEnabled() ? 1 : 0.35);
      painter.drawPixmap(item.left() + kTextIndent, item.center().y() - height / 2 + 1, picture);
    }
  }
};

// Owns the popups: none gets a parent, so each lives until MenuDestroy. Numbers only count up, so
// the handle of a destroyed menu finds nothing rather than a newer menu.
std::unordered_map<uint32_t, Popup*> g_menus;
uint32_t g_last_number = 0;

// Only the frame has a menu bar.
Window g_bar_window;
Menu g_bar_menu;
Menu g_system_menu;
// Set while MenuTrackPopup runs.
Window g_context_owner;

Window MenuOwner() { return g_context_owner ? g_context_owner : g_bar_window; }

void TellHighlight(int command) {
  if (const auto proc = ProcOf(MenuOwner())) proc->OnMenuSelect(command);
}

void TellOpening(const QMenu& popup) {
  const QMenu* bar = MenuWidget(g_bar_menu);
  // Popups that hang directly in the bar count here; submenus and context menus do not.
  if (!bar || !bar->actions().contains(popup.menuAction())) return;
  if (const auto proc = ProcOf(g_bar_window)) proc->OnInitMenu();
}

// An action without data gives 0.
int CommandOf(const QAction& action) { return action.data().toInt(); }

Menu PopupOf(const QAction& action) {
  const auto* popup = dynamic_cast<const Popup*>(action.menu());
  return popup ? popup->handle : Menu{};
}

QAction* ActionAt(Menu menu, int position) {
  const QMenu* widget = MenuWidget(menu);
  // A position out of range, such as -1, gives null.
  return widget ? widget->actions().value(position) : nullptr;
}

// A command may stand in a menu more than once.
template <typename Visit>
void ForEachAction(const QMenu* menu, int command, const Visit& visit) {
  // Null stands for an item without a submenu and ends the recursion. Command 0 would also match
  // separators and popup titles.
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (CommandOf(*action) == command) visit(*action);
    ForEachAction(action->menu(), command, visit);
  }
}

template <typename Visit>
void ForEachCommandAction(const QMenu* menu, const Visit& visit) {
  if (!menu) return;
  for (QAction* action : menu->actions()) {
    if (QMenu* popup = action->menu()) {
      ForEachCommandAction(popup, visit);
    } else if (const int command = CommandOf(*action); command != 0) {
      visit(*action, command);
    }
  }
}

// An item is checkable just as long as it is checked. The handler in MakeCommandAction builds on
// that: Qt clears the mark of a checked item on a click, and being checkable tells the handler to
// set it again.
void SetChecked(QAction& action, bool checked) {
  action.setCheckable(checked);
  action.setChecked(checked);
}

MenuItem ItemOf(const QAction& action) {
  const std::string picture = action.property(kPictureProperty).toByteArray().toStdString();
  return {.command = CommandOf(action),
          .text = picture.empty() ? PathFromQt(action.text()) : "",
          .picture = picture,
          .popup = PopupOf(action),
          .enabled = action.isEnabled(),
          .checked = action.isChecked()};
}

QAction* MakeCommandAction(QMenu& menu, const MenuItem& item) {
  // Belongs to the menu and goes with it.
  auto* action = new QAction(&menu);
  action->setData(item.command);
  action->setSeparator(item.command == 0);
  QObject::connect(action, &QAction::triggered, [action] {
    action->setChecked(action->isCheckable());  // the mark is the program's to move
    // The owner is looked up when the item is chosen, while the context menu is still running, so
    // the command reaches the window that opened it.
    WinPostCommand(MenuOwner(), {CommandOf(*action)});
  });
  return action;
}

void ShowPicture(QAction& action, const QMenu& menu, const std::string& picture) {
  // Blanks make Qt reserve the room that the picture needs. With blanks 4 wide, a picture of 90
  // gets 90 / 4 + 1 = 23 of them, or 92. At least 1 keeps the division valid.
  const int blank = std::max(1, menu.fontMetrics().horizontalAdvance(' '));
  action.setText(QString(ArtPixmap(picture, 1).width() / blank + 1, ' '));
  action.setProperty(kPictureProperty, QByteArray::fromStdString(picture));
}

Menu MenuFromItems(const ResNode& items) {
  const Menu menu = MenuCreate();
  for (const ResNode& item : items.items) {
    // Position -1 appends, which keeps the order of the resource. A submenu is complete before it
    // is inserted.
    MenuInsert(menu, -1,
               {.command = item["id"].Int(),
                .text = item["text"].text,
                .popup = item["items"] ? MenuFromItems(item["items"]) : Menu{}});
  }
  return menu;
}

struct Accelerator {
  QKeyCombination key;
  int command = 0;
};

Window g_accelerator_window;
std::vector<Accelerator> g_accelerators;

// Edit fields claim the keys that they use by accepting this event.
bool FocusWantsKey(const QKeyEvent& event) {
  QWidget* focus = QApplication::focusWidget();
  if (!focus) return false;
  QKeyEvent question(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
  // Events start out accepted, so the mark has to be cleared for the answer to mean anything.
  question.ignore();
  QApplication::sendEvent(focus, &question);
  return question.isAccepted();
}

}  // namespace

QMenu* MenuWidget(Menu menu) {
  const auto found = g_menus.find(menu.number);
  return found == g_menus.end() ? nullptr : found->second;
}

Menu MenuCreate() {
  auto* popup = new Popup;
  popup->handle = Menu{++g_last_number};
  g_menus[popup->handle.number] = popup;
  QObject::connect(popup, &QMenu::aboutToShow, [popup] { TellOpening(*popup); });
  // Command 0 tells the owner that nothing is highlighted any more.
  QObject::connect(popup, &QMenu::aboutToHide, [] { TellHighlight(0); });
  QObject::connect(popup, &QMenu::hovered, [](QAction* item) { TellHighlight(CommandOf(*item)); });
  return popup->handle;
}

Menu MenuCreateFromResource(std::string_view name) {
  const ResNode& items = ResLoad("menu", name);
  return items ? MenuFromItems(items) : Menu{};
}

void MenuDestroy(Menu menu) {
  QMenu* widget = MenuWidget(menu);
  if (!widget) return;
  // Submenus go first, while the parent's actions can still be read.
  for (const QAction* action : widget->actions()) MenuDestroy(PopupOf(*action));
  g_menus.erase(menu.number);
  // Deferred, because the call may come from one of the menu's own signals. The handle is dead at
  // once.
  widget->deleteLater();
}

int MenuCount(Menu menu) {
  const QMenu* widget = MenuWidget(menu);
  return widget ? static_cast<int>(widget->actions().size()) : 0;
}

MenuItem MenuItemAt(Menu menu, int position) {
  const QAction* action = ActionAt(menu, position);
  return action ? ItemOf(*action) : MenuItem{};
}

void MenuInsert(Menu menu, int position, const MenuItem& item) {
  QMenu* widget = MenuWidget(menu);
  if (!widget) return;
  const QMenu* popup = MenuWidget(item.popup);
  // A popup brings its own action along; a plain item gets a new one.
  QAction* action = popup ? popup->menuAction() : MakeCommandAction(*widget, item);
  action->setText(ToQt(item.text));
  // Has to follow setText, whose text it replaces with blanks.
  if (!item.picture.empty()) ShowPicture(*action, *widget, item.picture);
  action->setEnabled(item.enabled);
  SetChecked(*action, item.checked);
  // A null action as the place makes Qt append.
  widget->insertAction(ActionAt(menu, position), action);
}

void MenuRemoveAt(Menu menu, int position) {
  QAction* action = ActionAt(menu, position);
  if (!action) return;
  MenuWidget(menu)->removeAction(action);
  if (const Menu popup = PopupOf(*action)) {
    // The popup owns its title action, so destroying the popup disposes of both.
    MenuDestroy(popup);
  } else {
    action->deleteLater();
  }
}

std::optional<MenuItem> MenuFind(Menu menu, int command) {
  std::optional<MenuItem> item;
  // If the command occurs more than once, the last one visited is returned.
  ForEachAction(MenuWidget(menu), command, [&](QAction& action) { item = ItemOf(action); });
  return item;
}

void MenuSetEnabled(Menu menu, int command, bool enabled) {
  ForEachAction(MenuWidget(menu), command, [&](QAction& action) { action.setEnabled(enabled); });
}

void MenuSetChecked(Menu menu, int command, bool checked) {
  ForEachAction(MenuWidget(menu), command, [&](QAction& action) { SetChecked(action, checked); });
}

void MenuUpdateItems(Menu menu, const std::function<MenuItemState(int command)>& state) {
  ForEachCommandAction(MenuWidget(menu), [&](QAction& action, int command) {
    const MenuItemState wanted = state(command);
    // A state that is left empty keeps what the item has.
    if (wanted.enabled) action.setEnabled(*wanted.enabled);
    if (wanted.checked) SetChecked(action, *wanted.checked);
  });
}

void WinSetMenu(Window window, Menu menu) {
  auto* frame = WidgetOf<QMainWindow>(window);
  if (!frame || (window == g_bar_window && menu == g_bar_menu)) return;
  g_bar_window = window;
  g_bar_menu = menu;
  // Takes the titles off the bar without deleting them; their popups still own them.
  frame->menuBar()->clear();
  // The bar gets the titles that the menu holds at this moment.
  if (const QMenu* widget = MenuWidget(menu)) frame->menuBar()->addActions(widget->actions());
}

Menu WinMenu(Window window) { return window == g_bar_window ? g_bar_menu : Menu{}; }

Menu WinSystemMenu(Window window) {
  auto* frame = WidgetOf<QMainWindow>(window);
  if (!frame) return {};
  // There is one system menu. It is made for the first frame that asks and returned from then on,
  // until that frame is destroyed.
  if (MenuWidget(g_system_menu)) return g_system_menu;
  g_system_menu = MenuCreate();
  auto* button = new QToolButton;
  button->setIcon(frame->windowIcon());
  button->setAutoRaise(true);
  // Clicking the button must not take the focus from the field in use.
  button->setFocusPolicy(Qt::NoFocus);
  button->setPopupMode(QToolButton::InstantPopup);
  button->setStyleSheet("QToolButton::menu-indicator { image: none; }");
  button->setMenu(MenuWidget(g_system_menu));
  frame->menuBar()->setCornerWidget(button, Qt::TopLeftCorner);
  // A tool button does not own its menu, so the menu has to be destroyed separately.
  QObject::connect(frame, &QObject::destroyed, [] { MenuDestroy(g_system_menu); });
  return g_system_menu;
}

void MenuTrackPopup(Menu popup, Point screen, Window owner) {
  QMenu* widget = MenuWidget(popup);
  if (!widget) return;
  // exec runs a loop of its own and returns when the menu has closed. Keeping the outer owner lets
  // a second popup open from within the first.
  const Window outer = std::exchange(g_context_owner, owner);
  widget->exec(ToQt(screen));
  g_context_owner = outer;
}

void WinSetAccelerators(Window window, AcceleratorsId table) {
  g_accelerator_window = window;
  g_accelerators.clear();
  for (const ResNode& entry : ResLoad("accelerators", std::to_string(int(table))).items) {
    // Of a sequence of several keys, the first combination counts.
    g_accelerators.push_back({QKeySequence(ToQt(entry["key"].text))[0], entry["id"].Int()});
  }
}

// True means that the key is used up and must not reach a widget. Works while the accelerator
// window is the active one and no popup or modal dialog is open.
bool AcceleratorsTranslate(const QKeyEvent& event) {
  const Window window = g_accelerator_window;
  const auto proc = ProcOf(window);
  if (!proc || QApplication::activePopupWidget() || QApplication::activeModalWidget() ||
      QApplication::activeWindow() != WidgetOf(window)) {
    return false;
  }
  // Enter on the keypad has a code and a modifier of its own; with both levelled out it matches an
  // entry for Return.
  const Qt::Key code = event.key() == Qt::Key_Enter ? Qt::Key_Return : Qt::Key(event.key());
  const QKeyCombination key(event.modifiers() & ~Qt::KeypadModifier, code);
  const auto found = std::ranges::find(g_accelerators, key, &Accelerator::key);
  // The focus is asked after a match is found, so other keys cost no extra event.
  if (found == g_accelerators.end() || FocusWantsKey(event)) return false;
  // In the middle of a drag a command would pull the symbols from under the mouse.
  if (QApplication::mouseButtons() != Qt::NoButton && WinCapture()) return true;

  // Copied before OnInitMenu, which could load another table and leave the iterator dangling.
  const int command = found->command;
  proc->OnInitMenu();
  const auto item = MenuFind(WinMenu(window), command);
  // A command that stands in no menu is posted too. A disabled one is dropped, but its key is
  // still used up.
  if (!item || item->enabled) WinPostCommand(window, {command});
  return true;
}
