// What an export keeps for PowerBuilder, through whole imports of the rich fixture with the
// export's display formats, edit styles, client rules and column properties added
// (powerbuilder.erx).
#include <gmock/gmock.h>

#include "cdm/erx/import.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "support/files.h"
#include "support/messages.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using testing::Optional;
using enum ExaConstantNames;

// Puts the rows directly in front of the first place where the anchor text occurs. An anchor that
// occurs nowhere is reported with its text, and the insert at npos then throws std::out_of_range,
// so no import runs on bytes that lack the rows.
std::string Insert(std::string bytes, std::string_view before, std::string_view rows) {
  const size_t at = bytes.find(before);
  EXPECT_NE(at, std::string::npos) << before;
  bytes.insert(at, rows);
  return bytes;
}

// The rich export with display formats, edit styles, a client rule and column properties.
std::string RichExport() { return ReadBytes(SourcePath("tests/cdm/erx/powerbuilder.erx")); }

// Tests call Import first and then look up columns or lists, because the lookups go to the model
// that imported_ holds.
class ErxPowerBuilder : public testing::Test {
 protected:
  // The import looks at this switch while it runs, so a test can still turn it off between the
  // constructor and its call of Import.
  ErxPowerBuilder() {
    ToolsInit();
    CfgSwitches().pb_extensions = true;
  }

  // The result stays in imported_, so the returned reference holds until the next Import or the
  // end of the test. A failed import has no model to refer to, so the process stops after the
  // boxes are printed as the reason.
  ModelRecord& Import(std::string bytes) {
    imported_ = ErxImportBytes({}, std::move(bytes));
    EXPECT_TRUE(imported_.has_value()) << testing::PrintToString(messages_.TakeBoxes());
    if (!imported_) std::abort();
    return *imported_->model;
  }

  // Needs an earlier Import, since imported_ is dereferenced unchecked. A missing table and a
  // missing column both end as a null column, which is reported as "table.code" before the process
  // stops.
  DictColumn& Column(std::string_view table, std::string_view code) {
    DictTable* found = ModelFindByCode<DictTable>(*imported_->model, table);
    DictColumn* column = found ? DictFindColumn(*found, code) : nullptr;
    EXPECT_NE(column, nullptr) << table << "." << code;
    if (!column) std::abort();
    return *column;
  }

  // The optional lets two objects be compared directly: two absent values are equal as well, which
  // the height and header checks below rely on.
  static std::optional<std::string> Value(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kLeave);
  }

  // Declared before imported_ and so destroyed after it: messages are still captured while the
  // model is torn down.
  CapturedMessages messages_;
  std::optional<ErxImported> imported_;
};

TEST_F(ErxPowerBuilder, GivesDomainsAndTheirColumnsTheColumnProperties) {
  ModelRecord& model = Import(RichExport());
  DictDomain& name_domain = *ModelFindByCode<DictDomain>(model, "NAME_DOM");
  // What the export leaves out, or gives out of range, stays as in a column without properties.
  const DictColumn& plain = Column("ORDER_LINE", "QUANTITY");
  // The domain and two columns must show the same values, so one loop checks all three. The casts
  // give the braced list a single element type, without which it could not be deduced.
  for (const DictObject* object :
       {static_cast<const DictObject*>(&name_domain),
        static_cast<const DictObject*>(&Column("CUSTOMER", "NAME")),
        static_cast<const DictObject*>(&Column("CUSTOMER", "SHORTNAME"))}) {
    SCOPED_TRACE(object->Code());
    // The optional matcher fails on an absent value too, so a property that was dropped does not
    // pass.
    EXPECT_THAT(Value(*object, "PB_Width"), Optional(std::string("2.00")));
    // Compared with the plain column and not with a literal, so the check holds whatever an object
    // without the property reports.
    EXPECT_EQ(Value(*object, "PB_Height"), Value(plain, "PB_Height"));
    EXPECT_THAT(Value(*object, "PB_Comment"), Optional(std::string("Enter %ColumnName%")));
    EXPECT_THAT(Value(*object, "PB_DataJustify"), Optional(std::string("Right")));
    EXPECT_EQ(Value(*object, "PB_HeaderJustify"), Value(plain, "PB_HeaderJustify"));
    EXPECT_THAT(Value(*object, kPbFormatAttribute), Optional(std::string("fmt_money")));
    EXPECT_THAT(Value(*object, kPbEditAttribute), Optional(std::string("es_status")));
  }
  DictColumn& status = Column("CUSTOMER", "STATUS");
  EXPECT_TRUE(status.checks.upper_case);
  EXPECT_FALSE(status.checks.lower_case);
  EXPECT_THAT(Value(status, kPbValidAttribute), Optional(std::string("STATUS_LIST")));
  EXPECT_THAT(Value(status, "PB_ValidText"), Optional(std::string("@column = N OR @column = O")));
  // This is a PowerBuilder expression and not plain text: ~' is a quote inside a quoted string.
  // For the value N it gives: Item 'N' does not pass validation test.
  EXPECT_THAT(Value(status, "PB_ValidMsg"),
              Optional(std::string("'Item ~'' + @column + '~' does not pass validation test.'")));
}

