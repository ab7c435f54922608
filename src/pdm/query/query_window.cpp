/*
 * Joins a diagram of the view's tables and the query dialog in one window, both fed from a draft.
 * Commands that read or change the whole query first write the current page into the draft; those
 * that change it fill the page again afterwards. When the draft's tables change, OnObjectsChanged
 * rebuilds the diagram from them. The view itself gets the draft through OnAccepted, and closing
 * the window in another way drops it. Opening disables the model's other windows, and OnDestroy
 * enables them again.
 */
#include "pdm/query/query_window.h"

#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/statement.h"
#include "diagram/editor/commands.h"
#include "foundation/text_vars.h"
#include "model/sub_model.h"
#include "pdm/query/query_dialog.h"
#include "pdm/query/sql/query_text.h"
#include "pdm/query/views.h"
#include "pdm/rules/view_query.h"
#include "pdm/symbols/placement.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "res/diagram/editor.h"
#include "res/pdm/query/query_dialog.h"
#include "res/pdm/query/query_window.h"
#include "res/pdm/query/views.h"
#include "res/ui/frame.h"
#include "res/ui/tool_bar.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"
#include "ui/menus.h"
#include "ui/message_box.h"

namespace {

constexpr Size kSmallestSize{560, 360};
constexpr int kGeneralTools = 6;
constexpr int kToolsPerRow = 2;

constexpr ToolBarButton kButtons[] = {
    {"BTN_PRINT", cmd::kPrintGraphics},
    {"BTN_UNDO", cmd::kUndo, true},
    {"BTN_ADJTXT", cmd::kAdjustToText},
    {"BTN_GLOBALV", cmd::kGlobalView},
    {"BTN_ADDTABL", cmd::kQueryAddTables, true},
    {"BTN_SHOWSQL", cmd::kShowSql},
    {"BTN_CHKSQL", cmd::kVerifySql},
    {"BTN_HELP", cmd::kHelpIndex, true},
};

// In the order of the dialog's pages.
constexpr int kPageCommands[] = {cmd::kQueryTables,  cmd::kQueryColumns, cmd::kQueryWhere,
                                 cmd::kQueryGroupBy, cmd::kQueryHaving,  cmd::kQueryOrderBy};

// The places of the popups in menu::kViewPopup.
constexpr std::pair<SymClassId, int> kSymbolPopups[] = {{kTableSymbolClass, 0},
                                                        {kReferenceSymbolClass, 1}};

enum class ModelWindows { kEnabled, kDisabled };

// The windows of the model and of its sub-models, but for the query window's own.
void SetModelWindows(ModelRecord& model, ModelWindows state, Window query_window) {
  // A model without a window is passed over, but its sub-models are still visited.
  if (model.window && model.window != query_window) {
    WinEnable(model.window, state == ModelWindows::kEnabled);
  }
  for (ModelRecord* sub_model : model.sub_models) SetModelWindows(*sub_model, state, query_window);
}

// The position in kPageCommands is the page number: kQueryWhere stands third and gives 2. Other
// commands give nullopt.
std::optional<int> PageOfCommand(int command) {
  const auto found = std::ranges::find(kPageCommands, command);
  if (found == std::end(kPageCommands)) return std::nullopt;
  return found - std::begin(kPageCommands);
}

// Its `model` is a sub-model, whose members are the tables and references of the draft.
class QryWindow : public PdmEditor, private QryDialogOwner {
 public:
  // The query and the object list are copied into the draft, while the model is shared with the
  // view. The dialog keeps references to draft_ and to this window, so draft_ is declared, and
  // thus built, before dialog_.
  explicit QryWindow(DictView& edited)
      : edited_(edited),
        model_window_(edited.Model().window),
        draft_{edited.Model(), edited.query, edited.objects},
        dialog_(std::make_shared<QryDialog>(draft_, static_cast<QryDialogOwner&>(*this))) {}

  void FocusPage() { dialog_->FocusPage(); }

