/*
 * Runs the part that script parameter dialogs have in common: it shows the model's generation
 * options, keeps the boxes in line with what the DBMS definition allows, and stores the answers.
 * OnInit fills the fields, OnClicked reacts to the controls, and Accept checks the target file
 * before it writes to the options. Derived dialogs add their own through ShowOptions,
 * OfferWhatDbmsHas and StoreOptions. The definition in def_ can change while the dialog is open,
 * when ODBC syntax is switched, and the choices must then be offered anew.
 */
#include "dbms/gen/script_params.h"

#include "dbms/def/model_dbms.h"
#include "dbms/def/odbc_def.h"
#include "dbms/gen/gen_run.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "model/file/model_file.h"
#include "platform/files.h"
#include "res/dbms/gen/script_params.h"
#include "res/ui/file_dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"

namespace {

namespace ids = id::creation_parameters;

constexpr char kDirectoryKey[] = "ScriptDir";
constexpr char kDefaultDirectory[] = "script";
constexpr char kAnyFile[] = "*.*|*.*|";

// OnInit and Accept both go through this table, so an option added here is shown as well as
// stored.
constexpr DlgCheck<GenOptions> kCommonBoxes[] = {
    {ids::kOneFileOnly, &GenOptions::one_file_only}, {ids::kAddTitles, &GenOptions::add_titles},
    {ids::kUppercase, &GenOptions::uppercase},       {ids::kLowercase, &GenOptions::lowercase},
    {ids::kNoAccent, &GenOptions::no_accent},        {ids::kAnsi, &GenOptions::ansi},
};

// The model's own directory comes first, then the one last used in any model, then "script" below
// the current directory.
std::string ProposedDirectory(const GenOptions& options) {
  if (!options.directory.empty()) return options.directory;
  const std::string last = ProfAppReadString(kDirectoryKey);
  return last.empty() ? FilePathJoin(SysCurrentDirectory(), kDefaultDirectory) : last;
}

}  // namespace

// The initialisers build on one another: options_ and def_ need model_, and tables_ needs
// options_, so the members must stay declared in that order. The pointer to member says which
// option holds the file name, which lets dialogs for different scripts share this code.
ScriptParamsDialog::ScriptParamsDialog(int help_context, ModelRecord& model,

                                       std::string GenOptions::*file, std::string default_file)
    : DlgProc(help_context),
      model_(ModelGetRoot(model)),
      options_(ModelGenOptions(model_)),
      def_(ModelDbmsDef(model_)),
      file_(file),
      default_file_(std::move(default_file)),
      tables_(options_.table_selection) {
  ModelDropDeleted(tables_);
}

void ScriptParamsDialog::OnInit() {
  TextVarSet("DBMSNAME", def_.dbms_name);
  DlgSetTitle(window, str::kScriptParametersTitle);
  DlgSetText(window, ids::kDatabaseName, model_.Code());
  DlgSetText(window, ids::kFile, (options_.*file_).empty() ? default_file_ : options_.*file_);
  DlgSetText(window, ids::kDirectory, ProposedDirectory(options_));
  // A selection that is present means listed tables, and an absent one means all tables.
  DlgSetChecked(window, tables_ ? ids::kListedTables : ids::kAllTables);
  DlgEnableItem(window, ids::kChooseTables, tables_.has_value());
  DlgSetChecks(window, kCommonBoxes, options_);
  ShowOptions();
  // Must follow the filling of the boxes, since it clears those that the stored options set but
  // the DBMS does not allow.
  OfferChoices();
}

// A box that becomes unavailable is cleared too, so that no hidden choice is stored. Becoming
// available again does not bring its check back.
void ScriptParamsDialog::Offer(int control, bool available) {
  DlgEnableItem(window, control, available);
  if (!available) DlgSetChecked(window, control, false);
}

void ScriptParamsDialog::OfferChoices() {
  Offer(ids::kAddTitles, !def_.remark.empty());
  const bool case_is_forced = def_.uppercase_only || def_.lowercase_only;
  Offer(ids::kUppercase, !case_is_forced);
  Offer(ids::kLowercase, !case_is_forced);
  // Has to come after the two offers, which have just cleared both boxes. The forced case is then
  // shown checked but cannot be changed.
  if (case_is_forced) {
    DlgSetChecked(window, def_.uppercase_only ? ids::kUppercase : ids::kLowercase);
  }
  OfferWhatDbmsHas();
}

