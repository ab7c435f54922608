/*
 * Drives the archive and modify commands as a user would, from the menu through the dialogs to the
 * message boxes, and checks the files, the Messages window and the database that they leave. A
 * test archives the open model, changes it and then presses a button of the Modify Database
 * dialog. Boxes are taken in the order in which they appear, so each TakeMessageBox also fixes
 * what comes first. The tests on servers start with a database made from the same model, which the
 * command then reaches through ODBC.
 */
#include <algorithm>

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "pdm/window/editor.h"
#include "platform/files.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "support/shop_model.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class ModifyCommand : public ModelWindowTest {
 protected:
  // Archived as soon as it is built, so whatever a test changes afterwards is what the script has
  // to carry out.
  void NewArchivedShop(const std::string& def_file) {
    NewModel([&](ModelBuilder& m) { BuildShop(m, def_file); });
    app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));
  }

  // A new check is not made in place.
  void RecreateOrders() {
    // The default gives existing orders the grade 3, without which a mandatory column would stop
    // the command. It is the new limit on NUM that makes the table anew.
    ModelBuilder(Model()).AddColumn("ORDERS", "GRADE integer mandatory").checks.default_value = "3";
    Column("ORDERS.NUM").checks.maximum = "1000";
  }

  // Points the output at the scratch directory, where the tests look for alter.sql. The field for
  // the archive keeps what the dialog proposes, and tests that need another file fill it
  // themselves.
  WindowDriver OpenParameters() {
    const auto dialog = app.Menu("Interface", "Modify Database").Dialog();
    dialog.Control("Directory").Fill(ScratchPath(""));
    return dialog;
  }
};

TEST_F(ModifyCommand, WritesTheScriptOrSaysWhyNot) {
  NewArchivedShop("SQLITE.DEF");
  RecreateOrders();
  auto dialog = OpenParameters();
  // The file exists but holds no model, so it is the reading that fails and not the search for it.
  dialog.Control("Archived Model").Fill(WriteScratch("other.apm", "no model"));
  dialog.Press("Generate Script");
  // The cause comes first and the outcome second.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Unknown file format"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("have not been generated"));

  dialog = OpenParameters();
  dialog.Control("Archived Model").Fill(ScratchPath("shop.apm"));
  dialog.Press("Generate Script");
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("view the generated script"));
  EXPECT_THAT(MsgWndGetText(), HasSubstr("generated in the file \"alter.sql\""));
  // Nothing has been run yet, so the message says where the rows may be if the script breaks off
  // halfway.
  EXPECT_THAT(MsgWndGetText(), HasSubstr("the rows of the table \"ORDERS\" may wait in the table "
                                         "\"tmp_ORDERS\""));
  EXPECT_THAT(ReadBytes(ScratchPath("alter.sql")), HasSubstr("tmp_ORDERS"));
}

