/*
 * Turns a choice of DBMS in a combo box into the path of a definition file, for two modal dialogs
 * and for other dialogs with such a box. The box holds names alone: DbmsComboFill lists them and
 * picks one, and DbmsComboGetDef looks the picked name up among the definitions to get its path.
 * That path is also stored as the last choice, on which a later fill falls back. Both dialogs hand
 * their answers back through references to the caller's variables, which must outlive the modal
 * run.
 */
#include "dbms/def/dbms_choice.h"

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "res/dbms/def/dbms_choice.h"
#include "res/dbms/def/definitions.h"
#include "res/ui/file_dialog.h"
#include "ui/dialog.h"
#include "ui/dialog_fields.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::target_dbms;

std::string ChosenName(Window combo) {
  const int current = ItemsCurrent(combo);
  return current < 0 ? "" : ItemsText(combo, current);
}

// Takes the first entry that matches without regard to case. Without a match the selection stays
// as it was.
bool SelectName(Window combo, std::string_view name) {
  for (int i = 0; i < ItemsCount(combo); ++i) {
    if (StrIEqual(ItemsText(combo, i), name)) return ItemsSetCurrent(combo, i);
  }
  return false;
}

class TargetDbmsDialog : public DlgProc {
 public:
  TargetDbmsDialog(std::optional<std::string>& def_path, std::string_view preferred)
      : DlgProc(help::kTargetDbms), def_path_(def_path), preferred_(preferred) {}

 private:
  void OnInit() override { DbmsComboFill(window, ids::kDbms, {}, preferred_); }

  void OnClicked(int control) override {
    if (control == ids::kDirectory) DbmsComboChooseDirectory(window, ids::kDbms);
  }

  // An absent path means that DbmsComboGetDef has already reported the problem, so nothing more is
  // shown here.
  bool OnOk() override {
    def_path_ = DbmsComboGetDef(window, ids::kDbms);
    return def_path_.has_value();
  }

  std::optional<std::string>& def_path_;
  std::string preferred_;
};

// These three answers are kept in the settings between runs. The boxes for modifications and
// graphics have no key and start checked each time.
constexpr char kPreserveSynonymsKey[] = "GenSynonym";
constexpr char kSubModelsKey[] = "GenSubModel";
constexpr char kWarningsKey[] = "ShowWarning";
constexpr char kPdmFilter[] = "PDM Model (*.pdm)|*.pdm|Archived PDM (*.apm)|*.apm|All (*.*)|*.*|";
constexpr int kMaxIndexThreshold = 99999999;

class GeneratePdmDialog : public DlgProc {
 public:
  GeneratePdmDialog(bool of_sub_model, GenPdmParams& params)
      : DlgProc(help::kGeneratePdm), of_sub_model_(of_sub_model), params_(params) {}

 private:
  void OnInit() override {
    namespace ids = id::generate_pdm;
    DlgSetChecked(window, ids::kPreserveModifications);
    DlgSetChecked(window, ids::kPreserveGraphics);
    DlgShowItem(window, ids::kPreserveSynonyms, CfgSynonyms());
    // A hidden box is also unchecked, because OnOk reads it all the same: without CfgSynonyms the
    // parameter comes out false even if the setting says yes.
    DlgSetChecked(window, ids::kPreserveSynonyms,
                  CfgSynonyms() && ProfAppReadYesNo(kPreserveSynonymsKey, true));
    DlgShowItem(window, ids::kGenerateSubModels, CfgSubModels());
    DlgEnableItem(window, ids::kGenerateSubModels, of_sub_model_);
    DlgSetChecked(window, ids::kGenerateSubModels,
                  CfgSubModels() && of_sub_model_ && ProfAppReadYesNo(kSubModelsKey, false));
    DlgSetChecked(window, ids::kDisplayWarnings, ProfAppReadYesNo(kWarningsKey, true));
    DlgSetText(window, ids::kFile, params_.model_file);
    DbmsComboFill(window, ids::kDbms);
    DlgFocusItem(window, ids::kDbms);
  }

  void OnClicked(int control) override {
    namespace ids = id::generate_pdm;
    if (control == ids::kDirectory) DbmsComboChooseDirectory(window, ids::kDbms);
    if (control == ids::kChooseFile) ChooseFile();
    if (control == ids::kPreserveModifications) {
      // Without the modifications there are no graphics to keep.
      const bool preserve = DlgIsChecked(window, control);
      if (!preserve) DlgSetChecked(window, ids::kPreserveGraphics, false);
      // Checking the box again only enables the graphics box, which stays unchecked until the user
      // checks it.
      DlgEnableItem(window, ids::kPreserveGraphics, preserve);
    }
  }

