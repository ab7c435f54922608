/*
 * Checks what reading a database's catalogue over ODBC puts into a model. A test makes a schema in
 * the fixture's database, connects, reads the entries that a filter lets through, and compares
 * codes, types, keys, references, indexes and options with what was declared; the schema has to be
 * there before the reading starts. The first tests run on each server, with differing expectations
 * where the servers differ. Later ones, on SQLite alone, compare two ways to the same result: its
 * own queries with the driver's catalogue functions, some tables with all of them, and the
 * database with the same schema read as a script.
 */
#include <fmt/core.h>

#include <functional>

#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "dbms/rev/catalogue_fixture.h"
#include "dbms/rev/script_reading.h"
#include "foundation/text.h"

namespace {

using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::UnorderedElementsAre;
using Texts = std::vector<std::string>;

class ReadOnServer : public testing::TestWithParam<Server>, protected CatalogueFixture {
 protected:
  ReadOnServer() : CatalogueFixture(GetParam()) {}

  // Does the whole round from script to model, so a test sets what steers the reading before it
  // calls this. A failed ASSERT in here ends only this method, not the test that called it.
  void ReadScript(std::string_view script) {
    ASSERT_TRUE(database.Run(script));
    ASSERT_TRUE(OdbcConnect(conn, database.Login()));
    // Leaves out the table named unwanted, so that a test can have a reference to a table that was
    // not chosen, and the tables of other databases where the driver names one as the qualifier.
    Read(DefinitionFileOf(GetParam()), [this](const RevCatEntry& entry) {
      return entry.name != "unwanted" &&
             (entry.qualifier.empty() || entry.qualifier == database.name);
    });
  }

  // Gives each reference as its joins, parent column first, and then the numbers of the update and
  // the delete rule: "b=b1 a=a1 12" has update rule 1 and delete rule 2.
  Texts References(std::string_view child) {
    Texts texts;
    for (const DictReference* reference : ReferencesToParents(m.Table(child))) {
      texts.push_back(StrJoin(JoinTextsOf(*reference), " ") + " " +
                      StrFromLong(static_cast<int>(reference->update_rule)) +
                      StrFromLong(static_cast<int>(reference->delete_rule)));
    }
    return texts;
  }
};
ON_EACH_SERVER(ReadOnServer);

TEST_P(ReadOnServer, GivesTypesThatCanBeDeclaredAgain) {
  // What is declared, and what is read where that differs.
  const std::vector<std::pair<std::string, std::string>> kTypes[] = {
      {{"integer", "INTEGER"},
       {"numeric(8,2)", ""},
       {"varchar", ""},
       {"double", ""},
       {"timestamp", ""}},
      {{"integer", "int4"},
       {"numeric(8,2)", ""},
       {"numeric", ""},
       {"char(2)", ""},
       {"varchar", ""},
       {"varchar(1000)", ""},
       {"text", ""},
       {"bytea", ""},
       {"timestamp", ""},
       {"bool", ""},
       {"json", ""},
       {"float8", ""}},
      {{"INT UNSIGNED", ""},
       {"DECIMAL(8,2) UNSIGNED", ""},
       {"CHAR(2)", ""},
       {"TEXT", ""},
       {"DOUBLE", ""},
       {"DATETIME", ""},
       {"VARBINARY(9)", ""},
       // Which the driver gives as a varchar and a tinyint.
       {"enum('a','bc')", ""},
       {"tinyint(1)", ""},
       {"enum('a much longer value','another one')", "VARCHAR(19)"}}};
  Texts columns, expected, found;
  // The lists stand in the order of Server's values. The size before the push numbers the columns
  // from c0, so c1 is the second type of a list, which must stay one of (8,2) for the checks of
  // length and precision below.
  for (const auto& [declared, read] : kTypes[static_cast<int>(GetParam())]) {
    columns.push_back("c" + StrFromLong(columns.size()) + " " + declared);
    expected.push_back(read.empty() ? declared : read);
  }
  ReadScript("create table t (" + StrJoin(columns, ",") + ");");
  for (const DictColumn* column : ColumnsOf(m.Table("t"))) found.push_back(column->data_type);
  // MariaDB's long enum comes in as VARCHAR(19) because its longest value, "a much longer value",
  // has 19 characters.
  EXPECT_EQ(found, expected);
  EXPECT_EQ(m.Column("t.c1").length, 8);
  EXPECT_EQ(m.Column("t.c1").precision, 2);
}

TEST_P(ReadOnServer, KeepsSimilarAndLongNamesApart) {
  const std::string stem(30, 'n');
  // A driver may call a key column nullable, as MariaDB's does one that counts.
  const std::string counts = GetParam() == Server::kMariaDb ? " auto_increment" : "";
  ReadScript(
      StrReplaceAll("create table order_line (caf\xe9 int not null, b int);"
                    "create table orderxline (x int primary key" +
                        counts +
                        ");"
                        "create table @a (@a int, @b int primary key);"
                        "create table @b (r int, foreign key (r) references @a (@b));",
                    "@", stem));
  // Not x too, which would come from orderxline if the underscore were taken as a pattern's
  // wildcard.
  EXPECT_THAT(CodesOf(ColumnsOf(m.Table("order_line"))), ElementsAre("caf\xe9", "b"));
  EXPECT_TRUE(m.Column("order_line.caf\xe9").mandatory);
  EXPECT_FALSE(m.Column("order_line.b").mandatory);
  EXPECT_TRUE(m.Column("orderxline.x").mandatory);
  EXPECT_THAT(PrimaryKeyOf(m.Table("order_line")), testing::IsEmpty());
  // The names with a and b added to the stem have 31 characters and are cut to 30, which makes
  // them equal; one of them then gives up its last character for a 2, so it is 29 times n and a 2.
  // This holds for the two tables and for the columns of the first.
  const std::string second = stem.substr(1) + "2";
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table(stem))), ElementsAre(second));
  EXPECT_THAT(References(second), ElementsAre(second + "=r 11"));
}

