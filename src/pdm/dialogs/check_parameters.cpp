// The dialog that edits what the values of a column or a domain must obey.
#include "res/pdm/dialogs/check_parameters.h"

#include "dbms/sql/check_expr.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/classes.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/object_rows.h"
#include "model/exa_store.h"
#include "model/message_vars.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/dialogs/domain_fields.h"
#include "pdm/dialogs/pb_hooks.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "pdm/dialogs/zoom_button.h"
#include "pdm/rules/value_list.h"
#include "ui/controls/tab_control.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"
#include "ui/message_box.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::check_parameters;

// The order must be that of the tabs, since ShowPage is given the index of the selected tab.
enum Page { kParametersPage, kRulesPage };
namespace value_cols = col::listed_values;
namespace rule_cols = col::check_rules;

// Ties a control to the member it edits. FillParameters and Store walk the same table, so an entry
// added there is both shown and saved.
struct TextField {
  int control;
  RareText DictChecks::*text;
  int limit;
};

constexpr TextField kTextFields[] = {
    {ids::kMinimum, &DictChecks::minimum, kMaxBoundLength},
    {ids::kMaximum, &DictChecks::maximum, kMaxBoundLength},
    {ids::kDefault, &DictChecks::default_value, kMaxDefaultLength},
    {ids::kUnit, &DictChecks::unit, kMaxUnitLength},
    {ids::kFormat, &DictChecks::format, kMaxFormatLength},
};

constexpr DlgCheck<DictChecks> kChecks[] = {
    {ids::kLowercase, &DictChecks::lower_case},
    {ids::kUppercase, &DictChecks::upper_case},
    {ids::kCannotModify, &DictChecks::cannot_modify},
};

// The server's or the client's rule: the generated expression, or the user's own in its place.
struct RuleFields {
  // Chooses which of the two expressions GenCheckExpr writes into the generated field.
  CheckForm form;
  int choose_generated;
  int choose_own;
  // This field is a preview that is never read back into the object; the own field is what Store
  // saves.
  int generated;
  int own;
  RareText DictChecks::*own_text;
  StringId preview_title;
};

// The server's rule stays first, because ShowPage brings up kRules[0] when the rules page opens.
constexpr RuleFields kRules[] = {
    {CheckForm::kServer, ids::kServerDefault, ids::kServerAdditional, ids::kServerGenerated,
     ids::kServerOwn, &DictChecks::server_rule, str::kServerRuleOf},
    {CheckForm::kClient, ids::kClientDefault, ids::kClientAdditional, ids::kClientGenerated,
     ids::kClientOwn, &DictChecks::client_rule, str::kClientRuleOf},
};

// A cast to a reference throws std::bad_cast when the object has no type fields, so only columns
// and domains may be passed.
DictChecks& ChecksOf(DictObject& column_or_domain) {
  return dynamic_cast<DictTypeFields&>(column_or_domain).checks;
}

// OnInit copies the object's checks into the controls and Store gathers them back. Store runs on
// OK, but also when the tab changes and after the business rules are edited, because the generated
// expressions are made from the object and not from the controls. The object can therefore change
// before OK is pressed.
class CheckParametersDialog : public DlgProc, DataTblGridRules {
 public:
  CheckParametersDialog(DictObject& object, const PdmCheckParams& shown)
      : DlgProc(help::kCheckParameters), object_(object), shown_(shown) {}

 private:
  void OnInit() override {
    DlgSetText(window, ids::kHeader,
               ObjGetClassName(object_) + " :  " + shown_.code + "  (" + shown_.name + ")");
    // The type comes from what the caller shows, as the header does, and not from the object's own
    // fields.
    PdmShowTypeFields(window, {ids::kType, ids::kLength, ids::kPrecision},
                      {shown_.data_type, shown_.length, shown_.precision});
    FillParameters(ChecksOf(object_));
    for (const RuleFields& rule : kRules) {
      // Each rule starts on its generated expression, even when the user has written one. The own
      // field is filled all the same, for Store reads it whether it is visible or not.
      DlgSetChecked(window, rule.choose_generated);
      DlgSetText(window, rule.own, ChecksOf(object_).*rule.own_text);
    }
    // The list gets its rows later, from FillRules, when the rules page is shown.
    DataTblDlgAttach(rules_, window);
    ShowPage(kParametersPage);
  }

