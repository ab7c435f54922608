#include "cdm/window.h"

#include <algorithm>
#include <functional>
#include <map>

#include "cdm/check.h"
#include "cdm/check_scope.h"
#include "cdm/display.h"
#include "cdm/file.h"
#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm_command.h"
#include "diagram/editor/commands.h"
#include "diagram/editor/preferences.h"
#include "diagram/undo.h"
#include "diagram/view/view.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/dialogs/sub_model_dialogs.h"
#include "model/file/sub_model_sections.h"
#include "model/message_vars.h"
#include "model/sub_model.h"
#include "pdm/window/model_commands.h"
#include "platform/mdi.h"
#include "platform/menu.h"
#include "res/cdm/objects.h"
#include "res/cdm/window.h"
#include "res/diagram/editor.h"
#include "res/pdm/window/menu.h"
#include "res/pdm/window/sub_models.h"
#include "res/pdm/window/window.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "res/ui/tool_box.h"
#include "ui/controls/art.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/file_dialog.h"
#include "ui/frame.h"
#include "ui/help.h"
#include "ui/menus.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/recent_files.h"

namespace {

constexpr char kRecentFilesStem[] = "MCD";
constexpr int kWindowPopupPlace = 7;
constexpr int kToolsPerRow = 3;
constexpr int kModelPopup = 0;
constexpr int kDictionaryPopupPlace = 2;
constexpr int kSubModelPopupPlace = 2;

constexpr ToolSpec Drawing(int tool, SymClassId id, const char* art, StringId tip) {
  return {tool, static_cast<int>(id), art, cursor::kCross, tip};
}

// The palette draws no conceptual objects: they come from files and from conversions of models.
constexpr ToolSpec kTools[] = {
    {tool::kPointer, 0, art::kToolPointer, cursor::kArrow, str::kTipPointer},
    {tool::kDiagram, 0, art::kToolDiagram, cursor::kDiagram, str::kTipDiagram},
    {tool::kEraser, 0, art::kToolEraser, cursor::kEraser, str::kTipEraser},
    {tool::kZoomArea, 0, art::kToolZoomArea, cursor::kZoomArea, str::kTipZoomArea},
    {tool::kZoomIn, 0, art::kToolZoomIn, cursor::kZoomIn, str::kTipZoomIn},
    {tool::kZoomOut, 0, art::kToolZoomOut, cursor::kZoomOut, str::kTipZoomOut},
    Drawing(tool::kText, SymClassId::kText, art::kToolText, str::kTipText),
    Drawing(tool::kLine, SymClassId::kLine, art::kToolLine, str::kTipLine),
    Drawing(tool::kRectangle, SymClassId::kRectangle, art::kToolRectangle, str::kTipRectangle),
    Drawing(tool::kEllipse, SymClassId::kEllipse, art::kToolEllipse, str::kTipEllipse),
    Drawing(tool::kOval, SymClassId::kOval, art::kToolOval, str::kTipOval),
    Drawing(tool::kPolyline, SymClassId::kPolyline, art::kToolPolyline, str::kTipPolyline),
};

// Which part of the shared context menu joins that of a symbol.
constexpr std::pair<SymClassId, int> kSymbolPopups[] = {
    {kEntitySymbolClass, 1},          {kAssociationSymbolClass, 1},  {kLinkSymbolClass, 2},
    {kInheritanceLinkSymbolClass, 2}, {kRelationshipSymbolClass, 3}, {kInheritanceSymbolClass, 3},
    {kRootLinkSymbolClass, 3},
};

struct FontUse {
  SymClassId class_id;
  StringId name;
  CdmFont font;
};

const FontUse kFontUses[] = {
    {kEntitySymbolClass, str::kCdmEntityFontName, &CdmDisplay::entity_name_font},
    {kEntitySymbolClass, str::kCdmEntityFontIdtf, &CdmDisplay::entity_identifier_font},
    {kEntitySymbolClass, str::kCdmEntityFontProp, &CdmDisplay::entity_property_font},
    {kAssociationSymbolClass, str::kCdmAssociationFontName, &CdmDisplay::association_name_font},
    {kAssociationSymbolClass, str::kCdmAssociationFontProp, &CdmDisplay::association_property_font},
    {kLinkSymbolClass, str::kCdmLinkFontName, &CdmDisplay::link_name_font},
    {kLinkSymbolClass, str::kCdmLinkFontCard, &CdmDisplay::link_cardinality_font},
};

void Refresh(CdmEditor& editor) {
  CdmRefreshLinkSymbols(*editor.model);
  GedRefreshModelViews(editor, GedAutoSize(editor));
}

void Preferences(CdmEditor& editor) {
  CdmDisplay& display = CdmDisplayOf(*editor.model);
  GedParamList list;
  const std::pair<SymClassId, StringId> classes[] = {
      {kEntitySymbolClass, str::kCdmClassEntity},
      {kAssociationSymbolClass, str::kCdmClassAssociation},
      {kLinkSymbolClass, str::kCdmClassLink},
      {kInheritanceSymbolClass, str::kCdmClassInheritance},
      {kRootLinkSymbolClass, str::kCdmClassInheritanceRoot},
      {kInheritanceLinkSymbolClass, str::kCdmClassInheritanceLink}};
  for (const auto& [id, name] : classes) {
    std::vector<GedFontParam> fonts;
    for (const FontUse& use : kFontUses) {
      if (use.class_id == id) fonts.emplace_back(use.name, display.*use.font);
    }
    GedParamListAddClass(list, id, name, std::move(fonts));
  }
  if (!GedPrefsDialog(editor.window, list)) return;
  GedParamListApply(list);
  for (const GedClassParam& entry : list) {
    for (const GedFontParam& chosen : entry.fonts) {
      const FontUse* use = std::ranges::find(kFontUses, chosen.use, &FontUse::name);
      if (chosen.Changed()) CdmDisplaySetFont(display, use->font, chosen.font);
    }
  }
  if (display.role_font != display.link_name_font) display.role_font = display.link_name_font;
  GedApplyClassDefaults(editor, list);
  CdmRefreshLinkSymbols(*editor.model);
  GedRefreshModelViews(editor, AutoSize::kYes);
}

// A saved conceptual model takes the physical model of its last generation along.
bool Saved(CdmEditor& editor, bool saved) {
  if (saved && !CfgGetQuietSave()) CdmToPdmSaveTarget(editor);
  return saved;
}

void DeleteFile(CdmEditor& editor) {
  const auto path = FileDlgRun(editor.window, {.title = str::kChooseModelToDelete,
                                               .filter = CdmFileFilter(),
                                               .help_context = help::kCdmWindow});
  if (path) FileDlgDelete(editor.window, *path, AskFirst::kYes);
}

// In the window of a sub-model the user chooses between it and the whole model.
void Check(CdmEditor& editor) {
  ModelRecord* checked = editor.model.get();
  if (ModelIsSubModel(*checked)) checked = CdmCheckScopeDialog(editor.window, *checked);
  if (!checked) return;
  static_cast<void>(CdmCheckModel(editor.window, *checked));
  MsgWndOpen(editor.window);
}

void OpenSubModels(CdmEditor& editor) {
  const PtrList<ModelRecord> chosen = DictSubModelListDialog(
      editor.window, *editor.model, {.caption = str::kChooseSubModelToOpen, .multiple = true});
  for (ModelRecord* sub_model : chosen) CdmSubModelOpenWindow(*sub_model);
}

bool AnySubModel(const CdmEditor& editor) {
  return CfgSubModels() && ModelHasSubModels(*editor.model);
}

void DestroySubModelWindows(const ModelRecord& model) {
  const PtrList<ModelRecord> sub_models = model.sub_models;
  for (const ModelRecord* sub_model : sub_models) WinDestroy(sub_model->window);
}

struct CdmCommand {
  std::function<void(CdmEditor&)> run;
  std::function<bool(const CdmEditor&)> checked;
  std::function<bool(const CdmEditor&)> enabled;  // always, when there is none

