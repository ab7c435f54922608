/*
 * Runs the generated trigger scripts on SQLite, PostgreSQL and MariaDB and judges them by the rows
 * that remain, the messages of refused statements and the triggers in the catalogue. Each fixture
 * builds a model from the definition file of its server, and a test loads tables first, then
 * triggers, then rows, so the rows already pass through the triggers. Most of the rule tests run
 * both with and without declared foreign keys, since either setting must lead to the same rows.
 * Options changed in a test act on the next script generated from the model, not on what is
 * already loaded.
 */
#include "support/servers.h"

#include <fmt/core.h>

#include <string_view>

#include "dbms/odbc/connection.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/trg/trigger_generation.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// The triggers have to work beside declared foreign keys, and without them.
class ServerTriggers : public TriggerGeneration,
                       public testing::WithParamInterface<std::tuple<Server, bool>> {
 protected:
  // The model's tables and triggers on the server, and `rows` in the tables.
  void MakeAndFill(const std::string& rows) {
    // This has to be set before Generate, which writes the script that creates the tables. A
    // failed assertion here leaves just this helper, but as it is called from SetUp, googletest
    // then skips the test body.
    options.foreign_key = keys_are_declared;
    Generate();
    ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
    ASSERT_TRUE(LoadTriggers());
    ASSERT_TRUE(Change(rows));
  }

  testing::AssertionResult LoadTriggers() {
    const std::string script = GenerateTriggers();
    // Trigger bodies contain semicolons, so the MariaDB client is told to end a statement at //
    // instead.
    return database.Run(server == Server::kMariaDb ? "delimiter //\n" + script : script);
  }

  testing::AssertionResult Change(const std::string& sql) {
    // SQLite keeps this setting for each connection and has it off by default. Without it a
    // trigger would not fire itself again, and a cascade within AGENT would stop after one level.
    // The last semicolon is added here, so callers leave it out.
    return database.Run((server == Server::kSqlite ? "pragma recursive_triggers = on;" : "") + sql +
                        ';');
  }

  std::string Refusal(const std::string& sql) {
    const testing::AssertionResult result = Change(sql);
    // An accepted statement gives an empty string, in which no expected message can be found, so a
    // missing refusal fails the test as well.
    return result ? "" : result.message();
  }

  // The order is given as column positions, so a table of one column, such as CITY, needs "1"
  // instead of the default. In the results a bar separates the columns and a null is empty.
  std::vector<std::string> Rows(const std::string& table, std::string_view order = "1, 2") {
    return database.Query(fmt::format("select * from {} order by {}", table, order));
  }

  // Declared before the database, which is initialised from it.
  const Server server = std::get<Server>(GetParam());
  const bool keys_are_declared = std::get<bool>(GetParam());
  TestDatabase database{server};
};

class TriggersOnServer : public ServerTriggers {
 protected:
  void SetUp() override {
    UseDefinition(m.model, DefinitionFileOf(server));
    BuildSales(m);
    // Parents go in before their children because the triggers already check them. AGENT holds the
    // chain 2, 3, 4 for the cascade within one table. The last DELIVERY has a key that is half
    // null, which needs no parent as long as the reference is not mandatory.
    MakeAndFill(
        "insert into AGENT values (1, null), (2, null), (3, 2), (4, 3);"
        "insert into ITEM values (1), (2);"
        "insert into CLIENT values (1, 1, 'a'), (2, null, 'b');"
        "insert into ORDERS values (1, 1, 10), (2, 2, 20);"
        "insert into LINE values (1, 1, 1), (1, 2, null), (2, 1, 1);"
        "insert into DELIVERY values (1, 1, 2), (2, 2, 1), (3, 9, null)");
  }
};

INSTANTIATE_TEST_SUITE_P(, TriggersOnServer,
                         testing::Combine(testing::Values(Server::kSqlite, Server::kPostgres,
                                                          Server::kMariaDb),
                                          testing::Bool()));

