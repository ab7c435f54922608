/*
 * Lets the user edit the report settings through one main dialog and a smaller one for each kind
 * of card. Tables tie control numbers to members of the settings, so most loading and storing is a
 * loop over them. The main dialog copies its boxes into the shared settings only in Store, whereas
 * the smaller dialogs write to those settings directly when they are accepted. Object selections
 * are kept apart from the settings, one set for each model. Print and Edit end the main dialog
 * with the same result, which PdmRptDialog turns into true.
 */
#include "report/pdm/report_dialog.h"

#include "foundation/switches.h"
#include "model/dialogs/object_selection.h"
#include "report/dialogs/common_dialog.h"
#include "report/dialogs/dialogs.h"
#include "report/options.h"
#include "report/pdm/settings.h"
#include "report/report_types.h"
#include "res/report/pdm_dialogs.h"

namespace {

namespace ids = id::pdm_report;
// The templates of all cards number their controls alike.
namespace card_ids = id::table_card_options;
namespace exa_ids = id::report_attributes;

using Settings = PdmRptSettings;
using Selections = PdmRptSelections;

// Used in both directions, by Refresh to set the boxes and by Store to read them, so a new item
// needs just one entry here and its control.
constexpr DlgCheck<Settings> kItems[] = {
    {ids::kTitle, &Settings::title},
    {ids::kContents, &Settings::contents},
    {ids::kGraphics, &Settings::graphics},
    {ids::kModelCard, &Settings::model_card},
    {ids::kRuleList, &Settings::rule_list},
    {ids::kDomainList, &Settings::domain_list},
    {ids::kColumnList, &Settings::column_list},
    {ids::kTableList, &Settings::table_list},
    {ids::kIndexList, &Settings::index_list},
    {ids::kViewList, &Settings::view_list},
    {ids::kTriggerList, &Settings::trigger_list},
    {ids::kProcedureList, &Settings::procedure_list},
    {ids::kAttributes, &Settings::attribute_items},
    {ids::kNoteList, &Settings::annotation_list},
};

constexpr DlgCheck<Settings> kAttributeItems[] = {
    {exa_ids::kConstants, &Settings::constant_list},
    {exa_ids::kAttributes, &Settings::attribute_cards},
    {exa_ids::kValues, &Settings::value_cards},
};

// One table for all card dialogs, though a given template may have only some of these controls.
// CardOptionsDialog::OnOk therefore checks that a control exists before reading it.
constexpr DlgCheck<PdmRptCardOptions> kCardOptions[] = {
    {card_ids::kPageBreak, &PdmRptCardOptions::page},
    {card_ids::kRules, &PdmRptCardOptions::rules},
    {card_ids::kDescription, &PdmRptCardOptions::description},
    {card_ids::kAnnotation, &PdmRptCardOptions::annotation},
    {card_ids::kChecks, &PdmRptCardOptions::checks},
    {card_ids::kAttributes, &PdmRptCardOptions::attributes},
    {card_ids::kReferences, &PdmRptCardOptions::references},
    {card_ids::kColumns, &PdmRptCardOptions::columns},
    {card_ids::kColumnRules, &PdmRptCardOptions::column_rules},
    {card_ids::kColumnDescriptions, &PdmRptCardOptions::column_descriptions},
    {card_ids::kColumnAnnotations, &PdmRptCardOptions::column_annotations},
    {card_ids::kIndexes, &PdmRptCardOptions::indexes},
    {id::rule_card_options::kClientExpression, &PdmRptCardOptions::client_expression},
    {id::rule_card_options::kServerExpression, &PdmRptCardOptions::server_expression},
    {id::trigger_card_options::kUserDefined, &PdmRptCardOptions::user_defined_only},
};

// Ties a card's check box and options button in the main dialog to its options dialog, its
// settings and the objects that can be picked for it. The last two members keep their defaults for
// a card without a selection.
struct CardKind {
  int check;
  int button;
  DialogId dialog;
  PdmRptCardOptions Settings::*options;
  ObjClass selected_class = ObjClass::kNone;
  PdmRptSelection Selections::*selection = nullptr;
};

// The column card has no class and no selection. Triggers are picked by table: their entry names
// kTable, so Selections::triggers holds the tables chosen in the dialog.
constexpr CardKind kCards[] = {
    {ids::kRuleCard, ids::kRuleOptions, dlg::kRuleCardOptions, &Settings::rule, ObjClass::kRule,
     &Selections::rules},
    {ids::kDomainCard, ids::kDomainOptions, dlg::kDomainCardOptions, &Settings::domain,
     ObjClass::kDomain, &Selections::domains},
    {ids::kColumnCard, ids::kColumnOptions, dlg::kColumnCardOptions, &Settings::column},
    {ids::kTableCard, ids::kTableOptions, dlg::kTableCardOptions, &Settings::table,
     ObjClass::kTable, &Selections::tables},
    {ids::kReferenceCard, ids::kReferenceOptions, dlg::kReferenceCardOptions, &Settings::reference,
     ObjClass::kReference, &Selections::references},
    {ids::kViewCard, ids::kViewOptions, dlg::kViewCardOptions, &Settings::view, ObjClass::kView,
     &Selections::views},
    {ids::kTriggerCard, ids::kTriggerOptions, dlg::kTriggerCardOptions, &Settings::trigger,
     ObjClass::kTable, &Selections::triggers},
    {ids::kProcedureCard, ids::kProcedureOptions, dlg::kProcedureCardOptions, &Settings::procedure,
     ObjClass::kProcedure, &Selections::procedures},
    {ids::kTablespaceCard, ids::kTablespaceOptions, dlg::kTablespaceCardOptions,
     &Settings::tablespace, ObjClass::kTablespace, &Selections::tablespaces},
    {ids::kStorageCard, ids::kStorageOptions, dlg::kStorageCardOptions, &Settings::storage,
     ObjClass::kStorage, &Selections::storages},
};

// Edits the options of one kind of card. The boxes are written back on OK, but a picked list of
// objects is stored at once.
class CardOptionsDialog : public DlgProc {
 public:
  CardOptionsDialog(const ModelRecord& model, const CardKind& kind)
      : DlgProc(help::kPdmReport), model_(model), kind_(kind) {}

