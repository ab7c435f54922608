/*
 * Reads and changes the text, check state, font and selection of controls through window handles,
 * whichever Qt widget stands behind a handle. The widget is looked up anew on each call, and a
 * handle of the wrong type leads to no action or a neutral result. Text crosses over through ToQt
 * and FromQt, and positions in a text area are recounted because the program counts a line break
 * as two. WinSetText and EditReplaceSelection hold a ProgramChange while they work, which tells
 * LengthLimit to leave their text whole.
 */
#include "platform/controls.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QValidator>

#include "platform/qt/convert.h"
#include "platform/qt/registry.h"
#include "platform/qt/surface_widget.h"
#include "platform/window.h"

namespace {

// Cuts what typing or pasting adds beyond the limit.
class LengthLimit : public QValidator {
 public:
  // Starting from the present length lets a text that is already over the limit stay; it just
  // cannot grow.
  LengthLimit(QLineEdit& edit, int limit)
      : QValidator(&edit), limit_(limit), length_(edit.text().size()) {}

  // Removes the excess just before the cursor, where the new characters ended up, so the text
  // behind it survives. With limit 5, pasting "XYZ" into "ab|cd" gives "abXYZcd" with the cursor
  // at 5; the excess is min(5, 7 - 5) = 2, which leaves "abXcd".
  State validate(QString& text, int& cursor) const override {
    const int excess = std::min<int>(cursor, text.size() - std::max(limit_, length_));
    if (excess > 0 && !ProgramChange::UnderWay()) {
      cursor -= excess;
      text.remove(cursor, excess);
    }
    length_ = text.size();
    return Acceptable;
  }

 private:
  int limit_;
  // Length after the last validation; mutable because validate is const.
  mutable int length_;
};

// Null for a combo box that is not editable, so the edit functions pass over it.
QLineEdit* LineOf(Window control) {
  const auto* combo = WidgetOf<QComboBox>(control);
  return combo ? combo->lineEdit() : WidgetOf<QLineEdit>(control);
}

QPlainTextEdit* AreaOf(Window control) { return WidgetOf<QPlainTextEdit>(control); }

// toPlainText would turn no-break spaces into blanks.
QString TextOf(const QPlainTextEdit& area) {
  return area.document()
      ->toRawText()
      .replace(QChar::ParagraphSeparator, '\n')
      .replace(QChar::LineSeparator, '\n');
}

// A line break is one position in a text area and two in the program's text.
int ProgramPosition(const QString& text, int position) {
  // In "ab\ncd" area position 4 becomes 5, as one break lies before it.
  return position + static_cast<int>(text.left(position).count('\n'));
}

// The inverse of ProgramPosition: 5 in "ab\ncd" gives 4. A position inside a break lands after it,
// a negative one gives 0 and one too large gives the end.
int AreaPosition(const QString& text, int position) {
  int index = 0;
  for (; index < text.size() && position > 0; ++index) position -= text[index] == '\n' ? 2 : 1;
  return index;
}

// The window must exist, as the last line uses the widget unchecked; WinText tests this first.
QString QtTextOf(Window window) {
  const QWidget* widget = WidgetOf(window);
  if (const auto* line = qobject_cast<const QLineEdit*>(widget)) return line->text();
  if (const auto* area = AreaOf(window)) return TextOf(*area);
  if (const auto* combo = qobject_cast<const QComboBox*>(widget)) return combo->currentText();
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (const auto* surface = SurfaceOf(window)) return surface->text;
  return widget->windowTitle();
}

void SetComboText(QComboBox& combo, const QString& text) {
  // An unknown text gives index -1, which deselects; an editable box then still shows the text.
  combo.setCurrentIndex(combo.findText(text));
  if (!combo.isEditable()) return;
  combo.setEditText(text);
  combo.lineEdit()->setCursorPosition(0);
}

template <typename Edit>
void Perform(Edit& edit, EditAction action) {
  // Copying comes before the read-only test because it changes nothing. kClear is left to
  // EditPerform, since the two edit classes name their insert methods differently.
  if (action == EditAction::kCopy) return edit.copy();
  if (edit.isReadOnly()) return;
  if (action == EditAction::kUndo) edit.undo();
  if (action == EditAction::kCut) edit.cut();
  if (action == EditAction::kPaste) edit.paste();
}

}  // namespace

std::string WinText(Window window) {
  if (!WinExists(window)) return "";
  const QString text = QtTextOf(window);
  return RecordOf(window)->holds_path ? PathFromQt(text) : FromQt(text);
}

