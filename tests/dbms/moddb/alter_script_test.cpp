/*
 * Compares a model with an archived copy of itself and checks the SQL script that brings a
 * database from the archived state to the present one. A test typically builds a model, archives
 * it as shop.apm, changes it in memory and has alter.sql written from the difference. What is
 * changed before the archive is taken belongs to the old state and gives no statement. The first
 * fixture looks mainly at the text and the messages. The one derived from it runs the script on a
 * filled database and compares the catalogue with that of a database made afresh from the changed
 * model.
 */
#include <algorithm>
#include <functional>
#include <regex>

#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/moddb/modify_database.h"
#include "foundation/file_name.h"
#include "model/file/model_file.h"
#include "pdm/query/sql/query_parser.h"
#include "platform/files.h"
#include "support/servers.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

class AlterScript : public Generation {
 protected:
  // ASSERT_TRUE leaves this helper alone, so after a failed archive the calling test still goes
  // on. A second call writes to the same path, and later scripts then start from the newer state.
  void Archive() { ASSERT_TRUE(ArchiveModel({}, m.model, ScratchPath("shop.apm"))); }

  // It is also left in alter.sql.
  std::string Alter() { return Alter(m.model); }
  // Takes the model as a parameter for tests that use a reopened model or a builder of their own.
  // The check is an EXPECT because a fatal assertion cannot stand in a function that returns a
  // value. Changes to the fixture's options between two calls show in the next script.
  std::string Alter(ModelRecord& model) {
    GenRun run({}, model);
    run.options.archived_model = ScratchPath("shop.apm");
    run.options.alter_file = "alter.sql";
    // Some tests compare the whole text, which title lines would upset.
    run.options.add_titles = false;
    EXPECT_TRUE(ModDbAlterScript(run)) << testing::PrintToString(messages.Lines());
    return Read("alter.sql");
  }

  // Code and name get the same text, so one string finds the object whether a lookup or a message
  // goes by the one or the other.
  static void Rename(DictObject& object, std::string_view code) {
    object.SetCode(code);
    object.SetName(code);
  }

  // The code of the first object is copied because the first Rename overwrites it. Between the two
  // calls both objects bear the same code. With EAST and WEST, a becomes WEST first, and b then
  // takes the saved EAST.
  static void Swap(DictObject& a, DictObject& b) {
    const std::string code = a.Code();
    Rename(a, b.Code());
    Rename(b, code);
  }
};

TEST_F(AlterScript, WritesOnlyWhatHasChangedAndIsChosen) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("A", {"ID integer pk", "X char(3)"});
  m.Table("B", {"ID integer pk", "N date"});
  m.Table("GONE", {"ID integer pk"});
  m.Index("GONE", "WITH_IT", {"ID"});
  Archive();
  // The type differs in upper and lower case alone, which counts as no change.
  m.Column("A.X").data_type = "CHAR(3)";
  // The head of every script for the DBMS makes its literals standard.
  constexpr char kHead[] = "set standard_conforming_strings = on; ";
  // kHead ends in a blank so that statements can be appended to it; with none to follow, the blank
  // is trimmed.
  EXPECT_EQ(StrNormalizeBlanks(Alter()), StrTrim(kHead));

  // The index WITH_IT goes with its table, so the expected script has no statement for it.
  ObjDestroy(m.Table("GONE"));
  m.AddColumn("A", "Y date");
  m.Index("B", "BY_N", {"N"});
  EXPECT_EQ(StrNormalizeBlanks(Alter()), std::string(kHead) +
                                             "drop table if exists GONE cascade; alter table A "
                                             "add Y date; create index BY_N on B (N asc);");
  // Switches off the drop of GONE and the new column of A, while the index on B is still written.
  options.table_modification = false;
  EXPECT_EQ(StrNormalizeBlanks(Alter()), kHead + std::string("create index BY_N on B (N asc);"));
  options.table_modification = true;
  // With A alone selected, neither the index on B nor the drop of GONE is written, although both
  // changes are still there.
  options.table_selection = {{&m.Table("A")}};
  EXPECT_EQ(StrNormalizeBlanks(Alter()), kHead + std::string("alter table A add Y date;"));
}

// The archive is a file too, and only it knows the tables that the model has lost.
TEST_F(AlterScript, WritesNothingForAnArchivedCodeThatWouldChangeTheScript) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("A", {"ID integer pk"});
  m.Table("GONE", {"ID integer pk"});
  Archive();
  const std::string archive = ScratchPath("shop.apm");
  // Edits the archive as text. Every line that is just GONE becomes one that would end the drop
  // statement after G, add a second statement for A and turn the rest into a comment.
  WriteScratch("shop.apm",
               StrReplaceAll(ReadBytes(archive), "\nGONE\r", "\nG; drop table A; --\r"));
  ObjDestroy(m.Table("GONE"));

  // The run is set up by hand because Alter() expects the script to succeed.
  GenRun run({}, m.model);
  run.options.archived_model = archive;
  run.options.alter_file = "alter.sql";
  EXPECT_FALSE(ModDbAlterScript(run));
  EXPECT_FALSE(SysFileExists(ScratchPath("alter.sql")));
  // Two verdicts are expected: the model in memory, which has lost the table, is correct, and the
  // archived one has the single error. IsSupersetOf lets other lines stand between them and
  // ignores the order.
  EXPECT_THAT(messages.Lines(),
              testing::IsSupersetOf({"Model correct, no error found.",
                                     "Error  \t: Table \"G; drop table A; --\" cannot stand as "
                                     "\"G; drop table A; --\" in a script for PostgreSQL.",
                                     "Model incorrect, there are 1 error(s)."}));
}

