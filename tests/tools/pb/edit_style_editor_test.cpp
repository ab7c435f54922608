/*
 * Tests the editor of PowerBuilder edit styles, which has one page for each kind of style. One
 * fixture opens it over a bare model with a column that has a list of values; the other opens it
 * over a model window connected to a catalogue, to try saving, generation and import. A style is
 * stored as a chain of rows sharing a name, and the tests mostly compare the edit texts of those
 * rows in order. New styles are stored on OK, whereas imported ones are in the model already and
 * outlast Cancel.
 */
#include "tools/pb/edit_style_editor.h"

#include <gmock/gmock.h>

#include "dbms/odbc/model_connection.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "pdm/window/editor.h"
#include "res/tools/pb/dialogs.h"
#include "res/tools/pb/edit_styles.h"
#include "support/model_dialog_test.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "tools/pb/catalogue_tables.h"
#include "tools/pb/edit_styles.h"
#include "tools/pb/fake_orca.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_model.h"
#include "tools/sibling_settings.h"
#include "ui/controls/tab_control.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace ids = id::pb_edit_styles;

// Selects a page by its index, counted from 0. This runs through app.Run, like the tests' other
// direct calls into the program.
void ShowTab(AppDriver& app, const WindowDriver& editor, int tab) {
  app.Run([&] { TabCtlSetCurSel(editor.Control(ids::kTabs).window(), tab); });
}

class PowerBuilderEditStyleEditor : public ModelDialogTest {
 protected:
  // The PowerBuilder extensions are switched on before the model is prepared. The list of values
  // set last is what a new style takes as its code table.
  void SetUp() override {
    CfgSwitches().pb_extensions = true;
    ASSERT_TRUE(PbTestModel(m));
    lists = PbListsOf(m.model);
    state.checks.values = "1\tOne\r\n2\tTwo";
  }

  // Opens the editor on the page of a kind, with the column STATE as the one the style is for.
  WindowDriver Editor(int kind) {
    return Open(
        [this, kind](Window owner) { return PbEditStyleEditor(owner, m.model, kind, &state); });
  }
  // Collects the texts of a style's rows in the order in which the list holds them. An unknown
  // name gives an empty result.
  std::vector<std::string> Rows(std::string_view name) {
    std::vector<std::string> rows;
    for (const PbEditStyle* row : PbEditStyles(*lists)) {
      if (row->name == name) rows.push_back(row->edit);
    }
    return rows;
  }

  // Members are initialised in the order of their declaration, so the table exists before the next
  // member looks up its column.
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
  // The first row is followed by two rows for each pair, the display value before its data: "One",
  // "1", "Two", "2".
  EXPECT_THAT(Rows("STATES"), ElementsAre("1", "One", "1", "Two", "2"));
  EXPECT_EQ(PbEditStyleFind(*lists, "STATES")->flag, 0x08U | pb_edit::kRadio3d);
}

TEST_F(PowerBuilderEditStyleEditor, KeepAStyleWhoseCodeTableRepeatsAValue) {
  const auto editor = Editor(kPbEditRadioButtons);
  editor.Press(ids::kRadioNew);
  const GridDriver styles = Grid(editor, ids::kRadioGrid);
  styles.Edit(0, "Name", "STATES");
  // Makes the second display value equal to the first.
  Grid(editor, ids::kRadioCodes).Edit(1, "Display Value", "One");
  // Asking for another style means leaving this one, and that is when the repeated value is
  // refused. The grid keeps its single style and no second one is added.
  editor.Press(ids::kRadioNew);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("The same value (One) already exists"));
  EXPECT_THAT(styles.Column("Name"), ElementsAre("STATES"));
  editor.Press("Cancel");
}

