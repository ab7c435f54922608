/*
 * Checks the lists of display formats, validation rules and edit styles that a model carries with
 * its extended attributes. A column or domain whose attribute holds the default value can be given
 * an entry of its own, built from its checks and rules; the attribute then names that entry, and a
 * refresh updates or removes it when its source changes. Entries also appear as constants in the
 * attribute store. The tests walk these links from both ends: the entry in the list and the
 * attribute value on the object.
 */
#include "tools/pb/pb_lists.h"

#include <gmock/gmock.h>

#include "dbms/sql/check_expr.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/model_builder.h"
#include "tools/pb/default_entries.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_model.h"

namespace {

using testing::ElementsAre;
using testing::Pair;
using enum ExaConstantNames;

class PowerBuilderLists : public testing::Test {
 protected:
  // The member initialisers run before this body, so CUSTOMER and AMOUNT already exist when the
  // attribute definitions are loaded.
  PowerBuilderLists() {
    CfgSwitches().pb_extensions = true;
    EXPECT_TRUE(PbTestModel(m));
  }

  // A value that can not be read shows as "?", which keeps it apart from the empty string, a valid
  // result in the tests below.
  std::string FormatCode(const DictObject& object) {
    return ExaGetValue(object, kPbFormatAttribute, kLeave).value_or("?");
  }

