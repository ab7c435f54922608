// The list box of dialogs, whose lines may be drawn as columns under a row of headings.
#pragma once

#include <QHeaderView>
#include <QListWidget>

#include "platform/controls.h"

class ListBox : public QListWidget {
 public:
  ListBox();

  void SetHeadings(const QStringList& headings);
  // The columns share the list's width in the proportion of `widths`.
  void SetColumns(std::vector<int> widths, ItemsCellSource source);
  std::vector<std::string> CellTexts(int row) const;

 protected:
  void updateGeometries() override;

 private:
  friend class ColumnsDelegate;

  int ColumnWidth(int column) const;

  QHeaderView* header_ = nullptr;
  std::vector<int> widths_;
  ItemsCellSource source_;
};
