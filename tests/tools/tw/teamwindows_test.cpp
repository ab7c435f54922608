/*
 * Checks the TeamWindows commands of the Outside Tools menu against a real database. The fixture
 * creates the repository tables, builds a model with one table, defines its attributes and
 * connects. Tests then set attribute values or insert repository rows, run a command through its
 * dialog, and compare the message boxes, the rows and the model. Only PostgreSQL gets tables under
 * an owner, so the tests of generation and import skip other servers.
 */
#include <gmock/gmock.h>

#include "dbms/odbc/model_connection.h"
#include "model/exa_store.h"
#include "model/model.h"
#include "res/tools/tw/tw.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "tools/exa_ensure.h"
#include "tools/tw/tw_attributes.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::UnorderedElementsAre;

// The comparison is case-sensitive, so the lower-case varchar(10) has no class, just like an
// unknown type or an empty one.
TEST(TwTypeClasses, FollowTheFirstPrefixThatMatches) {
  const struct {
    std::string_view type, type_class;
  } cases[] = {
      {"VARCHAR2(40)", "String"},     {"CLOB", "String"},    {"BOOLEAN", ""},
      {"DOUBLE PRECISION", "Number"}, {"INTEGER", "Number"}, {"TIMESTAMP", "Date/Time"},
      {"DATE", "Date/Time"},          {"varchar(10)", ""},   {"", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(TwTypeClass(c.type), c.type_class) << c.type;
}

// The owner of the repository and the names of the model hold what could end or change SQL.
constexpr char kOwner[] = "tw\"o;--wner";
// The same owner as an SQL identifier: enclosed in quotes, with the quote inside it doubled.
constexpr char kQuotedOwner[] = "\"tw\"\"o;--wner\"";
// These 33 characters and the 8 of "shopper." make 41, more than the 32 that tbname holds, so the
// key has to be cut.
constexpr char kTable[] = "CUST'OMER;--WITH_A_LONG_LONG_NAME";
constexpr char kColumn[] = "NA'ME;--";

class TeamWindowsOnServer : public ModelWindowTest, public testing::WithParamInterface<Server> {
 protected:
  // Elsewhere than on PostgreSQL the tables are made without an owner prefix, which is the case
  // where the repository is not found.
  void SetUp() override {
    const std::string owner = GetParam() == Server::kPostgres ? kQuotedOwner : "";
    if (GetParam() == Server::kPostgres) {
      ASSERT_TRUE(database.Run("create schema " + owner + ";"));
    }
    const std::string in = owner.empty() ? "" : owner + ".";
    // SHOP has number 1 and the user shopper, STOCK number 2. The four properties cover one
    // validation type each, and only the List type has rows in tw_validate_list.
    ASSERT_TRUE(database.Run(
        "create table " + in +
        "database_details (database_no integer, database_name varchar(32), db_username "
        "varchar(32));"
        "create table " +
        in +
        "column_x_property (database_no integer, tbname varchar(32), colname varchar(32), "
        "property_name varchar(32), attribute_value varchar(" +
        std::to_string(value_width) +
        "));"
        "create table " +
        in +
        "sqlwin_properties (property_name varchar(32), property_it_index integer, "
        "property_it_name varchar(32), validation_type varchar(10), default_allowed char(1), "
        "description varchar(254));"
        "create table " +
        in +
        "tw_validate_list (property_name varchar(32), valid_value "
        "varchar(60));"
        // STOCK comes first from the server, after SHOP in the sorted list, which offers SHOP.
        "insert into " +
        in +
        "database_details values (0, 'SYSTEM', 'sys'), (2, 'STOCK', "
        "'keeper'), (1, 'SHOP', 'shopper');"
        "insert into " +
        in +
        "sqlwin_properties values ('Required', 1, 'x', 'Boolean', 'Y', ''), "
        "('Size', 1, 'x', 'Number', 'Y', ''), ('Remark', 0, 'x', 'String', 'Y', 'A remark'), "
        "('Order Status', 0, 'x', 'List', 'Y', 'Status of an order');"
        "insert into " +
        in +
        "tw_validate_list values ('Order Status', 'Open'), "
        "('Order Status', 'Closed');"));
    repository = in;

    // The codes are changed after the table is built: its first column, ID, becomes kColumn, while
    // NOTE keeps its plain code.
    NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"ID integer pk", "NOTE varchar(20)"}).SetCode(kTable);
      ColumnsOf(*TablesOf(m.model).front()).front()->SetCode(kColumn);
    });
    app.Run([&] {
      ExaStore& store = *ExaStoreOf(Model());
      // An attribute belongs to a property when its name is the prefix SW_ and the property's
      // name. The prefix of sw_Size is in lower case to show that its case does not matter.
      ToolGenDefEnsure(store, "SW_Required", ObjClass::kColumn, "(String)", "");
      ToolGenDefEnsure(store, "sw_Size", ObjClass::kColumn, "(String)", "");
      ToolGenDefEnsure(store, "SW_Remark", ObjClass::kColumn, "(String)", "");
      ToolGenDefEnsure(store, "SW_Order Status", ObjClass::kColumn, "(String)", "");
      ASSERT_TRUE(OdbcConnect(OdbcModelConnection(Model()), database.Login()));
    });
  }

  // Returns a reference, so an unknown code throws instead of giving a null.
  DictColumn& ColumnOf(std::string_view code) const {
    for (DictColumn* column : ColumnsOf(*TablesOf(Model()).front())) {
      if (column->Code() == code) return *column;
    }
    throw std::runtime_error("no such column");
  }

  void SetValue(std::string_view column, std::string_view attribute, std::string_view value) {
    app.Run([&] {
      ASSERT_TRUE(ExaSetValue(ColumnOf(column), attribute, value, ExaConstantNames::kLeave));
    });
  }

  // The boxes that OK brings, until the dialog closes or stays.
  std::vector<std::string> Run(std::string_view command) {
    auto dialog = app.Menu("Interface", "Outside Tools", std::string(command)).Dialog();
    dialog.Press("OK");
    std::vector<std::string> boxes;
    while (app.HasMessageBox()) boxes.push_back(app.TakeMessageBox());
    // A command that failed can leave its dialog open. Cancelling it lets the next command start
    // from the menu.
    if (app.HasDialog()) app.Dialog().Press("Cancel");
    return boxes;
  }

  // Sorting by property gives a fixed order because no property is stored twice in these tests.
  // The fields of a row are joined with a bar.
  std::vector<std::string> Rows() const {
    return database.Query(
        "select database_no, tbname, colname, property_name, attribute_value "
        "from " +
        repository + "column_x_property order by property_name");
  }

  // The width of attribute_value. It is read when SetUp creates the tables, so a derived fixture
  // has to change it before calling the base SetUp.
  int value_width = 60;
  const TestDatabase database{GetParam()};
  std::string repository;
};
ON_EACH_SERVER(TeamWindowsOnServer);

