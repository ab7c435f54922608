// The dialogs of TeamWindows generation and reverse engineering.
#include <optional>
#include <vector>

#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/statement.h"
#include "model/model.h"
#include "res/tools/tw/tw.h"
#include "tools/sibling_settings.h"
#include "tools/tw/repository.h"
#include "tools/tw/tw_attributes.h"
#include "ui/dialog.h"
#include "ui/message_box.h"

namespace {

namespace gen_ids = id::tw_generation;
namespace rev_ids = id::tw_reverse;

// The choices are stored in the profile under these names, so renaming one leaves the stored
// choice unread.
constexpr char kOwnerKey[] = "RepositoryOwner";
constexpr char kDatabaseKey[] = "WorkingDatabase";
constexpr char kValuesKey[] = "AtrImport";
constexpr char kUserAttributesKey[] = "UsrImport";
constexpr char kValueListsKey[] = "LOVImport";

// TwDialog fills and reads both lists through one pair of control numbers, so the build must fail
// if the two dialogs drift apart.
static_assert(gen_ids::kOwner == rev_ids::kOwner && gen_ids::kDatabase == rev_ids::kDatabase);
constexpr int kOwnerList = gen_ids::kOwner;
constexpr int kDatabaseList = gen_ids::kDatabase;

std::string Remembered(const char* key) {
  return ToolGenProfileGetString(kToolSectionTeamWindows, key);
}

// An empty text is never held, so a choice that was never remembered falls through to the next
// candidate.
bool Holds(const std::vector<std::string>& items, const std::string& text) {
  return !text.empty() && std::find(items.begin(), items.end(), text) != items.end();
}

// Selects the chosen item, else the first of the sorted list. Returns the one selected.
std::string Fill(Window dialog, int control, const std::vector<std::string>& items,
                 const std::string& chosen) {
  const Window combo = DialogItem(dialog, control);
  ItemsClear(combo);
  for (const std::string& item : items) ItemsAdd(combo, item);
  int selected = ItemsCount(combo) > 0 ? 0 : kNoIndex;
  // The position is looked up in the control, because sorting can move items: with B and then A
  // added and B chosen, B is at 1, not 0.
  for (int index = 0; index < ItemsCount(combo); ++index) {
    if (ItemsText(combo, index) == chosen) selected = index;
  }
  if (selected == kNoIndex) return "";
  ItemsSetCurrent(combo, selected);
  return ItemsText(combo, selected);
}

// The owner: the one remembered, the connection's, or the first listed.
bool FillOwners(Window dialog, TwSession& session) {
  const auto owners = TwRepListOwners(session);
  if (!owners) return false;
  std::string owner = Remembered(kOwnerKey);
  // Only a suggestion: when the connection's owner is not listed either, Fill takes the first.
  if (!Holds(*owners, owner)) owner = session.conn.owner;
  owner = Fill(dialog, kOwnerList, *owners, owner);
  if (owner.empty()) {
    MsgError(session.owner, str::kTwNoRepository);
    return false;
  }
  // Must be set before FillDatabases, which reads the tables of this owner.
  session.repository_owner = owner;
  return true;
}

// The database: the one remembered, or the first listed.
bool FillDatabases(Window dialog, TwSession& session) {
  const auto databases = TwRepListDatabases(session);
  if (!databases) return false;
  // The selection is not kept here, since TakeChoice reads it from the control on OK. An empty
  // list does not count as a failure.
  Fill(dialog, kDatabaseList, *databases, Remembered(kDatabaseKey));
  return true;
}

// The part common to both dialogs: the lists, the choice and its memory. It holds the session by
// reference, so the session must outlive the dialog.
class TwDialog : public DlgProc {
 public:
  TwDialog(TwSession& session, int help) : DlgProc(help), session_(session) {}

 protected:
  void OnInit() override {
    // From here on messages belong to the dialog, not to the window that opened it.
    session_.owner = window;
    if (!FillOwners(window, session_) || !FillDatabases(window, session_)) {
      // Without both lists no run can be started from the dialog.
      DlgDisableItem(window, id::kOk);
    }
  }