// T is made anew through a temporary table because of its new check. The plain name tmp_T would
// differ from the existing TMP_T in case alone, so a number is added, and the quotes go round the
// finished name.
TEST_F(AlterScript, QuotesTheTemporaryNameOnceAndKeepsItFree) {
  UseDefinition(m.model, "POSTGRES.DEF");
  def.add_quote = true;
  m.Table("T", {"ID integer pk"});
  m.Table("TMP_T", {"ID integer pk"});
  Archive();
  m.Column("T.ID").checks.maximum = "9";
  // An expression as default goes into the copying select without quotes, so that the server
  // evaluates it.
  m.AddColumn("T", "A date mandatory").checks.default_value = "CURRENT_DATE";
  // Neither mandatory nor given a default, so the rows copied from the old table get null here.
  m.AddColumn("T", "B integer");
  // The default looks like a variable of the definition file. It must reach the script as a quoted
  // text and not be replaced by the name of the table.
  m.AddColumn("T", "C text").checks.default_value = "%TABLE%";
  EXPECT_THAT(Alter(), AllOf(Says(R"(rename to "tmp_T2";)"),
                             Says(R"(select "ID", CURRENT_DATE, null, '%TABLE%' from "tmp_T2";)")));
}

// The old column A is now B, and a new column has taken the code A. Matched by code alone, A would
// seem unchanged and B new, and the values would end up under the wrong column. What tells them
// apart has to survive writing and reading the model file.
TEST_F(AlterScript, KnowsARenamedColumnFromANewOneOfItsOldCodeAfterReopening) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("T", {"ID integer pk", "A date"});
  Archive();
  // Renamed before the new column is added, so that the code A is free for it.
  Rename(m.Column("T.A"), "B");
  // The new A stands ahead of B, so the position does not tell which of them is the old column
  // either.
  ObjOrderLinks(m.Table("T"), std::vector{&m.AddColumn("T", "A date"), &m.Column("T.B")});
  ASSERT_TRUE(ModelFileWriteCopy({}, m.model, "shop.pdm"));
  const auto reopened = ModelFileReadObjects({}, "shop.pdm");
  UseDefinition(*reopened, "POSTGRES.DEF");
  // The database still has the old A when the new one is to be added, so the old one steps aside
  // as tmp_A, the new A is added, and tmp_A then becomes B.
  EXPECT_THAT(Alter(*reopened), Says("rename column A to tmp_A; alter table T add A date; "
                                     "alter table T rename column tmp_A to B;"));
}

// The rows that the table has would get an empty text, which a number column refuses.
TEST_F(AlterScript, ANewMandatoryColumnOfATableWithRowsNeedsADefault) {
  UseDefinition(m.model, "MARIADB.DEF");
  m.Table("T", {"ID integer pk"});
  m.Table("U", {"ID integer pk"});
  Archive();
  // This is the one faulty column: it is mandatory, its table is in the archive, and it has no
  // default.
  m.AddColumn("T", "N integer mandatory");
  m.AddColumn("U", "M integer mandatory").checks.default_value = "0";
  // A table that is new has no rows to fill, so its mandatory column needs no default.
  m.Table("NEW", {"ID integer pk", "K integer mandatory"});
  GenRun run({}, m.model);
  run.options.archived_model = ScratchPath("shop.apm");
  run.options.alter_file = "alter.sql";
  EXPECT_FALSE(ModDbAlterScript(run));
  const std::string fault =
      R"(The new mandatory column "N" of the table "T" needs a default value)";
  // ElementsAre allows exactly one box, so neither M of U, which has a default, nor K of NEW may
  // be complained about.
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(fault)));
  EXPECT_THAT(messages.Lines(), testing::Contains(HasSubstr(fault)));
  EXPECT_FALSE(SysFileExists("alter.sql"));

  // Leaving T out of the selection is enough to get a script, although its column N still lacks a
  // default.
  options.table_selection = {{&m.Table("U"), &m.Table("NEW")}};
  EXPECT_THAT(Alter(), Says("alter table U add M integer not null default 0;"));
  // The key is declared where the table is made.
  m.AddColumn("U", "K integer mandatory pk").checks.default_value = "1";
  // A new key column makes the table anew. Both M and K are missing from the archive, so the copy
  // takes ID from the old rows and the defaults 0 and 1 for the other two.
  EXPECT_THAT(Alter(), AllOf(Says("rename table U to tmp_U;"), Says("primary key (ID, K)"),
                             Says("select ID, 0, 1 from tmp_U;")));
}

// The database may hold a default that the model does not know.
TEST_F(AlterScript, ChangesADefaultOnlyWhereTheModelChangedIt) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("T", {"ID integer pk", "KEPT integer", "NEW integer", "GONE integer", "PLAIN integer"});
  m.Column("T.KEPT").checks.default_value = "1";
  m.Column("T.GONE").checks.default_value = "3";
  Archive();
  // Each column but the key changes its type, so a statement is written for each, and the test can
  // see whether it also touches the default.
  for (DictColumn* column : ColumnsOf(m.Table("T"))) {
    if (!column->primary) column->data_type = "bigint";
  }
  m.Column("T.NEW").checks.default_value = "2";
  m.Column("T.GONE").checks.default_value = "";
  const std::string script = StrNormalizeBlanks(Alter());
  // KEPT and PLAIN have no clause on the default, so whatever the database holds there stays. NEW
  // and GONE drop it before the type changes, since PostgreSQL refuses a type change when it
  // cannot cast the existing default. NEW sets its own default afterwards.
  EXPECT_THAT(script,
              AllOf(Says("alter table T alter column KEPT type bigint using KEPT::bigint, "
                         "alter column KEPT drop not null;"),
                    Says("alter table T alter column NEW drop default, alter column NEW "
                         "type bigint using NEW::bigint, alter column NEW set default 2,"),
                    Says("alter table T alter column GONE drop default, alter column GONE "
                         "type bigint using GONE::bigint, alter column GONE drop not null;"),
                    Says("alter table T alter column PLAIN type bigint using PLAIN::bigint, "
                         "alter column PLAIN drop not null;")));
}