TEST_P(TeamWindowsOnServer, FindsARepositoryOnlyWhereTablesHaveOwners) {
  // Runs where the repository can not be found: the message comes first, then the dialog opens
  // with OK disabled but its help still working.
  if (GetParam() == Server::kPostgres) GTEST_SKIP() << "the repository is there";
  app.Menu("Interface", "Outside Tools", "TeamWindows Generation");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not find TeamWindows Repository Tables."));
  const auto dialog = app.Dialog();
  EXPECT_FALSE(dialog.Control("OK").IsEnabled());
  dialog.Press("Help");
  const WindowDriver viewer = app.Dialog("Help");
  EXPECT_EQ(viewer.Child("HelpView").Text(), "TeamWindows Extended Attributes");
  viewer.Press("Close");
  dialog.Press("Cancel");
}

TEST_P(TeamWindowsOnServer, WritesCheckedValuesOnceUnderTheCutKeys) {
  if (GetParam() != Server::kPostgres) GTEST_SKIP() << "no table owners";
  // Seven values are set and three of them break their property's type: Yes, twelve and Pending.
  // Each brings a box, and the run goes on to store the other four.
  SetValue(kColumn, "SW_Required", "Yes");
  SetValue(kColumn, "sw_Size", "12");
  SetValue("NOTE", "SW_Required", "TRUE");
  // The quote, semicolon and dashes have to arrive in the row exactly as typed here.
  SetValue("NOTE", "SW_Remark", "it's; -- fine");
  SetValue("NOTE", "sw_Size", "twelve");
  SetValue(kColumn, "SW_Order Status", "Open");
  SetValue("NOTE", "SW_Order Status", "Pending");
  auto dialog = app.Menu("Interface", "Outside Tools", "TeamWindows Generation").Dialog();
  // The dialog shows the owner's plain name; the quoted form is for SQL only.
  EXPECT_EQ(dialog.Control(id::tw_generation::kOwner).Text(), kOwner);
  EXPECT_THAT(dialog.Control(id::tw_generation::kDatabase).Items(), ElementsAre("SHOP", "STOCK"));
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "The value 'Yes' of the Attribute 'Required' is not boolean.");
  EXPECT_EQ(app.TakeMessageBox(), "The value 'twelve' of the Attribute 'Size' is not numeric.");
  EXPECT_EQ(app.TakeMessageBox(),
            "The value 'Pending' of the Attribute 'Order Status' is not in the valid values list.");
  EXPECT_EQ(app.TakeMessageBox(),
            "TeamWindows Extended Attributes have been successfully generated.");
  const std::string table = std::string("shopper.") + kTable;
  // The key is the database's user, a dot and the table code, cut to 32 characters, which leaves
  // 24 of the code's 33. The leading 1 is the number of SHOP, the database offered first.
  const auto expected =
      ElementsAre("1|" + table.substr(0, 32) + "|" + kColumn + "|Order Status|Open",
                  "1|" + table.substr(0, 32) + "|NOTE|Remark|it's; -- fine",
                  "1|" + table.substr(0, 32) + "|NOTE|Required|TRUE",
                  "1|" + table.substr(0, 32) + "|" + kColumn + "|Size|12");
  EXPECT_THAT(Rows(), expected);

  // Generating again has to replace the earlier rows. There are still four, and the one for
  // Required now holds false.
  SetValue("NOTE", "SW_Required", "false");
  EXPECT_THAT(Run("TeamWindows Generation"),
              ElementsAre(HasSubstr("'Yes'"), HasSubstr("'twelve'"), HasSubstr("'Pending'"),
                          HasSubstr("successfully generated")));
  EXPECT_THAT(Rows(), ElementsAre(HasSubstr("Open"), HasSubstr("Remark"),
                                  HasSubstr("NOTE|Required|false"), HasSubstr("Size|12")));
}

