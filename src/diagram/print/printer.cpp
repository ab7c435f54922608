/*
 * Holds the chosen printer setup together with the metrics read for it, and derives the printable
 * page from the paper size and a set of margins. PrnSetChoice replaces both, but only after the
 * metrics could be read, and then passes the page size on to the views. Lengths stay in
 * millimetres until they are converted to dots at the current resolution.
 */
#include "diagram/print/printer.h"

#include "diagram/view/view.h"
#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "res/diagram/print.h"

namespace {

constexpr char kPrinterKey[] = "Printer";
constexpr char kPaperKey[] = "PrinterPaper";
constexpr char kLandscapeKey[] = "PrinterLandscape";

constexpr double kMillimetresPerInch = 25.4;

struct Margins {
  int left;
  int right;
  int top;
  int bottom;
};

constexpr Margins kPortraitMargins{8, 11, 9, 9};
// The upright margins turned by a quarter: the 8 at the left moves to the top, the 11 at the right
// to the bottom.
constexpr Margins kLandscapeMargins{9, 9, 8, 11};

PrinterSetup g_choice;
PrinterMetrics g_metrics{.page_dots = {2480, 3508}, .paper_mm = {210, 297}, .dpi = 300};

// In millimetres from the corner of the paper.
Rect PrintablePage() {
  const Margins& margins = PrnIsLandscape() ? kLandscapeMargins : kPortraitMargins;
  const Size paper = g_metrics.paper_mm;
  const Rect framed{margins.left, margins.top, paper.width - margins.right,
                    paper.height - margins.bottom};
  // Upright A4, 210 by 297, gives 8, 9, 199, 288 within the margins and 13, 14, 194, 283 here, a
  // page of 181 by 269.
  return framed.Inflated(-kPrnFrameDistanceMm, -kPrnFrameDistanceMm);
}

}  // namespace

void PrnInit() {
  // "device,driver,port", of which the system needs only the first.
  const std::string stored = ProfAppReadString(kPrinterKey);
  const PrinterSetup setup{.name = stored.substr(0, stored.find(',')),
                           .paper = ProfAppReadString(kPaperKey),
                           .landscape = ProfAppReadYesNo(kLandscapeKey, false)};
  if (setup.name.empty() || !PrnSetChoice(setup)) PrnSetChoice({.name = PrinterDefaultName()});
}

const PrinterSetup& PrnGetChoice() { return g_choice; }

bool PrnSetChoice(const PrinterSetup& setup) {
  const std::optional<PrinterMetrics> metrics = PrinterReadMetrics(setup);
  if (!metrics) return false;
  g_choice = setup;
  g_metrics = *metrics;
  const Rect page = PrintablePage();
  // Some printers offer labels that are smaller than the margins.
  if (!page.Empty()) ViewSetPrintablePage({page.Width(), page.Height()});
  return true;
}

void PrnSaveChoice() {
  ProfAppWriteString(kPrinterKey, g_choice.name + ",," + g_choice.output_file);
  ProfAppWriteString(kPaperKey, g_choice.paper);
  ProfAppWriteYesNo(kLandscapeKey, g_choice.landscape);
}

const PrinterMetrics& PrnGetMetrics() { return g_metrics; }

// Judged by the paper as measured, not by the landscape flag of the setup; square paper counts as
// portrait.
bool PrnIsLandscape() { return g_metrics.paper_mm.height < g_metrics.paper_mm.width; }

int PrnMmToDots(int millimetres) {
  // The divisor makes this floating-point: 210 mm at 300 dpi is 2480.3, so 2480 dots.
  return GeoRound(millimetres * g_metrics.dpi / kMillimetresPerInch);
}

Rect PrnRectToDevice() {
  // Dots count from offset_mm, not from the corner of the paper, so the offset comes off while all
  // is still in millimetres.
  const Rect page = PrintablePage().Moved(-g_metrics.offset_mm.x, -g_metrics.offset_mm.y);
  return {PrnMmToDots(page.left), PrnMmToDots(page.top), PrnMmToDots(page.right),
          PrnMmToDots(page.bottom)};
}

std::string PrnDeviceText(const PrinterSetup& setup) {
  if (setup.output_file.empty()) return setup.name;
  return setup.name + StrLoadRes(str::kPrinterOnPort) + setup.output_file;
}

std::string PrnOrientationText() {
  return StrLoadRes(PrnIsLandscape() ? str::kLandscape : str::kPortrait);
}
