// Choosing the printer and its paper.
#include "diagram/editor/editor.h"
#include "diagram/print/printer.h"
#include "foundation/file_name.h"
#include "platform/mdi.h"
#include "res/diagram/print.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/frame.h"

namespace {

namespace ids = id::choose_printer;

// The paper is that of every open diagram.
void RefreshPageGrids() {
  for (Window document : MdiChildren(MdiGetClient())) {
    if (GedData* editor = GedGetData(document)) GedRefreshView(*editor, AutoSize::kNo);
  }
}

// The order matters: the grids are refreshed from the paper that PrnSetChoice has just put in
// place, and a refused printer is neither saved nor shown.
bool Adopt(const PrinterSetup& setup) {
  if (!PrnSetChoice(setup)) return false;
  PrnSaveChoice();
  RefreshPageGrids();
  return true;
}

class ChoosePrinterDialog : public DlgProc {
 public:
  ChoosePrinterDialog() : DlgProc(help::kPrinting) {}

 private:
  void OnInit() override {
    const Window list = Item(ids::kPrinters);
    for (const std::string& name : PrinterNames()) {
      const int index = ItemsAdd(list, name);
      // The first entry serves until the chosen printer turns up, so the list has a selection even
      // when that printer is gone.
      if (index == 0 || name == PrnGetChoice().name) ItemsSetCurrent(list, index);
    }
    DlgSetChecked(window, PrnGetChoice().output_file.empty() ? ids::kToPort : ids::kToFile);
    ShowOutput();
  }

  void OnClicked(int control) override {
    // Leaves before ShowOutput, which would overwrite a file name that is typed but not yet
    // accepted.
    if (control == ids::kSetup) return SetUpPrinter();
    ShowOutput();
    // Comes after ShowOutput has enabled the field, as a disabled one cannot take the focus.
    if (control == ids::kToFile) DlgFocusItem(window, ids::kFileName);
  }

  void OnDoubleClicked(int) override { SetUpPrinter(); }

  bool OnOk() override {
    const std::optional<PrinterSetup> setup = Chosen();
    return setup && Adopt(*setup);
  }

  void ShowOutput() {
    const bool to_file = DlgIsChecked(window, ids::kToFile);
    DlgEnableItem(window, ids::kFileName, to_file);
    DlgSetText(window, ids::kFileName, to_file ? PrnGetChoice().output_file : "");
  }

  // Another printer starts with its own paper.
  std::optional<PrinterSetup> Chosen() const {
    const Window list = Item(ids::kPrinters);
    const std::string name = ItemsText(list, ItemsCurrent(list));
    PrinterSetup setup = name == PrnGetChoice().name ? PrnGetChoice() : PrinterSetup{.name = name};
    // The buttons alone decide about the file, so the one copied from the current choice must not
    // survive a switch to the port.
    setup.output_file.clear();
    if (!DlgIsChecked(window, ids::kToFile)) return setup;
    if (!DlgHasText(window, ids::kFileName, Required::kYes)) return std::nullopt;
    const auto path = FileCheckNameMsg(window, DlgGetText(window, ids::kFileName), "pdf");
    if (!path) return std::nullopt;
    setup.output_file = *path;
    return setup;
  }

  // An accepted paper counts even if this dialog is then cancelled.
  void SetUpPrinter() {
    std::optional<PrinterSetup> setup = Chosen();
    // Chosen checks the file name too, so a missing or unusable one keeps the setup dialog from
    // opening.
    if (setup && PrinterSetupDialog(window, *setup)) Adopt(*setup);
  }
};

}  // namespace

void PrnChooseDialog(Window owner) {
  DlgRunModal(owner, dlg::kChoosePrinter, ChoosePrinterDialog());
}

bool PrnDriverSetup(Window owner) {
  PrinterSetup setup = PrnGetChoice();
  // Works on a copy: when the dialog is declined, Adopt is not reached and the choice stays as it
  // was.
  return PrinterSetupDialog(owner, setup) && Adopt(setup);
}