TEST_P(TeamWindowsOnServer, ReadsValuesPropertiesAndListsBack) {
  if (GetParam() != Server::kPostgres) GTEST_SKIP() << "no table owners";
  app.Run([&] {
    ExaStore& store = *ExaStoreOf(Model());
    // Removed so that the import has to create the definition again from the repository.
    ExaDefDelete(store, *ExaDefFind(store, ObjClass::kColumn, "SW_Order Status"));
  });
  std::string table = (std::string("shopper.") + kTable).substr(0, 32);
  // The quote is doubled for SQL only after the cut. Doubling it first would count the extra
  // character among the 32 and give a key that matches no table.
  table.replace(table.find('\''), 1, "''");
  // One row belongs to SHOP and one to STOCK. The dialog is confirmed with SHOP selected, so only
  // Remark may reach the model and Size stays empty.
  ASSERT_TRUE(database.Run("insert into " + repository + "column_x_property values (1, '" + table +
                           "', 'NOTE', 'Remark', "
                           "'from the repository'), (2, '" +
                           table + "', 'NOTE', 'Size', '7');"));
  EXPECT_THAT(Run("TeamWindows Reverse Engineering"),
              ElementsAre("TeamWindows Extended Attributes have been successfully imported."));
  EXPECT_EQ(ExaGetValue(ColumnOf("NOTE"), "SW_Remark", ExaConstantNames::kLeave),
            "from the repository");
  EXPECT_EQ(ExaGetValue(ColumnOf("NOTE"), "sw_Size", ExaConstantNames::kLeave), "");  // STOCK's
  const ExaStore& store = *ExaStoreOf(Model());
  const ExaDef* status = ExaDefFind(store, ObjClass::kColumn, "SW_Order Status");
  ASSERT_TRUE(status);
  // A property of the List type becomes a list of constants. The list's name has an underscore in
  // place of the space, the description becomes the label, and each valid value becomes a
  // constant.
  EXPECT_EQ(status->type, "Order_Status");
  EXPECT_EQ(status->label, "Status of an order");
  EXPECT_TRUE(ExaConstFind(store, "Open", "Order_Status"));
  EXPECT_TRUE(ExaConstFind(store, "Closed", "Order_Status"));
  EXPECT_TRUE(ModelIsModified(Model()));
}

class TeamWindowsFailureOnServer : public TeamWindowsOnServer {
 protected:
  void SetUp() override {
    // At four characters the column holds "12" but not the long remark, so one insert succeeds and
    // the other fails. It must be set before the base SetUp creates the table.
    value_width = 4;
    TeamWindowsOnServer::SetUp();
  }
};
// Limited to the one server where the repository is found, since generation can not start without
// it.
INSTANTIATE_TEST_SUITE_P(, TeamWindowsFailureOnServer, testing::Values(Server::kPostgres));

TEST_P(TeamWindowsFailureOnServer, AFailedInsertStopsAndKeepsNothing) {
  SetValue(kColumn, "sw_Size", "12");
  SetValue("NOTE", "SW_Remark", "longer than the column");
  const auto boxes = Run("TeamWindows Generation");
  // The server's own wording may surround this part, so only the operation and the quoted table
  // name are looked for. The last box has to report that nothing was generated.
  EXPECT_THAT(boxes,
              testing::Contains(HasSubstr("while inserting data in Table '" +
                                          std::string(kQuotedOwner) + ".column_x_property'")));
  EXPECT_EQ(boxes.back(), "TeamWindows Extended Attributes have not been generated.");
  // The value that fits must be gone too: a failed insert undoes the whole run.
  EXPECT_THAT(Rows(), IsEmpty());
}

}  // namespace
