/*
 * Checks the text of creation scripts: layout, order of statements, names after cutting and
 * quoting, and the files into which the tables go. A test usually loads a definition, changes some
 * of its fields or the options, adds tables to the model and looks for pieces of the script that
 * Generate returns. The last tests create a GenRun themselves, because they expect the run to fail
 * and check that no half-finished result is left. Several tests also check that a run leaves the
 * model and its definition unchanged.
 */
#include <filesystem>

#include "dbms/gen/generation.h"
#include "dbms/gen/table_order.h"
#include "foundation/scope.h"
#include "foundation/text_vars.h"
#include "model/naming.h"
#include "model/sub_model.h"
#include "platform/files.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

TEST_F(Generation, LaysOutATableWithItsTitleKeysAndOptions) {
  UseDefinition(m.model, "ORACLE7.DEF");
  // QUANTITY_SENT is cut to its first 8 characters, and the check has to use the same QUANTITY as
  // the column line.
  def.max_column_length = 8;
  DictTable& table = m.Table("ORDERS", {"ID integer pk", "QUANTITY_SENT number(3)"});
  table.options = "pctfree 10";
  table.primary_key_options = "using index\r\npctfree 5";
  // The minimum and the list of values are joined by "and" in one constraint, and the line break
  // between 1 and 2 becomes a comma.
  m.Column("ORDERS.QUANTITY_SENT").checks = {.minimum = "1", .values = "1\r\n2"};

  EXPECT_THAT(Generate(), HasSubstr(R"(  Table : ORDERS
-- ============================================================
create table ORDERS
(
    ID        integer               not null,
    QUANTITY  number(3)
        constraint ck_orders_quantity check (QUANTITY >= 1 and
            QUANTITY in (1,2)),
    constraint pk_orders primary key (ID)
        using index
     pctfree 5
)
pctfree 10;
)"));
}

TEST_F(Generation, SurroundsTheTablesWithTheModelsScriptsItsTablespacesAndItsDatabase) {
  BuildShop(m, "POSTGRES.DEF");
  // A known variable is replaced, here by SHOP, while %abc% is none and has to stay as it stands,
  // as a pattern of "like" would need.
  m.model.begin_script = "-- %DATABASE% like '%abc%'";
  m.model.end_script = "analyze;";
  DictTablespace& space = DictNewTablespace(m.model);
  space.SetCode("FAST");
  space.options = "location '/ssd'";
  options.add_titles = false;
  // Tablespaces and database each get a drop before their create, and all of it has to come before
  // the first table. The order is fixed by the one long text expected below.
  options.drop_tablespace = options.create_tablespace = true;
  options.drop_database = options.create_database = options.open_database = true;

  const std::string script = Generate();
  // The new session of \connect takes the head's setting again.
  EXPECT_THAT(script, Says("set standard_conforming_strings = on; -- SHOP like '%abc%' "
                           "drop tablespace if exists FAST; "
                           "create tablespace FAST location '/ssd'; drop database if exists SHOP; "
                           "create database SHOP; \\connect shop; "
                           "set standard_conforming_strings = on; create table CLIENT"));
  // The model's closing script comes after everything else.
  EXPECT_THAT(script, testing::EndsWith("analyze;\n"));
}

TEST_F(Generation, BeginsEachRunWithNoneOfTheVariablesOfTheRunBefore) {
  BuildShop(m, "POSTGRES.DEF");
  options.add_titles = false;
  // Defines a variable in the first run that the second must no longer know.
  def.header = ".DEFINE \"LEFT\" \"over\"\r\n-- first";
  EXPECT_THAT(Generate(), HasSubstr("-- first"));
  // What an alter of another model, or the message of a check, left among the message variables.
  TextVarSet("TABLE", "ORDERS");
  TextVarSet("TEMPORARY", "tmp_ORDERS");
  TextVarSet("@TESTPROG", "Kelvatrombin");
  // The variables outlive a run and are shared with other tests, so they are emptied however this
  // one ends.
  const ScopeExit clear([] {
    for (const char* name : {"TABLE", "TEMPORARY", "@TESTPROG"}) TextVarSet(name, "");
  });
  def.header = "-- [%LEFT%] [%TABLE%] [%TEMPORARY%] %DATABASE% %@TESTPROG%";
  // The three left-over variables give empty brackets. DATABASE is set by the run itself, and the
  // variable that starts with @ keeps the value it had before.
  EXPECT_THAT(Generate(), HasSubstr("-- [] [] [] SHOP Kelvatrombin\n"));
}

TEST_F(Generation, WritesKeysAloneWithoutTheirTablesAndLeavesTheModelAsItWas) {
  BuildShop(m, "POSTGRES.DEF");
  m.Table("LOG", {"TEXT text"});
  // With no create statement to hold them, the keys have to come as alter statements, although the
  // definition puts them into the table. LOG has no key and so gets no statement at all.
  options.create_table = false;
  options.use_names = options.alternate_key_index = true;
  const int objects = ModelObjectCount(m.model);

  EXPECT_THAT(Generate(), AllOf(Says("alter table LINE add primary key (NUM, POS);"),
                                Not(Says("create table")), Not(Says("alter table LOG"))));
  // The run needs other values of these switches for itself, but the model's definition must still
  // have them on afterwards.
  EXPECT_TRUE(def.pk_in_table && def.use_table_code);
  // Anything the run adds to the model for its own use has to be gone again.
  EXPECT_EQ(ModelObjectCount(m.model), objects);
}

TEST_F(Generation, ContinuesEveryLineOfAStatementAndEndsTheLastWithoutParentheses) {
  UseDefinition(m.model, "ANSI.DEF");
  options.add_titles = false;
  // The sign goes at the end of each line but the last of a statement, where the terminator stands
  // instead.
  def.sql_continue = '&';
  def.enable_table_parentheses = false;
  // Lets the check accept a null, which adds "QTY is null or" and parentheses around the rest.
  def.check_null = true;
  // In 18 characters the check's name loses the part from the table and becomes ck__qty, while
  // pk_orders_history has 17 and stays whole.
  def.max_constraint_length = 18;
  m.Table("ORDERS_HISTORY", {"ID integer pk", "QTY integer"});
  m.Column("ORDERS_HISTORY.QTY").checks = {.minimum = "0", .maximum = "100"};
  EXPECT_THAT(Generate(), HasSubstr(R"(create table ORDERS_HISTORY &
    ID                              integer               not null, &
    QTY                             integer                        &
        constraint ck__qty check (QTY is null or (QTY between 0 and 100)), &
    constraint pk_orders_history primary key (ID);
)"));
}

TEST_F(Generation, QuotesNamesAsAWholeAfterCuttingThem) {
  UseDefinition(m.model, "ANSI.DEF");
  def.add_quote = options.use_names = options.lowercase = true;
  // The limit counts the characters of the name itself: A "B" C is cut to the five of A "B", and
  // its quotes are doubled afterwards. Doubling first could cut a pair in half and leave the
  // quoting broken. The prefix pk_ goes inside the quotes, so that the whole name is quoted once.
  def.max_table_length = 5;
  m.Table("T", {"ID integer pk"}).SetName("A \"B\" C");
  EXPECT_THAT(Generate(), AllOf(Says(R"(create table "a ""b""")"),
                                Says(R"(constraint "pk_a ""b""" primary key ("id"))")));
}

// In quotes an index's code is cut to 28 characters, shorter than the 30 to which the model's
// check fits it: two codes that agree as far as that would make one index, and the second's
// creation would fail. Where the DBMS keeps index names apart by table, they may agree.
TEST_F(Generation, KeepsApartTheQuotedIndexesWhoseCodesItCutsAlike) {
  UseDefinition(m.model, "ORACLE7.DEF");
  options.add_titles = false;
  options.drop_index = true;
  m.Table("T", {"ID integer pk", "X date"});
  m.Table("U", {"ID integer pk", "X date"});
  // A short code that clashes with nothing must come out unchanged.
  m.Index("T", "ORDERS_BY_THE_DAY_OF_PLACING_2", {"X"});
  m.Index("U", "ORDERS_BY_THE_DAY_OF_PLACING_1", {"X"});
  m.Index("U", "BY_X", {"X"});
  // Both codes begin with the same 28 characters. If names must differ in the whole schema, T's
  // index gives up its last letter for a 2, so PLACING becomes PLACIN2 and the length stays 28.
  const struct {
    bool apart_by_table;
    const char* t_index;
  } kCases[] = {{false, "ORDERS_BY_THE_DAY_OF_PLACIN2"}, {true, "ORDERS_BY_THE_DAY_OF_PLACING"}};
  for (const auto& [apart_by_table, t_index] : kCases) {
    SCOPED_TRACE(t_index);
    def.add_quote = true;
    def.non_unique_index_name = apart_by_table;
    const std::string script = Generate();
    const std::string t = std::string("\"") + t_index + '"';
    // The drop has to use the very name of the create, or a second run of the script would fail to
    // remove the index.
    EXPECT_THAT(script, AllOf(Says("drop index " + t + ";"),
                              Says("create index " + t + " on \"T\" (\"X\" asc);"),
                              Says("drop index \"ORDERS_BY_THE_DAY_OF_PLACING\";"),
                              Says("create index \"ORDERS_BY_THE_DAY_OF_PLACING\" on \"U\""),
                              Says("create index \"BY_X\" on \"U\"")));
  }
  // Unquoted, the codes are cut as the check fits them, and stay as they are.
  def.add_quote = false;
  // At 30 characters the codes still differ in their last digit, so no number is needed.
  EXPECT_THAT(Generate(), AllOf(Says("create index ORDERS_BY_THE_DAY_OF_PLACING_2 on T"),
                                Says("create index ORDERS_BY_THE_DAY_OF_PLACING_1 on U")));
}

// Oracle keeps the names of constraints apart in a schema: two tables whose codes agree as far
// as the names take them would give one name, and the second's creation would fail.
TEST_F(Generation, KeepsApartTheNamesOfConstraintsThatTheCutMakesAlike) {
  UseDefinition(m.model, "ORACLE7.DEF");
  options.add_titles = false;
  options.check = options.alternate_key = true;
  m.Table("P", {"ID integer pk"});
  // The codes have 30 characters and differ in the last one, which any prefix pushes beyond the
  // limit.
  for (const char* code : {"CUSTOMER_ORDER_LINE_ITEM_A2026", "CUSTOMER_ORDER_LINE_ITEM_A2025"}) {
    m.Table(code, {"ID integer pk", "QTY integer", "P integer"});
    m.Column(std::string(code) + ".QTY").checks.minimum = "0";
    m.Reference("P", code, {"ID=P"});
    m.AltKey(code, "BY_P", {"P"});
  }
  const std::string script = Generate();
  // Taking pk_ from 30 leaves 27 characters, which end in "a2" for both tables. A 2 in the last
  // place would give the same name again, so the second key gets a 3. Names with ak1_ or fk1_ end
  // in "a" and can take the 2, and ck_customer_qty is short enough to have it added at the end.
  EXPECT_THAT(script, AllOf(Says("create table CUSTOMER_ORDER_LINE_ITEM_A2025 ("),
                            Says("constraint ck_customer_qty check (QTY >= 0), P"),
                            Says("constraint pk_customer_order_line_item_a2 primary key (ID), "
                                 "constraint ak1_customer_order_line_item_a unique (P) );"),
                            Says("create table CUSTOMER_ORDER_LINE_ITEM_A2026 ("),
                            Says("constraint ck_customer_qty2 check (QTY >= 0), P"),
                            Says("constraint pk_customer_order_line_item_a3 primary key (ID), "
                                 "constraint ak1_customer_order_line_item_2 unique (P) );"),
                            Says("alter table CUSTOMER_ORDER_LINE_ITEM_A2025 add constraint "
                                 "fk1_customer_order_line_item_a foreign key (P)"),
                            Says("alter table CUSTOMER_ORDER_LINE_ITEM_A2026 add constraint "
                                 "fk1_customer_order_line_item_2 foreign key (P)"),
                            Says("constraint pk_p primary key (ID)")));
}

TEST_F(Generation, InOdbcSyntaxUsesTheOdbcDefinitionForThatRunOnly) {
  BuildShop(m, "SYBASE.DEF");
  options.odbc_syntax = true;
  // The procedure call of the DBMS's own syntax must be gone, and a plain alter statement stands
  // in its place.
  EXPECT_THAT(Generate(), AllOf(Says("alter table LINE add primary key (NUM, POS);"),
                                Not(Says("sp_primarykey"))));
  // The swap to the ODBC definition must not reach the model, or the next run would no longer be
  // in the DBMS's own syntax.
  EXPECT_EQ(def.dbms_alias, "SYBASE");
}

TEST_F(Generation, OrdersParentsBeforeChildrenWhateverParentTheGraphKept) {
  for (const char* code : {"LEAF", "INNER", "DEEP", "MIDDLE", "A", "B", "ALONE"}) {
    m.Table(code, {"ID integer pk"});
  }
  // INNER has two parents at different depths, A at the top and DEEP three steps down, and has to
  // follow both. The reference of B to itself must not keep B from being placed.
  for (const auto& [parent, child] : {std::pair{"B", "MIDDLE"},
                                      {"MIDDLE", "DEEP"},
                                      {"DEEP", "INNER"},
                                      {"A", "INNER"},
                                      {"INNER", "LEAF"},
                                      {"B", "B"}}) {
    m.Reference(parent, child, {"ID"});
  }
  EXPECT_THAT(CodesOf(GenOrderTables(m.model)),
              ElementsAre("ALONE", "A", "B", "MIDDLE", "DEEP", "INNER", "LEAF"));

  // The selection is listed child first and includes a table that is then destroyed: the result
  // follows the references, not the list, and the destroyed table drops out.
  const GenSelection<DictTable> chosen{{&m.Table("LEAF"), &m.Table("DEEP"), &m.Table("A")}};
  ObjDestroy(m.Table("A"));
  EXPECT_THAT(CodesOf(GenOrderTables(m.model, chosen)), ElementsAre("DEEP", "LEAF"));
}

TEST_F(Generation, OfASubModelLeavesOutWhatIsNoMember) {
  BuildShop(m, "POSTGRES.DEF");
  ChooseViewsAndComments();
  const auto part = DictNewPdmModel();
  SubModelAttach(m.model, *part);
  SubModelAddObject(*part, m.Table("LINE"));
  // ORDERS must not appear at all, so a foreign key of LINE to a table outside the sub-model is
  // left out too.
  EXPECT_THAT(Generate(*part),
              AllOf(Says("create table LINE"), Not(Says("ORDERS")), Not(Says("HARAS"))));
}

TEST_F(Generation, LeavesOutAViewThatSelectsNothing) {
  BuildShop(m, "POSTGRES.DEF");
  ChooseViewsAndComments();
  ChooseDrops();
  // The label would call for a comment on the view. With drops and comments switched on, the test
  // shows that no statement of any kind names a view that is not created.
  m.View("NOTHING", {}).label = "Not yet written";
  EXPECT_THAT(Generate(), AllOf(Says("create view"), Not(Says("NOTHING"))));
}

TEST_F(Generation, GivesEachTableAFileWithAHarmlessAndUniqueName) {
  UseDefinition(m.model, "ANSI.DEF");
  def.enable_multi_file = options.use_names = def.add_quote = true;
  // Lifts the model's rule on characters in names, so that "../up" reaches the naming of files.
  NameChkRulesOf(ObjText::kName).invalid_chars.clear();
  def.start_command = "start";
  def.table_ext = "sql";
  options.one_file_only = options.add_titles = false;
  for (const char* code : {"CUSTOMERS1", "CUSTOMERS2", "CREBAS"}) m.Table(code, {"ID integer"});
  m.Table("UP", {"ID integer"}).SetName("../up");

  // File names are cut to 8 characters and a clash is settled by a number within them: customer,
  // then custome2. CREBAS becomes crebas2 because the main script already has that name. The dots
  // and the slash of "../up" turn into underscores, so the file cannot land outside the directory.
  EXPECT_THAT(Generate(), Says("start customer.sql; start custome2.sql; start crebas2.sql; "
                               "start ___up.sql;"));
  // The cut applies to the file name alone, and the table inside keeps its full name.
  EXPECT_THAT(Read("custome2.sql"), Says("create table \"CUSTOMERS2\""));
}

// The files of the tables are put in place together, or else none of them.
TEST_F(Generation, ReplacesTheFilesOfTablesOnlyWhenAllAreWritten) {
  UseDefinition(m.model, "ANSI.DEF");
  def.enable_multi_file = options.use_names = true;
  def.table_ext = "sql";
  options.one_file_only = false;
  for (const char* code : {"A", "B", "C"}) m.Table(code, {"ID integer"});
  Generate();
  const std::vector<std::string> before = SysListDirectory(".");
  const std::string script = ReadBytes("crebas.sql");
  const std::string first = ReadBytes("a.sql");
  ASSERT_THAT(first, HasSubstr("create table A"));

  // Without this change a wrongly replaced a.sql would have the same bytes as before and go
  // unnoticed.
  m.AddColumn("A", "ADDED");
  // A directory in the place of c.sql makes the file of one table impossible to write while the
  // other two could succeed.
  ASSERT_TRUE(SysDeleteFile("c.sql") && SysMakeDirectory("c.sql"));
  GenRun run({}, m.model);
  run.options.script_file = "crebas.sql";
  EXPECT_FALSE(GenCreationScript(run));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("c.sql: Is a directory")));
  EXPECT_EQ(ReadBytes("a.sql"), first);
  EXPECT_EQ(ReadBytes("crebas.sql"), script);
  // The listing also shows that no temporary file of the failed run is left behind.
  EXPECT_EQ(SysListDirectory("."), before);
}

TEST_F(Generation, FailsWithoutAMainScriptWhenATablesFileCannotBeWritten) {
  BuildShop(m, "AS400.DEF");
  // A directory with the name of the table's file makes that file impossible to write.
  SysMakeDirectory("line.dds");
  options.script_file = "crebas.ftp";
  GenRun run({}, m.model);
  EXPECT_FALSE(GenCreationScript(run));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("line.dds")));
  // The main script refers to the tables' files, so it must not appear when one of them is
  // lacking.
  EXPECT_FALSE(SysFileExists("crebas.ftp"));
  // The other tests of this run write their files where it stood.
  std::filesystem::remove("line.dds");
}

}  // namespace
