// The definition of a business rule, and the list of them all. object_rules.cpp has the rules of
// one object.
#include "pdm/dialogs/rule_dialogs.h"

#include "foundation/switches.h"
#include "model/business_rules.h"
#include "model/dialogs/object_dialog.h"
#include "model/dialogs/object_list_dialog.h"
#include "model/dialogs/object_selection.h"
#include "model/journal.h"
#include "pdm/dialogs/pb_hooks.h"
#include "pdm/dialogs/zoom_button.h"
#include "res/model/dialogs/objects.h"
#include "res/pdm/dialogs/business_rules.h"
#include "ui/text_editor.h"

namespace {

// The order here is the order of the choice lists, and the first entry is the fallback type of a
// new row. A type left out could be neither chosen nor recognised by RuleTypeNamed.
constexpr RuleType kRuleTypes[] = {RuleType::kDefinition, RuleType::kFact, RuleType::kValidation,
                                   RuleType::kFormula};

void FillTypeChoice(Window dialog, int combo) {
  for (RuleType type : kRuleTypes) DlgCbAddString(dialog, combo, DictGetRuleTypeName(type));
}

// Turns the text of a choice back into a type by comparing it with the same names that
// FillTypeChoice added. Text that matches none of them, such as an empty one, gives the zero value
// of RuleType.
RuleType RuleTypeNamed(std::string_view name) {
  for (RuleType type : kRuleTypes) {
    if (DictGetRuleTypeName(type) == name) return type;
  }
  return {};
}

// The validation rules that PowerBuilder keeps for the objects follow their business rules.
void RefreshPbDefaults(const PtrList<DictObject>& objects) {
  // The hook is called only while the PowerBuilder extensions are switched on. Callers must change
  // the rule first, so that the refresh sees the new state.
  if (CfgPbExtensions()) g_pdm_pb_hooks.refresh_rule_defaults(objects);
}

namespace def = id::rule_definition;

// The fields are copied from the rule in OnInit and written back only in OnOk, so Cancel drops
// what was typed. The objects are an exception: kApply stores them in the rule at once, and a
// later Cancel doesn't take them back.
class RuleDialog : public ObjDialog {
 public:
  RuleDialog(DictRule& rule, RuleHeader header)
      : ObjDialog(rule, {help::kRuleDefinition, def::kName, def::kCode, ObjText::kName}),
        rule_(rule),
        header_(header) {}

 private:
  void OnInit() override {
    ShowNameAndCode();
    FillTypeChoice(window, def::kType);
    DlgSetText(window, def::kType, DictGetRuleTypeName(rule_.type));
    DlgSetText(window, def::kLabel, rule_.label);
    DlgSetText(window, def::kDescription, rule_.description);
    DlgSetText(window, def::kClientExpression, rule_.client_expression);
    DlgSetText(window, def::kServerExpression, rule_.server_expression);
    DlgSetChecked(window, def::kServer);
    SetExpressionFont();
    // What follows applies to a locked header only: the fields that the caller has already settled
    // are disabled, and the zoom button starts out on the description.
    if (header_ == RuleHeader::kEditable) return;

    DlgEnableItems(
        window,
        {def::kName, def::kCode, def::kType, def::kLabel, id::kNameFromCode, id::kCodeFromName},
        false);
    ZoomFocusArea(zoom_, window, def::kDescription);
  }

  void SetExpressionFont() {
    TextEdSetScriptFont(window, def::kClientExpression);
    TextEdSetScriptFont(window, def::kServerExpression);
  }

  bool OnCommand(const Command& command) override {
    // The zoom button has to know which text had the focus last, so it sees each command before
    // the base class handles it.
    ZoomFollowFocus(zoom_, window, command);
    return ObjDialog::OnCommand(command);
  }

  void OnOtherButton(int control) override {
    if (control == def::kClient) ShowInPlaceOf(def::kClientExpression, def::kServerExpression);
    if (control == def::kServer) ShowInPlaceOf(def::kServerExpression, def::kClientExpression);
    if (control == def::kApply) PdmRuleChooseObjects(window, rule_);
    if (control == def::kZoom) Zoom(zoom_.area);
  }