TEST_P(ReadOnServer, ReadsKeysIndexesAndRules) {
  // On SQLite the second key names its parent as P and gives no columns: the table must be found
  // in spite of the case, and b2 and a2 paired with its key's columns in the key's order, b and a.
  ReadScript(
      std::string(
          "create table unwanted (n int primary key);"
          "create table p (a int not null, b int not null, u int unique, primary key (b, a));"
          "create table c (a1 int, b1 int, a2 int, b2 int, u int, n int,"
          "  foreign key (b1, a1) references p (b, a) on delete cascade,"
          "  foreign key (b2, a2) references ") +
      (GetParam() == Server::kSqlite ? "P" : "p (b, a)") +
      "    on update cascade on delete set null,"
      "  foreign key (u) references p (u) on update set null,"
      "  foreign key (n) references unwanted (n));"
      "create unique index two on c (n, u);");
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table("p"))), ElementsAre("a", "b"));
  // Here 1 stands for no rule, 2 for cascade and 3 for set null; set null on update is not kept
  // and reads as 1. The reference to unwanted is missing, as its parent was not read.
  EXPECT_THAT(References("c"), UnorderedElementsAre("b=b1 a=a1 12", "b=b2 a=a2 23", "u=u 11"));
  const DictIndex* two = ModelFindByCode<DictIndex>(m.model, "two");
  ASSERT_TRUE(two && two->unique);
  EXPECT_THAT(CodesOf(ColumnsOf(*two)), ElementsAre("n", "u"));
  EXPECT_TRUE(IndexColumnsOf(*two)[0]->ascending);
  // PostgreSQL's index of the key in its order (b, a) is not the key that the model makes in the
  // columns' order, and takes another name than the one that key's index will take.
  const Texts kKeyIndexes[] = {{"p_PK", "p_AK"}, {"p_pk", "p_u_key"}, {"p_PK", "u"}};
  EXPECT_THAT(CodesOf(IndexesOf(m.Table("p"))),
              testing::UnorderedElementsAreArray(kKeyIndexes[static_cast<int>(GetParam())]));
}