  void FillParameters(const DictChecks& checks) {
    for (const TextField& field : kTextFields) {
      DlgSetLimit(window, field.control, field.limit);
      DlgSetText(window, field.control, checks.*field.text);
    }
    DlgSetChecks(window, kChecks, checks);
    // The values are held as one text, which is split into rows here and joined again by
    // PdmValueListText in Store.
    for (const auto& [value, label] : PdmValueListParse(checks.values)) {
      DataTblRow& row = DataTblAppendRow(values_.table);
      DataTblSetCellText(row, value_cols::kValue, value);
      DataTblSetCellText(row, value_cols::kLabel, label);
    }
    DataTblGridInit(values_, window);
  }

  void FillRules() {
    // The list is filled anew at every visit to the page and after the rules are edited. Without
    // this the old rows would stay and be listed twice.
    DataTblFreeRows(rules_.table);
    for (DictRule* rule : RulesOf(object_)) {
      // Rules of other types stay attached to the object and are merely not listed.
      if (rule->type != RuleType::kValidation) continue;
      DataTblRow& row = DataTblAppendRow(rules_.table);
      DictRowSetObject(row, {rule_cols::kName, rule_cols::kCode}, *rule);
      DataTblSetCellText(row, rule_cols::kType, DictGetRuleTypeName(rule->type));
    }
    DataTblRenumber(rules_.table, 0);
    DataTblDlgFillList(rules_);
    for (const RuleFields& rule : kRules) {
      // The user's own expression is left out of the preview, as it has a field of its own.
      DlgSetText(window, rule.generated, GenCheckExpr(object_, rule.form, OwnExpression::kWithout));
    }
  }

  void ShowPage(int page) {
    DialogShowPage(Item(ids::kPages), page);
    DlgShowItem(window, ids::kZoom, page == kRulesPage);
    // The parameters page is done once its grid takes up editing again. What follows is for the
    // rules page alone.
    if (page == kParametersPage) return DataTblGridBeginEdit(values_);
    FillRules();
    ShowChosenRule(kRules[0]);
  }

  void ShowChosenRule(const RuleFields& rule) {
    const bool own = DlgIsChecked(window, rule.choose_own);
    DlgHideItem(window, own ? rule.generated : rule.own);
    DlgShowItem(window, own ? rule.own : rule.generated);
    // Zoom has to follow the field now visible, or it would open the one just hidden.
    ZoomFocusArea(zoom_, window, own ? rule.own : rule.generated);
  }

  bool OnCommand(const Command& command) override {
    // True refuses the change of tab, so a faulty row keeps the user on its page until it is put
    // right.
    if (command.code == Notify::kSelecting) return !DataTblGridValidateCurRow(values_);
    ZoomFollowFocus(zoom_, window, command);
    return DlgProc::OnCommand(command);
  }

  void OnSelected(int control) override {
    if (control != ids::kTabs) return;
    // This has to precede ShowPage, whose previews read the object. A minimum of 5 typed on the
    // first page gets into the generated expression only because it is stored here.
    Store();
    ShowPage(TabCtlGetCurSel(Item(ids::kTabs)));
  }

  void OnClicked(int control) override {
    for (const RuleFields& rule : kRules) {
      if (control == rule.choose_generated || control == rule.choose_own) ShowChosenRule(rule);
    }
    // The two cases exclude each other, so a click on one clears the other.
    if (control == ids::kLowercase) DlgSetChecked(window, ids::kUppercase, false);
    if (control == ids::kUppercase) DlgSetChecked(window, ids::kLowercase, false);
    if (control == id::kNewRow) DataTblGridInsertRow(values_);
    if (control == id::kDeleteRow) DataTblGridDeleteRow(values_);
    if (control == id::kRowUp) MoveValue(DataTblDlgMoveUp);
    if (control == id::kRowDown) MoveValue(DataTblDlgMoveDown);
    if (control == ids::kRules) EditBusinessRules();
    if (control == ids::kExtended) ExaEditObjectAttributes(window, object_);
    if (control == ids::kZoom) Zoom();
  }

  void MoveValue(void (*move)(DataTblList&)) {
    // The row being edited is checked before it moves, and a faulty one stays where it is. Editing
    // then starts again in the moved grid.
    if (!DataTblGridValidateCurRow(values_)) return;
    move(values_);
    DataTblGridBeginEdit(values_);
    OnRowsChanged();
  }

  void EditBusinessRules() {
    if (!DataTblGridValidateCurRow(values_)) return;
    DictSetVarClassName(object_.Class(), shown_.name);
    // An accepted edit also stores the pending fields, so that the previews made next take them
    // in. The list is refilled even after a cancel.
    if (PdmDlgObjectRules(window, object_)) Store();
    FillRules();
  }

