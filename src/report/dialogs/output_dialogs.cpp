// The dialogs "Printing a Report" and "Editing a Report".
#include <algorithm>

#include "diagram/print/printer.h"
#include "report/dialogs/combos.h"
#include "res/report/dialogs.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

namespace {

// The two templates number the controls that they share alike.
namespace ids = id::report_printing;

// Stores the choice of pages as the value of all_pages.
constexpr DlgRadio<bool> kRanges[] = {{ids::kAll, true}, {ids::kRange, false}};

// The base of both dialogs keeps the page range and the first page number. A derived dialog calls
// OnInit and OnOk of this class from its own, so the shared fields are filled and stored in one
// place.
class RangeDialog : public DlgProc {
 public:
  RangeDialog() : DlgProc(help::kReportOutput) {}

 protected:
  void OnInit() override {
    DlgSetRadio(window, kRanges, options_.all_pages);
    DlgSetLong(window, ids::kFirstNumber, options_.first_page_number);
    if (options_.all_pages) return ShowRange(1, kRptLastPage);
    ShowRange(options_.from_page, options_.to_page);
  }

  bool OnCommand(const Command& command) override {
    const bool in_range = command.id == ids::kFrom || command.id == ids::kTo;
    // Entering From or To picks the range button, and a click on All puts the full range back, so
    // that button and fields agree.
    if (in_range && command.code == Notify::kFocusGained) DlgSetChecked(window, ids::kRange);
    if (command.id == ids::kAll && command.code == Notify::kClicked) ShowRange(1, kRptLastPage);
    return DlgProc::OnCommand(command);
  }

  bool OnOk() override {
    const std::optional<int> from = DlgGetInt(window, ids::kFrom, 1);
    // Once a field is refused the later ones are not read, and the options change only after all
    // three have been accepted.
    const std::optional<int> to = from ? DlgGetInt(window, ids::kTo, kRptLastPage) : std::nullopt;
    const std::optional<int> first = to ? DlgGetInt(window, ids::kFirstNumber, 1) : std::nullopt;
    if (!first) return false;
    options_.all_pages = DlgGetRadio(window, kRanges);
    options_.from_page = *from;
    options_.to_page = std::min(*to, kRptLastPage);
    options_.first_page_number = *first;
    return true;
  }

  RptOptions& options_ = RptGetOptions();

 private:
  void ShowRange(int from, int to) {
    DlgSetLong(window, ids::kFrom, from);
    // An open end is shown as blank: from 3 to kRptLastPage gives "3" and an empty field.
    DlgSetText(window, ids::kTo, to < kRptLastPage ? std::to_string(to) : "");
  }
};

class PrintDialog : public RangeDialog {
  void OnInit() override {
    RangeDialog::OnInit();
    DlgSetText(window, ids::kPrinter, PrnDeviceText());
    DlgSetLong(window, ids::kCopies, options_.copies);
  }

  void OnClicked(int control) override {
    if (control == ids::kSetup && PrnDriverSetup(window)) RptTakePrinterPaper(options_.page);
    if (control == ids::kOptions) RptParamsDialog(window, RptFormats::kPrinter);
  }

  bool OnOk() override {
    // Copies are read first but stored last, so a refused range leaves the options as they were.
    const std::optional<int> copies = DlgGetInt(window, ids::kCopies, 1);
    if (!copies || !RangeDialog::OnOk()) return false;
    options_.copies = *copies;
    return true;
  }
};

class EditDialog : public RangeDialog {
  void OnInit() override {
    RangeDialog::OnInit();
    RptDlgFillFormats(Formats(), RptFormats::kFiles);
  }

  // The mode is stored on selection, before OK, because the parameters dialog behind Options works
  // on the same options.
  void OnSelected(int) override { options_.mode = RptDlgGetFormat(Formats()); }

  void OnClicked(int control) override {
    if (control == ids::kOptions && RptParamsDialog(window, RptFormats::kFiles)) {
      // An accepted parameters dialog may have stored another mode, so the list is filled afresh.
      RptDlgFillFormats(Formats(), RptFormats::kFiles);
    }
  }

  Window Formats() const { return Item(id::report_editing::kFormat); }
};

}  // namespace

bool RptPrintDialog(Window owner) {
  RptUsePrinter();
  return DlgRunModal(owner, dlg::kReportPrinting, PrintDialog()) == kDlgAccepted;
}

bool RptEditDialog(Window owner) {
  RptOutputMode& mode = RptGetOptions().mode;
  // The list is filled with file formats, so a mode left at the printer is replaced before the
  // dialog opens. The reference writes straight to the options.
  if (mode == RptOutputMode::kPrinter) mode = RptOutputMode::kRtfWord;
  return DlgRunModal(owner, dlg::kReportEditing, EditDialog()) == kDlgAccepted;
}