// The comments that a generated script gives, and the key's own index.
TEST_P(ReadOnServer, ReadsTheCommentsAndIndexesOfAGeneratedScript) {
  ModelBuilder shop;
  BuildShop(shop, DefinitionFileOf(GetParam()));
  GenRun run({}, shop.model);
  run.options.script_file = "crebas.sql";
  run.options.table_comment = run.options.column_comment = true;
  ASSERT_TRUE(GenCreationScript(run));
  ReadScript(ReadBytes(ScratchPath("crebas.sql")));
  const char* line = GetParam() == Server::kPostgres ? "line" : "LINE";
  Texts labels = LabelsOf(m.model), indexes = CodesOf(IndexesOf(m.Table(line)));
  for (std::string& text : labels) text = StrLower(text);
  for (std::string& text : indexes) text = StrLower(text);
  // SQLite has no comments on tables and columns to read back.
  if (GetParam() != Server::kSqlite) {
    EXPECT_THAT(labels, testing::IsSupersetOf(
                            {"client: the shop's \"clients\"", "client.name: 100% of the name"}));
  }
  const char* key_index = GetParam() == Server::kPostgres ? "line_pkey" : "line_pk";
  EXPECT_THAT(indexes, UnorderedElementsAre(key_index));
}

// MariaDB's and PostgreSQL's catalogues keep the check option of a view apart from its query. The
// model keeps only the cascaded one, which the option is without the word.
TEST_P(ReadOnServer, ReadsTheCheckOptionOfAView) {
  if (GetParam() == Server::kSqlite) GTEST_SKIP() << "SQLite's views have no check option";
  with_views = true;
  ReadScript(
      "create table t (a int); create view v as select a from t where a > 0 with check option;"
      "create view w as select a from t where a > 0 with local check option;"
      "create view x as select a from t;");
  std::vector<std::string> views;
  for (const DictView* view : ViewsOf(m.model)) {
    views.push_back(view->Code() + (view->with_check_option ? " checked" : ""));
  }
  EXPECT_THAT(views, UnorderedElementsAre("v checked", "w", "x"));
}

// The first reference to a table without a key gives it one, of the columns that it points at;
// the next leaves that key as it is.
TEST_P(ReadOnServer, AReferenceGivesItsParentAKeyOnce) {
  ReadScript(
      "create table p (u int not null unique, v int not null unique, w int);"
      "create table c (u int, v int, foreign key (u) references p (u),"
      "  foreign key (v) references p (v));");
  // Which reference comes first depends on the server, so either column may become the key, but
  // not both.
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table("p"))),
              testing::AnyOf(ElementsAre("u"), ElementsAre("v")));
  EXPECT_THAT(References("c"), UnorderedElementsAre("u=u 11", "v=v 11"));
}

TEST_P(ReadOnServer, ALoneUniqueIndexIsTheKeyOfATableWithoutOne) {
  const char* odd_name = GetParam() == Server::kMariaDb ? "`it's`" : "\"it's\"";
  ReadScript(std::string("create table a (x int, y int); create unique index ax on a (x);"
                         "create table b (x int primary key, y int unique);"
                         "create table ") +
             odd_name + " (x int unique, y int unique);");
  // The unique index ax is the only one of a, so it stands in for the key that a lacks.
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table("a"))), ElementsAre("x"));
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table("b"))), ElementsAre("x"));
  // Two unique indexes leave no single candidate, so the table stays without a key.
  EXPECT_THAT(PrimaryKeyOf(m.Table("it_s")), testing::IsEmpty());
  // The options must be found although the table's name has a quote in it.
  if (GetParam() == Server::kMariaDb) {
    EXPECT_THAT(m.Table("it_s").options, testing::HasSubstr("InnoDB"));
  }
}

