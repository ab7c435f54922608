/*
 * Drives the dialogs for business rules with keys and buttons, then reads the rules back from the
 * model. OpenList shows all rules of the model, and OpenRulesOfOrders those of a single table; the
 * list leads on to the definition of a rule and to the choice of the objects it applies to. What
 * is typed goes to the control that has the focus, so the order of the keys is part of each test.
 */
#include "model/business_rules.h"

#include "model/message_vars.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "res/pdm/dialogs/business_rules.h"
#include "support/model_dialog_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class RuleDialogs : public ModelDialogTest {
 protected:
  WindowDriver OpenList() {
    return Open([this](Window owner) { return PdmDlgRules(owner, m.model); });
  }

  WindowDriver OpenRulesOfOrders() {
    return Open([this](Window owner) {
      // Comes before the dialog is made, whose caption names the table ORDERS.
      ObjSetVarName(orders);
      return PdmDlgObjectRules(owner, orders);
    });
  }

  DictTable& orders = m.Table("ORDERS", {"TOTAL"});
  DictTable& item = m.Table("ITEM", {});
};

TEST_F(RuleDialogs, ARuleIsEnteredDefinedAndApplied) {
  const auto list = OpenList();
  // The code is never typed: it is derived from this name as POSITIVE_TOTAL.
  app.Keys("Down").Type("Positive total");
  list.Control("Type").Choose("Validation");
  app.Keys("Alt+L").Type("No refunds").Keys("Alt+F");
  const auto definition = app.Dialog();
  // Reached from the list, the definition shows the code but does not let it be changed.
  EXPECT_FALSE(definition.Control("Code").IsEnabled());
  EXPECT_EQ(definition.Control("Code").Text(), "POSITIVE_TOTAL");
  app.Type("Never below zero").Keys("Alt+S").Type("%COLUMN% >= 0");
  EXPECT_TRUE(definition.Control("Zoom").IsEnabled());
  definition.Screenshot("rule_definition");
  definition.Press("Apply");
  // Apply has opened a further dialog. Tables are not what this rule is for, so the kind of object
  // is changed before TOTAL is added.
  app.Dialog().Control("Type").Choose("Column");
  app.Keys("Alt+A").Dialog().Press("OK");
  definition.Press("OK");
  // Joined together, the cells show that two of the three are marked, but not which.
  EXPECT_EQ(Grid(list).Cell(0, "E") + Grid(list).Cell(0, "U") + Grid(list).Cell(0, "N"), "xx");
  list.Screenshot("rules");
  list.Press("OK");

  const PtrList<DictRule> rules = RulesOf(m.Column("ORDERS.TOTAL"));
  ASSERT_THAT(CodesOf(rules), ElementsAre("POSITIVE_TOTAL"));
  EXPECT_EQ(rules[0]->type, RuleType::kValidation);
  EXPECT_EQ(rules[0]->label, "No refunds");
  EXPECT_EQ(rules[0]->description, "Never below zero");
  EXPECT_EQ(rules[0]->server_expression, "%COLUMN% >= 0");
  EXPECT_EQ(rules[0]->flag, 0x50);
}

TEST_F(RuleDialogs, RulesMayShareANameButNotACode) {
  m.Rule("LIMIT", {});
  const auto list = OpenList();
  app.Keys("Down").Type("LIMIT").Keys("Enter, Enter");
  // The equal name is accepted; the code derived from it is what collides.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same code (LIMIT) already exists"));
  // After the message the typing goes to the refused code, so LIMIT2 replaces that and leaves the
  // name alone.
  app.Type("LIMIT2");
  list.Press("OK");
  EXPECT_THAT(CodesOf(ModelListOfClass<DictRule>(m.model)), ElementsAre("LIMIT", "LIMIT2"));
}

TEST_F(RuleDialogs, TextsAreStoredIntoTheRuleThatIsLeft) {
  const DictRule& first = m.Rule("FIRST", {&orders});
  const DictRule& second = m.Rule("SECOND", {&orders});
  const auto dialog = OpenRulesOfOrders();
  EXPECT_EQ(dialog.Text(), " Business Rule of the Table : ORDERS ");
  app.Keys("Alt+S").Type("TOTAL > 0");
  // Choosing another rule stores the text typed so far into FIRST, the rule being left.
  dialog.Control(id::object_rules::kList).Choose("SECOND");
  app.Keys("Alt+D").Type("Dropped");
  dialog.Screenshot("object_rules");
  // Cancel drops just what was typed for the rule on show. The text of FIRST was stored earlier
  // and stays, which is why the model counts as modified.
  dialog.Press("Cancel");
  EXPECT_EQ(first.server_expression, "TOTAL > 0");
  EXPECT_EQ(second.server_expression.str() + second.description.str(), "");
  EXPECT_TRUE(ModelIsModified(m.model));
}

TEST_F(RuleDialogs, ZoomOpensTheEditorThatSuitsTheText) {
  const DictRule& rule = m.Rule("LIMIT", {&orders});
  const auto dialog = OpenRulesOfOrders();
  // The description is on show at first, so zooming opens the plain text editor; after Alt+C it is
  // an expression, and the SQL editor opens.
  app.Keys("Alt+Z").Type("At most 9");
  EXPECT_EQ(app.Dialog().Text(), " Description of the Business Rule : LIMIT ");
  app.Dialog().Press("OK");
  app.Keys("Alt+C, Alt+Z").Type("TOTAL <= 9");
  EXPECT_EQ(app.Dialog().Text(), " SQL Query Editor ");
  app.Dialog().Press("OK");
  dialog.Press("OK");
  EXPECT_EQ(rule.description, "At most 9");
  EXPECT_EQ(rule.client_expression, "TOTAL <= 9");
}

TEST_F(RuleDialogs, AddingAndRemovingConcernOnlyTheOneObject) {
  const DictRule& old = m.Rule("OLD", {&orders, &item});
  const DictRule& other = m.Rule("OTHER", {&item});
  const auto dialog = OpenRulesOfOrders();
  dialog.Press("Add");
  // Takes OTHER, the one rule that ORDERS does not have yet.
  app.Keys("Enter");
  dialog.Control(id::object_rules::kList).Choose("OLD");
  dialog.Press("Remove");
  dialog.Press("OK");
  // Removing parts the rule from ORDERS alone: OLD still exists and still applies to ITEM.
  EXPECT_THAT(CodesOf(ObjectsOf(old)), ElementsAre("ITEM"));
  EXPECT_THAT(CodesOf(ObjectsOf(other)), ElementsAre("ITEM", "ORDERS"));
}

TEST_F(RuleDialogs, TheShownRuleMayBeDeletedInTheListOfAll) {
  m.Rule("DOOMED", {&orders});
  const auto dialog = OpenRulesOfOrders();
  dialog.Press("List");
  // Deletes the rule in the list of all, while the dialog underneath is still showing it.
  app.Keys("Alt+D").Dialog().Press("OK");
  EXPECT_THAT(dialog.Control(id::object_rules::kList).Items(), IsEmpty());
  EXPECT_FALSE(dialog.Control("Zoom").IsEnabled());
  // Closing with OK normally stores the texts on show, and here there is no rule left to take
  // them.
  dialog.Press("OK");
}

}  // namespace
