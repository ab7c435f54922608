#include "platform/dialog.h"

#include <QApplication>
#include <QBoxLayout>
#include <QClipboard>
#include <QEventLoop>
#include <QGridLayout>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>

#include <optional>

#include "platform/qt/art.h"
#include "platform/qt/convert.h"
#include "platform/qt/dialog_layout.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace {

constexpr int kMargin = 12;

class DialogWidget : public QWidget {
 public:
  using QWidget::QWidget;

  void End(int value) {
    result_ = value;
    loop_.quit();
  }

  int RunModal() {
    if (!result_) {
      show();
      activateWindow();
    }
    if (!result_) loop_.exec(QEventLoop::DialogExec);
    return result_.value_or(0);
  }

  QPushButton* DefaultButton() const {
    for (QPushButton* button : findChildren<QPushButton*>()) {
      if (button->isDefault() && WinParent(HandleOf(button)) == window) return button;
    }
    return nullptr;
  }

  Window window;

 protected:
  void keyPressEvent(QKeyEvent* event) override { event->setAccepted(OnKey(KeyEventOf(*event))); }

  void closeEvent(QCloseEvent* event) override {
    event->ignore();
    WinPostCommand(window, {id::kCancel});
  }

  void resizeEvent(QResizeEvent*) override {
    if (const auto proc = ProcOf(window)) proc->OnSize(FromQt(size()));
  }

  // Also reached when the dialog is destroyed with its owner.
  void hideEvent(QHideEvent*) override {
    if (!WinExists(window)) loop_.quit();
  }

 private:
  bool OnKey(const KeyEvent& key) {
    const auto proc = ProcOf(window);
    if (!proc || key.key == Key::kNone) return false;
    if (proc->OnKeyDown(key)) return true;
    switch (key.key) {
      case Key::kEnter:
        PressDefault();
        return true;
      case Key::kEscape:
        return Send(id::kCancel);
      case Key::kF1:
        return Send(id::kHelp);
      default:
        return false;
    }
  }

  bool Send(int command) {
    WinSendCommand(window, {command, Notify::kClicked, DialogItem(window, command)});
    return true;
  }

  void PressDefault() {
    auto* button = qobject_cast<QPushButton*>(focusWidget());
    if (!button) button = DefaultButton();
    if (button) {
      button->click();
    } else {
      Send(id::kOk);
    }
  }

  QEventLoop loop_;
  std::optional<int> result_;
};

void FocusFirstControl(DialogWidget& dialog) {
  for (Window control : WinChildren(dialog.window)) {
    if (dialog.focusWidget()) break;
    const bool takes_focus = WidgetOf(control)->focusPolicy() & Qt::TabFocus;
    const bool passed_over =
        WinId(control) == id::kHelp || WidgetOf(control)->property("readOnly").toBool() ||
        (ControlKindOf(control) == ControlKind::kRadio && !ButtonChecked(control));
    if (takes_focus && !passed_over && WinIsEnabled(control) && WinIsVisible(control)) {
      const bool only_buttons = ControlKindOf(control) == ControlKind::kButton;
      const QPushButton* preset = only_buttons ? dialog.DefaultButton() : nullptr;
      WinSetFocus(preset && preset->isEnabled() ? HandleOf(preset) : control);
      if (!WidgetOf(control)->inherits("QPlainTextEdit")) EditSelectAll(control);
    }
  }
}

constexpr QMargins kDecoration(0, 32, 0, 0);

// As large as what it shows, with room for its scroll bars; the dialog is then bounded by the
// screen.
class DialogScrollArea : public QScrollArea {
 public:
  QSize sizeHint() const override {
    return widget()->sizeHint() + QSize(verticalScrollBar()->sizeHint().width(),
                                        horizontalScrollBar()->sizeHint().height());
  }
};

// A dialog that needs more room than the screen has, as on a small screen at a large scale, shows
// its controls in a scroll area, so that none of them is cut off. A last row of buttons, such as
// OK and Cancel, stays below it.
void ScrollWhenTooBig(QWidget& dialog) {
  auto* outer = static_cast<QBoxLayout*>(dialog.layout());
  const QSize room = (dialog.screen()->availableGeometry() - kDecoration).size();
  const bool fixed = outer->sizeConstraint() == QLayout::SetFixedSize;
  const QSize needed = fixed ? outer->totalSizeHint() : outer->totalMinimumSize();
  if (needed.width() <= room.width() && needed.height() <= room.height()) return;
  QWidget* content = outer->count() > 0 ? outer->itemAt(0)->widget() : nullptr;
  if (!content) return;
  outer->removeWidget(content);
  QLayout* column = content->layout();
  QWidget* kept = nullptr;
  int end = column ? column->count() : 0;
  while (end > 0 && column->itemAt(end - 1)->spacerItem()) --end;
  if (end > 1) {
    QWidget* last = column->itemAt(end - 1)->widget();
    const QSize row = last ? last->minimumSizeHint() : QSize();
    if (last && row.height() < room.height() / 4 && row.width() <= room.width()) {
      kept = last;
      column->removeWidget(kept);
      const bool hidden = kept->isHidden();
      kept->setParent(&dialog);
      kept->setHidden(hidden);
    }
  }
  auto* area = new DialogScrollArea;
  area->setFrameShape(QFrame::NoFrame);
  area->setWidgetResizable(true);
  area->viewport()->setAutoFillBackground(false);
  area->setWidget(content);
  // The control that takes the focus, by the keyboard or by the program, comes into view, unless
  // it is one taller than the view, such as a grid, and already partly shown.
  QObject::connect(qApp, &QApplication::focusChanged, area, [area](QWidget*, QWidget* now) {
    const QWidget* content = area->widget();
    if (!now || !content->isAncestorOf(now)) return;
    const QRect place(now->mapTo(content, QPoint()), now->size());
    const QRect shown(-content->pos(), area->viewport()->size());
    if (place.height() > shown.height() && place.intersects(shown)) return;
    area->ensureWidgetVisible(now, 0, 0);
  });
  outer->setSizeConstraint(QLayout::SetDefaultConstraint);
  dialog.setMinimumSize(0, 0);
  dialog.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  outer->insertWidget(0, area, 1);
  if (kept) outer->insertWidget(1, kept);
}

