// The choices for a trigger script, and the three small dialogs that hang off them.
#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_run.h"
#include "dbms/gen/script_params.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/trg/trigger_dialogs.h"
#include "dbms/trg/trigger_needs.h"
#include "model/name_fields.h"
#include "res/dbms/trg/generation.h"

namespace {

namespace ids = id::trigger_parameters;
namespace update_ids = id::update_trigger_options;
namespace delete_ids = id::delete_trigger_options;
namespace error_ids = id::trigger_error_messages;

using OptionBox = DlgCheck<GenOptions>;

constexpr char kDefaultStem[] = "cretrg";

constexpr OptionBox kScriptBoxes[] = {{ids::kOpenDatabase, &GenOptions::open_database},
                                      {ids::kCloseDatabase, &GenOptions::close_database},
                                      {ids::kDropTrigger, &GenOptions::drop_trigger},
                                      {ids::kCreateTrigger, &GenOptions::create_trigger}};
constexpr OptionBox kEventBoxes[] = {{ids::kForInsert, &GenOptions::for_insert},
                                     {ids::kForUpdate, &GenOptions::for_update},
                                     {ids::kForDelete, &GenOptions::for_delete}};
constexpr OptionBox kProcedureBoxes[] = {{ids::kDropProcedure, &GenOptions::drop_procedure},
                                         {ids::kCreateProcedure, &GenOptions::create_procedure}};
constexpr OptionBox kUpdateBoxes[] = {
    {update_ids::kFixedColumn, &GenOptions::column_not_modifiable},
    {update_ids::kParentMustExist, &GenOptions::parent_must_exist},
    {update_ids::kSameParent, &GenOptions::cannot_change_parent},
    {update_ids::kRestrict, &GenOptions::update_restrict},
    {update_ids::kCascade, &GenOptions::update_cascade}};
constexpr OptionBox kDeleteBoxes[] = {{delete_ids::kRestrict, &GenOptions::delete_restrict},
                                      {delete_ids::kCascade, &GenOptions::delete_cascade},
                                      {delete_ids::kSetNull, &GenOptions::delete_set_null}};

constexpr std::pair<int, std::string GenOptions::*> kErrorFields[] = {
    {error_ids::kTable, &GenOptions::error_table},
    {error_ids::kNumberColumn, &GenOptions::error_number_column},
    {error_ids::kTextColumn, &GenOptions::error_text_column}};

template <const auto& kBoxes>
class ConstraintsDialog : public DlgProc {
 public:
  explicit ConstraintsDialog(GenOptions& options)
      : DlgProc(help::kTriggerParameters), options_(options) {}

 private:
  void OnInit() override { DlgSetChecks(window, kBoxes, options_); }

  bool OnOk() override {
    DlgGetChecks(window, kBoxes, options_);
    return true;
  }

  GenOptions& options_;
};

// False when the user has accepted that none is enforced.
template <const auto& kBoxes>
bool ChooseConstraints(Window owner, DialogId dialog, GenOptions& options) {
  return DlgRunModal(owner, dialog, ConstraintsDialog<kBoxes>(options)) != kDlgAccepted ||
         std::ranges::any_of(kBoxes, [&](const OptionBox& box) { return options.*box.flag; });
}

class ErrorMessagesDialog : public DlgProc {
 public:
  explicit ErrorMessagesDialog(GenOptions& options)
      : DlgProc(help::kTriggerErrorMessages), options_(options) {}

 private:
  void OnInit() override {
    for (const auto& [control, name] : kErrorFields) DlgSetText(window, control, options_.*name);
  }

  bool OnOk() override {
    for (const auto& [control, name] : kErrorFields) {
      if (!DictGetValidCode(window, control)) return false;
    }
    for (const auto& [control, name] : kErrorFields) options_.*name = DlgGetText(window, control);
    return true;
  }

