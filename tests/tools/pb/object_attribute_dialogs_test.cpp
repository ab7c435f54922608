/*
 * Runs the attribute dialogs for columns, domains and tables against a model and checks what they
 * store. One dialog shows several things in turn, a column or a font at a time, so much of this is
 * about storing what is shown before something else replaces it. Domain dialogs also ask whether
 * the domain's columns should take its values, and the tests answer that message box both ways.
 * The last fixture starts from a model without the PowerBuilder definitions, which the dialog has
 * to supply itself.
 */
#include "tools/pb/object_attribute_dialogs.h"

#include <gmock/gmock.h>

#include <algorithm>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "res/model/dialogs/exa_dialogs.h"
#include "res/tools/pb/object_attributes.h"
#include "support/model_dialog_test.h"
#include "tools/pb/list_edits.h"
#include "tools/pb/object_attributes.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_model.h"

namespace {

using enum ExaConstantNames;
using testing::HasSubstr;
namespace ids = id::pb_column_attributes;

class PowerBuilderAttributeDialogs : public ModelDialogTest {
 protected:
  void SetUp() override {
    CfgSwitches().pb_extensions = true;
    ASSERT_TRUE(PbTestModel(m));
    // Only the column gets a format. "(Default)" can therefore be turned into a real entry for it,
    // but not for the domain.
    amount.checks.format = "#,##0";
  }

  static std::string Get(const DictObject& object, std::string_view attribute) {
    return ExaGetValue(object, attribute, kLeave).value_or("?");
  }

  // The table dialog of ORDERS, whose label font is stored as `font`.
  WindowDriver OpenTableWithLabelFont(std::string_view font) {
    // The font has to be stored before the dialog opens, because the dialog shows what it reads
    // from the table.
    EXPECT_TRUE(ExaSetValue(orders, "PB_LabelFont", font, kLeave));
    return Open([this](Window owner) { return PbTableAttrDialog(owner, orders); });
  }

  // Declared before the table, whose AMOUNT column refers to this domain when it is created.
  DictDomain& money = m.Domain("D_AMOUNT", "numeric(10,2)");
  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk", "AMOUNT numeric(10,2) domain=D_AMOUNT"});
  DictColumn& amount = m.Column("ORDERS.AMOUNT");
  DictColumn& id_column = m.Column("ORDERS.ID");
};

TEST_F(PowerBuilderAttributeDialogs, StoreTheColumnShownBeforeTheNextOne) {
  const auto dialog = Open([this](Window owner) { return PbColumnAttrDialog(owner, amount); });
  EXPECT_EQ(dialog.Control(ids::kColumn).Text(), "AMOUNT");
  dialog.Control(ids::kFormat).Choose(kPbDefaultValue);
  dialog.Control(ids::kLabelJustify).Choose("right");
  dialog.Control(ids::kLabel).Fill("Amount");
  dialog.Screenshot("pb_column_attributes");
  // Changing the column is what has to store AMOUNT; by the time OK is pressed the controls belong
  // to ID.
  dialog.Control(ids::kColumn).Choose("ID");
  EXPECT_NE(dialog.Control(ids::kLabel).Text(), "Amount");
  dialog.Press("OK");
  EXPECT_TRUE(accepted);
  // "(Default)" was chosen, but the column has a format, so an entry is made for it and its name
  // is stored instead.
  EXPECT_EQ(Get(amount, kPbFormatAttribute), "cf_ORDERS_AMOUNT");
  EXPECT_EQ(Get(amount, kPbFormatTextAttribute), "#,##0");
  EXPECT_EQ(Get(amount, "PB_LabelJustify"), "right");
  EXPECT_EQ(Get(amount, "PB_Label"), "Amount");
}

// Closing a list editor makes the dialog deal with changed lists while the choices shown are not
// yet stored. Each case edits one list and checks that the choice from the other list survives.
TEST_F(PowerBuilderAttributeDialogs, KeepTheOtherChoiceAfterEditingTheFormatsOrTheRules) {
  struct Case {
    int button;
    const char* editor;
    int other;
  };
  for (const Case& edited : {Case{ids::kFormats, " PowerBuilder Display Formats ", ids::kRule},
                             Case{ids::kRules, " PowerBuilder Validation Rules ", ids::kFormat}}) {
    SCOPED_TRACE(edited.editor);
    const auto dialog = Open([this](Window owner) { return PbColumnAttrDialog(owner, amount); });
    dialog.Control(ids::kFormat).Choose(kPbDefaultValue);
    dialog.Control(ids::kRule).Choose(kPbDefaultValue);
    dialog.Press(edited.button);
    app.Dialog(edited.editor).Press("OK");
    EXPECT_EQ(dialog.Control(edited.other).Text(), kPbDefaultValue);
    dialog.Press("Cancel");
  }
}

TEST_F(PowerBuilderAttributeDialogs, PassADomainsCaseToItsColumns) {
  const auto dialog = Open([this](Window owner) { return PbDomainAttrDialog(owner, money); });
  dialog.Control(ids::kCase).Choose("UPPER");
  dialog.Screenshot("pb_domain_attributes");
  dialog.Press("OK");
  // "No" holds back the other values, yet the case reaches the domain's column all the same. ID is
  // outside the domain and stays as it was.
  app.TakeMessageBox("No");
  EXPECT_TRUE(amount.checks.upper_case);
  EXPECT_FALSE(id_column.checks.upper_case);
}

TEST_F(PowerBuilderAttributeDialogs, AskAboutTheColumnsWhenADomainTakesTheDefaultFormat) {
  const auto open = [this] {
    return Open([this](Window owner) { return PbDomainAttrDialog(owner, money); });
  };
  // The first store turns the definitions' defaults into what the dialog shows.
  open().Press("OK");
  app.TakeMessageBox("No");
  // An empty record is stored, not removed, so the dialog shows no entry where a missing one would
  // fall back to the default.
  ASSERT_TRUE(ExaSetValue(money, kPbFormatAttribute, "", kLeave));
  // Without a format of its own the domain keeps "(Default)", which its columns lack.
  const auto dialog = open();
  EXPECT_EQ(dialog.Control(ids::kFormat).Text(), kPbNoEntry);
  dialog.Control(ids::kFormat).Choose(kPbDefaultValue);
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("Columns of domain"));
  EXPECT_EQ(Get(money, kPbFormatAttribute), kPbDefaultValue);
  // "(Default)" is passed on as it stands, although this column has a format from which an entry
  // could be named.
  EXPECT_EQ(Get(amount, kPbFormatAttribute), kPbDefaultValue);
}

