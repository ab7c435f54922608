// View Definition.

#include "model/dialogs/object_dialog.h"
#include "pdm/query/query_window.h"
#include "pdm/query/views.h"
#include "res/pdm/query/views.h"

namespace {

namespace ids = id::view_definition;

// Accepted, and the query window is to follow.
constexpr int kOpenQuery = kDlgAccepted + 1;

// OnInit loads the boxes through this table and OnOk stores them through it, so a flag added here
// is handled in both directions.
constexpr DlgCheck<DictView> kChecks[] = {{ids::kUpdatable, &DictView::updatable},
                                          {ids::kGenerate, &DictView::generate},
                                          {ids::kCheckOption, &DictView::with_check_option}};

class ViewDefinition : public ObjDialog {
 public:
  explicit ViewDefinition(DictView& view)
      : ObjDialog(view, {help::kViewDefinition, ids::kName, ids::kCode}), view_(view) {}

 private:
  void OnInit() override {
    DlgSetText(window, ids::kModel, view_.Model().Name());
    ShowNameAndCode();
    DlgSetLimit(window, ids::kLabel, kMaxLabelLength);
    DlgSetText(window, ids::kLabel, view_.label);
    DlgSetChecks(window, kChecks, view_);
    // Shows the opposite of the updatable box. It is absent from kChecks, so OnOk never stores it.
    DlgSetChecked(window, ids::kQueryOnly, !view_.updatable);
    RestrictCheckOption();
  }

  void OnOtherButton(int control) override {
    if (control == ids::kTables) {
      PdmViewChooseObjects(window, view_);
    } else if (control == ids::kSql) {
      PdmViewEditSql(window, view_);
    } else if (control == ids::kQuery) {
      // The edits are stored before the query window is asked for; when the check in OnOk fails,
      // the dialog stays open.
      if (OnOk()) End(kOpenQuery);
    } else {
      RestrictCheckOption();
    }
  }

  bool OnOk() override {
    // Checked before the first store, so a rejected name or code leaves the view as it was.
    if (!CheckNameAndCode(UniqueTexts::kNameAndCode)) return false;
    StoreNameAndCode();
    view_.label = DlgGetText(window, ids::kLabel);
    DlgGetChecks(window, kChecks, view_);
    PdmViewChanged(view_);
    return true;
  }

  void RestrictCheckOption() {
    const bool possible =
        DlgIsChecked(window, ids::kUpdatable) && DlgIsChecked(window, ids::kGenerate);
    // Cleared as well as disabled, because OnOk reads this box through kChecks: with updatable on
    // and generate off, the view is stored without the check option.
    if (!possible) DlgSetChecked(window, ids::kCheckOption, false);
    DlgEnableItem(window, ids::kCheckOption, possible);
  }

  DictView& view_;
};

}  // namespace

bool PdmDlgView(Window owner, DictView& view) {
  const int result = DlgRunModal(owner, dlg::kViewDefinition, ViewDefinition(view));
  // Opened after the modal dialog has ended. This result differs from kDlgCancelled too, so the
  // caller still gets true.
  if (result == kOpenQuery) PdmViewOpenQuery(view);
  return result != kDlgCancelled;
}
