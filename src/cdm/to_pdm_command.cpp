#include "cdm/to_pdm_command.h"

#include <optional>
#include <string>
#include <vector>

#include "cdm/file.h"
#include "cdm/objects.h"
#include "cdm/to_pdm.h"
#include "cdm/window.h"
#include "dbms/def/dbms_choice.h"
#include "dbms/def/def_file.h"
#include "dbms/def/model_dbms.h"
#include "diagram/arrange.h"
#include "diagram/container.h"
#include "diagram/links/labels.h"
#include "diagram/view/view.h"
#include "foundation/file_name.h"
#include "foundation/scope.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/model_file.h"
#include "model/file/regenerate.h"
#include "model/sub_model.h"
#include "pdm/rules/code_rules.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "platform/files.h"
#include "platform/mdi.h"
#include "platform/window.h"
#include "res/cdm/to_pdm.h"
#include "res/cdm/window.h"
#include "ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/frame.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

// The table of an association, or of a many to many relationship, stands between the tables
// whose keys it takes.
bool JoinsTables(const SymObject& symbol) {
  const auto* table = ObjCast<DictTable>(symbol.object.Get());
  return table && table->source_class == cdm_class::kAssociation;
}

// Lower case, as the program writes every extension that it adds.
constexpr char kPdmExtension[] = "mpd";

// A sub-model is saved in the file of its root.
std::string BesideConceptual(const ModelRecord& cdm) {
  const std::string& path = ModelGetRoot(cdm).file_path;
  return path.empty() ? std::string() : FileSetExt(path, kPdmExtension);
}

// What the model knew of the file it had does not hold for another one.
void TakePath(ModelRecord& model, std::string path) {
  if (path != model.file_path) model.file_stamp.reset();
  model.file_path = std::move(path);
}

// Where the previous model of the target went.
struct SavedTarget {
  std::string path;
  bool temporary = false;
};

// The target's model is written beside the conceptual file, or else to a temporary file of this
// run. Nothing when it could not be written: the target is then left as it was.
std::optional<SavedTarget> SaveTarget(Window owner, const ModelRecord& cdm, PdmEditor& target) {
  SavedTarget saved{BesideConceptual(cdm)};
  if (saved.path.empty()) {
    const std::optional<std::string> temporary = FileDlgTempName("pdm");
    if (!temporary) return std::nullopt;
    saved = {*temporary, true};
  }
  ModelRecord& model = *target.model;
  std::string previous_path = model.file_path;
  const std::optional<SysFileStamp> previous_stamp = model.file_stamp;
  TakePath(model, saved.path);
  CfgSetQuietSave(true);
  GedUndoClear(target);
  const bool written = ModelFileWrite(owner, model);
  CfgSetQuietSave(false);
  if (written) return saved;
  model.file_path = std::move(previous_path);
  model.file_stamp = previous_stamp;
  if (saved.temporary) static_cast<void>(FileDlgDelete(owner, saved.path));
  return std::nullopt;
}

// What a window on the file already shows is merged, not the file: the window would otherwise
// write over the generation, or the generation over the window's changes. The model keeps its
// path.
std::optional<SavedTarget> SaveShown(Window owner, PdmEditor& target) {
  const std::optional<std::string> temporary = FileDlgTempName("pdm");
  if (!temporary) return std::nullopt;
  CfgSetQuietSave(true);
  GedUndoClear(target);
  const bool written = ModelFileWriteCopy(owner, *target.model, *temporary);
  CfgSetQuietSave(false);
  if (written) return SavedTarget{*temporary, true};
  static_cast<void>(FileDlgDelete(owner, *temporary));
  return std::nullopt;
}

PdmEditor* RememberedTarget(const CdmEditor& editor) {
  return WinExists(editor.pdm_target) ? PdmWindowData(editor.pdm_target) : nullptr;
}

bool IsFile(const std::string& path, std::string_view named) {
  return !path.empty() && (path == named || SysIsSameFile(path, named));
}

// The window of a whole physical model that shows the file.
PdmEditor* WindowOfFile(std::string_view path) {
  if (path.empty()) return nullptr;
  for (const Window window : MdiChildren(MdiGetClient())) {
    PdmEditor* editor = PdmWindowData(window);
    if (editor && editor->model && !ModelIsSubModel(*editor->model) &&
        IsFile(editor->model->file_path, path)) {
      return editor;
    }
  }
  return nullptr;
}

