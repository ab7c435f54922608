// Model Definition and Rename Model.

#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "diagram/title.h"
#include "foundation/file_name.h"
#include "foundation/text_vars.h"
#include "model/dialogs/object_dialog.h"
#include "model/file/model_file.h"
#include "model/name_fields.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/option_dialogs.h"
#include "pdm/window/model_commands.h"
#include "platform/files.h"
#include "res/pdm/dialogs/model.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::model_definition;

// Ties an edit control to the ModelRecord member it shows. OnInit and OnOk both walk the table
// below, so a field added there is limited, shown and stored without further code.
struct TextField {
  int control;
  std::string ModelRecord::*text;
  int limit;
};

constexpr TextField kTextFields[] = {
    {ids::kProjectName, &ModelRecord::project_name, kMaxNameLength},
    {ids::kProjectCode, &ModelRecord::project_code, kMaxNameLength},
    {ids::kLabel, &ModelRecord::label, kMaxLabelLength},
    {ids::kAuthor, &ModelRecord::author, kMaxNameLength},
    {ids::kVersion, &ModelRecord::version, kMaxVersionLength},
};

// Both OnOk methods call this last, once the new texts are in the record; called any earlier, it
// would publish the old ones.
void PublishProperties(ModelRecord& model) {
  ModelSetModified(model);
  PdmCopyModelPropsAll(model);
  ModelUpdateTitle(model);
  // A model may have no diagram, and then there is no title symbol to refresh.
  if (model.diagram) TitleRefreshAll(*model.diagram.Get(), AutoAdjust::kYes);
}

// Works on two records. Name, code, project, label, author, version and dates belong to model_,
// while the DBMS, the file, the options and the two scripts are read from root_.
class ModelDialog : public ObjDialog {
 public:
  explicit ModelDialog(ModelRecord& model)
      : ObjDialog(model, {help::kModelDefinition, ids::kName, ids::kCode}),
        model_(model),
        root_(ModelGetRoot(model)) {}

 private:
  void OnInit() override {
    ShowNameAndCode();
    for (const TextField& field : kTextFields) {
      DlgSetLimit(window, field.control, field.limit);
      DlgSetText(window, field.control, model_.*field.text);
    }
    DlgSetText(window, ids::kDbms, root_.dbms_name);
    DlgSetText(window, ids::kFile, root_.file_path);
    ShowDate(ids::kCreated, model_.creation_date);
    ShowDate(ids::kModified, model_.modification_date);
    // The DBMS definition decides whether the database has options to edit at all.
    DlgEnableItem(window, ids::kOptions, ModelDbmsDef(root_).enable_option);
    DlgFocusItem(window, ids::kName);
    EditSelectAll(Item(ids::kName));
  }

  void ShowDate(int control, DateTime date) {
    // A date of zero means that none is recorded, and the control then keeps its initial text.
    if (date != 0) DlgSetText(window, control, DateFormat(date, DateParts::kDateAndTime));
  }

  bool OnOk() override {
    // Both checks come before the first store, so a refused OK leaves the record as it was. A bad
    // project ends the test before the name and code are looked at.
    if (!CheckProject() || !CheckNameAndCode(UniqueTexts::kNone)) return false;
    StoreNameAndCode();
    for (const TextField& field : kTextFields)
      model_.*field.text = DlgGetText(window, field.control);
    // The DBMS is shown but not edited here, so the model takes over the name that its root holds.
    model_.dbms_name = root_.dbms_name;
    PublishProperties(model_);
    return true;
  }

  // A model need not belong to a project.
  bool CheckProject() {
    // The fill comes before the test for a name, so that a name it supplies counts as if it had
    // been typed. If the name is still empty, there is no project and nothing to validate.
    NameChkFillEmptyItems(window, ids::kProjectName, ids::kProjectCode);
    if (!DlgHasText(window, ids::kProjectName)) return true;
    return DictGetValidName(window, ids::kProjectName) &&
           DictGetValidCode(window, ids::kProjectCode);
  }

