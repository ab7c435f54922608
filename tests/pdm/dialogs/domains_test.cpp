/*
 * Drives the domain list and the check parameters dialog with keystrokes and button presses, then
 * compares the model that those dialogs write to. The fixture gives the tests the same start: one
 * domain, MONEY, shared by a column in each of two tables, and a NOTE column without a domain. A
 * message box has to be taken straight after the input that raises it, since the typing that
 * follows is meant for the dialog underneath. The last test needs no dialog and calls the value
 * list parser directly.
 */
#include "res/pdm/dialogs/domains.h"

#include "model/business_rules.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/rules/value_list.h"
#include "res/pdm/dialogs/check_parameters.h"
#include "support/model_dialog_test.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class DomainDialogs : public ModelDialogTest {
 protected:
  // Member initializers run before this body, so MONEY already exists when the columns name it
  // with domain=MONEY.
  DomainDialogs() {
    m.Table("ORDERS", {"TOTAL NUMERIC(10,2) domain=MONEY", "NOTE VARCHAR(9)"});
    m.Table("ITEM", {"PRICE NUMERIC(10,2) domain=MONEY"});
  }

  WindowDriver OpenList() {
    return Open([this](Window owner) { return PdmDlgDomains(owner, m.model); });
  }

  WindowDriver OpenChecks() {
    return Open([this](Window owner) {
      return PdmDlgCheckParams(owner, money, {"Money", "MONEY", "NUMERIC(10,2)", 10, 2});
    });
  }

  // Bound to the model's own object, so a test sees what a dialog stored without looking the
  // domain up again.
  DictDomain& money = m.Domain("MONEY", "NUMERIC(10,2)");
};

// The two passes differ only in the answer. Both store NUMERIC(12,2) in the domain, but "No"
// leaves the columns at NUMERIC(10,2) and "Yes" carries the type, the length, the checks and the
// rules over to them.
TEST_F(DomainDialogs, AChangedDomainReachesItsColumnsOnlyWithConsent) {
  const DictRule& rule = m.Rule("POSITIVE", {&money});
  for (const char* answer : {"No", "Yes"}) {
    // On the second pass this is the check on "No": the domain is NUMERIC(12,2) by then while the
    // column still has its old type.
    EXPECT_EQ(m.Column("ITEM.PRICE").data_type, "NUMERIC(10,2)");
    const auto list = OpenList();
    list.Control("Length").Fill("12");
    list.Press("Check");
    app.Keys("Alt+I").Type("0").Keys("Enter");
    list.Press("OK");
    EXPECT_EQ(app.TakeMessageBox(answer), R"(Do you want to modify Columns of domain "MONEY" ?)");
    EXPECT_EQ(money.data_type, "NUMERIC(12,2)");
  }
  const DictColumn& price = m.Column("ITEM.PRICE");
  EXPECT_EQ(price.data_type, "NUMERIC(12,2)");
  EXPECT_EQ(price.length, 12);
  EXPECT_EQ(price.checks.minimum, "0");
  // The rule was attached to the domain alone, so finding it on the column shows that consent
  // hands over rules as well as the type.
  EXPECT_TRUE(DictRuleHasObject(price, rule));
  EXPECT_EQ(m.Column("ORDERS.NOTE").data_type, "VARCHAR(9)");
}

TEST_F(DomainDialogs, NewRowsAreCheckedAndTakeTheTypeApart) {
  const auto list = OpenList();
  // The lower-case "money" clashes with MONEY because the code derived from the name is in
  // capitals. The refused row stays current, so the next typing replaces its text.
  app.Keys("Down").Type("money").Keys("Down");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Domain of same code (MONEY) already exists"));
  app.Type("RATE").Keys("Alt+T").Type("DECIMAL(5,5)").Keys("Enter");
  // DECIMAL(5,5) has been split into length 5 and precision 5, and Enter ends on Precision with
  // the list still open. Raising the length to 6 rebuilds the type as DECIMAL(6,5).
  EXPECT_TRUE(list.Control("Precision").HasFocus());
  app.Keys("Alt+L").Type("6").Keys("Alt+N").Type("label");
  Grid(list).Edit(2, "Type", "CHAR(40)");
  // LABEL was typed a moment ago and no column uses it, so there are no references to show.
  EXPECT_FALSE(list.Control("Reference").IsEnabled());
  list.Screenshot("domains");
  list.Press("OK");

  const PtrList<DictDomain> domains = DomainsOf(m.model);
  ASSERT_THAT(CodesOf(domains), ElementsAre("MONEY", "RATE", "LABEL"));
  EXPECT_EQ(domains[1]->data_type, "DECIMAL(6,5)");
  EXPECT_EQ(domains[1]->precision, 5);
  EXPECT_EQ(domains[2]->length, 40);
  // CHAR(40) carries a single number, which becomes the length and leaves the precision at 0.
  EXPECT_EQ(domains[2]->precision, 0);
}

