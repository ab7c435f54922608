/*
 * Creates, fills, empties and tears down the diagram window of a physical model. OnCreate sets up
 * the menu and tool box, then PdmEditorInit gives the window its diagram and an empty model. A
 * model enters a window through ModelAttachToWindow, which clears the previous one first.
 * OnDestroy either clears the model or, for a sub-model that is kept, only cuts its tie to the
 * window. Model, window and diagram point at one another, so these links have to be set and
 * dropped together.
 */
#include "pdm/window/editor.h"

#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/file/sub_model_sections.h"
#include "model/physical.h"
#include "model/sub_model.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/model_commands.h"
#include "platform/loop.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "res/diagram/editor.h"
#include "res/pdm/window/menu.h"
#include "res/pdm/window/sub_models.h"
#include "res/ui/tool_bar.h"
#include "res/ui/tool_box.h"
#include "ui/controls/art.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"
#include "ui/menus.h"
#include "ui/recent_files.h"

namespace {

constexpr char kRecentFilesStem[] = "PDM";
// These are positions, not command ids, so they have to follow any change in the order of the
// popups in menu::kPdm.
constexpr int kDictionaryPopupPlace = 2;
constexpr int kSubModelPopupPlace = 1;  // in that one
constexpr int kWindowPopupPlace = 8;
constexpr int kToolsPerRow = 3;

// The class id is stored as a plain int, and tools that draw nothing carry 0 in its place. A
// drawing tool without a cursor of its own gets the cross.
constexpr ToolSpec Drawing(int tool, SymClassId id, const char* art, StringId tip,
                           const char* cursor = cursor::kCross) {
  return {tool, static_cast<int>(id), art, cursor, tip};
}

// At kToolsPerRow = 3 the eighteen tools fill six rows. PdmTools hands out this same table in this
// order, so a new tool belongs behind the six general ones.
constexpr ToolSpec kTools[] = {
    {tool::kPointer, 0, art::kToolPointer, cursor::kArrow, str::kTipPointer},
    {tool::kDiagram, 0, art::kToolDiagram, cursor::kDiagram, str::kTipDiagram},
    {tool::kEraser, 0, art::kToolEraser, cursor::kEraser, str::kTipEraser},
    {tool::kZoomArea, 0, art::kToolZoomArea, cursor::kZoomArea, str::kTipZoomArea},
    {tool::kZoomIn, 0, art::kToolZoomIn, cursor::kZoomIn, str::kTipZoomIn},
    {tool::kZoomOut, 0, art::kToolZoomOut, cursor::kZoomOut, str::kTipZoomOut},
    Drawing(tool::kModelSymbol, kTableSymbolClass, art::kToolTable, str::kTipTable, cursor::kTable),
    Drawing(tool::kModelLink, kReferenceSymbolClass, art::kToolReference, str::kTipReference),
    {tool::kDefinition, 0, art::kToolDefinition, cursor::kDefinition, str::kTipDefinition},
    {tool::kColumns, 0, art::kToolColumns, cursor::kColumns, str::kTipColumns},
    {tool::kDescription, 0, art::kToolDescription, cursor::kDescription, str::kTipDescription},
    Drawing(tool::kText, SymClassId::kText, art::kToolText, str::kTipText, cursor::kText),
    Drawing(tool::kLine, SymClassId::kLine, art::kToolLine, str::kTipLine),
    Drawing(tool::kRectangle, SymClassId::kRectangle, art::kToolRectangle, str::kTipRectangle),
    Drawing(tool::kEllipse, SymClassId::kEllipse, art::kToolEllipse, str::kTipEllipse),
    Drawing(tool::kOval, SymClassId::kOval, art::kToolOval, str::kTipOval),
    Drawing(tool::kPolyline, SymClassId::kPolyline, art::kToolPolyline, str::kTipPolyline),
    Drawing(tool::kPolygon, SymClassId::kPolygon, art::kToolPolygon, str::kTipPolygon),
};

// Their models show the objects of this one, and cannot outlive it.
void DestroySubModelWindows(const ModelRecord& model) {
  // The list is copied because destroying a window can take its sub-model out of model.sub_models
  // during the loop.
  const PtrList<ModelRecord> sub_models = model.sub_models;
  for (const ModelRecord* sub_model : sub_models) WinDestroy(sub_model->window);
}

}  // namespace

void PdmRegisterClasses() {
  DictRegisterPdmClasses();
  PdmSymRegisterClasses();
  // The lambda is needed because PdmAskDbms has a third, defaulted parameter, and a default does
  // not carry over when a function is stored.
  g_model_file_hooks.ask_dbms = [](Window owner, ModelRecord& model) {
    return PdmAskDbms(owner, model);
  };
  MruLoadByName(kPdmEditorClass, kRecentFilesStem);
}

PdmEditor& PdmCreateEditorWindow() {
  // The window shares ownership of the editor, which keeps the returned reference valid after this
  // local pointer goes. It must not be used once the window is destroyed.
  const auto editor = std::make_shared<PdmEditor>();
  WndCreate(kPdmEditorClass, "MPD", "model", editor);
  return *editor;
}

