/*
 * Runs the three PowerBuilder dialogs: generating catalogue attributes and queries, reading
 * attributes back into the model, and choosing a DataWindow with its display and data columns. The
 * first two each work on a PbGenContext, which Prepare opens on the model's connection and the
 * dialog fills from its controls before it starts the work. Owner, options and library path are
 * remembered in the PowerBuilder section of the settings, and a failed run leaves them unwritten.
 * The third dialog needs the library interface but no database connection, and hands its result
 * back through the caller's PbDropDownChoice.
 */
#include "tools/pb/dialogs.h"

#include <algorithm>
#include <vector>

#include "dbms/odbc/connection.h"
#include "dbms/odbc/model_connection.h"
#include "foundation/text_vars.h"
#include "model/model.h"
#include "platform/controls.h"
#include "res/tools/pb/dialogs.h"
#include "res/tools/pb/generation.h"
#include "tools/pb/generation.h"
#include "tools/pb/orca.h"
#include "tools/pb/queries.h"
#include "tools/sibling_settings.h"
#include "ui/controls/status_bar.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace {

constexpr char kOwnerKey[] = "CatalogOwner";
constexpr char kLibraryKey[] = "PBLib";
constexpr int kOwnerCombo = 14002;

// Ties a check box to its settings key and to the option it controls. `value` points into the
// dialog's context, which must outlive the list.
struct Flag {
  int control;
  const char* key;
  bool* value;
};

std::string Setting(const char* key) {
  return ToolGenProfileGetString(kToolSectionPowerBuilder, key);
}

// The owners of the catalogue tables, with the remembered one chosen, or the connection's own,
// or the first. False when they could not be read.
bool FillOwners(Window dialog, PbGenContext& context) {
  const Window combo = DialogItem(dialog, kOwnerCombo);
  ItemsClear(combo);
  // Without owners the combo stays empty, and so does the owner later taken from it; this counts
  // as success, not as a failed read.
  if (!context.owners_in_use) return true;
  const auto listed_owners = PbCatListOwners(context);
  if (!listed_owners) return false;
  const std::vector<std::string>& owners = *listed_owners;
  for (const std::string& owner : owners) ItemsAdd(combo, owner);
  const auto listed = [&](const std::string& name) {
    return std::find(owners.begin(), owners.end(), name) != owners.end();
  };
  std::string chosen = Setting(kOwnerKey);
  // With owners A and B listed, a remembered C and a connection owned by B, the choice falls on B;
  // if the connection's owner is D, it falls on A.
  if (chosen.empty() || !listed(chosen)) {
    if (context.conn && listed(context.conn->owner)) {
      chosen = context.conn->owner;
    } else if (!owners.empty()) {
      chosen = owners.front();
    }
  }
  DlgSetText(dialog, kOwnerCombo, chosen);
  return true;
}

void ReadFlags(const std::vector<Flag>& flags, Window dialog) {
  for (const Flag& flag : flags) {
    *flag.value = ToolGenProfileGetFlag(kToolSectionPowerBuilder, flag.key, true);
    DlgSetChecked(dialog, flag.control, *flag.value);
  }
}

void TakeFlags(const std::vector<Flag>& flags, Window dialog) {
  for (const Flag& flag : flags) *flag.value = DlgIsChecked(dialog, flag.control);
}

void WriteFlags(const std::vector<Flag>& flags) {
  for (const Flag& flag : flags) {
    ToolGenProfileSetFlag(kToolSectionPowerBuilder, flag.key, *flag.value);
  }
}

class GenerationDialog : public DlgProc {
 public:
  explicit GenerationDialog(PbGenContext& context) : DlgProc(help::kPbGeneration), c_(context) {}

 private:
  enum Control {
    kTables = 14003,
    kColumns,
    kFormats,
    kRules,
    kEditStyles,
    kGenerateAttributes = 14001,
    kGenerateQueries = 14010,
    kLibrary = 14011,
    kChooseLibrary,
    kApplication
  };

  const std::vector<Flag>& Flags() const { return flags_; }

  void OnInit() override {
    // Set before the owners are read, because a failure to read them is reported while the context
    // is already in use, and its window owns the messages.
    c_.window = window;
    const bool listed = FillOwners(window, c_);
    if (c_.library) {
      DlgSetTitle(window, PbOrcaVersion() == 40 ? str::kPbGenCaption40 : str::kPbGenCaption30);
    } else {
      DlgEnableItems(window, {kLibrary, kChooseLibrary, kApplication, kGenerateQueries}, false);
    }
    ReadFlags(Flags(), window);
    DlgEnableItem(window, kOwnerCombo, c_.owners_in_use && listed);
    // A failed read of the owners closes only the attribute half. The query controls keep their
    // state and the dialog stays open, unlike the reverse one, which ends.
    if (!listed) {
      DlgEnableItems(
          window, {kTables, kColumns, kFormats, kRules, kEditStyles, kGenerateAttributes}, false);
    }
    c_.library_name = Setting(kLibraryKey);
    if (!c_.library_name.empty()) {
      DlgSetText(window, kLibrary, c_.library_name);
      FillApplications();
    }
  }