TEST_P(TriggersOnServer, CarryAChangedKeyAndADeletionToTheChildren) {
  // The new order numbers must travel two levels, through LINE to DELIVERY: order 1 becomes 11 in
  // both. CLIENT may not change its parent in AGENT, yet the cascade from 1 to 7 has to get
  // through that rule.
  ASSERT_TRUE(Change("update ORDERS set NUM = NUM + 10; update AGENT set ID = 7 where ID = 1"));
  EXPECT_THAT(Rows("LINE"), ElementsAre("11|1|1", "11|2|", "12|1|1"));
  EXPECT_THAT(Rows("DELIVERY"), ElementsAre("1|11|2", "2|12|1", "3|9|"));
  EXPECT_THAT(Rows("CLIENT"), ElementsAre("1|7|a", "2||b"));

  ASSERT_TRUE(Change("delete from AGENT where ID = 7"));
  EXPECT_THAT(Rows("CLIENT"), ElementsAre("1||a", "2||b"));
  // One deletion meets several rules in turn: order 11 goes with its client, its two lines go with
  // the order, and delivery 1 stays with both columns of its key emptied.
  ASSERT_TRUE(Change("delete from CLIENT where ID = 1"));
  EXPECT_THAT(Rows("ORDERS"), ElementsAre("12|2|20"));
  EXPECT_THAT(Rows("LINE"), ElementsAre("12|1|1"));
  EXPECT_THAT(Rows("DELIVERY"), ElementsAre("1||", "2|12|1", "3|9|"));

  // MariaDB lets no trigger change its own table.
  const bool cascades_within_table = server != Server::kMariaDb;
  // Agent 8 takes 3 along, and 3 takes 4, so nothing remains where the cascade works. Where it
  // fails, the agents 2, 3 and 4 are all still there.
  EXPECT_EQ(bool(Change("update AGENT set ID = 8 where ID = 2; delete from AGENT where ID = 8")),
            cascades_within_table);
  EXPECT_EQ(Rows("AGENT").size(), cascades_within_table ? 0u : 3u);
  if (cascades_within_table) return;
  // The cascade that failed has not left the connection without its key checks.
  EXPECT_THAT(database.Query("delimiter //\nbegin not atomic "
                             "declare exit handler for sqlexception select @@foreign_key_checks; "
                             "update AGENT set ID = 8 where ID = 2; end //"),
              ElementsAre("1"));
}

TEST_P(TriggersOnServer, RefuseWhatTheModelForbidsAndNothingElse) {
  const std::pair<const char*, const char*> forbidden[] = {
      {"insert into ORDERS values (3, null, 0)", "A row of ORDERS needs its parent in CLIENT."},
      {"update ORDERS set CLIENT = null", "A row of ORDERS needs its parent in CLIENT."},
      {"update DELIVERY set NUM = 2 where ID = 1", "A row of DELIVERY needs its parent in LINE."},
      {"update CLIENT set AGENT = 2 where ID = 1",
       "A row of CLIENT cannot change its parent in AGENT."},
      {"update ITEM set ID = 5 where ID = 1",
       "The key of ITEM cannot change while LINE refers to it."},
      {"delete from ITEM", "A row of ITEM cannot be deleted while LINE refers to it."},
      {"update ORDERS set TOTAL = null", "ORDERS.TOTAL cannot be modified."},
  };
  for (const auto& [sql, message] : forbidden) EXPECT_THAT(Refusal(sql), HasSubstr(message));
  EXPECT_FALSE(Change("insert into DELIVERY values (4, 2, 2)"));
  // Nothing refers to item 2, but the refused deletion of all items must leave it in place too.
  EXPECT_THAT(database.Query("select ID from ITEM order by 1"), ElementsAre("1", "2"));

  // Writing a value over itself is no change, even for a fixed column or a restricted key. Agent 5
  // is its own parent, and must be found although it arrives with the same insert. Item 1 can go
  // once all lines have moved to item 2.
  EXPECT_TRUE(
      Change("update ORDERS set CLIENT = 2, TOTAL = TOTAL; update ITEM set ID = ID; update LINE "
             "set ITEM = 2;"
             "update CLIENT set NAME = 'c'; insert into AGENT values (5, 5); delete from ITEM "
             "where ID = 1"));
}

