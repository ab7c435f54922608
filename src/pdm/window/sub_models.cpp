/*
 * Carries out the commands for sub-models and manages their windows. PdmSubModelCommands ties each
 * command to a handler and to a condition for offering it; the handlers ask the user for models or
 * objects and then change membership, symbols or windows. A new sub-model is first kept by its
 * root and given a diagram, and SubModelOpenWindow then joins both to an editor. The window can
 * therefore go while the root still keeps the model.
 */
#include "pdm/window/sub_models.h"

#include "foundation/switches.h"
#include "model/classes.h"
#include "model/dialogs/object_selection.h"
#include "model/dialogs/sub_model_dialogs.h"
#include "model/file/sub_model_sections.h"
#include "model/sub_model.h"
#include "pdm/symbols/placement.h"
#include "pdm/window/command_table.h"
#include "platform/mdi.h"
#include "res/pdm/window/sub_models.h"
#include "ui/dialog.h"

namespace {

class CheckScopeDialog : public DlgProc {
 public:
  // Set only by OnOk and read after the dialog has closed, when its buttons can no longer be
  // asked.
  bool sub_model_only = false;

 private:
  void OnInit() override { DlgSetChecked(window, id::check_scope::kGlobal); }

  bool OnOk() override {
    sub_model_only = DlgIsChecked(window, id::check_scope::kSubModel);
    return true;
  }
};

// Relies on the AreOn condition of its command: SubModelCreate returns null when sub-models are
// switched off, and the result is dereferenced here.
void SubModelNewFromSelection(PdmEditor& source) {
  PdmEditor& editor = SubModelOpenWindow(*SubModelCreate(*source.model));
  SubModelCopySelection(editor, source, SymbolTransfer::kCopy);
  // Without a selection nothing was copied, so the new window is asked to offer the choice of
  // objects instead.
  if (editor.model->members.Empty()) WinPostCommand(editor.window, {cmd::kSubModelObjects});
}

void SubModelEditObjects(PdmEditor& editor) {
  ModelRecord& model = *editor.model;
  const ObjSelectSpec spec{
      .classes = DictClassesWithSymbols(kPhysicalModule), .grouped = true, .links = true};
  ObjList chosen = model.members;
  if (!SubModelSelectDialog(editor.window, model, spec, chosen)) return;

  bool changed = false;
  // The choice replaces the membership. With members A and B and a choice of B and C, A is
  // released here, C is added below and B stays.
  for (DictObject* member : model.members.All()) {
    if (!chosen.Contains(*member))
      changed |= SubModelReleaseObject(model, *member, Release::kObject);
  }
  for (DictObject* object : chosen.All()) changed |= model.members.Add(*object);
  // Accepting the dialog without a change does not mark the model as modified.
  if (!changed) return;
  ModelSetModified(model);
  // Objects just added may have no symbol in this model yet. They get one before the zoom, so that
  // the view takes them in.
  PdmPlaceMissingSymbols(model);
  ViewZoomToGroup(*editor.view, GedDiagram(editor));
  ViewInvalidate(*editor.view);
}

PtrList<ModelRecord> ChooseSeveral(const PdmEditor& editor, StringId caption) {
  return DictSubModelListDialog(editor.window, *editor.model,
                                {.caption = caption, .multiple = true});
}

void SubModelOpenChosen(PdmEditor& editor) {
  for (ModelRecord* chosen : ChooseSeveral(editor, str::kChooseSubModelToOpen)) {
    SubModelOpenWindow(*chosen);
  }
}

void ListSubModels(Window owner, ModelRecord& model) {
  SubModelListDialog(owner, model, {SubModelCreate, SubModelDelete, SubModelOpenWindow});
}

// The main symbols of the members of the sub-models that the user chooses.
std::vector<SymObject*> ChooseSymbols(const PdmEditor& editor, StringId caption) {
  std::vector<SymObject*> symbols;
  for (const ModelRecord* chosen : ChooseSeveral(editor, caption)) {
    for (const DictObject* member : chosen->members.All()) {
      // A member without a main symbol is passed over. Duplicates are not removed: an object in
      // two of the chosen sub-models comes up twice.
      if (member->main_symbol) symbols.push_back(member->main_symbol.Get());
    }
  }
  return symbols;
}

void SubModelShowSymbols(PdmEditor& editor) {
  for (SymObject* symbol : ChooseSymbols(editor, str::kChooseSubModelToShow)) {
    // The context comes from the symbol and not from the editor that sent the command, as the main
    // symbol may be drawn elsewhere.
    SymShow(SymViewContext(*symbol), *symbol);
  }
}

void SubModelHideSymbols(PdmEditor& editor) {
  for (SymObject* symbol : ChooseSymbols(editor, str::kChooseSubModelToHide)) {
    SymHide(SymViewContext(*symbol), *symbol);
  }
}

void SubModelSelectSymbols(PdmEditor& editor) {
  const std::vector<SymObject*> symbols = ChooseSymbols(editor, str::kChooseSubModelToSelect);
  // If the choice yields no symbols, the present selection is kept.
  if (!symbols.empty()) GedDeselectAll(GedMainEditor(editor));
  for (SymObject* symbol : symbols) {
    // Hidden symbols stay unselected, so the selection holds nothing that the user cannot see.
    if (!symbol->Hidden()) SymSelect(SymViewContext(*symbol), *symbol);
  }
}

void SubModelCopyToModel(PdmEditor& editor, SymbolTransfer transfer) {
  const PtrList<ModelRecord> chosen = DictSubModelListDialog(
      editor.window, *editor.model,
      {.caption = str::kChooseTargetModel, .with_root = true, .left_out = editor.model.get()});
  // The dialog takes a single choice here, so the first entry is the only one of interest. The
  // target's window is opened if need be, since the copy works between two editors.
  if (!chosen.empty()) SubModelCopySelection(SubModelOpenWindow(*chosen.front()), editor, transfer);
}

bool AreOn(const PdmEditor&) { return CfgSubModels(); }
bool InSubModel(const PdmEditor& editor) { return ModelIsSubModel(*editor.model); }
bool AnyExist(const PdmEditor& editor) { return AreOn(editor) && ModelHasSubModels(*editor.model); }

// Copy and move share the handler and the condition; the captured value is all that tells them
// apart. Both need an existing sub-model and a selection.
PdmCommand TransferCommand(int id, SymbolTransfer transfer) {
  return {id, [transfer](PdmEditor& editor) { SubModelCopyToModel(editor, transfer); }, Undo::kEnd,
          [](const PdmEditor& editor) { return AnyExist(editor) && PdmAnySelected(editor); }};
}

}  // namespace