// A window on the file that the generation goes to is emptied for it. Unless the generation merges
// what the window held, or writes it first to the file beside the conceptual one, its changes
// would be lost there: its user is asked, as on closing it. False when the user cancels.
bool MayEmptyShown(const ModelRecord& cdm, std::string_view path, bool merging) {
  PdmEditor* shown = WindowOfFile(path);
  if (!shown || merging || IsFile(BesideConceptual(cdm), path)) return true;
  return PdmAskSave(*shown);
}

// The window to fill, emptied, and the file that holds what it showed before.
struct Target {
  PdmEditor* editor = nullptr;
  std::optional<SavedTarget> saved;
  bool showed_file = false;  // the file that the generation goes to, which `saved` then holds
};

// `path` is the file that the generation goes to.
std::optional<Target> TakeTarget(Window owner, CdmEditor& editor, std::string_view path) {
  PdmEditor* shown = WindowOfFile(path);
  Target target{shown ? shown : RememberedTarget(editor)};
  if (target.editor) {
    target.showed_file = IsFile(target.editor->model->file_path, path);
    // The file beside the conceptual one is the generation's own, which the window writes.
    const bool own_file = IsFile(BesideConceptual(*editor.model), path);
    target.saved = target.showed_file && !own_file
                       ? SaveShown(owner, *target.editor)
                       : SaveTarget(owner, *editor.model, *target.editor);
    if (!target.saved) return std::nullopt;
    ModelRecord& model = *target.editor->model;
    if (ExaStore* store = ExaStoreOf(model)) ExaStoreClear(*store);
    ModelClearContents(*target.editor);
    ExaCreateModelSet(model);
    MdiActivate(target.editor->window);
  } else {
    target.editor = &PdmCreateEditorWindow();
    ExaCreateModelSet(*target.editor->model);
    if (CfgExtAttributes()) ExaLoadDefinitions(target.editor->window, *target.editor->model);
  }
  editor.pdm_target = target.editor->window;
  return target;
}

std::string CleanPrefix(std::string prefix, const DbmsDef& def) {
  for (char& c : prefix) {
    if (def.illegal_chars.find(c) != std::string::npos) c = def.default_char;
  }
  return prefix;
}

// Dialog 318. Only the window of a sub-model can generate from the sub-model alone.
class ScopeDialog : public DlgProc {
 public:
  explicit ScopeDialog(const ModelRecord& shown) : DlgProc(help::kCdmWindow), shown_(shown) {}

  bool sub_model_only = false;

 private:
  void OnInit() override {
    DlgSetChecked(window, id::pdm_generation_scope::kWholeModel);
    DlgEnableItem(window, id::pdm_generation_scope::kCurrentSubModel, ModelIsSubModel(shown_));
  }

  bool OnOk() override {
    sub_model_only = DlgIsChecked(window, id::pdm_generation_scope::kCurrentSubModel);
    return true;
  }

  const ModelRecord& shown_;
};

// Asked when there are sub-models to choose among. The model to generate from: the one shown or
// its root. Null when cancelled.
ModelRecord* AskScope(Window owner, ModelRecord& shown) {
  if (!ModelHasSubModels(shown)) return &shown;
  ScopeDialog dialog(shown);
  if (DlgRunModal(owner, dlg::kPdmGenerationScope, dialog) != kDlgAccepted) return nullptr;
  return dialog.sub_model_only ? &shown : &ModelGetRoot(shown);
}

void Finish(Window owner, StringId message) {
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, message);
  MsgWndOpen(owner);
}

}  // namespace

