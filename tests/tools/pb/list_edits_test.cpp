/*
 * Checks how a batch of edits to the PowerBuilder lists spreads through a model, without any
 * window. Tests put entries straight into the lists, store attribute values that refer to them,
 * and apply a batch in one call. Each edit pairs an existing entry, or null for a new one, with
 * its new fields, or nullopt to delete it. Afterwards the entry, the attribute values, the
 * definitions' defaults and the list of constants must agree. Two last tests cover the type texts
 * and the completion of a half-filled format row.
 */
#include "tools/pb/list_edits.h"

#include <gmock/gmock.h>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/model_builder.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_model.h"
#include "tools/type_class.h"

namespace {

using testing::UnorderedElementsAre;
using enum ExaConstantNames;

class PowerBuilderListEdits : public testing::Test {
 protected:
  PowerBuilderListEdits() {
    CfgSwitches().pb_extensions = true;
    // EXPECT is used because the fatal ASSERT macros return from the function, which a constructor
    // does not allow.
    EXPECT_TRUE(PbTestModel(m));
    lists = PbListsOf(m.model);
  }

  // Adds the entry directly, bypassing the edit functions, so a test starts from a list that no
  // edit has processed.
  PbFormat& Format(std::string_view name, std::string_view text) {
    PbFormat& format = PbFormatNew(*lists);
    format.name = name;
    format.text = text;
    format.flags = {};
    return format;
  }

  PbValidation& Validation(std::string_view name, std::string_view rule, std::string_view message) {
    PbValidation& validation = PbValidationNew(*lists);
    validation.name = name;
    validation.rule = rule;
    validation.message = message;
    validation.flags = {};
    return validation;
  }

  static void Set(DictObject& object, std::string_view attribute, std::string_view value) {
    ASSERT_TRUE(ExaSetValue(object, attribute, value, kLeave));
  }
  // "?" stands for no value at all, which keeps it distinct from a record that is stored but
  // empty.
  static std::string Get(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kLeave).value_or("?");
  }
  // The result of the search is dereferenced unchecked, so the attribute must have a definition
  // for that kind of object.
  ExaDef& Def(ObjClass kind, std::string_view attribute) {
    return *ExaDefFind(*ExaStoreOf(m.model), kind, attribute);
  }
  // Joins each constant as "name=value", so one comparison catches a rename that changed only one
  // of the two.
  std::vector<std::string> FormatConstants() {
    std::vector<std::string> names;
    for (const ExaConst* constant : ExaConstantsInList(*ExaStoreOf(m.model), kPbFormatList)) {
      names.push_back(constant->name + "=" + constant->value);
    }
    return names;
  }

  ModelBuilder m;
  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk", "AMOUNT numeric(10,2)", "NOTE char(20)"});
  DictColumn& amount = m.Column("ORDERS.AMOUNT");
  DictColumn& note = m.Column("ORDERS.NOTE");
  DictColumn& id = m.Column("ORDERS.ID");
  DictDomain& money = m.Domain("D_AMOUNT", "numeric(10,2)");
  PbLists* lists = nullptr;
};

