/*
 * Checks how PowerBuilder edit styles are stored as numbered rows in the model's lists and read
 * back into a set of fields. The tests hand batches of edits to PbEditStyleApplyEdits, then
 * compare the raw rows, the fields read from the head row, or the constants of the attribute's
 * value list. An edit pairs a row with fields: a null row adds a style, a row with fields changes
 * it, and a row without fields deletes it. The last two tests also set the attribute on columns,
 * to see what renaming or deleting a style does to its users.
 */
#include "tools/pb/edit_styles.h"

#include <gmock/gmock.h>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/model_builder.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_model.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;
using enum ExaConstantNames;
using namespace pb_edit;

class PowerBuilderEditStyles : public testing::Test {
 protected:
  PowerBuilderEditStyles() {
    // The switch is set before the model is prepared, and the lists are fetched only after
    // PbTestModel. The table and its columns exist by then, since member initialisers run before
    // this body.
    CfgSwitches().pb_extensions = true;
    EXPECT_TRUE(PbTestModel(m));
    lists = PbListsOf(m.model);
  }

  // Each row as "sequence:edit|reserved".
  std::vector<std::string> Rows(std::string_view name) {
    std::vector<std::string> rows;
    // Rows of other styles are skipped but the order of PbEditStyles is kept, so ElementsAre on
    // the result checks the order of the rows as well as their text.
    for (const PbEditStyle* row : PbEditStyles(*lists)) {
      if (row->name != name) continue;
      rows.push_back(std::to_string(row->sequence) + ":" + row->edit + "|" + row->reserved);
    }
    return rows;
  }

  // Adds the fields as a new style and reads them back out of the stored rows. The result has one
  // row for each edit in the batch, so at(0) belongs to the single edit made here.
  PbEditStyleFields Stored(PbEditStyleFields fields) {
    const auto written = PbEditStyleApplyEdits(m.model, {{nullptr, fields}});
    EXPECT_TRUE(written.has_value());
    return PbEditStyleRead(*lists, *written->at(0));
  }

  std::vector<std::string> EditConstants() {
    std::vector<std::string> names;
    for (const ExaConst* constant : ExaConstantsInList(*ExaStoreOf(m.model), kPbEditList)) {
      names.push_back(constant->name);
    }
    return names;
  }

  // Must stay ahead of the references below, which are initialised from it in order of
  // declaration.
  ModelBuilder m;
  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk", "STATE char(1)", "KIND char(1)"});
  DictColumn& state = m.Column("ORDERS.STATE");
  DictColumn& kind = m.Column("ORDERS.KIND");
  PbLists* lists = nullptr;
};

// Each line of the code table becomes two rows, the displayed text first and the data value
// second: "R\tRed" gives "2:Red" and "3:R". The table is passed without a leading line break but
// comes back with one before every line, the first included.
TEST_F(PowerBuilderEditStyles, StoreADropDownListWithItsCodeTableAfterTheHead) {
  const PbEditStyleFields read = Stored({.name = "COLOURS",
                                         .kind = kPbEditDropDownList,
                                         .options = kListSorted | kListUpper,
                                         .text = "12",
                                         .accelerator = "c",
                                         .code_table = "R\tRed\r\nG\tGreen"});
  EXPECT_THAT(Rows("COLOURS"), ElementsAre("1:12|c", "2:Red|", "3:R|", "4:Green|", "5:G|"));
  EXPECT_EQ(PbEditStyleFind(*lists, "COLOURS")->flag, 0x02U | kListSorted | kListUpper);
  EXPECT_EQ(read.code_table, "\r\nR\tRed\r\nG\tGreen");
  EXPECT_EQ(PbEditCaseText(read.kind, read.options), "UPPER");
  EXPECT_EQ(read.text, "12");
}

