// The "Report Parameters" dialog.
#include <algorithm>

#include "diagram/print/printer.h"
#include "foundation/draw/geometry.h"
#include "foundation/list.h"
#include "foundation/text_vars.h"
#include "report/dialogs/combos.h"
#include "res/report/dialogs.h"
#include "res/report/engine.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::report_parameters;

constexpr double kTwipsPerMillimetre = kTwipsPerInch / 25.4;
// Keeps a sum of lengths within 32 bits.
constexpr double kLongestLength = 1e8;

constexpr DlgRadio<bool> kOrientations[] = {{ids::kPortrait, false}, {ids::kLandscape, true}};
constexpr DlgRadio<RptUnit> kUnits[] = {{ids::kMillimetre, RptUnit::kMillimetre},
                                        {ids::kInch, RptUnit::kInch},
                                        {ids::kCharacter, RptUnit::kCharacter}};
// In the order of RptBorder.
constexpr StringId kBorders[] = {str::kRptSingleLine, str::kRptDoubleLine, str::kRptNoGraphics,
                                 str::kRptWithoutBorder};

// These replace the margins when a format is selected, not when the dialog opens. 1417 twips are
// 25 mm.
RptMargins UsualMargins(RptOutputMode mode) {
  if (mode == RptOutputMode::kPrinter) return {};
  if (mode == RptOutputMode::kText) return {288, 432, 480, 480};
  return RptHasSections(mode) ? RptMargins{1417, 1417, 1417, 1417}
                              : RptMargins{1417, 1190, 1134, 1134};
}

// It edits a copy of the page, whose lengths stay exact for as long as their fields are left alone.
class ParametersDialog : public DlgProc {
 public:
  explicit ParametersDialog(RptFormats formats)
      : DlgProc(help::kReportParameters), formats_(formats) {}

 private:
  // One length field. `twips` refers into page_, so reading the field changes the copy directly.
  // `character` is the size of a character along that axis, and `shown` is the text last seen in
  // the field, by which typing is detected.
  struct Length {
    int control;
    int& twips;
    int character;
    std::string shown = {};
  };

  void OnInit() override {
    RptDlgFillFormats(Item(ids::kFormat), formats_);
    FillPapers();
    DlgSetRadio(window, kOrientations, page_.landscape);
    RptDlgFillFonts(Item(ids::kFace), Item(ids::kSize), options_.body_font);
    for (StringId border : kBorders) ItemsAdd(Item(ids::kBorder), StrLoadRes(border));
    ItemsSetCurrent(Item(ids::kBorder), static_cast<int>(options_.border));
    // This comes last because it asks Mode(), which reads the format list filled above.
    ShowLengths();
  }

  void OnSelected(int control) override {
    // Typed lengths are taken before ShowLengths overwrites the fields. If one cannot be read, the
    // page keeps its margins and paper.
    if ((control != ids::kFormat && control != ids::kPaper) || !ReadLengths()) return;
    if (control == ids::kFormat) {
      if (Mode() == RptOutputMode::kText) page_.unit = RptUnit::kCharacter;
      page_.margins = UsualMargins(Mode());
    }
    TakeChosenPaper();
    ShowLengths();
  }

  void OnClicked(int control) override {
    switch (control) {
      case ids::kOptions:
        RptOptionsDialog(window);
        break;
      case ids::kHeader:
        RptHeaderDialog(window);
        break;
      case ids::kFooter:
        RptFooterDialog(window);
        break;
      default:
        TakeOrientationAndUnit();
    }
  }

  bool OnOk() override {
    if (!ReadLengths()) return false;
    if (!RptPageFits(page_)) {
      MsgFieldError(window, ids::kLeft, str::kRptMarginsTooLarge);
      return false;
    }
    // An empty name stands for a user-defined size. FillPapers then finds no paper of that name
    // and selects the last entry, and RptPrnBegin keeps the paper of the printer choice.
    page_.paper_name = ChosenPaper() ? ChosenPaper()->name : "";
    options_.page = page_;
    options_.mode = Mode();
    options_.border = RptBorder{ItemsCurrent(Item(ids::kBorder))};
    options_.body_font = RptDlgGetFont(Item(ids::kFace), Item(ids::kSize));
    return true;
  }

  RptOutputMode Mode() const { return RptDlgGetFormat(Item(ids::kFormat)); }

