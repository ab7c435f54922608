/*
 * Drives the PowerBuilder list editors through simulated windows and checks what reaches the
 * model. The fixture fills a model with one format, one validation rule and the objects that use
 * them. A test then opens an editor, works its grid or controls and closes it with OK or Cancel.
 * The tests that edit look at the lists or attributes after closing, to see that OK carries the
 * edits over and Cancel drops them.
 */
#include "tools/pb/list_editors.h"

#include <gmock/gmock.h>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "res/tools/pb/list_editors.h"
#include "support/model_dialog_test.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_model.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using enum ExaConstantNames;

namespace rules = id::pb_validations;

class PowerBuilderEditors : public ModelDialogTest {
 protected:
  void SetUp() override {
    CfgSwitches().pb_extensions = true;
    ASSERT_TRUE(PbTestModel(m));
    // The lists belong to the model, so the pointer can only be taken once PbTestModel has
    // prepared it.
    lists = PbListsOf(m.model);
    PbFormat& format = PbFormatNew(*lists);
    format.name = "cf_ORDERS_AMOUNT";
    format.text = "#,##0";
    format.flags = {};
    PbValidation& rule = PbValidationNew(*lists);
    rule.name = "V_POSITIVE";
    rule.rule = "@amount > 0";
    rule.flags = {};
    // A column and a domain share the format, so a rename has to reach both kinds of object.
    Set(amount, kPbFormatAttribute, "cf_ORDERS_AMOUNT");
    Set(money, kPbFormatAttribute, "cf_ORDERS_AMOUNT");
    Set(amount, kPbValidAttribute, "V_POSITIVE");
  }

  static void Set(DictObject& object, std::string_view attribute, std::string_view value) {
    ASSERT_TRUE(ExaSetValue(object, attribute, value, kLeave));
  }
  static std::string Get(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kLeave).value_or("?");
  }

  WindowDriver Formats() {
    return Open([this](Window owner) { return PbFormatEditor(owner, m.model); });
  }
  // The editor is opened for a column, and that column supplies the "@amount" placeholder it
  // offers.
  WindowDriver Rules() {
    return Open([this](Window owner) { return PbValidationEditor(owner, m.model, &amount); });
  }

  // Members are initialised in declaration order: the table must exist before its column is looked
  // up.
  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk", "AMOUNT numeric(10,2)"});
  DictColumn& amount = m.Column("ORDERS.AMOUNT");
  DictDomain& money = m.Domain("D_AMOUNT", "numeric(10,2)");
  PbLists* lists = nullptr;
};

TEST_F(PowerBuilderEditors, RenameAFormatForItsUsersAndNameANewOneAfterItsText) {
  const auto editor = Formats();
  const GridDriver grid = Grid(editor);
  EXPECT_EQ(grid.Cell(0, "U"), "x");
  grid.Edit(0, "Name", "F_AMOUNT");
  editor.Press("New");
  grid.Edit(1, "Display Format", "#,##0.00");
  // The new row still has no name, so its cell button copies the format text into it.
  grid.PressCellButton(1, "Name");
  EXPECT_EQ(grid.Cell(1, "Name"), "#,##0.00");
  EXPECT_EQ(grid.Cell(1, "Type"), "String");
  editor.Screenshot("pb_formats");
  editor.Press("OK");

  EXPECT_TRUE(accepted);
  // Neither object was touched by the test; OK rewrote the old name in both.
  EXPECT_EQ(Get(amount, kPbFormatAttribute), "F_AMOUNT");
  EXPECT_EQ(Get(money, kPbFormatAttribute), "F_AMOUNT");
  ASSERT_NE(PbFormatFind(*lists, "#,##0.00"), nullptr);
  EXPECT_EQ(PbFormatFind(*lists, "#,##0.00")->text, "#,##0.00");
  EXPECT_TRUE(ModelIsModified(m.model));
}

TEST_F(PowerBuilderEditors, RefuseARowWithoutANameOrWithAnotherRowsName) {
  const auto editor = Formats();
  const GridDriver grid = Grid(editor);
  editor.Press("New");
  grid.Edit(1, "Name", "cf_ORDERS_AMOUNT");
  editor.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("The same value (cf_ORDERS_AMOUNT) already exists"));
  // The duplicate is refused on OK and the editor stays open, so the row can still be corrected or
  // dropped.
  EXPECT_TRUE(editor.IsOpen());
  editor.Press("Cancel");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("cancel all the changes"));
  EXPECT_FALSE(accepted);
  EXPECT_EQ(PbFormats(*lists).size(), 1U);
}

TEST_F(PowerBuilderEditors, PutFunctionsAndTheColumnWhereTheRuleWasLeft) {
  const auto editor = Rules();
  EXPECT_EQ(editor.Control(rules::kColumn).Text(), "@amount");
  const auto rule = editor.Control(rules::kRule);
  rule.Fill("");
  // Moves the focus out of the rule and back, so the insertions must land where the caret was
  // left.
  editor.Control(rules::kMessage).Click();
  rule.Click();
  editor.Press("@amount");
  editor.Control(rules::kItems).Choose(">=");
  // Both pieces go in at the caret without added spaces: "" becomes "@amount", then "@amount>=".
  EXPECT_EQ(rule.Text(), "@amount>=");
  editor.Screenshot("pb_validations");
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  EXPECT_EQ(PbValidationFind(*lists, "V_POSITIVE")->rule, "@amount>=");
}

TEST_F(PowerBuilderEditors, ListTheUsersOfAFormatByCodeAndByName) {
  // Only the name changes and the code stays AMOUNT, which lets the two listings be told apart.
  amount.SetName("Amount");
  const auto editor = Formats();
  editor.Press("&Used by...");
  const auto users = app.Dialog();
  EXPECT_THAT(users.Control(id::pb_where_used::kUsers).Items(),
              ElementsAre(HasSubstr("D_AMOUNT"), HasSubstr("ORDERS.AMOUNT")));
  users.Press("&Names");
  EXPECT_THAT(users.Control(id::pb_where_used::kUsers).Items(),
              ElementsAre(HasSubstr("D_AMOUNT"), HasSubstr("ORDERS.Amount")));
  users.Screenshot("pb_where_used");
  users.Press("OK");
  editor.Press("Cancel");
}

}  // namespace
