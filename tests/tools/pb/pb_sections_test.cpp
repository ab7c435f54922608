/*
 * Checks how the three PowerBuilder lists travel through a model file. The fixture fills the lists
 * of one model, saves a copy and opens it in a second model, whose lists are then compared with
 * the first. Other tests change the switches between saving and opening, or start from a
 * handwritten file, to show when sections are written, read, passed over or rebuilt from column
 * attributes.
 */
#include "tools/pb/pb_sections.h"

#include <gmock/gmock.h>

#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/drawn_model.h"
#include "model/file/exa_file.h"
#include "model/file/model_file.h"
#include "support/files.h"
#include "support/messages.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

// Takes any range of pointers to entries with a name and keeps their order, so the expectations
// also check the order in the file.
std::vector<std::string> NamesOf(const auto& entries) {
  std::vector<std::string> names;
  for (const auto* entry : entries) names.push_back(entry->name);
  return names;
}

// A model whose lists hold an entry of each kind with every field set.
class PbFileSections : public testing::Test {
 protected:
  PbFileSections() {
    ToolsInit();
    CfgSwitches().pb_extensions = true;
    // The lists come into being with the attribute set, so this has to precede the first use of
    // Lists.
    ExaCreateModelSet(m.model);
    PbFormat& format = PbFormatNew(Lists(m));
    format.name = "cf_CUSTOMER_BIRTH";
    format.text = "dd/mm/yyyy";
    format.type = 82;
    format.counter = 3;
    format.owner = 17;
    PbValidation& rule = PbValidationNew(Lists(m));
    rule.name = "cr_CUSTOMER_AGE";
    rule.rule = "@column >= 0 and @column <= 120";
    rule.type = 81;
    rule.message = "Out of range";
    rule.owner = 18;
    // Differs from the kNew that the format keeps, so the round trip shows that flags are read
    // from the file and not simply set anew.
    rule.flags = ObjFlag::kModified;
    // Two rows share one name and differ in sequence and edit text, so a reader that merged rows
    // by name would lose one.
    for (int sequence : {1, 2}) {
      PbEditStyle& row = PbEditStyleNew(Lists(m));
      row.name = "es_yes_no";
      row.edit = sequence == 1 ? "Y" : "N";
      row.type = kPbEditCheckBox;
      row.sequence = sequence;
      // The top bit is set: 0x80000004 is 2147483652, above the largest signed 32-bit value of
      // 2147483647, so the field has to pass through the file as unsigned.
      row.flag = 0x80000004u;
      row.reserved = "01";
    }
  }

  // Dereferences without a check, so the model must have its attribute set by then.
  static PbLists& Lists(DrawnModel& model) { return *PbListsOf(model.model); }

  bool SaveAndReopen() { return ModelFileOpen({}, opened.model, m.SaveCopy()); }

  CapturedMessages messages;
  DrawnModel m;
  DrawnModel opened;
};