// A view over a changed table is dropped under the name that the database knows, and made again
// under the one that the model gives it now.
TEST_F(AlterScript, MakesAgainAViewThatItDropsUnderItsNewName) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("T", {"ID integer pk", "N integer"});
  m.View("OLD_V", {"T"}).query = QryParseSql("select ID, N from T");
  m.View("KEPT_V", {"T"}).query = QryParseSql("select ID from T");
  // The statements expected below end right after the query, so no check option may follow it.
  for (DictView* view : ViewsOf(m.model)) view->with_check_option = false;
  Archive();
  m.Column("T.N").data_type = "bigint";
  // The first view is OLD_V. The database still knows it by that code, which the drop statement
  // has to use.
  Rename(*ViewsOf(m.model)[0], "NEW_V");
  // Made after the archive, so the database has no such view to drop, and the script does not
  // mention it.
  m.View("OTHER_V", {"T"}).query = QryParseSql("select N from T");
  const std::string script = StrNormalizeBlanks(Alter());
  EXPECT_THAT(script, AllOf(Says("drop view if exists OLD_V cascade;"),
                            Says("drop view if exists KEPT_V cascade;"),
                            Says("create view NEW_V as select ID, N from T;"),
                            Says("create view KEPT_V as select ID from T;")));
  EXPECT_THAT(script, AllOf(Not(HasSubstr("create view OLD_V")), Not(HasSubstr("OTHER_V"))));
}

TEST_F(AlterScript, NamesEachTableAndColumnThatItDropsWithItsValues) {
  UseDefinition(m.model, "POSTGRES.DEF");
  m.Table("A", {"ID integer pk", "X date"});
  m.Table("B", {"ID integer pk", "Y date", "Z integer"});
  m.Table("GONE", {"ID integer pk"});
  m.Table("KEPT", {"ID integer pk", "N integer"});
  Archive();
  // A loses a column and nothing else, which is done in place: the loss is reported, but no table
  // made anew.
  ObjDestroy(m.Column("A.X"));
  ObjDestroy(m.Column("B.Y"));
  // B loses Y and is made anew as well, so two messages are expected for it.
  m.Column("B.Z").checks.maximum = "9";  // made anew
  ObjDestroy(m.Table("GONE"));
  // PostgreSQL changes the type in place and the values stay, so nothing is reported for KEPT.
  m.Column("KEPT.N").data_type = "bigint";
  Alter();
  EXPECT_THAT(messages.Lines(),
              testing::IsSupersetOf({"The script drops the table \"GONE\" with its rows.",
                                     "The script drops the column \"X\" of the table \"A\" with "
                                     "its values.",
                                     "The script drops the column \"Y\" of the table \"B\" with "
                                     "its values.",
                                     "The script makes the table \"B\" anew, which drops any "
                                     "triggers that the database has on it."}));
  // IsSupersetOf overlooks surplus messages, so the unwanted ones are ruled out separately.
  EXPECT_THAT(messages.Lines(), Not(testing::Contains(HasSubstr("of the table \"KEPT\""))));
  EXPECT_THAT(messages.Lines(), Not(testing::Contains(HasSubstr("table \"A\" anew"))));
}