TEST_F(PowerBuilderEditStyleEditor, DropTheCodeTableOfAnEditThatNoLongerUsesOne) {
  // Stored directly in the model, so the editor opens on a style that already has a code table.
  PbEditStyleWrite(*lists, {.name = "STATE",
                            .kind = kPbEditEdit,
                            .options = pb_edit::kEditCodeTable,
                            .text = "0",
                            .code_table = "1\tOne\r\n2\tTwo"});
  const auto editor = Editor(kPbEditEdit);
  const GridDriver codes = Grid(editor, ids::kEditCodes);
  EXPECT_THAT(codes.Column("Display Value"), ElementsAre("One", "Two"));
  // Taking the check mark away empties the code grid at once. OK then stores the style without the
  // pairs and with the flag for the code table cleared.
  editor.Press(ids::kEditCodeTable);
  EXPECT_THAT(codes.Column("Display Value"), ElementsAre());
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  EXPECT_THAT(Rows("STATE"), ElementsAre("0", ""));
  EXPECT_EQ(PbEditStyleFind(*lists, "STATE")->flag & pb_edit::kEditCodeTable, 0U);
}

TEST_F(PowerBuilderEditStyleEditor, LeaveNoBoxCheckedWhenTheLastStyleIsDeleted) {
  PbEditStyleWrite(
      *lists, {.name = "STATES",
               .kind = kPbEditDropDownList,
               .options = pb_edit::kListSorted | pb_edit::kListRequired | pb_edit::kListAllowEdit,
               .code_table = "1\tOne"});
  const auto editor = Editor(kPbEditDropDownList);
  const int boxes[] = {ids::kListSorted, ids::kListRequired, ids::kListAllowEdit};
  // Checked first, so that the later test for unchecked boxes cannot pass merely because they
  // never were checked.
  for (const int box : boxes) EXPECT_TRUE(editor.Control(box).IsChecked()) << box;
  // With no style left the boxes have nothing to describe, so they must be cleared as well as
  // disabled.
  editor.Press(ids::kListDelete);
  for (const int box : boxes) {
    EXPECT_FALSE(editor.Control(box).IsEnabled()) << box;
    EXPECT_FALSE(editor.Control(box).IsChecked()) << box;
  }
  editor.Press("Cancel");
}

TEST_F(PowerBuilderEditStyleEditor, RefuseANameThatAStyleOfAnotherKindHas) {
  const auto editor = Editor(kPbEditDropDownList);
  editor.Press(ids::kListNew);
  Grid(editor, ids::kListGrid).Edit(0, "Name", "X");
  editor.Screenshot("pb_edit_page1");
  // The first page was captured above. Index 1 gives "pb_edit_page2" and index 5 gives
  // "pb_edit_page6".
  for (int tab = 1; tab < 6; ++tab) {
    ShowTab(app, editor, tab);
    editor.Screenshot("pb_edit_page" + std::to_string(tab + 1));
  }
  editor.Press(ids::kEditNew);
  Grid(editor, ids::kEditGrid).Edit(0, "Name", "X");
  // Names have to differ across the pages, not just within one. The clash is found on OK, the
  // editor stays open, and Cancel afterwards stores neither style.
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
  // The field for the third value appears only when the box has three states.
  EXPECT_FALSE(editor.Control(ids::kCheckThird).IsVisible());
  editor.Press(ids::kCheckThree);
  editor.Control(ids::kCheckThird).Fill("?");
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  // The first row has no text here; the values for on, off and the third state follow in that
  // order.
  EXPECT_THAT(Rows("PAID"), ElementsAre("", "Y", "N", "?"));
}

TEST_F(PowerBuilderEditStyleEditor, GiveAMaskASpinOfItsOwn) {
  const auto editor = Editor(kPbEditMask);
  editor.Press(ids::kMaskNew);
  const GridDriver styles = Grid(editor, ids::kMaskGrid);
  styles.Edit(0, "Name", "QTY");
  // The type decides which masks are listed, so it is set before the list is examined.
  styles.Edit(0, "Type", "Number");
  EXPECT_THAT(editor.Control(ids::kMaskList).Items().front(), HasSubstr("###,###.00"));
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
  // The spin range is kept in the second row: the minimum and maximum joined by "~" as "0~10", and
  // the increment, "5", in its reserved field.
  const PbEditStyle* second = PbEditStyleFindRow(*lists, "QTY", 2);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->edit, "0~10");
  EXPECT_EQ(second->reserved, "5");
  EXPECT_EQ(PbEditStyleFind(*lists, "QTY")->reserved, "10");
}

}  // namespace

