/*
 * Asks for the scope when a sub-model is shown, then for the parameters, and generates the script
 * for that scope; a refusal at any step ends the command with false.
 */
#include "dbms/gen/gen_database.h"

#include "dbms/gen/gen_run.h"
#include "dbms/gen/script_params.h"
#include "res/dbms/gen/generation.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::generation_scope;

class ScopeDialog : public DlgProc {
 public:
  bool sub_model_only = false;

 private:
  void OnInit() override { DlgSetChecked(window, ids::kGlobalModel); }

  bool OnOk() override {
    // Stored in the object because GenScopeDialog reads the choice after the modal dialog has
    // returned.
    sub_model_only = DlgIsChecked(window, ids::kSubModel);
    return true;
  }
};

// The shown model or its root. Null when cancelled.
ModelRecord* GenScopeDialog(Window owner, ModelRecord& shown) {
  if (!ModelIsSubModel(shown)) return &shown;
  ScopeDialog dialog;
  if (DlgRunModal(owner, dlg::kGenerationScope, dialog) != kDlgAccepted) return nullptr;
  return dialog.sub_model_only ? &shown : &ModelGetRoot(shown);
}

}  // namespace

bool GenDatabaseCommand(Window owner, ModelRecord& shown) {
  ModelRecord* scope = GenScopeDialog(owner, shown);
  if (!scope || !GenParamsDialog(owner, *scope)) return false;

  // The run copies the definition and options as it is constructed, so it has to come after the
  // parameters dialog to see what that leaves in the model.
  GenRun run(owner, *scope);
  if (!GenCreationScript(run)) {
    MsgError(owner, str::kGenerationFailed);
    return false;
  }
  GenRunDeliver(run, str::kGenerationSuccessful,
                run.options.one_file_only ? run.def.usage_one_file : run.def.usage_many_files);
  return true;
}
