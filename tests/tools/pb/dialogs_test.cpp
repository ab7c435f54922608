/*
 * Drives the PowerBuilder generation, reverse engineering, list and column dialogs over a model
 * window whose model is connected to a test database with catalogue tables. Results are checked on
 * both sides: by querying the catalogue after a generation and by looking at the model or the open
 * dialog after an import. Without a FakeOrca object the library cannot be loaded, so opening the
 * generation dialog first brings a message box that has to be taken. With one, the dialogs read
 * and write its in-memory libraries.
 */
#include "tools/pb/dialogs.h"

#include <gmock/gmock.h>

#include "dbms/odbc/model_connection.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/window/editor.h"
#include "res/tools/pb/dialogs.h"
#include "res/tools/pb/list_editors.h"
#include "res/tools/pb/object_attributes.h"
#include "res/ui/dialog.h"
#include "support/files.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "tools/pb/catalogue_tables.h"
#include "tools/pb/fake_orca.h"
#include "tools/pb/list_editors.h"
#include "tools/pb/object_attribute_dialogs.h"
#include "tools/pb/pb_lists.h"
#include "tools/sibling_settings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Each test begins with one table, ORDERS, the PowerBuilder attributes loaded and the model
// connected.
class PbDialogs : public ModelWindowTest {
 protected:
  // The server is a parameter so that a derived fixture can run over a database that has owners.
  explicit PbDialogs(Server server = Server::kSqlite) : database(server) {}

  void SetUp() override {
    ASSERT_TRUE(PbMakeCatalogueTables(database));
    NewModel([](ModelBuilder& m) { m.Table("ORDERS", {"NUM INTEGER pk", "NOTE varchar(20)"}); });
    // The result is kept in a member and asserted afterwards, because an assertion that fails
    // inside the lambda would leave just the lambda and let the test go on.
    app.Run([&] {
      ExaLoadNamedFile({}, Model(), "powerbld.exa");
      connected = OdbcConnect(OdbcModelConnection(Model()), database.Login());
    });
    ASSERT_TRUE(connected);
  }

  // Closes the viewer again, so the dialog under test can be used further.
  void ExpectHelp(const WindowDriver& dialog) {
    dialog.Press("Help");
    const WindowDriver viewer = app.Dialog("Help");
    EXPECT_EQ(viewer.Child("HelpView").Text(), "PowerBuilder Extended Attributes");
    viewer.Press("Close");
  }

  TestDatabase database;
  bool connected = false;
};

TEST_F(PbDialogs, GenerationSaysThatNoLibraryCanBeHadAndWritesTheCatalogue) {
  // Turned off before the dialog opens, which is why the edit styles box is expected unchecked
  // below while the tables box is checked.
  ToolGenProfileSetFlag(kToolSectionPowerBuilder, "EdtExport", false);
  // Set when PbGenAttributes returns. The test works the dialogs while that call is still going
  // on, so the value counts only after the dialog has closed.
  bool ran = false;
  app.Run([&] { ran = PbGenAttributes(Editor().window, Model()); });
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  auto dialog = app.Dialog(" PowerBuilder Generation ");
  ExpectHelp(dialog);
  // With no library, what concerns queries is disabled, but the attributes can still be generated.
  EXPECT_FALSE(dialog.Control(id::pb_generation::kGenerateQueries).IsEnabled());
  EXPECT_FALSE(dialog.Control(id::pb_generation::kLibrary).IsEnabled());
  EXPECT_FALSE(dialog.Control(id::pb_generation::kOwner).IsEnabled());  // SQLite has no owners
  EXPECT_TRUE(dialog.Control(id::pb_generation::kTables).IsChecked());
  EXPECT_FALSE(dialog.Control(id::pb_generation::kEditStyles).IsChecked());
  dialog.Press(id::pb_generation::kGenerateAttributes);
  EXPECT_EQ(app.TakeMessageBox(),
            "PowerBuilder Extended Attributes have been successfully generated.");
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_TRUE(ran);
  EXPECT_THAT(database.Query("select pbc_cnam from pbcatcol order by pbc_cnam"),
              ElementsAre("NOTE", "NUM"));
}

TEST_F(PbDialogs, TheMenuReadsAChangedLabelBack) {
  app.Menu("Interface", "Outside Tools", "PowerBuilder Generation ...");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  app.Dialog(" PowerBuilder Generation ").Press(id::pb_generation::kGenerateAttributes);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  // Changed behind the program's back, so the new label can reach the model only through the
  // import.
  ASSERT_TRUE(database.Run("update pbcatcol set pbc_labl = 'Remark:' where pbc_cnam = 'NOTE'"));

  app.Menu("Interface", "Outside Tools", "PowerBuilder Reverse Engineering ...");
  ExpectHelp(app.Dialog(" PowerBuilder Reverse Engineering "));
  app.Dialog(" PowerBuilder Reverse Engineering ").Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully imported"));
  // The label "Remark:" becomes the column's name without its colon.
  app.Run([&] { EXPECT_EQ(Column("ORDERS.NOTE").Name(), "Remark"); });
}

