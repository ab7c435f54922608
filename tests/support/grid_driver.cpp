/*
 * Lets a test read a dialog's grid through its Qt model and work it through input events. A column
 * title is looked up afresh in the grid's columns when a cell is addressed, and an unknown title
 * ends in DriverFail. Clicks scroll the cell into view first and then go to the view's viewport,
 * whose coordinates visualRect uses.
 */
#include "support/grid_driver.h"

#include <QTableView>

#include "platform/grid.h"
#include "platform/qt/convert.h"
#include "platform/qt/grid_model.h"
#include "platform/qt/registry.h"
#include "support/input.h"
#include "support/stage.h"
#include "ui/controls/tab_control.h"

namespace {

QTableView& ViewOf(Window grid) {
  auto* view = WidgetOf<QTableView>(grid);
  if (!view) DriverFail("the grid is not open");
  return *view;
}

int ColumnOf(Window grid, std::string_view title) {
  const std::vector<GridCtlColumn> columns = GridCtlColumns(grid);
  const auto found = std::ranges::find(columns, title, &GridCtlColumn::title);
  if (found == columns.end()) DriverFail("no column \"" + std::string(title) + '"');
  return static_cast<int>(found - columns.begin());
}

GridCtlButton ButtonOf(Window grid, int row, std::string_view column) {
  const auto* rows = static_cast<const GridModel*>(ViewOf(grid).model());
  return rows->ButtonOf({row, ColumnOf(grid, column)});
}

QModelIndex IndexOf(Window grid, int row, std::string_view column) {
  const QModelIndex index = ViewOf(grid).model()->index(row, ColumnOf(grid, column));
  if (!index.isValid()) DriverFail("no row " + std::to_string(row));
  return index;
}

QRect ScrolledIntoView(Window grid, const QModelIndex& index) {
  // visualRect depends on the scroll position, so it is read after the scrolling; a click at the
  // old place could miss the cell.
  StageRun([view = &ViewOf(grid), index] { view->scrollTo(index); });
  return ViewOf(grid).visualRect(index);
}

}  // namespace

bool GridDriver::HasCellButton(int row, std::string_view column) const {
  return ButtonOf(grid_, row, column) != GridCtlButton::kNone;
}

int GridDriver::RowCount() const { return ViewOf(grid_).model()->rowCount(); }

int GridDriver::CurrentRow() const { return GridCtlCurrent(grid_).row; }

std::string GridDriver::CurrentColumn() const {
  return GridCtlColumns(grid_).at(GridCtlCurrent(grid_).column).title;
}

std::string GridDriver::Cell(int row, std::string_view column) const {
  const QModelIndex index = IndexOf(grid_, row, column);
  // Where the model gives no check state, the comparison fails and the cell reads as its text.
  return index.data(Qt::CheckStateRole) == Qt::Checked ? "x" : FromQt(index.data().toString());
}

std::vector<std::string> GridDriver::Column(std::string_view column) const {
  std::vector<std::string> texts;
  for (int row = 0; row < RowCount(); ++row) texts.push_back(Cell(row, column));
  return texts;
}

int GridDriver::RowOf(std::string_view column, std::string_view text) const {
  for (int row = 0; row < RowCount(); ++row) {
    if (Cell(row, column) == text) return row;
  }
  DriverFail("no row \"" + std::string(text) + '"');
}

bool GridDriver::IsRowShown(int row) const {
  const QTableView& view = ViewOf(grid_);
  // Judged by the first column's cell, which must lie wholly in the viewport: a row cut off at the
  // bottom does not count as shown.
  return view.viewport()->rect().contains(view.visualRect(view.model()->index(row, 0)));
}

void GridDriver::Click(int row, std::string_view column) const {
  const QRect cell = ScrolledIntoView(grid_, IndexOf(grid_, row, column));
  InputClick(*ViewOf(grid_).viewport(), cell.center());
}

void GridDriver::GoTo(int row, std::string_view column) const {
  Click(row, column);
  // The click may leave the current cell where it was; a title other than the one asked for shows
  // that.
  if (CurrentColumn() != column) DriverFail("the grid did not go to row " + std::to_string(row));
}

void GridDriver::Edit(int row, std::string_view column, std::string_view text) const {
  GoTo(row, column);
  // These keys carry no target of their own: they go to the window that has the keyboard, so GoTo
  // has to come first.
  InputKey(Qt::Key_Delete);
  InputText(text);
  InputKey(Qt::Key_Return);
}

void GridDriver::PressCellButton(int row, std::string_view column) const {
  GoTo(row, column);
  // Asks again for the row, as the grid's current one after GoTo is the one whose button gets the
  // click.
  const QRect cell = ScrolledIntoView(grid_, IndexOf(grid_, CurrentRow(), column));
  const QRect button = GridButtonRect(ButtonOf(grid_, CurrentRow(), column), cell);
  InputClick(*ViewOf(grid_).viewport(), button.center());
}

void GridDriver::AppendRow() const {
  // Without the focus on the view, the two keys could go to another control of the dialog.
  StageRun([view = &ViewOf(grid_)] { view->setFocus(); });
  InputKey(Qt::CTRL | Qt::Key_End);
  InputKey(Qt::Key_Down);
}

GridDriver Grid(const WindowDriver& dialog) {
  return GridDriver(dialog.Child(kGridCtlClass).window());
}

GridDriver Grid(const WindowDriver& dialog, int control) {
  return GridDriver(dialog.Control(control).window());
}

void ClickTab(const WindowDriver& dialog, int index) {
  const WindowDriver tabs = dialog.Child(kTabCtlClass);
  tabs.Click(FromQt(ToQt(TabCtlTabRect(tabs.window(), index)).center()));
}