TEST_F(ErxPowerBuilder, FillsTheListsOfTheModel) {
  ModelRecord& model = Import(RichExport());
  const PbLists& lists = *PbListsOf(model);
  ASSERT_EQ(lists.formats.size(), 1u);
  EXPECT_EQ(lists.formats[0]->name, "fmt_money");
  // The attributes that name entries offer them.
  EXPECT_TRUE(ExaConstFind(*ExaStoreOf(model), "fmt_money", kPbFormatList));
  EXPECT_TRUE(ExaConstFind(*ExaStoreOf(model), "QTY_CHECK", kPbValidList));
  EXPECT_TRUE(ExaConstFind(*ExaStoreOf(model), "es_status", kPbEditList));
  EXPECT_EQ(lists.formats[0]->text, "#,##0.00");
  EXPECT_EQ(lists.formats[0]->type, 81);

  // A client rule takes "@column" for "@col", and leaves one that is there already.
  const PbValidation* quantity = PbValidationFind(lists, "QTY_CHECK");
  // An assertion that stops the test, because the lines after it follow the pointer.
  ASSERT_NE(quantity, nullptr);
  EXPECT_EQ(quantity->rule, "@column > 0 AND @column < 1000");
  EXPECT_EQ(quantity->message, "Too many");
  EXPECT_EQ(quantity->type, 80);

  // A property before the kind is passed over; the kind replaces the whole flag.
  const PbEditStyle* head = PbEditStyleFindRow(lists, "es_status", 1);
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->type, kPbEditDropDownDataWindow);
  // The shifts bind tighter than the bars, so the value is 0x84000010. The unsigned literals keep
  // the shift into bit 31 out of the sign.
  EXPECT_EQ(head->flag, 16u | 1u << 31 | 1u << 26);
  EXPECT_EQ(head->edit, "d_status");
  ASSERT_NE(PbEditStyleFindRow(lists, "es_status", 3), nullptr);
  EXPECT_EQ(PbEditStyleFindRow(lists, "es_status", 3)->reserved, "100%");

  // Rows are collected in the order the list holds them, so the expectation checks that order
  // along with the content.
  std::vector<std::pair<int, std::string>> rows;
  for (const PbEditStyle* row : PbEditStyles(lists)) {
    if (row->name == "es_list") rows.emplace_back(row->sequence, row->edit);
  }
  // The order is that of the edit text, not of the sequence numbers. Sorted by sequence the rows
  // pair up after the head: 2 "New" with 3 "N", then 4 "Open  and active" with 5 "O". The two
  // spaces inside the last text must survive.
  EXPECT_THAT(rows, ElementsAre(std::pair(1, ""), std::pair(3, "N"), std::pair(2, "New"),
                                std::pair(5, "O"), std::pair(4, "Open  and active")));
  EXPECT_EQ(PbEditStyleFind(lists, "es_other"), nullptr);
}

// Objects 7405 and 7406 carry the same name. Four rows must come out, a head with sequence 1 and a
// row with sequence 2 for both, so neither style overwrites or takes in the other's rows.
TEST_F(ErxPowerBuilder, KeepsTheRowsOfTwoStylesOfOneNameApart) {
  // Two insertions are needed because the names and the properties stand at different places of
  // the export: the first anchor is the TD_OR row of object 7101, the second its PP_DAT row.
  std::string bytes = Insert(RichExport(), "7101,\"PP_TSP\",1,0,\"TD_OR\",\"SHOP_DATA\"",
                             "7405,\"CP_EST\",1,0,\"TD_OR\",\"es_same\"\r\n"
                             "7406,\"CP_EST\",1,0,\"TD_OR\",\"es_same\"\r\n");
  bytes = Insert(bytes, "7101,\"PP_TSP\",1,0,\"PP_DAT\"",
                 "7405,\"CP_EST\",1,0,\"ES_TYP\",0,4,\"\"\r\n"
                 "7405,\"CP_EST\",1,0,\"ESEFOR\",0,0,\"first\"\r\n"
                 "7406,\"CP_EST\",1,0,\"ES_TYP\",0,4,\"\"\r\n"
                 "7406,\"CP_EST\",1,0,\"ESEFOR\",0,0,\"second\"\r\n");
  // The lists may be used after this statement because the fixture keeps the imported model.
  const PbLists& lists = *PbListsOf(Import(bytes));
  std::vector<std::pair<int, std::string>> rows;
  for (const PbEditStyle* row : PbEditStyles(lists)) {
    if (row->name == "es_same") rows.emplace_back(row->sequence, row->edit);
  }
  EXPECT_THAT(rows, ElementsAre(std::pair(1, ""), std::pair(1, ""), std::pair(2, "first"),
                                std::pair(2, "second")));
}

// The constructor has turned the extensions on, so they are turned off here before the import. The
// same bytes then give empty lists and columns without the properties.
TEST_F(ErxPowerBuilder, TakeNothingWithoutTheExtensions) {
  CfgSwitches().pb_extensions = false;
  ModelRecord& model = Import(RichExport());
  const PbLists& lists = *PbListsOf(model);
  EXPECT_THAT(lists.formats, IsEmpty());
  EXPECT_THAT(lists.validations, IsEmpty());
  EXPECT_THAT(lists.edit_styles, IsEmpty());
  // Holds for an absent value as well as for another width; what matters is that the width from
  // the export did not arrive.
  EXPECT_NE(Value(Column("CUSTOMER", "NAME"), "PB_Width"), "2.00");
  EXPECT_FALSE(Column("CUSTOMER", "STATUS").checks.upper_case);
}

// With the extensions built in, as ./test also runs the tests.
TEST(PbBuiltErwinImport, GivesColumnsTheirWidth) {
  // Outside the fixture nothing sets the switch, so this stops the test unless the program already
  // starts with the extensions on.
  ASSERT_TRUE(CfgPbExtensions());
  ToolsInit();
  CapturedMessages messages;
  const auto imported = ErxImportBytes({}, RichExport());
  ASSERT_TRUE(imported.has_value());
  DictColumn* name =
      DictFindColumn(*ModelFindByCode<DictTable>(*imported->model, "CUSTOMER"), "NAME");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(ExaGetValue(*name, "PB_Width", kLeave), "2.00");
}

}  // namespace