PdmEditor* PdmWindowData(Window window) { return WndGetData<PdmEditor>(window); }

std::span<const ToolSpec> PdmTools() { return kTools; }

void PdmToolsCreate(PdmEditor& editor, std::span<const ToolSpec> tools, int per_row) {
  editor.tool_box = ToolBoxCreate({.title = StrLoadRes(str::kToolBoxTitle),
                                   .tools = tools,
                                   .per_row = per_row,
                                   .default_tool = tool::kPointer,
                                   .owner = editor.window},
                                  editor.view->window);
}

void PdmEditorInit(PdmEditor& editor) {
  // The diagram has to exist first, since ModelAttachToWindow points the model at it.
  editor.own_diagram = GobjContainerCreate();
  GedSetDiagram(editor, editor.own_diagram.get());
  ModelAttachToWindow(editor, DictNewPdmModel());
  ToolBoxReselectTool(editor.tool_box);
}

void SubModelLinkWindow(PdmEditor& editor, PdmEditor& other) {
  SubModelAttach(*other.model, *editor.model);
  editor.options = other.options;
}

void ModelAttachToWindow(PdmEditor& editor, std::unique_ptr<ModelRecord> model) {
  // Clearing works through editor.model, so it must happen before the old model is replaced. The
  // first call, from PdmEditorInit, finds none and skips it.
  if (editor.model) ModelClearContents(editor);
  model->window = editor.window;
  model->diagram = editor.own_diagram.get();
  // The raw pointer is taken before the move below empties `model`; the record itself keeps its
  // address.
  editor.own_diagram->model = model.get();
  editor.model = std::move(model);
  GobjSetChanged(*editor.own_diagram, false);
  ModelUpdateTitle(*editor.model);
}

void ModelClearContents(PdmEditor& editor) {
  const WaitCursor wait;
  ModelRecord& model = *editor.model;
  // The order runs from users to used: sub-model windows, then the undo record and hot symbol,
  // which can refer to symbols, then the symbols, and last the objects they show.
  DestroySubModelWindows(model);
  GedUndoDiscard(*editor.own_diagram);
  GedClearHotSymbol(editor);
  GobjGroupFreeMembers(*editor.own_diagram);
  // The objects of a sub-model belong to its root, so only its list of them is emptied.
  if (ModelIsSubModel(model)) {
    model.members.Clear();
  } else {
    ModelDelete(model);
  }
  // Both flags are reset last, so that nothing marked by the deletions above stays set.
  ModelSetModified(model, false);
  GobjSetChanged(*editor.own_diagram, false);
  ViewInvalidate(*editor.view);
}

void PdmRefreshWindows(const ModelRecord& model) {
  PdmRefRefreshLabels(model);
  if (PdmEditor* editor = PdmEditorOf(model)) GedRefreshModelViews(*editor, GedAutoSize(*editor));
}

void PdmRefreshWindowsFitted(const ModelRecord& model) {
  PdmRefRefreshLabels(model);
  PdmEditor* editor = PdmEditorOf(model);
  if (!editor) return;
  for (GedData* each : GedTreeEditors(*editor)) {
    GedRefreshView(*each, each == editor ? AutoSize::kNo : GedAutoSize(*each));
  }
}

void PdmEditor::OnCreate() {
  GedInitWindow(*this, menu::kPdm, accel::kPdm);
  window_popup = MenuItemAt(menu, kWindowPopupPlace).popup;
  if (CfgSubModels()) {
    MenuAddPopupOnce(menu, kDictionaryPopupPlace, menu::kSubModels, kSubModelPopupPlace,
                     cmd::kNewSubModel);
  }
  PdmToolsCreate(*this, kTools, kToolsPerRow);
  PdmEditorInit(*this);
}

void PdmEditor::OnDestroy() {
  // The root still needs this sub-model and its diagram, so only what belongs to the window is
  // dropped, and the model stops naming a window that is going away.
  if (SubModelKept(*model)) {
    GedUndoClear(*this);
    GedClearHotSymbol(*this);
    model->window = {};
  } else {
    ModelClearContents(*this);
  }
  GedData::OnDestroy();
  // The base class cleans up while both are still held. These resets give up this window's share
  // only, so a kept sub-model lives on.
  model.reset();
  own_diagram.reset();
}

bool PdmEditor::OnClose() { return PdmAskSave(*this); }

void PdmEditor::OnMdiActivate(bool active) {
  GedData::OnMdiActivate(active);
  if (!active) return;
  // It is waiting for its query window.
  if (!WinIsEnabled(window) && !model->sub_models.empty()) {
    // Posted, so that the activation under way ends before another window is activated. The lambda
    // holds the window handle and not the model, which may be gone by then.
    LoopPost(window, [query = model->sub_models.back()->window] { MdiActivate(query); });
  }
  for (Window button : WinChildren(FrameGetToolBar())) {
    WinEnable(button, HandlesCommand(WinId(button)));
  }
  ToolBarFollowMenu(cmd::kUndo);
}
