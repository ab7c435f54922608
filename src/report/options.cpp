#include "report/options.h"

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "diagram/print/printer.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "platform/files.h"
#include "platform/window.h"
#include "res/report/engine.h"
#include "ui/file_dialog.h"

namespace {

constexpr int kBandHeight = 720;
constexpr int kBandGap = 240;
// What a word processor needs for a header or a footer. It takes from the body what a margin lacks.
constexpr int kMarginWithBand = 1417;
constexpr Size kLeastArea{2 * kTwipsPerInch, 3 * kTwipsPerInch};
constexpr int kLargestPaper = 200 * kTwipsPerInch;

RptOptions FirstOptions() {
  RptOptions options;
  RptTakePrinterPaper(options.page);
  return options;
}

Size AreaOf(const RptPageSetup& page) {
  return {page.paper.width - page.margins.left - page.margins.right,
          page.paper.height - page.margins.top - page.margins.bottom};
}

std::string NameOfPrinterPaper() {
  const Size turned = PrnGetMetrics().paper_mm;
  const auto [width, height] = std::minmax(turned.width, turned.height);
  for (const PrinterPaper& paper : PrinterPapers(PrnGetChoice().name)) {
    const Size size = paper.tenths_of_mm;
    if (std::abs(size.width - 10 * width) + std::abs(size.height - 10 * height) <= 10) {
      return paper.name;
    }
  }
  return {};
}

}  // namespace

int RptMmToTwips(double millimetres) { return static_cast<int>(millimetres * 56.693 + 0.5); }

namespace {
std::optional<RptOptions> g_options;
}  // namespace

RptOptions& RptGetOptions() {
  if (!g_options) g_options = FirstOptions();
  return *g_options;
}

void RptForgetOptions() { g_options.reset(); }

void RptTakePrinterPaper(RptPageSetup& page) {
  const Size paper = PrnGetMetrics().paper_mm;
  page.paper_name = NameOfPrinterPaper();
  page.paper = {RptMmToTwips(paper.width), RptMmToTwips(paper.height)};
  page.landscape = PrnIsLandscape();
}

void RptUsePrinter() {
  RptGetOptions().mode = RptOutputMode::kPrinter;
  RptTakePrinterPaper(RptGetOptions().page);
}

bool RptAskOutputFile(Window owner, std::string_view document) {
  RptOptions& options = RptGetOptions();
  const bool rtf = RptIsRtf(options.mode);
  const std::string extension = rtf ? "rtf" : "txt";
  FileDlgSpec spec{.title = rtf ? str::kRptRtfFileTitle : str::kRptTextFileTitle,
                   .filter = rtf ? "*.rtf|*.rtf|" : "*.txt|*.txt|"};
  ProfReadDir(dir_key::kReports);
  const std::string& last = options.output_path;
  const std::string name = StrReplaceChars(StrTrim(document), "/", '_');
  if (!name.empty()) {
    const std::string directory = last.empty() ? SysCurrentDirectory() : FileDirOf(last);
    spec.path = FilePathJoin(directory, name + '.' + extension);
  } else if (!last.empty()) {
    spec.path = FileSetExt(last, extension);
  }
  const std::optional<std::string> path = FileDlgChooseSave(owner, spec);
  if (!path || !ModelFileNotOpen(owner, *path) || !FileDlgConfirmOverwrite(owner, *path)) {
    return false;
  }
  options.output_path = *path;
  ProfWriteDir(*path, dir_key::kReports);
  WinUpdate(owner);
  return true;
}

int RptListColumnWidth(RptListMode mode, int column) {
  return RptChars(RptGetOptions().list_widths[2 * (static_cast<int>(mode) - 1) + column]);
}

RptGeometry RptPageGeometry(const RptOptions& options) {
  const Size area = AreaOf(options.page);
  if (RptHasSections(options.mode)) {
    const auto reserve = [](int margin) {
      return kBandGap + std::max(kMarginWithBand - margin, 0);
    };
    const RptMargins& margins = options.page.margins;
    const int bottom = area.height - reserve(margins.top) - reserve(margins.bottom);
    return {.area = area, .body_top = 0, .body_bottom = bottom, .footer_top = bottom + kBandGap};
  }
  const int header_gap = kBandGap + (options.mode == RptOutputMode::kText ? kRptCharHeight : 0);
  return {.area = area,
          .body_top = options.with_header ? kBandHeight + header_gap : 0,
          .body_bottom = area.height - (options.with_footer ? kBandGap + kBandHeight : 0),
          .footer_top = area.height - kBandHeight};
}

bool RptPageFits(const RptPageSetup& page) {
  const auto [left, right, top, bottom] = page.margins;
  const auto [least, most] =
      std::minmax({left, right, top, bottom, page.paper.width, page.paper.height});
  if (least < 0 || most > kLargestPaper) return false;
  const Size area = AreaOf(page);
  return area.width >= kLeastArea.width && area.height >= kLeastArea.height;
}
