#include "tools/pb/edit_style_editor.h"

#include <gmock/gmock.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "res/tools/pb/edit_styles.h"
#include "support/model_dialog_test.h"
#include "tools/pb/edit_styles.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "ui/controls/tab_control.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace ids = id::pb_edit_styles;

class PowerBuilderEditStyleEditor : public ModelDialogTest {
 protected:
  void SetUp() override {
    ToolsInit();
    CfgSwitches().pb_extensions = true;
    ModelSetDbmsDef(m.model, DbmsDefRead({}, DbmsDefPathOf("SQLITE.DEF")).value());
    ExaCreateModelSet(m.model);
    ASSERT_TRUE(ExaLoadNamedFile({}, m.model, "powerbld.exa"));
    lists = PbListsOf(m.model);
    state.checks.values = "1\tOne\r\n2\tTwo";
  }

  WindowDriver Editor(int kind) {
    return Open(
        [this, kind](Window owner) { return PbEditStyleEditor(owner, m.model, kind, &state); });
  }
  void ShowTab(const WindowDriver& editor, int tab) {
    app.Run([&] { TabCtlSetCurSel(editor.Control(ids::kTabs).window(), tab); });
  }
  std::vector<std::string> Rows(std::string_view name) {
    std::vector<std::string> rows;
    for (const PbEditStyle* row : PbEditStyles(*lists)) {
      if (row->name == name) rows.push_back(row->edit);
    }
    return rows;
  }

  DictTable& orders = m.Table("ORDERS", {"ID INTEGER pk", "STATE char(1)"});
  DictColumn& state = m.Column("ORDERS.STATE");
  PbLists* lists = nullptr;
};

TEST_F(PowerBuilderEditStyleEditor, OpensOnThePageOfTheKind) {
  const auto editor = Editor(kPbEditMask);
  EXPECT_TRUE(editor.Control(ids::kMaskGrid).IsVisible());
  EXPECT_FALSE(editor.Control(ids::kListGrid).IsVisible());
  editor.Press("Cancel");
  EXPECT_FALSE(accepted);
}

TEST_F(PowerBuilderEditStyleEditor, StartARadioStyleFromTheListOfValuesAndStoreIt) {
  const auto editor = Editor(kPbEditRadioButtons);
  editor.Press(ids::kRadioNew);
  const GridDriver styles = Grid(editor, ids::kRadioGrid);
  styles.Edit(0, "Name", "STATES");
  const GridDriver codes = Grid(editor, ids::kRadioCodes);
  EXPECT_THAT(codes.Column("Display Value"), ElementsAre("One", "Two"));
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  EXPECT_THAT(Rows("STATES"), ElementsAre("1", "One", "1", "Two", "2"));
  EXPECT_EQ(PbEditStyleFind(*lists, "STATES")->flag, 0x08U | pb_edit::kRadio3d);
}

TEST_F(PowerBuilderEditStyleEditor, RefuseANameThatAStyleOfAnotherKindHas) {
  const auto editor = Editor(kPbEditDropDownList);
  editor.Press(ids::kListNew);
  Grid(editor, ids::kListGrid).Edit(0, "Name", "X");
  editor.Screenshot("pb_edit_page1");
  for (int tab = 1; tab < 6; ++tab) {
    ShowTab(editor, tab);
    editor.Screenshot("pb_edit_page" + std::to_string(tab + 1));
  }
  editor.Press(ids::kEditNew);
  Grid(editor, ids::kEditGrid).Edit(0, "Name", "X");
  editor.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("The same value (X) already exists"));
  EXPECT_TRUE(editor.IsOpen());
  editor.Press("Cancel");
  EXPECT_EQ(PbEditStyleFind(*lists, "X"), nullptr);
}

TEST_F(PowerBuilderEditStyleEditor, StoreTheThirdStateOfACheckBoxWhenItIsOn) {
  const auto editor = Editor(kPbEditCheckBox);
  editor.Press(ids::kCheckNew);
  Grid(editor, ids::kCheckGrid).Edit(0, "Name", "PAID");
  editor.Control(ids::kCheckOn).Fill("Y");
  editor.Control(ids::kCheckOff).Fill("N");
  EXPECT_FALSE(editor.Control(ids::kCheckThird).IsVisible());
  editor.Press(ids::kCheckThree);
  editor.Control(ids::kCheckThird).Fill("?");
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  EXPECT_THAT(Rows("PAID"), ElementsAre("", "Y", "N", "?"));
}

TEST_F(PowerBuilderEditStyleEditor, GiveAMaskASpinOfItsOwn) {
  const auto editor = Editor(kPbEditMask);
  editor.Press(ids::kMaskNew);
  const GridDriver styles = Grid(editor, ids::kMaskGrid);
  styles.Edit(0, "Name", "QTY");
  styles.Edit(0, "Type", "Number");
  styles.Edit(0, "Mask", "##");
  // The column's list of values gives it a code table, and so a spin.
  EXPECT_TRUE(editor.Control(ids::kMaskSpin).IsChecked());
  editor.Press(ids::kMaskSpinOptions);
  const auto options = app.Dialog();
  options.Control(id::pb_spin_options::kIncrement).Fill("5");
  options.Control(id::pb_spin_options::kMinimum).Fill("0");
  options.Control(id::pb_spin_options::kMaximum).Fill("10");
  options.Press(id::pb_spin_options::kUseCodes);
  options.Screenshot("pb_spin_options");
  options.Press("OK");
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  const PbEditStyle* second = PbEditStyleFindRow(*lists, "QTY", 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->edit, "0~10");
  EXPECT_EQ(second->reserved, "5");
  EXPECT_EQ(PbEditStyleFind(*lists, "QTY")->reserved, "10");
}

}  // namespace