TEST_F(PbDialogs, ReverseEngineeringReadsTheChosenParts) {
  ASSERT_TRUE(database.Run("insert into pbcatfmt values ('money', '#,##0.00', 81, 0)"));
  app.Run([&] { PbRevAttributes(Editor().window, Model()); });
  auto dialog = app.Dialog(" PowerBuilder Reverse Engineering ");
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(),
            "PowerBuilder Extended Attributes have been successfully imported.");
  EXPECT_FALSE(dialog.IsOpen());
  // An imported display format is kept in the attribute store as a constant of the type
  // "(PB_Format)".
  app.Run([&] { EXPECT_TRUE(ExaConstFind(*ExaStoreOf(Model()), "money", "(PB_Format)")); });
}

TEST_F(PbDialogs, GenerationWritesQueriesThroughTheLibrary) {
  // While this object exists the library calls succeed, so no message precedes the dialog here.
  FakeOrca orca;
  const std::string library = ScratchPath("sales.pbl");
  // Entries are keyed by name and a type number. In these tests the entry with type 0 is offered
  // as the application, type 1 entries as data windows, and the one with type 4 is the query to be
  // replaced.
  orca.libraries[library][{"sales", 0}] = {"", "app"};
  orca.libraries[library][{"ALL_ORDERS", 4}] = {"", "old"};
  WriteScratch("sales.pbl", "");
  ToolGenProfileSetString(kToolSectionPowerBuilder, "PBLib", library);
  app.Run([&] {
    ModelBuilder m(Model());
    // The view is given the same name as the query already in the library, which is what brings up
    // the question about replacing it.
    m.View("ALL_ORDERS", {"ORDERS"}).query = QryParseSql("select ORDERS.NUM from ORDERS");
    PbGenAttributes(Editor().window, Model());
  });
  auto dialog = app.Dialog(" PowerBuilder 4.0 Generation");
  EXPECT_EQ(dialog.Control(id::pb_generation::kLibrary).Text(), library);
  EXPECT_THAT(dialog.Control(id::pb_generation::kApplication).Items(), ElementsAre("sales"));
  dialog.Control(id::pb_generation::kApplication).Fill("sales");
  dialog.Press(id::pb_generation::kGenerateQueries);
  auto question = app.Dialog();
  EXPECT_EQ(question.Control(id::ask_yes_all::kQuestion).Text(),
            "Do you want to replace the query ALL_ORDERS ?");
  question.Press(id::ask_yes_all::kYes);
  EXPECT_EQ(app.TakeMessageBox(), "PowerBuilder Queries have been successfully generated.");
  EXPECT_FALSE(dialog.IsOpen());
  ASSERT_TRUE(orca.libraries[library].contains({"ALL_ORDERS", 4}));
  // The entry held "old" before, so finding the column in its source shows that it was really
  // replaced.
  EXPECT_THAT(orca.libraries[library].at({"ALL_ORDERS", 4}).source,
              HasSubstr("COLUMN(NAME=\"orders.num\")"));
}

TEST_F(PbDialogs, DropDownColumnsComeFromTheChosenDataWindow) {
  FakeOrca orca;
  // The third entry, "q", has another type and must not be offered among the data windows.
  orca.libraries["a.pbl"] = {
      {{"d_one", 1}, {"", "table(column=(type=long name=id )\r\n column=(type=char name=x )"}},
      {{"d_two", 1}, {"", "table(column=(type=long name=num )\r\n column=(type=char name=note )"}},
      {{"q", 4}, {"", ""}}};
  ToolGenProfileSetString(kToolSectionPowerBuilder, "PBLib", "a.pbl");
  // The display column is left empty on purpose: the dialog then shows the first column, "num",
  // but keeps the data column "note" that was given.
  PbDropDownChoice choice{"d_two", "", "note"};
  bool chosen = false;
  app.Run([&] { chosen = PbDddwDialog(Editor().window, choice); });
  auto dialog = app.Dialog(" Drop Down Data Window Columns ");
  EXPECT_THAT(dialog.Control(id::pb_drop_down_columns::kDataWindow).Items(),
              ElementsAre("d_one", "d_two"));
  EXPECT_EQ(dialog.Control(id::pb_drop_down_columns::kDataWindow).Text(), "d_two");
  EXPECT_EQ(dialog.Control(id::pb_drop_down_columns::kDisplayColumn).Text(), "num");
  EXPECT_EQ(dialog.Control(id::pb_drop_down_columns::kDataColumn).Text(), "note");
  // Another data window has other columns. Neither "num" nor "note" is in "d_one", so both fields
  // end up at its first column, "id".
  dialog.Control(id::pb_drop_down_columns::kDataWindow).Choose("d_one");
  EXPECT_THAT(dialog.Control(id::pb_drop_down_columns::kDisplayColumn).Items(),
              ElementsAre("id", "x"));
  dialog.Press("OK");
  EXPECT_TRUE(chosen);
  EXPECT_EQ(choice.data_window, "d_one");
  EXPECT_EQ(choice.display_column, "id");
  EXPECT_EQ(choice.data_column, "id");
}