 private:
  void OnInit() override {
    DlgSetChecks(window, kCardOptions, options_);
    DlgShowItem(window, card_ids::kAttributes, CfgExtAttributes());
    // With page breaks off for the whole report, the card's own box is cleared and disabled. OK
    // then reads it as unchecked and stores that.
    if (RptGetOptions().page_break) return;
    DlgSetChecked(window, card_ids::kPageBreak, false);
    DlgDisableItem(window, card_ids::kPageBreak);
  }

  // The choice stands even if this dialog is then cancelled.
  void OnClicked(int control) override {
    if (control != card_ids::kList) return;
    // Follows kind_.selection without a test, so a card whose dialog has the list button must name
    // a selection in kCards.
    PdmRptSelection& selection = PdmRptGetSelections(model_).*kind_.selection;
    // The user works on a copy, which starts empty if there is no selection yet. Cancelling the
    // object dialog leaves the stored one untouched.
    ObjList chosen = selection.value_or(ObjList{});
    if (!DictSelectDialog(window, model_, kind_.selected_class, chosen)) return;
    // Choosing nothing is stored as no selection, which stands for all objects. Picking three
    // rules stores those three; clearing the list later brings back every rule.
    selection = chosen.Empty() ? std::nullopt : PdmRptSelection(std::move(chosen));
  }

  bool OnOk() override {
    for (const auto& [control, flag] : kCardOptions) {
      // Without the test for the control, options that this card's dialog does not offer would be
      // read as unchecked and lost.
      if (Item(control)) options_.*flag = DlgIsChecked(window, control);
    }
    return true;
  }

  const ModelRecord& model_;
  const CardKind& kind_;
  // Initialised from kind_, so it has to stay declared after it: members are initialised in the
  // order of declaration.
  PdmRptCardOptions& options_ = PdmRptGetSettings().*kind_.options;
};

class AttributeOptionsDialog : public DlgProc {
 public:
  AttributeOptionsDialog() : DlgProc(help::kPdmReport) {}