TEST_P(ReadOnServer, KeepsOddNamesFromChangingScripts) {
  ReadScript(StrReplaceAll(R"(create table "a b" ("x);drop table a_b;--" int, "two
lines" int); create table a_b (id int);)",
                           "\"", GetParam() == Server::kMariaDb ? "`" : "\""));
  // Both names lead to the code a_b; the table that has it as its name keeps it, and the other
  // gets a 2 after it.
  EXPECT_EQ(m.Table("a_b").Name(), "a_b");
  EXPECT_EQ(m.Table("a_b2").Name(), "a b");
  // Each character that a code cannot hold becomes one underscore, the line break too: ");" gives
  // two of them after x, and ";--" three at the end.
  EXPECT_THAT(CodesOf(ColumnsOf(m.Table("a_b2"))),
              ElementsAre("x__drop_table_a_b___", "two_lines"));
}

TEST_P(ReadOnServer, LeavesOutAnIndexOnAnExpression) {
  if (GetParam() == Server::kMariaDb) GTEST_SKIP() << "It has none.";
  ReadScript("create table t (a int, b text); create unique index i on t (a, lower(b));");
  // The whole index goes: kept with a alone, it would claim that a is unique by itself.
  EXPECT_THAT(IndexesOf(m.Table("t")), testing::IsEmpty());
}

// SQLite is asked about many tables at once, by its own queries.
class SqliteCatalogue : public testing::Test, protected CatalogueFixture {
 protected:
  SqliteCatalogue() : CatalogueFixture(Server::kSqlite) {}

  void SetUp() override {
    ASSERT_TRUE(database.Run(kSchema));
    ASSERT_TRUE(OdbcConnect(conn, database.Login()));
  }

  // Keys of every kind, indexes on expressions and in descending order, keys that name no
  // columns, every rule.
  static constexpr char kSchema[] = R"(
    create table a (id integer primary key, x int, y text, z text);
    create index a_z on a (z);
    create unique index a_xy on a (x desc, y);
    create index a_expr on a (lower(y), x);
    create index a_part on a (x) where x > 0;
    create table b (p int, q int, r text unique, primary key (q, p));
    create table c (id Integer not null, v text, primary key (id desc));
    create table d (id int primary key, v text);
    create table e (id integer primary key autoincrement, v text unique, w text, unique (w, v));
    create table f (k text primary key, v int) without rowid;
    create index f_v on f (v);
    create table g (id integer(10) primary key, v text);
    create table "we""i,rd\x" (a integer, b integer, n text, primary key (a, b));
    create index "odd ix" on "we""i,rd\x" (n collate nocase);
    create table h (a int, b int, c int references d on update restrict on delete set default,
      foreign key (a, b) references b (p, q) on delete cascade on update set null,
      foreign key (a) references d, foreign key (c) references a (id) on delete restrict);)";

  static std::vector<std::string> LinesOf(const RevRows& rows) {
    std::vector<std::string> lines;
    for (const OdbcRow& row : rows) {
      std::vector<std::string> values;
      // A null is written out so that it does not compare equal to an empty text.
      for (const auto& value : row.values) values.push_back(value.value_or("<null>"));
      lines.push_back(StrJoin(values, "|"));
    }
    return lines;
  }
};

