/*
 * Shows a table whose contents belong to a listener: the view turns keys and clicks into requests
 * and leaves it to the listener to change rows, check marks and data. The current cell lives in
 * the model, and one line edit, moved over that cell, serves for all editing, with editing_
 * telling whether it is open. A text is handed over by EndEdit, while CloseEditor alone drops it.
 * The free functions at the end find the view by its handle and do nothing, or return an empty
 * value, when the window is no grid. The listener has to be attached before the user can move,
 * edit or toggle.
 */
#include "platform/grid.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <QTableView>

#include <optional>

#include "platform/qt/convert.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/registry.h"

namespace {

constexpr int kDefaultLines = 10;
constexpr int kDefaultWidth = 80;
constexpr int kRowPadding = 8;
constexpr int kCheckPadding = 18;
constexpr int kRowNumberChars = 5;

GridCtlButton ButtonNamed(std::string_view name) {
  if (name == "derive") return GridCtlButton::kDerive;
  return name == "choose" ? GridCtlButton::kChoose : GridCtlButton::kNone;
}

// A column's index in the result is its place on screen, while `place` also counts the hidden
// ones. With the second of three hidden, the two that remain have places 0 and 2.
std::vector<GridCtlColumn> ColumnsOf(const ResNode& layout) {
  std::vector<GridCtlColumn> columns;
  for (int place = 0; const ResNode& column : layout["columns"].items) {
    // A column of the data table that the grid leaves out.
    if (column["hidden"].Bool(false)) {
      ++place;
      continue;
    }
    columns.push_back({.place = place++,
                       .title = column["title"].text,
                       .field = column["field"].text,
                       .tip = column["tip"].text,
                       .width = column["width"].Int(kDefaultWidth),
                       .check = column["check"].Bool(),
                       .read_only = column["read_only"].Bool(),
                       .button = ButtonNamed(column["button"].text)});
  }
  return columns;
}

// Control and Alt combinations are left out, so that shortcuts and mnemonics don't open the
// editor.
bool IsTyping(const QKeyEvent& event) {
  return !event.text().isEmpty() && event.text().front().isPrint() &&
         !event.modifiers().testAnyFlags(Qt::ControlModifier | Qt::AltModifier);
}

// Qt's own current index, selection and editors are not used: they move before anyone can refuse.
class GridView : public QTableView {
 public:
  GridView(const ResNode& layout, int lines)
      : rows_(new GridModel(ColumnsOf(layout), this)),
        editor_(new QLineEdit(viewport())),
        lines_(lines),
        may_append_(layout["append"].Bool(true)) {
    setModel(rows_);
    setItemDelegate(new GridCellPainter(*rows_));
    setSelectionMode(NoSelection);
    setEditTriggers(NoEditTriggers);
    setAutoScroll(false);
    // Tab is handled in event(), which also lets it leave the grid.
    setTabKeyNavigation(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(ScrollPerPixel);
    for (QHeaderView* header : {horizontalHeader(), verticalHeader()}) {
      header->setSectionsClickable(false);
      header->setMinimumSectionSize(fontMetrics().height());
      // Qt would otherwise fit a column to its contents on a double click at the header's edge,
      // against the widths FitColumns gives.
      header->disconnect(SIGNAL(sectionHandleDoubleClicked(int)));
    }
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + kRowPadding);
    verticalHeader()->setMinimumWidth(RowNumberWidth());
    // The editor is placed by hand, so it has to follow when its column changes width.
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this] { PlaceEditor(); });
    editor_->hide();
    editor_->installEventFilter(this);
  }

  GridModel& rows() const { return *rows_; }

  void Attach(Window handle, std::shared_ptr<GridCtlListener> listener, int column_count) {
    rows_->Attach(handle, std::move(listener), column_count);
    FitColumns();
  }

  void SetRowCount(int count) {
    // Drops a text still being typed; a caller that wants it kept must end the edit first.
    CloseEditor();
    rows_->SetRowCount(count);
    // The scroll bars learn of the rows only at the next layout, too late for a cell that is made
    // current at once.
    updateGeometries();
    viewport()->update();
  }

  void SetCurrent(GridCtlCell cell) {
    if (!IndexOf(cell).isValid()) return;
    // Has to happen before the current cell changes, because EndEdit reports the text for whatever
    // cell is current.
    EndEdit();
    rows_->current = cell;
    scrollTo(IndexOf(cell));
    viewport()->update();
  }

  void EndEdit() {
    const auto listener = rows_->Listener();
    // The editor is only hidden, so its text can still be read. Giving up the focus inside
    // CloseEditor may call EndEdit again through the event filter, but by then editing_ is false
    // and the text is reported once.
    if (CloseEditor() && listener) listener->OnCellEdited(rows_->current, FromQt(editor_->text()));
    viewport()->update();
  }

  QSize sizeHint() const override {
    int width = RowNumberWidth() + verticalScrollBar()->sizeHint().width();
    for (const GridCtlColumn& column : rows_->columns()) width += NaturalWidth(column);
    return {width, HeightOfLines(lines_)};
  }

  QSize minimumSizeHint() const override { return {sizeHint().width() / 2, HeightOfLines(3)}; }

 protected:
  // Tab is caught here because QWidget's event() uses it to move the focus before keyPressEvent
  // would see it.
  bool event(QEvent* event) override {
    if (event->type() == QEvent::KeyPress && TabWithinRow(*static_cast<QKeyEvent*>(event))) {
      return true;
    }
    return QTableView::event(event);
  }

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != editor_) return QTableView::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) return EditorKey(*static_cast<QKeyEvent*>(event));
    if (event->type() == QEvent::FocusOut) {
      const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
      // The editor's own context menu or a switch to another window takes the focus only for a
      // while, so the edit stays open.
      if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) EndEdit();
    }
    return false;
  }

  void keyPressEvent(QKeyEvent* event) override {
    // Keys that aren't used stay unaccepted and go on to the dialog, such as Escape or Enter.
    // While the editor is open the grid takes none, so a key the editor passes up can't move the
    // cell beneath it.
    event->setAccepted(!editing_ && (Navigate(*event) || WorkCell(*event)));
  }

  void mousePressEvent(QMouseEvent* event) override {
    const QModelIndex index = indexAt(event->pos());
    if (event->button() != Qt::LeftButton) return;
    EndEdit();
    if (!index.isValid()) return;
    const GridCtlCell cell{index.row(), index.column()};
    if (cell == rows_->current && ButtonRect().contains(event->pos())) {
      PressButton();
    } else if (MoveTo(cell) && CurrentColumn().check) {
      Toggle();
    }
  }

  // Qt sends this in place of the second press. On a check box it therefore toggles again, so two
  // quick clicks count as two. If the first press was refused, the cell is not the current one and
  // nothing happens.
  void mouseDoubleClickEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || ButtonRect().contains(event->pos())) return;
    const QModelIndex index = indexAt(event->pos());
    if (!index.isValid() || index != IndexOf(rows_->current)) return;
    CurrentColumn().check ? Toggle() : BeginEdit();
  }

  // The press does all the work; the base class would start its own handling of drags.
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {}

  // Composed characters, such as those of dead keys, come this way.
  void inputMethodEvent(QInputMethodEvent* event) override {
    if (editing_ || event->commitString().isEmpty()) return;
    BeginEdit();
    // BeginEdit selects the old text, so the insertion replaces it, just as a typed character
    // does.
    if (editing_) editor_->insert(event->commitString());
  }

  void focusInEvent(QFocusEvent* event) override {
    // Skips the item view's own handler, which would set the Qt current index that this class does
    // without.
    QAbstractScrollArea::focusInEvent(event);
    setAttribute(Qt::WA_InputMethodEnabled);
    viewport()->update();
  }

  void resizeEvent(QResizeEvent* event) override {
    QTableView::resizeEvent(event);
    FitColumns();
    PlaceEditor();
  }

  void showEvent(QShowEvent* event) override {
    QTableView::showEvent(event);
    // A cell may have been made current while the grid was hidden, before its final size was
    // known.
    scrollTo(IndexOf(rows_->current));
  }

 private:
  QModelIndex IndexOf(GridCtlCell cell) const { return rows_->index(cell.row, cell.column); }
  bool HasCurrent() const { return IndexOf(rows_->current).isValid(); }
  // Indexes without a check, so callers must know that there is a current cell.
  const GridCtlColumn& CurrentColumn() const { return rows_->columns()[rows_->current.column]; }

  // Empty without a current cell, so that no click falls inside it and it takes no width from the
  // editor.
  QRect ButtonRect() const {
    if (!HasCurrent()) return {};
    return GridButtonRect(rows_->ButtonOf(rows_->current), visualRect(IndexOf(rows_->current)));
  }

  int RowNumberWidth() const { return kRowNumberChars * fontMetrics().averageCharWidth(); }

  int HeightOfLines(int lines) const {
    return horizontalHeader()->sizeHint().height() +
           lines * verticalHeader()->defaultSectionSize() + 2 * frameWidth();
  }

  int NaturalWidth(const GridCtlColumn& column) const {
    if (column.check) return fontMetrics().horizontalAdvance(ToQt(column.title)) + kCheckPadding;
    // Widths are given in quarters of an average character: 80 makes room for 20 characters, which
    // is 140 pixels at 7 pixels each.
    return column.width * fontMetrics().averageCharWidth() / 4;
  }

  // The text columns share what the check boxes leave.
  void FitColumns() {
    int room = viewport()->width();
    int wanted = 0;
    for (const GridCtlColumn& column : rows_->columns()) {
      if (column.check) room -= NaturalWidth(column);
      if (!column.check) wanted += NaturalWidth(column);
    }
    for (int index = 0; const GridCtlColumn& column : rows_->columns()) {
      const int natural = NaturalWidth(column);
      // Dividing what is left by what is still wanted loses no pixel to rounding. With 100 pixels
      // for three columns of 30 the widths are 33, 33 and 34, as the last one gets all that
      // remains.
      const int width = column.check ? natural : room * natural / wanted;
      setColumnWidth(index++, width);
      if (column.check) continue;
      room -= width;
      wanted -= natural;
    }
  }

  // Within a row the move is made at once. Another row is only asked for: the listener decides,
  // and makes the cell current itself if it agrees.
  bool MoveTo(GridCtlCell target) {
    const auto listener = rows_->Listener();
    if (!listener || !HasCurrent()) return false;
    // TargetOf may point outside the grid. From row 2 a page of 8 rows up gives -6, which becomes
    // 0. HasCurrent has made sure that there is a row and a column to clamp to.
    target.row = std::clamp(target.row, 0, rows_->rowCount() - 1);
    target.column = std::clamp(target.column, 0, rows_->columnCount() - 1);
    if (target.row != rows_->current.row) return listener->OnMoveRequested(target);
    SetCurrent(target);
    return true;
  }

  std::optional<GridCtlCell> TargetOf(const QKeyEvent& event) const {
    const auto [row, column] = rows_->current;
    // At least one row, so that the page keys still move in a very low grid.
    const int page = std::max(1, viewport()->height() / verticalHeader()->defaultSectionSize());
    const bool ctrl = event.modifiers().testFlag(Qt::ControlModifier);
    switch (event.key()) {
      case Qt::Key_Up:
        return GridCtlCell{row - 1, column};
      case Qt::Key_Down:
        return GridCtlCell{row + 1, column};
      case Qt::Key_Left:
        return GridCtlCell{row, column - 1};
      case Qt::Key_Right:
        return GridCtlCell{row, column + 1};
      case Qt::Key_PageUp:
        return GridCtlCell{row - page, column};
      case Qt::Key_PageDown:
        return GridCtlCell{row + page, column};
      case Qt::Key_Home:
        return ctrl ? GridCtlCell{0, column} : GridCtlCell{row, 0};
      case Qt::Key_End:
        return ctrl ? GridCtlCell{rows_->rowCount(), column}
                    : GridCtlCell{row, rows_->columnCount()};
      default:
        return std::nullopt;
    }
  }

  // A key that is held down stops at the last row.
  bool Navigate(const QKeyEvent& event) {
    const std::optional<GridCtlCell> target = TargetOf(event);
    if (!target) return false;
    // Only Down asks for a new row when it goes past the end; the other keys stop at the last one.
    if (event.key() != Qt::Key_Down || target->row < rows_->rowCount()) {
      MoveTo(*target);
    } else if (const auto listener = rows_->Listener()) {
      if (may_append_ && !event.isAutoRepeat()) listener->OnAppendRequested();
    }
    return true;
  }

  // Tab visits the cells of the row that can be changed, and then leaves the grid.
  bool TabWithinRow(const QKeyEvent& event) {
    if (event.key() != Qt::Key_Tab && event.key() != Qt::Key_Backtab) return false;
    const bool back = event.key() == Qt::Key_Backtab || event.modifiers() == Qt::ShiftModifier;
    GridCtlCell cell = rows_->current;
    do {
      cell.column += back ? -1 : 1;
      if (!IndexOf(cell).isValid()) return false;
    } while (rows_->columns()[cell.column].read_only);
    SetCurrent(cell);
    return true;
  }

  bool WorkCell(QKeyEvent& event) {
    if (!HasCurrent()) return false;
    const bool erases = event.key() == Qt::Key_Delete || event.key() == Qt::Key_Backspace;
    // Only without modifiers, which leaves Alt+F4 to close the window.
    if (event.key() == Qt::Key_F4 && event.modifiers() == Qt::NoModifier) {
      PressButton();
    } else if (event.key() == Qt::Key_Space && CurrentColumn().check) {
      Toggle();
    } else if (event.key() == Qt::Key_F2) {
      BeginEdit();
    } else if (IsTyping(event) || erases || event.matches(QKeySequence::Paste)) {
      BeginEdit();
      // The key that opened the editor is passed on to it. All the text is selected, so a letter
      // replaces it and Delete clears it. BeginEdit may have refused, for instance at a locked
      // cell, and then the key is used up without effect.
      if (editing_) QCoreApplication::sendEvent(editor_, &event);
    } else {
      return false;
    }
    return true;
  }

  // True for the keys that the editor must not see.
  bool EditorKey(QKeyEvent& event) {
    switch (event.key()) {
      case Qt::Key_Escape:
        CloseEditor();
        return true;
      case Qt::Key_Enter:
      case Qt::Key_Return:
        EndEdit();
        return true;
      case Qt::Key_Tab:
      case Qt::Key_Backtab:
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
      case Qt::Key_F4:
        // The text is handed over first, and then the grid handles the key as if no editor had
        // been open: Down stores the text and moves on. Left, Right, Home and End stay with the
        // editor.
        EndEdit();
        this->event(&event);
        return true;
      default:
        return false;
    }
  }

  void Toggle() {
    const auto listener = rows_->Listener();
    // The grid changes no check mark itself; it only passes on the wish.
    if (listener && !CurrentColumn().read_only) listener->OnToggleRequested();
  }

  void PressButton() {
    const auto listener = rows_->Listener();
    const GridCtlButton button = rows_->ButtonOf(rows_->current);
    if (!listener || button == GridCtlButton::kNone) return;
    listener->OnButtonPressed(button);
  }

  void BeginEdit() {
    const auto listener = rows_->Listener();
    // HasCurrent must be tested before CurrentColumn, which would otherwise index outside the
    // columns.
    if (!listener || !HasCurrent() || CurrentColumn().check || CurrentColumn().read_only) return;
    if (listener->CellLocked(rows_->current)) return;
    // The editor gets its place from the cell's visible rectangle, so the cell has to be scrolled
    // into view first.
    scrollTo(IndexOf(rows_->current));
    const QString text = ToQt(listener->CellText(rows_->current));
    // A line edit cuts off text beyond its maximum. A stored text of 14 characters with a limit of
    // 10 raises the limit to 14, so opening the editor loses nothing.
    editor_->setMaxLength(std::max<int>(listener->MaxLength(rows_->current.column), text.size()));
    editor_->setText(text);
    editor_->selectAll();
    // Set before PlaceEditor, which does nothing while it is false.
    editing_ = true;
    PlaceEditor();
    editor_->show();
    editor_->setFocus();
  }

  void PlaceEditor() {
    if (!editing_) return;
    const QRect cell = visualRect(IndexOf(rows_->current));
    // Leaves the cell's button uncovered, so that it can be clicked during an edit.
    editor_->setGeometry(cell.adjusted(0, 0, -ButtonRect().width(), 0));
  }

  // False when nothing was being edited.
  bool CloseEditor() {
    if (!std::exchange(editing_, false)) return false;
    // Done before hiding, since Qt would pass the focus of a hidden widget on to another one in
    // the dialog. The window is asked because it remembers its focus widget even when it isn't
    // active.
    if (window()->focusWidget() == editor_) setFocus();
    editor_->hide();
    return true;
  }

  GridModel* rows_;
  QLineEdit* editor_;
  int lines_;
  bool may_append_;
  bool editing_ = false;
};

