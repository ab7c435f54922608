// File > Import: the choice of the export, and the window that shows what it gave.
#include <vector>

#include "cdm/erx/import.h"
#include "diagram/arrange.h"
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/group.h"
#include "diagram/links/labels.h"
#include "diagram/view/view.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "model/sub_model.h"
#include "pdm/symbols/box.h"
#include "pdm/window/editor.h"
#include "res/cdm/erx/import.h"
#include "ui/file_dialog.h"

namespace {

constexpr char kImportPath[] = "ImportPath";
constexpr char kFilter[] = "ERX Model (*.erx)|*.erx|All (*.*)|*.*|";

// Works through a reference taken before the model is moved into the editor; after that move, the
// imported struct serves only for its placements.
void Show(PdmEditor& editor, ErxImported imported) {
  ModelRecord& model = *imported.model;
  // The date that came with the import is kept aside and written back below, so it holds whatever
  // attaching the model and marking it as modified do to it.
  const DateTime modified = model.modification_date;
  ModelAttachToWindow(editor, std::move(imported.model));
  ModelSetModified(model);
  model.modification_date = modified;
  ErxPlaceSymbols(model, imported.placements);
  // As symbols are fitted when they are made, whatever the zoom of the view.
  DrawContext context = PdmSymMeasuringContext();
  std::vector<GobjContainer*> diagrams = {model.diagram.Get()};
  for (ModelRecord* sub_model : model.sub_models) {
    if (GobjContainer* diagram = sub_model->diagram.Get()) diagrams.push_back(diagram);
  }
  // The order counts: fitting changes the sizes that moving apart works with, and links and their
  // labels follow once the symbols have their places.
  for (GobjContainer* diagram : diagrams) {
    if (GedAutoSize(editor) == AutoSize::kYes) {
      GobjGroupForEach(*diagram, &context, GobjFilter::kAll, GobjAction::kAutoSize);
    }
    // The export's places hold where its symbols, once fitted, leave each other room and keep
    // off the borders of the pages.
    GobjMoveApart(nullptr, *diagram, editor.view->page);
    GobjGroupForEachLink(&context, *diagram, SelectedOnly::kNo, LinkEnds::kAll);
    LinkSpreadLabels(*diagram, LinkMembersOf(*diagram), editor.view->page);
  }
  ModelUpdateTitle(model);
  GedRefreshView(editor, AutoSize::kNo);
  ViewFillWithGroup(*editor.view, *model.diagram.Get());
}

}  // namespace

// An empty result stands for a cancelled dialog as well as for a file that could not be read. The
// directory is not stored here: the callers do that once the import has succeeded.
std::optional<ErxChosenExport> ErxChooseExport(Window owner) {
  ProfReadDir(kImportPath);
  std::optional<std::string> path = FileDlgChooseOpen(
      owner,
      {.title = str::kChooseImportFile, .filter = kFilter, .help_context = help::kErxImport});
  if (!path) return std::nullopt;
  std::optional<std::string> bytes = FileReadAll(owner, *path);
  if (!bytes) return std::nullopt;
  return ErxChosenExport{std::move(*path), std::move(*bytes)};
}

void ErxRememberExportDir(std::string_view path) { ProfWriteDir(path, kImportPath); }

// A model marked as changed does not count as empty even if it holds nothing, so the import then
// goes to a new window.
bool ErxModelIsEmpty(const ModelRecord& model) {
  return GobjGroupCount(*model.diagram.Get()) == 0 && ModelObjectCount(model) == 0 &&
         !ModelHasSubModels(model) && !ModelIsChanged(model);
}

bool ErxImportCommand(PdmEditor& editor) {
  std::optional<ErxChosenExport> chosen = ErxChooseExport(editor.window);
  if (!chosen) return false;
  const WaitCursor wait;
  GedUndoClear(editor);
  std::optional<ErxImported> imported = ErxImportBytes(editor.window, std::move(chosen->bytes));
  // The import builds a model of its own, so a failure ends here before a window is raised, made
  // or given a model.
  if (!imported) return false;
  PdmEditor* target = &editor;
  if (ErxModelIsEmpty(*editor.model)) {
    WinRaise(editor.window);
  } else {
    target = &PdmCreateEditorWindow();
  }
  Show(*target, std::move(*imported));
  ErxRememberExportDir(chosen->path);
  return true;
}