// The editors store what they show before they hand the model to the generation.
TEST_F(PbDialogs, AFormatGeneratedFromItsEditorIsStoredOnce) {
  app.Run([&] { PbFormatEditor(Editor().window, Model()); });
  auto editor = app.Dialog(" PowerBuilder Display Formats ");
  editor.Press("New");
  // No name is typed, so the format goes into the catalogue under its own text, "#,##0.00".
  Grid(editor).Edit(0, "Display Format", "#,##0.00");
  editor.Press(id::pb_formats::kGenerate);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  app.Dialog(" PowerBuilder Generation ").Press(id::pb_generation::kGenerateAttributes);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  EXPECT_THAT(database.Query("select pbf_name from pbcatfmt"), ElementsAre("#,##0.00"));
  // The format was stored when Generate was pressed. Renaming it and pressing OK must change that
  // entry, since adding a second one would leave two formats.
  Grid(editor).Edit(0, "Name", "money");
  editor.Press("OK");
  app.Run([&] {
    const auto formats = PbFormats(*PbListsOf(Model()));
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0]->name, "money");
  });
}

TEST_F(PbDialogs, TheColumnDialogGeneratesTheLabelShown) {
  app.Run([&] { PbColumnAttrDialog(Editor().window, Column("ORDERS.NOTE")); });
  // The values are generated from what the dialog shows; OK is never pressed in this test.
  auto dialog = app.Dialog();
  dialog.Control(id::pb_column_attributes::kLabel).Fill("Remark:");
  dialog.Control(id::pb_column_attributes::kDataJustify).Choose("right");
  dialog.Press(id::pb_column_attributes::kGenerate);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  app.Dialog(" PowerBuilder Generation ").Press(id::pb_generation::kGenerateAttributes);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  EXPECT_THAT(database.Query("select pbc_labl, pbc_jtfy from pbcatcol where pbc_cnam = 'NOTE'"),
              ElementsAre("Remark:|24"));
  ASSERT_TRUE(database.Run("update pbcatcol set pbc_labl = 'Note:' where pbc_cnam = 'NOTE'"));
  dialog.Press(id::pb_column_attributes::kReverse);
  app.Dialog(" PowerBuilder Reverse Engineering ").Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully imported"));
  // The import refreshes the dialog while it is open, so the label changes without reopening it.
  EXPECT_EQ(dialog.Control(id::pb_column_attributes::kLabel).Text(), "Note:");
  dialog.Press("Cancel");
}

// Repeats the set-up on PostgreSQL, where tables have owners and the owner list is enabled.
class PbDialogsOnServer : public PbDialogs {
 protected:
  PbDialogsOnServer() : PbDialogs(Server::kPostgres) {}
};

TEST_F(PbDialogsOnServer, OffersTheOwnersOfCatalogueTablesAndTakesTheChosenOne) {
  // An owner that has no catalogue tables. The dialog must fall back on one that does, "public",
  // and generating then stores that one in the profile in place of "nobody".
  ToolGenProfileSetString(kToolSectionPowerBuilder, "CatalogOwner", "nobody");
  app.Run([&] { PbGenAttributes(Editor().window, Model()); });
  app.TakeMessageBox();  // no library
  auto dialog = app.Dialog(" PowerBuilder Generation ");
  EXPECT_TRUE(dialog.Control(id::pb_generation::kOwner).IsEnabled());
  EXPECT_THAT(dialog.Control(id::pb_generation::kOwner).Items(), ElementsAre("public"));
  EXPECT_EQ(dialog.Control(id::pb_generation::kOwner).Text(), "public");
  dialog.Press(id::pb_generation::kGenerateAttributes);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  EXPECT_EQ(ToolGenProfileGetString(kToolSectionPowerBuilder, "CatalogOwner"), "public");
  EXPECT_THAT(database.Query("select pbt_tnam from public.pbcattbl"), ElementsAre("ORDERS"));
}

}  // namespace
