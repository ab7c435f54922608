#include "dbms/odbc/model_connection.h"

#include "dbms/odbc/login.h"
#include "dbms/odbc/statement.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "res/dbms/odbc/connection.h"
#include "ui/controls/status_bar.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::odbc_connect;

void ShowStatus(StringId text) { StatusBarSetTextRes(StatusBarGetWindow(), text); }

class ConnectDialog : public DlgProc {
 public:
  explicit ConnectDialog(OdbcConn& conn) : DlgProc(help::kOdbcConnect), conn_(conn) {}

 private:
  void OnInit() override {
    FillSources(OdbcLastDataSourceText());
    DlgSetChecked(window, ids::kSavePassword, OdbcGetSavePassword());
  }

  void OnSelected(int control) override { OnChanged(control); }

  void OnChanged(int control) override {
    if (control == ids::kSource) ProposeLogin();
  }

  void OnClicked(int control) override {
    if (control == ids::kSavePassword) OdbcSetSavePassword(DlgIsChecked(window, control));
    if (control == ids::kAdd || (control == ids::kSetup && CheckedSource())) {
      OdbcConfigure(window);
      FillSources(SourceText());
    }
  }

  bool OnOk() override {
    const auto source = CheckedSource();
    if (!source) return false;
    const OdbcLogin login{*source, DlgGetText(window, ids::kUser),
                          DlgGetText(window, ids::kPassword)};
    TextVarSet("DATASOURCE", source->name);
    TextVarSet("USER", login.user);
    const WaitCursor wait;
    ShowStatus(str::kConnecting);
    const bool connected = OdbcConnect(conn_, login);
    ShowStatus(connected ? str::kConnected : str::kCannotConnect);
    if (connected) OdbcLoginSave(login);
    OdbcErrorShowSaved(window, conn_);
    return connected;
  }

  std::string SourceText() const { return DlgGetText(window, ids::kSource); }

  std::optional<OdbcDataSource> CheckedSource() {
    if (!DlgHasText(window, ids::kSource, Required::kYes)) return std::nullopt;
    const auto source = OdbcSplitDataSourceText(SourceText());
    if (!source) MsgFieldError(window, ids::kSource, str::kBadDataSource);
    return source;
  }

  void FillSources(const std::string& wanted) {
    ItemsClear(Item(ids::kSource));
    for (const OdbcDataSource& source : OdbcDataSources()) {
      DlgCbAddString(window, ids::kSource, OdbcDataSourceText(source));
    }
    DlgCbSetCurSel(window, ids::kSource, 0);
    for (const std::string& text : {OdbcLastDataSourceText(), wanted}) {
      if (DlgCbHasString(window, ids::kSource, text)) DlgCbSelectString(window, ids::kSource, text);
    }
    ProposeLogin();
  }

  void ProposeLogin() {
    DlgEnableItems(window, {ids::kSetup, id::kOk}, !SourceText().empty());
    const auto source = OdbcSplitDataSourceText(SourceText());
    if (!source) return;
    const OdbcLogin login = OdbcLoginFor(*source);
    DlgSetText(window, ids::kUser, login.user);
    DlgSetText(window, ids::kPassword, login.password);
  }

  OdbcConn& conn_;
};

// A dialog that only shows texts.
class FactsDialog : public DlgProc {
 public:
  using Facts = std::vector<std::pair<int, std::string>>;

  explicit FactsDialog(Facts facts) : DlgProc(help::kOdbcConnect), facts_(std::move(facts)) {}

 private:
  void OnInit() override {
    for (const auto& [control, text] : facts_) DlgSetText(window, control, text);
    DlgFocusItem(window, id::kOk);
  }

  Facts facts_;
};

}  // namespace

OdbcConn& OdbcModelConnection(const ModelRecord& model) { return ModelAttachment<OdbcConn>(model); }

bool OdbcModelIsConnected(const ModelRecord& model) {
  return OdbcIsConnected(OdbcModelConnection(model));
}

bool OdbcConnectDialog(Window owner, const ModelRecord& model) {
  return DlgRunModal(owner, dlg::kOdbcConnect, ConnectDialog(OdbcModelConnection(model))) ==
         kDlgAccepted;
}

bool OdbcEnsureConnected(Window owner, const ModelRecord& model) {
  return OdbcIsAlive(OdbcModelConnection(model)) || OdbcConnectDialog(owner, model);
}

void OdbcModelDisconnect(Window owner, const ModelRecord& model) {
  namespace fields = id::odbc_disconnect;
  OdbcConn& conn = OdbcModelConnection(model);
  if (!OdbcIsConnected(conn)) return;
  FactsDialog question(
      {{fields::kSource, conn.login.source.name}, {fields::kUser, conn.login.user}});
  if (DlgRunModal(owner, dlg::kOdbcDisconnect, question) != kDlgAccepted) return;
  ShowStatus(str::kDisconnecting);
  OdbcDisconnect(conn);
  StatusBarSetText(StatusBarGetWindow(), "");
}

void OdbcModelInfoDialog(Window owner, const ModelRecord& model) {
  namespace fields = id::odbc_information;
  const OdbcConn& conn = OdbcModelConnection(model);
  if (!OdbcIsConnected(conn)) return;
  DlgRunModal(owner, dlg::kOdbcInformation,
              FactsDialog({{fields::kSource, conn.login.source.name},
                           {fields::kDriver, conn.login.source.driver},
                           {fields::kDbms, conn.dbms_name},
                           {fields::kServer, conn.server_name},
                           {fields::kDatabase, conn.database_name},
                           {fields::kUser, conn.login.user}}));
}
