/*
 * Asks whether to check the whole model or the sub-model alone, and turns the answer into a model
 * pointer.
 */
#include "cdm/check_scope.h"

#include "model/model.h"
#include "res/cdm/check.h"
#include "res/cdm/window.h"
#include "ui/dialog.h"

namespace {

namespace ids = id::cdm_check_scope;

class ScopeDialog : public DlgProc {
 public:
  ScopeDialog() : DlgProc(help::kCdmWindow) {}

  bool sub_model_only = false;

 private:
  // The whole model is the choice offered at the start.
  void OnInit() override { DlgSetChecked(window, ids::kWholeModel); }

  bool OnOk() override {
    // The button is read while the dialog's window still exists; the member carries the answer
    // past its closing.
    sub_model_only = DlgIsChecked(window, ids::kCurrentSubModel);
    return true;
  }
};

}  // namespace

ModelRecord* CdmCheckScopeDialog(Window owner, ModelRecord& sub_model) {
  ScopeDialog dialog;
  if (DlgRunModal(owner, dlg::kCdmCheckScope, dialog) != kDlgAccepted) return nullptr;
  return dialog.sub_model_only ? &sub_model : &ModelGetRoot(sub_model);
}
