#include "report/layout.h"

#include <algorithm>

#include "report/doc_state.h"
#include "report/document.h"
#include "report/measure.h"

namespace {

constexpr int kBlockRoom = 720;
constexpr int kLineRoom = 480;

struct Spacing {
  int top;
  int bottom;
  int side;
};

Spacing SpacingInFrame(RptBlockKind kind, RptOutputMode mode) {
  if (mode == RptOutputMode::kPrinter) return {40, 20, 70};
  if (mode == RptOutputMode::kText) return {kRptCharHeight, kRptCharHeight, RptChars(2)};
  return {20, 20, kind == RptBlockKind::kTable ? 70 : 20};
}

}  // namespace

RptLayout RptBlockLayout(RptBlockKind kind, RptStyle style, int left_indent, int right_indent) {
  const RptOutputMode mode = RptGetOptions().mode;
  const Spacing spacing = style == RptStyle::kPlain ? Spacing{} : SpacingInFrame(kind, mode);
  // A word processor draws a frame outside the indents.
  if (RptIsRtf(mode) && left_indent == 0) {
    left_indent = spacing.side;
    right_indent += spacing.side;
  }
  return {.style = style,
          .left_indent = left_indent,
          .right_indent = right_indent,
          .width = std::max(RptGetDocState().geometry.area.width - left_indent - right_indent, 0),
          .line_height = RptLineHeight(),
          .pad = spacing.side,
          .space_top = spacing.top,
          .space_bottom = spacing.bottom};
}

bool RptHasBlockRoom(int reserve) { return RptGetDocState().RoomLeft() - reserve > kBlockRoom; }

void RptEnsureBlockRoom(int reserve) {
  if (!RptHasBlockRoom(reserve)) RptFlush();
}

bool RptHasLineRoom(const RptLayout& block, int lines) {
  const int needed = std::max(kLineRoom, block.line_height + block.space_bottom);
  return RptGetDocState().RoomLeft() > needed + (lines - 1) * block.line_height;
}