TEST_P(TriggersOnServer, AreReplacedWithProceduresAndUserDefinedMessagesInAnyCase) {
  ASSERT_TRUE(
      Change("create table MSG (NUM integer, TXT varchar(40));"
             "insert into MSG values (30004, 'Still in use')"));
  Procedure("TIDY", Template("CustomProc"));
  Procedure("ZERO", Template("CustomFunc"), /*is_function=*/true);
  // The triggers from SetUp are still there, so the script must drop them before it creates them
  // again. The two procedures are not there yet, so the first run also drops what does not exist.
  options.drop_trigger = options.drop_procedure = true;
  options.standard_errors = false;
  options.error_table = "MSG";
  options.error_number_column = "NUM";
  options.error_text_column = "TXT";
  ASSERT_TRUE(LoadTriggers());
  // The names now come in capitals, and the drops must still find what the previous script
  // created.
  options.uppercase = true;
  ASSERT_TRUE(LoadTriggers());

  // MSG has a row for 30004 alone, and this refusal keeps its generated wording.
  EXPECT_THAT(Refusal("update ORDERS set TOTAL = 0"), HasSubstr("cannot be modified"));
  // SQLite has no stored procedures to call.
  if (server != Server::kSqlite) {
    EXPECT_THAT(Refusal("delete from ITEM"), HasSubstr("Still in use"));
    EXPECT_THAT(database.Query("call TIDY(); select ZERO()"), ElementsAre("0"));
  }
  // The drop options are still on, so this script removes the triggers and puts none in their
  // place.
  options.create_trigger = false;
  ASSERT_TRUE(LoadTriggers());
  EXPECT_THAT(database.ReadCatalogue().triggers, IsEmpty());
}

}  // namespace

