#include "platform/log_view.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextBlock>

#include <utility>

#include "platform/qt/convert.h"
#include "platform/qt/internal.h"
#include "platform/qt/registry.h"

namespace {

bool ShowsEnd(const QScrollBar& bar) { return bar.value() == bar.maximum(); }

class LogView : public QPlainTextEdit {
 public:
  LogView() {
    setLineWrapMode(NoWrap);
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setProperty(kAltLettersAreText, true);
    numbers_.hide();
    numbers_.installEventFilter(this);
    connect(this, &LogView::updateRequest, &numbers_, [this] { numbers_.update(); });
    connect(this, &LogView::blockCountChanged, &numbers_, [this] { ArrangeNumbers(); });
  }

  QSize sizeHint() const override {
    return {kColumns * fontMetrics().horizontalAdvance('0'), kLines * fontMetrics().lineSpacing()};
  }

  // So that the window cannot be made too small to read a few lines.
  QSize minimumSizeHint() const override {
    return {kColumns / 2 * fontMetrics().horizontalAdvance('0'),
            kLines / 3 * fontMetrics().lineSpacing()};
  }

 protected:
  // A letter typed with Alt is text here, not a dialog's mnemonic.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::ShortcutOverride && IsAltText(*static_cast<QKeyEvent*>(event))) {
      event->accept();
      return true;
    }
    return QPlainTextEdit::event(event);
  }

  void keyPressEvent(QKeyEvent* event) override {
    word_chosen_ = false;
    if (IsAltText(*event)) {
      insertPlainText(event->text());
      return;
    }
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    const auto mode = shift ? QTextCursor::KeepAnchor : QTextCursor::MoveAnchor;
    if (ctrl ? OnCtrlKey(event->key(), mode) : OnKey(event->key(), mode)) return;
    QPlainTextEdit::keyPressEvent(event);
  }

  // A word is a run of letters and digits; any other mark is a word of its own, and a blank or a
  // line break is none.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return QPlainTextEdit::mouseDoubleClickEvent(event);
    const QTextDocument& text = *document();
    const int hit = cursorForPosition(event->position().toPoint()).position();
    const QChar mark = text.characterAt(hit);
    if (mark.isNull() || mark.isSpace()) return;
    const auto in_word = [&text](int at) { return text.characterAt(at).isLetterOrNumber(); };
    int start = hit;
    int end = hit + 1;
    if (mark.isLetterOrNumber()) {
      while (start > 0 && in_word(start - 1)) --start;
      while (in_word(end)) ++end;
    }
    QTextCursor word(document());
    word.setPosition(start);
    word.setPosition(end, QTextCursor::KeepAnchor);
    setTextCursor(word);
    word_chosen_ = true;
  }

  // Until the next plain click or key, Shift extends no word that a double click chose.
  void mousePressEvent(QMouseEvent* event) override {
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    if (std::exchange(word_chosen_, word_chosen_ && shift) && shift) return;
    QPlainTextEdit::mousePressEvent(event);
  }

  void resizeEvent(QResizeEvent* event) override {
    const bool follow = ShowsEnd(*verticalScrollBar());
    QPlainTextEdit::resizeEvent(event);
    if (follow) verticalScrollBar()->triggerAction(QScrollBar::SliderToMaximum);
    ArrangeNumbers();
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &numbers_ && event->type() == QEvent::Paint) PaintNumbers();
    return QPlainTextEdit::eventFilter(watched, event);
  }

 private:
  static constexpr int kColumns = 90;
  static constexpr int kLines = 20;

  static bool IsAltText(const QKeyEvent& event) {
    return event.modifiers() == Qt::AltModifier && !event.text().isEmpty() &&
           event.text().front().isPrint();
  }

  static QString NumberText(int line) { return QString(" [%1] ").arg(line); }

  // Home and End, pressed where the caret is already, go on to the next line.
  bool OnKey(int key, QTextCursor::MoveMode mode) {
    if (key == Qt::Key_Home && textCursor().atBlockStart()) moveCursor(QTextCursor::Left, mode);
    if (key == Qt::Key_End && textCursor().atBlockEnd()) moveCursor(QTextCursor::Right, mode);
    if (key != Qt::Key_Delete || mode != QTextCursor::KeepAnchor || textCursor().hasSelection()) {
      return false;
    }
    textCursor().deletePreviousChar();
    return true;
  }

  bool OnCtrlKey(int key, QTextCursor::MoveMode mode) {
    switch (key) {
      case Qt::Key_N:
        numbers_.setVisible(numbers_.isHidden());
        ArrangeNumbers();
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
        insertPlainText("\t");
        return true;
      case Qt::Key_Up:
      case Qt::Key_Down:
        moveCursor(key == Qt::Key_Up ? QTextCursor::Up : QTextCursor::Down, mode);
        return true;
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        PageSideways(key == Qt::Key_PageUp ? -1 : 1, mode);
        return true;
      default:
        return false;
    }
  }

  void PageSideways(int direction, QTextCursor::MoveMode mode) {
    const QPoint target = cursorRect().center() + QPoint(direction * viewport()->width(), 0);
    QTextCursor cursor = textCursor();
    cursor.setPosition(cursorForPosition(target).position(), mode);
    setTextCursor(cursor);
  }

  void ArrangeNumbers() {
    const int width =
        numbers_.isHidden() ? 0 : fontMetrics().horizontalAdvance(NumberText(blockCount()));
    if (width != viewportMargins().left()) setViewportMargins(width, 0, 0, 0);
    numbers_.setGeometry(QRect(contentsRect().topLeft(), QSize(width, viewport()->height())));
  }

  void PaintNumbers() {
    QPainter painter(&numbers_);
    painter.fillRect(numbers_.rect(), palette().window());
    for (QTextBlock line = firstVisibleBlock(); line.isValid(); line = line.next()) {
      const QRectF row = blockBoundingGeometry(line).translated(contentOffset());
      if (row.top() > numbers_.height()) break;
      painter.drawText(QRectF(0, row.top(), numbers_.width(), row.height()), Qt::AlignRight,
                       NumberText(line.blockNumber() + 1));
    }
  }

  QWidget& numbers_ = *new QWidget(this);
  bool word_chosen_ = false;
};

}  // namespace

void LogViewRegister(std::string_view class_name) {
  RegisterWidgetControl(class_name, [](const ResNode&) { return new LogView; });
}

void LogViewAppend(Window area, std::string_view text) {
  auto* edit = WidgetOf<QPlainTextEdit>(area);
  if (!edit) return;
  const ProgramChange change;
  QScrollBar& bar = *edit->verticalScrollBar();
  const bool follow = ShowsEnd(bar);
  const int top_line = bar.value();
  QTextCursor selection = edit->textCursor();
  const int anchor = selection.anchor();
  const int position = selection.position();

  // In one edit, the lines are laid out when they are shown, not each as it is inserted.
  QTextCursor end(edit->document());
  end.movePosition(QTextCursor::End);
  end.beginEditBlock();
  end.insertText(ToQt(text));
  end.endEditBlock();

  // A selection that reached the end has grown with the text.
  if (anchor != position) {
    selection.setPosition(anchor);
    selection.setPosition(position, QTextCursor::KeepAnchor);
    edit->setTextCursor(selection);
  }
  bar.setValue(follow ? bar.maximum() : top_line);
  // Qt posts the showing or hiding of the scroll bars that the new range calls for. Made now, it
  // comes before the next paint, which then shows the lines once, in the width that they keep.
  QCoreApplication::sendPostedEvents(edit, QEvent::MetaCall);
}