// SQLite changes no type in place: the table made anew keeps its rows, and loses the triggers that
// the database has on it, which the model has no place for. The Messages window says so.
TEST_F(AlterScript, NamesATableThatItMakesAnewWithoutTheTriggersOfTheDatabase) {
  UseDefinition(m.model, "SQLITE.DEF");
  m.Table("T", {"ID integer pk", "N integer"});
  m.Table("KEPT", {"ID integer pk", "N integer"});
  Generate();
  const TestDatabase database(Server::kSqlite);
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
  // The triggers are created directly in the database, so neither the model nor the archive knows
  // them. T_TOUCH writes to KEPT but hangs on T, and it is T that decides whether it survives.
  ASSERT_TRUE(database.Run(R"(
      insert into T values (1, 10), (2, 20);
      insert into KEPT values (1, 10);
      create trigger T_TOUCH after update on T begin update KEPT set N = N + 1; end;
      create trigger KEPT_TOUCH after update on KEPT begin select 1; end;)"));
  Archive();
  m.Column("T.N").data_type = "bigint";
  // SQLite can add a column in place, so KEPT is not made anew and its trigger stays.
  m.AddColumn("KEPT", "M integer");
  const std::string script = Alter();
  ASSERT_TRUE(database.RunFile(ScratchPath("alter.sql"))) << script;
  EXPECT_THAT(database.Query("select ID, N from T order by ID"), ElementsAre("1|10", "2|20"));
  EXPECT_THAT(database.Query("select name from sqlite_master where type = 'trigger'"),
              ElementsAre("KEPT_TOUCH"));
  EXPECT_THAT(messages.Lines(), testing::Contains("The script makes the table \"T\" anew, which "
                                                  "drops any triggers that the database has on "
                                                  "it."));
  EXPECT_THAT(messages.Lines(), Not(testing::Contains(HasSubstr("table \"KEPT\" anew"))));
}

// The database loses a foreign key only with the table that holds it, and gains one in place.
TEST_F(AlterScript, AddsTheForeignKeysThatTheModelGainedAndMakesAnewATableThatLostOne) {
  struct Case {
    std::string what;
    std::function<void(ModelBuilder&)> change;
    // Whether C is made anew, which shows in the name tmp_C in the script.
    bool recreates;
    std::vector<std::string> added;  // the foreign keys that the script writes
    // A case that names no definition uses PostgreSQL.
    std::string definition = "POSTGRES.DEF";
  };
  // Deletes the reference from C to P and clears the foreign mark of its column, which stays in
  // the table as a plain one.
  const auto lose = [](ModelBuilder& m) {
    ObjDestroy(*ReferencesToParents(m.Table("C"))[0]);
    m.Column("C.P").foreign = false;
  };
  // Each case starts from a table C with one reference, to P by the column P. The column Q is
  // there for the cases that need a second one.
  const std::vector<Case> cases = {
      {"a new reference between tables that stay",
       [](ModelBuilder& m) { m.Reference("Q", "C", {"ID=Q"}); },
       false,
       {"alter table C add foreign key (Q) references Q (ID);"}},
      {"a reference and its columns renamed",
       [](ModelBuilder& m) {
         // The key joins the same columns of the same tables under new names, so the database
         // needs no new key.
         Rename(*ReferencesToParents(m.Table("C"))[0], "OTHER");
         Rename(m.Column("C.P"), "PP");
         Rename(m.Column("P.ID"), "NO_");
       },
       false,
       {}},
      {"a reference deleted, its column kept", lose, true, {}},
      {"the same code joining another column",
       [&](ModelBuilder& m) {
         lose(m);
         m.Reference("P", "C", {"ID=Q"});
       },
       true,
       {"alter table C add foreign key (Q) references P (ID);"}},
      {"the same code to another parent",
       [&](ModelBuilder& m) {
         lose(m);
         // The new reference takes the code of the lost one. Compared by code alone, the two would
         // pass for the same key although they lead to different parents.
         Rename(m.Reference("Q", "C", {"ID=P"}), "P_C");
       },
       true,
       {"alter table C add foreign key (P) references Q (ID);"}},
      {"a new reference before the others, where keys are named by their number",
       [](ModelBuilder& m) {
         // The list is evaluated from left to right, so the new reference exists before the old
         // one is looked up as the first. Put in front, the new key becomes fk1_c and the old one
         // moves on to fk2_c. The old key therefore has to go as well, and both are added.
         ObjOrderLinks(m.Table("C"), std::vector{&m.Reference("Q", "C", {"ID=Q"}),
                                                 ReferencesToParents(m.Table("C"))[0]});
       },
       true,
       {"alter table C add constraint fk1_c foreign key (Q) references Q (ID);",
        "alter table C add constraint fk2_c foreign key (P) references P (ID);"},
       "ORACLE7.DEF"},
      {"a rule that the key says",
       [](ModelBuilder& m) {
         // With this definition the cascade is part of the key's own text, so the key in the
         // database is out of date.
         ReferencesToParents(m.Table("C"))[0]->delete_rule = RefRule::kCascade;
       },
       true,
       {"alter table C add constraint fk1_c foreign key (P) references P (ID) on delete "
        "cascade;"},
       "ORACLE7.DEF"},
      {"a rule that the key does not say",
       [](ModelBuilder& m) {
         // The key is written the same with or without this rule, so nothing has to change in the
         // table.
         ReferencesToParents(m.Table("C"))[0]->delete_rule = RefRule::kSetNull;
       },
       false,
       {},
       "ORACLE7.DEF"},
      {"a rule that the triggers keep",
       [](ModelBuilder& m) {
         // The same change as in the cascade case above, but with PostgreSQL's definition the key
         // does not mention it and the table stays.
         ReferencesToParents(m.Table("C"))[0]->delete_rule = RefRule::kCascade;
       },
       false,
       {}},
  };
  for (const Case& each : cases) {
    // The change edits the model in place, so each case builds its own.
    ModelBuilder shop;
    UseDefinition(shop.model, each.definition);
    shop.Table("P", {"ID integer pk"});
    shop.Table("Q", {"ID integer pk"});
    shop.Table("C", {"ID integer pk", "P integer", "Q integer"});
    shop.Reference("P", "C", {"ID=P"});
    ASSERT_TRUE(ArchiveModel({}, shop.model, ScratchPath("shop.apm")));
    each.change(shop);
    const std::string script = StrNormalizeBlanks(Alter(shop.model));
    EXPECT_EQ(script.find("tmp_C") != script.npos, each.recreates) << each.what << ": " << script;
    std::vector<std::string> added;
    // No match can run past a semicolon, so it stays within one statement. The part after "add"
    // may be empty or hold a constraint name, so both "add foreign key" and "add constraint fk1_c
    // foreign key" are found. A key declared inside a create table statement is not counted.
    const std::regex key("alter table \\w+ add[^;]* foreign key[^;]*;");
    for (auto found = std::sregex_iterator(script.begin(), script.end(), key);
         found != std::sregex_iterator(); ++found) {
      added.push_back(found->str());
    }
    // The order counts too, which matters for the case with numbered keys.
    EXPECT_EQ(added, each.added) << each.what << ": " << script;
  }
}

TEST_F(AlterScript, GivesEachTableAFileOfItsOwn) {
  UseDefinition(m.model, "ORACLE7.DEF");
  def.enable_multi_file = true;
  options.one_file_only = false;
  m.Table("A", {"ID integer pk"});
  Archive();
  m.AddColumn("A", "X date");
  m.Index("A", "BY_X", {"X"});
  // The statements for the table have moved to its own file, and alter.sql keeps just the closing
  // commit.
  EXPECT_EQ(StrTrim(Alter()), "commit;");
  EXPECT_THAT(Read("a." + def.table_ext), Says("add X date; create index BY_X on A"));
}

TEST_F(AlterScript, EveryDefinitionThatAltersLeavesNoVariable) {
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    ModelBuilder shop;
    BuildShop(shop, FileNameOf(entry.path));
    // Definitions that cannot alter tables have no such script to check.
    if (!ModelDbmsDef(shop.model).enable_alter) continue;
    ASSERT_TRUE(ArchiveModel({}, shop.model, ScratchPath("shop.apm")));
    // Five kinds of change go into one script: a table renamed, a column renamed, one dropped, one
    // added, and one that may now be null.
    Rename(shop.Table("DELIVERY"), "SHIPMENT");
    Rename(shop.Column("ORDERS.PLACED"), "MADE");
    ObjDestroy(shop.Column("LINE.PRICE"));
    shop.AddColumn("LINE", "NOTE char(9)");
    shop.Column("CLIENT.NAME").mandatory = false;
    // The four names prove that the changes reached the script, and the pattern then looks for
    // variables left unreplaced. It does not search for %TABLE%, because the default of
    // CLIENT.NAME contains that very text.
    EXPECT_THAT(
        Alter(shop.model),
        AllOf(HasSubstr("SHIPMENT"), HasSubstr("MADE"), HasSubstr("NOTE"), HasSubstr("NAME"),
              Not(testing::ContainsRegex("%[.?]|%(OLD|NEW|COLUMN|DATATYPE)"))))
        << entry.path;
  }
}