 private:
  void OnCreate() override;
  void OnDestroy() override;
  // Nothing is asked here: edits that were not accepted go with the draft.
  bool OnClose() override { return true; }
  void OnSize(Size client) override;
  bool OnMnemonic(char upper_case) override { return dialog_->TurnToMnemonic(upper_case); }

  bool OnCommand(const Command& command) override;
  bool HandlesCommand(int command) const override;
  // Its diagram shows the tables of the view: they stay in the model whatever is erased here.
  bool MayDeleteObjects() const override { return false; }
  void UpdateMenu(Menu shown) override;
  bool OnContextMenu(Menu popup, SymObject* symbol) override;
  void OnSymbolDoubleClick(SymObject* symbol) override {
    if (symbol) PdmEditor::OnSymbolDoubleClick(symbol);
  }

  void OnObjectsChanged() override;
  void OnAccepted() override;

  void ShowWholeDiagram();
  void AddTablesAndReferences();
  void ShowSql();
  void VerifySql();

  // Its query and objects are replaced in OnAccepted and nowhere else in this window.
  DictView& edited_;
  // The window of the view's model, to which OnDestroy returns.
  Window model_window_;
  QryDraft draft_;
  std::shared_ptr<QryDialog> dialog_;
};

void QryWindow::OnCreate() {
  GedInitWindow(*this, menu::kQuery, accel::kQuery);
  PdmToolsCreate(*this, PdmTools().first(kGeneralTools), kToolsPerRow);
  tool_bar = ToolBarCreateWindow(FrameGetWindow(), kButtons);
  PdmEditorInit(*this);
  SubModelLinkWindow(*this, *PdmWindowData(model_window_));
  model->captions = {str::kQueryEditor, str::kQueryEditor};
  // Set before the title is loaded, so that the title can name the view.
  TextVarSet("@OBJTNAME", edited_.Code());
  WndSetTextRes(window, str::kQueryOfView);

  const Window dialog = DialogCreateChild(window, dlg::kQueryDefinition, dialog_);
  // The window may not become narrower than the dialog needs, even where that is more than
  // kSmallestSize.
  MdiKeepInSight(window, {std::max(kSmallestSize.width, DialogPreferredSize(dialog).width),
                          kSmallestSize.height});
  const Rect client = WinClientRect(window);
  // OnSize ignores sizes that arrive before there is a diagram, so the first layout is made here,
  // once the diagram and the dialog both exist.
  OnSize({client.Width(), client.Height()});
  // Puts the tables that the view already has into the still empty diagram.
  OnObjectsChanged();
}

void QryWindow::OnDestroy() {
  WinDestroy(dialog_->window);
  // The frame goes back to its main tool bar before this window's own is destroyed, and the
  // exchange leaves no handle to a destroyed window behind.
  FrameUseMainToolBar();
  WinDestroy(std::exchange(tool_bar, {}));
  PdmEditor::OnDestroy();
  // The model's window must be enabled before it is activated, since a disabled window takes no
  // input.
  SetModelWindows(ModelGetRoot(edited_.Model()), ModelWindows::kEnabled, window);
  MdiActivate(model_window_);
}

void QryWindow::OnSize(Size client) {
  if (!diagram) return;
  // The dialog keeps its preferred height at the bottom, and the diagram gets the rest. With a
  // client height of 700 and a dialog of 300, the border is at 400: the diagram runs from 0 to 400
  // and the dialog from 400 to 700.
  const int border = client.height - DialogPreferredSize(dialog_->window).height;
  WinMove(view->window, {0, 0, client.width, border});
  WinMove(dialog_->window, {0, border, client.width, client.height});
  ShowWholeDiagram();
}

bool QryWindow::OnCommand(const Command& command) {
  if (const std::optional<int> page = PageOfCommand(command.id)) {
    dialog_->ShowPage(*page);
  } else if (command.id == cmd::kQueryAddTables) {
    AddTablesAndReferences();
  } else if (command.id == cmd::kShowSql) {
    ShowSql();
  } else if (command.id == cmd::kVerifySql) {
    VerifySql();
  } else if (command.id != cmd::kDeleteSymbols) {
    // kDeleteSymbols does not get here: it counts as handled, and nothing is erased.
    return PdmEditor::OnCommand(command);
  }
  return true;
}

bool QryWindow::HandlesCommand(int command) const {
  // Must name the commands that OnCommand takes itself. The test is whether there is a page at
  // all, so page 0 counts too.
  return PageOfCommand(command) || command == cmd::kQueryAddTables || command == cmd::kShowSql ||
         command == cmd::kVerifySql || PdmEditor::HandlesCommand(command);
}

void QryWindow::UpdateMenu(Menu shown) {
  PdmEditor::UpdateMenu(shown);
  for (int command : kPageCommands) {
    MenuSetChecked(shown, command, PageOfCommand(command) == dialog_->CurrentPage());
  }
}

bool QryWindow::OnContextMenu(Menu popup, SymObject* symbol) {
  if (!GedPrunePopup(popup, symbol)) return false;
  const Menu own = MenuLoad(menu::kViewPopup);
  for (const auto& [class_id, place] : kSymbolPopups) {
    if (class_id != symbol->class_id) continue;
    // Symbols of the classes in kSymbolPopups get this window's own items; for others the pruned
    // popup stays as it is.
    MenuClear(popup);
    MenuCopyPopup(popup, own, place, MenuCopy::kItems, 0);
  }
  MenuRelease(own);
  return true;
}

void QryWindow::OnObjectsChanged() {
  // The contents are built anew from the draft. The objects must be members before the missing
  // symbols are placed, and the symbols must be in place before the view is zoomed to them.
  ModelClearContents(*this);
  for (DictObject* object : draft_.objects.All()) SubModelAddObject(*model, *object);
  PdmPlaceMissingSymbols(*model);
  ShowWholeDiagram();
}

void QryWindow::OnAccepted() {
  edited_.query = draft_.query;
  edited_.objects = draft_.objects;
  // Announced after both assignments, so that the query and the objects already match.
  PdmViewChanged(edited_);
}

void QryWindow::ShowWholeDiagram() {
  ViewUpdatePages(*view);
  // An empty diagram has no extent to zoom to.
  if (!model->members.Empty()) ViewZoomToGroup(*view, GedDiagram(*this));
  ViewInvalidate(*view);
}

void QryWindow::AddTablesAndReferences() {
  // Without this, the edits on the current page would be missing from the query that is updated,
  // and Fill would overwrite them. They stay in the draft even if the choice is then cancelled.
  dialog_->WriteBack();
  if (!QryChooseObjects(window, draft_.model, str::kChooseQueryObjects, draft_.objects)) return;
  QryUpdateFromTables(draft_.query, draft_.objects, draft_.model);
  dialog_->Fill();
  OnObjectsChanged();
}

void QryWindow::ShowSql() {
  dialog_->WriteBack();
  // Taken after WriteBack, which may change the objects itself and has then already reported it.
  const PtrList<DictObject> before = draft_.objects.All();
  if (!QryEditSql(window, draft_.model, draft_.query, draft_.objects)) return;
  if (draft_.objects.All() != before) OnObjectsChanged();
  dialog_->Fill();
}

void QryWindow::VerifySql() {
  dialog_->WriteBack();
  if (!OdbcEnsureConnected(window, draft_.model)) return;
  OdbcConn& connection = OdbcModelConnection(draft_.model);
  // The statement is built from the draft, so edits that have not been accepted are checked too.
  if (OdbcVerifyQuery(connection, QryBuildSql(draft_.query, QrySqlText::kStatement))) {
    MsgInfo(window, str::kQueryIsCorrect);
  } else {
    OdbcErrorShowSaved(window, connection, str::kQueryIsIncorrect);
  }
}

}  // namespace

void PdmViewOpenQuery(DictView& view) {
  const WaitCursor wait;
  const auto record = std::make_shared<QryWindow>(view);
  WndCreate(kQryWindowClass, "QRY", "query", record);
  // The window must exist by now, since its handle is what keeps it from being disabled with the
  // others.
  SetModelWindows(ModelGetRoot(view.Model()), ModelWindows::kDisabled, record->window);
  record->FocusPage();
}