TEST_F(PbFileSections, KeepTheListsAcrossASaveAndReopening) {
  const std::string bytes = m.Bytes();
  // The PowerBuilder sections belong after the attribute values and before ORVREDO.
  EXPECT_LT(bytes.find("/END_TABLE ORVEXAV"), bytes.find("/BEGIN_TABLE PBEDTS"));
  EXPECT_LT(bytes.find("/END_TABLE PBVALD"), bytes.find("/BEGIN_TABLE ORVREDO"));
  ASSERT_TRUE(SaveAndReopen());

  const PbLists& lists = Lists(opened);
  ASSERT_EQ(lists.formats.size(), 1u);
  const PbFormat& format = *lists.formats[0];
  EXPECT_EQ(format.id, Lists(m).formats[0]->id);
  EXPECT_EQ(format.name, "cf_CUSTOMER_BIRTH");
  EXPECT_EQ(format.text, "dd/mm/yyyy");
  EXPECT_EQ(format.type, 82);
  EXPECT_EQ(format.counter, 3);
  EXPECT_EQ(format.owner, 17);
  EXPECT_EQ(format.flags, ObjFlag::kNew);

  ASSERT_EQ(lists.validations.size(), 1u);
  const PbValidation& rule = *lists.validations[0];
  EXPECT_EQ(rule.rule, "@column >= 0 and @column <= 120");
  EXPECT_EQ(rule.message, "Out of range");
  EXPECT_EQ(rule.type, 81);
  EXPECT_EQ(rule.owner, 18);
  EXPECT_EQ(rule.flags, ObjFlag::kModified);

  ASSERT_EQ(lists.edit_styles.size(), 2u);
  const PbEditStyle& row = *lists.edit_styles[1];
  EXPECT_EQ(row.name, "es_yes_no");
  EXPECT_EQ(row.edit, "N");
  EXPECT_EQ(row.type, kPbEditCheckBox);
  EXPECT_EQ(row.sequence, 2);
  EXPECT_EQ(row.flag, 0x80000004u);
  EXPECT_EQ(row.reserved, "01");
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

TEST_F(PbFileSections, LeaveOutWhatIsDeletedUnlessTheBuildKeepsMarkedRows) {
  PbFormat& only_marked = PbFormatNew(Lists(m));
  only_marked.name = "cf_GONE";
  // Without kNew the entry counts as stored, so deleting it only sets a flag and the row stays in
  // the list.
  only_marked.flags = ObjFlag::kModified;
  PbFormatDelete(Lists(m), only_marked);
  PbFormat& made_and_deleted = PbFormatNew(Lists(m));
  made_and_deleted.name = "cf_NEVER";
  // New and deleted at once means it was never stored. Such an entry is left out of the file even
  // when marked rows are kept.
  made_and_deleted.flags = {ObjFlag::kNew, ObjFlag::kDeleted};
  PbValidationDelete(Lists(m), *Lists(m).validations[0]);

  ASSERT_TRUE(SaveAndReopen());
  EXPECT_THAT(NamesOf(PbFormats(Lists(opened), Deleted::kInclude)),
              ElementsAre("cf_CUSTOMER_BIRTH"));
  EXPECT_THAT(PbValidations(Lists(opened), Deleted::kInclude), IsEmpty());

  // The switch changes what is written, so the model is saved a second time, under another name.
  CfgSwitches().keep_marked_rows = true;
  DrawnModel kept;
  ASSERT_TRUE(ModelFileOpen({}, kept.model, m.SaveCopy("kept.pdm")));
  EXPECT_THAT(NamesOf(PbFormats(Lists(kept), Deleted::kInclude)),
              ElementsAre("cf_CUSTOMER_BIRTH", "cf_GONE"));
  // The kept row comes back still marked as deleted, and the plain listing goes on hiding it.
  EXPECT_THAT(NamesOf(PbFormats(Lists(kept))), ElementsAre("cf_CUSTOMER_BIRTH"));
  EXPECT_THAT(m.Bytes(), Not(HasSubstr("cf_NEVER")));
}

TEST_F(PbFileSections, GiveTheCounterTheHighestStoredId) {
  // The second number of each row is the id, so the file holds 4, 9, 2 and 0, deliberately out of
  // order.
  ASSERT_TRUE(
      ModelFileOpen({}, opened.model,
                    WriteModelText(SectionText("ORVMODL", "CODE:A30", "M") +
                                   SectionText("PBFRMT", "@:N5 FMTN:N8 NAME:A30 LOST:A8",
                                               "2 4 four x  2 9 nine x  2 2 two x  2 0 drawn x"))));
  const PbLists& lists = Lists(opened);
  EXPECT_THAT(NamesOf(PbFormats(lists)), ElementsAre("four", "nine", "two", "drawn"));
  EXPECT_EQ(lists.formats[2]->id, 2);
  // An id of 0 means none was given. The entry gets one above the highest in the file, 9 + 1 = 10,
  // and the next new entry follows with 11.
  EXPECT_EQ(lists.formats[3]->id, 10);
  EXPECT_EQ(PbFormatNew(Lists(opened)).id, 11);
  EXPECT_THAT(lists.validations, IsEmpty());
  EXPECT_THAT(lists.edit_styles, IsEmpty());
}

TEST_F(PbFileSections, AreMadeFromTheColumnsOfAFileWithoutThem) {
  // Defines the attributes on columns, without which the two values below could not be set.
  ASSERT_TRUE(ExaLoadNamedFile({}, m.model, "powerbld.exa"));
  m.Table("PRODUCT", {"PRICE numeric(8,2)"});
  DictColumn& price = m.Column("PRODUCT.PRICE");
  ASSERT_TRUE(ExaSetValue(price, kPbFormatAttribute, "fm_price", ExaConstantNames::kLeave));
  ASSERT_TRUE(ExaSetValue(price, "PB_FormatText", "#,##0.00", ExaConstantNames::kLeave));
  // Off for the save, so the file has the attribute values but no PowerBuilder sections, then on
  // again for opening. The entry then has to be built from the column: its name from the format
  // attribute, its text from PB_FormatText.
  CfgSwitches().pb_extensions = false;
  const std::string path = m.SaveCopy();
  CfgSwitches().pb_extensions = true;
  ASSERT_TRUE(ModelFileOpen({}, opened.model, path));
  EXPECT_THAT(NamesOf(PbFormats(Lists(opened))), ElementsAre("fm_price"));
  EXPECT_EQ(Lists(opened).formats[0]->text, "#,##0.00");
  // Building the entries while opening must not leave the user with a model that looks changed.
  EXPECT_FALSE(ModelIsModified(opened.model));
}

// The usual build passes over the sections and writes none.
TEST_F(PbFileSections, AreOnlyForABuildWithTheExtensions) {
  // Saved while the extensions are on, so this file does contain the sections that the later
  // opening has to pass over without a message.
  const std::string path = m.SaveCopy();
  CfgSwitches().pb_extensions = false;
  EXPECT_THAT(m.Bytes(), Not(HasSubstr("PBFRMT")));
  ASSERT_TRUE(ModelFileOpen({}, opened.model, path));
  // The lists exist even with the switch off; they are merely empty.
  EXPECT_THAT(Lists(opened).formats, IsEmpty());
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

// With the extensions built in, as ./test also runs the tests.
TEST(PbBuiltFile, KeepsTheListsOfAModel) {
  // This test sets no switch itself, so it stops here unless the extensions are on from the start.
  ASSERT_TRUE(CfgPbExtensions());
  ToolsInit();
  CapturedMessages messages;
  DrawnModel m;
  ExaCreateModelSet(m.model);
  PbFormatNew(*PbListsOf(m.model)).name = "cf_KEPT";
  DrawnModel opened;
  ASSERT_TRUE(ModelFileOpen({}, opened.model, m.SaveCopy()));
  EXPECT_THAT(NamesOf(PbFormats(*PbListsOf(opened.model))), ElementsAre("cf_KEPT"));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());
}

}  // namespace
