// Reports as text files. Here all positions are columns and rows.
#include <algorithm>

#include "foundation/list.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "report/document.h"
#include "report/drivers/driver.h"
#include "report/drivers/text_grid.h"
#include "report/measure.h"

namespace {

int ColumnAt(int twips) { return twips / kRptCharWidth; }
int RowAt(int twips) { return twips / kRptCharHeight; }

// `column` is where the run before it ended.
int StartOf(const RptTab& stop, int length, int column) {
  const int position = ColumnAt(stop.position);
  if (stop.align == RptAlign::kLeft) return std::max(position, column);
  return std::max(position - (stop.align == RptAlign::kCenter ? length / 2 : length + 1), 0);
}

// The OEM page lacks what the program's page lacks. Each such character takes one cell.
std::string OnGrid(std::string_view text) { return TextWithinCodePage(text, '?'); }

void PutLine(RptTxtGrid& grid, const RptParagraph& paragraph, const RptLine& line, int row) {
  const RptTab middle{paragraph.left_indent + paragraph.width / 2, RptAlign::kCenter};
  int column = ColumnAt(paragraph.left_indent + paragraph.pad);
  for (const RptRun& run : line.runs) {
    const std::string text = OnGrid(RptRunText(run, RptGetVars()));
    const int length = static_cast<int>(text.size());
    if (const auto stop = paragraph.centered ? middle : run.stop) {
      column = StartOf(*stop, length, column);
    }
    grid.PutText({column, row}, text);
    column += length;
  }
}

// Each of these three returns the row below the block.
int Put(RptTxtGrid& grid, const RptParagraph& paragraph, int top) {
  int row = top + paragraph.Framed();
  for (const RptLine& line : paragraph.lines) PutLine(grid, paragraph, line, row++);
  if (!paragraph.Framed()) return row;
  const int left = ColumnAt(paragraph.left_indent);
  grid.Box({left, top, left + ColumnAt(paragraph.width), row + 1});
  return row + 1;
}

int Put(RptTxtGrid& grid, const RptTable& table, int top) {
  const int rule = top + 2;
  const int bottom = rule + ListCount(table.rows) + 2;
  int border = ColumnAt(table.left_indent);
  for (size_t i = 0; i < table.columns.size(); ++i) {
    const RptColumn& column = table.columns[i];
    const int left = border + 1 + column.BlanksBefore();
    const int width = ColumnAt(column.width);
    const int next_border = left + width + column.BlanksAfter();
    grid.PutText({left, top + 1}, StrTruncate(OnGrid(column.title), width));
    int row = rule;
    for (const RptRow& cells : table.rows)
      grid.PutText({left, ++row}, StrTruncate(OnGrid(cells[i]), width));
    grid.Box({border, top, next_border + 1, rule + 1});
    grid.Box({border, rule, next_border + 1, bottom});
    border = next_border;
  }
  return bottom;
}

int Put(RptTxtGrid&, const RptPicture&, int top) { return top; }

class TextDriver : public RptDriver {
 public:
  explicit TextDriver(std::unique_ptr<FileStream> file) : file_(std::move(file)) {}

  bool Emit(const RptPage& page) override {
    RptTxtGrid grid({ColumnAt(geometry_.area.width), RowAt(geometry_.area.height)},
                    options_.border);
    if (page.header) Put(grid, *page.header, 0);
    int row = RowAt(geometry_.body_top);
    for (const RptBlock& block : page.blocks) {
      row = std::visit([&](const auto& each) { return Put(grid, each, row); }, block);
    }
    if (page.footer) Put(grid, *page.footer, RowAt(geometry_.footer_top));

    for (row = 0; row < grid.RowCount(); ++row) FileWriteBytes(*file_, grid.Row(row) + kCrLf);
    return FileWriteBytes(*file_, "\f\r\n");
  }

  bool End() override { return FileStreamClose(*file_); }

 private:
  std::unique_ptr<FileStream> file_;
};

}  // namespace

std::unique_ptr<RptDriver> RptTxtBegin(std::unique_ptr<FileStream> file) {
  return std::make_unique<TextDriver>(std::move(file));
}