void Centre(QWidget& dialog) {
  const QRect screen = dialog.screen()->availableGeometry() - kDecoration;
  const QWidget* owner = dialog.parentWidget();
  QRect place(QPoint(), dialog.sizeHint().boundedTo(screen.size()));
  place.moveCenter(owner ? owner->geometry().center() : screen.center());
  place.moveRight(std::min(place.right(), screen.right()));
  place.moveBottom(std::min(place.bottom(), screen.bottom()));
  place.moveTo(std::max(place.left(), screen.left()), std::max(place.top(), screen.top()));
  dialog.setGeometry(place);
}

// What a window manager needs to show the whole title between its buttons.
int CaptionWidth(const QWidget& dialog) {
  constexpr int kButtons = 100;
  return dialog.fontMetrics().horizontalAdvance(dialog.windowTitle()) + kButtons;
}

Qt::WindowFlags FlagsOf(const ResNode& description) {
  return description["caption"].Bool(true) ? Qt::Dialog : Qt::Dialog | Qt::FramelessWindowHint;
}

const ResNode& DescriptionOf(DialogId dialog) {
  return ResLoad("dialog", std::to_string(static_cast<int>(dialog)));
}

// Returns the dialog's handle, or null when its procedure has destroyed it straight away.
Window Build(DialogWidget* widget, Window parent, const ResNode& description,
             const std::shared_ptr<WindowProc>& proc) {
  WindowRecord& record = RecordAdd(parent, widget);
  const Window dialog = widget->window = proc->window = record.handle;
  record.class_name = "Dialog";
  widget->setWindowTitle(ToQt(description["title"].text));
  widget->setAutoFillBackground(true);
  auto* layout = new QVBoxLayout(widget);
  layout->setContentsMargins(QMargins() + description["margin"].Int(kMargin));
  const bool sizeable = LayoutBuild(dialog, description["layout"]).grows_down;
  if (widget->isWindow() && !sizeable) layout->setSizeConstraint(QLayout::SetFixedSize);

  record.proc = proc;
  proc->OnCreate();
  if (!WinExists(dialog)) return {};
  if (widget->isWindow()) {
    if (description["caption"].Bool(true)) layout->addStrut(CaptionWidth(*widget));
    ScrollWhenTooBig(*widget);
    FocusFirstControl(*widget);
    if (!widget->testAttribute(Qt::WA_Moved)) Centre(*widget);
  }
  return dialog;
}

Window CreateModeless(DialogWidget* widget, Window parent, const ResNode& description,
                      const std::shared_ptr<WindowProc>& proc) {
  const Window dialog = Build(widget, parent, description, proc);
  WinShow(dialog);
  return dialog;
}

constexpr std::pair<BoxAnswer, QMessageBox::StandardButton> kAnswers[] = {
    {BoxAnswer::kOk, QMessageBox::Ok},
    {BoxAnswer::kYes, QMessageBox::Yes},
    {BoxAnswer::kNo, QMessageBox::No},
    {BoxAnswer::kCancel, QMessageBox::Cancel}};

// A box is only as wide as its text, and the desktop's buttons take their share of its title bar.
void MakeRoomForCaption(QMessageBox& box) {
  constexpr int kTitleBarButtons = 140;
  const int width = box.fontMetrics().horizontalAdvance(box.windowTitle()) + kTitleBarButtons;
  auto& grid = static_cast<QGridLayout&>(*box.layout());
  grid.addItem(new QSpacerItem(width, 0), grid.rowCount(), 0, 1, grid.columnCount());
}

// A path is one long word to the line breaker, which breaks it after its first slash or not at
// all. A path that fits on a line stays whole; a longer one may break after any of its slashes.
QString BreakablePaths(const QString& text) {
  constexpr qsizetype kWholeWord = 48;
  const QRegularExpression word(QStringLiteral("\\S*/\\S*"));
  QString shown;
  qsizetype done = 0;
  for (const QRegularExpressionMatch& path : word.globalMatch(text)) {
    shown += text.mid(done, path.capturedStart() - done);
    const QChar joint = path.capturedLength() > kWholeWord ? QChar(0x200B) : QChar(0x2060);
    shown += path.captured().replace(u'/', QString(u'/') + joint);
    done = path.capturedEnd();
  }
  return shown + text.mid(done);
}

