/*
 * Checks the translation between a model's extended attributes and the PowerBuilder catalog rows,
 * in both directions. Going out, attribute templates such as %ColumnLabel% are expanded from the
 * model's fields to build a row. Coming back, a row is matched against the same templates, so a
 * changed text lands in the model field the template names and the attribute keeps its template.
 * The context carries the model, and the column variables must be set for the column at hand
 * before its rows are built.
 */
#include "tools/pb/mapping.h"

#include <gmock/gmock.h>

#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_model.h"

namespace {

using enum ExaConstantNames;

class PbMapping : public testing::Test {
 protected:
  PbMapping() {
    EXPECT_TRUE(PbTestModel(m));
    context.model = &m.model;
    amount.label = "Amount due";
    // Comes after the label is set, and has to be called again when a test turns to another
    // column.
    PbSetColumnVars(amount);
  }

  void Set(DictObject& object, std::string_view attribute, std::string_view value) {
    ASSERT_TRUE(ExaSetValue(object, attribute, value, kTranslate)) << attribute;
  }

  // kTranslate concerns the constants' names only: a template such as %DefaultValue% comes back
  // unexpanded.
  std::string Get(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kTranslate).value_or("?");
  }

  CapturedMessages messages;
  ModelBuilder m;
  DictTable& orders = m.Table("ORDERS", {"NUM INTEGER pk", "AMOUNT numeric(8,2)", "NOTE text"});
  DictColumn& amount = m.Column("ORDERS.AMOUNT");
  DictColumn& note = m.Column("ORDERS.NOTE");
  PbGenContext context;
};

TEST_F(PbMapping, BuildsAColumnRowFromTheAttributesAndTheirTemplates) {
  Set(amount, "PB_Width", "1");
  Set(amount, "PB_Label", "%ColumnLabel%:");
  Set(amount, "PB_DataJustify", "right");
  Set(amount, "PB_ValidCode", "positive");
  Set(amount, "PB_ValidText", "%MinMax%");
  amount.checks.minimum = "10";
  const auto row = PbColRowFromAttributes(context, amount);
  ASSERT_TRUE(row);
  // The width is converted between units: "1" becomes 173 here, and 173 is read back as "1.000"
  // further down.
  EXPECT_EQ(row->wdth, 173);
  EXPECT_EQ(row->labl, "Amount due:");
  EXPECT_EQ(row->label_source, 2);
  EXPECT_EQ(row->jtfy, kPbCatRight);
  // Position, case and bitmap were not set by the test, so these three are what the definitions'
  // defaults give.
  EXPECT_EQ(row->hpos, kPbCatCenter);
  EXPECT_EQ(row->pcase, kPbCatAnyCase);
  EXPECT_EQ(row->bmap, "N");
  ASSERT_TRUE(row->rule);
  EXPECT_EQ(row->rule->vald, "@col >= 10");
  EXPECT_EQ(row->rule->type, 81);

  PbSetColumnVars(note);
  note.checks.minimum = "10";
  Set(note, "PB_ValidCode", "long");
  Set(note, "PB_ValidText", "%MinMax%");
  // The same minimum is quoted for a text column and bare for a numeric one: '10' against 10.
  EXPECT_EQ(PbColRowFromAttributes(context, note)->rule->vald, "@col >= '10'");
}