  ModelBuilder m;
  DictTable& customer =
      m.Table("CUSTOMER", {"ID INTEGER pk", "BIRTH_DATE date", "NAME varchar(30)"});
  DictColumn& birth_date = m.Column("CUSTOMER.BIRTH_DATE");
  DictColumn& name = m.Column("CUSTOMER.NAME");
  DictDomain& amount = m.Domain("AMOUNT", "numeric(10,2)");
};

// Nothing here loads powerbld.exa by name, so the definitions must come through ExaLoadDefinitions
// alone.
TEST(PowerBuilderAttributes, ComeFromTheirOwnFileIntoNewModels) {
  CfgSwitches().pb_extensions = true;
  ModelBuilder m;
  ExaCreateModelSet(m.model);
  // Cleared first, so that the check at the end tells whether loading the definitions marks the
  // model as modified.
  ModelSetModified(m.model, false);
  ExaLoadDefinitions({}, m.model);
  const ExaStore& store = *ExaStoreOf(m.model);
  for (ObjClass kind : {ObjClass::kColumn, ObjClass::kDomain}) {
    const ExaDef* format = ExaDefFind(store, kind, kPbFormatAttribute);
    ASSERT_NE(format, nullptr);
    EXPECT_EQ(format->type, kPbFormatList);
    EXPECT_EQ(ExaDefFind(store, kind, kPbEditAttribute)->type, kPbEditList);
  }
  EXPECT_NE(ExaDefFind(store, ObjClass::kTable, "PB_DataFont"), nullptr);
  EXPECT_FALSE(ModelIsModified(m.model));
  // Where the program found the file is not where the user keeps attribute files.
  EXPECT_EQ(ProfAppReadString("ExaPath"), "");
}

// The lists live and die with the attribute set, and a new set starts with empty ones. Ask
// PbListsOf again after either step instead of keeping the old pointer.
TEST_F(PowerBuilderLists, ComeAndGoWithTheExtendedAttributes) {
  ASSERT_NE(PbListsOf(m.model), nullptr);
  PbFormatNew(*PbListsOf(m.model)).name = "kept";
  ModelDelete(m.model);
  EXPECT_EQ(PbListsOf(m.model), nullptr);
  ExaCreateModelSet(m.model);
  ASSERT_NE(PbListsOf(m.model), nullptr);
  EXPECT_TRUE(PbFormats(*PbListsOf(m.model)).empty());
}

TEST_F(PowerBuilderLists, GiveAColumnADisplayFormatOfItsOwn) {
  EXPECT_EQ(FormatCode(birth_date), kPbDefaultValue);
  // Without a format text nothing is made, and the attribute goes on asking for the default.
  EXPECT_EQ(PbFormatMakeDefault(birth_date), nullptr);  // it has no format text yet
  EXPECT_EQ(FormatCode(birth_date), kPbDefaultValue);

  birth_date.checks.format = "dd/mm/yyyy";
  PbFormat* format = PbFormatMakeDefault(birth_date);
  ASSERT_NE(format, nullptr);
  // The name is put together from a prefix and the codes: cf_, then CUSTOMER, an underscore and
  // BIRTH_DATE. A domain's validation rule has dr_ and the domain's code.
  EXPECT_EQ(format->name, "cf_CUSTOMER_BIRTH_DATE");
  EXPECT_EQ(format->text, "dd/mm/yyyy");
  EXPECT_EQ(format->type, 82);
  EXPECT_EQ(format->owner, birth_date.persistent_id);
  EXPECT_EQ(FormatCode(birth_date), "cf_CUSTOMER_BIRTH_DATE");
  // The entry must also exist as a constant of the format list, because the attribute refers to it
  // by that name.
  const ExaConst* constant =
      ExaConstFind(*ExaStoreOf(m.model), "cf_CUSTOMER_BIRTH_DATE", kPbFormatList);
  ASSERT_NE(constant, nullptr);
  EXPECT_EQ(constant->value, "cf_CUSTOMER_BIRTH_DATE");
  EXPECT_EQ(PbDefaultValidationName(amount), "dr_AMOUNT");

  // Another column that names the entry keeps it, and loses it with its owner's format.
  ExaSetValue(name, kPbFormatAttribute, "cf_CUSTOMER_BIRTH_DATE", kTranslate);
  birth_date.checks.format = "yyyy-mm-dd";
  // The refresh changes the entry in place and returns the same object, so pointers to it hold as
  // long as a format text remains.
  EXPECT_EQ(PbFormatRefreshDefault(birth_date), format);
  EXPECT_EQ(format->text, "yyyy-mm-dd");
  birth_date.checks.format.clear();
  // With the text gone the entry is removed, and the pointer in format must not be used from here
  // on.
  EXPECT_EQ(PbFormatRefreshDefault(birth_date), nullptr);
  EXPECT_TRUE(PbFormats(*PbListsOf(m.model)).empty());
  // The owner goes back to asking for its default, while the other column, which had named the
  // entry outright, is left with no value.
  EXPECT_EQ(FormatCode(birth_date), kPbDefaultValue);
  EXPECT_EQ(FormatCode(name), "");
}

TEST_F(PowerBuilderLists, LeaveAnEntryThatAnotherColumnNamesItself) {
  PbLists& lists = *PbListsOf(m.model);
  PbFormat& taken = PbFormatNew(lists);
  // This is the very name that BIRTH_DATE's default would get, but the entry has no owner and NAME
  // refers to it. Making the default must then refuse, or it would overwrite a format that someone
  // else uses.
  taken.name = "cf_CUSTOMER_BIRTH_DATE";
  taken.text = "mine";
  ExaSetValue(name, kPbFormatAttribute, taken.name, kTranslate);
  birth_date.checks.format = "dd/mm/yyyy";
  EXPECT_EQ(PbFormatMakeDefault(birth_date), nullptr);
  EXPECT_EQ(taken.text, "mine");
  EXPECT_EQ(FormatCode(birth_date), kPbDefaultValue);
}

TEST_F(PowerBuilderLists, DeleteAStoredEntryByFlaggingIt) {
  PbLists& lists = *PbListsOf(m.model);
  PbFormat& stored = PbFormatNew(lists);
  // A new entry carries kNew. Replacing that with kModified makes it look like one already stored,
  // whose deletion still has to be recorded.
  stored.flags = ObjFlag::kModified;
  PbFormatNew(lists);
  PbFormatDelete(lists, stored);
  EXPECT_EQ(PbFormats(lists).size(), 1u);
  EXPECT_EQ(PbFormats(lists, Deleted::kInclude).size(), 2u);
  // The one entry still listed is new, so it is dropped outright. What remains in the vector is
  // the flagged one.
  PbFormatDelete(lists, *PbFormats(lists)[0]);
  EXPECT_EQ(lists.formats.size(), 1u);
}

TEST_F(PowerBuilderLists, DrawIdsAfterTheHighestStoredOne) {
  PbLists& lists = *PbListsOf(m.model);
  PbValidationSetId(PbValidationNew(lists), 7);
  PbValidationSetId(PbValidationNew(lists), 3);
  // The highest id held is 7, so the next is 8; the lower id set after it does not pull the
  // numbering back.
  EXPECT_EQ(PbValidationNew(lists).id, 8);
}

TEST_F(PowerBuilderLists, BuildTheBoundsOfAValidationRule) {
  amount.checks.minimum = "0";
  amount.checks.maximum = "100";
  // Bounds of a numeric type stand bare, those of a character type are quoted. A missing bound
  // takes its half and the "and" with it.
  EXPECT_EQ(PbBuildMinMaxRule(amount), "@column >= 0 and @column <= 100");
  amount.data_type = "varchar(10)";
  EXPECT_EQ(PbBuildMinMaxRule(amount), "@column >= '0' and @column <= '100'");
  amount.data_type = "integer";
  amount.checks.minimum.clear();
  EXPECT_EQ(PbBuildMinMaxRule(amount), "@column <= 100");
  amount.checks.maximum.clear();
  EXPECT_EQ(PbBuildMinMaxRule(amount), "");

  // The client form of the check begins with them, and the domain's own rule follows its bounds.
  amount.checks.maximum = "100";
  amount.checks.client_rule = "@column <> 13";
  EXPECT_EQ(GenCheckExpr(amount, CheckForm::kClient, OwnExpression::kWith),
            "@column <= 100\r\n@column <> 13");
  PbValidation* rule = PbValidationMakeDefault(amount);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->name, "dr_AMOUNT");
  // The expression keeps the two parts on separate lines, but the entry holds them on one, with a
  // space in place of the line break.
  EXPECT_EQ(rule->rule, "@column <= 100 @column <> 13");
  CfgSwitches().pb_extensions = false;
  // With the extensions off, the client form leaves the bounds out and keeps only the domain's own
  // rule.
  EXPECT_EQ(GenCheckExpr(amount, CheckForm::kClient, OwnExpression::kWith), "@column <> 13");
}