// The same fields are stored twice under different names. Without kCheckThreeStates the "?" is
// dropped and three rows remain; with it a fourth row appears and the value can be read back.
TEST_F(PowerBuilderEditStyles, StoreTheThirdStateOfACheckBoxOnlyWithThreeStates) {
  PbEditStyleFields box{.name = "YES_NO",
                        .kind = kPbEditCheckBox,
                        .text = "Paid",
                        .checked = "Y",
                        .unchecked = "N",
                        .third_state = "?"};
  Stored(box);
  EXPECT_THAT(Rows("YES_NO"), ElementsAre("1:Paid|", "2:Y|", "3:N|"));
  box.name = "MAYBE";
  box.options = kCheckThreeStates;
  EXPECT_EQ(Stored(box).third_state, "?");
  EXPECT_THAT(Rows("MAYBE"), ElementsAre("1:Paid|", "2:Y|", "3:N|", "4:?|"));
}

// The head row's reserved text is two digits followed by the accelerator, "11q" here. The spin
// takes a second row, with minimum and maximum joined by a tilde as "0~10" and the increment in
// reserved.
TEST_F(PowerBuilderEditStyles, KeepTheSpinOfAnEditMaskThatIsNotAString) {
  const PbEditStyleFields read = Stored({.name = "QTY",
                                         .kind = kPbEditMask,
                                         .options = kMaskSpin,
                                         .text = "##",
                                         .accelerator = "q",
                                         .mask_type = "Number",
                                         .increment = "5",
                                         .minimum = "0",
                                         .maximum = "10",
                                         .focus_rectangle = true});
  EXPECT_THAT(Rows("QTY"), ElementsAre("1:##|11q", "2:0~10|5"));
  EXPECT_EQ(read.mask_type, "Number");
  EXPECT_EQ(read.increment, "5");
  EXPECT_EQ(read.minimum, "0");
  EXPECT_EQ(read.maximum, "10");
  EXPECT_EQ(read.accelerator, "q");
  EXPECT_TRUE(read.focus_rectangle);

  // A string mask cannot spin: the second row is left out in spite of the increment, and the
  // option itself is cleared, so reading the style back does not show a spin that has no row.
  const PbEditStyleFields text = Stored({.name = "CODE",
                                         .kind = kPbEditMask,
                                         .options = kMaskSpin,
                                         .text = "XX",
                                         .mask_type = "String",
                                         .increment = "1"});
  EXPECT_THAT(Rows("CODE"), ElementsAre("1:XX|00"));
  EXPECT_EQ(text.options & kMaskSpin, 0U);
}

TEST_F(PowerBuilderEditStyles, ReadEveryKindBackAsItWasWritten) {
  // The code tables start with a line break because that is the form reading returns; without it
  // the comparison of code_table below would fail although the rows were right.
  const std::vector<PbEditStyleFields> cases = {
      {.name = "D",
       .kind = kPbEditDropDownDataWindow,
       .options = kDddwLower | kDddwAllowEdit,
       .text = "d_states",
       .accelerator = "s",
       .limit = "8",
       .data_column = "code",
       .display_column = "label",
       .width = "100"},
      {.name = "R",
       .kind = kPbEditRadioButtons,
       .options = kRadio3d,
       .text = "2",
       .code_table = "\r\n1\tOne\r\n2\tTwo"},
      {.name = "E",
       .kind = kPbEditEdit,
       .options = kEditCodeTable | kEditLower,
       .text = "10",
       .accelerator = "e",
       .focus_rectangle = true,
       .display_format = "###",
       .code_table = "\r\nA\tAlpha"},
  };
  for (const PbEditStyleFields& fields : cases) {
    const PbEditStyleFields read = Stored(fields);
    EXPECT_EQ(read.options, fields.options) << fields.name;
    EXPECT_EQ(read.text, fields.text) << fields.name;
    EXPECT_EQ(read.accelerator, fields.accelerator) << fields.name;
    EXPECT_EQ(read.limit, fields.limit) << fields.name;
    EXPECT_EQ(read.data_column, fields.data_column) << fields.name;
    EXPECT_EQ(read.display_column, fields.display_column) << fields.name;
    EXPECT_EQ(read.width, fields.width) << fields.name;
    EXPECT_EQ(read.display_format, fields.display_format) << fields.name;
    EXPECT_EQ(read.focus_rectangle, fields.focus_rectangle) << fields.name;
    EXPECT_EQ(read.code_table, fields.code_table) << fields.name;
  }
  EXPECT_EQ(PbEditCaseText(kPbEditDropDownDataWindow, kDddwLower), "lower");
  // Choosing a case replaces the earlier one: lower is cleared when upper is set, and "Any" clears
  // both bits.
  EXPECT_EQ(PbEditWithCase(kPbEditDropDownDataWindow, kDddwLower, "UPPER"), kDddwUpper);
  EXPECT_EQ(PbEditWithCase(kPbEditEdit, kEditUpper | kEditLower, "Any"), 0U);
}

