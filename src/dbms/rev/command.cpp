/*
 * Leads reverse engineering from the user's choices to the merge. RevStart and
 * PdmNewModelByReverse fill a RevOptions through the dialog and end in Run, which starts the ODBC
 * command or asks for a file and calls RevScriptRun. The latter parses the script into a separate
 * model and merges that into the target only if the reading neither failed nor was cancelled and
 * gave at least one object. For a new window, PdmNewModel calls back for a definition, and the
 * callback supplies the path chosen in the dialog.
 */
#include "dbms/rev/command.h"

#include <fmt/core.h>

#include "dbms/def/dbms_choice.h"
#include "dbms/def/model_dbms.h"
#include "dbms/rev/new_model.h"
#include "dbms/rev/odbc_command.h"
#include "dbms/rev/progress.h"
#include "dbms/rev/script/script_text.h"
#include "dbms/rev/script_parser.h"
#include "foundation/scope.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "res/dbms/rev/command.h"
#include "res/dbms/rev/progress.h"
#include "ui/file_dialog.h"
#include "ui/messages_window.h"

namespace {

namespace ids = id::rev_options;

constexpr char kOdbcKey[] = "RevODBC";
constexpr char kProposedName[] = "crebas";
constexpr char kAnyFile[] = "*.*|*.*|";

// `def_path` matters only for a new model; an existing one is read into with its own definition.
struct RevOptions {
  std::string def_path;
  bool from_odbc = false;
  bool new_window = false;
};

// Without the definition of a model at hand, there is no choice of window.
class OptionsDialog : public DlgProc {
 public:
  OptionsDialog(std::optional<std::string> own_def, RevOptions& options)
      : DlgProc(help::kReverse), own_def_(std::move(own_def)), options_(options) {}

 private:
  void OnInit() override {
    DbmsComboFill(window, ids::kDbms);
    // Comes after the filling, since it selects among the entries.
    SelectOwnDbms();
    DlgSetChecked(window, ProfAppReadYesNo(kOdbcKey, false) ? ids::kOdbc : ids::kScript);
    DlgEnableItem(window, ids::kNewWindow, own_def_.has_value());
  }

  // Keeps the two controls in step: another DBMS than the model's own ticks the new window, and a
  // return to its own clears the tick.
  void OnSelected(int) override {
    const auto chosen = own_def_ ? DbmsComboGetDef(window, ids::kDbms) : std::nullopt;
    if (chosen) DlgSetChecked(window, ids::kNewWindow, !StrIEqual(*chosen, *own_def_));
  }

  void OnClicked(int control) override {
    if (control == ids::kDirectory) DbmsComboChooseDirectory(window, ids::kDbms);
    // The reverse of OnSelected: without a new window only the model's own DBMS makes sense, so it
    // is selected again.
    if (control == ids::kNewWindow && !DlgIsChecked(window, control)) SelectOwnDbms();
  }

  bool OnOk() override {
    const auto chosen = DbmsComboGetDef(window, ids::kDbms);
    // Without a definition neither the options nor the remembered source are touched.
    if (!chosen) return false;
    options_ = {*chosen, DlgIsChecked(window, ids::kOdbc), DlgIsChecked(window, ids::kNewWindow)};
    ProfAppWriteYesNo(kOdbcKey, options_.from_odbc);
    return true;
  }

  void SelectOwnDbms() {
    if (own_def_) DbmsComboSelectDef(window, ids::kDbms, *own_def_);
  }

