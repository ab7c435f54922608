/*
 * Presents a grid whose contents stay with a listener to Qt's table view, and paints the grid's
 * cells. The model keeps the columns, the row count and the current cell but no cell contents:
 * Qt's requests for cell data go on to the listener, and are answered with nothing while there is
 * none. The painter reads the same model. It lays down tint, content, button and cursor in that
 * order, and looks for a button only in the current cell.
 */
#include "platform/qt/grid_model.h"

#include <QPainter>
#include <QStyle>
#include <QWidget>

#include "platform/qt/convert.h"
#include "platform/window.h"

namespace {

constexpr int kTextIndent = 4;
constexpr int kCurrentRowAlpha = 45;

QRect Centered(QSize size, const QRect& within) {
  return QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, size, within);
}

void PaintText(QPainter& painter, const QStyleOptionViewItem& option, const QRect& area,
               const QString& text) {
  // The text is elided to the same width that it is drawn in: an area 100 wide leaves 92 between
  // the indents.
  const QRect inside = area.adjusted(kTextIndent, 0, -kTextIndent, 0);
  painter.setPen(option.palette.color(QPalette::Text));
  painter.drawText(inside, Qt::AlignVCenter | Qt::TextSingleLine,
                   option.fontMetrics.elidedText(text, Qt::ElideRight, inside.width()));
}

void PaintCheckBox(QPainter& painter, const QStyleOptionViewItem& option, bool checked) {
  const QStyle& style = *option.widget->style();
  const int side = style.pixelMetric(QStyle::PM_IndicatorWidth);
  QStyleOptionButton box;
  box.palette = option.palette;
  box.rect = Centered({side, side}, option.rect);
  // The state is built from enabled and checked alone, so that hover, focus or selection of the
  // cell does not show in the box.
  box.state =
      (option.state & QStyle::State_Enabled) | (checked ? QStyle::State_On : QStyle::State_Off);
  style.drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, &painter);
}

// Without a box, so that nobody tries to click it.
void PaintTick(QPainter& painter, const QStyleOptionViewItem& option) {
  const QPointF middle = QRectF(option.rect).center();
  const QPointF tick[] = {middle + QPointF(-4, 0), middle + QPointF(-1, 3),
                          middle + QPointF(4, -4)};
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(QPen(option.palette.color(QPalette::Text), 1.5));
  painter.drawPolyline(tick, std::size(tick));
  // The cursor may be drawn next with this painter, before paint() restores it, and its straight
  // lines should not be smoothed.
  painter.setRenderHint(QPainter::Antialiasing, false);
}

void PaintButton(QPainter& painter, const QStyleOptionViewItem& option, GridCtlButton kind) {
  QStyleOptionButton button;
  button.initFrom(option.widget);
  // initFrom() takes over the state and rectangle of the whole grid widget. Its focus or hover
  // must not show on the button, so only enabled is kept, and the rectangle is replaced next.
  button.state &= QStyle::State_Enabled;
  button.rect = GridButtonRect(kind, option.rect);
  button.text = kind == GridCtlButton::kDerive ? "=" : "...";
  option.widget->style()->drawControl(QStyle::CE_PushButton, &button, &painter);
}

void PaintCursor(QPainter& painter, const QStyleOptionViewItem& option) {
  const QColor color =
      option.palette.color(option.widget->hasFocus() ? QPalette::Highlight : QPalette::Mid);
  painter.setPen(color);
  // A one-pixel outline covers one pixel more than the rectangle's width and height, hence the -1.
  // With focus, a second outline just inside makes the frame two pixels thick.
  painter.drawRect(option.rect.adjusted(0, 0, -1, -1));
  if (option.widget->hasFocus()) painter.drawRect(option.rect.adjusted(1, 1, -2, -2));
}

}  // namespace