ModelRecord* SubModelCreate(ModelRecord& model) {
  if (!CfgSubModels()) return nullptr;
  // Sub-models do not nest: one created from a sub-model is kept by the same root.
  KeptSubModel& kept = SubModelKeep(ModelGetRoot(model), DictNewPdmModel());
  SubModelCreateDiagram(kept);
  return kept.model.get();
}

PdmEditor& SubModelOpenWindow(ModelRecord& model) {
  if (PdmEditor* editor = PdmEditorOf(model)) {
    WinRaise(editor->window);
    MdiActivate(editor->window);
    return *editor;
  }
  // A model without an editor must be one that its root keeps, since the result is dereferenced
  // unchecked.
  KeptSubModel& kept = *SubModelKept(model);
  SubModelCreateDiagram(kept);
  PdmEditor& editor = PdmCreateEditorWindow();
  GedSetDiagram(editor, kept.diagram.get());
  editor.model = kept.model;
  editor.own_diagram = kept.diagram;
  // SubModelDelete finds the window to destroy through this field.
  model.window = editor.window;
  ModelUpdateTitle(model);
  if (!kept.diagram->members.empty()) ViewZoomToGroup(*editor.view, *kept.diagram);
  return editor;
}

void SubModelDelete(ModelRecord& sub_model) {
  // A model that is not kept as a sub-model, such as the root itself, is left alone.
  if (!SubModelKept(sub_model)) return;
  WinDestroy(sub_model.window);
  // The root is looked up through the sub-model, so this has to come before the drop, which the
  // record may not survive.
  ModelSetModified(ModelGetRoot(sub_model));
  SubModelDrop(sub_model);
}

ModelRecord* PdmDlgCheckModel(Window owner, ModelRecord& sub_model) {
  CheckScopeDialog dialog;
  if (DlgRunModal(owner, dlg::kCheckScope, dialog) != kDlgAccepted) return nullptr;
  return dialog.sub_model_only ? &sub_model : &ModelGetRoot(sub_model);
}

// Creating and listing need only the switch, because they make sense before the first sub-model
// exists. Editing the objects needs the editor of a sub-model, and the others need at least one
// sub-model.
std::vector<PdmCommand> PdmSubModelCommands() {
  return {
      {cmd::kNewSubModel, SubModelNewFromSelection, Undo::kEnd, AreOn},
      {cmd::kSubModelObjects, SubModelEditObjects, Undo::kEnd, InSubModel},
      {cmd::kOpenSubModel, SubModelOpenChosen, Undo::kEnd, AnyExist},
      {cmd::kListSubModels, ListSubModels, Undo::kEnd, AreOn},
      {cmd::kShowSubModels, SubModelShowSymbols, Undo::kEnd, AnyExist},
      {cmd::kHideSubModels, SubModelHideSymbols, Undo::kEnd, AnyExist},
      {cmd::kSelectSubModels, SubModelSelectSymbols, Undo::kEnd, AnyExist},
      TransferCommand(cmd::kCopyToModel, SymbolTransfer::kCopy),
      TransferCommand(cmd::kMoveToModel, SymbolTransfer::kMove),
  };
}