bool CdmGeneratePdm(CdmEditor& shown) {
  const Window owner = shown.window;
  ModelRecord* chosen = AskScope(owner, *shown.model);
  if (!chosen) return false;
  ModelRecord& cdm = *chosen;
  const bool whole = !ModelIsSubModel(cdm);
  // The window of the model generated from remembers the target.
  CdmEditor& editor = CdmEditorOf(cdm) ? *CdmEditorOf(cdm) : shown;
  if (ModelIsChanged(cdm)) {
    const BoxAnswer answer =
        MsgConfirm(owner, str::kCdmSaveBeforeGenerating, BoxButtons::kYesNoCancel);
    if (answer == BoxAnswer::kCancel || answer == BoxAnswer::kNone) return false;
    if (answer == BoxAnswer::kYes && !CdmFileSave(owner, cdm)) return false;
  }
  GenPdmParams params;
  params.model_file = BesideConceptual(cdm);
  if (!GenPdmDialog(owner, whole && ModelHasSubModels(cdm), params)) return false;

  const WaitCursor wait;
  CdmToPdmOptions options{
      .display_warnings = params.display_warnings,
      .sub_models = CfgSubModels() && params.generate_sub_models && whole && ModelHasSubModels(cdm),
      .preserve_synonyms = params.preserve_synonyms};
  if (!CdmToPdmCheck(owner, cdm, options)) {
    Finish(owner, str::kCdmGenerationFailed);
    return false;
  }
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kCdmGenerationStarts);
  // Read before the target is emptied: a definition that cannot be read leaves it whole.
  std::optional<DbmsDef> read = DbmsDefRead(owner, params.def_path);
  if (!read) return false;
  const std::string path = params.model_file.empty() ? BesideConceptual(cdm) : params.model_file;
  // The physical model takes the name, and its first save would write over the model of another
  // kind that a window shows in the file: the conceptual one, for instance.
  if (!path.empty() && !WindowOfFile(path) && !ModelFileNotOpen(owner, path, &cdm)) return false;
  if (!MayEmptyShown(cdm, path, params.preserve_modifications)) return false;
  std::optional<Target> target = TakeTarget(owner, editor, path);
  if (!target) {
    Finish(owner, str::kCdmGenerationFailed);
    return false;
  }
  PdmEditor& window = *target->editor;
  ModelRecord& pdm = *window.model;
  if (!path.empty() && !target->showed_file) TakePath(pdm, path);
  ModelSetDbmsDef(pdm, std::move(*read));
  DbmsDef& def = ModelDbmsDef(pdm);
  // Whatever the previous generation left: the key indexes and the rest as this DBMS has them.
  GenOptionsInit(ModelGenOptions(pdm), def);
  def.table_prefix = CleanPrefix(params.table_prefix, def);
  def.index_threshold = params.index_threshold;
  CdmToPdmTakeIdentity(pdm, cdm);
  if (!def.database_options.defaults.empty()) pdm.options = def.database_options.defaults;

  const std::string previous = target->showed_file ? target->saved->path : pdm.file_path;
  const bool merging = params.preserve_modifications && !previous.empty();
  // The merge gives back the file's own names to what it finds again.
  std::vector<HeldRename> renames;
  if (merging) options.held_renames = &renames;
  CdmToPdmFill(owner, cdm, pdm, options);
  bool kept_layout = false;
  if (merging) {
    const Preserve preserve =
        params.preserve_graphics ? Preserve::kGraphicsToo : Preserve::kObjects;
    const RegenSubModels sub_models =
        options.sub_models ? RegenSubModels::kYes : RegenSubModels::kNo;
    kept_layout = MergeRegeneratedFile(owner, pdm, previous, preserve, sub_models) &&
                  preserve == Preserve::kGraphicsToo;
    PdmTellHeldRenames(owner, renames);
  }
  // Only the temporary file that this run made.
  if (target->saved && target->saved->temporary) {
    static_cast<void>(FileDlgDelete(owner, target->saved->path));
    if (pdm.file_path == target->saved->path) TakePath(pdm, "");
  }
  def.table_prefix.clear();
  ModelSetModified(pdm);
  ModelUpdateTitle(pdm);
  // The sub-models' diagrams too, which a window may show later.
  if (GedAutoSize(window) == AutoSize::kYes) GedAutoSizeTree(window);
  // Tables fitted in the places of their entities may overlap, or lie across a page border; the
  // symbols kept from the file before stay as the user left them.
  if (GobjContainer* diagram = pdm.diagram.Get(); diagram && !kept_layout) {
    // The labels of the references hold their joins by now, and the tables keep room for them.
    PdmRefRefreshSymbolsAll(pdm);
    for (GobjContainer* shown : GobjTree(*diagram)) {
      GobjMoveApart(nullptr, *shown, window.view->page, JoinsTables);
      LinkSpreadLabels(*shown, LinkMembersOf(*shown), window.view->page);
    }
  }
  PdmRefreshWindows(pdm);
  if (GobjContainer* diagram = pdm.diagram.Get()) ViewZoomToGroup(*window.view, *diagram);
  Finish(owner, str::kCdmGenerationDone);
  return true;
}

void CdmToPdmSaveTarget(CdmEditor& editor) {
  PdmEditor* target = RememberedTarget(editor);
  if (!target) return;
  ModelRecord& model = *target->model;
  const std::string beside = BesideConceptual(*editor.model);
  // A physical model that the user keeps in a file of their own stays there, with its changes
  // still to save: only a copy goes beside the conceptual file.
  if (!model.file_path.empty() && !IsFile(model.file_path, beside)) {
    if (beside.empty()) return;
    CfgSetQuietSave(true);
    static_cast<void>(ModelFileWriteCopy(editor.window, model, beside));
    CfgSetQuietSave(false);
    return;
  }
  static_cast<void>(SaveTarget(editor.window, *editor.model, *target));
}
