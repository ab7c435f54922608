/*
 * Tests the text form of code tables, lines of a data value, a tab and a display value, and its
 * conversion to pairs and back. It also covers the default taken from a column's list of values,
 * the search for repeated values, and the choosing and joining of edit masks.
 */
#include "tools/pb/code_tables.h"

#include <gmock/gmock.h>

#include "foundation/text_vars.h"
#include "res/tools/pb/list_editors.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::FieldsAre;

// In the text the data value comes first, in the result the display value. Blanks round a value
// are dropped, a run of tabs separates like one, and a third field is ignored. A line with a
// single value uses it for both, even behind a leading tab.
TEST(PowerBuilderCodeTables, SplitALineIntoItsDataAndDisplayValues) {
  struct Case {
    const char* line;
    const char* display;
    const char* data;
  } cases[] = {
      {"R\tRed", "Red", "R"},
      {" R \t\t  Red \tignored", "Red", "R"},
      {"1", "1", "1"},
      {"\tOne", "One", "One"},
  };
  for (const Case& c : cases) {
    EXPECT_THAT(PbCodeTableSplitLine(c.line), FieldsAre(c.display, c.data)) << c.line;
  }
}

TEST(PowerBuilderCodeTables, GoBetweenTextAndPairsWithoutEmptyLines) {
  const auto pairs = PbCodeTableToPairs("\r\nR\tRed\r\n\r\nG\tGreen");
  EXPECT_THAT(pairs, ElementsAre(FieldsAre("Red", "R"), FieldsAre("Green", "G")));
  // Going back to text also trims, and a pair without a display value shows its data, so {"", "G"}
  // becomes "G\tG". Lines are parted by a line break, with none after the last.
  EXPECT_EQ(PbCodeTableFromPairs({{" Red ", "R"}, {"", "G"}}), "R\tRed\r\nG\tG");
  EXPECT_EQ(PbCodeTableFromPairs({}), "");
}

TEST(PowerBuilderCodeTables, FindTheValueThatAnotherPairHasAlready) {
  const std::vector<PbCodePair> pairs = {{"Red", "R"}, {"Rouge", "R"}, {"Green", "G"}};
  // The second pair shares its data "R" with the first and gives 1. The last call shares the
  // display value "Red" and gives 0. The pair "Green" is itself in the list and gives nothing, so
  // a pair does not repeat itself.
  EXPECT_EQ(PbCodePairRepeated(pairs, pairs[1]), 1);
  EXPECT_EQ(PbCodePairRepeated(pairs, pairs[2]), std::nullopt);
  EXPECT_EQ(PbCodePairRepeated({{"Red", "X"}}, PbCodePair{"Red", "R"}), 0);
}

TEST(PowerBuilderCodeTables, StartFromTheListOfValuesOfTheObject) {
  ModelBuilder m;
  m.Table("ORDERS", {"STATE char(1)"});
  DictColumn& state = m.Column("ORDERS.STATE");
  state.checks.values = "1\tOne\r\n2\tTwo";
  EXPECT_THAT(PbCodeTableToPairs(PbCodeTableDefault(&state)),
              ElementsAre(FieldsAre("One", "1"), FieldsAre("Two", "2")));
  EXPECT_EQ(PbCodeTableDefault(nullptr), "");
}

TEST(PowerBuilderMasks, ComeFromTheListOfTheirTypeAndFitTheirLength) {
  EXPECT_EQ(PbMaskListId("date"), long_str::kPbDateMasks);
  EXPECT_EQ(PbMaskListId(""), long_str::kPbStringMasks);
  const std::string numbers = StrLoadLongRes(PbMaskListId("Number"));
  EXPECT_EQ(PbMaskListPick(numbers, 1), "#####");
  EXPECT_EQ(PbMaskListPick(numbers, 99), std::nullopt);

  // The joined mask holds 254 characters. Room is made by cutting the end of the old text, 250
  // down to 234, while the 20 added characters stay whole.
  const std::string mask = PbMaskAppend(std::string(250, 'a'), std::string(20, 'b'));
  EXPECT_EQ(mask, std::string(234, 'a') + std::string(20, 'b'));
  EXPECT_EQ(PbMaskAppend("##", "/##"), "##/##");
}

}  // namespace