  void FillPapers() {
    const Window combo = Item(ids::kPaper);
    for (const PrinterPaper& paper : papers_) ItemsAdd(combo, paper.name);
    ItemsAdd(combo, StrLoadRes(str::kRptUserDefinedSize));
    const auto current = std::ranges::find(papers_, page_.paper_name, &PrinterPaper::name);
    // A name that is not found gives the index past the papers, which is that of the user-defined
    // entry: with 5 papers, index 5.
    ItemsSetCurrent(combo, static_cast<int>(current - papers_.begin()));
  }

  const PrinterPaper* ChosenPaper() { return ListGetAt(papers_, ItemsCurrent(Item(ids::kPaper))); }

  void TakeChosenPaper() {
    if (!ChosenPaper()) return;
    // Dividing by 10.0 keeps the tenths: 2159 becomes 215.9 mm, not 215.
    const Size tenths = ChosenPaper()->tenths_of_mm;
    page_.paper = {RptMmToTwips(tenths.width / 10.0), RptMmToTwips(tenths.height / 10.0)};
    if (page_.landscape) std::swap(page_.paper.width, page_.paper.height);
  }

  void TakeOrientationAndUnit() {
    // The typed text still belongs to the old unit, so it must be read before page_.unit changes.
    // If that fails, the buttons go back to what page_ holds.
    if (!ReadLengths()) {
      DlgSetRadio(window, kOrientations, page_.landscape);
      return DlgSetRadio(window, kUnits, page_.unit);
    }
    const bool landscape = DlgGetRadio(window, kOrientations);
    // A click on a unit also comes here, so the sides are swapped only when the orientation has
    // really changed.
    if (landscape != page_.landscape) std::swap(page_.paper.width, page_.paper.height);
    page_.landscape = landscape;
    page_.unit = DlgGetRadio(window, kUnits);
    ShowLengths();
  }

  double TwipsPerUnit(const Length& length) const {
    if (page_.unit == RptUnit::kCharacter) return length.character;
    return page_.unit == RptUnit::kInch ? kTwipsPerInch : kTwipsPerMillimetre;
  }

  void ShowLengths() {
    const bool on_grid = Mode() == RptOutputMode::kText;
    // Characters are a unit in text mode alone, so leaving that mode falls back to inches.
    if (!on_grid && page_.unit == RptUnit::kCharacter) page_.unit = RptUnit::kInch;
    DlgSetRadio(window, kUnits, page_.unit);
    DlgEnableItem(window, ids::kCharacter, on_grid);
    for (Length& length : lengths_) {
      if (page_.unit == RptUnit::kCharacter) {
        // Whole characters are shown, cut toward zero. If a character were 120 twips wide, 1000
        // twips would show as 8, yet page_ keeps 1000 while the field is untouched.
        DlgSetLong(window, length.control, length.twips / length.character);
      } else {
        DlgSetDouble(window, length.control, length.twips / TwipsPerUnit(length));
      }
      // The text is read back from the control, so that the comparison in ReadLengths holds
      // however the number was written.
      length.shown = DlgGetText(window, length.control);
    }
  }

  bool ReadLengths() {
    for (Length& length : lengths_) {
      // An untouched field is skipped because its text may be rounded: 1417 twips shown as 0.98
      // inches would come back as 1411.
      if (DlgGetText(window, length.control) == length.shown) continue;
      const std::optional<double> typed = DlgGetDouble(window, length.control);
      if (!typed) return false;
      // The clamp comes before the rounding, so a huge entry cannot overflow. Whether the lengths
      // make sense together is left to RptPageFits in OnOk.
      length.twips =
          GeoRound(std::clamp(*typed * TwipsPerUnit(length), -kLongestLength, kLongestLength));
      length.shown = DlgGetText(window, length.control);
    }
    return true;
  }

  RptFormats formats_;
  RptOptions& options_ = RptGetOptions();
  RptPageSetup page_ = options_.page;
  std::vector<PrinterPaper> papers_ = PrinterPapers(PrnGetChoice().name);
  // The references bind to page_ of this very object, so a copied dialog would go on editing the
  // page of the original.
  Length lengths_[6] = {{ids::kWidth, page_.paper.width, kRptCharWidth},
                        {ids::kHeight, page_.paper.height, kRptCharHeight},
                        {ids::kLeft, page_.margins.left, kRptCharWidth},
                        {ids::kRight, page_.margins.right, kRptCharWidth},
                        {ids::kTop, page_.margins.top, kRptCharHeight},
                        {ids::kBottom, page_.margins.bottom, kRptCharHeight}};
};

}  // namespace

bool RptParamsDialog(Window owner, RptFormats formats) {
  return DlgRunModal(owner, dlg::kReportParameters, ParametersDialog(formats)) == kDlgAccepted;
}