  GenOptions& options_;
};

class ParamsDialog : public ScriptParamsDialog {
 public:
  explicit ParamsDialog(ModelRecord& model)
      : ScriptParamsDialog(help::kTriggerParameters, model, &GenOptions::trigger_file,
                           ScriptDefaultFile(kDefaultStem, ModelDbmsDef(model).script_ext)) {
    if (def_.enable_proc) procedures_ = options_.procedure_selection;
    ModelDropDeleted(procedures_);
  }

 private:
  void ShowOptions() override {
    DlgSetChecks(window, kScriptBoxes, options_);
    DlgSetChecks(window, kProcedureBoxes, options_);
    DlgSetChecked(window, procedures_ ? ids::kListedProcedures : ids::kAllProcedures);
    DlgSetChecked(window, options_.standard_errors ? ids::kStandardErrors : ids::kUserErrors);
    ShowEvents();
    EnableButtons();
  }

  void OfferWhatDbmsHas() override {
    Offer(ids::kOpenDatabase, !def_.open_database.empty());
    Offer(ids::kCloseDatabase, !def_.close_database.empty());
    for (const OptionBox& box : kProcedureBoxes) Offer(box.control, def_.enable_proc);
    DlgEnableItems(window, {ids::kAllProcedures, ids::kListedProcedures}, def_.enable_proc);
  }

  void StoreOptions() override {
    DlgGetChecks(window, kScriptBoxes, options_);
    DlgGetChecks(window, kEventBoxes, options_);
    if (def_.enable_proc) DlgGetChecks(window, kProcedureBoxes, options_);
    options_.standard_errors =
        DlgIsChecked(window, ids::kStandardErrors) || !TrgHasMessageTable(options_);
    options_.all_procedures = !procedures_ || DlgIsChecked(window, ids::kAllProcedures);
    options_.procedure_selection = options_.all_procedures ? std::nullopt : procedures_;
  }

  // The user is asked even when there is a connection.
  bool Connect() override { return OdbcConnectDialog(window, model_); }

  void OnClicked(int control) override {
    switch (control) {
      case ids::kCreateTrigger:
        ShowEvents();
        break;
      case ids::kUpdateOptions:
        DlgSetChecked(
            window, ids::kForUpdate,
            ChooseConstraints<kUpdateBoxes>(window, dlg::kUpdateTriggerOptions, options_));
        break;
      case ids::kDeleteOptions:
        DlgSetChecked(
            window, ids::kForDelete,
            ChooseConstraints<kDeleteBoxes>(window, dlg::kDeleteTriggerOptions, options_));
        break;
      case ids::kErrorMessages:
        DlgRunModal(window, dlg::kTriggerErrorMessages, ErrorMessagesDialog(options_));
        break;
      case ids::kChooseProcedures:
        GenChooseSelection(window, model_, procedures_);
        break;
      default:
        ScriptParamsDialog::OnClicked(control);
    }
    EnableButtons();
  }

  void ShowEvents() {
    DlgSetChecks(window, kEventBoxes, options_);
    for (const OptionBox& box : kEventBoxes)
      Offer(box.control, DlgIsChecked(window, ids::kCreateTrigger));
  }

  // Each belongs to the choice beside it.
  void EnableButtons() {
    for (const auto& [button, choice] : {std::pair{ids::kUpdateOptions, ids::kForUpdate},
                                         {ids::kDeleteOptions, ids::kForDelete},
                                         {ids::kErrorMessages, ids::kUserErrors},
                                         {ids::kChooseProcedures, ids::kListedProcedures}}) {
      DlgEnableItem(window, button, DlgIsChecked(window, choice));
    }
  }

  GenSelection<DictProcedure> procedures_;
};

}  // namespace

bool TrgParamsDialog(Window owner, ModelRecord& model) {
  if (ModelDbmsDef(model).dbms_name.empty()) return false;
  return DlgRunModal(owner, dlg::kTriggerParameters, ParamsDialog(model)) == kDlgAccepted;
}