namespace {

// Two references between the same tables with other rules, a table that refers to itself with
// set null, and a mandatory reference of two columns that restricts.
class RulesOnServer : public ServerTriggers {
 protected:
  void SetUp() override {
    using enum RefRule;
    UseDefinition(m.model, DefinitionFileOf(server));
    m.Table("CITY", {"ID integer pk"});
    m.Table("TRIP", {"ID integer pk", "FROM_CITY integer fk", "TO_CITY integer fk"});
    m.Table("PART", {"ID integer pk", "WHOLE integer fk"});
    m.Table("SLOT", {"DAY integer pk", "HOUR integer pk"});
    m.Table("BOOKING", {"ID integer pk", "DAY integer fk", "HOUR integer fk"});
    DictReference& from = m.Reference("CITY", "TRIP", {"ID=FROM_CITY"});
    from.update_rule = kCascade;
    from.delete_rule = kCascade;
    DictReference& to = m.Reference("CITY", "TRIP", {"ID=TO_CITY"});
    // A reference's code is made from its two tables, so the second one between CITY and TRIP
    // needs a code of its own.
    to.SetCode("CITY_TRIP_TO");
    to.update_rule = kRestrict;
    to.delete_rule = kSetNull;
    DictReference& whole = m.Reference("PART", "PART", {"ID=WHOLE"});
    whole.update_rule = kRestrict;
    whole.delete_rule = kSetNull;
    DictReference& slot = m.Reference("SLOT", "BOOKING", {"DAY", "HOUR"});
    slot.update_rule = slot.delete_rule = kRestrict;
    slot.mandatory = true;
    // City 3 is just a starting point, while 1 and 2 are also destinations. The parts form the
    // chain 1, 2, 3, and of the two slots only the one at 9 is booked.
    MakeAndFill(
        "insert into CITY values (1), (2), (3);"
        "insert into TRIP values (1, 1, 2), (2, 2, 1), (3, 3, 2);"
        "insert into PART values (1, null), (2, 1), (3, 2);"
        "insert into SLOT values (1, 9), (1, 10);"
        "insert into BOOKING values (1, 1, 9)");
  }
};

INSTANTIATE_TEST_SUITE_P(, RulesOnServer,
                         testing::Combine(testing::Values(Server::kSqlite, Server::kPostgres,
                                                          Server::kMariaDb),
                                          testing::Bool()));

TEST_P(RulesOnServer, FollowEachReferenceOnItsOwn) {
  // City 2 is the start of one trip and the destination of two. The start would cascade, but the
  // restriction on the destination must win.
  EXPECT_THAT(Refusal("update CITY set ID = 5 where ID = 2"),
              HasSubstr("The key of CITY cannot change while TRIP refers to it."));
  ASSERT_TRUE(Change("update CITY set ID = 7 where ID = 3"));
  EXPECT_THAT(Rows("TRIP"), ElementsAre("1|1|2", "2|2|1", "3|7|2"));
  // City 1 plays both parts: trip 1 starts there and is deleted, while trip 2 ends there and loses
  // just its destination.
  ASSERT_TRUE(Change("delete from CITY where ID = 1"));
  EXPECT_THAT(Rows("TRIP"), ElementsAre("2|2|", "3|7|2"));
  EXPECT_THAT(Rows("CITY", "1"), ElementsAre("2", "7"));
}

TEST_P(RulesOnServer, EmptyTheChildrenWithinOneTable) {
  EXPECT_THAT(Refusal("update PART set ID = 5 where ID = 2"),
              HasSubstr("The key of PART cannot change while PART refers to it."));
  // No part refers to 3, so its key is free to change, on MariaDB too, where the trigger has no
  // row to write.
  ASSERT_TRUE(Change("update PART set ID = 5 where ID = 3"));
  // MariaDB lets no trigger change its own table.
  if (server == Server::kMariaDb) {
    EXPECT_FALSE(Change("delete from PART where ID = 1"));
    EXPECT_THAT(Rows("PART"), ElementsAre("1|", "2|1", "5|2"));
    return;
  }
  ASSERT_TRUE(Change("delete from PART where ID = 1"));
  EXPECT_THAT(Rows("PART"), ElementsAre("2|", "5|2"));
}

TEST_P(RulesOnServer, RestrictAKeyOfTwoColumns) {
  // MariaDB checks a declared key before the trigger that follows the insert, with its own message.
  EXPECT_FALSE(Change("insert into BOOKING values (2, 1, 8)"));
  // The reference is mandatory, so a null in either column of the key is refused, unlike the half
  // null key of DELIVERY in the sales model.
  const std::pair<const char*, const char*> forbidden[] = {
      {"insert into BOOKING values (2, null, 9)", "A row of BOOKING needs its parent in SLOT."},
      {"update BOOKING set HOUR = null", "A row of BOOKING needs its parent in SLOT."},
      {"update SLOT set HOUR = 11 where HOUR = 9",
       "The key of SLOT cannot change while BOOKING refers to it."},
      {"delete from SLOT", "A row of SLOT cannot be deleted while BOOKING refers to it."},
  };
  for (const auto& [sql, message] : forbidden) EXPECT_THAT(Refusal(sql), HasSubstr(message));
  // The free slot moves from 10 to 11, the booking follows by hand, and then nothing holds the
  // slot at 9.
  ASSERT_TRUE(
      Change("update SLOT set HOUR = 11 where HOUR = 10; update BOOKING set HOUR = 11;"
             "delete from SLOT where HOUR = 9"));
  EXPECT_THAT(Rows("BOOKING"), ElementsAre("1|1|11"));
  EXPECT_THAT(Rows("SLOT"), ElementsAre("1|11"));
}

// "Create Triggers" runs the same script through the connection, in place of the one loaded.
TEST_P(RulesOnServer, HoldWhenTheCommandCreatesTheTriggers) {
  ASSERT_TRUE(OdbcConnect(OdbcModelConnection(m.model), database.Login()));
  // SetUp has already loaded the triggers, so the command's script has to drop them first.
  options.drop_trigger = options.drop_procedure = true;
  options.execute = true;
  ASSERT_TRUE(TrgGenerateCommand({}, m.model)) << MsgWndGetText();
  EXPECT_THAT(Refusal("delete from SLOT"),
              HasSubstr("A row of SLOT cannot be deleted while BOOKING refers to it."));
  ASSERT_TRUE(Change("delete from CITY where ID = 1"));
  EXPECT_THAT(Rows("TRIP"), ElementsAre("2|2|", "3|3|2"));
}

}  // namespace

namespace {

// Two tables whose codes differ only past the length of a trigger's name, each with a parent of
// its own.
class LongNamesOnServer : public ServerTriggers {
 protected:
  void SetUp() override {
    UseDefinition(m.model, DefinitionFileOf(server));
    for (const auto& [parent, child] : kTables) {
      m.Table(parent, {"ID integer pk"});
      m.Table(child, {"ID integer pk", "UP integer fk"});
      m.Reference(parent, child, {"ID=UP"});
    }
    // Set before the first load, so that run too begins with drops, when there is nothing to take
    // away.
    options.drop_trigger = options.drop_procedure = true;
    MakeAndFill("insert into ARCHIVE values (1); insert into SHELF values (2)");
  }

