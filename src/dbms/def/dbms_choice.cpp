#include "dbms/def/dbms_choice.h"

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "res/dbms/def/dbms_choice.h"
#include "res/dbms/def/definitions.h"
#include "res/ui/file_dialog.h"
#include "ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::target_dbms;

std::string ChosenName(Window combo) {
  const int current = ItemsCurrent(combo);
  return current < 0 ? "" : ItemsText(combo, current);
}

bool SelectName(Window combo, std::string_view name) {
  for (int i = 0; i < ItemsCount(combo); ++i) {
    if (StrIEqual(ItemsText(combo, i), name)) return ItemsSetCurrent(combo, i);
  }
  return false;
}

class TargetDbmsDialog : public DlgProc {
 public:
  explicit TargetDbmsDialog(std::optional<std::string>& def_path)
      : DlgProc(help::kTargetDbms), def_path_(def_path) {}

 private:
  void OnInit() override { DbmsComboFill(window, ids::kDbms); }

  void OnClicked(int control) override {
    if (control == ids::kDirectory) DbmsComboChooseDirectory(window, ids::kDbms);
  }

  bool OnOk() override {
    def_path_ = DbmsComboGetDef(window, ids::kDbms);
    return def_path_.has_value();
  }

  std::optional<std::string>& def_path_;
};

}  // namespace

void DbmsComboFill(Window dialog, int combo, std::string_view directory) {
  const Window list = DialogItem(dialog, combo);
  std::string kept = ChosenName(list);
  if (kept.empty()) kept = DbmsDefScanFile(ProfAppReadString(def_key::kLastChosen)).value_or("");

  ItemsClear(list);
  for (const DbmsDefEntry& entry : DbmsDefListBuild(directory)) ItemsAdd(list, entry.dbms_name);
  if (!SelectName(list, kept)) ItemsSetCurrent(list, 0);
}

void DbmsComboChooseDirectory(Window dialog, int combo) {
  const auto directory = FileDlgChooseDir(dialog, DbmsDefGetPath(), str::kChooseDirectory);
  if (directory) DbmsComboFill(dialog, combo, *directory);
}

bool DbmsComboSelectDef(Window dialog, int combo, std::string_view def_path) {
  for (const DbmsDefEntry& entry : DbmsDefListGet()) {
    if (StrIEqual(entry.path, def_path)) {
      return SelectName(DialogItem(dialog, combo), entry.dbms_name);
    }
  }
  return false;
}

std::optional<std::string> DbmsComboGetDef(Window dialog, int combo) {
  const DbmsDefEntry* entry = DbmsDefListFind(ChosenName(DialogItem(dialog, combo)));
  if (!entry) {
    MsgError(dialog, str::kNotDefinitionFile);
    return std::nullopt;
  }
  ProfAppWriteString(def_key::kLastChosen, entry->path);
  return entry->path;
}

std::optional<std::string> GenTargetDbmsDialog(Window owner) {
  std::optional<std::string> def_path;
  DlgRunModal(owner, dlg::kTargetDbms, TargetDbmsDialog(def_path));
  return def_path;
}

bool DbmsFillTypeList(Window dialog, int control, const ModelRecord& model) {
  bool added = false;
  for (const DbmsTypePair& pair : ModelDbmsDef(model).types_from_physical) {
    if (pair.left == kDefaultTypeKey) continue;
    ItemsAdd(DialogItem(dialog, control), pair.left);
    added = true;
  }
  return added;
}
