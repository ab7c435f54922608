/*
 * Makes, opens, saves and converts a physical model as a whole, together with the window that
 * shows it. New and opened models both start from PdmCreateEditorWindow; a new one must then get a
 * DBMS or lose its window, while an opened one is filled by Load. A DBMS comes from a definition
 * file, which the model names or ChooseDefinition obtains from the user. ModelAskSave holds the
 * question asked on closing and leaves the saving itself to its caller.
 */
#include "pdm/window/model_commands.h"

#include "dbms/def/dbms_choice.h"
#include "dbms/def/def_file.h"
#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/model_file.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/rules/default_references.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/editor.h"
#include "res/pdm/window/window.h"
#include "ui/file_dialog.h"
#include "ui/frame.h"
#include "ui/message_box.h"

namespace {

// The changed flag counts as well: a model without symbols or objects that is marked as changed is
// not empty, so PdmOpenFrom opens the file in a new window.
bool IsEmpty(const ModelRecord& model) {
  return GobjGroupCount(*model.diagram.Get()) == 0 && ModelObjectCount(model) == 0 &&
         !ModelHasSubModels(model) && !ModelIsChanged(model);
}

void Load(PdmEditor& editor, std::string_view path) {
  const bool opened = ModelFileOpen(editor.window, *editor.model, path);
  // Made now, the labels of the references are up to date when the first command ends.
  PdmRefRefreshLabels(*editor.model);
  // Runs after a failed open too, since the window goes on showing what was read. Only the
  // question about default references needs a success.
  GedRefreshView(editor, AutoSize::kNo);
  if (opened) PdmRefAskDefaultRefs(editor.window, *editor.model);
}

// Asks again while the chosen file cannot be read. The dialog offers the DBMS of `preferred` first.
std::optional<DbmsDef> ChooseDefinition(Window owner, const DbmsChooser& choose,
                                        std::string_view preferred = {}) {
  // `choose` can be called several times, once for each file that could not be read. Only a
  // readable file or an empty answer ends the loop.
  while (const auto path = choose ? choose(owner) : GenTargetDbmsDialog(owner, preferred)) {
    if (std::optional<DbmsDef> def = DbmsDefRead(owner, *path)) return def;
  }
  return std::nullopt;
}

void PdmCopyModelProps(ModelRecord& target, const ModelRecord& source) {
  target.project_name = source.project_name;
  target.project_code = source.project_code;
  // These three are copied only when the source has a value, so a model without a path cannot wipe
  // the target's. The project name and code above are copied even when empty.
  for (auto field : {&ModelRecord::file_path, &ModelRecord::dbms_name, &ModelRecord::options}) {
    if (!(source.*field).empty()) target.*field = source.*field;
  }
}

}  // namespace

PdmEditor* PdmNewModel(const DbmsChooser& choose) {
  PdmEditor& editor = PdmCreateEditorWindow();
  if (!PdmAskDbms(editor.window, *editor.model, choose)) {
    // The editor goes with its window, so the reference is dead after this and null is returned.
    WinDestroy(editor.window);
    return nullptr;
  }
  ExaCreateModelSet(*editor.model);
  if (CfgExtAttributes()) ExaLoadDefinitions(editor.window, *editor.model);
  return &editor;
}

PdmEditor* PdmOpenModelFile(std::string_view path) {
  // Asked before a window is made, so a cancelled choice leaves nothing to take down.
  const auto chosen = path.empty() ? ModelFileChoose(FrameGetWindow()) : std::string(path);
  if (!chosen) return nullptr;
  PdmEditor& editor = PdmCreateEditorWindow();
  ExaCreateModelSet(*editor.model);
  Load(editor, *chosen);
  return &editor;
}

void PdmOpenFrom(PdmEditor& editor, std::string_view path) {
  if (IsEmpty(*editor.model)) {
    WinRaise(editor.window);
    Load(editor, path);
  } else {
    PdmOpenModelFile(path);
  }
}

bool ModelAskSave(GedData& editor, ModelRecord& model, const std::function<bool()>& save) {
  if (ModelIsSubModel(model) || !ModelIsChanged(model)) return true;
  ModelSetVarName(model);
  const BoxAnswer answer =
      MsgConfirm(editor.window, str::kAskSaveChanges, BoxButtons::kYesNoCancel);
  // No gives true and lets the window close without saving; Cancel gives false and keeps it open.
  if (answer != BoxAnswer::kYes) return answer == BoxAnswer::kNo;
  // Reached only after Yes, so a cancelled close keeps the undo.
  GedUndoClear(editor);
  return save();
}

bool PdmAskSave(PdmEditor& editor) {
  return ModelAskSave(editor, *editor.model,
                      [&editor] { return ModelFileSave(editor.window, *editor.model); });
}

void PdmDeleteModelFile(Window owner) {
  const auto path =
      FileDlgRun(owner, {.title = str::kChooseModelToDelete, .filter = kModelFileFilter});
  if (path) FileDlgDelete(owner, *path, AskFirst::kYes);
}

bool PdmAskDbms(Window owner, ModelRecord& model, const DbmsChooser& choose) {
  const std::string named = ModelDbmsDefPath(model);
  if (!named.empty() && ModelLoadDbmsDef(owner, model, named)) return true;
  std::optional<DbmsDef> def = ChooseDefinition(owner, choose);
  if (def) ModelSetDbmsDef(model, std::move(*def));
  return def.has_value();
}

bool PdmChangeDbms(Window owner, ModelRecord& model) {
  std::optional<DbmsDef> def = ChooseDefinition(owner, {}, ModelDbmsDefPath(model));
  const WaitCursor wait;
  if (!def || !PdmConvertToDbms(model, std::move(*def))) return false;
  // The root is marked because ModelAskSave never asks for a sub-model; a mark there alone would
  // raise no question.
  ModelSetModified(ModelGetRoot(model));
  PdmRefreshWindows(model);
  return true;
}

void PdmCopyModelPropsAll(ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  PdmCopyModelProps(root, model);
  // The values come from `model`, not from the root. When `model` is itself in this list it is
  // copied onto itself, which changes nothing.
  for (ModelRecord* sub_model : root.sub_models) PdmCopyModelProps(*sub_model, model);
}