TEST_F(ModifyCommand, ANewMandatoryColumnWithoutADefaultStopsItBeforeAnythingIsWritten) {
  NewArchivedShop("POSTGRES.DEF");
  ModelBuilder(Model()).AddColumn("ORDERS", "GRADE integer mandatory");
  OpenParameters().Press("Generate Script");
  EXPECT_THAT(
      app.TakeMessageBox(),
      HasSubstr(R"(The new mandatory column "GRADE" of the table "ORDERS" needs a default)"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("have not been generated"));
  // No further box may follow, such as the offer to view a script.
  EXPECT_FALSE(app.HasDialog());
  EXPECT_FALSE(SysFileExists(ScratchPath("alter.sql")));
}

// And Modify Database finds it there, also under the plain name that the file dialog proposes.
TEST_F(ModifyCommand, TheArchiveOfAModelIsNamedLikeIt) {
  NewModel([](ModelBuilder& m) { m.Table("T", {"ID integer pk"}); });
  // Blanks and commas become underscores, and the extension keeps its case: "A,B.PDM" gives
  // "A_B.APM".
  const std::pair<const char*, const char*> cases[] = {
      {"shop.pdm", "shop.apm"}, {"my shop.pdm", "my_shop.apm"}, {"A,B.PDM", "A_B.APM"}};
  for (const auto& [model, archive] : cases) {
    Model().file_path = ScratchPath(model);
    // Enter accepts the proposed name, so the file that appears shows what the proposal was.
    app.Menu("Interface", "Archive Model").Keys("Enter");
    EXPECT_TRUE(SysFileExists(ScratchPath(archive))) << model;
    EXPECT_THAT(MsgWndGetText(),
                HasSubstr("The model \"" + Model().Name() + "\" has been archived in the file \"" +
                          ScratchPath(archive) + "\"."));
    const auto dialog = app.Menu("Interface", "Modify Database").Dialog();
    EXPECT_EQ(dialog.Control("Archived Model").Text(), ScratchPath(archive));
    dialog.Press("Cancel");
  }
}

class ModifyCommandOnServer : public ModifyCommand, public testing::WithParamInterface<Server> {
 protected:
  void SetUp() override {
    if (GetParam() == Server::kSqlite) {
      // SQLite enforces foreign keys only on connections that ask for it, and this driver setting
      // does so for the connection that the command opens. The file is written back whole with the
      // line at its end.
      WriteScratch("../odbc.ini", ReadBytes(ScratchPath("../odbc.ini")) + "FKSupport=true\n");
    }
    NewArchivedShop(DefinitionFileOf(GetParam()));
    app.Run([&] {
      // The expectation inside the lambda is not fatal, since an ASSERT would leave the lambda
      // alone and not SetUp.
      GenRun run(Editor().window, Model());
      run.options.script_file = "crebas.sql";
      EXPECT_TRUE(GenCreationScript(run));
    });
    ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
    ASSERT_TRUE(
        database.Run("insert into CLIENT (ID) values (1);"
                     "insert into ORDERS (NUM, CLIENT) values (7, 1);"
                     "insert into LINE (NUM, POS) values (7, 1);"));
  }

  // Serves the first run in a test, where a dialog asks for the data source. Later runs press the
  // button themselves, as they go on without that dialog.
  void ModifyDatabase() {
    OpenParameters().Press("Modify Database");
    app.Dialog().Control("Data Source Name").Fill(database.name + " (" + database.driver + ")");
    app.Dialog().Press("Connect");
  }

  const TestDatabase database{GetParam()};
};

ON_EACH_SERVER(ModifyCommandOnServer);

TEST_P(ModifyCommandOnServer, RecreatesAParentThroughOdbc) {
  const Catalogue before = database.ReadCatalogue();
  RecreateOrders();
  ModifyDatabase();
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  EXPECT_THAT(MsgWndGetText(),
              HasSubstr("Executing the SQL script file \"" + ScratchPath("alter.sql") + "\" ..."));
  // Both tables hold one row, so the join without a condition gives one line.
  EXPECT_THAT(database.Query("select GRADE, POS from ORDERS, LINE"), ElementsAre("3|1"));
  // The keys of the children must lead to the new ORDERS and not to the table that was renamed out
  // of its way.
  EXPECT_EQ(database.ReadCatalogue().joins, before.joins);
  EXPECT_EQ(database.ReadCatalogue().indexes, before.indexes);
}

// The lost key goes with its table, which is made anew, and the new one is added in place.
TEST_P(ModifyCommandOnServer, DropsAndAddsForeignKeysBetweenTablesThatStayThroughOdbc) {
  // The expected list is derived from the real one: the lost key is taken out, the new one put in,
  // and the result sorted to match the order of the catalogue.
  Catalogue::Lines joins = database.ReadCatalogue().joins;
  std::erase(joins, "client(latest) -> orders(num)");
  joins.push_back("delivery(id) -> client(id)");
  std::ranges::sort(joins);
  ModelBuilder shop(Model());
  ObjDestroy(*ReferencesToChildren(shop.Table("ORDERS")).back());
  shop.Reference("CLIENT", "DELIVERY", {"ID"});
  // CLIENT is made anew, and this value shows that its rows are carried over.
  ASSERT_TRUE(database.Run("update CLIENT set LATEST = 7;"));
  ModifyDatabase();
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  EXPECT_EQ(database.ReadCatalogue().joins, joins);
  EXPECT_THAT(database.Query("select ID, LATEST from CLIENT"), ElementsAre("1|7"));
  EXPECT_THAT(database.Query("select LINE.NUM, POS from ORDERS, LINE"), ElementsAre("7|1"));
  // No order 8 exists, so the update proves that the old key is gone. The inserts then test the
  // new key: there is no client 2, but there is a client 1.
  EXPECT_TRUE(database.Run("update CLIENT set LATEST = 8;"));
  EXPECT_FALSE(database.Run("insert into DELIVERY values (2, 7, 1);"));
  EXPECT_TRUE(database.Run("insert into DELIVERY values (1, 7, 1);"));
}

// As deleting a reference with its associated objects does.
TEST_P(ModifyCommandOnServer, AsksBeforeItRunsAScriptThatDropsValues) {
  ModelBuilder shop(Model());
  ObjDestroy(*ReferencesToChildren(shop.Table("ORDERS")).back());
  ObjDestroy(Column("CLIENT.LATEST"));
  ASSERT_TRUE(database.Run("update CLIENT set LATEST = 7;"));
  ModifyDatabase();
  // With the answer No the script has been written but not run, so it is still offered for viewing
  // and the value 7 stays in the database.
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("drops data"));
  EXPECT_THAT(MsgWndGetText(),
              HasSubstr(R"(The script drops the column "LATEST" of the table "CLIENT" with its )"));
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("view the generated script"));
  EXPECT_THAT(database.Query("select LATEST from CLIENT"), ElementsAre("7"));

  OpenParameters().Press("Modify Database");
  // The script of the first attempt is still there, so the question about overwriting it comes
  // before the one about the data.
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("drops data"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  EXPECT_THAT(database.ReadCatalogue().columns, Not(testing::Contains(HasSubstr("latest"))));
  EXPECT_THAT(database.Query("select ID from CLIENT"), ElementsAre("1"));
}

