/*
 * Lets the user choose what a creation script holds, and carries the choices between check boxes
 * and GenOptions. Tables tie a control to its option and to the entry of the DBMS definition it
 * depends on, so showing, offering and storing are loops over the same rows. Clicks keep the
 * choices consistent: the constraint boxes follow the one for creating tables, and the alternate
 * key constraint and its index exclude each other. GenParamsDialog is the way in and tells whether
 * the user accepted.
 */
#include "dbms/def/model_dbms.h"
#include "dbms/gen/script_params.h"
#include "res/dbms/gen/script_params.h"

namespace {

namespace ids = id::creation_parameters;

constexpr char kDefaultStem[] = "crebas";

// A check box for an option, with what the definition must have for it to be offered.
template <typename Need>
struct OptionBox {
  int control;
  // Pointers to members, so that one constant row works for whatever options and definition the
  // dialog holds.
  bool GenOptions::*option;
  Need DbmsDef::*need;
};

// The need is a template here. An empty one leaves nothing to write the statement from, so its box
// is not offered.
constexpr OptionBox<std::string> kStatementBoxes[] = {
    {ids::kCreateTablespace, &GenOptions::create_tablespace, &DbmsDef::create_tablespace},
    {ids::kCreateStorage, &GenOptions::create_storage, &DbmsDef::create_storage},
    {ids::kCreateDatabase, &GenOptions::create_database, &DbmsDef::create_database},
    {ids::kOpenDatabase, &GenOptions::open_database, &DbmsDef::open_database},
    {ids::kCloseDatabase, &GenOptions::close_database, &DbmsDef::close_database},
    {ids::kCreateView, &GenOptions::create_view, &DbmsDef::create_view},
    {ids::kTableComment, &GenOptions::table_comment, &DbmsDef::table_comment},
    {ids::kColumnComment, &GenOptions::column_comment, &DbmsDef::column_comment},
    {ids::kViewComment, &GenOptions::view_comment, &DbmsDef::view_comment},
    {ids::kDropTablespace, &GenOptions::drop_tablespace, &DbmsDef::drop_tablespace},
    {ids::kDropStorage, &GenOptions::drop_storage, &DbmsDef::drop_storage},
    {ids::kDropDatabase, &GenOptions::drop_database, &DbmsDef::drop_database},
    {ids::kDropTable, &GenOptions::drop_table, &DbmsDef::drop_table},
    {ids::kDropIndex, &GenOptions::drop_index, &DbmsDef::drop_index},
    {ids::kDropView, &GenOptions::drop_view, &DbmsDef::drop_view},
};

// The need is a plain flag here. FollowCreateTable walks these rows too, so a constraint added to
// them also follows the box for creating tables.
constexpr OptionBox<bool> kConstraintBoxes[] = {
    {ids::kPrimaryKey, &GenOptions::primary_key, &DbmsDef::enable_primary_key},
    {ids::kForeignKey, &GenOptions::foreign_key, &DbmsDef::enable_foreign_key},
    {ids::kAlternateKey, &GenOptions::alternate_key, &DbmsDef::enable_unique_constraint},
    {ids::kCheck, &GenOptions::check, &DbmsDef::enable_check},
    {ids::kDefaultValue, &GenOptions::default_value, &DbmsDef::enable_default},
    {ids::kUserType, &GenOptions::user_type, &DbmsDef::enable_user_type},
};

// These rows have no need of their own, because enable_index decides for all of them together.
constexpr DlgCheck<GenOptions> kIndexBoxes[] = {
    {ids::kPrimaryKeyIndex, &GenOptions::primary_key_index},
    {ids::kForeignKeyIndex, &GenOptions::foreign_key_index},
    {ids::kAlternateKeyIndex, &GenOptions::alternate_key_index},
    {ids::kOtherIndexes, &GenOptions::other_indexes},
};

class CreationParamsDialog : public ScriptParamsDialog {
 public:
  explicit CreationParamsDialog(ModelRecord& model)
      : ScriptParamsDialog(help::kCreationParameters, model, &GenOptions::script_file,
                           ScriptDefaultFile(kDefaultStem, ModelDbmsDef(model).script_ext)) {}

 private:
  void ShowOptions() override {
    for (auto& box : kStatementBoxes) DlgSetChecked(window, box.control, options_.*box.option);
    for (auto& box : kConstraintBoxes) DlgSetChecked(window, box.control, options_.*box.option);
    if (def_.enable_index) DlgSetChecks(window, kIndexBoxes, options_);
    DlgSetChecked(window, ids::kCreateTable, options_.create_table);
    // Where the DBMS definition does not use column codes, names are the one choice left, so the
    // box is checked whatever the option says.
    DlgSetChecked(window, ids::kUseNames, options_.use_names || !def_.use_column_code);
  }

  void OfferWhatDbmsHas() override {
    for (auto& box : kStatementBoxes) Offer(box.control, !(def_.*box.need).empty());
    for (auto& box : kConstraintBoxes) Offer(box.control, def_.*box.need);
    for (auto& box : kIndexBoxes) DlgEnableItem(window, box.control, def_.enable_index);
  }

  void StoreOptions() override {
    for (auto& box : kStatementBoxes) options_.*box.option = DlgIsChecked(window, box.control);
    for (auto& box : kConstraintBoxes) options_.*box.option = DlgIsChecked(window, box.control);
    DlgGetChecks(window, kIndexBoxes, options_);
    options_.create_table = DlgIsChecked(window, ids::kCreateTable);
    options_.use_names = DlgIsChecked(window, ids::kUseNames);
  }

  void OnClicked(int control) override {
    // Comes first because it can check the alternate key box, and the tests below must then clear
    // the box of its index.
    if (control == ids::kCreateTable) FollowCreateTable();
    // The latest click on the index wins: the constraint is cleared before the next test, which
    // then leaves the index checked. After other clicks a checked constraint clears the index.
    if (control == ids::kAlternateKeyIndex && DlgIsChecked(window, control)) {
      DlgSetChecked(window, ids::kAlternateKey, false);
    }
    if (DlgIsChecked(window, ids::kAlternateKey)) {
      DlgSetChecked(window, ids::kAlternateKeyIndex, false);
    }
    ScriptParamsDialog::OnClicked(control);
  }

  // Of the constraints, only primary and foreign keys can be written without their table.
  void FollowCreateTable() {
    const bool create = DlgIsChecked(window, ids::kCreateTable);
    for (auto& box : kConstraintBoxes) {
      const bool stands_alone = box.control == ids::kPrimaryKey || box.control == ids::kForeignKey;
      // Clearing the box for tables clears all constraints, but leaves primary and foreign keys
      // enabled to be checked again by hand. Checking it checks every constraint the DBMS has,
      // whatever was chosen before.
      DlgEnableItem(window, box.control, def_.*box.need && (create || stands_alone));
      DlgSetChecked(window, box.control, def_.*box.need && create);
    }
  }
};

}  // namespace

// Without a DBMS name the dialog is not opened, and the caller gets the same answer as for a
// cancelled one.
bool GenParamsDialog(Window owner, ModelRecord& model) {
  return !ModelDbmsDef(model).dbms_name.empty() &&
         DlgRunModal(owner, dlg::kCreationParameters, CreationParamsDialog(model)) == kDlgAccepted;
}