TEST_F(AlterScript, AFailedArchiveLeavesTheDatabaseCodesAndAGoodOneIsWorthSaving) {
  DictTable& table = m.Table("T", {"ID integer pk"});
  // Cleared first, so that the last line of the test can tell that archiving has marked the model
  // as modified.
  ModelSetModified(m.model, false);
  // The directory does not exist, so the file cannot be written. Codes recorded all the same would
  // claim an archived state that is in no file.
  EXPECT_FALSE(ArchiveModel({}, m.model, ScratchPath("missing/shop.apm")));
  EXPECT_EQ(table.database_code, "");
  Archive();
  EXPECT_EQ(table.database_code, "T");
  EXPECT_TRUE(ModelIsModified(m.model));
}

// Archived in its own file, the model has written that file itself: the next save asks nothing.
TEST_F(AlterScript, AnArchiveInTheModelsOwnFileIsNoChangeByAnotherProgram) {
  m.Table("T", {"ID integer pk"});
  m.model.file_path = ScratchPath("shop.pdm");
  ASSERT_TRUE(ModelFileWrite({}, m.model));
  // Rewrites the file that the model has just been saved to. The save that follows must recognise
  // this as its own work.
  ASSERT_TRUE(ArchiveModel({}, m.model, ScratchPath("shop.pdm")));
  EXPECT_TRUE(ModelFileWrite({}, m.model));
  EXPECT_THAT(messages.TakeBoxes(), testing::IsEmpty());
}