QWidget* GridOfTemplate(const ResNode& item) {
  return new GridView(ResLoad("list", item["layout"].text), item["lines"].Int(kDefaultLines));
}

}  // namespace

void GridCtlRegisterClass() { RegisterWidgetControl(kGridCtlClass, GridOfTemplate); }

bool WinIsGrid(Window window) { return WidgetOf<GridView>(window) != nullptr; }

void GridCtlAttach(Window grid, std::shared_ptr<GridCtlListener> listener, int column_count) {
  if (auto* view = WidgetOf<GridView>(grid)) view->Attach(grid, std::move(listener), column_count);
}

std::vector<GridCtlColumn> GridCtlColumns(Window grid) {
  const auto* view = WidgetOf<GridView>(grid);
  return view ? view->rows().columns() : std::vector<GridCtlColumn>{};
}

int GridCtlRowCount(Window grid) {
  const auto* view = WidgetOf<GridView>(grid);
  return view ? view->rows().rowCount() : 0;
}

void GridCtlSetRowCount(Window grid, int count) {
  if (auto* view = WidgetOf<GridView>(grid)) view->SetRowCount(count);
}

void GridCtlRefresh(Window grid) {
  if (auto* view = WidgetOf<GridView>(grid)) view->viewport()->update();
}

GridCtlCell GridCtlCurrent(Window grid) {
  const auto* view = WidgetOf<GridView>(grid);
  return view ? view->rows().current : GridCtlCell{};
}

void GridCtlSetCurrent(Window grid, GridCtlCell cell) {
  if (auto* view = WidgetOf<GridView>(grid)) view->SetCurrent(cell);
}

void GridCtlEndEdit(Window grid) {
  if (auto* view = WidgetOf<GridView>(grid)) view->EndEdit();
}
