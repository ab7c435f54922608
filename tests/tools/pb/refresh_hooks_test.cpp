// The dialogs of checks and business rules keep the PowerBuilder entries of their objects in step,
// when the extensions are built in.
#include <gmock/gmock.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "support/model_dialog_test.h"
#include "tools/pb/pb_lists.h"

namespace {

// The tests never call the functions that make or refresh an entry. An entry found afterwards can
// only come from pressing OK in a dialog.
class PowerBuilderRefresh : public ModelDialogTest {
 protected:
  PowerBuilderRefresh() {
    CfgSwitches().pb_extensions = true;
    ModelSetDbmsDef(m.model, DbmsDefRead({}, DbmsDefPathOf("SQLITE.DEF")).value());
    ExaCreateModelSet(m.model);
    EXPECT_TRUE(ExaLoadNamedFile({}, m.model, "powerbld.exa"));
  }

  WindowDriver OpenChecks() {
    return Open([this](Window owner) {
      // The type passed here is INTEGER, which is why the bounds in the expected rule stand
      // without quotes.
      return PdmDlgCheckParams(owner, amount, {"Amount", "AMOUNT", "INTEGER", 0, 0});
    });
  }

  DictDomain& amount = m.Domain("AMOUNT", "INTEGER");
  // TOTAL takes its type from the domain, so its validation attribute has to follow when the
  // domain gets an entry.
  DictTable& orders = m.Table("ORDERS", {"TOTAL INTEGER domain=AMOUNT"});
};

TEST_F(PowerBuilderRefresh, FollowsTheBoundsGivenInTheCheckParameters) {
  const auto dialog = OpenChecks();
  // The two shortcuts lead to the minimum and the maximum, giving bounds of 1 and 9.
  app.Keys("Alt+I").Type("1").Keys("Alt+A").Type("9");
  dialog.Press("OK");
  const PbValidation* rule = PbValidationFind(*PbListsOf(m.model), "dr_AMOUNT");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->rule, "@column >= 1 and @column <= 9");
  // The domain's columns name the entry too.
  EXPECT_EQ(ExaGetValue(m.Column("ORDERS.TOTAL"), kPbValidAttribute, ExaConstantNames::kLeave),
            "dr_AMOUNT");
}

TEST_F(PowerBuilderRefresh, FollowsTheBusinessRulesOfTheObjects) {
  DictRule& positive = m.Rule("POSITIVE", {&amount});
  // The rule is complete before its dialog opens. Confirming without any edit is therefore enough
  // to create the entry of the domain it is attached to.
  positive.type = RuleType::kValidation;
  positive.client_expression = "@column > 0";
  const auto dialog =
      Open([&](Window owner) { return PdmDlgRule(owner, positive, RuleHeader::kEditable); });
  dialog.Press("OK");
  const PbValidation* rule = PbValidationFind(*PbListsOf(m.model), "dr_AMOUNT");
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->rule, "@column > 0");
}

}  // namespace