TEST_F(PowerBuilderListEdits, CarryARenamedFormatIntoItsUsersTheDefaultAndTheConstants) {
  PbFormat& format = Format("cf_ORDERS_AMOUNT", "#,##0");
  Set(amount, kPbFormatAttribute, "cf_ORDERS_AMOUNT");
  Set(money, kPbFormatAttribute, "cf_ORDERS_AMOUNT");
  Set(amount, kPbFormatTextAttribute, "#,##0");
  // This column has the format's text but not its code, to show that the text is followed on its
  // own.
  Set(note, kPbFormatTextAttribute, "#,##0");
  // Columns without a record of their own read this default, so a rename that missed it would
  // leave them with a dead name.
  Def(ObjClass::kColumn, kPbFormatAttribute).default_value = "cf_ORDERS_AMOUNT";

  ASSERT_TRUE(PbFormatApplyEdits(
      m.model, {{&format, PbFormatFields{"F_AMOUNT", kToolTypeNumeric, "#,##0.00"}}}));

  EXPECT_EQ(format.name, "F_AMOUNT");
  EXPECT_EQ(format.text, "#,##0.00");
  EXPECT_EQ(Get(money, kPbFormatAttribute), "F_AMOUNT");
  EXPECT_EQ(Def(ObjClass::kColumn, kPbFormatAttribute).default_value, "F_AMOUNT");
  EXPECT_EQ(Get(id, kPbFormatAttribute), "F_AMOUNT");  // by the default
  // Every value that was the old text follows it.
  EXPECT_EQ(Get(amount, kPbFormatTextAttribute), "#,##0.00");
  EXPECT_EQ(Get(note, kPbFormatTextAttribute), "#,##0.00");
  EXPECT_THAT(FormatConstants(), UnorderedElementsAre("F_AMOUNT=F_AMOUNT"));
  EXPECT_TRUE(ModelIsModified(m.model));
}

// Applied one after the other, A to B and then B to C would carry the first column on to C. Each
// user has to be matched against the names from before the batch, so A ends as B and B as C.
TEST_F(PowerBuilderListEdits, RenameAllAtOnceSoThatAChainMovesEachUserOneStep) {
  PbFormat& a = Format("A", "0");
  PbFormat& b = Format("B", "0.0");
  Set(amount, kPbFormatAttribute, "A");
  Set(note, kPbFormatAttribute, "B");

  ASSERT_TRUE(PbFormatApplyEdits(m.model, {{&a, PbFormatFields{"B", kToolTypeNumeric, "0"}},
                                           {&b, PbFormatFields{"C", kToolTypeNumeric, "0.0"}}}));

  EXPECT_EQ(Get(amount, kPbFormatAttribute), "B");
  EXPECT_EQ(Get(note, kPbFormatAttribute), "C");
  EXPECT_THAT(FormatConstants(), UnorderedElementsAre("B=B", "C=C"));
}

TEST_F(PowerBuilderListEdits, DeleteBeforeAddingSoThatANewEntryOfTheSameNameStays) {
  PbFormat& old = Format("X", "0");
  Set(amount, kPbFormatAttribute, "X");
  Set(amount, kPbFormatTextAttribute, "0");

  // The addition comes first in the batch on purpose: if edits ran in the order given, deleting
  // "X" could also take the new "X" or its constant away.
  ASSERT_TRUE(PbFormatApplyEdits(
      m.model, {{nullptr, PbFormatFields{"X", kToolTypeNumeric, "00"}}, {&old, std::nullopt}}));

  const PbFormat* kept = PbFormatFind(*lists, "X");
  ASSERT_NE(kept, nullptr);
  // The entry found must be the added one, not the old one brought back with new text.
  EXPECT_NE(kept, &old);
  EXPECT_EQ(kept->text, "00");
  // A deleted entry is flagged and not freed, so the reference can still be read here.
  EXPECT_TRUE(old.flags.Has(ObjFlag::kDeleted));
  // The records stay, empty, for the users not to fall back to the defaults.
  EXPECT_EQ(Get(amount, kPbFormatAttribute), "");
  EXPECT_EQ(Get(amount, kPbFormatTextAttribute), "");
  EXPECT_THAT(FormatConstants(), UnorderedElementsAre("X=X"));
}

TEST_F(PowerBuilderListEdits, AddingAnEntryLeavesEveryValueAsItWas) {
  // An added entry has no old name or text. Were that treated as an empty old value, this empty
  // record would match and wrongly become "N".
  Set(amount, kPbFormatAttribute, "");
  Set(note, kPbFormatTextAttribute, "0");

  ASSERT_TRUE(PbFormatApplyEdits(m.model, {{nullptr, PbFormatFields{"N", kToolTypeDate, "N"}}}));

  EXPECT_EQ(Get(amount, kPbFormatAttribute), "");
  EXPECT_EQ(Get(note, kPbFormatTextAttribute), "0");
  EXPECT_EQ(PbFormatFind(*lists, "N")->type, kToolTypeDate);
}

