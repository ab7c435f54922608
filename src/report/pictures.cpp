// Pictures, and the item that shows a diagram.
#include <algorithm>

#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/print/graphics.h"
#include "report/blocks.h"
#include "report/doc_state.h"
#include "report/document.h"
#include "report/items.h"
#include "report/layout.h"
#include "res/report/engine.h"

namespace {

constexpr int kModelUnitsPerTwip = kModelUnitsPerInch / kTwipsPerInch;
constexpr int kTwipsPerPoint = 20;
constexpr int kLinesBelowPicture = 2;
constexpr int32_t kOutlineRoom = 150;
constexpr double kRoomAroundPicture = 1.05;

// Gives the size in twips and shrinks only, keeping the proportions. For 20000 by 5000 in a room
// of 10000 by 10000 the excess is 2, the scale 2.1 and the result 9523 by 2380. A picture that
// fits keeps its own size.
Size SizeWithin(const PictMetafileData& metafile, Size room) {
  GeoRect extent;
  PictMetafileExtent(metafile, extent);
  const double width = GeoRectWidth(extent) / kModelUnitsPerTwip;
  const double height = GeoRectHeight(extent) / kModelUnitsPerTwip;
  const double excess =
      std::max(width / std::max(room.width, 1), height / std::max(room.height, 1));
  const double scale = excess > 1 ? kRoomAroundPicture * excess : 1;
  return {static_cast<int>(width / scale), static_cast<int>(height / scale)};
}

// With room for its outline, which some readers cut off at the very edge of a picture.
GeoRect AreaOf(const SymObject& symbol) {
  GeoRect area = GeoRectNormalize(SymGetRect(symbol));
  GeoRectInflate(area, kOutlineRoom, kOutlineRoom);
  return area;
}

// A symbol on the border of two pages shows its part on each. Null for an empty page.
PictMetafile PictureOfPage(const PrnTiling& tiling, const GeoRect& page) {
  // Grows to the union of the visible parts, so the picture is cropped to what is drawn and not to
  // the whole page.
  std::optional<GeoRect> used;
  for (const SymObject* member : tiling.diagram.members) {
    const auto part = member->Hidden() ? std::nullopt : GeoRectIntersect(AreaOf(*member), page);
    if (part) used = GeoRectUnion(used.value_or(*part), *part);
  }
  if (!used) return nullptr;
  return DrawRecordMetafile(*used, [&](DrawContext& context) { tiling.Draw(context, *used); });
}

}  // namespace

void RptWritePicture(PictMetafile metafile) {
  if (!metafile) return;
  RptDocState& document = RptGetDocState();
  const RptLayout layout = RptBlockLayout(RptBlockKind::kPicture, RptStyle::kBox);
  // The body font is in points: at 10 points, two lines keep 2 * 20 * 10 = 400 twips free.
  const int below = kLinesBelowPicture * kTwipsPerPoint * RptGetOptions().body_font.size;
  // The frame takes all the room left on the page whatever the size of the picture, and the flush
  // below then ends the page.
  const int frame_height = std::max(document.RoomLeft() - layout.space_top - below, 0);
  const Size size = SizeWithin(*metafile, {layout.width - 2 * layout.pad,
                                           frame_height - layout.space_top - layout.space_bottom});
  document.page.blocks.emplace_back(RptPicture{layout, std::move(metafile), size, frame_height});
  RptFlush();
}

void RptWriteGraphics(const GobjContainer& diagram) {
  if (RptGetOptions().mode == RptOutputMode::kText || diagram.members.empty()) return;
  RptFlush();
  RptItemOpen(str::kRptGraphics);
  // A diagram without an open editor has no view to ask for its print scale, so it is tiled at 1.
  const double scale = diagram.editor ? diagram.editor->view->print_scale : 1;
  const PrnTiling tiling(diagram, scale, SelectedOnly::kNo);
  // The whole grid is passed as if it were one page, and SizeWithin shrinks the result to fit.
  if (RptGetOptions().graphics_one_page) {
    return RptWritePicture(PictureOfPage(tiling, tiling.grid.area));
  }
  for (int page = 0; page < tiling.PageCount() && !RptGetFailed(); ++page) {
    RptWritePicture(PictureOfPage(tiling, tiling.PageRect(page)));
  }
}