void WinSetText(Window window, std::string_view program_text) {
  QWidget* widget = WidgetOf(window);
  if (!widget) return;
  const ProgramChange change;
  const QString text = ToQt(program_text);
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    line->setText(text);
    // Shows the start of a long text, but leaves the cursor alone where the user may be typing.
    if (!line->hasFocus()) line->setCursorPosition(0);
  } else if (auto* area = AreaOf(window)) {
    area->setPlainText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    SetComboText(*combo, text);
  } else if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else {
    widget->setWindowTitle(text);
  }
  // QtTextOf reads a surface's text from this copy. A repaint is requested only if the surface is
  // the window's own widget.
  if (SurfaceWidget* surface = SurfaceOf(window)) {
    surface->text = text;
    if (surface == widget) WinInvalidate(window);
  }
}

ControlKind ControlKindOf(Window control) {
  const WindowRecord* record = RecordOf(control);
  return record ? record->control : ControlKind::kOther;
}

void ControlSetFont(Window control, std::string_view face, int points, bool bold, bool italic) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  widget->setFont(QFont(ToQt(face), points, bold ? QFont::Bold : QFont::Normal, italic));
}

bool ButtonChecked(Window button) {
  const auto* widget = WidgetOf<QAbstractButton>(button);
  return widget && widget->isChecked();
}

void ButtonSetChecked(Window button, bool checked) {
  auto* widget = WidgetOf<QAbstractButton>(button);
  if (!widget) return;
  // An exclusive group would not let its checked button be cleared.
  QButtonGroup* group = checked ? nullptr : widget->group();
  if (group) group->setExclusive(false);
  widget->setChecked(checked);
  if (group) group->setExclusive(true);
}

// Without a selection both ends are the cursor position.
EditRange EditSelection(Window edit) {
  if (const QLineEdit* line = LineOf(edit)) {
    if (line->hasSelectedText()) return {line->selectionStart(), line->selectionEnd()};
    return {line->cursorPosition(), line->cursorPosition()};
  }
  const QPlainTextEdit* area = AreaOf(edit);
  if (!area) return {};
  const QString text = TextOf(*area);
  const QTextCursor cursor = area->textCursor();
  return {ProgramPosition(text, cursor.selectionStart()),
          ProgramPosition(text, cursor.selectionEnd())};
}

void EditSelect(Window edit, EditRange range) {
  if (QLineEdit* line = LineOf(edit)) {
    const int start = std::clamp<int>(range.start, 0, line->text().size());
    line->setCursorPosition(start);
    // An end at or before the start only places the cursor in a line; in a text area an earlier
    // end selects backwards.
    if (range.end > start) line->setSelection(start, range.end - start);
  } else if (QPlainTextEdit* area = AreaOf(edit)) {
    const QString text = TextOf(*area);
    QTextCursor cursor = area->textCursor();
    cursor.setPosition(AreaPosition(text, range.start));
    cursor.setPosition(AreaPosition(text, range.end), QTextCursor::KeepAnchor);
    area->setTextCursor(cursor);
  }
}

void EditSelectAll(Window edit) {
  if (QLineEdit* line = LineOf(edit)) line->selectAll();
  if (QPlainTextEdit* area = AreaOf(edit)) area->selectAll();
}

void EditReplaceSelection(Window edit, std::string_view text) {
  const ProgramChange change;
  if (QLineEdit* line = LineOf(edit)) line->insert(ToQt(text));
  if (QPlainTextEdit* area = AreaOf(edit)) area->insertPlainText(ToQt(text));
}

void EditSetLimit(Window edit, int max_length) {
  QLineEdit* line = LineOf(edit);
  if (!line) return;
  // setValidator takes no ownership, so the old limit is deleted here. The new one is a child of
  // the line and goes with it.
  delete line->validator();
  line->setValidator(new LengthLimit(*line, max_length));
}

void EditSetReadOnly(Window edit, bool read_only) {
  if (QPlainTextEdit* area = AreaOf(edit)) area->setReadOnly(read_only);
  QLineEdit* line = LineOf(edit);
  if (!line) return;
  line->setReadOnly(read_only);
  // A fresh palette sets no colour of its own, so making the line writable again brings back the
  // inherited colours.
  QPalette colors;
  if (read_only) colors.setColor(QPalette::Base, colors.color(QPalette::Window));
  line->setPalette(colors);
}

void EditPerform(Window edit, EditAction action) {
  if (QLineEdit* line = LineOf(edit)) {
    Perform(*line, action);
    // Inserting nothing deletes the selected text alone. No ProgramChange is opened here, so a
    // paste is held to the limit as typing is.
    if (action == EditAction::kClear && !line->isReadOnly()) line->insert({});
  } else if (QPlainTextEdit* area = AreaOf(edit)) {
    Perform(*area, action);
    if (action == EditAction::kClear && !area->isReadOnly()) area->insertPlainText({});
  }
}