// An empty old message matches every object that has none, so replacing by value alone would
// spread "Too small" everywhere. Only the column whose rule is V_POS may receive it; the other
// columns and the default stay empty.
TEST_F(PowerBuilderListEdits, GiveAnEmptyMessageOnlyToTheUsersOfItsRule) {
  PbValidation& positive = Validation("V_POS", "@col > 0", "");
  Set(amount, kPbValidAttribute, "V_POS");
  Set(note, kPbValidMsgAttribute, "");
  Def(ObjClass::kColumn, kPbValidMsgAttribute).default_value = "";

  ASSERT_TRUE(PbValidationApplyEdits(
      m.model,
      {{&positive, PbValidationFields{"V_POS", kToolTypeNumeric, "@col  >   0", "Too small"}}}));

  // Runs of blanks are reduced to one, so "@col  >   0" is stored as the rule it already was.
  EXPECT_EQ(positive.rule, "@col > 0");
  EXPECT_EQ(Get(amount, kPbValidMsgAttribute), "Too small");
  EXPECT_EQ(Get(note, kPbValidMsgAttribute), "");
  EXPECT_EQ(Get(id, kPbValidMsgAttribute), "");
  EXPECT_EQ(Def(ObjClass::kColumn, kPbValidMsgAttribute).default_value, "");
}

TEST_F(PowerBuilderListEdits, EmptyADeletedRuleOutOfItsUsers) {
  PbValidation& positive = Validation("V_POS", "@col > 0", "Too small");
  Set(amount, kPbValidAttribute, "V_POS");
  Set(amount, kPbValidTextAttribute, "@col > 0");
  Set(amount, kPbValidMsgAttribute, "Too small");

  // Deleting has to clear the code, the rule text and the message together, or the column would
  // keep checking by a rule that is gone.
  ASSERT_TRUE(PbValidationApplyEdits(m.model, {{&positive, std::nullopt}}));

  EXPECT_EQ(Get(amount, kPbValidAttribute), "");
  EXPECT_EQ(Get(amount, kPbValidTextAttribute), "");
  EXPECT_EQ(Get(amount, kPbValidMsgAttribute), "");
  EXPECT_EQ(PbValidationFind(*lists, "V_POS"), nullptr);
}

TEST(PowerBuilderTypeTexts, GoBothWays) {
  EXPECT_EQ(PbTypeText(kToolTypeDateTime), "Datetime");
  // An unknown code falls back to the text for characters, and an unknown text below falls back to
  // the character code.
  EXPECT_EQ(PbTypeText(99), "String");
  // Texts are matched without regard to case, as "number" and "TIME" show.
  EXPECT_EQ(PbTypeCode("number"), kToolTypeNumeric);
  EXPECT_EQ(PbTypeCode("TIME"), kToolTypeTime);
  EXPECT_EQ(PbTypeCode("Whatever"), kToolTypeCharacter);
}

TEST(PowerBuilderFormatRows, FillTheNameOrTheFormatFromTheOther) {
  std::string name;
  std::string text = "#,##0.00";
  EXPECT_TRUE(PbFormatCompleteRow(name, text));
  EXPECT_EQ(name, "#,##0.00");
  name = "N";
  text.clear();
  EXPECT_TRUE(PbFormatCompleteRow(name, text));
  EXPECT_EQ(text, "N");
  // With both filled there is nothing to complete, and the result says that the row did not
  // change.
  EXPECT_FALSE(PbFormatCompleteRow(name, text));
  std::string long_text(40, '0');
  name.clear();
  EXPECT_TRUE(PbFormatCompleteRow(name, long_text));
  // A name made from a text is cut to 30 characters, here from 40 zeros.
  EXPECT_EQ(name.size(), 30U);
}

}  // namespace