// They give the rows that the driver's catalogue functions give, a table at a time.
TEST_F(SqliteCatalogue, OwnQueriesGiveWhatTheDriverGives) {
  ASSERT_TRUE(ModelLoadDbmsDef({}, m.model,
                               SourcePath("definitions/" + DefinitionFileOf(Server::kSqlite))));
  RevRun run({}, conn, m.model);
  run.options = RevOptAvailable(run);
  run.types = DataTypeLoadOdbc({}, conn);
  // A failed read turns into an empty catalogue, which the count below reports, rather than a loop
  // that compares nothing.
  run.entries = RevCatReadTables(run).value_or(RevCatalogue{});
  std::erase_if(run.entries, [](const RevCatEntry& entry) { return entry.type != "TABLE"; });
  ASSERT_EQ(run.entries.size(), 9u);
  // The reading has read the keys with the columns.
  ASSERT_TRUE(RevReadAll(run));
  // Emptied after the reading, so that the row functions start as if no table had been asked about
  // yet.
  run.entries_asked.clear();
  for (RevCatEntry& entry : run.entries) {
    SCOPED_TRACE(entry.name);
    // The lines are compared in order, so the own queries must also sort their rows as the driver
    // does.
    EXPECT_EQ(LinesOf(RevOdbcStatisticsRows(run, entry, kRevOdbcSource)),
              LinesOf(RevReadRows(run, OdbcCatStatistics(conn, entry), kColumnErrors)));
    EXPECT_EQ(LinesOf(RevOdbcForeignKeyRows(run, entry)),
              LinesOf(RevReadRows(run, OdbcCatForeignKeys(conn, entry), kColumnErrors)));
  }
}

// Of the tables that the user chose, each is read as it is when all are: in the middle of those
// asked about at once, at their end, or alone.
TEST_F(SqliteCatalogue, ReadsAnyChoiceOfTablesAsItReadsThemAll) {
  std::string many;
  for (int number = 1; number <= 300; ++number) {
    // Each table refers to the one before it. The zeros in front make the order of the names that
    // of the numbers, by which a later choice takes all from "m050" on.
    many += fmt::format(
        "create table m{0:03} (id integer primary key, v text not null, w int references m{1:03});"
        "create index m{0:03}_v on m{0:03} (v desc, w);",
        number, number - 1);
  }
  ASSERT_TRUE(database.Run(many));
  const auto read = [&](const std::function<bool(const std::string&)>& wanted) {
    const auto model = DictNewPdmModel();
    ReadInto(*model, DefinitionFileOf(Server::kSqlite),
             [&](const RevCatEntry& entry) { return wanted(entry.name); });
    return OutlineOf(*model);
  };
  const std::vector<std::string> all = read([](const std::string&) { return true; });
  // Each of the many tables has its columns, its index and its reference, however it was asked.
  const auto count = [&](std::string_view end) {
    return std::ranges::count_if(
        all, [&](const std::string& line) { return line.starts_with('m') && line.ends_with(end); });
  };
  EXPECT_EQ(count("(id INTEGER! pk, v TEXT!, w INT)"), 300);
  EXPECT_EQ(count("_v(v, w)"), 300);
  // One fewer than the tables: m001 refers to m000, which is never made.
  EXPECT_EQ(count(" id=w"), 299);
  // The first picks single tables out of the rest, the second drops 49 of the many and keeps 251,
  // and the third takes a few small ones.
  const std::function<bool(const std::string&)> kChoices[] = {
      [](const std::string& name) { return name == "h" || name == "m150"; },
      [](const std::string& name) { return name[0] != 'm' || name >= "m050"; },
      [](const std::string& name) { return name == "a" || name == "b" || name == "d"; },
  };
  for (const auto& wanted : kChoices) {
    // The lines of the chosen tables, with their references among themselves.
    std::vector<std::string> expected;
    for (const std::string& line : all) {
      const size_t arrow = line.find(" -> ");
      const auto table_at = [&](size_t from) {
        return line.substr(from, line.find_first_of("(. ", from) - from);
      };
      // A reference stays only if both its ends were chosen: with h and m150, the one between m150
      // and m149 drops out. The 4 skips the arrow.
      if (wanted(table_at(0)) && (arrow == line.npos || wanted(table_at(arrow + 4)))) {
        expected.push_back(line);
      }
    }
    EXPECT_EQ(read(wanted), expected);
  }
}

