/*
 * Draws the lines of a list box as columns whose texts are fetched from the program's source at
 * each painting. The relative widths govern both the cells and the headings, through the same
 * ColumnWidth(), so the two stay in line. The headings are a separate header widget in a margin
 * above the viewport, placed again whenever the list updates its geometry.
 */
#include "platform/qt/list_box.h"

#include <QPainter>
#include <QStandardItemModel>
#include <QStyledItemDelegate>

#include <numeric>

#include "platform/qt/convert.h"
#include "platform/qt/internal.h"

class ColumnsDelegate : public QStyledItemDelegate {
 public:
  explicit ColumnsDelegate(ListBox& list) : QStyledItemDelegate(&list), list_(list) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    constexpr int kPadding = 3;
    QStyledItemDelegate::paint(painter, option, index);
    // The source is not asked for texts when the list box has no handle.
    if (!HandleOf(option.widget)) return;
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->setPen(option.palette.color(selected ? QPalette::HighlightedText : QPalette::Text));
    QRect cell = option.rect;
    for (int column = 0; column < std::ssize(list_.widths_); ++column) {
      cell.setWidth(list_.ColumnWidth(column));
      const QRect room = cell.adjusted(kPadding, 0, -kPadding, 0);
      const QString text = ToQt(list_.source_(index.row(), column));
      painter->drawText(room, Qt::AlignVCenter | Qt::TextSingleLine,
                        option.fontMetrics.elidedText(text, Qt::ElideRight, room.width()));
      cell.translate(cell.width(), 0);
    }
  }

 protected:
  void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
    QStyledItemDelegate::initStyleOption(option, index);
    // The base class then paints just the background and selection, over which paint() puts the
    // cells. The item's own text would show through beneath them.
    option->text = " ";
  }

 private:
  const ListBox& list_;
};

ListBox::ListBox() { setUniformItemSizes(true); }

void ListBox::SetHeadings(const QStringList& headings) {
  auto* titles = new QStandardItemModel(this);
  titles->setHorizontalHeaderLabels(headings);
  header_ = new QHeaderView(Qt::Horizontal, this);
  header_->setModel(titles);
  header_->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  // Qt's usual minimum would widen the heading of a narrow column and push the later ones out of
  // line.
  header_->setMinimumSectionSize(0);
  header_->setSectionResizeMode(QHeaderView::Fixed);
  header_->setStretchLastSection(true);
  setViewportMargins(0, header_->sizeHint().height(), 0, 0);
}

void ListBox::SetColumns(std::vector<int> widths, ItemsCellSource source) {
  widths_ = std::move(widths);
  source_ = std::move(source);
  // The list owns the delegate as its parent, since setItemDelegate() takes no ownership.
  setItemDelegate(new ColumnsDelegate(*this));
  updateGeometries();
}

std::vector<std::string> ListBox::CellTexts(int row) const {
  std::vector<std::string> texts;
  for (int column = 0; column < std::ssize(widths_); ++column) {
    texts.push_back(source_(row, column));
  }
  return texts;
}

void ListBox::updateGeometries() {
  // Goes first because it may show or hide scroll bars, which changes the viewport measured below.
  QListWidget::updateGeometries();
  if (!header_) return;
  const QRect lines = viewport()->geometry();
  const int height = viewportMargins().top();
  header_->setGeometry(lines.left(), lines.top() - height, lines.width(), height);
  // Until the program gives the columns their widths, the headings share the room alike.
  const int count = widths_.empty() ? header_->count() : static_cast<int>(widths_.size());
  for (int column = 0; column < count; ++column) {
    header_->resizeSection(column, widths_.empty() ? lines.width() / count : ColumnWidth(column));
  }
}

int ListBox::ColumnWidth(int column) const {
  // Multiplying before dividing keeps the precision: widths 1 and 3 in 200 pixels give 50 and 150.
  // The lower limit of 1 prevents a division by zero when all widths are 0.
  return widths_[column] * viewport()->width() /
         std::max(1, std::reduce(widths_.begin(), widths_.end()));
}
