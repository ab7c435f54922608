#include "report/drivers/text_grid.h"

#include "platform/encoding.h"

namespace {

constexpr uint8_t kRight = 1;
constexpr uint8_t kLeft = 2;
constexpr uint8_t kDown = 4;
constexpr uint8_t kUp = 8;

// By the directions in which lines leave the cell. None leaves in only one.
constexpr uint8_t kSingleLines[] = {0, 0,   0,   196, 0,   218, 191, 194,
                                    0, 192, 217, 193, 179, 195, 180, 197};
constexpr uint8_t kDoubleLines[] = {0, 0,   0,   205, 0,   201, 187, 203,
                                    0, 200, 188, 202, 186, 204, 185, 206};
constexpr char kPlainLines[] = "   - +++ +++|+++";

}  // namespace

RptTxtGrid::RptTxtGrid(Size cells, RptBorder border)
    : size_(cells), border_(border), cells_(cells.width * cells.height) {}

void RptTxtGrid::PutText(Point cell, std::string_view text) {
  for (char c : AnsiToOem(text)) {
    // A form feed in somebody's text would begin a page.
    if (Cell* target = At(cell)) target->character = c >= 0 && c < ' ' ? ' ' : c;
    ++cell.x;
  }
}

void RptTxtGrid::Box(const Rect& cells) {
  if (cells.Width() < 2 || cells.Height() < 2) return;
  const int right = cells.right - 1;
  const int bottom = cells.bottom - 1;
  for (int y : {cells.top, bottom}) {
    for (int x = cells.left; x < right; ++x) {
      AddLines({x, y}, kRight);
      AddLines({x + 1, y}, kLeft);
    }
  }
  for (int x : {cells.left, right}) {
    for (int y = cells.top; y < bottom; ++y) {
      AddLines({x, y}, kDown);
      AddLines({x, y + 1}, kUp);
    }
  }
}

std::string RptTxtGrid::Row(int row) const {
  std::string line;
  for (int x = 0; x < size_.width; ++x) {
    const Cell& cell = cells_[row * size_.width + x];
    line += cell.lines ? FrameCharacter(cell.lines) : cell.character;
  }
  return line.erase(line.find_last_not_of(' ') + 1);
}

RptTxtGrid::Cell* RptTxtGrid::At(Point cell) {
  return Rect::At({}, size_).Contains(cell) ? &cells_[cell.y * size_.width + cell.x] : nullptr;
}

void RptTxtGrid::AddLines(Point cell, uint8_t lines) {
  if (Cell* target = At(cell)) target->lines |= lines;
}

char RptTxtGrid::FrameCharacter(uint8_t lines) const {
  if (border_ == RptBorder::kSingle) return static_cast<char>(kSingleLines[lines]);
  if (border_ == RptBorder::kDouble) return static_cast<char>(kDoubleLines[lines]);
  return border_ == RptBorder::kNoGraphics ? kPlainLines[lines] : ' ';
}