GridModel::GridModel(std::vector<GridCtlColumn> columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {}

void GridModel::Attach(Window grid, std::shared_ptr<GridCtlListener> listener, int column_count) {
  beginResetModel();
  grid_ = grid;
  listener_ = std::move(listener);
  // This can cut columns off the end but never adds any: of four columns, a count of 3 leaves
  // three and a count of 6 leaves four.
  columns_.resize(std::min(column_count, columnCount()));
  endResetModel();
}

std::shared_ptr<GridCtlListener> GridModel::Listener() const {
  return WinExists(grid_) ? listener_ : nullptr;
}

void GridModel::SetRowCount(int count) {
  // The upper bound is applied last, so that an empty grid gets -1, which matches no row. With a
  // count of 3, row 7 becomes 2; with a count of 0, it becomes -1.
  current.row = std::min(std::max(current.row, 0), count - 1);
  if (count > row_count_) {
    // Qt wants the first and last row affected, and the count changed between the two calls. Going
    // from 3 to 5 inserts rows 3 to 4; going back removes the same two.
    beginInsertRows({}, row_count_, count - 1);
    row_count_ = count;
    endInsertRows();
  } else if (count < row_count_) {
    beginRemoveRows({}, count, row_count_ - 1);
    row_count_ = count;
    endRemoveRows();
  }
}

int GridModel::columnCount(const QModelIndex&) const { return static_cast<int>(columns_.size()); }

QVariant GridModel::data(const QModelIndex& index, int role) const {
  const auto listener = Listener();
  if (!listener || !index.isValid()) return {};
  const GridCtlCell cell{index.row(), index.column()};
  if (!columns_[cell.column].check) {
    return role == Qt::DisplayRole ? ToQt(listener->CellText(cell)) : QVariant();
  }
  if (role != Qt::CheckStateRole) return {};
  return listener->CellChecked(cell) ? Qt::Checked : Qt::Unchecked;
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Vertical) {
    if (role == Qt::TextAlignmentRole) return (Qt::AlignRight | Qt::AlignVCenter).toInt();
    return role == Qt::DisplayRole ? section + 1 : QVariant();
  }
  if (section >= columnCount()) return {};
  const GridCtlColumn& column = columns_[section];
  switch (role) {
    case Qt::DisplayRole:
      return ToQt(column.title);
    case Qt::ToolTipRole:
      return ToQt(column.tip);
    case Qt::TextAlignmentRole:
      return ((column.check ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter).toInt();
    default:
      return {};
  }
}

GridCtlButton GridModel::ButtonOf(GridCtlCell cell) const {
  if (cell.column < 0 || cell.column >= columnCount()) return GridCtlButton::kNone;
  const GridCtlButton button = columns_[cell.column].button;
  // The column is checked first, so the listener is asked only about columns that can have a
  // button.
  if (button == GridCtlButton::kNone) return button;
  const auto listener = Listener();
  const bool works = listener && !listener->CellLocked(cell) && listener->CellHasButton(cell);
  return works ? button : GridCtlButton::kNone;
}

QRect GridButtonRect(GridCtlButton button, const QRect& cell) {
  const int width = button == GridCtlButton::kNone ? 0 : cell.height();
  // QRect::right() is the last pixel inside, hence the + 1. In a cell at x 10, 100 wide and 20
  // high, the button starts at 109 + 1 - 20 = 90.
  return {cell.right() + 1 - width, cell.top(), width, cell.height()};
}

void GridCellPainter::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
  const GridCtlColumn& column = model_.columns()[index.column()];
  const bool is_current = model_.current == GridCtlCell{index.row(), index.column()};
  const GridCtlButton button =
      is_current ? model_.ButtonOf({index.row(), index.column()}) : GridCtlButton::kNone;
  const bool has_button = button != GridCtlButton::kNone;
  painter->save();
  if (index.row() == model_.current.row) {
    QColor tint = option.palette.color(QPalette::Highlight);
    tint.setAlpha(kCurrentRowAlpha);
    painter->fillRect(option.rect, tint);
  }

  // A text column gives no value for this role, which compares as unchecked.
  const bool checked = index.data(Qt::CheckStateRole) == Qt::Checked;
  if (!column.check) {
    const int covered = GridButtonRect(button, option.rect).width();
    PaintText(*painter, option, option.rect.adjusted(0, 0, -covered, 0), index.data().toString());
  } else if (!column.read_only) {
    PaintCheckBox(*painter, option, checked);
  } else if (checked) {
    PaintTick(*painter, option);
  }

  if (has_button) PaintButton(*painter, option, button);
  if (is_current) PaintCursor(*painter, option);
  painter->restore();
}
