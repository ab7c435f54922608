// Tables: the widths of their columns, and their rows from page to page.
#include <algorithm>
#include <utility>

#include "foundation/list.h"
#include "foundation/text.h"
#include "report/blocks.h"
#include "report/doc_state.h"
#include "report/document.h"
#include "report/layout.h"
#include "report/measure.h"

namespace {

bool IsTextFile() { return RptGetOptions().mode == RptOutputMode::kText; }

// What a column takes of the page. In a text file neighbours share their border.
int ShareOf(const RptTable& table, int index) {
  const RptColumn& column = table.columns[index];
  if (!IsTextFile()) return column.width + 2 * table.pad;
  // The first column counts both its borders and each later one only its right border, so three
  // columns count 2 + 1 + 1 = 4 border characters.
  return column.width +
         RptChars((index == 0 ? 2 : 1) + column.BlanksBefore() + column.BlanksAfter());
}

// Shares what is left of the page among the stretching columns. With a rest of 400, no padding and
// widths of 200, 300 and 100, the parts are 133, 200 and 67. A negative rest shrinks the columns,
// though not below `least`.
void RptTableFitColumns(RptTable& table, RptStretch stretch) {
  // Widths in a text file must be whole characters, so the parts are rounded to that step.
  const int step = IsTextFile() ? kRptCharWidth : 1;
  const int least = IsTextFile() ? kRptCharWidth : table.line_height;
  const int last = std::min(stretch.first + stretch.count, ListCount(table.columns)) - 1;
  int rest = RptGetDocState().geometry.area.width / step * step;
  int stretching = 0;
  for (int i = 0; i < ListCount(table.columns); ++i) {
    table.columns[i].width = std::max(table.columns[i].width, least);
    rest -= ShareOf(table, i);
    if (i >= stretch.first && i <= last) stretching += ShareOf(table, i);
  }
  // Kept apart from `rest`, which falls in the loop, and in 64 bits so that the product with a
  // width does not overflow.
  const int64_t to_share = rest;
  for (int i = stretch.first; i <= last; ++i) {
    int& width = table.columns[i].width;
    const int part =
        i == last ? rest : static_cast<int>(to_share * width / stretching) / step * step;
    width = std::max(width + part, least);
    rest -= part;
  }
}

int HeadingHeight(const RptTable& table) {
  const int lines = RptGetOptions().mode == RptOutputMode::kRtfReduced ? 2 : 1;
  return table.space_top + lines * table.line_height + table.space_bottom;
}

// Moves the rows so far to the page.
void PlaceRows(RptDocState& document) {
  RptTable& open = *document.table;
  if (open.rows.empty()) return;
  // The rows are moved out first, so the copy placed on the page takes only layout and columns,
  // and the open table stays ready for the next page.
  std::vector<RptRow> rows = std::exchange(open.rows, {});
  std::vector<int> lines = std::exchange(open.lines, {});
  RptTable& placed = std::get<RptTable>(document.page.blocks.emplace_back(open));
  placed.rows = std::move(rows);
  placed.lines = std::move(lines);
  document.y += open.space_bottom;
}

}  // namespace

void RptTableBegin(std::vector<RptColumn> columns, RptStretch stretch) {
  RptTable table{RptBlockLayout(RptBlockKind::kTable, RptStyle::kBox), std::move(columns)};
  RptTableFitColumns(table, stretch);
  RptGetDocState().table = std::move(table);
}

void RptTableAddRow(RptRow row) {
  RptDocState& document = RptGetDocState();
  RptTable& table = *document.table;
  // Short rows are filled with blank cells; an empty row relies on this.
  row.resize(table.columns.size());
  for (size_t i = 0; i < row.size(); ++i) {
    std::string& cell = row[i];
    const int most = table.columns[i].max_chars;
    // A negative limit means none.
    if (most >= 0 && cell.size() > static_cast<size_t>(most)) cell.resize(most);
    std::ranges::replace_if(
        cell, [](char c) { return c == '\t' || c == '\r' || c == '\n'; }, ' ');
  }
  const int lines = RptRowLines(table, row);
  // The heading takes its room only once a first row arrives.
  if (table.rows.empty()) document.y += HeadingHeight(table);
  if (!RptHasLineRoom(table, lines)) {
    // The rows so far must be placed before the flush ends their page. The new row moves on whole,
    // and the heading is counted again above it.
    PlaceRows(document);
    RptFlush();
    document.y += HeadingHeight(table);
  }
  document.y += lines * table.line_height;
  if (!IsTextFile()) document.y += table.space_top + table.space_bottom;
  table.rows.push_back(std::move(row));
  table.lines.push_back(lines);
}

void RptTableAddEmptyRow() {
  // A blank row without room is dropped, not carried to the next page.
  if (RptHasLineRoom(*RptGetDocState().table)) RptTableAddRow({});
}

void RptTableEnd() {
  RptDocState& document = RptGetDocState();
  PlaceRows(document);
  document.table.reset();
}
