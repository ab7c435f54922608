/*
 * Keeps one ODBC connection for each model and runs the dialogs around it. OdbcEnsureConnected and
 * OdbcConnectDialog lead to ConnectDialog, which fills its list, proposes a login for the chosen
 * data source, connects on OK and then remembers the source. The connection and the remembered
 * sources are attachments of the model, so every function here that is given the same model works
 * on the same OdbcConn. The sources go to the settings as well, where a later session finds them
 * by file path and DBMS. The other functions disconnect, with or without a question, or show what
 * the connection holds.
 */
#include "dbms/odbc/model_connection.h"

#include <map>

#include "dbms/def/dbms_traits.h"
#include "dbms/def/model_dbms.h"
#include "dbms/odbc/login.h"
#include "dbms/odbc/statement.h"
#include "foundation/settings.h"
#include "foundation/text.h"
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

// Where each model file was last connected with each DBMS, so that its own database of its
// target is proposed again. The path is in hexadecimal, as it may hold any character.
constexpr char kModelSourcesSection[] = "Model Data Sources";

// Lasts as long as the model, through disconnections: the text of a data source for each DBMS.
struct ModelDataSource {
  // Keyed by DbmsKey. Only RememberSource adds entries, so a key that is missing here may still be
  // known to the settings.
  std::map<std::string, std::string> by_dbms;
};

// Upper case makes spellings that differ only in case share one entry. The name serves only where
// the definition has no alias.
std::string DbmsKey(const ModelRecord& model) {
  const DbmsDef& def = ModelDbmsDef(model);
  return StrUpper(def.dbms_alias.empty() ? def.dbms_name : def.dbms_alias);
}

// The dot is no hexadecimal digit, so path and DBMS cannot run into each other: path "a" with DBMS
// key "DB" gives 61.4442.
std::string ModelKey(const ModelRecord& model) {
  return StrToHex(model.file_path) + '.' + StrToHex(DbmsKey(model));
}

ProfSection ModelSources() { return {ProfAppSection().file, kModelSourcesSection}; }

// The attachment comes before the settings, so a model saved under another path still gets the
// source it last used while open. A model without a path has nothing but the attachment, since all
// such models would share one key in the settings. An empty result means that nothing is known.
std::string RememberedSource(const ModelRecord& model) {
  const auto& known = ModelAttachment<ModelDataSource>(model).by_dbms;
  if (const auto found = known.find(DbmsKey(model)); found != known.end()) return found->second;
  if (model.file_path.empty()) return "";
  return ProfReadString(ModelSources(), ModelKey(model));
}

// Writes both places that RememberedSource reads, with the same key functions. A change to a key
// must reach both, or what was stored is no longer found.
void RememberSource(const ModelRecord& model, const OdbcDataSource& source) {
  const std::string text = OdbcDataSourceText(source);
  ModelAttachment<ModelDataSource>(model).by_dbms[DbmsKey(model)] = text;
  if (!model.file_path.empty()) ProfWriteString(ModelSources(), ModelKey(model), text);
}

void ShowStatus(StringId text) { StatusBarSetTextRes(StatusBarGetWindow(), text); }

// Holds references to the model and its connection, so both must outlive the dialog. FillSources
// and ProposeLogin bring the fields in line with the chosen source, and OnOk connects conn_
// itself, so the result is there for the caller once the dialog ends.
class ConnectDialog : public DlgProc {
 public:
  explicit ConnectDialog(const ModelRecord& model)
      : DlgProc(help::kOdbcConnect), model_(model), conn_(OdbcModelConnection(model)) {}

 private:
  // Another model's database is never proposed, lest it be altered by mistake, nor one that this
  // model used with another DBMS.
  void OnInit() override {
    FillSources(RememberedSource(model_));
    const std::string problem = OdbcSavePasswordProblem();
    // Without a working secret store the box is greyed and unchecked, but the user's setting stays
    // as it was, since only a click writes it.
    DlgSetChecked(window, ids::kSavePassword, problem.empty() && OdbcGetSavePassword());
    DlgEnableItem(window, ids::kSavePassword, problem.empty());
    DlgSetText(window, ids::kSavePasswordState, problem);
  }

  // A pick from the list counts as a change of the field, so it proposes a login just as typing
  // does.
  void OnSelected(int control) override { OnChanged(control); }

  // Typing a source runs ProposeLogin at each change. The two flags are never cleared while the
  // dialog lives, so a user name or password that was typed survives a later change of source.
  void OnChanged(int control) override {
    if (control == ids::kSource) ProposeLogin();
    if (control == ids::kUser) typed_user_ = true;
    if (control == ids::kPassword) typed_password_ = true;
  }

