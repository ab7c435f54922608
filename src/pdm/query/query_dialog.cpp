/*
 * Runs the clause pages of one draft query and carries text between page and draft. The tab
 * control alone records which page shows, and Page() asks it at every call. A page is written back
 * while its tab is still selected, and the next is then filled from the draft, so it sees the
 * edits made before it.
 */
#include "pdm/query/query_dialog.h"

#include "pdm/query/sql/query_scan.h"
#include "pdm/query/views.h"
#include "pdm/rules/view_query.h"
#include "platform/loop.h"
#include "res/pdm/query/query_dialog.h"
#include "ui/controls/tab_control.h"

namespace {

namespace ids = id::query_definition;

constexpr int kZoomFields[] = {ids::kColumnsExpression, ids::kWhereLeft,   ids::kWhereRight,
                               ids::kHavingLeft,        ids::kHavingRight, ids::kOrderColumn};

}  // namespace

QryDialog::QryDialog(QryDraft& draft, QryDialogOwner& owner)
    : DlgProc(help::kQueryDefinition), draft_(draft), owner_(owner) {
  // Tab numbers index pages_, so the pages must be added in the order of the tabs.
  pages_.push_back(QryTablesPage(draft, [this] { WriteBack(); }));
  for (auto page : {QryColumnsPage, QryWherePage, QryGroupByPage, QryHavingPage, QryOrderByPage}) {
    pages_.push_back(page(draft));
  }
}

int QryDialog::CurrentPage() const { return TabCtlGetCurSel(Item(ids::kTabs)); }

void QryDialog::ShowPage(int page) {
  if (page != CurrentPage()) TabCtlSetCurSel(Item(ids::kTabs), page);
}

bool QryDialog::TurnToMnemonic(char upper_case) {
  return WinProc(Item(ids::kTabs))->OnMnemonic(upper_case);
}

void QryDialog::FocusPage() {
  DlgFocusItem(window, Page().FirstField());
  AimZoom(Page().FirstField());
}

void QryDialog::Fill() {
  const WaitCursor wait;
  Page().Fill();
}

void QryDialog::WriteBack() {
  const WaitCursor wait;
  // The page edits a copy, so QryApplyEdit gets both the old clauses and the new ones.
  QryBuf edited = draft_.query;
  Page().Write(edited);
  if (QryApplyEdit(draft_.query, std::move(edited), draft_.model, draft_.objects)) {
    owner_.OnObjectsChanged();
  }
}

void QryDialog::OnInit() {
  // A page reaches its controls through the window it is attached to, so this comes before the
  // first Fill.
  for (const auto& page : pages_) page->Attach(window);
  ShowCurrentPage();
}

bool QryDialog::OnCommand(const Command& command) {
  // The tab control still names the page being left, so WriteBack stores the right one.
  if (command.code == Notify::kSelecting) WriteBack();
  if (command.code == Notify::kFocusGained) AimZoom(command.id);
  return DlgProc::OnCommand(command);
}

bool QryDialog::OnOk() {
  WriteBack();
  owner_.OnAccepted();
  return OnCancel();
}

// The dialog does not end by itself, but with its window.
bool QryDialog::OnCancel() {
  // Posted, so that this handler has returned before the window closes.
  LoopPost(window, [parent = WinParent(window)] { WinClose(parent); });
  return false;
}

void QryDialog::OnClicked(int control) {
  control == ids::kZoom ? Zoom() : Page().OnClicked(control);
}

void QryDialog::OnSelected(int control) {
  control == ids::kTabs ? ShowCurrentPage() : Page().OnSelected(control);
}

void QryDialog::OnFocusLost(int) { AimZoom(WinId(WinFocus())); }

void QryDialog::ShowCurrentPage() {
  Fill();
  DialogShowPage(Item(ids::kPages), CurrentPage());
  FocusPage();
}

// Zoom is for the field that has the focus, or had it before Zoom itself.
void QryDialog::AimZoom(int focus) {
  if (focus == ids::kZoom) return;
  zoom_field_ = std::ranges::count(kZoomFields, focus) > 0 ? focus : 0;
  DlgEnableItem(window, ids::kZoom, zoom_field_ != 0);
}

void QryDialog::Zoom() {
  // Kept in a local, since focus changes around the editor run AimZoom, which can set zoom_field_
  // to 0.
  const int field = zoom_field_;
  DlgFocusItem(window, field);  // to which it returns after the editor
  std::string text = DlgGetText(window, field);
  if (PdmSqlEditText(window, draft_.model, text)) DlgSetText(window, field, QryNormalize(text));
}
