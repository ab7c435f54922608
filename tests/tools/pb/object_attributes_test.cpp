/*
 * Checks the layer below the attribute dialogs: an object's attributes are read into a plain
 * structure, changed there and stored back. Reading and storing both normalise values, and storing
 * may also create a format entry or change the columns of a domain. The tests compare the raw
 * stored values with what was put in the structure.
 */
#include "tools/pb/object_attributes.h"

#include <gmock/gmock.h>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/model_builder.h"
#include "tools/pb/list_edits.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_model.h"

namespace {

using enum ExaConstantNames;

class PowerBuilderObjectAttributes : public testing::Test {
 protected:
  PowerBuilderObjectAttributes() {
    CfgSwitches().pb_extensions = true;
    EXPECT_TRUE(PbTestModel(m));
  }

  static std::string Get(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kLeave).value_or("?");
  }

  ModelBuilder m;
  // The domain must be created before the table, whose AMOUNT column names it.
  DictDomain& money = m.Domain("D_AMOUNT", "numeric(10,2)");
  DictTable& orders =
      m.Table("ORDERS", {"ID INTEGER pk", "AMOUNT numeric(10,2) domain=D_AMOUNT", "NOTE char(10)"});
  DictColumn& amount = m.Column("ORDERS.AMOUNT");
  DictColumn& note = m.Column("ORDERS.NOTE");
};

TEST_F(PowerBuilderObjectAttributes, GiveAColumnItsOwnFormatForDefault) {
  amount.checks.format = "#,##0";
  PbObjectAttributes attributes = PbObjectAttributesRead(amount);
  attributes.format_code = kPbDefaultValue;
  PbObjectAttributesStore(amount, attributes);
  // The entry is named after the table and column, and its text is taken from the column's own
  // format.
  EXPECT_EQ(Get(amount, kPbFormatAttribute), "cf_ORDERS_AMOUNT");
  EXPECT_EQ(Get(amount, kPbFormatTextAttribute), "#,##0");

  // Without a format there is nothing to make one from.
  attributes = PbObjectAttributesRead(note);
  attributes.format_code = kPbDefaultValue;
  PbObjectAttributesStore(note, attributes);
  EXPECT_EQ(Get(note, kPbFormatAttribute), kPbDefaultValue);
}

TEST_F(PowerBuilderObjectAttributes, ReadJustificationsInLowerCaseAndStoreAsShown) {
  ASSERT_TRUE(ExaSetValue(note, "PB_LabelJustify", "RIGHT", kLeave));
  PbObjectAttributes attributes = PbObjectAttributesRead(note);
  // The stored "RIGHT" is lowered on reading, and storing the structure then replaces the record
  // with "right".
  EXPECT_EQ(attributes.label_justify, "right");
  attributes.header = "Order   note";
  attributes.bitmap = true;
  PbObjectAttributesStore(note, attributes);
  EXPECT_EQ(Get(note, "PB_LabelJustify"), "right");
  // Repeated blanks are reduced to one, so "Order   note" loses two of its three.
  EXPECT_EQ(Get(note, "PB_Header"), "Order note");
  EXPECT_EQ(Get(note, "PB_BitMap"), "TRUE");
}

TEST_F(PowerBuilderObjectAttributes, PassADomainsCaseToItsColumnsAtOnce) {
  PbObjectAttributes attributes = PbObjectAttributesRead(money);
  EXPECT_EQ(attributes.letter_case, "Any");
  attributes.letter_case = "UPPER";
  attributes.label = "Amount";
  // The case is passed on during the store itself; the result is true here, where the label still
  // differs and is left for the caller to ask about.
  EXPECT_TRUE(PbObjectAttributesStore(money, attributes));
  EXPECT_TRUE(amount.checks.upper_case);
  EXPECT_FALSE(note.checks.upper_case);
  EXPECT_EQ(PbObjectAttributesRead(amount).letter_case, "UPPER");
  // Its other values wait for the question.
  EXPECT_NE(Get(amount, "PB_Label"), "Amount");
}

}  // namespace