  static constexpr std::pair<const char*, const char*> kTables[] = {
      {"ARCHIVE", "CUSTOMER_ORDER_LINE_ITEM_A2025"}, {"SHELF", "CUSTOMER_ORDER_LINE_ITEM_A2026"}};
};

// Without declared keys, a refusal can come from the triggers alone.
INSTANTIATE_TEST_SUITE_P(, LongNamesOnServer,
                         testing::Combine(testing::Values(Server::kSqlite, Server::kPostgres,
                                                          Server::kMariaDb),
                                          testing::Values(false)));

// Each table's drops, in this run and the next, take its own triggers and procedures, and no
// other's.
TEST_P(LongNamesOnServer, KeepTheTriggersOfEachTableThroughTheDropsOfTheNextRun) {
  // This is the second load, after the one in SetUp, so its drops meet the names of the first.
  ASSERT_TRUE(LoadTriggers());
  // PostgreSQL's begin with a digit, which leaves room for less of the code.
  const std::string head = server == Server::kPostgres ? "1_" : "";
  const std::string a2025 = "customer_order_line_item_a2025." + head;
  const std::string a2026 = "customer_order_line_item_a2026." + head;
  // A name is cut to 30 characters: "ti" and this ending make 2 + 28, and on PostgreSQL the head
  // takes two more, which leaves 26.
  const std::string cut =
      server == Server::kPostgres ? "_customer_order_line_item_" : "_customer_order_line_item_a2";
  // The second table's name is already taken once it is cut, so a number replaces its end. Cut to
  // 29 characters and given a 2, the longer form would again end in "a2", the name in use, so it
  // gets 3. On PostgreSQL the 2 is free.
  const std::string numbered =
      server == Server::kPostgres ? "_customer_order_line_item2" : "_customer_order_line_item_a3";
  EXPECT_THAT(database.ReadCatalogue().triggers,
              ElementsAre("archive." + head + "td_archive", "archive." + head + "tu_archive",
                          a2025 + "ti" + cut, a2025 + "tu" + cut, a2026 + "ti" + numbered,
                          a2026 + "tu" + numbered, "shelf." + head + "td_shelf",
                          "shelf." + head + "tu_shelf"));
  for (const auto& [parent, child] : kTables) {
    EXPECT_THAT(Refusal(fmt::format("insert into {} values (1, 3)", child)),
                HasSubstr(fmt::format("A row of {} needs its parent in {}.", child, parent)));
  }
  // Each key exists in one parent table alone, so a trigger that looked in the other table's
  // parent would refuse these rows.
  ASSERT_TRUE(
      Change("insert into CUSTOMER_ORDER_LINE_ITEM_A2025 values (1, 1);"
             "insert into CUSTOMER_ORDER_LINE_ITEM_A2026 values (1, 2)"));
}

class ReservedNamesOnServer : public TriggerGeneration, public testing::WithParamInterface<Server> {
 protected:
  TestDatabase database{GetParam()};
};

ON_EACH_SERVER(ReservedNamesOnServer);

TEST_P(ReservedNamesOnServer, AreQuotedInTheTriggersToo) {
  UseDefinition(m.model, DefinitionFileOf(GetParam()));
  m.Table("GROUP", {"SELECT integer pk"});
  m.Table("ORDER", {"ID integer pk", "GROUP integer mandatory"});
  // The cascade makes the trigger body itself name the reserved table and column.
  m.Reference("GROUP", "ORDER", {"SELECT=GROUP"}).delete_rule = RefRule::kCascade;
  Generate();
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
  const std::string script = GenerateTriggers();
  ASSERT_TRUE(database.Run(GetParam() == Server::kMariaDb ? "delimiter //\n" + script : script));

  const char quote = GetParam() == Server::kMariaDb ? '`' : '"';
  const std::string group = StrQuote("GROUP", quote), order = StrQuote("ORDER", quote);
  // These statements go to the server as they are, without Change, so they carry their own quotes
  // and final semicolon. Deleting group 1 must take order 1 along.
  ASSERT_TRUE(database.Run("insert into " + group + " values (1), (2);insert into " + order +
                           " values (1, 1), (2, 2);delete from " + group + " where " +
                           StrQuote("SELECT", quote) + " = 1;"));
  EXPECT_THAT(database.Query("select ID from " + order), ElementsAre("2"));
  EXPECT_FALSE(database.Run("insert into " + order + " values (3, 9);"));
}

}  // namespace