// Starts each test from a database that was made from the shop model, filled with a few rows and
// archived in that state. Tests then change the model alone and leave the database to the script,
// save for the few that first add something to it by hand.
class AlterOnServer : public AlterScript, public testing::WithParamInterface<Server> {
 protected:
  void SetUp() override {
    BuildShop(m, DefinitionFileOf(GetParam()));
    // The shop's own view goes, so that tables can change with no view over them. The test about
    // views adds its own.
    ObjDestroy(*ViewsOf(m.model)[0]);
    m.Index("CLIENT", "BY_NAME", {"NAME"}).unique = true;
    // The loop variable is a std::string and not a pointer to the literal, so that name + "_A"
    // joins the two texts.
    for (const std::string name : {"EAST", "WEST"}) {
      m.Table(name, {"ID integer pk", "A varchar(9)", "B varchar(9)"});
      m.Index(name, name + "_A", {"A"});
    }
    Generate();
    ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
    // CLIENT and ORDERS refer to each other, so Ann goes in without her latest order, order 7
    // follows, and the update then closes the circle. Bob comes after Ann because she is his
    // sponsor.
    ASSERT_TRUE(database.Run(R"(
        insert into CLIENT (ID, NAME, MAIL) values (1, 'Ann', 'a@b');
        insert into CLIENT (ID, NAME, SPONSOR) values (2, 'Bob', 1);
        insert into ORDERS values (7, 1, '2020-02-02', 'P');
        update CLIENT set LATEST = 7 where ID = 1;
        insert into LINE values (7, 1, 3, 2.5), (7, 2, 4, 1.5);
        insert into DELIVERY values (5, 7, 2);
        insert into EAST values (1, 'ea', 'eb');
        insert into WEST values (1, 'wa', 'wb');)"));
    // Comes last, so that the archive describes what the database holds when the test begins.
    Archive();
  }

  // A column added in place stands last in its table, while a fresh database has it where the
  // model puts it. Sorting takes this difference out, so the comparison says nothing about the
  // order of columns.
  static Catalogue SortedCatalogue(const TestDatabase& of) {
    Catalogue catalogue = of.ReadCatalogue();
    std::ranges::sort(catalogue.columns);
    return catalogue;
  }

  // Both scripts come from the same changed model: alter.sql runs on the filled database and
  // crebas.sql on an empty one. A fatal failure leaves this helper alone, and the caller's queries
  // still run.
  void AlterAndCompareWithAFreshDatabase() {
    const std::string script = Alter();
    ASSERT_TRUE(database.RunFile(ScratchPath("alter.sql"))) << script;
    const TestDatabase fresh(GetParam());
    Generate();
    ASSERT_TRUE(fresh.RunFile(ScratchPath("crebas.sql")));
    EXPECT_EQ(SortedCatalogue(database), SortedCatalogue(fresh)) << script;
  }

  // The test parameter is set before the fixture is constructed, so a member initializer can read
  // it.
  TestDatabase database{GetParam()};
};

ON_EACH_SERVER(AlterOnServer);

TEST_P(AlterOnServer, KeepsTheRowsThroughChangesOfColumnsAndIndexes) {
  // Five characters: a, two blanks, b and one backslash. The query for length 5 further down fails
  // if the blanks are merged or the backslash is lost or doubled.
  m.AddColumn("DELIVERY", "NOTE varchar(9)").checks.default_value = "a  b\\";
  // The time is not known beforehand, so the query below asks just whether the existing row got a
  // value.
  m.AddColumn("EAST", "SEEN timestamp").checks.default_value = "CURRENT_TIMESTAMP";
  m.AddColumn("CLIENT", "GRADE integer mandatory").checks.default_value = "3";
  m.AddColumn("CLIENT", "AGE integer");
  Rename(m.Column("CLIENT.MAIL"), "EMAIL");
  Rename(m.Column("LINE.QTY"), "AMOUNT");
  ObjDestroy(m.Column("LINE.PRICE"));
  m.Column("ORDERS.STATE").data_type = "varchar(5)";
  IndexColumnsOf(*IndexesOf(m.Table("ORDERS"))[0])[0]->ascending = true;
  Swap(m.Column("WEST.A"), m.Column("WEST.B"));
  AlterAndCompareWithAFreshDatabase();

  // The fields are ID, NAME, EMAIL, SPONSOR, LATEST, GRADE and AGE. Existing rows take GRADE from
  // its default, and AGE, which has none, is null and shows as an empty last field.
  EXPECT_THAT(database.Query("select * from CLIENT order by ID"),
              ElementsAre("1|Ann|a@b||7|3|", "2|Bob||1||3|"));
  EXPECT_THAT(database.Query("select * from ORDERS"), ElementsAre("7|1|2020-02-02|P"));
  EXPECT_THAT(database.Query("select AMOUNT from LINE order by POS"), ElementsAre("3", "4"));
  EXPECT_THAT(database.Query("select ID from DELIVERY where length(NOTE) = 5"), ElementsAre("5"));
  EXPECT_THAT(database.Query("select A from EAST where SEEN is not null"), ElementsAre("ea"));
  // The values follow their columns and not the names: the column that held wb is now called A.
  EXPECT_THAT(database.Query("select A, B from WEST"), ElementsAre("wb|wa"));
}

TEST_P(AlterOnServer, KeepsTheRowsThroughSwappedAndReusedNames) {
  Swap(m.Table("EAST"), m.Table("WEST"));
  // EAST now means the table that was WEST, so the new column belongs to the row with wa and wb.
  m.AddColumn("EAST", "C integer mandatory").checks.default_value = "0";
  // Made anew, as no DBMS changes a check in place.
  m.Column("EAST.ID").checks.maximum = "100";
  // The name starts like that of a temporary table but belongs to the model, and the table has to
  // keep its row under it.
  Rename(m.Table("DELIVERY"), "TMP_SENT");
  Rename(m.Column("TMP_SENT.ID"), "NO_");
  // Takes over the code that has just become free. The old row must stay in TMP_SENT, and this
  // table must come out empty.
  m.Table("DELIVERY", {"ID integer pk", "CLIENT integer"});
  m.Reference("CLIENT", "DELIVERY", {"ID=CLIENT"});
  AlterAndCompareWithAFreshDatabase();

  EXPECT_THAT(database.Query("select * from EAST"), ElementsAre("1|wa|wb|0"));
  EXPECT_THAT(database.Query("select * from WEST"), ElementsAre("1|ea|eb"));
  EXPECT_THAT(database.Query("select NO_, POS from TMP_SENT"), ElementsAre("5|2"));
  EXPECT_THAT(database.Query("select count(*) from DELIVERY"), ElementsAre("0"));

  // The database has the new state by now, so the next comparison needs a new archive to start
  // from.
  Archive();
  // Old and new name differ in case alone, and on a server that ignores case they are the same
  // name.
  Rename(m.Table("WEST"), "West");
  AlterAndCompareWithAFreshDatabase();
  // PostgreSQL keeps the case of a name in mixed case only between quotes.
  const char* west = GetParam() == Server::kPostgres ? "\"West\"" : "West";
  EXPECT_THAT(database.Query(std::string("select * from ") + west), ElementsAre("1|ea|eb"));
}

TEST_P(AlterOnServer, CarriesADroppedForeignKeyColumnAndAChangedCheck) {
  // The last reference from ORDERS to its children is the one held by CLIENT.LATEST.
  ObjDestroy(*ReferencesToChildren(m.Table("ORDERS")).back());
  // The lookup may give null, so the column is destroyed only if it is still there.
  if (DictColumn* latest = DictFindColumn(m.Table("CLIENT"), "LATEST")) ObjDestroy(*latest);
  m.Column("LINE.QTY").checks.maximum = "200";
  // Their children are left out, and keep their foreign keys all the same.
  options.table_selection = {{&m.Table("CLIENT"), &m.Table("LINE")}};
  const std::string script = Alter();
  options.table_selection.reset();
  // Nothing but the two selected tables has changed, so the script without a selection must be as
  // long as the one with it. A child's foreign key left out of the first would make it shorter.
  ASSERT_EQ(Alter().size(), script.size());
  AlterAndCompareWithAFreshDatabase();

  EXPECT_THAT(database.Query("select NAME from CLIENT order by ID"), ElementsAre("Ann", "Bob"));
  // The rows are tested on both sides of the new limit, 200 and 201.
  EXPECT_TRUE(database.Run("update LINE set QTY = 200;"));
  EXPECT_FALSE(database.Run("update LINE set QTY = 201;"));
}

// Between tables that are otherwise as they were, the database takes rows that the lost key
// refused, and refuses those that the new one forbids.
TEST_P(AlterOnServer, DropsAndAddsForeignKeysBetweenTablesThatStay) {
  ObjDestroy(*ReferencesToChildren(m.Table("ORDERS")).back());
  m.Column("CLIENT.LATEST").foreign = false;
  // With one column name given, parent and child are joined by the column of that name in both.
  m.Reference("WEST", "EAST", {"ID"});
  AlterAndCompareWithAFreshDatabase();
  EXPECT_THAT(SortedCatalogue(database).joins,
              AllOf(testing::Contains("east(id) -> west(id)"),
                    Not(testing::Contains(HasSubstr("client(latest)")))));

  EXPECT_THAT(database.Query("select ID, LATEST from CLIENT order by ID"),
              ElementsAre("1|7", "2|"));
  EXPECT_THAT(database.Query("select * from EAST"), ElementsAre("1|ea|eb"));
  EXPECT_THAT(database.Query("select count(*) from LINE"), ElementsAre("2"));
  // There is no order 99, so this update passes only once the old key is gone. The insert after it
  // fails because WEST has no row 2.
  EXPECT_TRUE(database.Run("update CLIENT set LATEST = 99 where ID = 2;"));
  EXPECT_FALSE(database.Run("insert into EAST values (2, 'x', 'y');"));

  // Some DBMSs drop a parent and leave its children's keys.
  Archive();
  // The reference that EAST holds goes with its parent, and EAST itself must stay with its row.
  ObjDestroy(m.Table("WEST"));
  m.Column("EAST.ID").foreign = false;
  AlterAndCompareWithAFreshDatabase();
  EXPECT_THAT(database.Query("select * from EAST"), ElementsAre("1|ea|eb"));
}

TEST_P(AlterOnServer, KeepsTheRowsWhenTheCopyFailsEvenIfItIsRunAgain) {
  // The rows hold 3 and 4, so the second breaks the new limit when it is copied into the new
  // table.
  m.Column("LINE.QTY").checks.maximum = "3";
  Alter();
  // The second run meets what the first has left behind. It must not drop or replace tmp_LINE,
  // which holds the rows at that moment.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_FALSE(database.RunFile(ScratchPath("alter.sql")));
    EXPECT_THAT(database.Query("select QTY from tmp_LINE order by POS"), ElementsAre("3", "4"));
  }
}