  bool IsEnabled(const CdmEditor& editor) const { return !enabled || enabled(editor); }
};

// Turns a display on and off; checked while it is on.
CdmCommand Switch(CdmSwitch which) {
  return {[=](CdmEditor& editor) {
            CdmDisplay& display = CdmDisplayOf(*editor.model);
            CdmDisplaySet(display, which, !(display.*which));
            Refresh(editor);
          },
          [=](const CdmEditor& editor) { return CdmDisplayOf(*editor.model).*which; }};
}

// One of two choices that a display makes: checked while the display has `value`.
CdmCommand Choice(CdmSwitch which, bool value) {
  return {[=](CdmEditor& editor) {
            CdmDisplay& display = CdmDisplayOf(*editor.model);
            if (display.*which == value) return;
            CdmDisplaySet(display, which, value);
            Refresh(editor);
          },
          [=](const CdmEditor& editor) { return CdmDisplayOf(*editor.model).*which == value; }};
}

CdmCommand RecentFile(int id) {
  return {[id](CdmEditor& editor) {
    const std::string path = MruGetFile(editor.window, id);
    if (!path.empty()) CdmFileOpenCommand(path);
  }};
}

const std::map<int, CdmCommand>& Registry() {
  static const std::map<int, CdmCommand> commands = {
      {cmd::kNewCdm, {[](CdmEditor&) { CdmNewModelCommand(); }}},
      {cmd::kOpenCdm, {[](CdmEditor&) { CdmFileOpenCommand(); }}},
      // The tool bar's New and Open, in a conceptual window.
      {cmd::kNew, {[](CdmEditor&) { CdmNewModelCommand(); }}},
      {cmd::kOpen, {[](CdmEditor&) { CdmFileOpenCommand(); }}},
      {cmd::kSave, {[](CdmEditor& e) { Saved(e, CdmFileSave(e.window, *e.model)); }}},
      {cmd::kSaveCdmAs, {[](CdmEditor& e) { Saved(e, CdmFileSaveAs(e.window, *e.model)); }}},
      {cmd::kDeleteCdm, {DeleteFile}},
      {cmd::kRecentFile1, RecentFile(cmd::kRecentFile1)},
      {cmd::kRecentFile2, RecentFile(cmd::kRecentFile2)},
      {cmd::kRecentFile3, RecentFile(cmd::kRecentFile3)},
      {cmd::kRecentFile4, RecentFile(cmd::kRecentFile4)},
      {cmd::kCheckCdm, {Check}},
      {cmd::kOpenSubModel, {OpenSubModels, nullptr, AnySubModel}},
      {cmd::kImportModel, {[](CdmEditor& e) {
         if (g_cdm_import_command) static_cast<void>(g_cdm_import_command(e));
       }}},
      {cmd::kGeneratePdm, {[](CdmEditor& e) { static_cast<void>(CdmGeneratePdm(e)); }}},
      {cmd::kDisplayMessages, {[](CdmEditor& e) { MsgWndOpen(e.window); }}},
      {cmd::kDisplayNames, Choice(&CdmDisplay::names, true)},
      {cmd::kDisplayCodes, Choice(&CdmDisplay::names, false)},
      {cmd::kCdmDisplayIdentifiers, Switch(&CdmDisplay::identifiers)},
      {cmd::kCdmDisplayProperties, Switch(&CdmDisplay::properties)},
      {cmd::kCdmDisplayDataTypes, Switch(&CdmDisplay::data_types)},
      {cmd::kCdmDisplayLinkNames, Switch(&CdmDisplay::link_names)},
      {cmd::kCdmPreferences, {Preferences}},
      {cmd::kCdmWindowHelp, {[](CdmEditor& e) { AppHelpContext(e.window, help::kCdmWindow); }}},
  };
  return commands;
}

// The clipboard carries only a picture of conceptual objects: no clipboard format holds them. Cut
// would delete the objects of the selection, and Paste could bring back no more than their picture,
// so it is offered only for plain drawings. Copy and Paste of the picture stay.
bool CutWouldLoseObjects(const CdmEditor& editor) {
  if (!editor.own_diagram) return false;
  return std::ranges::any_of(GobjGroupSelected(*editor.own_diagram), [](const SymObject* symbol) {
    return symbol->object.Get() != nullptr;
  });
}

}  // namespace