// The rows keep their numbers, and the next one takes the number after them.
TEST_P(ModifyCommandOnServer, ARecreatedTableGoesOnNumberingAfterItsRows) {
  ModelBuilder shop(Model());
  const DbmsDef& def = ModelDbmsDef(Model());
  // The types are looked up in the definition, since each server has its own for a key that it
  // numbers itself.
  shop.Table("TICKET", {"ID " + DbmsTypeMapLookup(def.types_to_physical, "NO").value() + " pk",
                        "CLIENT " + DbmsTypeMapLookup(def.types_to_physical, "I").value()});
  shop.Reference("CLIENT", "TICKET", {"ID=CLIENT"});
  ModifyDatabase();
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  // Neither insert gives an ID, so the server numbers the rows 1 and 2.
  ASSERT_TRUE(
      database.Run("insert into TICKET (CLIENT) values (1); insert into TICKET (CLIENT) "
                   "values (null);"));
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));

  // Losing its foreign key makes TICKET anew, with both rows copied under the numbers they have.
  ObjDestroy(*ReferencesToParents(shop.Table("TICKET")).at(0));
  Column("TICKET.CLIENT").foreign = false;
  OpenParameters().Press("Modify Database");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("already exists"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  EXPECT_THAT(ReadBytes(ScratchPath("alter.sql")), HasSubstr("tmp_TICKET"));
  ASSERT_TRUE(database.Run("insert into TICKET (CLIENT) values (5);"));
  // The new row must get 3; a counter starting over at 1 would meet a number already in use. Its
  // client 5 does not exist, which the lost key no longer minds.
  EXPECT_THAT(database.Query("select ID, CLIENT from TICKET order by ID"),
              ElementsAre("1|1", "2|", "3|5"));
}

TEST_P(ModifyCommandOnServer, AFailedCopyCannotBeIgnoredAndTellsWhereTheRowsAre) {
  RecreateOrders();
  // The default 3 is above this limit, so copying the existing order into the new table fails.
  Column("ORDERS.GRADE").checks.maximum = "2";
  ModifyDatabase();
  // The first box is taken without a look at its text; the outcome is in the second.
  app.TakeMessageBox();
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("not been completely"));
  // MariaDB cannot take the renaming back.
  if (GetParam() == Server::kMariaDb) {
    // MariaDB commits with each change of a table's structure, so the order is left in tmp_ORDERS
    // and the user has to be told.
    EXPECT_THAT(MsgWndGetText(),
                HasSubstr(R"(The rows of the table "ORDERS" wait in the table "tmp_ORDERS".)"));
    EXPECT_THAT(MsgWndGetText(), HasSubstr("commands were executed"));
    EXPECT_THAT(database.Query("select POS from LINE, tmp_ORDERS"), ElementsAre("1"));
  } else {
    // Here the whole script is rolled back, so ORDERS has its row again and a hint at the
    // temporary table would mislead.
    EXPECT_THAT(MsgWndGetText(), HasSubstr("Nothing has been changed"));
    EXPECT_THAT(MsgWndGetText(), Not(HasSubstr("wait in")));
    EXPECT_THAT(database.Query("select POS from LINE, ORDERS"), ElementsAre("1"));
  }
}

}  // namespace
