/*
 * Prints a diagram or its selection page by page. PrnPrintDiagram cuts it into a PrnTiling, lets
 * the dialog fill in the options and hands both to PrnPrintPages, which runs the job. Each page
 * gets a fresh drawing context, whose zoom and centre bring the right tile onto the sheet.
 */
#include "diagram/print/graphics.h"

#include <algorithm>

#include "diagram/print/job.h"
#include "diagram/view/view.h"

namespace {

void DrawFrame(const DcState& dc) {
  const int distance = PrnMmToDots(kPrnFrameDistanceMm);
  // The frame lies outside the page's rectangle, at this distance from it.
  const auto [left, top, right, bottom] = dc.page.Inflated(distance, distance);
  const Point outline[] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
  DcPolyline(dc, outline);
}

// They show where to cut the sheets so that they meet.
void DrawCornerMarks(const DcState& dc) {
  const int arm = PrnMmToDots(kPrnFrameDistanceMm);
  for (const auto& [x, dx] : {std::pair{dc.page.left, arm}, {dc.page.right, -arm}}) {
    for (const auto& [y, dy] : {std::pair{dc.page.top, arm}, {dc.page.bottom, -arm}}) {
      // An L with its corner on the page's corner and its arms along the borders: at left 0 and
      // top 0 with an arm of 10, it runs (10, 0), (0, 0), (0, 10).
      const Point mark[] = {{x + dx, y}, {x, y}, {x, y + dy}};
      DcPolyline(dc, mark);
    }
  }
}

void PrnPrintPage(const PrnJob& job, const PrnTiling& tiling, const PrnGraphicsOptions& options,
                  int page) {
  DrawContext context = DrawContextCreate(job.OpenDc());
  context.dc.color = options.color;
  if (options.frame) DrawFrame(context.dc);
  if (options.corner_marks) DrawCornerMarks(context.dc);

  const GeoRect tile = tiling.PageRect(page);
  // A scale of 2 halves the zoom. It is set before the font scale is updated and the tile is
  // fitted.
  context.zoom = kTrueSizeZoom / tiling.scale;
  DrawUpdateFontScale(context);
  DrawContextFitWindow(context, GeoRectCenter(tile));
  // Set only after the frame, which it would cut off. The extra dot on each side keeps lines on
  // the very border.
  const DcClip clip(context.dc, context.dc.page.Inflated(1, 1));
  tiling.Draw(context, tile);
}

}  // namespace

// The grid is computed from the member `page`, so `page` must stay declared before `grid`. The
// diagram is held by reference and must outlive the tiling.
PrnTiling::PrnTiling(const GobjGroup& diagram, double scale, SelectedOnly selected_only)
    : diagram(diagram),
      scale(scale),
      selected_only(selected_only),
      page(ViewPrintedPage(scale)),
      grid(GobjPageGrid(page, diagram, selected_only)) {}

GeoRect PrnTiling::PageRect(int index) const {
  // With 3 columns, index 4 is row 2, column 2. The grid has at least one column, so the division
  // holds.
  return GobjPageRect(grid.area, page, index / grid.columns + 1, index % grid.columns + 1);
}

void PrnTiling::Draw(DrawContext& context, const GeoRect& clip) const {
  if (selected_only == SelectedOnly::kNo) return SymPaint(context, diagram, clip);
  for (const SymObject* symbol : GobjGroupSelected(diagram)) SymPaint(context, *symbol, clip);
}

bool PrnPrintDiagram(Window owner, std::string_view document, const GobjGroup& diagram,
                     double scale, SelectedOnly selected_only) {
  const PrnTiling tiling(diagram, scale, selected_only);
  const bool one_page = tiling.PageCount() == 1;
  PrnGraphicsOptions options{.frame = one_page, .corner_marks = !one_page};
  return PrnGraphicsDialog(owner, tiling, options) &&
         PrnPrintPages(owner, document, tiling, options);
}

bool PrnPrintPages(Window owner, std::string_view document, const PrnTiling& tiling,
                   const PrnGraphicsOptions& options) {
  const std::unique_ptr<PrnJob> job = PrnJob::Begin(owner, document);
  if (!job) return false;
  std::vector<int> pages = options.pages;
  if (options.reversed) std::reverse(pages.begin(), pages.end());
  // Three copies of two pages are 6 sheets either way: sorted, 3 passes with 1 copy of each page,
  // else 1 pass with 3. The copies must be at least 1, as the next line divides by the passes.
  const int passes = options.sorted ? options.copies : 1;
  const int copies_in_pass = options.copies / passes;
  const int sheets = options.copies * ListCount(pages);

  int sheets_left = sheets;
  for (int pass = 1; pass <= passes; ++pass) {
    for (int page : pages) {
      // Taken off before the page is shown, so the count tells what remains after it.
      sheets_left -= copies_in_pass;
      job->ShowProgress({page + 1, tiling.PageCount(), pass, options.copies, sheets, sheets_left});
      PrnPrintPage(*job, tiling, options, page);
      if (!job->EndPage(copies_in_pass)) return job->End();
    }
  }
  return job->End();
}
