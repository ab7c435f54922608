/*
 * Takes the example shop model from opening through the check to generated scripts, and runs those
 * in SQLite to see that tables, triggers and rules work together. A second test puts SQL into a
 * table code and expects the check to report it and generation to write no script.
 */
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/trg/trigger_script.h"
#include "foundation/text.h"
#include "model/object_symbols.h"
#include "pdm/rules/model_check.h"
#include "platform/files.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

using ShopExample = ModelWindowTest;

// Parents come before the rows that refer to them, such as COUNTRY before ADDRESS and ORDERS
// before ORDER_LINE. No statement sets STATE or a total.
constexpr char kOneShippedOrder[] = R"(
insert into COUNTRY values ('FR', 'France', 20);
insert into CUSTOMER (CUST_NO, NAME, EMAIL) values (1, 'Ada', 'ada@example.org');
insert into ADDRESS values (1, 1, '1 rue Haute', '21000', 'Dijon', 'FR');
insert into CATEGORY values (1, null, 'Tea');
insert into PRODUCT (SKU, CAT_NO, NAME) values ('T1', 1, 'Assam');
insert into WAREHOUSE values ('LYS', 'South', 'Lyon');
insert into ORDERS (ORDER_NO, CUST_NO) values (7, 1);
insert into ORDER_LINE values (7, 1, 'T1', 3, 4.5);
insert into SHIPMENT (SHIP_NO, ORDER_NO, ADDR_NO, SITE) values (1, 7, 1, 'LYS');
)";

TEST_F(ShopExample, OpensChecksCleanAndMakesAWorkingDatabase) {
  ModelRecord& model = OpenModel(SourcePath("examples/shop.pdm"));
  for (const DictTable* table : TablesOf(model)) EXPECT_TRUE(ObjHasVisibleSymbol(*table, model));
  app.Keys("F4");
  EXPECT_THAT(MsgWndGetText(), AllOf(HasSubstr("Model correct"), Not(HasSubstr("Warning"))));
  // Opening and checking must not mark the model as changed.
  EXPECT_FALSE(ModelIsChanged(model));

  app.Run([&] {
    GenOptions& options = ModelGenOptions(model);
    options.create_view = true;
    options.directory = SysCurrentDirectory();
    options.script_file = "crebas.sql";
    options.trigger_file = "cretrg.sql";
    GenRun tables({}, model);
    EXPECT_TRUE(GenCreationScript(tables));
    GenRun triggers({}, model);
    EXPECT_TRUE(TrgGenerateScript(triggers));
  });
  const TestDatabase database(Server::kSqlite);
  // The tables must exist before the trigger script runs, and each later step needs the one
  // before, hence ASSERT.
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
  ASSERT_TRUE(database.RunFile(ScratchPath("cretrg.sql")));
  ASSERT_TRUE(database.Run(kOneShippedOrder));
  // The order line has 3 pieces at 4.5, which makes 13.5. The "S" must come from the generated
  // database.
  EXPECT_THAT(database.Query("select STATE, TOTAL from ORDERS natural join ORDER_TOTAL"),
              ElementsAre("S|13.5"));
  // Both must be refused: 'ada' is no mail address, and product T1 is still used by an order line.
  EXPECT_FALSE(database.Run("update CUSTOMER set EMAIL = 'ada';"));
  EXPECT_FALSE(database.Run("delete from PRODUCT;"));
}

}  // namespace

namespace {

TEST_F(ShopExample, RefusesToGenerateACodeFromTheFileThatWouldChangeTheScript) {
  const std::string hostile = "t(i int);DROP TABLE victim;--";
  // With the line ends around it, only a CUSTOMER that fills a whole line is replaced, not one
  // inside a longer text.
  const std::string path =
      WriteScratch("hostile.pdm", StrReplaceAll(ReadBytes(SourcePath("examples/shop.pdm")),
                                                "\r\nCUSTOMER\r\n", "\r\n" + hostile + "\r\n"));
  ModelRecord& model = OpenModel(path);
  app.Keys("F4");
  app.Dialog("Messages").Screenshot("check_refused_code");
  EXPECT_THAT(MsgWndGetText(), AllOf(HasSubstr("Table \"Customer\" cannot stand as \"" + hostile +
                                               "\" in a script for SQLite."),
                                     HasSubstr("Model incorrect, there are 1 error(s).")));

  ModelGenOptions(model).directory = SysCurrentDirectory();
  app.Menu("Interface", "Generate Database");
  app.Dialog().Press("Generate Script");
  EXPECT_EQ(app.TakeMessageBox(), "Generation failed !");
  EXPECT_FALSE(SysFileExists(ScratchPath("crebas.sql")));
}

}  // namespace