  // The two expressions take turns on display. The zoom area moves along with the switch;
  // otherwise the zoom button would still open the text that has just been hidden.
  void ShowInPlaceOf(int area, int other) {
    DlgHideItem(window, other);
    DlgShowItem(window, area);
    ZoomFocusArea(zoom_, window, area);
  }

  void Zoom(int area) {
    // The description opens as plain text. Either expression opens in the expression editor with
    // the rule's model, and the script font is set again once that returns.
    if (area == def::kDescription) return ZoomEditText(window, area, str::kDescriptionOf);
    ZoomEditExpression(window, area, rule_.Model());
    SetExpressionFont();
  }

  bool OnOk() override {
    // A failed check returns before anything is stored. Only the code has to be unique; two rules
    // may share a name. A locked header is not checked, as its name and code can't have been
    // edited here.
    if (header_ == RuleHeader::kEditable && !CheckNameAndCode(UniqueTexts::kCode)) return false;
    StoreNameAndCode();
    rule_.label = DlgGetText(window, def::kLabel);
    rule_.type = RuleTypeNamed(DlgGetText(window, def::kType));
    rule_.description = DlgGetText(window, def::kDescription);
    rule_.client_expression = DlgGetText(window, def::kClientExpression);
    rule_.server_expression = DlgGetText(window, def::kServerExpression);
    ObjSetModified(rule_);
    // Comes after the new type and expressions are in the rule, for the objects' defaults are
    // derived from them.
    RefreshPbDefaults(ObjectsOf(rule_));
    return true;
  }

  DictRule& rule_;
  RuleHeader header_;
  ZoomButton zoom_{def::kZoom, {def::kDescription, def::kClientExpression, def::kServerExpression}};
};

namespace list = id::rules;

namespace cols = col::rules;

constexpr NameCodeColumns kNameCode{cols::kName, cols::kCode};

ListDialogSpec ListSpec() {
  return {.grid = list::kGrid,
          .help_context = help::kRules,
          .columns =
              DataTblColumnsAt(cols::kColumnCount, {{cols::kPosition, DictPositionColumn()},
                                                    {cols::kName, DictNameColumn()},
                                                    {cols::kCode, DictNameColumn()},
                                                    {cols::kLabel, DictLabelColumn(list::kLabel)},
                                                    {cols::kType, DictNameColumn(list::kType)},
                                                    {cols::kHasExpression, DictFlagColumn()},
                                                    {cols::kUsed, DictFlagColumn()},
                                                    {cols::kAnnotated, DictFlagColumn()}}),
          .sort = {cols::kName, cols::kCode},
          .row_buttons = {list::kDefine, list::kApply}};
}

// Label and type are edited in the row, while the marks for expression, use and annotation are
// worked out from the rule. PdmDlgRules passes the root model, so the list is the same when opened
// from a sub-model.
class RuleList : public ObjListDialog<DictRule> {
 public:
  explicit RuleList(ModelRecord& root)
      : ObjListDialog(root, {kNameCode, cols::kAnnotated}, ListSpec()) {}

 private:
  void OnOpen() override { FillTypeChoice(window, list::kType); }

  void FillRow(DataTblRow& row, const DictRule& rule) override {
    DataTblSetCellText(row, cols::kLabel, rule.label);
    DataTblSetCellText(row, cols::kType, DictGetRuleTypeName(rule.type));
    ShowMarks(row, rule);
  }

  // Kept apart from FillRow so that the marks can be refreshed after a dialog without touching the
  // label and type cells.
  static void ShowMarks(DataTblRow& row, const DictRule& rule) {
    DataTblSetCellBool(row, cols::kHasExpression, DictRuleHasExpression(rule));
    DataTblSetCellBool(row, cols::kUsed, !ObjectsOf(rule).empty());
    DataTblSetCellBool(row, cols::kAnnotated, !rule.annotation.empty());
  }