void CdmRegisterClasses() {
  CdmClassesRegister();
  CdmSymbolClassesRegister();
  MruLoadByName(kCdmEditorClass, kRecentFilesStem);
}

CdmEditor& CdmCreateEditorWindow() {
  const auto editor = std::make_shared<CdmEditor>();
  WndCreate(kCdmEditorClass, "MCD", "model", editor);
  return *editor;
}

CdmEditor* CdmWindowData(Window window) { return WndGetData<CdmEditor>(window); }

void CdmNewModelCommand() {
  CdmEditor& editor = CdmCreateEditorWindow();
  MdiActivate(editor.window);
}

bool CdmFileOpenCommand(std::string_view path) {
  std::string chosen(path);
  if (chosen.empty()) {
    const std::optional<std::string> asked = CdmFileChoose(FrameGetWindow());
    if (!asked) return false;
    chosen = *asked;
  }
  CdmEditor& editor = CdmCreateEditorWindow();
  if (!CdmFileRead(editor.window, *editor.model, chosen)) {
    // Nothing stays half open.
    WinDestroy(editor.window);
    return false;
  }
  GedRefreshView(editor, AutoSize::kNo);
  MdiActivate(editor.window);
  // The Messages window may show what opening said; the keys stay with the model.
  WinRaise(FrameGetWindow());
  return true;
}