TEST_F(PowerBuilderEditStyles, SwapTwoNamesWithoutLosingEitherStyleOrItsUsers) {
  // The stored rows come back in the order of the edits, so at(0) is A and at(1) is B. They serve
  // as handles for the second batch.
  const auto first = PbEditStyleApplyEdits(
      m.model, {{nullptr, PbEditStyleFields{.name = "A", .kind = kPbEditEdit, .text = "1"}},
                {nullptr, PbEditStyleFields{.name = "B", .kind = kPbEditEdit, .text = "2"}}});
  ASSERT_TRUE(ExaSetValue(state, kPbEditAttribute, "A", kLeave));
  ASSERT_TRUE(ExaSetValue(kind, kPbEditAttribute, "B", kLeave));
  PbEditStyleFields a = PbEditStyleRead(*lists, *first->at(0));
  PbEditStyleFields b = PbEditStyleRead(*lists, *first->at(1));
  std::swap(a.name, b.name);

  // Both renames go in one batch, since taken one after the other the first would meet a style
  // that still has the name. Afterwards the text "1" is found under B, and the column that used A
  // now says B, so users follow their style and not the name.
  ASSERT_TRUE(PbEditStyleApplyEdits(m.model, {{first->at(0), a}, {first->at(1), b}}));

  EXPECT_EQ(PbEditStyleFind(*lists, "B")->edit, "1");
  EXPECT_EQ(PbEditStyleFind(*lists, "A")->edit, "2");
  EXPECT_THAT(Rows("A"), ElementsAre("1:2|", "2:|0"));
  EXPECT_EQ(ExaGetValue(state, kPbEditAttribute, kLeave), "B");
  EXPECT_EQ(ExaGetValue(kind, kPbEditAttribute, kLeave), "A");
  EXPECT_THAT(EditConstants(), UnorderedElementsAre("A", "B"));
}

TEST_F(PowerBuilderEditStyles, DeleteAUsedStyleBeforeAddingOneOfTheSameName) {
  const auto first = PbEditStyleApplyEdits(
      m.model, {{nullptr, PbEditStyleFields{.name = "X", .kind = kPbEditCheckBox}}});
  ASSERT_TRUE(ExaSetValue(state, kPbEditAttribute, "X", kLeave));

  // The addition stands before the deletion in the batch, yet the deletion has to take effect
  // first, or two styles would be called X. STATE used the old check box and must not end up
  // attached to the new radio buttons merely because the name is the same. The value list keeps a
  // single X.
  ASSERT_TRUE(PbEditStyleApplyEdits(
      m.model, {{nullptr, PbEditStyleFields{.name = "X", .kind = kPbEditRadioButtons, .text = "3"}},
                {first->at(0), std::nullopt}}));

  ASSERT_NE(PbEditStyleFind(*lists, "X"), nullptr);
  EXPECT_EQ(PbEditStyleFind(*lists, "X")->type, kPbEditRadioButtons);
  EXPECT_THAT(Rows("X"), ElementsAre("1:3|"));
  EXPECT_EQ(ExaGetValue(state, kPbEditAttribute, kLeave), "");
  EXPECT_THAT(EditConstants(), ElementsAre("X"));
}

}  // namespace
