// How a grid's listener looks to Qt's table view, and how its cells are painted.
#pragma once

#include <QAbstractTableModel>
#include <QStyledItemDelegate>

#include "platform/grid.h"

class GridModel : public QAbstractTableModel {
 public:
  GridModel(std::vector<GridCtlColumn> columns, QObject* parent);

  void Attach(Window grid, std::shared_ptr<GridCtlListener> listener, int column_count);
  // Null before one is attached, and once the dialog that it speaks for is gone.
  std::shared_ptr<GridCtlListener> Listener() const;
  const std::vector<GridCtlColumn>& columns() const { return columns_; }
  void SetRowCount(int count);
  // The button that the cell shows when it is current.
  GridCtlButton ButtonOf(GridCtlCell cell) const;

  int rowCount(const QModelIndex& = {}) const override { return row_count_; }
  int columnCount(const QModelIndex& = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  GridCtlCell current;

 private:
  std::vector<GridCtlColumn> columns_;
  Window grid_;
  std::shared_ptr<GridCtlListener> listener_;
  int row_count_ = 0;
};

// The part of a cell that its button covers; empty when it has none.
QRect GridButtonRect(GridCtlButton button, const QRect& cell);

class GridCellPainter : public QStyledItemDelegate {
 public:
  explicit GridCellPainter(GridModel& model) : QStyledItemDelegate(&model), model_(model) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override;

 private:
  const GridModel& model_;
};