  void StoreRow(const DataTblRow& row, DictRule& rule) override {
    rule.label = DataTblGetCellText(row, cols::kLabel);
    const RuleType type = RuleTypeNamed(DataTblGetCellText(row, cols::kType));
    // The refresh of PowerBuilder defaults is spared unless the type changes. Editing just the
    // label stops here; going from kFact to kValidation stores the type and then refreshes the
    // rule's objects.
    if (type == rule.type) return;
    rule.type = type;
    RefreshPbDefaults(ObjectsOf(rule));
  }

  // A new row takes over the type that the choice shows at that moment, or kDefinition, the first
  // of kRuleTypes, when it shows none.
  void OnRowCreated(DataTblRow& row) override {
    const std::string type = DlgGetText(window, list::kType);
    DataTblSetCellText(row, cols::kType, type.empty() ? DictGetRuleTypeName(kRuleTypes[0]) : type);
  }

  void OnSelected(int control) override {
    // Copies a newly chosen type to the row at once, so the grid shows it without waiting for the
    // user to leave the row.
    if (control == list::kType) DataTblGridControlsToRow(grid);
  }

  RowCheck CheckRow(DataTblRow&) override { return CheckUniqueCode(); }
  DictRule& CreateObject(DataTblRow&) override { return DictNewRule(model); }
  void OnDeleting(DictRule& rule) override {
    // The deletion is logged first, while the rule still has its objects.
    RedoLogDeleteRule(rule);
    if (!CfgPbExtensions()) return;
    // The rule must not count in the expressions any more.
    const PtrList<DictObject> objects = ObjectsOf(rule);
    DictRuleSetObjects(rule, ObjList());
    RefreshPbDefaults(objects);
  }

  void OnObjectButton(int control, DataTblRow& row, DictRule& rule) override {
    if (control == list::kDefine) {
      // The definition dialog reads the rule, not the row, and locks name, code, type and label.
      // Pending edits of the row are therefore stored before it opens, and they remain in the rule
      // even if that dialog is cancelled.
      DictRowStoreNameCode(row, kNameCode, rule);
      StoreRow(row, rule);
      ObjSetModified(rule);
      PdmDlgRule(window, rule, RuleHeader::kLocked);
    } else {
      PdmRuleChooseObjects(window, rule);
    }
    // Done whatever the dialog returned, since objects chosen from within the definition are kept
    // even after its Cancel.
    ShowMarks(row, rule);
  }
};

}  // namespace

bool PdmDlgRules(Window owner, ModelRecord& model) {
  return DlgRunModal(owner, dlg::kRules, RuleList(ModelGetRoot(model))) == kDlgAccepted;
}

bool PdmDlgRule(Window owner, DictRule& rule, RuleHeader header) {
  const int result = DlgRunModal(owner, dlg::kRuleDefinition, RuleDialog(rule, header));
  // Runs after Cancel as well as OK, so the result is held until it has been done.
  DictRuleNoteTexts(rule);
  return result == kDlgAccepted;
}

bool PdmRuleChooseObjects(Window owner, DictRule& rule) {
  using enum ObjClass;
  const ObjSelectSpec spec{.classes = {kDomain, kColumn, kTable, kReference, kView},
                           .grouped = true};
  ObjList objects = ObjectsOf(rule);
  // The selection dialog edits a copy, so Cancel leaves the rule alone. The earlier objects are
  // kept because dropped ones need a refresh too: going from A and B to B and C refreshes A and B
  // first, then B and C, so A loses the rule's effect and C gains it.
  const PtrList<DictObject> before = ObjectsOf(rule);
  if (!SubModelSelectDialog(owner, rule.Model(), spec, objects)) return false;
  DictRuleSetObjects(rule, objects);
  ObjSetModified(rule);
  RefreshPbDefaults(before);
  RefreshPbDefaults(ObjectsOf(rule));
  return true;
}