  void ChooseFile() {
    namespace ids = id::generate_pdm;
    const auto path =
        FileDlgRun(window, {str::kChoosePdmFile, kPdmFilter, DlgGetText(window, ids::kFile)});
    if (path) DlgSetText(window, ids::kFile, *path);
  }

  // Both checks come before the first write to params_, so a refusal leaves the caller's
  // parameters as they were. The last chosen definition may be stored by then all the same, as
  // DbmsComboGetDef does that itself.
  bool OnOk() override {
    namespace ids = id::generate_pdm;
    const std::optional<std::string> def_path = DbmsComboGetDef(window, ids::kDbms);
    if (!def_path) return false;
    if (!DlgCheckLong(window, ids::kIndexThreshold, {.min = 0, .max = kMaxIndexThreshold})) {
      return false;
    }
    params_.def_path = *def_path;
    params_.model_file = DlgGetText(window, ids::kFile);
    params_.preserve_modifications = DlgIsChecked(window, ids::kPreserveModifications);
    params_.preserve_graphics = DlgIsChecked(window, ids::kPreserveGraphics);
    params_.preserve_synonyms = DlgIsChecked(window, ids::kPreserveSynonyms);
    params_.generate_sub_models = DlgIsChecked(window, ids::kGenerateSubModels);
    params_.display_warnings = DlgIsChecked(window, ids::kDisplayWarnings);
    // A box that is not offered leaves its setting alone.
    if (CfgSynonyms()) ProfAppWriteYesNo(kPreserveSynonymsKey, params_.preserve_synonyms);
    if (CfgSubModels() && of_sub_model_) {
      ProfAppWriteYesNo(kSubModelsKey, params_.generate_sub_models);
    }
    ProfAppWriteYesNo(kWarningsKey, params_.display_warnings);
    params_.table_prefix = DlgGetText(window, ids::kTablePrefix);
    params_.index_threshold = DlgGetLong(window, ids::kIndexThreshold).value_or(0);
    return true;
  }

  bool of_sub_model_;
  GenPdmParams& params_;
};

}  // namespace

// A current selection goes before `preferred`, which therefore has no effect when
// DbmsComboChooseDirectory refills a box with a choice in it. The name has to be read before the
// list is cleared, as the selection goes with the items.
void DbmsComboFill(Window dialog, int combo, std::string_view directory,
                   std::string_view preferred) {
  const Window list = DialogItem(dialog, combo);
  std::string kept = ChosenName(list);
  if (kept.empty() && !preferred.empty()) kept = DbmsDefScanFile(preferred).value_or("");
  if (kept.empty()) kept = DbmsDefScanFile(ProfAppReadString(def_key::kLastChosen)).value_or("");

  ItemsClear(list);
  for (const DbmsDefEntry& entry : DbmsDefListBuild(directory)) ItemsAdd(list, entry.dbms_name);
  // The new directory may lack the kept DBMS; the first entry is then selected.
  if (!SelectName(list, kept)) ItemsSetCurrent(list, 0);
}

void DbmsComboChooseDirectory(Window dialog, int combo) {
  const auto directory = FileDlgChooseDir(dialog, DbmsDefGetPath(), str::kChooseDirectory);
  if (directory) DbmsComboFill(dialog, combo, *directory);
}

// Goes from path to name to entry, so it also fails when the definition is known but the combo box
// was filled without its name.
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
  // The path is stored, not the name, because DbmsComboFill passes it to DbmsDefScanFile to get
  // the name back.
  ProfAppWriteString(def_key::kLastChosen, entry->path);
  return entry->path;
}

std::optional<std::string> GenTargetDbmsDialog(Window owner, std::string_view preferred) {
  std::optional<std::string> def_path;
  // The result of the run is not needed: only OnOk sets def_path, so cancelling leaves it empty.
  DlgRunModal(owner, dlg::kTargetDbms, TargetDbmsDialog(def_path, preferred));
  return def_path;
}

bool GenPdmDialog(Window owner, bool of_sub_model, GenPdmParams& params) {
  return DlgRunModal(owner, dlg::kGeneratePdm, GeneratePdmDialog(of_sub_model, params)) ==
         kDlgAccepted;
}

bool DbmsFillTypeList(Window dialog, int control, const ModelRecord& model) {
  bool added = false;
  for (const DbmsTypePair& pair : ModelDbmsDef(model).types_from_physical) {
    // The default entry is not offered as a type. A map that holds nothing else therefore gives
    // false.
    if (pair.left == kDefaultTypeKey) continue;
    ItemsAdd(DialogItem(dialog, control), pair.left);
    added = true;
  }
  return added;
}