  std::optional<std::string> own_def_;
  RevOptions& options_;
};

bool RevOptionsDialog(Window owner, std::optional<std::string> own_def, RevOptions& options) {
  OptionsDialog dialog(std::move(own_def), options);
  return DlgRunModal(owner, dlg::kRevOptions, dialog) == kDlgAccepted;
}

// With the extension sql, the dialog proposes crebas.sql and the filter reads
// "*.sql|*.sql|*.*|*.*|". A definition's reverse extension goes before its script extension, but
// is looked at only when there is a script extension.
std::optional<std::string> ChooseScript(Window owner, const DbmsDef& def) {
  FileDlgSpec spec{str::kRevChooseScript, kAnyFile, kProposedName, help::kReverse};
  if (!def.script_ext.empty()) {
    const std::string& extension = def.reverse_ext.empty() ? def.script_ext : def.reverse_ext;
    spec.path += '.' + extension;
    spec.filter = fmt::format("*.{0}|*.{0}|{1}", extension, kAnyFile);
  }
  // RevScriptRun stores the directory under the same key after a success.
  ProfReadDir(dir_key::kReverse);
  return FileDlgRun(owner, spec);
}

void Run(Window owner, ModelRecord& target, const RevOptions& options) {
  if (options.from_odbc) {
    RevOdbcRun(owner, target);
  } else if (const auto path = ChooseScript(owner, ModelDbmsDef(target))) {
    RevScriptRun(owner, target, *path);
  }
}

void RunInNewWindow(const DbmsChooser& choose, const RevOptions& options) {
  if (PdmEditor* editor = PdmNewModel(choose)) Run(editor->window, *editor->model, options);
}

std::unique_ptr<ModelRecord> ReadModel(const ModelRecord& target, ScriptText& script) {
  const WaitCursor wait;
  auto model = RevNewModel(target);
  SqlParseScript(*model, script);
  // Has to wait for the whole script. A table's unique index is promoted only if it is the only
  // one and the table has no primary key, and a later statement may add either.
  RevPromoteUniqueIndexes(*model);
  return model;
}

}  // namespace

void RevStart(Window owner, ModelRecord& model) {
  RevOptions options;
  if (!RevOptionsDialog(owner, ModelDbmsDefPath(model), options)) return;
  if (!options.new_window) return Run(owner, model, options);
  // Should that definition fail to load, the user is asked for another.
  std::optional<std::string> untried = options.def_path;
  RunInNewWindow(
      [&](Window window) {
        // The first call hands over the path from the dialog and empties `untried`; any further
        // call asks the user.
        return untried ? std::exchange(untried, {}) : GenTargetDbmsDialog(window);
      },
      options);
}

void PdmNewModelByReverse(Window) {
  RevOptions options;
  // The dialog runs inside the callback, so `options` is filled before Run reads it through the
  // reference. Cancelling returns no definition.
  RunInNewWindow(
      [&](Window window) -> std::optional<std::string> {
        if (!RevOptionsDialog(window, std::nullopt, options)) return std::nullopt;
        return options.def_path;
      },
      options);
}

bool RevScriptRun(Window owner, ModelRecord& target, std::string_view script_path) {
  const auto script = ScriptText::Open(owner, ModelDbmsDef(target), script_path);
  if (!script) return false;
  const std::string dbms_name = ModelDbmsDef(target).dbms_name;
  RevScriptProgressOpen(owner, dbms_name, script_path);
  // Set up once the progress display is open, so that every return below puts it to rest.
  const ScopeExit idle(RevProgressIdle);
  TextVarSet("DBMSNAME", dbms_name);
  TextVarSet("NAMESCRIPT", script_path);
  MsgWndAppendString(owner, str::kRevReadingScript);
  MsgWndAppendText(owner, "");

  const auto model = ReadModel(target, *script);
  // Failure and cancelling are tested before the merge, because what was read up to then is
  // incomplete.
  if (script->Failed()) return false;
  if (RevProgressCancelled()) {
    TextVarSet("NAMESCRIPT", script_path);
    MsgWndAppendString(owner, str::kRevScriptAborted);
    return false;
  }
  // Random bytes, a script of another DBMS or one without a creation leave nothing to merge.
  if (ModelObjectCount(*model) == 0) {
    MsgWndAppendText(owner, "");
    MsgWndAppendString(owner, str::kRevScriptGaveNothing);
    return false;
  }
  // The merge empties `model`, which must not be used afterwards.
  if (!RevMergeModel(owner, target, *model)) return false;
  ProfWriteDir(script_path, dir_key::kReverse);
  return true;
}