CdmEditor& CdmSubModelOpenWindow(ModelRecord& sub_model) {
  if (CdmEditor* editor = CdmEditorOf(sub_model)) {
    WinRaise(editor->window);
    MdiActivate(editor->window);
    return *editor;
  }
  KeptSubModel& kept = *SubModelKept(sub_model);
  SubModelCreateDiagram(kept);
  CdmEditor& editor = CdmCreateEditorWindow();
  // The window's own empty model gives way to the sub-model, which the root keeps.
  GedSetDiagram(editor, kept.diagram.get());
  editor.model = kept.model;
  editor.own_diagram = kept.diagram;
  sub_model.window = editor.window;
  // Told apart from a physical sub-model of the same name, such as one generated from it.
  sub_model.captions = {str::kCdmSubModelCaption, str::kCdmSubModelCaptionUntitled};
  ModelUpdateTitle(sub_model);
  GedRefreshView(editor, AutoSize::kNo);
  if (!kept.diagram->members.empty()) ViewZoomToGroup(*editor.view, *kept.diagram);
  MdiActivate(editor.window);
  return editor;
}

bool CdmAskSaveOnClose(CdmEditor& editor) {
  return ModelAskSave(editor, *editor.model, [&editor] {
    return Saved(editor, CdmFileSave(editor.window, *editor.model));
  });
}

void CdmEditor::OnCreate() {
  GedInitWindow(*this, menu::kCdm, accel::kCdm);
  window_popup = MenuItemAt(menu, kWindowPopupPlace).popup;
  if (CfgSubModels()) {
    MenuAddPopupOnce(menu, kDictionaryPopupPlace, menu::kCdmSubModels, kSubModelPopupPlace,
                     cmd::kOpenSubModel);
  }
  tool_box = ToolBoxCreate({.title = StrLoadRes(str::kToolBoxTitle),
                            .tools = kTools,
                            .per_row = kToolsPerRow,
                            .default_tool = tool::kPointer,
                            .owner = window},
                           view->window);
  own_diagram = GobjContainerCreate();
  GedSetDiagram(*this, own_diagram.get());
  model = CdmNewModel(window);
  model->diagram = own_diagram.get();
  own_diagram->model = model.get();
  GobjSetChanged(*own_diagram, false);
  ModelSetModified(*model, false);
  ModelUpdateTitle(*model);
  ToolBoxReselectTool(tool_box);
}

void CdmEditor::OnDestroy() {
  if (SubModelKept(*model)) {
    GedUndoClear(*this);
    GedClearHotSymbol(*this);
    model->window = {};
  } else {
    DestroySubModelWindows(*model);
    GedUndoDiscard(*own_diagram);
    GedClearHotSymbol(*this);
    GobjGroupFreeMembers(*own_diagram);
    ModelDelete(*model);
  }
  GedData::OnDestroy();
  model.reset();
  own_diagram.reset();
}

bool CdmEditor::OnClose() { return CdmAskSaveOnClose(*this); }

void CdmEditor::OnMdiActivate(bool active) {
  GedData::OnMdiActivate(active);
  if (!active) return;
  for (Window button : WinChildren(FrameGetToolBar())) {
    WinEnable(button, HandlesCommand(WinId(button)));
  }
  ToolBarFollowMenu(cmd::kUndo);
}

bool CdmEditor::HandlesCommand(int command) const {
  return Registry().contains(command) || GedData::HandlesCommand(command);
}

bool CdmEditor::OnCommand(const Command& command) {
  if (!WndIsStartupDone()) {
    WndDeferCommand(window, command.id);
    return true;
  }
  if (command.id == cmd::kCut && CutWouldLoseObjects(*this)) return true;
  if (command.id == cmd::kDuplicate) {
    const bool done = GedData::OnCommand(command);
    CdmJoinInheritancesToParents(*model);
    return done;
  }
  const auto found = Registry().find(command.id);
  if (found == Registry().end()) return GedData::OnCommand(command);
  if (found->second.IsEnabled(*this)) found->second.run(*this);
  return true;
}

void CdmEditor::UpdateMenu(Menu shown) {
  GedData::UpdateMenu(shown);
  MenuUpdateItems(shown, [this](int id) -> MenuItemState {
    const auto found = Registry().find(id);
    if (found == Registry().end()) return {};
    const CdmCommand& command = found->second;
    MenuItemState state{.enabled = command.IsEnabled(*this)};
    if (command.checked) state.checked = command.checked(*this);
    return state;
  });
  if (CutWouldLoseObjects(*this)) MenuSetEnabled(shown, cmd::kCut, false);
}

bool CdmEditor::OnContextMenu(Menu popup, SymObject* symbol) {
  GedAddOwnPopups(
      popup, symbol,
      {.menu = menu::kCdmPopup, .model_popup = kModelPopup, .symbol_popups = kSymbolPopups});
  return true;
}