// Sorting happens when the renamed row is left, not while it is edited. MONEY, RATE, ZONE becomes
// RATE, TAX, ZONE, and the click on row 2 must still end on ZONE after the rows have moved.
TEST_F(DomainDialogs, ARenamedRowIsSortedAgainWhenLeftForTheLastRow) {
  m.Domain("RATE", "DECIMAL(5,5)");
  m.Domain("ZONE", "CHAR(2)");
  const auto list = OpenList();
  const GridDriver grid = Grid(list);
  ASSERT_THAT(grid.Column("Name"), ElementsAre("MONEY", "RATE", "ZONE"));
  grid.Edit(0, "Name", "TAX");
  grid.Click(2, "Name");
  EXPECT_THAT(grid.Column("Name"), ElementsAre("RATE", "TAX", "ZONE"));
  EXPECT_EQ(grid.CurrentRow(), 2);
  list.Press("OK");
  app.TakeMessageBox("No");
  EXPECT_EQ(money.Name(), "TAX");
}

TEST_F(DomainDialogs, TheColumnsOfADeletedDomainKeepTheirType) {
  const auto list = OpenList();
  list.Press("Reference");
  // The tables come in alphabetical order, although ORDERS was created before ITEM.
  EXPECT_THAT(app.Dialog().Control(id::domain_columns::kList).Items(),
              ElementsAre("ITEM", "ORDERS"));
  app.Dialog().Screenshot("domain_columns");
  app.Keys("Escape");
  list.Press("Delete");
  list.Press("OK");
  EXPECT_TRUE(DomainsOf(m.model).empty());
  // Deleting the domain cuts the column's link to it but leaves the data type that the column had
  // taken from it.
  EXPECT_FALSE(m.Column("ITEM.PRICE").domain);
  EXPECT_EQ(m.Column("ITEM.PRICE").data_type, "NUMERIC(10,2)");
}

TEST_F(DomainDialogs, ListedValuesAreUniqueAndKeepTheUsersOrder) {
  // One value per line, with a tab before its label. The blank line and the space before Beta are
  // there to be dropped when the list is written back.
  money.checks.values = "A\tAlpha\r\n\r\nB\t Beta";
  money.checks.lower_case = true;
  const auto dialog = OpenChecks();
  Grid(dialog).Click(1, "Value");
  // Down from the last row opens a third one. The repeated A is only reported when the grid is
  // left, here by the click on the other tab.
  app.Keys("Down").Type("A");
  ClickTab(dialog, 1);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("The same value (A) already exists"));
  app.Type("C");
  dialog.Press(id::kRowUp);
  dialog.Press("Uppercase");
  dialog.Screenshot("check_parameters");
  dialog.Press("New");
  dialog.Press("OK");
  // C was moved above B and keeps its tab although it has no label. The empty row added by "New"
  // leaves no line behind.
  EXPECT_EQ(money.checks.values, "A\tAlpha\r\nC\t\r\nB\tBeta");
  EXPECT_TRUE(money.checks.upper_case);
  EXPECT_FALSE(money.checks.lower_case);
}

TEST_F(DomainDialogs, TurningThePageStoresTheChecksAndShowsTheirExpression) {
  namespace ids = id::check_parameters;
  DictRule& even = m.Rule("EVEN", {&money});
  even.type = RuleType::kValidation;
  even.server_expression = "mod(%COLUMN%, 2) = 0";
  // This rule is not given the validation type, so the rule list further down shows EVEN alone.
  m.Rule("REMARK", {&money});

  const auto dialog = OpenChecks();
  // Alt+V turns to the validation page, which stores the minimum and maximum first. The generated
  // expression can therefore already say "between 1 and 9", joined by the text of the rule EVEN.
  app.Keys("Alt+I").Type("1").Keys("Alt+A").Type("9").Keys("Alt+V");
  EXPECT_THAT(dialog.Control(ids::kServerGenerated).Text(), HasSubstr("between 1 and 9"));
  EXPECT_THAT(dialog.Control(ids::kServerGenerated).Text(), HasSubstr("mod("));
  EXPECT_THAT(dialog.Control(ids::kRuleList).Items(), ElementsAre("EVEN"));
  dialog.Screenshot("validation_rules");
  app.Keys("Alt+Z");
  EXPECT_EQ(app.Dialog().Text(), " Server Validation Rule of the Domain : Money ");
  app.Keys("Escape");

  dialog.Press(ids::kClientAdditional);
  app.Type("dropped").Keys("Escape");
  EXPECT_FALSE(accepted);
  // The dialog was left with Escape, yet the two limits remain because turning the page had stored
  // them. Comparing the whole structure also shows that the text "dropped" went nowhere.
  EXPECT_EQ(money.checks, (DictChecks{.minimum = "1", .maximum = "9"}));
  EXPECT_TRUE(ModelIsModified(m.model));
}

TEST(ValueList, ALongLineIsCutBeforeItIsSplit) {
  // The line has 100 + 1 + 49 = 150 characters. A label of 10 fits a cut after 111 characters, of
  // which the v's and the tab take 101; the value is then shortened to 30 on its own.
  const auto values = PdmValueListParse(std::string(100, 'v') + "\t" + std::string(49, 'l'));
  ASSERT_EQ(values.size(), 1u);
  EXPECT_EQ(values[0].value, std::string(30, 'v'));
  EXPECT_EQ(values[0].label, std::string(10, 'l'));
}

}  // namespace
