#include <gtest/gtest.h>

#include "pdm/types/conceptual_types.h"
#include "pdm/types/type_fields.h"

void PrintTo(const DataTypeParts& type, std::ostream* out) {
  *out << type.name << " " << type.length << " " << type.precision;
}

namespace {

TEST(TypeText, Splits) {
  const std::pair<const char*, DataTypeParts> cases[] = {{"NUMERIC(18,9)", {"NUMERIC", 18, 9}},
                                                         {"NUMERIC ( 10, 2)", {"NUMERIC ", 10, 2}},
                                                         {"VARCHAR(99)", {"VARCHAR", 99}},
                                                         {"N(5.2)", {"N", 5, 2}},
                                                         {"INT4(10) 5", {"INT4", 10}},
                                                         {"INT4", {"INT", 4}},
                                                         {"N19,2", {"N", 19, 2}},
                                                         {"N999.99", {"N", 3, 2}},
                                                         {"N(+999)", {"N", 4}},
                                                         {"VARCHAR(%n)", {"VARCHAR"}},
                                                         {"double precision", {"double precision"}},
                                                         {"(10)", {}}};
  for (const auto& [text, parts] : cases) EXPECT_EQ(DataTypeSplit(text), parts) << text;
}

TEST(TypeText, TakesAnotherLengthOrPrecision) {
  EXPECT_EQ(DataTypeWithLength("NUMERIC(10,2)", 12), "NUMERIC(12,2)");
  EXPECT_EQ(DataTypeWithLength("A20", 12), "A12");
  EXPECT_EQ(DataTypeWithLength("CHAR(30)", 0), "CHAR(0)");
  EXPECT_EQ(DataTypeWithPrecision("NUMERIC(10)", 2), "NUMERIC(10,2)");
  EXPECT_EQ(DataTypeWithPrecision("NUMERIC(10,2)", 0), "NUMERIC(10,0)");
  EXPECT_FALSE(DataTypeWithLength("INTEGER", 4));
  EXPECT_FALSE(DataTypeWithPrecision("A20", 2));
}

// Length and precision before, the text typed, and what they become.
TEST(TypeFields, LengthAndPrecisionFollowTheText) {
  const struct {
    const char* text;
    int length, precision;
  } cases[] = {
      {"NUMERIC(12,3)", 12, 3}, {"VARCHAR(40)", 40, 0}, {"INTEGER", 0, 0},
      {"NUMERIC(", 7, 0},       {"NUMERIC(12,", 12, 2}, {"", 7, 2},
  };
  for (const auto& c : cases) {
    DictTypeFields type{.data_type = c.text, .length = 7, .precision = 2};
    static_cast<void>(DataTypeFollowText(type));
    EXPECT_EQ(type.length, c.length) << c.text;
    EXPECT_EQ(type.precision, c.precision) << c.text;
  }
}

TEST(TypeFields, TheTextTakesALengthOrPrecisionWhereItHasAPlace) {
  DictTypeFields type{.data_type = "NUMERIC(10)", .length = 12, .precision = 4};
  EXPECT_TRUE(DataTypeTakePart(type, DataTypePart::kLength));
  EXPECT_EQ(type.data_type, "NUMERIC(12)");
  EXPECT_TRUE(DataTypeTakePart(type, DataTypePart::kPrecision));
  EXPECT_EQ(type.data_type, "NUMERIC(12,4)");
  type.data_type = "INTEGER";
  EXPECT_FALSE(DataTypeTakePart(type, DataTypePart::kLength));
  EXPECT_EQ(type.data_type, "INTEGER");
}

TEST(TypeMap, TranslatesByTheFirstMatchingPattern) {
  const DbmsTypeMap map = {{"char(%n)", "A%N%x"},
                           {"numeric(%n,%p)", "%9n.%#p"},
                           {"long raw", "LBIN"},
                           {"char(10)", "never"}};
  const std::pair<const char*, const char*> cases[] = {
      {"CHAR ( 10 )", "A10"}, {"numeric(3, 2)", "999.##"}, {"Long  Raw", "LBIN"}, {"longraw", "-"},
      {"char()", "-"},        {"char(10) x", "-"}};
  for (const auto& [type, result] : cases) {
    EXPECT_EQ(DbmsTypeMapTranslate(map, type).value_or("-"), result);
  }
}

TEST(ConceptualTypes, Parse) {
  EXPECT_EQ(CdmTypeParse("va99"), DataTypeParts("VA", 99));
  EXPECT_EQ(CdmTypeParse("N10,2"), DataTypeParts("N", 10, 2));
  EXPECT_EQ(CdmTypeParse("NO"), DataTypeParts("NO"));
  for (const char* text : {"", "A", "A0", "I10", "A10,2", "N10,", "N10,0", "N10x", "X"}) {
    EXPECT_FALSE(CdmTypeParse(text)) << text;
  }
}

TEST(ConceptualTypes, ComeFromPhysicalOnes) {
  DbmsTypeMap map = {{"int", "I"}, {"string", "VA"}, {"num(%n,%p)", "N%n,%p"}};
  EXPECT_EQ(CdmTypeFromPhysical(map, {"int", 6, 2}), DataTypeParts("I"));
  EXPECT_EQ(CdmTypeFromPhysical(map, {"string", 40, 2}), DataTypeParts("VA", 40));
  EXPECT_EQ(CdmTypeFromPhysical(map, {"num(99,9)"}), DataTypeParts("N", 99, 9));
  EXPECT_EQ(CdmTypeFromPhysical(map, {"odd", 3}), DataTypeParts("A", 10));
  DbmsTypeMapAdd(map, "*", "TXT");
  EXPECT_EQ(CdmTypeFromPhysical(map, {"odd"}), DataTypeParts("TXT"));
}

TEST(ConceptualTypes, BecomePhysicalOnes) {
  const DbmsTypeMap map = {{"I", "int"}, {"F", "float"}, {"MN", "dec(19,4)"}, {"A%n", "C%n"}};
  EXPECT_EQ(CdmTypeToPhysical(map, {"I"}), DataTypeParts("int", 6));
  EXPECT_EQ(CdmTypeToPhysical(map, {"F"}), DataTypeParts("float", 8, 2));
  EXPECT_EQ(CdmTypeToPhysical(map, {"MN"}), DataTypeParts("dec(19,4)", 19, 4));
  EXPECT_EQ(CdmTypeToPhysical(map, {"A", 99}), DataTypeParts("C99", 99));
  EXPECT_EQ(CdmTypeToPhysical(map, {"TXT", 100}), DataTypeParts("TXT100", 100));
  EXPECT_EQ(CdmTypeToPhysical(map, {"VA30", 5}), DataTypeParts("VA30", 30));
}

}  // namespace