// The text of a box wraps at blanks, and a question mark or an exclamation mark that stands alone
// on the last line reads badly: the blank before one becomes a non-breaking space.
QString BoxText(std::string_view text) {
  QString shown = BreakablePaths(ToQt(text));
  for (const QChar mark : {u'?', u'!'}) {
    shown.replace(QString(u' ') + mark, QString(QChar::Nbsp) + mark);
  }
  return shown;
}

// The marks that guide the wrapping would spoil a path pasted elsewhere: a box copies its text as
// the program wrote it.
class MessageBox final : public QMessageBox {
 public:
  MessageBox(const BoxSpec& spec, StandardButtons buttons, QWidget* above)
      : QMessageBox(NoIcon, ToQt(spec.caption), BoxText(spec.text), buttons, above),
        written_(ToQt(spec.text)) {}

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    if (event != QKeySequence::Copy) return QMessageBox::keyPressEvent(event);
    QGuiApplication::clipboard()->setText(written_);
  }

 private:
  QString written_;
};

}  // namespace

int DialogRun(Window owner, DialogId id, WindowProc& proc) {
  const ResNode& description = DescriptionOf(id);
  if (!description || !qApp) return kDialogFailed;
  const ArrowCursor arrow;
  const QPointer<QWidget> above = OwnerWidget(owner);
  const QPointer<DialogWidget> widget = new DialogWidget(above, FlagsOf(description));
  widget->setWindowModality(Qt::ApplicationModal);
  const std::shared_ptr<WindowProc> borrowed(std::shared_ptr<void>(), &proc);
  const Window dialog = Build(widget, owner, description, borrowed);
  const int result = dialog ? widget->RunModal() : 0;
  WinDestroy(dialog);
  if (above) above->activateWindow();
  return result;
}

void DialogEnd(Window dialog, int result) {
  if (auto* widget = WidgetOf<DialogWidget>(dialog)) widget->End(result);
}

Window DialogCreate(Window owner, DialogId id, std::shared_ptr<WindowProc> proc) {
  const ResNode& description = DescriptionOf(id);
  if (!description || !qApp) return {};
  QWidget* above = WinExists(owner) ? WidgetOf(owner)->window() : nullptr;
  return CreateModeless(new DialogWidget(above, FlagsOf(description)), owner, description, proc);
}

Window DialogCreateChild(Window parent, DialogId id, std::shared_ptr<WindowProc> proc) {
  const ResNode& description = DescriptionOf(id);
  if (!description || !WinExists(parent)) return {};
  return CreateModeless(new DialogWidget(RecordOf(parent)->client), parent, description, proc);
}

Size DialogPreferredSize(Window dialog) {
  return WinExists(dialog) ? FromQt(WidgetOf(dialog)->sizeHint()) : Size{};
}

Window DialogItem(Window dialog, int control) {
  const WindowRecord* record = RecordOf(dialog);
  if (!record || control == 0) return {};
  const auto found = std::ranges::find(record->children, control, WinId);
  return found == record->children.end() ? Window{} : *found;
}

void DialogSetBackground(Window dialog, Color color) {
  QWidget* widget = WidgetOf(dialog);
  if (!widget) return;
  QPalette colors;
  colors.setColor(QPalette::Window, QColor(color));
  widget->setPalette(colors);
}

void DialogShowPage(Window stack, int page) {
  const ProgramChange change;
  if (auto* pages = WidgetOf<QStackedWidget>(stack)) pages->setCurrentIndex(page);
}

BoxAnswer BoxShow(Window owner, const BoxSpec& spec) {
  using Box = QMessageBox;
  static constexpr const char* kArt[] = {"information", "question", "warning", "warning"};
  static constexpr Box::StandardButtons kButtons[] = {
      Box::Ok, Box::Ok | Box::Cancel, Box::Yes | Box::No, Box::Yes | Box::No | Box::Cancel};
  if (!qApp) return BoxAnswer::kNone;
  const ArrowCursor arrow;
  const QPointer<QWidget> above = OwnerWidget(owner);
  MessageBox box(spec, kButtons[static_cast<int>(spec.buttons)], above);
  box.setTextFormat(Qt::PlainText);
  box.setIconPixmap(ArtPixmap(kArt[static_cast<int>(spec.icon)], box.devicePixelRatio()));
  MakeRoomForCaption(box);
  for (const auto& [answer, button] : kAnswers) {
    if (box.button(button) && (answer == spec.preset || !box.defaultButton())) {
      box.setDefaultButton(button);
    }
  }
  const int pressed = box.exec();
  if (above) above->activateWindow();
  for (const auto& [answer, button] : kAnswers) {
    if (button == pressed) return answer;
  }
  return BoxAnswer::kNone;
}