TEST_F(PowerBuilderLists, FollowTheValidationRulesOfTheirOwners) {
  DictRule& positive = m.Rule("POSITIVE", {&amount});
  positive.type = RuleType::kValidation;
  positive.client_expression = "@column > 0";
  PbValidation* rule = PbValidationMakeDefault(amount);
  ASSERT_NE(rule, nullptr);
  EXPECT_EQ(rule->rule, "@column > 0");
  positive.client_expression = "@column > 1";
  // The list may hold objects without an entry, such as birth_date. The domain's entry is updated
  // in place, so the pointer taken above still reads the new text.
  PbRefreshRuleDefaultsOfList({&amount, &birth_date});
  EXPECT_EQ(rule->rule, "@column > 1");
  // Without a rule the entry is gone, and the domain asks for its default again.
  positive.type = RuleType::kFact;
  PbRefreshRuleDefaultsOfList({&amount});
  EXPECT_TRUE(PbValidations(*PbListsOf(m.model)).empty());
  EXPECT_EQ(ExaGetValue(amount, kPbValidAttribute, kLeave), kPbDefaultValue);
}

// Gives the rows of one style as pairs of sequence and edit text, in list order.
std::vector<std::pair<int, std::string>> RowsOf(const PbLists& lists, std::string_view name) {
  std::vector<std::pair<int, std::string>> rows;
  for (const PbEditStyle* row : PbEditStyles(lists)) {
    if (row->name == name) rows.emplace_back(row->sequence, row->edit);
  }
  return rows;
}

TEST_F(PowerBuilderLists, CarryTheCodeTableOfAnEditStyleBothWays) {
  PbLists& lists = *PbListsOf(m.model);
  const auto add_row = [&](std::string_view name, int kind, int sequence, std::string_view edit) {
    PbEditStyle& row = PbEditStyleNew(lists);
    row.name = name;
    row.type = kind;
    row.sequence = sequence;
    row.edit = edit;
    return &row;
  };
  // Row 1 is the head of the style and holds no code. The code table starts at row 2, with shown
  // text in the even rows and data values in the odd ones.
  add_row("colours", kPbEditDropDownList, 1, "");
  for (int k = 2; const char* edit : {"A", "1", "B", "2", "C"}) {
    add_row("colours", kPbEditDropDownList, k++, edit);
  }
  const std::string table = PbEditStyleCodeTableText(lists, "colours");
  // Each line puts the value before the shown text: rows 2 and 3, A and 1, become 1, a tab and A.
  // Row 6 has no value after it, so C stands alone without a tab.
  EXPECT_EQ(table, "\r\n1\tA\r\n2\tB\r\nC");

  PbEditStyle* head = add_row("copy", kPbEditDropDownList, 1, "");
  EXPECT_EQ(PbEditStyleRowsFromCodeTable(lists, *head, table), 4);
  // A last line without a tab has no shown text.
  EXPECT_THAT(RowsOf(lists, "copy"),
              ElementsAre(Pair(1, ""), Pair(2, "A"), Pair(3, "1"), Pair(4, "B"), Pair(5, "2"),
                          Pair(6, ""), Pair(7, "C")));
  // A check box has no code table, even with a second row that holds a value.
  add_row("tick", kPbEditCheckBox, 1, "");
  add_row("tick", kPbEditCheckBox, 2, "Y");
  EXPECT_EQ(PbEditStyleCodeTableText(lists, "tick"), "");

  PbEditStyleSyncConstants(*ExaStoreOf(m.model), lists);
  // The constants follow names and not rows: colours, copy and tick give three, however many rows
  // each has.
  EXPECT_EQ(ExaConstantsInList(*ExaStoreOf(m.model), kPbEditList).size(), 3u);
  PbEditStyleDeleteByName(lists, "tick");
  PbEditStyleSyncConstants(*ExaStoreOf(m.model), lists);
  EXPECT_EQ(ExaConstFind(*ExaStoreOf(m.model), "tick", kPbEditList), nullptr);
}

}  // namespace