 private:
  void OnInit() override { DlgSetChecks(window, kAttributeItems, PdmRptGetSettings()); }

  bool OnOk() override {
    DlgGetChecks(window, kAttributeItems, PdmRptGetSettings());
    return true;
  }
};

class ReportDialog : public RptDlgCommon {
 public:
  explicit ReportDialog(const ModelRecord& model) : RptDlgCommon(help::kPdmReport), model_(model) {}

 private:
  // Brings every box in line with the settings. The buttons come last, because EnableOptionButtons
  // reads the boxes and not the settings.
  void Refresh() override {
    DlgSetChecks(window, kItems, settings_);
    for (const CardKind& kind : kCards) {
      DlgSetChecked(window, kind.check, (settings_.*kind.options).wanted);
    }
    DlgShowItems(window, {ids::kAttributes, ids::kAttributeOptions}, CfgExtAttributes());
    EnableOptionButtons();
  }

  void Store() override {
    DlgGetChecks(window, kItems, settings_);
    for (const CardKind& kind : kCards) {
      (settings_.*kind.options).wanted = DlgIsChecked(window, kind.check);
    }
  }

  void OnClicked(int control) override {
    // The common handling runs first, so that FollowPageBreak sees the page break option as it
    // stands afterwards.
    RptDlgCommon::OnClicked(control);
    if (control == ids::kPrint) return ProduceIf(RptPrintDialog(window));
    if (control == ids::kEdit) return ProduceIf(RptEditDialog(window));
    if (control == ids::kDefault) return RestoreDefaults();
    if (control == ids::kOptions || control == ids::kSetup) return FollowPageBreak();
    // Any other click ends up here. OpenOptions does nothing unless the control is an options
    // button, and the buttons are refreshed each time because the click may have changed a check
    // box.
    OpenOptions(control);
    EnableOptionButtons();
  }

  // Keeps and saves the choices without asking for a report, as only ProduceIf ends the dialog
  // with kPrint.
  bool OnOk() override {
    Store();
    RptIniSaveCurrentType();
    return true;
  }

  // If the print or edit dialog was cancelled, this one stays open with nothing stored. Otherwise
  // the boxes must be stored before End, as the report is written from the settings.
  void ProduceIf(bool accepted) {
    if (!accepted) return;
    Store();
    End(ids::kPrint);
  }

  // Resets the common options, the settings and this model's selections, in that order. Refresh
  // must follow, or the boxes would still show the old choices and the next Store would write them
  // back.
  void RestoreDefaults() {
    RptIniDefaults();
    PdmRptSetDefaults();
    PdmRptGetSelections(model_) = {};
    Refresh();
  }

  // Clears the page flag of every card when page breaks are off. Turning them on again does not
  // bring the flags back.
  void FollowPageBreak() {
    if (RptGetOptions().page_break) return;
    for (const CardKind& kind : kCards) (settings_.*kind.options).page = false;
  }

  void OpenOptions(int button) {
    if (button == ids::kAttributeOptions) {
      DlgRunModal(window, dlg::kReportAttributes, AttributeOptionsDialog());
    }
    for (const CardKind& kind : kCards) {
      if (button == kind.button) DlgRunModal(window, kind.dialog, CardOptionsDialog(model_, kind));
    }
  }

  // An options button is usable only while its box is checked, judged by the box on screen, which
  // may not have been stored yet.
  void EnableOptionButtons() {
    const auto follow = [this](int check, int button) {
      DlgEnableItem(window, button, DlgIsChecked(window, check));
    };
    follow(ids::kGraphics, ids::kGraphicsOptions);
    follow(ids::kAttributes, ids::kAttributeOptions);
    for (const CardKind& kind : kCards) follow(kind.check, kind.button);
  }

  const ModelRecord& model_;
  Settings& settings_ = PdmRptGetSettings();
};

}  // namespace

bool PdmRptDialog(Window owner, const ModelRecord& model) {
  // Every result other than kPrint, including that of OK, counts as no report wanted.
  return DlgRunModal(owner, dlg::kPdmReport, ReportDialog(model)) == ids::kPrint;
}