  void TakeChoice() {
    session_.repository_owner = DlgGetText(window, kOwnerList).substr(0, kTwNameLimit);
    session_.database = DlgGetText(window, kDatabaseList).substr(0, kTwNameLimit);
  }

  // Called after a successful run only, so a choice that failed does not replace the last one that
  // worked.
  void RememberChoice() const {
    ToolGenProfileSetString(kToolSectionTeamWindows, kOwnerKey, session_.repository_owner);
    ToolGenProfileSetString(kToolSectionTeamWindows, kDatabaseKey, session_.database);
  }

  TwSession& session_;
};

class GenerationDialog : public TwDialog {
 public:
  explicit GenerationDialog(TwSession& session) : TwDialog(session, help::kTwGeneration) {}

 private:
  bool OnOk() override {
    TakeChoice();
    const WaitCursor wait;
    bool done = false;
    {
      // Whatever the run wrote is taken back unless it all went in.
      OdbcTransaction transaction(session_.conn);
      // A refused value does not fail the run, and the other values are still committed. A failed
      // statement does, and then none of them stay.
      done = TwGenRun(session_);
      if (done && !transaction.Commit()) {
        OdbcErrorShowSaved(window, session_.conn);
        done = false;
      }
    }
    // The transaction ended with the block above, so it is not held open while a message waits for
    // the user.
    if (!done) {
      MsgError(window, str::kTwNotGenerated);
      return false;
    }
    MsgInfo(window, str::kTwGenerated);
    RememberChoice();
    return true;
  }
};

class ReverseDialog : public TwDialog {
 public:
  explicit ReverseDialog(TwSession& session) : TwDialog(session, help::kTwReverse) {}

 private:
  void OnInit() override {
    TwDialog::OnInit();
    const auto flag = [](const char* key) {
      // An option that was never stored counts as checked.
      return ToolGenProfileGetFlag(kToolSectionTeamWindows, key, true);
    };
    DlgSetChecked(window, rev_ids::kAttributeValues, flag(kValuesKey));
    DlgSetChecked(window, rev_ids::kUserAttributes, flag(kUserAttributesKey));
    DlgSetChecked(window, rev_ids::kValueLists, flag(kValueListsKey));
  }

  bool OnOk() override {
    TakeChoice();
    session_.import_values = DlgIsChecked(window, rev_ids::kAttributeValues);
    session_.import_user_attributes = DlgIsChecked(window, rev_ids::kUserAttributes);
    session_.import_value_lists = DlgIsChecked(window, rev_ids::kValueLists);
    const WaitCursor wait;
    // Needs no transaction, as the run only reads the repository. What it changed in the model
    // before a failure is not taken back here.
    if (!TwRevRun(session_)) {
      MsgError(window, str::kTwNotImported);
      return false;
    }
    MsgInfo(window, str::kTwImported);
    RememberChoice();
    ToolGenProfileSetFlag(kToolSectionTeamWindows, kValuesKey, session_.import_values);
    ToolGenProfileSetFlag(kToolSectionTeamWindows, kUserAttributesKey,
                          session_.import_user_attributes);
    ToolGenProfileSetFlag(kToolSectionTeamWindows, kValueListsKey, session_.import_value_lists);
    return true;
  }
};

std::optional<TwSession> OpenSession(Window owner, ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  if (!OdbcEnsureConnected(owner, root)) return std::nullopt;
  std::optional<TwSession> session;
  // Built in place, because its reference members leave TwSession without assignment.
  session.emplace(TwSession{.owner = owner, .model = root, .conn = OdbcModelConnection(root)});
  // Comes before the dialog opens, since its first queries already need to know how the owner is
  // quoted.
  TwRepProbeQuote(*session);
  return session;
}

}  // namespace

// True even when the dialog is cancelled or the run fails, as the result tells only whether there
// was a connection.
bool TwGenAttributes(Window owner, ModelRecord& model) {
  auto session = OpenSession(owner, model);
  if (!session) return false;
  DlgRunModal(owner, dlg::kTwGeneration, GenerationDialog(*session));
  return true;
}

bool TwRevAttributes(Window owner, ModelRecord& model) {
  auto session = OpenSession(owner, model);
  if (!session) return false;
  DlgRunModal(owner, dlg::kTwReverse, ReverseDialog(*session));
  return true;
}