  void OnClicked(int control) override {
    if (control == kGenerateAttributes) GenerateAttributes();
    if (control == kGenerateQueries) GenerateQueries();
    if (control == kChooseLibrary) ChooseLibrary();
  }

  void OnFocusLost(int control) override {
    // Leaving the field reads the library only if the path has changed. ChooseLibrary updates both
    // the text and the context, so a path picked there is not read a second time.
    if (control != kLibrary || DlgGetText(window, kLibrary) == c_.library_name) return;
    c_.library_name = DlgGetText(window, kLibrary);
    FillApplications();
  }

  void FillApplications() {
    const Window combo = Item(kApplication);
    ItemsClear(combo);
    // The combo is cleared even without the library interface, but the listing, which needs it, is
    // not tried.
    if (!c_.library) return;
    // The listing keeps every entry, which tells the queries which of them exist.
    for (const std::string& name : PbOrcaListLibrary(c_.library_name, kPbApplication)) {
      ItemsAdd(combo, name);
    }
  }

  void ChooseLibrary() {
    const auto path = FileDlgRun(window, {.title = str::kPbChooseLibrary,
                                          .filter = StrLoadRes(str::kPbLibraryFilter),
                                          .path = DlgGetText(window, kLibrary)});
    if (!path) return;
    DlgSetText(window, kLibrary, *path);
    c_.library_name = *path;
    FillApplications();
  }

  void GenerateAttributes() {
    // Owner and options go into the context first, since the run takes them from there. They are
    // remembered only after it succeeds; after a failure the dialog stays open, with `answers_`
    // kept for the next try.
    c_.owner = DlgGetText(window, kOwnerCombo).substr(0, 129);
    TakeFlags(Flags(), window);
    if (!PbGenRunAndCommit(c_, answers_)) return;
    ToolGenProfileSetString(kToolSectionPowerBuilder, kOwnerKey, c_.owner);
    WriteFlags(Flags());
    End(kDlgAccepted);
  }

  void GenerateQueries() {
    if (!DlgHasText(window, kLibrary, Required::kYes) ||
        !DlgHasText(window, kApplication, Required::kYes)) {
      return;
    }
    c_.library_name = DlgGetText(window, kLibrary).substr(0, 120);
    c_.application = DlgGetText(window, kApplication).substr(0, 129);
    const WaitCursor wait;
    // A failure keeps the dialog open and the library path is not remembered.
    if (!PbLibGenerate(c_)) {
      MsgError(window, str::kPbQueriesNotGenerated);
      return;
    }
    MsgInfo(window, str::kPbQueriesGenerated);
    ToolGenProfileSetString(kToolSectionPowerBuilder, kLibraryKey, c_.library_name);
    End(kDlgAccepted);
  }

  PbGenContext& c_;
  PbAnswers answers_;
  // The pointers are taken from `c_` during construction, and members are initialized in the order
  // of their declaration, so `c_` must stay above this list. The texts are the stored keys;
  // renaming one loses the user's choice, and the default, on, returns.
  const std::vector<Flag> flags_ = {{kTables, "TblExport", &c_.exports.tables},
                                    {kColumns, "ColExport", &c_.exports.columns},
                                    {kFormats, "FmtExport", &c_.exports.formats},
                                    {kRules, "VldExport", &c_.exports.rules},
                                    {kEditStyles, "EdtExport", &c_.exports.edit_styles}};
};

class ReverseDialog : public DlgProc {
 public:
  explicit ReverseDialog(PbGenContext& context) : DlgProc(help::kPbReverse), c_(context) {}

 private:
  void OnInit() override {
    c_.window = window;
    if (!FillOwners(window, c_)) {
      End(kDlgCancelled);
      return;
    }
    ReadFlags(flags_, window);
    DlgEnableItem(window, kOwnerCombo, c_.owners_in_use);
  }

  bool OnOk() override {
    TakeFlags(flags_, window);
    c_.owner = DlgGetText(window, kOwnerCombo).substr(0, 129);
    const auto& i = c_.imports;
    // With no option ticked nothing is run, yet OK still closes the dialog and remembers the
    // choices. A failed run returns false and leaves the settings alone.
    if ((i.values || i.formats || i.rules || i.edit_styles) && !PbRevRunAndReport(c_)) {
      return false;
    }
    WriteFlags(flags_);
    ToolGenProfileSetString(kToolSectionPowerBuilder, kOwnerKey, c_.owner);
    return true;
  }

  PbGenContext& c_;
  const std::vector<Flag> flags_ = {{14101, "AtrImport", &c_.imports.values},
                                    {14102, "FmtImport", &c_.imports.formats},
                                    {14103, "VldImport", &c_.imports.rules},
                                    {14104, "EdtImport", &c_.imports.edit_styles}};
};

class DropDownDialog : public DlgProc {
 public:
  explicit DropDownDialog(PbDropDownChoice& choice) : DlgProc(help::kPbReverse), choice_(choice) {}

