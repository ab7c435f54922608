#include "dbms/gen/script_params.h"

#include "dbms/def/model_dbms.h"
#include "dbms/def/odbc_def.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "platform/files.h"
#include "res/dbms/gen/script_params.h"
#include "res/ui/file_dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"

namespace {

constexpr char kDirectoryKey[] = "ScriptDir";
constexpr char kDefaultDirectory[] = "script";
constexpr char kAnyFile[] = "*.*|*.*|";

struct CommonBox {
  int ScriptControls::*control;
  bool GenOptions::*option;
};

constexpr CommonBox kCommonBoxes[] = {
    {&ScriptControls::one_file_only, &GenOptions::one_file_only},
    {&ScriptControls::add_titles, &GenOptions::add_titles},
    {&ScriptControls::uppercase, &GenOptions::uppercase},
    {&ScriptControls::lowercase, &GenOptions::lowercase},
    {&ScriptControls::no_accent, &GenOptions::no_accent},
    {&ScriptControls::ansi, &GenOptions::ansi},
};

std::string ProposedDirectory(const GenOptions& options) {
  if (!options.directory.empty()) return options.directory;
  const std::string last = ProfAppReadString(kDirectoryKey);
  return last.empty() ? FilePathJoin(SysCurrentDirectory(), kDefaultDirectory) : last;
}

}  // namespace

ScriptParamsDialog::ScriptParamsDialog(int help_context, ModelRecord& model,
                                       const ScriptControls& controls,
                                       std::string GenOptions::*file, std::string default_file)
    : DlgProc(help_context),
      model_(ModelGetRoot(model)),
      options_(ModelGenOptions(model_)),
      def_(ModelDbmsDef(model_)),
      controls_(controls),
      file_(file),
      default_file_(std::move(default_file)),
      tables_(options_.table_selection) {
  ModelDropDeleted(tables_);
}

void ScriptParamsDialog::OnInit() {
  TextVarSet("DBMSNAME", def_.dbms_name);
  DlgSetTitle(window, str::kScriptParametersTitle);
  DlgSetText(window, controls_.database_name, model_.Code());
  DlgSetText(window, controls_.file, (options_.*file_).empty() ? default_file_ : options_.*file_);
  DlgSetText(window, controls_.directory, ProposedDirectory(options_));
  DlgSetChecked(window, tables_ ? controls_.listed_tables : controls_.all_tables);
  DlgEnableItem(window, controls_.choose_tables, tables_.has_value());
  for (const CommonBox& box : kCommonBoxes) {
    DlgSetChecked(window, controls_.*box.control, options_.*box.option);
  }
  ShowOptions();
  OfferChoices();
}

void ScriptParamsDialog::Offer(int control, bool available) {
  DlgEnableItem(window, control, available);
  if (!available) DlgSetChecked(window, control, false);
}

void ScriptParamsDialog::OfferChoices() {
  Offer(controls_.add_titles, !def_.remark.empty());
  const bool case_is_forced = def_.uppercase_only || def_.lowercase_only;
  Offer(controls_.uppercase, !case_is_forced);
  Offer(controls_.lowercase, !case_is_forced);
  if (case_is_forced) {
    DlgSetChecked(window, def_.uppercase_only ? controls_.uppercase : controls_.lowercase);
  }
  OfferWhatDbmsHas();
}

void ScriptParamsDialog::OnClicked(int control) {
  if (control == controls_.choose_file) ChooseFile();
  if (control == controls_.choose_directory) ChooseDirectory();
  if (control == controls_.choose_tables) GenChooseSelection(window, model_, tables_);
  if (control == controls_.odbc_syntax) SwitchSyntax();
  if (control == controls_.uppercase) DlgSetChecked(window, controls_.lowercase, false);
  if (control == controls_.lowercase) DlgSetChecked(window, controls_.uppercase, false);
  if (control == controls_.all_tables || control == controls_.listed_tables) {
    DlgEnableItem(window, controls_.choose_tables, DlgIsChecked(window, controls_.listed_tables));
  }
  if (control == controls_.execute && Accept(true)) End(kDlgAccepted);
}

void ScriptParamsDialog::ChooseFile() {
  const auto path = FileDlgRun(window, {.filter = kAnyFile, .path = ScriptPath()});
  if (!path) return;
  DlgSetText(window, controls_.file, FileNameOf(*path));
  DlgSetText(window, controls_.directory, FileStripSlash(FileDirOf(*path)));
}

void ScriptParamsDialog::ChooseDirectory() {
  const auto directory =
      FileDlgChooseDir(window, DlgGetText(window, controls_.directory), str::kChooseDirectory);
  if (directory) DlgSetText(window, controls_.directory, *directory);
}

void ScriptParamsDialog::SwitchSyntax() {
  def_ = ModelDbmsDef(model_);
  if (DlgIsChecked(window, controls_.odbc_syntax) && DbmsDefSwapOdbc(window, def_)) {
    DlgSetChecked(window, controls_.one_file_only, options_.one_file_only = true);
    DlgSetChecked(window, controls_.add_titles, options_.add_titles = false);
  } else {
    DlgSetChecked(window, controls_.odbc_syntax, false);
  }
  OfferChoices();
}

std::string ScriptParamsDialog::ScriptPath() const {
  return FilePathJoin(DlgGetText(window, controls_.directory), DlgGetText(window, controls_.file));
}

bool ScriptParamsDialog::CheckFile() {
  if (!DlgHasText(window, controls_.file, Required::kYes)) return false;
  if (!DlgHasText(window, controls_.directory, Required::kYes)) return false;
  // A relative directory would mean another one once it is the current one.
  const std::string directory = FileFullPath(DlgGetText(window, controls_.directory));
  if (!FileDlgCheckDir(window, directory, AskFirst::kYes)) return false;
  DlgSetText(window, controls_.directory, directory);
  return FileDlgConfirmOverwrite(window, ScriptPath());
}

bool ScriptParamsDialog::Connect() { return OdbcEnsureConnected(window, model_); }

bool ScriptParamsDialog::Accept(bool execute) {
  if (!CheckFile()) return false;
  if (execute && !Connect()) return false;

  options_.execute = execute;
  options_.*file_ = DlgGetText(window, controls_.file);
  options_.directory = DlgGetText(window, controls_.directory);
  options_.all_tables = !tables_ || !DlgIsChecked(window, controls_.listed_tables);
  options_.table_selection = options_.all_tables ? std::nullopt : tables_;
  if (controls_.odbc_syntax != 0)
    options_.odbc_syntax = DlgIsChecked(window, controls_.odbc_syntax);
  for (const CommonBox& box : kCommonBoxes) {
    const int control = controls_.*box.control;
    if (control != 0) options_.*box.option = DlgIsChecked(window, control);
  }
  StoreOptions();

  ProfAppWriteString(kDirectoryKey, options_.directory);
  ProfAppWriteYesNo(kNoAccentKey, options_.no_accent);
  return true;
}

std::string ScriptDefaultFile(std::string_view stem, std::string_view extension) {
  return std::string(stem) + (extension.empty() ? "" : ".") + std::string(extension);
}
