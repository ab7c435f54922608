// The "Print Graphics" dialog.
#include "diagram/print/graphics.h"
#include "diagram/print/page_selection.h"
#include "diagram/print/printer.h"
#include "foundation/text_vars.h"
#include "res/diagram/print.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

namespace {

namespace ids = id::print_graphics;

constexpr int kMaxCopies = 9999;

// The same rows fill the dialog and read it back, so a new check box needs only its row here.
constexpr DlgCheck<PrnGraphicsOptions> kChecks[] = {
    {ids::kSorted, &PrnGraphicsOptions::sorted},
    {ids::kReversed, &PrnGraphicsOptions::reversed},
    {ids::kFrame, &PrnGraphicsOptions::frame},
    {ids::kCorner, &PrnGraphicsOptions::corner_marks},
};
constexpr DlgRadio<bool> kColors[] = {{ids::kBlackAndWhite, false}, {ids::kColor, true}};

// Holds the tiling and the options by reference, which works because the dialog runs modally
// within PrnGraphicsDialog. The options are written in OnOk alone, so a cancelled dialog leaves
// them as they were.
class PrintGraphicsDialog : public DlgProc {
 public:
  PrintGraphicsDialog(const PrnTiling& tiling, PrnGraphicsOptions& options)
      : DlgProc(help::kPrinting), tiling_(tiling), options_(options) {}

 private:
  void OnInit() override {
    Pages().Setup(tiling_);
    DlgSetLong(window, ids::kPageCount, tiling_.PageCount());
    DlgSetLong(window, ids::kCopies, options_.copies);
    // The dialog opens with all pages chosen, whatever options_.pages holds.
    DlgSetChecked(window, ids::kAll);
    DlgSetChecks(window, kChecks, options_);
    DlgSetRadio(window, kColors, options_.color);
    ShowPrinter();
  }

  void OnClicked(int control) override {
    if (control == ids::kAll) Pages().SelectAll();
    // A click on the page control itself means a choice of single pages, so the radio button
    // follows.
    if (control == ids::kPages) DlgSetChecked(window, ids::kSelected);
    // Done on every click, so that a change of colour needs no case of its own.
    Pages().SetColor(DlgGetRadio(window, kColors));
  }

  bool OnOk() override {
    // Checked before anything is stored, so a refused number leaves all options alone. The minimum
    // of 1 also keeps PrnPrintPages from dividing by zero.
    if (!DlgCheckInt(window, ids::kCopies, {.min = 1, .max = kMaxCopies})) return false;
    options_.copies = *DlgGetInt(window, ids::kCopies, 1);
    DlgGetChecks(window, kChecks, options_);
    options_.color = DlgGetRadio(window, kColors);
    options_.pages = Pages().MarkedPages();
    return true;
  }

  void ShowPrinter() {
    const PrinterMetrics& metrics = PrnGetMetrics();
    // The variables come first, so that the resource texts loaded below can show the current
    // printer's values.
    TextVarSet("@DPI", metrics.dpi);
    TextVarSet("@WIDTH", metrics.paper_mm.width);
    TextVarSet("@HEIGHT", metrics.paper_mm.height);
    TextVarSet("@ORIENTATION", PrnOrientationText());
    DlgSetText(window, ids::kPrinter, PrnDeviceText());
    DlgSetTextRes(window, ids::kResolution, str::kPrinterResolution);
    DlgSetTextRes(window, ids::kPaper, str::kPrinterPaper);
  }

  // Only for use while the window exists, as the control is looked up anew at each call.
  PrnSelPage& Pages() const { return *WinProcAs<PrnSelPage>(Item(ids::kPages)); }

  const PrnTiling& tiling_;
  PrnGraphicsOptions& options_;
};

}  // namespace

bool PrnGraphicsDialog(Window owner, const PrnTiling& tiling, PrnGraphicsOptions& options) {
  const int result = DlgRunModal(owner, dlg::kPrintGraphics, PrintGraphicsDialog(tiling, options));
  // Accepting without a marked page counts as cancelling, so PrnPrintDiagram starts no job for it.
  return result == kDlgAccepted && !options.pages.empty();
}