  void OnOtherButton(int control) override {
    switch (control) {
      case ids::kProjectNameFromCode:
        return NameChkCodeToNameItem(window, ids::kProjectName, ids::kProjectCode);
      case ids::kProjectCodeFromName:
        return NameChkNameToCodeItem(window, ids::kProjectCode, ids::kProjectName);
      case ids::kOptions:
        return EditOptions();
      case ids::kBeginScript:
        return EditScript(root_.begin_script, str::kBeginScriptOf);
      case ids::kEndScript:
        return EditScript(root_.end_script, str::kEndScriptOf);
    }
  }

  void EditOptions() {
    const std::string& definitions = ModelDbmsDef(root_).database_options.definitions;
    // The inner dialog writes into root_.options when it is accepted. The model then gets the same
    // text, without waiting for OK in this dialog.
    if (PhysOptDlgOptions(window, str::kOptionsOfDatabase, root_, definitions, root_.options)) {
      model_.options = root_.options;
      ModelSetModified(root_);
    }
  }

  void EditScript(std::string& script, StringId caption) {
    // The script passed in is a member of the root, so it is the root that is marked.
    if (TextEdEditReadOnly(window, script, caption)) ModelSetModified(root_);
  }

  ModelRecord& model_;
  ModelRecord& root_;
};

// Renames a model together with its file. The file is moved first and the record changed last, so
// that a move that fails leaves name, code and path untouched.
class RenameDialog : public ObjDialog {
 public:
  explicit RenameDialog(ModelRecord& model)
      : ObjDialog(model, {help::kModelDefinition, kName, kCode}), model_(model) {}

 private:
  static constexpr int kName = id::rename_model::kName;
  static constexpr int kCode = id::rename_model::kCode;
  static constexpr int kFile = id::rename_model::kFile;

  void OnInit() override {
    ShowNameAndCode();
    DlgSetText(window, kFile, ModelGetRoot(model_).file_path);
  }

  bool OnOk() override {
    NameChkFillEmptyItems(window, kName, kCode);
    if (!DictGetValidCode(window, kCode)) return false;
    const std::optional<std::string> path = CheckedPath();
    // An empty optional means that the path was refused, which differs from an accepted empty
    // path. Either failure keeps the dialog open with the file field in focus.
    if (!path || !MoveFileTo(*path)) {
      DlgFocusItem(window, kFile);
      return false;
    }
    StoreNameAndCode();
    model_.file_path = *path;
    PublishProperties(model_);
    return true;
  }

  std::optional<std::string> CheckedPath() const {
    const std::string typed = DlgGetText(window, kFile);
    // An empty path or the present one goes back unchecked, since neither asks for a new file.
    if (typed.empty() || typed == ModelGetRoot(model_).file_path) return typed;
    return FileCheckNameMsg(window, typed, kModelExtension);
  }

  // A model that has no file yet would replace one at `path` when it is saved.
  bool MoveFileTo(const std::string& path) const {
    const std::string& old_path = ModelGetRoot(model_).file_path;
    // Nothing has to move in these cases. The last test catches a second spelling of the same
    // file, which would otherwise lead to a question about overwriting the model's own file.
    if (path.empty() || path == old_path || SysIsSameFile(old_path, path)) return true;
    if (!ModelFileNotOpen(window, path) || !FileDlgConfirmOverwrite(window, path)) return false;
    // Without an old file on disk there is nothing to rename, and the caller just records the new
    // path. Otherwise the result depends on the rename.
    if (!SysFileExists(old_path) || FileDlgRename(old_path, path)) return true;
    // The message takes the file name from this variable, so it is set first.
    TextVarSet("@FILENAME", path);
    MsgError(window, str::kCannotRenameModelFile);
    return false;
  }

  ModelRecord& model_;
};

}  // namespace

bool PdmDlgModel(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kModelDefinition, ModelDialog(model)) == kDlgAccepted;
}

bool PdmDlgRenameModel(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kRenameModel, RenameDialog(model)) == kDlgAccepted;
}