  void OnClicked(int control) override {
    // Takes effect at once, even if the dialog is then cancelled. OnOk needs it set beforehand, as
    // OdbcLoginSave goes by this setting.
    if (control == ids::kSavePassword) OdbcSetSavePassword(DlgIsChecked(window, control));
    // Add needs no source, while Setup first demands one that the list knows.
    if (control == ids::kAdd || (control == ids::kSetup && CheckedSource())) {
      OdbcConfigure(window);
      // The data sources may have changed meanwhile, so the list is read anew. The field's text is
      // copied before FillSources empties the list, and so is kept.
      FillSources(SourceText());
    }
  }

  // True only once connected. A login that fails is neither saved nor remembered, so a mistyped
  // password does not replace a good one.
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
    if (connected) {
      // Where the box is greyed, the dialog has said already why nothing is kept.
      const bool saved = OdbcLoginSave(login);
      // A greyed box is unchecked, so this message appears only where the user expects the
      // password to be kept.
      if (!saved && DlgIsChecked(window, ids::kSavePassword))
        MsgInfo(window, str::kPasswordNotSaved);
      // A database of another DBMS is not proposed for the model's own scripts, which do not run
      // there; one that only takes scripts in ODBC syntax may use any.
      const DbmsDef& def = ModelDbmsDef(model_);
      // The name of the DBMS is read from the connection, so this check has to follow OdbcConnect.
      // A source that is not remembered stays connected all the same.
      if (!def.sql_support || DbmsTraitsRunsOn(def, conn_.dbms_name)) {
        RememberSource(model_, *source);
      }
    }
    OdbcErrorShowSaved(window, conn_);
    return connected;
  }

  std::string SourceText() const { return DlgGetText(window, ids::kSource); }

  // The field may hold a text that is not in the list, typed or remembered from a source since
  // removed, so it is looked up again before use. Nothing comes back for an empty field or an
  // unknown source.
  std::optional<OdbcDataSource> CheckedSource() {
    if (!DlgHasText(window, ids::kSource, Required::kYes)) return std::nullopt;
    const auto source = OdbcFindDataSource(SourceText(), sources_);
    if (!source) MsgFieldError(window, ids::kSource, str::kBadDataSource);
    return source;
  }

  // sources_ and the list are filled together, because lookups search sources_ for the text that
  // the field shows.
  void FillSources(const std::string& wanted) {
    ItemsClear(Item(ids::kSource));
    sources_ = OdbcDataSources();
    for (const OdbcDataSource& source : sources_) {
      DlgCbAddString(window, ids::kSource, OdbcDataSourceText(source));
    }
    if (DlgCbHasString(window, ids::kSource, wanted)) {
      DlgCbSelectString(window, ids::kSource, wanted);
    } else {
      // A remembered source that is no longer listed is still shown, so that the user sees which
      // one is meant.
      DlgSetText(window, ids::kSource, wanted);
    }
    ProposeLogin();
  }

  void ProposeLogin() {
    // Any text enables the buttons, even one that matches no source. Such a text is refused only
    // when a button is pressed, and meanwhile the login fields stay as they are.
    DlgEnableItems(window, {ids::kSetup, id::kOk}, !SourceText().empty());
    const auto source = OdbcFindDataSource(SourceText(), sources_);
    if (!source) return;
    // What the user typed stays, and so does a user name where the data source proposes none.
    const OdbcLogin login = OdbcLoginFor(*source);
    if (!typed_user_ && !login.user.empty()) DlgSetText(window, ids::kUser, login.user);
    // Unlike the user name, the password is also replaced by an empty one, so that the password
    // proposed for one source does not stay in the field for the next.
    if (!typed_password_) DlgSetText(window, ids::kPassword, login.password);
  }

  const ModelRecord& model_;
  OdbcConn& conn_;
  std::vector<OdbcDataSource> sources_;  // as the list shows them
  bool typed_user_ = false;
  bool typed_password_ = false;
};

// A dialog that only shows texts.
class FactsDialog : public DlgProc {
 public:
  using Facts = std::vector<std::pair<int, std::string>>;

  // Each pair names a control and the text it gets.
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
  return DlgRunModal(owner, dlg::kOdbcConnect, ConnectDialog(model)) == kDlgAccepted;
}

// Asks whether the connection is alive, not merely whether there is one, so that a lost server
// leads to the dialog instead of to failing statements.
bool OdbcEnsureConnected(Window owner, const ModelRecord& model) {
  return OdbcIsAlive(OdbcModelConnection(model)) || OdbcConnectDialog(owner, model);
}

// Does nothing, and asks nothing, without a connection. Any answer but acceptance keeps the
// connection.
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

bool OdbcModelDropOtherDbms(const ModelRecord& model, TextVars& told) {
  OdbcConn& conn = OdbcModelConnection(model);
  if (!OdbcIsConnected(conn) || DbmsTraitsRunsOn(ModelDbmsDef(model), conn.dbms_name)) {
    return false;
  }
  // Taken before the disconnection, while the connection still describes its database. When the
  // result is false, `told` is left untouched.
  told.Set("DATASOURCE", conn.login.source.name);
  told.Set("SOURCEDBMS", conn.dbms_name);
  OdbcDisconnect(conn);
  return true;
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