namespace {

class TriggerTextsOnServer : public TriggerGeneration, public testing::WithParamInterface<Server> {
 protected:
  TestDatabase database{GetParam()};
};

ON_EACH_SERVER(TriggerTextsOnServer);

// A backslash in a literal that the trigger script carries, as in a procedure's text, is a
// character of the text, also on a server whose own setting takes it for an escape.
TEST_P(TriggerTextsOnServer, KeepBackslashesInsideTheLiteralsThatHoldThem) {
  const Server server = GetParam();
  if (server == Server::kSqlite) GTEST_SKIP() << "SQLite takes no backslash for an escape";
  if (server == Server::kPostgres) {
    // The setting applies to sessions that begin after this one, and so to the script's.
    ASSERT_TRUE(database.Run("alter database " + database.name +
                             " set standard_conforming_strings = off;"));
  }
  UseDefinition(m.model, DefinitionFileOf(server));
  m.Table("T", {"ID integer pk"});
  // The server receives 'a\' with a single backslash. Taken for an escape, it would swallow the
  // closing quote and the literal would run on into the rest of the script.
  Procedure("SLASH",
            server == Server::kMariaDb
                ? "create function SLASH() returns varchar(20) deterministic\nbegin\n"
                  "   return 'a\\';\nend\n//\n"
                : "create function SLASH() returns text language sql as $$ select 'a\\' $$\n\\g\n",
            /*is_function=*/true);
  const std::string script = GenerateTriggers();
  ASSERT_TRUE(database.Run(server == Server::kMariaDb ? "delimiter //\n" + script : script));
  // A function of PostgreSQL reads its body with the settings of the session that calls it.
  const std::string standard =
      server == Server::kPostgres ? "set standard_conforming_strings = on;\n" : "";
  EXPECT_THAT(database.Query(standard + "select SLASH()"), ElementsAre("a\\"));

  // And so when the command runs the script over ODBC.
  ASSERT_TRUE(
      database.Run(server == Server::kMariaDb ? "drop function SLASH;" : "drop function SLASH();"));
  ASSERT_TRUE(OdbcConnect(OdbcModelConnection(m.model), database.Login()));
  options.execute = true;
  // SLASH was dropped just before, so the query below finds it only if the command has created it
  // anew.
  EXPECT_TRUE(TrgGenerateCommand({}, m.model)) << MsgWndGetText();
  EXPECT_THAT(database.Query(standard + "select SLASH()"), ElementsAre("a\\"));
}

// The designer's function has the name of a table's procedure, which the table's drop would take.
TEST_P(TriggerTextsOnServer, LeaveAUserDefinedFunctionItsName) {
  if (GetParam() != Server::kPostgres) GTEST_SKIP() << "only PostgreSQL gives tables procedures";
  UseDefinition(m.model, DefinitionFileOf(GetParam()));
  m.Table("ITEM", {"ID integer pk"});
  m.Table("LINE", {"ID integer pk", "ITEM integer fk"});
  // No rule is set, and the refusal at the end shows that a reference restricts deletion by
  // default.
  m.Reference("ITEM", "LINE", {"ID=ITEM"});
  Procedure("PD_ITEM",
            "create function PD_ITEM() returns integer language sql as $$ select 7 $$\n\\g\n",
            /*is_function=*/true);
  Generate();
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
  options.drop_trigger = options.drop_procedure = true;
  // The second run is the one whose drops meet the procedures of the first.
  for (int run = 0; run < 2; ++run) ASSERT_TRUE(database.Run(GenerateTriggers()));
  EXPECT_THAT(database.Query("select PD_ITEM()"), ElementsAre("7"));
  // The trigger must work beside the function that returns 7. PostgreSQL cannot hold two functions
  // PD_ITEM without arguments in one schema, so the table's procedure has to go by another name.
  ASSERT_TRUE(database.Run("insert into ITEM values (1); insert into LINE values (1, 1);"));
  EXPECT_THAT(database.Run("delete from ITEM;").message(),
              HasSubstr("A row of ITEM cannot be deleted while LINE refers to it."));
}

}  // namespace