TEST_P(AlterOnServer, CarriesChangedIndexesAndTheColumnsThatTheyLose) {
  // Turning the uniqueness of an index round changes no column, yet the index has to be made
  // again.
  for (DictIndex* index : IndexesOf(m.Table("CLIENT"))) index->unique = !index->unique;
  ObjDestroy(*IndexesOf(m.Table("EAST"))[0]);
  // The index keeps its name but covers other columns, one of which is renamed right after.
  m.Index("EAST", "EAST_A", {"A", "B"});
  Rename(m.Column("EAST.A"), "AA");
  ObjDestroy(*IndexesOf(m.Table("WEST"))[0]);
  ObjDestroy(m.Column("WEST.A"));
  // WEST_A was over the column that has just been destroyed and now covers B under the same name.
  m.Index("WEST", "WEST_A", {"B"});
  m.AddColumn("WEST", "C integer mandatory").checks.default_value = "1";
  // WEST has a single row, so filling C with the default 1 does not break the unique index. With
  // two rows it would.
  m.Index("WEST", "WEST_C", {"C"}).unique = true;
  AlterAndCompareWithAFreshDatabase();

  EXPECT_THAT(database.Query("select * from EAST"), ElementsAre("1|ea|eb"));
  EXPECT_THAT(database.Query("select * from WEST"), ElementsAre("1|wb|1"));
}

TEST_P(AlterOnServer, KeepsAnIndexOverAPartOfTheKeyOfARecreatedTable) {
  m.Index("LINE", "LINE_NUM", {"NUM"});
  // Two rounds: the first adds the index, whose column NUM is also the first of the table's key,
  // and the second makes the table anew and has to bring the index along.
  AlterAndCompareWithAFreshDatabase();
  Archive();
  m.Column("LINE.QTY").checks.maximum = "50";
  AlterAndCompareWithAFreshDatabase();
  EXPECT_THAT(SortedCatalogue(database).indexes, testing::Contains("line(num)"));
  EXPECT_THAT(database.Query("select QTY from LINE order by POS"), ElementsAre("3", "4"));
}

