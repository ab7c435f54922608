// The "Report Options" and "Graphics Options" dialogs.
#include "report/dialogs/dialogs.h"
#include "report/options.h"
#include "res/report/dialogs.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"

namespace {

namespace ids = id::report_options;

// Ties each check box to the member it edits. OnInit and OnOk both walk this table, so a new row
// is shown and stored without further code.
constexpr DlgCheck<RptLayoutOptions> kChecks[] = {{ids::kPageBreak, &RptLayoutOptions::page_break},
                                                  {ids::kHeader, &RptLayoutOptions::with_header},
                                                  {ids::kFooter, &RptLayoutOptions::with_footer},
                                                  {ids::kWordWrap, &RptLayoutOptions::word_wrap}};
constexpr DlgRadio<RptListMode> kListModes[] = {{ids::kNameAndCode, RptListMode::kNameAndCode},
                                                {ids::kNameAndLabel, RptListMode::kNameAndLabel},
                                                {ids::kCodeAndLabel, RptListMode::kCodeAndLabel}};
// The value is that of sort_by_name: true sorts by name, false by code.
constexpr DlgRadio<bool> kSorts[] = {{ids::kByName, true}, {ids::kByCode, false}};
// The position is the index into list_widths. OnInit counts by this array and OnOk by list_widths,
// so the two must stay equally long.
constexpr int kWidths[] = {ids::kWidth1, ids::kWidth2, ids::kWidth3,
                           ids::kWidth4, ids::kWidth5, ids::kWidth6};
constexpr DlgRadio<bool> kGraphics[] = {{id::graphics_options::kPagePerPage, false},
                                        {id::graphics_options::kOnePage, true}};

// Works on the shared options through a reference: the controls are filled from them, and they
// stay untouched until OnOk has accepted every width.
class OptionsDialog : public DlgProc {
 public:
  OptionsDialog() : DlgProc(help::kReportOptions) {}

 private:
  void OnInit() override {
    DlgSetChecks(window, kChecks, options_);
    // A footer can be chosen only with page breaks; OnClicked keeps the same rule while the dialog
    // is open.
    DlgEnableItem(window, ids::kFooter, options_.page_break);
    DlgSetRadio(window, kListModes, options_.list_mode);
    DlgSetRadio(window, kSorts, options_.sort_by_name);
    for (size_t i = 0; i < std::size(kWidths); ++i) {
      DlgSetLong(window, kWidths[i], options_.list_widths[i]);
    }
  }

  void OnClicked(int control) override {
    if (control != ids::kPageBreak) return;
    const bool page_break = DlgIsChecked(window, ids::kPageBreak);
    // Disabling alone would not do, since OnOk reads the box whether or not it is enabled, and a
    // ticked one would still be stored.
    if (!page_break) DlgSetChecked(window, ids::kFooter, false);
    DlgEnableItem(window, ids::kFooter, page_break);
  }

  bool OnOk() override {
    // Begins with the default widths rather than the current ones, and hands each to DlgGetInt.
    // The results gather in this local copy.
    auto widths = RptLayoutOptions{}.list_widths;
    for (size_t i = 0; i < widths.size(); ++i) {
      const std::optional<int> width = DlgGetInt(window, kWidths[i], widths[i]);
      // Refuses the OK. If the third field fails, the first two have been read but not stored, so
      // the options never hold a mixture.
      if (!width) return false;
      widths[i] = *width;
    }
    options_.list_widths = widths;
    DlgGetChecks(window, kChecks, options_);
    options_.list_mode = DlgGetRadio(window, kListModes);
    options_.sort_by_name = DlgGetRadio(window, kSorts);
    return true;
  }

  RptLayoutOptions& options_ = RptGetOptions();
};

// Holds a single choice, read from the shared options and written back only on OK.
class GraphicsDialog : public DlgProc {
 public:
  GraphicsDialog() : DlgProc(help::kReportOptions) {}

 private:
  void OnInit() override { DlgSetRadio(window, kGraphics, RptGetOptions().graphics_one_page); }

  bool OnOk() override {
    RptGetOptions().graphics_one_page = DlgGetRadio(window, kGraphics);
    return true;
  }
};

}  // namespace

bool RptOptionsDialog(Window owner) {
  return DlgRunModal(owner, dlg::kReportOptions, OptionsDialog()) == kDlgAccepted;
}

bool RptGraphicsDialog(Window owner) {
  return DlgRunModal(owner, dlg::kGraphicsOptions, GraphicsDialog()) == kDlgAccepted;
}