TEST_F(PowerBuilderEditStyleEditor, PickTheDataWindowAndItsColumnsFromTheLibrary) {
  const auto editor = Editor(kPbEditDropDownDataWindow);
  editor.Press(ids::kDddwNew);
  const GridDriver styles = Grid(editor, ids::kDddwGrid);
  styles.Edit(0, "Name", "STATES");
  // The program has no library interface of its own.
  styles.PressCellButton(0, "DataWindow");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  // A failed attempt to reach the library leaves the cell as it was.
  EXPECT_EQ(styles.Cell(0, "DataWindow"), "");

  // From here to the end of the test the library calls are answered by this object.
  FakeOrca orca;
  orca.libraries["a.pbl"] = {
      {{"d_states", 1},
       {"", "table(column=(type=char name=code )\r\n column=(type=char name=label )"}}};
  ToolGenProfileSetString(kToolSectionPowerBuilder, "PBLib", "a.pbl");
  // Pressing the button in one cell opens a dialog for all three values, and its OK fills the
  // three cells together. Only the display column is chosen by hand; the others come from the
  // first data window and its first column.
  styles.PressCellButton(0, "Data Column");
  const auto columns = app.Dialog(" Drop Down Data Window Columns ");
  columns.Control(id::pb_drop_down_columns::kDisplayColumn).Choose("label");
  columns.Press("OK");
  EXPECT_EQ(styles.Cell(0, "DataWindow"), "d_states");
  EXPECT_EQ(styles.Cell(0, "Display Column"), "label");
  EXPECT_EQ(styles.Cell(0, "Data Column"), "code");
  editor.Press("OK");
  EXPECT_TRUE(accepted);
  // The rows hold the data column before the display column, the reverse of how the grid is read
  // below the button press.
  EXPECT_THAT(Rows("STATES"), ElementsAre("d_states", "code", "label"));
}

// The editor over a model window whose model is connected to a catalogue.
class PowerBuilderEditStylesOfAWindow : public ModelWindowTest {
 protected:
  void SetUp() override {
    CfgSwitches().pb_extensions = true;
    ASSERT_TRUE(PbMakeCatalogueTables(database));
    NewModel([](ModelBuilder& m) { m.Table("ORDERS", {"ID INTEGER pk", "QTY integer"}); });
    Connect();
  }

  // Called again after a model is reopened, because the attributes are loaded into, and the
  // connection is made for, the current model. A failed load leaves the lambda early with the flag
  // still false, so the assertion after it catches both failures.
  void Connect() {
    bool connected = false;
    app.Run([&] {
      ASSERT_TRUE(ExaLoadNamedFile({}, Model(), "powerbld.exa"));
      connected = OdbcConnect(OdbcModelConnection(Model()), database.Login());
    });
    ASSERT_TRUE(connected);
  }

  // No column is passed, so new styles get no code table from a list of values.
  WindowDriver OpenEditor() {
    app.Run([&] { PbEditStyleEditor(Editor().window, Model(), kPbEditMask, nullptr); });
    return app.Dialog(" PowerBuilder Edit Styles ");
  }

  // Generates the edit styles alone.
  void Generate(const WindowDriver& editor) {
    editor.Press(ids::kGenerate);
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
    const auto generation = app.Dialog(" PowerBuilder Generation ");
    // Press toggles a check box, so its state is read first. Pressing blindly would turn on a part
    // that was already off.
    for (int part : {id::pb_generation::kTables, id::pb_generation::kColumns}) {
      if (generation.Control(part).IsChecked()) generation.Press(part);
    }
    if (!generation.Control(id::pb_generation::kEditStyles).IsChecked()) {
      generation.Press(id::pb_generation::kEditStyles);
    }
    generation.Press(id::pb_generation::kGenerateAttributes);
    EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  }