 private:
  // The library field and its button have the same ids as in the generation dialog, 14011 and
  // 14012. The lists run from 14201 to 14203, with the data column before the display column.
  enum Control { kLibrary = 14011, kChooseLibrary, kDataWindow = 14201, kDataColumn, kDisplay };

  void OnInit() override {
    library_ = Setting(kLibraryKey).substr(0, 120);
    if (library_.empty()) return;
    DlgSetText(window, kLibrary, library_);
    FillDataWindows();
  }

  void OnSelected(int control) override {
    if (control == kDataWindow) FillColumns();
  }

  void OnFocusLost(int control) override {
    if (control != kLibrary || DlgGetText(window, kLibrary) == library_) return;
    library_ = DlgGetText(window, kLibrary).substr(0, 120);
    FillDataWindows();
  }

  void OnClicked(int control) override {
    if (control != kChooseLibrary) return;
    const auto path = FileDlgRun(window, {.title = str::kPbChooseLibrary,
                                          .filter = StrLoadRes(str::kPbLibraryFilter),
                                          .path = DlgGetText(window, kLibrary)});
    if (!path) return;
    DlgSetText(window, kLibrary, *path);
    library_ = path->substr(0, 120);
    FillDataWindows();
  }

  bool OnOk() override {
    const auto selected = [&](int control) {
      const Window list = Item(control);
      const int current = ItemsCurrent(list);
      return current < 0 ? std::string() : ItemsText(list, current).substr(0, 30);
    };
    // The caller's choice is replaced only on OK, so cancelling leaves it as it was. The display
    // column stands before the data column here, the reverse of the control ids. A list without a
    // selection gives an empty name.
    choice_ = {selected(kDataWindow), selected(kDisplay), selected(kDataColumn)};
    ToolGenProfileSetString(kToolSectionPowerBuilder, kLibraryKey, library_);
    return true;
  }

  void FillDataWindows() {
    const Window list = Item(kDataWindow);
    ItemsClear(list);
    for (const std::string& name : PbOrcaListLibrary(library_, kPbDataWindow)) {
      ItemsAdd(list, name);
    }
    // The refilled list has no selection yet, so this call also selects a data window.
    FillColumns();
  }

  // Selects the item of the text, or else the first.
  static void Select(Window list, std::string_view text) {
    for (int i = 0; i < ItemsCount(list); ++i) {
      if (ItemsText(list, i) == text) {
        ItemsSetCurrent(list, i);
        return;
      }
    }
    ItemsSetCurrent(list, 0);
  }

  void FillColumns() {
    const Window windows = Item(kDataWindow);
    // The caller's data window, or else the first, is selected only when nothing is; a selection
    // made by the user is kept. The current item is read again below because an empty list has
    // nothing to select, and then both column lists stay empty.
    if (ItemsCurrent(windows) < 0) Select(windows, choice_.data_window);
    const Window display = Item(kDisplay);
    const Window data = Item(kDataColumn);
    ItemsClear(display);
    ItemsClear(data);
    const int current = ItemsCurrent(windows);
    if (current < 0) return;
    for (const std::string& name : PbOrcaListDwColumns(library_, ItemsText(windows, current))) {
      ItemsAdd(display, name);
      ItemsAdd(data, name);
    }
    Select(display, choice_.display_column);
    Select(data, choice_.data_column);
  }

  PbDropDownChoice& choice_;
  std::string library_;
};

bool Prepare(Window owner, ModelRecord& model, PbGenContext& context, PbLibrary library) {
  if (!OdbcEnsureConnected(owner, model)) return false;
  StatusBarSetTextRes(StatusBarGetWindow(), str::kPbInitializing);
  const WaitCursor wait;
  const bool opened = PbCtxOpen(context, owner, model, &OdbcModelConnection(model), library);
  // The status text is cleared whether or not the context opened, so the result is held until
  // then.
  StatusBarSetText(StatusBarGetWindow(), "");
  return opened;
}

}  // namespace

// False means that the preparation failed; closing the dialog without generating anything still
// returns true. The library is asked for because this dialog also writes queries.
bool PbGenAttributes(Window owner, ModelRecord& model) {
  PbGenContext context;
  if (!Prepare(owner, model, context, PbLibrary::kLoad)) return false;
  GenerationDialog dialog(context);
  DlgRunModal(owner, dlg::kPbGeneration, dialog);
  return true;
}

bool PbRevAttributes(Window owner, ModelRecord& model) {
  PbGenContext context;
  if (!Prepare(owner, model, context, PbLibrary::kNone)) return false;
  ReverseDialog dialog(context);
  DlgRunModal(owner, dlg::kPbReverse, dialog);
  return true;
}

bool PbDddwDialog(Window owner, PbDropDownChoice& choice) {
  // Loaded before the dialog opens, since OnInit may already list the remembered library through
  // it. The function returns true only for OK, which is when `choice` has been written.
  if (!PbOrcaLoad(owner)) return false;
  DropDownDialog dialog(choice);
  return DlgRunModal(owner, dlg::kPbDropDownColumns, dialog) == kDlgAccepted;
}