// "(Default)", which every column has from the definitions, stands for the column's own entries,
// and a column without a format or a check has none.
TEST_F(PbMapping, NamesTheColumnsOwnFormatAndRuleForDefault) {
  ASSERT_EQ(Get(amount, "PB_FormatCode"), "(Default)");
  ASSERT_EQ(Get(amount, "PB_ValidCode"), "(Default)");
  // With no format or check to name, the default yields empty names and no attached rows, not a
  // reference to an entry that does not exist.
  const auto bare = PbColRowFromAttributes(context, amount);
  ASSERT_TRUE(bare);
  EXPECT_EQ(bare->mask, "");
  EXPECT_FALSE(bare->format);
  EXPECT_EQ(bare->ptrn, "");
  EXPECT_FALSE(bare->rule);

  amount.checks.format = "#,##0.00";
  amount.checks.minimum = "0";
  amount.checks.client_rule = "@col <> 13";
  const auto row = PbColRowFromAttributes(context, amount);
  ASSERT_TRUE(row);
  // The names are built from a prefix, the table and the column: cf_ for the format and cr_ for
  // the rule.
  EXPECT_EQ(row->mask, "cf_ORDERS_AMOUNT");
  ASSERT_TRUE(row->format);
  EXPECT_EQ(row->format->name, "cf_ORDERS_AMOUNT");
  EXPECT_EQ(row->format->frmt, "#,##0.00");
  EXPECT_EQ(row->ptrn, "cr_ORDERS_AMOUNT");
  ASSERT_TRUE(row->rule);
  EXPECT_EQ(row->rule->name, "cr_ORDERS_AMOUNT");
  // The rule's text comes from the minimum, although a client rule is set as well.
  EXPECT_EQ(row->rule->vald, "@col >= 0");
}

TEST_F(PbMapping, ReadsARowBackIntoTheModelFieldsThatTheTemplatesName) {
  Set(amount, "PB_Label", "%ColumnLabel%:");
  // Starts from the row the column gives now, so that only the fields changed below differ from
  // the model.
  PbCatColRow read = *PbColRowFromAttributes(context, amount);
  read.labl = "Total due:";
  read.wdth = 173;
  read.jtfy = kPbCatCenter;
  read.pcase = kPbCatUpper;
  read.init = std::string(31, 'x');
  // Set beforehand to prove that reading an upper-case row also clears the opposite flag.
  amount.checks.lower_case = true;
  ASSERT_TRUE(PbColApplyRow(context, amount, read));
  // The template "%ColumnLabel%:" is undone: the colon is taken off "Total due:" and the rest
  // becomes the label.
  EXPECT_EQ(amount.label, "Total due");
  EXPECT_EQ(Get(amount, "PB_Width"), "1.000");
  EXPECT_EQ(Get(amount, "PB_DataJustify"), "Center");
  EXPECT_TRUE(amount.checks.upper_case);
  EXPECT_FALSE(amount.checks.lower_case);
  // The 31-character initial value is not taken over; both the default value and the template stay
  // as they were.
  EXPECT_EQ(amount.checks.default_value, "");
  EXPECT_EQ(Get(amount, "PB_InitValue"), "%DefaultValue%");

  // A justification stored in any case is compared as such, so reading it back changes nothing.
  Set(amount, "PB_DataJustify", "center");
  PbSetColumnVars(amount);
  read = *PbColRowFromAttributes(context, amount);
  EXPECT_EQ(read.jtfy, kPbCatCenter);
  ASSERT_TRUE(PbColApplyRow(context, amount, read));
  EXPECT_EQ(Get(amount, "PB_DataJustify"), "center");
}

TEST_F(PbMapping, TurnsFontsIntoRowsAndBack) {
  Set(orders, "PB_DataFont", "Arial,12,BI");
  const auto row = PbTblRowFromAttributes(context, orders);
  ASSERT_TRUE(row);
  const PbCatFont& data = row->fonts[0];
  EXPECT_EQ(data.face, "Arial");
  EXPECT_EQ(data.height, -12);
  EXPECT_EQ(data.weight, 700);
  EXPECT_EQ(data.italic, "Y");
  EXPECT_EQ(data.underline, "N");
  // Another font is stored first, so the row itself has to bring "Arial,12,BI" back.
  Set(orders, "PB_DataFont", "Courier New,8,N");
  ASSERT_TRUE(PbTblApplyRow(context, orders, *row));
  EXPECT_EQ(Get(orders, "PB_DataFont"), "Arial,12,BI");
}

}  // namespace
