/*
 * Asks for the parameters of a script that alters a database to fit a changed model. The dialog
 * builds on ScriptParamsDialog and adds the archived model to compare with and two boxes for the
 * kinds of change. The archive's path lives in archive_, which follows typing and choosing and
 * reaches the options in StoreOptions.
 */
#include "dbms/def/model_dbms.h"
#include "dbms/gen/script_params.h"
#include "foundation/file_name.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "model/model.h"
#include "res/dbms/gen/script_params.h"
#include "ui/file_dialog.h"

namespace {

namespace ids = id::alter_parameters;

constexpr char kDefaultStem[] = "alter";
constexpr int kMaxArchiveStem = 8;

constexpr DlgCheck<GenOptions> kChangeBoxes[] = {
    {ids::kTableModification, &GenOptions::table_modification},
    {ids::kIndexModification, &GenOptions::index_modification},
};

// The archive beside the model, as Archive Model proposes it too: with a plain name, when the
// model's own name holds blanks or commas.
std::string ProposedArchive(const ModelRecord& model) {
  const std::string name =
      model.file_path.empty() ? StrTruncate(model.Code(), kMaxArchiveStem) : model.file_path;
  // Made absolute before the directory is taken, as a model without a file contributes just a stem
  // of up to 8 characters.
  const std::string path = FileFullPath(FileSetExt(name, kArchiveExtension));
  const std::string directory = FileDirOf(path);
  // The model's own file name is tried before the plain one, and the first that exists is taken.
  // If neither does, the path under the model's own name is still proposed.
  for (const std::string& archive : {FileNameOf(path), FileDlgPlainName(FileNameOf(path))}) {
    if (auto found = FileFindIgnoringCase(directory, archive)) return *std::move(found);
  }
  return path;
}

class AlterParamsDialog : public ScriptParamsDialog {
 public:
  // archive_ can be worked out from model_ because the base class is initialised first.
  explicit AlterParamsDialog(ModelRecord& model)
      : ScriptParamsDialog(help::kAlterParameters, model, &GenOptions::alter_file,
                           ScriptDefaultFile(kDefaultStem, ModelDbmsDef(model).script_ext)),
        archive_(ProposedArchive(model_)) {}

 private:
  void ShowOptions() override {
    DlgSetText(window, ids::kArchive, archive_);
    DlgSetChecks(window, kChangeBoxes, options_);
  }

  void OfferWhatDbmsHas() override {
    const bool odbc_syntax = DlgIsChecked(window, ids::kOdbcSyntax);
    // ODBC syntax does not depend on the model's own DBMS, so the box alone enables generating.
    // Otherwise the definition needs both flags.
    DlgEnableItem(window, ids::kGenerate, odbc_syntax || (def_.enable_alter && def_.sql_support));
  }

  void StoreOptions() override {
    options_.archived_model = archive_;
    // Switched off at each store, whatever the options held before.
    options_.use_names = false;
    DlgGetChecks(window, kChangeBoxes, options_);
  }

  void OnClicked(int control) override {
    if (control == ids::kChooseArchive) ChooseArchive();
    ScriptParamsDialog::OnClicked(control);
  }

  // A relative name is resolved at once, as accepting changes the current directory.
  void OnChanged(int control) override {
    if (control != ids::kArchive) return;
    const std::string typed = DlgGetText(window, control);
    // An emptied field stays empty and is not resolved to a path.
    archive_ = typed.empty() ? "" : FileFullPath(typed);
  }

  void ChooseArchive() {
    const auto path = FileDlgRun(window, {str::kChooseArchivedModel, kArchiveFilter, archive_});
    // Cancelling leaves both the path and the field as they were.
    if (path) DlgSetText(window, ids::kArchive, archive_ = *path);
  }

  std::string archive_;
};

}  // namespace

bool ModDbParamsDialog(Window owner, ModelRecord& model) {
  // A model without a DBMS name gives false without showing the dialog, which a caller cannot tell
  // from a cancel.
  return !ModelDbmsDef(model).dbms_name.empty() &&
         DlgRunModal(owner, dlg::kAlterParameters, AlterParamsDialog(model)) == kDlgAccepted;
}