void ScriptParamsDialog::OnClicked(int control) {
  if (control == ids::kChooseFile) ChooseFile();
  if (control == ids::kChooseDirectory) ChooseDirectory();
  if (control == ids::kChooseTables) GenChooseSelection(window, model_, tables_);
  if (control == ids::kOdbcSyntax) SwitchSyntax();
  // The two cases exclude each other, yet both boxes may be off, which leaves the letter case as
  // it is.
  if (control == ids::kUppercase) DlgSetChecked(window, ids::kLowercase, false);
  if (control == ids::kLowercase) DlgSetChecked(window, ids::kUppercase, false);
  if (control == ids::kAllTables || control == ids::kListedTables) {
    DlgEnableItem(window, ids::kChooseTables, DlgIsChecked(window, ids::kListedTables));
  }
  // The dialog stays open when a check or the connection fails.
  if (control == ids::kExecute && Accept(Then::kExecute)) End(kDlgAccepted);
}

void ScriptParamsDialog::ChooseFile() {
  const auto path = FileDlgRun(window, {.filter = kAnyFile, .path = ScriptPath()});
  if (!path) return;
  DlgSetText(window, ids::kFile, FileNameOf(*path));
  // The chosen path is split over two fields: "C:\\out\\a.sql" gives the file "a.sql" and the
  // directory "C:\\out".
  DlgSetText(window, ids::kDirectory, FileStripSlash(FileDirOf(*path)));
}

void ScriptParamsDialog::ChooseDirectory() {
  const auto directory =
      FileDlgChooseDir(window, DlgGetText(window, ids::kDirectory), str::kChooseDirectory);
  if (directory) DlgSetText(window, ids::kDirectory, *directory);
}

void ScriptParamsDialog::SwitchSyntax() {
  // Starting from the model's definition undoes an earlier swap, so unchecking the box returns to
  // the model's own DBMS.
  def_ = ModelDbmsDef(model_);
  if (DlgIsChecked(window, ids::kOdbcSyntax) && DbmsDefSwapOdbc(window, def_)) {
    DlgSetChecked(window, ids::kOneFileOnly, options_.one_file_only = true);
    DlgSetChecked(window, ids::kAddTitles, options_.add_titles = false);
  } else {
    DlgSetChecked(window, ids::kOdbcSyntax, false);
  }
  // Reads def_, so it must run after either outcome of the switch.
  OfferChoices();
}

std::string ScriptParamsDialog::ScriptPath() const {
  return FilePathJoin(DlgGetText(window, ids::kDirectory), DlgGetText(window, ids::kFile));
}

bool ScriptParamsDialog::CheckFile() {
  if (!DlgHasText(window, ids::kFile, Required::kYes)) return false;
  if (!DlgHasText(window, ids::kDirectory, Required::kYes)) return false;
  // A relative directory would mean another one once it is the current one.
  const std::string directory = FileFullPath(DlgGetText(window, ids::kDirectory));
  if (!FileDlgCheckDir(window, directory, AskFirst::kYes)) return false;
  // ScriptPath reads the fields, so the full directory has to be back in its field before the two
  // checks below use it.
  DlgSetText(window, ids::kDirectory, directory);
  if (!ModelFileNotOpen(window, ScriptPath(), &model_)) {
    DlgFocusItem(window, ids::kFile);
    return false;
  }
  // Asked last, so that nobody confirms overwriting a file that is then refused.
  return FileDlgConfirmOverwrite(window, ScriptPath());
}

bool ScriptParamsDialog::Connect() { return OdbcEnsureConnected(window, model_); }

// All checks come before the first assignment, so a refusal here leaves the options as they were.
// A connection is asked for only when the script is to be executed, and only once the file is
// accepted.
bool ScriptParamsDialog::Accept(Then then) {
  const bool execute = then == Then::kExecute;
  if (!CheckFile()) return false;
  if (execute && !Connect()) return false;

  options_.execute = execute;
  options_.*file_ = DlgGetText(window, ids::kFile);
  options_.directory = DlgGetText(window, ids::kDirectory);
  // Listed tables without any selection count as all tables, and the stored selection is then
  // emptied.
  options_.all_tables = !tables_ || !DlgIsChecked(window, ids::kListedTables);
  options_.table_selection = options_.all_tables ? std::nullopt : tables_;
  // Triggers cannot be written in that syntax.
  if (Item(ids::kOdbcSyntax)) options_.odbc_syntax = DlgIsChecked(window, ids::kOdbcSyntax);
  DlgGetChecks(window, kCommonBoxes, options_);
  StoreOptions();

  // ProposedDirectory offers this to the next model that has no directory of its own.
  ProfAppWriteString(kDirectoryKey, options_.directory);
  ProfAppWriteYesNo(kNoAccentKey, options_.no_accent);
  return true;
}

// The dot is written only with an extension: "model" and "sql" give "model.sql", while "model"
// alone stays "model".
std::string ScriptDefaultFile(std::string_view stem, std::string_view extension) {
  return std::string(stem) + (extension.empty() ? "" : ".") + std::string(extension);
}
