// The dialog of the business rules that apply to one object.
#include <unordered_set>

#include "model/business_rules.h"
#include "model/dialogs/object_choice.h"
#include "model/dialogs/object_rows.h"
#include "model/message_vars.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "pdm/dialogs/zoom_button.h"
#include "res/model/dialogs/objects.h"
#include "res/pdm/dialogs/business_rules.h"
#include "ui/dialog.h"
#include "ui/lists/list_controls.h"
#include "ui/text_editor.h"

namespace {

namespace ids = id::object_rules;

namespace cols = col::object_rules;

// The texts of a rule share one place in the dialog.
struct RuleText {
  // The button that brings up the text, and below it the edit area that holds it.
  int choice;
  int area;
  RareText DictRule::*text;
  StringId editor_title;  // none for an expression
};

constexpr RuleText kTexts[] = {
    {ids::kShowDescription, ids::kDescription, &DictRule::description, str::kDescriptionOf},
    {ids::kShowClient, ids::kClient, &DictRule::client_expression, {}},
    {ids::kShowServer, ids::kServer, &DictRule::server_expression, {}},
    {ids::kShowAnnotation, ids::kAnnotation, &DictRule::annotation, str::kAnnotationOf},
};

// Also run after texts are stored, because the expression and annotation marks are derived from
// them and may have changed.
void FillRow(DataTblRow& row, DictRule& rule) {
  DictRowSetObject(row, {cols::kName, cols::kCode}, rule);
  DataTblSetCellText(row, cols::kType, DictGetRuleTypeName(rule.type));
  DataTblSetCellBool(row, cols::kHasExpression, DictRuleHasExpression(rule));
  DataTblSetCellBool(row, cols::kAnnotated, !rule.annotation.empty());
}

// The first rule of each code that none of the object's rules has.
PtrList<DictRule> RulesToOffer(const DictObject& object) {
  std::unordered_set<std::string> codes;
  // The set starts with the codes of the rules that the object has, so the one insert below
  // rejects both these and repeated codes. If the object has R1 and the model lists R1, R2 and
  // another R2, just the first R2 is offered.
  for (const DictRule* rule : RulesOf(object)) codes.insert(rule->Code());
  PtrList<DictRule> offered;
  for (DictRule* rule : ModelListOfClass<DictRule>(object.Model())) {
    if (codes.insert(rule->Code()).second) offered.push_back(rule);
  }
  return offered;
}

// The text areas belong to the rule of shown_, which can differ for a moment from the row selected
// in the list. Whatever replaces the rows therefore stores the texts and the pending removals
// first, and ends in ShowCurrentRow, which points shown_ at a live row again.
class ObjectRulesDialog : public DlgProc {
 public:
  explicit ObjectRulesDialog(DictObject& object) : DlgProc(help::kObjectRules), object_(object) {}

 private:
  void OnInit() override {
    DlgSetTitle(window, str::kRulesOfObject);
    SetExpressionFont();
    DlgSetChecked(window, chosen_->choice);
    // Has to be set before FillList, which sorts by it.
    list_.table.sort_column = DlgGetSortByName() ? cols::kName : cols::kCode;
    DataTblDlgAttach(list_, window);
    FillList(nullptr);
    // With no rule the areas are disabled and cannot take the focus, so it goes to the button that
    // adds one.
    DlgFocusItem(window, shown_ ? chosen_->area : ids::kAdd);
  }

  void SetExpressionFont() {
    TextEdSetScriptFont(window, ids::kClient);
    TextEdSetScriptFont(window, ids::kServer);
  }

  // Rebuilds the list from the object's rules and makes `current` the selected one. Freeing the
  // rows leaves shown_ dangling until ShowCurrentRow at the end, so nothing in between may use it.
  void FillList(const DictRule* current) {
    DataTblFreeRows(list_.table);
    for (DictRule* rule : RulesOf(object_)) FillRow(DataTblAppendRow(list_.table), *rule);
    DataTblSortRows(list_.table);
    DataTblRenumber(list_.table, 0);
    DataTblDlgFillList(list_);
    const int index = PtrListIndexOf(DictObjectsOfRows<DictRule>(list_.table.rows), current);
    // A null or unlisted rule gives an index below zero, which becomes the first row.
    DlgLbSetCurSel(window, ids::kList, std::max(index, 0));
    ShowCurrentRow();
  }

  void ShowCurrentRow() {
    shown_ = DataTblDlgCurrentRow(list_);
    const DictRule* rule = ShownRule();
    DlgSetText(window, ids::kLabel, rule ? rule->label : "");
    for (const RuleText& text : kTexts) {
      // Without a rule, the areas are emptied and then disabled along with the buttons that lead
      // to them.
      DlgSetText(window, text.area, rule ? rule->*text.text : "");
      DlgEnableItems(window, {text.choice, text.area}, rule != nullptr);
    }
    DlgEnableItems(window, {ids::kRemove, ids::kDefine, ids::kZoom}, rule != nullptr);
  }