  // Returns pointers to the model's own rows, so they should be fetched again after the lists
  // change or the model is reopened.
  std::vector<const PbEditStyle*> RowsOf(std::string_view name) {
    std::vector<const PbEditStyle*> rows;
    for (const PbEditStyle* row : PbEditStyles(*PbListsOf(Model()))) {
      if (row->name == name) rows.push_back(row);
    }
    return rows;
  }

  TestDatabase database{Server::kSqlite};
};

TEST_F(PowerBuilderEditStylesOfAWindow, KeepASpinThroughSaveReopenAndASecondChangeAfterGeneration) {
  auto editor = OpenEditor();
  editor.Press(ids::kMaskNew);
  const GridDriver styles = Grid(editor, ids::kMaskGrid);
  styles.Edit(0, "Name", "QTY");
  styles.Edit(0, "Type", "Number");
  styles.Edit(0, "Mask", "##");
  // Pressed by hand, since without a column there is no list of values to switch the spin on.
  editor.Press(ids::kMaskSpin);
  editor.Press(ids::kMaskSpinOptions);
  auto options = app.Dialog(" Spin Options ");
  options.Control(id::pb_spin_options::kIncrement).Fill("5");
  options.Control(id::pb_spin_options::kMinimum).Fill("0");
  options.Control(id::pb_spin_options::kMaximum).Fill("10");
  options.Press("OK");
  editor.Press("OK");

  // The model is replaced here, so the attributes, the connection and the editor are all set up
  // anew.
  SaveAndReopen();
  Connect();
  editor = OpenEditor();
  // The stored type must already have filled the mask list, without the type being entered again.
  EXPECT_THAT(editor.Control(ids::kMaskList).Items().front(), HasSubstr("###,###.00"));
  editor.Press(ids::kMaskSpinOptions);
  options = app.Dialog(" Spin Options ");
  EXPECT_EQ(options.Control(id::pb_spin_options::kIncrement).Text(), "5");
  EXPECT_EQ(options.Control(id::pb_spin_options::kMinimum).Text(), "0");
  EXPECT_EQ(options.Control(id::pb_spin_options::kMaximum).Text(), "10");
  // Looking at the options and cancelling must leave the spin as it was, which the generated rows
  // confirm.
  options.Press("Cancel");

  Generate(editor);
  EXPECT_THAT(database.Query("select pbe_edit from pbcatedt where pbe_name = 'QTY' order by "
                             "pbe_seqn"),
              ElementsAre("##", "0~10"));
  // A change made after the generation rewrites the style. It must still have two rows, the second
  // with its range "0~10" and increment "5".
  editor.Press(ids::kMaskRequired);
  editor.Press("OK");
  const auto rows = RowsOf("QTY");
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]->sequence, 1);
  EXPECT_TRUE(rows[0]->flag & pb_edit::kMaskRequired);
  EXPECT_EQ(rows[1]->edit, "0~10");
  EXPECT_EQ(rows[1]->reserved, "5");
}

TEST_F(PowerBuilderEditStylesOfAWindow,
       ShowTheStylesThatReverseEngineeringReadsAndKeepThemOnCancel) {
  // One check box style in three rows with sequence numbers 1 to 3: its text, then the values for
  // on and off.
  ASSERT_TRUE(
      database.Run("insert into pbcatedt values ('YESNO', 'Yes', 85, 1, 1, 4, null);"
                   "insert into pbcatedt values ('YESNO', 'Y', 85, 1, 2, 0, null);"
                   "insert into pbcatedt values ('YESNO', 'N', 85, 1, 3, 0, null)"));
  const auto editor = OpenEditor();
  editor.Press(ids::kReverse);
  const auto reverse = app.Dialog(" PowerBuilder Reverse Engineering ");
  reverse.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully imported"));
  // The editor was opened on the page for masks, so the check box page, index 2, has to be brought
  // up before its grid is read.
  ShowTab(app, editor, 2);
  EXPECT_THAT(Grid(editor, ids::kCheckGrid).Column("Name"), ElementsAre("YESNO"));
  editor.Press("Cancel");
  // The import wrote to the model itself, so cancelling the editor does not take the three rows
  // away.
  EXPECT_EQ(RowsOf("YESNO").size(), 3u);
}