TEST_F(PowerBuilderAttributeDialogs, PassADomainsAttributeValuesToItsColumnsAfterAQuestion) {
  const auto dialog = Open([this](Window owner) { return PbDomainAttrDialog(owner, money); });
  dialog.Press(ids::kValues);
  // Storing the domain first turns its default justification "Left" into the "left" shown.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("Columns of domain"));
  const auto values = app.Dialog(" Extended Attributes Values ");
  // The row is looked up by attribute name, so the test does not depend on the order of the grid.
  const auto names = Grid(values).Column("Attribute Name");
  const auto row = std::ranges::find(names, "PB_Comment");
  ASSERT_NE(row, names.end());
  Grid(values).Click(static_cast<int>(row - names.begin()), "Label");
  values.Control(id::exa_values::kValue).Fill("Paid amount");
  values.Press("OK");
  // This is the second question: the first was about storing the domain, this one about the value
  // just typed. "Yes" passes it to the column.
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("Columns of domain"));
  // The dialog underneath must show the new comment, or its own OK would write the old one back.
  EXPECT_EQ(dialog.Control(ids::kComment).Text(), "Paid amount");
  EXPECT_EQ(Get(amount, "PB_Comment"), "Paid amount");
  dialog.Press("OK");
}

TEST_F(PowerBuilderAttributeDialogs, StoreTheFontShownBeforeShowingAnother) {
  const auto dialog = OpenTableWithLabelFont("Arial,10,BI");
  namespace tables = id::pb_table_attributes;
  EXPECT_EQ(dialog.Control(tables::kFace).Text(), "Arial");
  EXPECT_EQ(dialog.Control(tables::kSize).Text(), "10");
  EXPECT_TRUE(dialog.Control(tables::kBold).IsChecked());
  EXPECT_TRUE(dialog.Control(tables::kItalic).IsChecked());
  dialog.Press(tables::kItalic);
  // Switching to another font has to store the label font first. Italic was just turned off, so
  // "BI" ends as "B".
  dialog.Press(tables::kHeaderFont);
  dialog.Screenshot("pb_table_attributes");
  dialog.Press("OK");
  EXPECT_EQ(Get(orders, "PB_LabelFont"), "Arial,10,B");
}

TEST_F(PowerBuilderAttributeDialogs, KeepAFontThatThisMachineLacks) {
  const auto dialog = OpenTableWithLabelFont("No Such Face,13,U");
  namespace tables = id::pb_table_attributes;
  EXPECT_EQ(dialog.Control(tables::kFace).Text(), "No Such Face");
  EXPECT_EQ(dialog.Control(tables::kSize).Text(), "13");
  // Showing the data font and then the label font again stores and reloads it, so a face missing
  // from the list would be lost here if only listed faces were kept.
  dialog.Press(tables::kDataFont);
  dialog.Press(tables::kLabelFont);
  EXPECT_EQ(dialog.Control(tables::kFace).Text(), "No Such Face");
  dialog.Press("OK");
  EXPECT_EQ(Get(orders, "PB_LabelFont"), "No Such Face,13,U");
}

// A model that has never had the PowerBuilder attributes.
class PowerBuilderAttributesOfANewModel : public ModelDialogTest {
 protected:
  // PbTestModel is deliberately not called, as it would bring the definitions; the model gets just
  // a DBMS definition and an attribute set.
  void SetUp() override {
    ToolsInit();
    CfgSwitches().pb_extensions = true;
    ModelSetDbmsDef(m.model, DbmsDefRead({}, DbmsDefPathOf("SQLITE.DEF")).value());
    ExaCreateModelSet(m.model);
  }

  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk"});
};

TEST_F(PowerBuilderAttributesOfANewModel, TakeTheirDefinitionsSoThatWhatIsTypedIsKept) {
  DictColumn& id_column = m.Column("ORDERS.ID");
  const auto dialog = Open([&](Window owner) { return PbColumnAttrDialog(owner, id_column); });
  dialog.Control(ids::kLabel).Fill("Number:");
  dialog.Press("OK");
  // The value can be kept only if the dialog added the PB_Label definition, and a missing value
  // would not compare equal to the text.
  EXPECT_EQ(ExaGetValue(id_column, "PB_Label", kLeave), "Number:");
  EXPECT_TRUE(ModelIsModified(m.model));
}

}  // namespace