  DictRule* ShownRule() const { return shown_ ? shown_->user_data.As<DictRule>() : nullptr; }

  void StoreTexts() {
    DictRule* rule = ShownRule();
    if (!rule) return;
    for (const RuleText& text : kTexts) {
      std::string typed = DlgGetText(window, text.area);
      // Unchanged texts are skipped, so merely looking at a rule does not mark it as modified.
      if (typed == rule->*text.text) continue;
      rule->*text.text = std::move(typed);
      DictRuleNoteTexts(*rule);
      ObjSetModified(*rule);
    }
    FillRow(*shown_, *rule);
    DataTblDlgRefreshRange(list_, 0);
  }

  // Brings the model up to date with the dialog: first the texts of the shown rule, then the
  // removals that Remove has left in deleted_rows.
  void Store() {
    StoreTexts();
    for (DictRule* removed : DictObjectsOfRows<DictRule>(list_.table.deleted_rows)) {
      DictRuleRemoveObject(object_, *removed);
    }
    // Emptied after the loop, so that a later Store does not remove the same rules again.
    list_.table.deleted_rows.clear();
  }

  void OnSelected(int) override {
    // The list has already moved on, but shown_ is still the previous row, so the typed texts
    // reach the rule they were typed for.
    StoreTexts();
    ShowCurrentRow();
  }

  void OnDoubleClicked(int) override { Define(); }

  void OnClicked(int control) override {
    for (const RuleText& text : kTexts) {
      if (control == text.choice) Choose(text);
    }
    if (control == ids::kAdd) Add();
    if (control == ids::kRemove) Remove();
    if (control == ids::kDefine) Define();
    if (control == ids::kAllRules) ListAllRules();
    if (control == ids::kZoom) Zoom();
  }

  void Choose(const RuleText& text) {
    DlgHideItem(window, chosen_->area);
    chosen_ = &text;
    DlgShowItem(window, text.area);
    DlgFocusItem(window, text.area);
  }

  void Add() {
    // Must come before RulesToOffer: a rule just removed from the list is then no longer among the
    // object's rules and can be picked again.
    Store();
    const PtrList<DictRule> picked = DictListChooseSeveral(window, RulesToOffer(object_));
    for (DictRule* rule : picked) DictRuleAddObject(object_, *rule);
    // The last rule picked becomes the current row. If none was picked, the list is still right
    // and is left alone.
    if (!picked.empty()) FillList(picked.back());
  }

  // Takes the row out of the list only; the object keeps the rule until the next Store.
  void Remove() {
    DataTblDlgDeleteCurrent(list_);
    ShowCurrentRow();
  }

  void Define() {
    DictRule* rule = ShownRule();
    if (!rule) return;
    // The rule's own dialog then opens with the texts typed here, and refilling the list
    // afterwards loses no pending removal.
    Store();
    PdmDlgRule(window, *rule, RuleHeader::kEditable);
    FillList(rule);
  }

  void ListAllRules() {
    Store();
    PdmDlgRules(window, object_.Model());
    // The argument is taken from the old rows before FillList frees them.
    FillList(ShownRule());
  }

  void Zoom() {
    // The Zoom button is disabled while no rule is shown, so there is one to dereference.
    const DictRule& rule = *ShownRule();
    ObjSetVarName(rule);
    // An empty title marks an expression, which gets the expression editor instead of the plain
    // text editor.
    if (chosen_->editor_title != StringId{}) {
      return ZoomEditText(window, chosen_->area, chosen_->editor_title);
    }
    ZoomEditExpression(window, chosen_->area, rule.Model());
    SetExpressionFont();
  }

  bool OnOk() override {
    Store();
    return true;
  }

  DictObject& object_;
  DataTblList list_{
      ids::kList,
      DataTblColumnsAt(cols::kColumnCount,
                       {{cols::kPosition, DictPositionColumn()},
                        {cols::kName, DictTextColumn(kMaxNameLength, 96)},
                        {cols::kCode, DictTextColumn(kMaxNameLength, 96)},
                        {cols::kType, DictTextColumn(kMaxNameLength, 48)},
                        {cols::kHasExpression, {.type = DataTblType::kYesNo, .display_width = 24}},
                        {cols::kAnnotated, {.type = DataTblType::kYesNo, .display_width = 24}}})};
  DataTblRow* shown_ = nullptr;  // the row whose texts are in the areas
  // Never null. It points into the constant table above and changes together with the visible area
  // in Choose.
  const RuleText* chosen_ = &kTexts[0];
};

}  // namespace

bool PdmDlgObjectRules(Window owner, DictObject& object) {
  return DlgRunModal(owner, dlg::kObjectRules, ObjectRulesDialog(object)) == kDlgAccepted;
}
