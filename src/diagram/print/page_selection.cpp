/*
 * Draws a print tiling in miniature and keeps one mark per page, each shown as an inverted sheet
 * outline over the drawing. Setup has to come before the first paint, which uses the tiling
 * unchecked; resizing tolerates its absence. A click changes the marks, repaints, and posts a
 * command to the parent, which can then read MarkedPages.
 */
#include "diagram/print/page_selection.h"

#include "platform/dialog.h"

namespace {

constexpr Size kPreferredSize{280, 300};
constexpr int kMarkInsetPixels = 2;
constexpr int32_t kFoldedCorner = kModelUnitsPerInch;

}  // namespace

void PrnSelPageRegister() {
  DialogRegisterControl(
      "OrvSelPage", [](const ResNode&) { return std::make_shared<PrnSelPage>(); },
      /*focusable=*/false);
}

void PrnSelPage::Setup(const PrnTiling& tiling) {
  tiling_ = &tiling;
  owner = this;
  page = tiling.page;
  page_area = tiling.grid.area;
  ViewSetBackColor(*this, kWhite);
  SelectAll();
  ShowWholeGrid();
}

void PrnSelPage::SelectAll() {
  marked_.assign(tiling_->PageCount(), true);
  ViewInvalidate(*this);
}

void PrnSelPage::SetColor(bool color) {
  color_ = color;
  ViewInvalidate(*this);
}

std::vector<int> PrnSelPage::MarkedPages() const {
  std::vector<int> pages;
  for (int index = 0; index < ListCount(marked_); ++index) {
    if (marked_[index]) pages.push_back(index);
  }
  return pages;
}

Size PrnSelPage::PreferredSize() const { return kPreferredSize; }

void PrnSelPage::OnSize(Size client) {
  ViewData::OnSize(client);
  if (tiling_) ShowWholeGrid();
}

void PrnSelPage::OnViewPaint(const GeoRect& clip) {
  context.dc.color = color_;
  tiling_->Draw(context, clip);
  for (int index : MarkedPages()) DrawMark(index);
}

void PrnSelPage::OnViewButtonDown(const ViewMouseEvent& event) {
  if (event.button == MouseButton::kLeft) {
    TogglePageAt(event.model);
  } else if (event.button == MouseButton::kRight) {
    // Each mark is inverted on its own: with pages 0 and 2 of three marked, only page 1 is marked
    // afterwards.
    marked_.flip();
  } else {
    return;
  }
  ViewInvalidate(*this);
  // Posted even when the click hit no page, so the receiver must not take it as proof of a change.
  WinPostCommand(WinParent(window), {.id = WinId(window), .control = window});
}

void PrnSelPage::ShowWholeGrid() {
  ViewZoomToRect(*this, tiling_->grid.area, ZoomLimits::kFitAnySize);
}

// A sheet with its top right corner folded.
void PrnSelPage::DrawMark(int index) {
  // The inset is taken in pixels, so the gap to the page's edge looks the same at any zoom.
  const Rect pixels = DrawToDevice(context, tiling_->PageRect(index));
  const auto [left, bottom, right, top] =
      DrawToModel(context, pixels.Inflated(-kMarkInsetPixels, -kMarkInsetPixels));
  const GeoPoint fold{right - kFoldedCorner, top - kFoldedCorner};
  // No edge occurs twice, since inverting a line a second time would wipe it out.
  const GeoPoint outline[] = {{right, fold.y}, {right, bottom}, {left, bottom}, {left, top},
                              {fold.x, top},   {right, fold.y}, fold,           {fold.x, top}};
  DrawInvertPolyline(context, outline);
}

void PrnSelPage::TogglePageAt(GeoPoint point) {
  for (int index = 0; index < ListCount(marked_); ++index) {
    if (GeoRectHasPoint(tiling_->PageRect(index), point)) return marked_[index].flip();
  }
}