// SQLite changes no type, so there the renamed parent is made anew, and its children must name it.
TEST_P(AlterOnServer, ChangesTypesAndAddsAMandatoryColumnInPlace) {
  m.Column("CLIENT.NAME").data_type = "varchar(60)";
  m.Column("LINE.QTY").data_type = "bigint";
  m.AddColumn("EAST", "C integer mandatory").checks.default_value = "7";
  Rename(m.Table("CLIENT"), "PATRON");
  AlterAndCompareWithAFreshDatabase();
  if (GetParam() == Server::kSqlite) {
    EXPECT_THAT(database.Query("pragma foreign_key_check"), testing::IsEmpty());
  } else {
    EXPECT_THAT(Read("alter.sql"), Not(testing::ContainsRegex("tmp_[A-Z]")));
  }

  EXPECT_THAT(database.Query("select NAME from PATRON order by ID"), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(database.Query("select QTY from LINE order by POS"), ElementsAre("3", "4"));
  EXPECT_THAT(database.Query("select C from EAST"), ElementsAre("7"));
  // With their defaults and checks.
  EXPECT_TRUE(
      database.Run("insert into PATRON (ID) values (3); insert into LINE (NUM, POS) "
                   "values (7, 3);"));
  // The default contains a quote and a text that looks like a variable, and both have to come
  // through the change of type unaltered.
  EXPECT_THAT(database.Query("select NAME from PATRON where ID = 3"),
              ElementsAre("O'Hara %TABLE%"));
  EXPECT_THAT(database.Query("select QTY from LINE where POS = 3"), ElementsAre("1"));
  EXPECT_FALSE(database.Run("update LINE set QTY = 100;"));
}

TEST_P(AlterOnServer, KeepsTheRowsOfAParentAndAChildThatSwapTheirNames) {
  // Each of the two tables holds a foreign key to the other, so no order of renaming avoids a
  // moment when a name is taken.
  Swap(m.Table("CLIENT"), m.Table("ORDERS"));
  AlterAndCompareWithAFreshDatabase();
  if (GetParam() == Server::kSqlite) {
    EXPECT_THAT(database.Query("pragma foreign_key_check"), testing::IsEmpty());
  }

  EXPECT_THAT(database.Query("select NAME from ORDERS order by ID"), ElementsAre("Ann", "Bob"));
  EXPECT_THAT(database.Query("select NUM, STATE from CLIENT"), ElementsAre("7|P"));
}

// The database may hold a default that the model does not know; PostgreSQL keeps it in place.
TEST_P(AlterOnServer, KeepsTheDefaultsTheRowsAndTheNewKey) {
  if (GetParam() == Server::kPostgres) {
    // Set in the database alone; the last query for PostgreSQL shows whether it outlives the
    // change of the column's type.
    ASSERT_TRUE(database.Run("alter table EAST alter column A set default 'live';"));
  }
  m.Column("LINE.QTY").data_type = "bigint";
  m.Column("EAST.A").data_type = "varchar(20)";
  DictColumn& key = m.Column("WEST.B");
  // Extends the key of WEST from ID to ID and B.
  key.primary = key.mandatory = true;
  AlterAndCompareWithAFreshDatabase();
  EXPECT_THAT(SortedCatalogue(database).keys, testing::Contains("west(id,b)"));

  EXPECT_THAT(database.Query("select * from WEST"), ElementsAre("1|wa|wb"));
  EXPECT_THAT(database.Query("select QTY from LINE order by POS"), ElementsAre("3", "4"));
  ASSERT_TRUE(
      database.Run("insert into LINE (NUM, POS) values (7, 3);"
                   "insert into CLIENT (ID) values (3);"
                   "insert into EAST (ID) values (2);"));
  EXPECT_THAT(database.Query("select QTY from LINE where POS = 3"), ElementsAre("1"));
  EXPECT_THAT(database.Query("select NAME from CLIENT where ID = 3"),
              ElementsAre("O'Hara %TABLE%"));
  if (GetParam() == Server::kPostgres) {
    EXPECT_THAT(database.Query("select A from EAST where ID = 2"), ElementsAre("live"));
  }
  // Row 1 with wb exists already, so the extended key refuses it although A differs. The same ID
  // with another B is accepted.
  EXPECT_FALSE(database.Run("insert into WEST values (1, 'x', 'wb');"));
  EXPECT_TRUE(database.Run("insert into WEST values (1, 'x', 'other');"));
}

// PostgreSQL changes no type of a column that a view uses, and a table that is made anew would
// take its views along.
TEST_P(AlterOnServer, ChangesTheTablesUnderViewsAndMakesTheViewsAgain) {
  m.View("BIG", {"LINE"}).query = QryParseSql("select NUM, QTY from LINE where QTY > 3");
  // Built on the view BIG and on no table, so it depends on LINE at one remove and has to be made
  // after BIG.
  m.View("TOP", {}).query = QryParseSql("select NUM from BIG");
  m.View("PAID", {"ORDERS"}).query = QryParseSql("select NUM from ORDERS where STATE = 'P'");
  for (DictView* view : ViewsOf(m.model)) view->with_check_option = false;
  // The database was made before the model had these views, so they are created by hand to match
  // the archive that follows.
  ASSERT_TRUE(
      database.Run("create view BIG as select NUM, QTY from LINE where QTY > 3;"
                   "create view TOP as select NUM from BIG;"
                   "create view PAID as select NUM from ORDERS where STATE = 'P';"));
  Archive();
  m.Column("LINE.QTY").data_type = "bigint";
  m.Column("ORDERS.NUM").checks.maximum = "1000";  // made anew
  // The fresh database needs the views as well, or the two catalogues would differ.
  options.create_view = true;
  AlterAndCompareWithAFreshDatabase();
  EXPECT_THAT(SortedCatalogue(database).views, ElementsAre("big", "paid", "top"));
  // Of the quantities 3 and 4 just the second is above 3, which leaves one row of order 7.
  EXPECT_THAT(database.Query("select * from TOP"), ElementsAre("7"));
  EXPECT_THAT(database.Query("select * from PAID"), ElementsAre("7"));
}

// A name that is a reserved word stands quoted in the script and bare in the catalogue.
TEST_P(AlterOnServer, RecreatesAParentRenamedToAReservedWord) {
  Rename(m.Table("CLIENT"), "ORDER");
  // The new check makes the table anew, so the reserved word also has to stand in the statements
  // that create and fill it.
  m.Column("ORDER.ID").checks.minimum = "1";
  AlterAndCompareWithAFreshDatabase();

  // MariaDB quotes names with backticks by default, the other servers with double quotes.
  const std::string order = GetParam() == Server::kMariaDb ? "`ORDER`" : "\"ORDER\"";
  EXPECT_THAT(database.Query("select NAME from " + order + " order by ID"),
              ElementsAre("Ann", "Bob"));
}

}  // namespace
