// The commands of the File, Edit, Dictionary and Interface menus that need nothing above the
// window.
#include "dbms/odbc/model_connection.h"
#include "foundation/text_vars.h"
#include "model/file/merge.h"
#include "model/file/model_file.h"
#include "model/file/object_clipboard.h"
#include "pdm/rules/default_references.h"
#include "pdm/rules/key_indexes.h"
#include "pdm/rules/model_check.h"
#include "pdm/rules/size_estimate.h"
#include "pdm/symbols/placement.h"
#include "pdm/window/command_table.h"
#include "pdm/window/model_commands.h"
#include "pdm/window/sub_models.h"
#include "res/pdm/window/menu.h"
#include "res/pdm/window/window.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "ui/clipboard.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/recent_files.h"

namespace {

// Sends a command to the root even when it is given in a sub-model's window. The result of `run`
// is dropped.
PdmCommand OnRoot(int id, bool (*run)(Window, ModelRecord&)) {
  return {id, [run](Window owner, ModelRecord& model) { run(owner, ModelGetRoot(model)); }};
}

PdmCommand RecentFile(int id) {
  return {id, [id](PdmEditor& editor) {
            // The command id selects the entry. An empty path must stop here, because further on
            // it stands for asking the user for a file.
            const std::string path = MruGetFile(editor.window, id);
            if (!path.empty()) PdmOpenFrom(editor, path);
          }};
}

// Cut and Copy differ only in the action, which is captured by value because the command outlives
// this call.
PdmCommand ToClipboard(int id, ObjClipAction action) {
  return {.id = id,
          .run = [action](PdmEditor& editor) { ObjClipCopy(editor, action); },
          .enabled = [](const PdmEditor& editor) { return PdmAnySelected(editor); }};
}

bool CanPaste(const PdmEditor&) { return ObjClipCanPaste() || ClipHasFormat(); }

void Merge(Window owner, ModelRecord& model) {
  // A merge that returns false skips the question about default references.
  if (MergeFileCommand(owner, model)) PdmRefAskDefaultRefs(owner, model);
}

void CheckModel(Window owner, ModelRecord& model) {
  // From a sub-model's window the dialog settles which model is checked, and null from it ends the
  // command. A root is checked without asking.
  ModelRecord* checked = ModelIsSubModel(model) ? PdmDlgCheckModel(owner, model) : &model;
  if (checked) static_cast<void>(PdmCheckModel(owner, *checked));
}

void RebuildIndexes(Window owner, ModelRecord& model) {
  if (!MsgAskYes(owner, str::kAskRebuildIndexes)) return;
  // Set after the question, so that the user does not answer it under a busy cursor.
  const WaitCursor wait;
  PdmIndexesRebuild(owner, ModelGetRoot(model));
  MsgInfo(owner, str::kIndexesRebuilt);
}

void ChangeDbms(Window owner, ModelRecord& model) {
  if (!MsgAskYes(owner, str::kAskChangeDbms)) return;
  // False covers both a cancelled choice and a conversion that did not go through, so the two
  // share one message.
  if (!PdmChangeDbms(owner, model)) return MsgInfo(owner, str::kDbmsNotChanged);
  TextVars told;
  // Runs only once the model has its new DBMS. Either message below then gets `told` for its
  // variables.
  const bool disconnected = OdbcModelDropOtherDbms(model, told);
  MsgInfo(owner, disconnected ? str::kDbmsChangedAndDisconnected : str::kDbmsChanged, told);
}

}  // namespace

// The entries run functions of three shapes: on the editor, on the owner window and its model, or
// on the owner window alone. New, Delete Model and Display Messages leave this window's model as
// it is and keep its undo; the other entries leave that field to its default.
std::vector<PdmCommand> PdmModelCommands() {
  return {
      {cmd::kNew, [](PdmEditor&) { PdmNewModel(); }, Undo::kKeep},
      {cmd::kOpen, [](PdmEditor& editor) { PdmOpenFrom(editor); }},
      RecentFile(cmd::kRecentFile1),
      RecentFile(cmd::kRecentFile2),
      RecentFile(cmd::kRecentFile3),
      RecentFile(cmd::kRecentFile4),
      OnRoot(cmd::kSave, ModelFileSave),
      OnRoot(cmd::kSaveAs, ModelFileSaveAs),
      {cmd::kDeleteModel, PdmDeleteModelFile, Undo::kKeep},
      {cmd::kMergeModel, Merge},

      ToClipboard(cmd::kCut, ObjClipAction::kCut),
      ToClipboard(cmd::kCopy, ObjClipAction::kCopy),
      {.id = cmd::kPaste, .run = ObjClipPaste, .enabled = CanPaste},

      {cmd::kRebuildIndexes, RebuildIndexes},
      OnRoot(cmd::kRebuildReferences, PdmRefRebuild),
      {cmd::kCheckModel, CheckModel},
      {cmd::kDisplayMessages, MsgWndOpen, Undo::kKeep},
      {cmd::kDefaultSymbols, PdmGenDefaultSymbols},

      {cmd::kChangeDbms, ChangeDbms},
      {cmd::kDatabaseSize, PdmDatabaseSize},
  };
}
