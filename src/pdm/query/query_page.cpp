/*
 * Holds the items of a clause as rows of text and mirrors one of them in the edit fields. Fill
 * turns the clause into rows through ReadClause, and Write turns the rows back through
 * WriteClause. Changes to the rows end in ShowRow, which keeps shown_row_, the fields and the
 * buttons in step; StoreFields is the way back from the fields into the shown row.
 */
#include "pdm/query/query_page.h"

#include <limits>

#include "foundation/text.h"
#include "pdm/query/sql_editor.h"
#include "pdm/rules/query_resolve.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"

namespace {

// The fields limit what is typed, but a longer text from the SQL editor stays whole.
std::vector<DataTblColumn> TextColumns(const QryPageSpec& spec) {
  std::vector<DataTblColumn> columns;
  for (const QryPageColumn& column : spec.columns) {
    columns.push_back({.display_length = std::numeric_limits<int>::max(),
                       .display_width = column.width,
                       .binding = column.field});
  }
  return columns;
}

void AppendCells(DataTbl& table, const QryPage::Texts& cells) {
  DataTblRow& row = DataTblAppendRow(table);
  for (int column = 0; const std::string& cell : cells) DataTblSetCellText(row, column++, cell);
}

QryPage::Texts CellsOf(const DataTblRow& row) {
  QryPage::Texts cells;
  for (const DataTblCell& cell : row.cells) cells.push_back(cell.bytes);
  return cells;
}

}  // namespace

QryPage::QryPage(const QryDraft& draft, QryPageSpec spec)
    : draft_(draft), spec_(std::move(spec)), rows_(spec_.rows, TextColumns(spec_)) {}

void QryPage::Fill() {
  FillChoices();
  DataTblFreeRows(rows_.table);
  for (const Texts& cells : ReadClause()) AppendCells(rows_.table, cells);
  DataTblDlgFillList(rows_);
  // With an empty clause there is no row 0, and ShowRow blanks the fields.
  ShowRow(0);
}

void QryPage::Write(QryBuf& query) {
  // If the fields are refused, the row goes into the clause with the cells it had before.
  if (shown_row_ != kNoIndex && StoreFields()) ShowRow(shown_row_);
  std::vector<Texts> rows;
  for (const auto& row : rows_.table.rows) rows.push_back(CellsOf(*row));
  WriteClause(rows, query);
}

void QryPage::OnClicked(int control) {
  if (control == spec_.add) {
    AddFromFields();
  } else if (control == spec_.modify) {
    StoreFields();
    // Also runs after a refusal, and then puts the stored cells back into the fields.
    ShowRow(shown_row_);
  } else if (control == spec_.remove) {
    RemoveRow(shown_row_);
  } else if (control == spec_.down || control == spec_.up) {
    control == spec_.up ? DataTblDlgMoveUp(rows_) : DataTblDlgMoveDown(rows_);
    ShowRow(DataTblDlgCurrentIndex(rows_));
  }
}

void QryPage::OnSelected(int control) {
  const int row = DataTblDlgCurrentIndex(rows_);
  if (control != spec_.rows || row == shown_row_) return;
  // The list has already moved its selection, but the fields still belong to shown_row_ and are
  // stored there. If they are refused, the selection goes back to that row.
  if (row != kNoIndex && StoreFields()) {
    ShowRow(row);
  } else {
    DlgLbSetCurSel(Dialog(), spec_.rows, shown_row_);
  }
}

// For a table with the qualifier E and the columns ID and NAME, kWith gives "*", "E.*", "E.ID" and
// "E.NAME".
QryPage::Texts QryPage::AvailableColumns(Stars stars) const {
  Texts entries;
  if (stars == Stars::kWith) entries.push_back("*");
  for (const DictTable* table : draft_.objects.Of<DictTable>()) {
    const std::string qualifier = QryQualifierOf(draft_.query, *table) + ".";
    if (stars == Stars::kWith) entries.push_back(qualifier + "*");
    for (const DictColumn* column : ColumnsOf(*table))
      entries.push_back(qualifier + column->Code());
  }
  return entries;
}

void QryPage::FillItems(int control, const Texts& items) const {
  ScriptEditFillList(Dialog(), control, StrJoin(items, kCrLf));
}

bool QryPage::StoreFields() {
  // Nothing to store counts as success, so callers can go on.
  if (shown_row_ == kNoIndex || !DataTblDlgChanged(rows_)) return true;
  if (!AcceptsFields(shown_row_)) return false;
  DataTblDlgUpdateRow(rows_, shown_row_);
  DataTblDlgRefreshRange(rows_, shown_row_, shown_row_);
  return true;
}

void QryPage::AppendRow(const Texts& cells) {
  AppendCells(rows_.table, cells);
  DataTblDlgFillList(rows_);
  ShowRow(RowCount() - 1);
  // Comes last because a page may write itself back here, and Write needs shown_row_ and the
  // fields to be up to date.
  OnRowCountChanged();
}

void QryPage::RemoveRow(int row) {
  DataTblDlgDeleteRow(rows_, row);
  ShowRow(DataTblDlgCurrentIndex(rows_));
  OnRowCountChanged();
}

void QryPage::ShowRow(int row) {
  // An index without a row becomes kNoIndex, and the fields then show the cells of a new row.
  shown_row_ = DataTblRowAt(rows_.table, row) ? row : kNoIndex;
  if (shown_row_ == kNoIndex) {
    DataTblDlgRowToControls(rows_, *DataTblNewRow(rows_.table));
  } else {
    DataTblDlgLoadRow(rows_, row);
  }
  UpdateButtons();
  OnRowShown();
}

void QryPage::AddFromFields() {
  // A refusal brings the shown row back into the fields, which drops what was typed.
  if (!AcceptsFields(kNoIndex)) return ShowRow(shown_row_);
  Texts cells;
  for (const QryPageColumn& column : spec_.columns) {
    cells.push_back(DlgGetText(Dialog(), column.field));
  }
  AppendRow(cells);
}

void QryPage::UpdateButtons() const {
  DlgEnableItems(Dialog(), {spec_.modify, spec_.remove}, shown_row_ != kNoIndex);
  DlgEnableItem(Dialog(), spec_.up, shown_row_ > 0);
  // Of three rows, row 0 can only move down and row 2 only up.
  DlgEnableItem(Dialog(), spec_.down, shown_row_ != kNoIndex && shown_row_ + 1 < RowCount());
}