  void Zoom() {
    DictSetVarClassName(object_.Class(), shown_.name);
    // The area is copied because the focus may move while a dialog is open, and a later pass of
    // the loop could then match a different field.
    const int area = zoom_.area;
    for (const RuleFields& rule : kRules) {
      if (area == rule.own) ZoomEditExpression(window, area, object_.Model());
      if (area == rule.generated) {
        // The generated expression is opened only to be read: the outcome of this dialog is
        // dropped.
        TextEdRunDialog(window, rule.preview_title, DlgGetText(window, area));
      }
    }
  }

  void OnRowsChanged() override {
    DlgEnableItem(window, id::kDeleteRow, !values_.table.rows.empty());
    DlgNavButtonsUpdate(window, ids::kValues);
  }

  // Values and labels must each be unique within their own column, while empty cells may repeat.
  // With "1, Yes" in the grid, "2, Yes" is faulted in the label column, but "2" with no label
  // passes. The row is handed to the search so that it is not taken for its own duplicate.
  RowCheck ValidateRow(DataTblRow& row) override {
    for (int column : {value_cols::kValue, value_cols::kLabel}) {
      const std::string text = DataTblGetCellText(row, column);
      if (text.empty() || !DictListCodeExists(values_, column, &row, text)) continue;
      TextVarSet("@OBJTNAME", text);
      MsgError(window, str::kValueExists);
      return FaultInColumn(column);
    }
    return kRowValid;
  }

  bool OnOk() override {
    // The row still being edited has to pass before Store collects the rows, and a faulty one
    // keeps the dialog open.
    if (!DataTblGridValidateCurRow(values_)) return false;
    Store();
    if (CfgPbExtensions()) {
      // These calls come after Store, so that they are handed an object that already holds the new
      // checks.
      g_pdm_pb_hooks.refresh_defaults(object_);
      if (const auto* domain = ObjCast<DictDomain>(&object_)) ExaPropagateDomainValues(*domain);
    }
    return true;
  }

  // The checks are built from nothing rather than changed in place. A member of DictChecks that
  // neither the tables nor the value grid cover would fall back to its default here, so a new
  // member needs a control and an entry.
  void Store() {
    DictChecks checks;
    for (const TextField& field : kTextFields)
      checks.*field.text = DlgGetText(window, field.control);
    for (const RuleFields& rule : kRules) checks.*rule.own_text = DlgGetText(window, rule.own);
    DlgGetChecks(window, kChecks, checks);
    std::vector<ListedValue> values;
    for (const auto& row : values_.table.rows) {
      values.push_back({DataTblGetCellText(*row, value_cols::kValue),
                        DataTblGetCellText(*row, value_cols::kLabel)});
    }
    checks.values = PdmValueListText(values);

    // Equal checks leave the object unmarked, so merely switching tabs does not count as a
    // modification.
    if (checks == ChecksOf(object_)) return;
    ChecksOf(object_) = std::move(checks);
    ObjSetModified(object_);
  }

  // The dialog keeps only references to the object and the shown fields. Both must outlive it, as
  // they do while PdmDlgCheckParams runs it modally.
  DictObject& object_;
  const PdmCheckParams& shown_;
  DataTblGrid values_{
      ids::kValues,
      DataTblColumnsAt(value_cols::kColumnCount,
                       {{value_cols::kValue, DictTextColumn(kMaxListedValueLength, 80)},
                        {value_cols::kLabel, DictTextColumn(kMaxLabelLength, 80)}}),
      *this};
  DataTblList rules_{ids::kRuleList,
                     DataTblColumnsAt(rule_cols::kColumnCount,
                                      {{rule_cols::kNumber, DictPositionColumn()},
                                       {rule_cols::kName, DictTextColumn(kMaxNameLength, 106)},
                                       {rule_cols::kCode, DictTextColumn(kMaxNameLength, 106)},
                                       {rule_cols::kType, DictTextColumn(kMaxNameLength, 52)}})};
  // Only the four expression fields can be zoomed, and the button is shown on their page alone.
  ZoomButton zoom_{
      ids::kZoom, {ids::kServerGenerated, ids::kServerOwn, ids::kClientGenerated, ids::kClientOwn}};
};

}  // namespace

bool PdmDlgCheckParams(Window owner, DictObject& column_or_domain, const PdmCheckParams& shown) {
  CheckParametersDialog dialog(column_or_domain, shown);
  return DlgRunModal(owner, dlg::kCheckParameters, dialog) == kDlgAccepted;
}
