/*
 * Checks the attributes that users define for a class of objects, here one named Align for
 * columns. The fixture makes a definition with a default value and a list of named constants, and
 * then tests set, read, copy and pass on values. A value is stored apart from its object, under
 * its definition, so destroying or copying an object has to keep that store in step.
 */
#include "model/exa_store.h"

#include <gmock/gmock.h>

#include "model/physical_copy.h"
#include "support/messages.h"
#include "support/model_builder.h"

namespace {

using enum ExaConstantNames;

class ExtendedAttributes : public testing::Test {
 protected:
  ExtendedAttributes() {
    def.kind = ObjClass::kColumn;
    def.name = "Align";
    def.type = "Sides";
    def.default_value = "none";
    ExaConst& constant = ExaConstNew(store);
    constant.name = "Left";
    constant.list = "SIDES";
    constant.value = "0";
  }

  ModelBuilder m;
  DictDomain& domain = m.Domain("D", "INTEGER");
  DictTable& table = m.Table("T", {"A domain=D", "B domain=D", "C"});
  DictColumn& a = m.Column("T.A");
  DictColumn& b = m.Column("T.B");
  ExaStore& store = ExaCreateModelSet(m.model);
  ExaDef& def = ExaDefNew(store);
};

TEST_F(ExtendedAttributes, KeepOnlyValuesThatDifferFromTheDefault) {
  EXPECT_EQ(ExaGetValue(a, "Align", kTranslate), "none");
  // The definition is for columns: a table has no such attribute, not even its default, and
  // setting one fails.
  EXPECT_EQ(ExaGetValue(table, "Align", kTranslate), std::nullopt);
  EXPECT_FALSE(ExaSetValue(table, "Align", "0", kTranslate));

  EXPECT_TRUE(ExaSetValue(a, "Align", "0", kTranslate));
  // The constant Left has the value 0, so setting 0 with translation stores the name, and reading
  // with translation gives 0 again.
  EXPECT_EQ(ExaGetValue(a, "Align", kLeave), "Left");
  EXPECT_EQ(ExaGetValue(a, "Align", kTranslate), "0");

  // Setting the default removes the stored entry.
  ExaSetValue(a, "Align", "none", kTranslate);
  EXPECT_TRUE(ExaValuesOf(def).empty());
}

TEST_F(ExtendedAttributes, AreCopiedAndDestroyedWithTheirObject) {
  ExaSetValue(a, "Align", "wide", kLeave);
  DictCopyTable(table);
  ObjDestroy(table);
  // The original's value went with it; the one left belongs to the copy.
  ASSERT_EQ(ExaValuesOf(def).size(), 1u);
  EXPECT_EQ(ExaObjectLabel(store, *ExaValuesOf(def)[0]->object, ObjText::kCode), "T2.A");
  EXPECT_EQ(ExaValuesOf(def)[0]->text, "wide");
}

TEST_F(ExtendedAttributes, PassBetweenADomainAndItsColumns) {
  ExaSyncColumnDomainDefs(m.model);
  ExaSetValue(a, "Align", "wide", kLeave);
  ExaSetValue(b, "Align", "narrow", kLeave);
  ExaDeriveDomainValues(m.model);
  // Two columns that disagree give the domain no value. Once B is back at the default, the value
  // of A alone counts.
  EXPECT_EQ(ExaGetValue(domain, "Align", kLeave), "none");
  ExaSetValue(b, "Align", "none", kLeave);
  ExaDeriveDomainValues(m.model);
  EXPECT_EQ(ExaGetValue(domain, "Align", kLeave), "wide");

  CapturedMessages messages;
  messages.Answer(BoxAnswer::kNo);
  EXPECT_FALSE(ExaAskPropagateDomainValues({}, domain));
  EXPECT_EQ(ExaGetValue(b, "Align", kLeave), "none");
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(ExaAskPropagateDomainValues({}, domain));
  EXPECT_EQ(ExaGetValue(b, "Align", kLeave), "wide");
  // C has no domain, so the propagation passes it by.
  EXPECT_EQ(ExaGetValue(m.Column("T.C"), "Align", kLeave), "none");
}

TEST_F(ExtendedAttributes, RecogniseTheStandardTypes) {
  // The parentheses mark a standard type; the text is also trimmed and its case set right.
  std::string type = " (integer) ";
  EXPECT_EQ(ExaTypeStandardId(type), ExaType::kInteger);
  EXPECT_EQ(type, "(Integer)");
  type = "Integer";
  EXPECT_EQ(ExaTypeStandardId(type), std::nullopt);
}

}  // namespace