// What a designer writes of SQLite beyond the catalogue functions comes in as from the schema read
// as a script: the options of a table and the condition of a partial index are kept, and the
// generated columns and the triggers, which the model has no place for, are told in the same words.
TEST(SqliteStatements, AreReadAsTheScriptReadsThem) {
  // The table "as" has columns called strict and without rowid, which must not be taken for
  // options of the table. What belongs to unread stands last, so that the script can be cut off
  // before it.
  constexpr char kSchema[] = R"(create table account (id integer primary key, name text not null,
  doubled as (id * 2), shout text generated always as (upper(name)) stored);
create table setting (k text primary key, v any) strict, without rowid;
create table "as" (a int, "strict" int, "without rowid" text);
create table note (id integer primary key, account_id integer references account (id),
  done int default 0);
create index note_open on note (account_id) where done = 0 and
  account_id > 1;
create index note_done on note (done);
create trigger note_touch after update on note begin
  update account set name = name where id = new.account_id;
end;
create trigger account_gone before delete on account begin
  delete from note where account_id = old.id;
end;
create table unread (a int);
create trigger unread_one after insert on unread begin select 1; end;
)";
  CatalogueFixture fixture(Server::kSqlite);
  ASSERT_TRUE(fixture.database.Run(kSchema));
  ASSERT_TRUE(OdbcConnect(fixture.conn, fixture.database.Login()));
  fixture.Read(DefinitionFileOf(Server::kSqlite),
               [](const RevCatEntry& entry) { return entry.name != "unread"; });
  const std::vector<std::string> read = fixture.messages.Lines();
  const std::string_view schema = kSchema;
  const auto script = ReadScript(DefinitionFileOf(Server::kSqlite),
                                 schema.substr(0, schema.find("create table unread")));
  std::vector<std::string> from_script = fixture.messages.Lines();
  // The messages of both readings pile up in one fixture, so those of the first are dropped from
  // the front.
  from_script.erase(from_script.begin(), from_script.begin() + read.size());

  // The clauses are those of doubled, written without the word generated, and shout; the triggers
  // are note_touch and account_gone, without the one on unread, which both readings pass over.
  const std::vector<std::string> kTold = {R"(Clauses "generated" not read: 2)",
                                          R"(Statements "create trigger" not read: 2)"};
  EXPECT_THAT(read, IsSupersetOf(kTold));
  EXPECT_THAT(from_script, IsSupersetOf(kTold));
  const ModelBuilder s(*script);
  EXPECT_EQ(TableLine(fixture.m.Table("account")), "account(id INTEGER! pk, name TEXT!)");
  for (const std::string table : {"account", "setting", "as", "note"}) {
    SCOPED_TRACE(table);
    EXPECT_EQ(fixture.m.Table(table).options, s.Table(table).options);
  }
  // Keeps the comparison above from passing with options that are empty on both sides.
  EXPECT_NE(fixture.m.Table("setting").options, "");
  const auto options_of = [](const ModelBuilder& model, const char* index) {
    return ModelFindByCode<DictIndex>(model.model, index)->options;
  };
  EXPECT_EQ(options_of(fixture.m, "note_open"), options_of(s, "note_open"));
  EXPECT_THAT(options_of(fixture.m, "note_open"), testing::StartsWith("where"));
  EXPECT_EQ(options_of(fixture.m, "note_done"), "");
}

TEST(ReadRows, IgnoreAllEndsAReadWhoseFetchesFail) {
  CatalogueFixture fixture(Server::kSqlite);
  ASSERT_TRUE(OdbcConnect(fixture.conn, fixture.database.Login()));
  RevRun run({}, fixture.conn, fixture.m.model);
  // Ignoring errors must not mean fetching again: this statement fails at each fetch, so such a
  // read would never end.
  run.ignore_all = true;
  // Nothing can be fetched from a statement that was never executed.
  EXPECT_FALSE(RevReadRows(run, OdbcPrepare(fixture.conn, "select 1"), kTableErrors).complete);
  // Only this read ends early; the run may go on, and the error is still told.
  EXPECT_FALSE(run.aborted);
  EXPECT_THAT(fixture.messages.Lines(), testing::Contains(testing::HasSubstr("SQL Error")));
}

}  // namespace
