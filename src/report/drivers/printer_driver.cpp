// Reports on the printer.
#include <algorithm>

#include "diagram/print/job.h"
#include "foundation/list.h"
#include "report/document.h"
#include "report/drivers/driver.h"
#include "report/measure.h"

namespace {

// How far from the right margin a line that is too long is cut.
constexpr int kCutDistance = 20;
constexpr int kMaxCopies = 99;

// Positions are twips from the corner of the margins until ToDevice turns them into dots. Text
// widths are measured in dots, so DrawLine advances in dots.
class PrinterDriver : public RptDriver {
 public:
  explicit PrinterDriver(std::unique_ptr<PrnJob> job) : job_(std::move(job)) {}

  bool Emit(const RptPage& page) override {
    job_->ShowProgress(page.index);
    if (page.header) Draw(*page.header, 0);
    int y = geometry_.body_top;
    for (const RptBlock& block : page.blocks) {
      y = std::visit([&](const auto& each) { return Draw(each, y); }, block);
    }
    if (page.footer) Draw(*page.footer, geometry_.footer_top);
    return job_->EndPage(std::clamp(options_.copies, 1, kMaxCopies));
  }

  bool End() override { return job_->End(); }

 private:
  // Each of these three returns the y below the block.
  int Draw(const RptParagraph& paragraph, int top) {
    int y = top + paragraph.space_top;
    for (const RptLine& line : paragraph.lines) {
      DrawLine(paragraph, line, y);
      y += paragraph.line_height;
    }
    y += paragraph.space_bottom;
    const int left = paragraph.left_indent;
    // The frame comes last because its bottom is known only after the lines. It takes in the space
    // above and below them.
    if (paragraph.Framed()) DrawFrame({left, top, left + paragraph.width, y});
    return y;
  }

  int Draw(const RptTable& table, int top) {
    const int spacing = table.space_top + table.space_bottom;
    // Top 1000, line height 240, both spaces 40 and 3 rows give a spacing of 80, the rule at 1320
    // and the bottom at 2120.
    const int rule = top + table.line_height + spacing;
    const int bottom = rule + ListCount(table.rows) * table.line_height + spacing;
    int left = table.left_indent;
    for (size_t i = 0; i < table.columns.size(); ++i) {
      const int right = left + table.columns[i].width + 2 * table.pad;
      // The frames are drawn before the clip is set, since it ends short of the right edge and
      // would cut their line off.
      DrawFrame({left, top, right, rule});
      DrawFrame({left, rule, right, bottom});
      const DcClip clip(dc_, ToDevice({left, top, right - kCutDistance, bottom}));
      DcSelectFont(dc_, RptPrnFont(RptRole::kBody, RptText::kBold));
      DcTextOut(dc_, ToDevice(left + table.pad, top + table.space_top), table.columns[i].title);
      DcSelectFont(dc_, RptPrnFont(RptRole::kBody));
      int y = rule + table.space_top;
      for (const RptRow& row : table.rows) {
        DcTextOut(dc_, ToDevice(left + table.pad, y), row[i]);
        y += table.line_height;
      }
      left = right;
    }
    return bottom;
  }

  int Draw(const RptPicture& picture, int top) {
    const Rect frame = Rect::At({picture.left_indent, top}, {picture.width, picture.frame_height});
    DrawFrame(frame);
    PictPlayMetafile(dc_, *picture.metafile, ToDevice(DcCenteredIn(frame, picture.size)));
    return frame.bottom;
  }

  void DrawLine(const RptParagraph& paragraph, const RptLine& line, int y) {
    const RptTab middle{paragraph.left_indent + paragraph.width / 2, RptAlign::kCenter};
    // The clip reaches one line height above and one below the line, so that it cuts at the right
    // and not through the letters.
    const DcClip clip(dc_,
                      ToDevice({0, y - paragraph.line_height, geometry_.area.width - kCutDistance,
                                y + 2 * paragraph.line_height}));
    Point at = ToDevice(paragraph.left_indent + paragraph.pad, y);
    for (const RptRun& run : line.runs) {
      const std::string text = RptRunText(run, RptGetVars());
      DcSelectFont(dc_, RptPrnFont(paragraph.role, run.flags));
      const int width = DcGetTextWidth(dc_, {}, text);
      // In a centred paragraph the middle takes the place of the run's own stop. The width must be
      // known by now, as StartOf needs it.
      if (const auto stop = paragraph.centered ? middle : run.stop)
        at.x = StartOf(*stop, width, at.x);
      DcTextOut(dc_, at, text);
      at.x += width;
    }
  }

  // In dots. `x` is where the run before it ended.
  int StartOf(const RptTab& stop, int width, int x) const {
    const int position = ToDevice(stop.position, 0).x;
    // A left stop does not move text back over the run before it. For a stop at 500 dots and a
    // width of 120, a centred run starts at 440 and a right-aligned one at 380.
    if (stop.align == RptAlign::kLeft) return std::max(position, x);
    return position - (stop.align == RptAlign::kCenter ? width / 2 : width);
  }

  void DrawFrame(const Rect& frame) {
    if (options_.border == RptBorder::kNone) return;
    const auto [left, top, right, bottom] = ToDevice(frame);
    const Point outline[] = {
        {left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    DcPolyline(dc_, outline);
  }

  Point ToDevice(int x, int y) const {
    const PrinterMetrics& metrics = PrnGetMetrics();
    const auto dots = [&](int twips, int unprintable_mm) {
      // Device coordinates start at the printable area, so its offset is taken off. At x 0, a
      // margin of 1417 twips and 5 mm unprintable, about 283 twips, give 1134 * 300 / 1440 at 300
      // dpi, that is 236. Multiplying first keeps the precision.
      return (twips - RptMmToTwips(unprintable_mm)) * metrics.dpi / kTwipsPerInch;
    };
    return {dots(x + options_.page.margins.left, metrics.offset_mm.x),
            dots(y + options_.page.margins.top, metrics.offset_mm.y)};
  }

  Rect ToDevice(const Rect& rect) const {
    // Corners are converted, not sizes, so that neighbouring frames meet on the same dot.
    const Point first = ToDevice(rect.left, rect.top);
    const Point second = ToDevice(rect.right, rect.bottom);
    return {first.x, first.y, second.x, second.y};
  }

  std::unique_ptr<PrnJob> job_;
  // It is opened from job_, which must be declared first. Members are destroyed in reverse order,
  // so it also goes before the job.
  DcState dc_ = job_->OpenDc();
};

}  // namespace

std::unique_ptr<RptDriver> RptPrnBegin(Window owner, std::string_view document) {
  const RptPageSetup& page = RptGetOptions().page;
  PrinterSetup setup = PrnGetChoice();
  // The setup is a local copy, so the printer choice stays as it is. Without a paper name the
  // paper of that choice is kept.
  if (!page.paper_name.empty()) setup.paper = page.paper_name;
  setup.landscape = page.landscape;
  std::unique_ptr<PrnJob> job = PrnJob::Begin(owner, document, setup);
  return job ? std::make_unique<PrinterDriver>(std::move(job)) : nullptr;
}
