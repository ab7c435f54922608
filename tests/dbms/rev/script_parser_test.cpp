/*
 * Reads schema scripts, held as string literals, under a named definition file and checks the
 * model that comes out. The cases in kCases are compared by the outline that OutlineOf prints; the
 * separate tests look at what an outline leaves out, such as labels, options, checks, domains, the
 * text of view queries and the messages told on the way. Scripts mostly go through ReadScript,
 * which promotes unique indexes after the parse, so the expected keys are those found after that
 * step. The last test takes the scripts of kCases again, cut and damaged, so a case added there
 * serves both tests.
 */
#include <random>

#include "dbms/rev/script_reading.h"
#include "dbms/rev/sql_fragments.h"
#include "pdm/query/sql/query_text.h"
#include "support/messages.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The outline is compared as a whole, so the order of its lines counts, and a table, reference or
// index that is read but not listed fails the case just as a missing one does.
struct ScriptCase {
  const char* def_file;
  std::string script;
  std::vector<std::string> outline;
};

// References print as parent=child. In the second case, foreign key (y, x) names no columns of p
// and comes before the key of p is known; that key is (b, a), so y pairs with b and x with a:
// "b=y,a=x". The key with three columns and the one to a missing table leave nothing, nor does the
// index on abs(a). A key whose order differs from that of the columns, as (b, a) here, also gives
// a unique index such as p.p_pk. "pk" without "!" shows a key taken from a unique index, as in
// Order_Line.
const ScriptCase kCases[] = {
    {"POSTGRES.DEF",
     "CREATE TABLE Customer (Cust_ID INTEGER NOT NULL, PRIMARY KEY (Cust_ID), Name CHAR (30),"
     "a int,b numeric(8, 2) default 0 not null, c character varying(9) default 'x, not null',"
     "d int[] default array[1,2] check (d is not null), untyped);",
     {"Customer(Cust_ID integer! pk, Name char(30), a int, b numeric(8,2)!, "
      "c character varying(9), d int[], untyped )"}},
    {"POSTGRES.DEF",
     "create table c (x int, y int,\n"
     "  constraint fk foreign key (y, x) references p on update cascade on delete set null,\n"
     "  foreign key (x) references public.p (u) on delete cascade,\n"
     "  foreign key (x, y, x) references p, foreign key (x) references missing);\n"
     "create table if not exists public.p (a int, b int, u int);\n"
     "alter table only public.p\n  add constraint pk primary key (b, a);\n"
     "create unique index i on public.p using btree (u desc, a);\n"
     "create unique index e on public.p (u, abs(a));",
     {"c(x int, y int)", "p(a int! pk, b int! pk, u int)", "c -> p u=x cascade",
      "c -> p b=y,a=x set null", "p.i(u desc, a) unique", "p.p_pk(b, a) unique"}},
    {"POSTGRES.DEF",
     "/* create table no (a int);\n\ncreate table nor (a int); */\n"
     "rem it's unknown\n--create table neither (a int);\ninsert into x values ('/*');\n"
     "create table\n  unnamed (a int);\n"
     "create table \"Order Line\" ( -- a, b\n  a /* , b */ int, \"check\" int);\n"
     "create unique index u on \"Order Line\" (a);",
     {"Order_Line(a int pk, check int)", "Order_Line.u(a) unique"}},
    {"POSTGRES.DEF",
     "create table a_name_that_is_longer_than_thirty_1 (id int primary key);\n"
     "create table a_name_that_is_longer_than_thirty_2 (no int primary key, up int,\n"
     "  foreign key (up) references a_name_that_is_longer_than_thirty_2);",
     {"a_name_that_is_longer_than_thi(id int! pk)",
      "a_name_that_is_longer_than_th2(no int! pk, up int)",
      "a_name_that_is_longer_than_th2 -> a_name_that_is_longer_than_th2 no=up"}},
    {"POSTGRES.DEF",
     "create type public.mood as enum ('sad', 'happy');\n"
     "create domain amount as numeric(8,2) check (value > 0);\n"
     "create table t (f public.mood, a amount not null, n nomood) inherits (p);",
     {"t(f varchar(5), a numeric(8,2)!, n nomood)"}},
    // The children that a dump lists without the columns of their parents.
    {"POSTGRES.DEF",
     "create table public.cities (name text not null, population real, primary key (name));\n"
     "create table public.capitals (state char(2))\ninherits (public.cities);\n"
     "create table payment (id int, city text, day date) partition by range (day);\n"
     "create table payment_p1 partition of payment for values from ('2020-01-01') to "
     "('2020-02-01');\n"
     "create table part (constraint c check (state <> '')) inherits (capitals, missing);\n"
     "alter table only payment_p1 add constraint fk foreign key (city) references cities(name);\n"
     "alter table only part add constraint fk2 foreign key (nowhere) references cities(name);\n"
     "alter table only part add constraint fk3 foreign key (state) references cities(nowhere);",
     {"cities(name text! pk, population real)",
      "capitals(name text!, population real, state char(2))",
      "payment(id int, city text, day date)", "payment_p1(id int, city text, day date)",
      "part(name text!, population real, state char(2))", "payment_p1 -> cities name=city"}},
    {"MARIADB.DEF",
     "CREATE TABLE `t` (`a` int(11) NOT NULL COMMENT 'it\\'s, ok', key char(3), `b` date,\n"
     "  UNIQUE KEY `u` (`b`), KEY `k` (`a`), FULLTEXT KEY f (`key`), PRIMARY KEY (`a`));",
     {"t(a int(11)! pk, key char(3), b date)", "t.u(b) unique", "t.k(a)", "t.f(key)"}},
    {"SQLSERV.DEF",
     "create table [dbo].[a b] ([category] [int] not null, ago char(3) default 'n/a', go int,\n"
     "  constraint [pk] primary key clustered ([category] asc))\n"
     "create table t (a int)\ngo\ncreate unique clustered index i on t (a)\ngo",
     {"a_b(category int! pk, ago char(3), go int)", "t(a int pk)", "t.i(a) unique cluster"}},
    {"SQLITE.DEF",
     "create table p (id integer primary key, u text unique);\n"
     "create table c (a integer not null references p on delete cascade,\n"
     "  b text references p (u) on update cascade not null, d int references missing (x));",
     {"p(id integer! pk, u text)", "c(a integer!, b text!, d int)", "c -> p u=b",
      "c -> p id=a cascade", "p.p_AK(u) unique"}},
    {"SQLITE.DEF",
     "\xEF\xBB\xBF"
     "create table caf\xC3\xA9 (a text);\nCREATE TABLE sqlite_sequence(name,seq);",
     {"cafe(a text)"}},
    {"DB2.DEF",
     StrPad("create table t (a", ' ', 72) + "00000010\n" + StrPad("date)", ' ', 72) + "00000020",
     {"t(a date)"}},
    // Microsoft Access writes no SQL of its own, yet reads a script that is SQL whole.
    {"ACCESS20.DEF",
     "create table p\n(\n    id integer not null,\n    name varchar(60) not null,\n"
     "    primary key (id)\n);\n"
     "create table c (no integer not null, id integer,\n"
     "  primary key (no), foreign key (id) references p (id));\n"
     "create unique index c_by_p on c (id, no);",
     {"p(id Integer! pk, name varchar(60)!)", "c(no Integer! pk, id Integer)", "c -> p id=id",
      "c.c_by_p(id, no) unique"}},
    {"PARADOX.DEF",
     "; create \"no\"\nCREATE \"T\"\n \"A b\" : \"S*\",\n \"C\" : \"A20\"\n\nx, y",
     {"T(A_b S! pk, C A20)"}},
    {"FOXPRO.DEF",
     "create table t ;\n ( a N(5,2), ;\n b D )\nuse t\nindex tag i on STR(a,5,2)+b\n create table "
     "no (a D)",
     {"t(a N(5,2), b D)", "t.i(a, b)"}},
    {"CLIPPER.DEF",
     "dbCreate(\"t\", {;\n {\"A\", \"N\", 10, 2},;\n {\"B\", \"D\", 0, 0}})\nUSE t\n"
     "INDEX ON DESCEND(DTOS(B))+STR(A,10,2) TO i",
     {"t(A N10,2, B D)", "t.i(B desc, A)"}},
    {"MAGIC.DEF",
     "FILE={NAME=\"x\",DESC=\"*off\",\nFLD={DESC=\"no\"}}\nFILE={NAME=\"x\",DESC=\"T\",\n"
     "FLD={DESC=\"A\",ATTR=N,WHLE=5,DECI=2},\nFLD={DESC=\"B\",SIZ=20},\n"
     "KEY={DESC=\"K\",MOD=S,\nSEG={FLD=2,DIR=D},\nSEG={FLD=9}}}",
     {"T(A N5,2, B A20 pk)", "T.K(B desc) unique"}},
    {"AS400.DEF",
     "     A                                      UNIQUE\n"
     "     A          R F_ONE\n"
     "     A            A              7  2       ALIAS(AMOUNT)\n"
     "     A            B             10\n"
     "     A          K A\n"
     "     A          R TWO\n"
     "     A            C\n"
     "     A          K C",
     {"ONE(AMOUNT P7,2! pk, B A10)", "TWO(C A1)", "ONE.I_ONE(AMOUNT) unique", "TWO.I_TWO(C)"}},
};

// Long names show a rule of the codes: they are cut to 30 characters, and when that makes two
// alike the later one gives up its last character for a digit. The names ending in thirty_1 and
// thirty_2 become ..._thi and ..._th2, and the reference of the second table to itself has to
// follow the new code.
TEST(ScriptParser, ReadsTablesKeysAndIndexes) {
  for (const ScriptCase& each : kCases) {
    // The model is a temporary that ends with this expression. That is enough, because the outline
    // holds text of its own and no pointers into the model.
    EXPECT_EQ(OutlineOf(*ReadScript(each.def_file, each.script)), each.outline) << each.script;
  }
}

// Semicolons and slashes both end statements here, and both also occur where they must not: in
// 'a/b.dat', in a / 2, in 'x;  y' and in the comment on T. A statement split at one of them would
// lose its view, option or label.
TEST(ScriptParser, ReadsViewsCommentsAndOptionsAndTellsTheLines) {
  CapturedMessages messages;
  const auto model = ReadScript("ORACLE7.DEF", R"(create database Shop;
create tablespace Big datafile 'a/b.dat';
create view V as select a / 2, 'x;  y'
  from T with check option
/
create table T (A number)
  pctfree 5
  tablespace Big;
create index I on T (A);
comment on table T is 'The shop''s; own';
comment on column own.T.A is
  'Amount';)");
  const ModelBuilder m(*model);
  // The statement create database gives no object of its own but the code of the model.
  EXPECT_EQ(model->Code(), "Shop");
  EXPECT_THAT(ModelListOfClass<DictTablespace>(*model).at(0)->options, HasSubstr("'a/b.dat'"));
  // What follows the column list is kept clause by clause, each on its own line without its
  // indentation and without the semicolon that ends the statement.
  EXPECT_THAT(StrLines(m.Table("T").options), ElementsAre("pctfree 5", "tablespace Big"));
  // The doubled quote in the literal comes back as one, and the semicolon inside it stays text.
  EXPECT_EQ(m.Table("T").label, "The shop's; own");
  // The column is found although the comment puts the owner own before the table. The text goes
  // into the label and leaves the name alone, which is still "a".
  EXPECT_EQ(m.Column("T.A").label, "Amount");
  EXPECT_EQ(m.Column("T.A").Name(), "a");

  const DictView& view = *ViewsOf(*model).at(0);
  EXPECT_TRUE(view.with_check_option);
  // Both blanks in the literal have to survive, so the query may not be squeezed on its way into
  // the model.
  EXPECT_THAT(QryBuildSql(view.query, QrySqlText::kWhole), HasSubstr("a / 2, 'x;  y'"));
  // The view stands before the table in the script, so its link to T can be made only once T has
  // been read.
  EXPECT_TRUE(view.objects.Contains(m.Table("T")));
  EXPECT_THAT(messages.Lines(), ElementsAre("Line 6, Table 'T'", "Line 9, Index 'I' of Table 'T'"));
}

// A type is kept as written up to 30 characters, blanks outside its literals aside. A longer one
// is replaced by a varchar wide enough for its values, since cutting the text would leave a type
// no DBMS can read.
TEST(ScriptParser, KeepsTheBlanksOfLiteralsAndNeverCutsAType) {
  CapturedMessages messages;
  const auto model = ReadScript("MARIADB.DEF", R"(create table film (
  kind enum( 'to do', 'done' ) not null,
  rating enum('G','PG','PG-13','R','NC-17','it''s long') default 'G',
  features set('Trailers','Commentaries','Deleted Scenes'),
  shape geometry, code varchar(12) character set ascii collate ascii_general_ci);)");
  // The type of kind has 20 characters and stays, with the blank in 'to do'. The widest value of
  // rating is it's long, 9 characters with the doubled quote counted once, so varchar(9). A set
  // can hold all its members at once: 8 + 12 + 14 characters and 2 commas make varchar(36).
  EXPECT_THAT(OutlineOf(*model),
              ElementsAre("film(kind enum('to do','done')!, rating varchar(9), "
                          "features varchar(36), shape geometry, code varchar(12))"));
  // The values that the replaced type no longer names are kept as a check of the column, one to a
  // line and with their quotes undone.
  EXPECT_EQ(ModelBuilder(*model).Column("film.rating").checks.values,
            "G\r\nPG\r\nPG-13\r\nR\r\nNC-17\r\nit's long");
  EXPECT_THAT(messages.Lines(),
              testing::Contains("Line 1, Column 'rating' of Table 'film': the data type "
                                "enum('G','PG','PG-13','R','NC-17','it''s long') is longer than 30 "
                                "characters and has been replaced by varchar(9)"));
}

// A domain's default and checks are its own and its columns', each of which reads the domain's
// VALUE as its own name; what the model has no place for is told.
TEST(ScriptParser, ReadsTheDefaultAndChecksOfADomainIntoItAndItsColumns) {
  CapturedMessages messages;
  const auto model = ReadScript("POSTGRES.DEF",
                                "create domain amount as numeric(8,2) default 0\n"
                                "  constraint amount_positive check (value > 0) constraint "
                                "amount_check1 check (value < 1e6);\n"
                                "create domain code as text collate \"C\";\n"
                                "create table t (a amount, b amount check (b <> 13), c code)");
  EXPECT_THAT(OutlineOf(*model), ElementsAre("t(a numeric(8,2), b numeric(8,2), c text)"));
  const ModelBuilder m(*model);
  // %COLUMN% takes the place of VALUE, so that one rule fits the domain and each column that uses
  // it. The two checks are joined by "and", each in its own parentheses.
  const char* const kBoth = "(%COLUMN% > 0) and (%COLUMN% < 1e6)";
  EXPECT_EQ(m.Column("t.a").domain->checks.server_rule, kBoth);
  EXPECT_EQ(m.Column("t.a").domain->checks.default_value, "0");
  // Column a has no check of its own, so it has the domain's checks unchanged, the default 0
  // included.
  EXPECT_EQ(m.Column("t.a").checks, m.Column("t.a").domain->checks);
  // A column's own check is added to the domain's and does not replace them. The domain's part
  // gets parentheses around it as a whole, and the b that the column's check wrote stays b.
  EXPECT_EQ(m.Column("t.b").checks.server_rule, "(" + std::string(kBoth) + ") and (b <> 13)");
  // PostgreSQL would name the second check so of itself.
  EXPECT_THAT(
      messages.Lines(),
      testing::IsSupersetOf(std::vector<testing::Matcher<std::string>>{
          testing::EndsWith("Domain 'amount': the name amount_positive of the check (value > 0) is "
                            "left out: the model keeps no names of checks"),
          testing::Eq(R"(Clauses "collate" not read: 1)")}));
  // IsSupersetOf lets further messages pass, so this loop names those that must not come: a loss
  // of the name amount_check1, and check or default counted among the clauses not read.
  for (const std::string& line : messages.Lines()) {
    EXPECT_EQ(line.find("amount_check1"), line.npos) << line;
    EXPECT_EQ(line.find(R"("check")"), line.npos) << line;
    EXPECT_EQ(line.find(R"("default")"), line.npos) << line;
  }
}

// What a dump holds besides tables: comments of the DBMS's own kind, and bodies of functions,
// each of which is one statement, whatever its lines look like.
TEST(ScriptParser, PassesOverHashCommentsAndDollarQuotedBodies) {
  struct Case {
    const char* def_file;
    const char* script;
    // The messages about statements passed over, complete and in order; an empty list demands that
    // there are none.
    std::vector<std::string> skipped;
  };
  // In the first script the # after c int hides ", d int", while the one in '#' is text. In the
  // second, a body ends only at the tag that opened it: $$;$$ lies within $_$ and closes nothing,
  // and the create table inside the first body must not become a table. The default $$'$$ holds a
  // single quote, which must not open a literal that swallows column c.
  const Case kScripts[] = {
      {"MARIADB.DEF",
       "# create table no (a int);\n#\ncreate table t (a int, # the key\n"
       "  b varchar(3) default '#', c int#, d int\n) engine=InnoDB; # done\n",
       {}},
      {"POSTGRES.DEF",
       "create function f() returns trigger language plpgsql as $$\nbegin\n"
       "  if new.a is null then\n    raise exception 'a; b';\n  end if;\n"
       "create table no (a int);\nend;\n$$;\n"
       "create function g(x int) returns int as $_$\nselect $1 + $$;$$::int;\n$_$ language sql;\n"
       "create table t (a int, b varchar(3) default $$'$$, c int);\n"
       "do $body$ begin\nend $body$;\n",
       {R"(Statements "create function" not read: 2)", R"(Statements "do" not read: 1)"}},
  };
  for (const auto& [def_file, script, skipped] : kScripts) {
    CapturedMessages messages;
    // The list told is compared whole with what this one script skips, so the window is emptied
    // before each read.
    MsgWndClear();
    const auto model = ReadScript(def_file, script);
    // The scripts share one expected outline, so a script added above has to define this same
    // table t and no other.
    EXPECT_THAT(OutlineOf(*model), ElementsAre("t(a int, b varchar(3), c int)")) << script;
    std::vector<std::string> told;
    // Other messages, such as the one for each table read, are left aside; only those on skipped
    // statements are compared.
    for (const std::string& line : messages.Lines()) {
      if (line.starts_with("Statements")) told.push_back(line);
    }
    EXPECT_EQ(told, skipped) << script;
  }
}

// As a dump gives them: the keys on the parent, and the partitions attached to it.
TEST(ScriptParser, PartitionsTakeTheKeysOfTheirParent) {
  CapturedMessages messages;
  MsgWndClear();
  // The key (day, id) is given to m after its partitions are attached, and has to reach m_2 and
  // m_1 and, through m_1, also m_1a. The table own already has the key id and keeps it, so there
  // the parent's key becomes the unique index own_m_pk.
  const auto model = ReadScript("POSTGRES.DEF", R"(
create table public.m (id int not null, day date not null, city text) partition by range (day);
create table public.m_1 (id int not null, day date not null, city text) partition by list (city);
create table public.m_1a (id int not null, day date not null, city text);
create table m_2 partition of m for values from ('2021-01-01') to ('2022-01-01');
create table own (id int primary key, day date, city text);
alter table only public.m_1 attach partition public.m_1a for values in ('a');
alter table only public.m attach partition public.m_1 for values from ('2020-01-01') to ('2021-01-01');
alter table only m attach partition own for values from ('2019-01-01') to ('2020-01-01');
alter table only public.m add constraint m_pkey primary key (day, id);
create unique index m_city on only public.m using btree (city, day);
create unique index m_1_city on public.m_1 using btree (city, day);
alter index public.m_pkey attach partition public.m_1_pkey;
alter index public.m_city attach partition public.m_1_city;
alter index public.m_city owner to someone;)");
  // An index of a parent is made on a partition as partition_index, unless one there is attached
  // to it. So m_city gives m_2_m_city and own_m_city but nothing new on m_1, whose m_1_city is
  // attached; that one in turn gives m_1a_m_1_city. The order of these lines is the order of the
  // indexes in the model, so a change in the order of passing them on shows here.
  EXPECT_THAT(
      OutlineOf(*model),
      ElementsAre(
          "m(id int! pk, day date! pk, city text)", "m_1(id int! pk, day date! pk, city text)",
          "m_1a(id int! pk, day date! pk, city text)", "m_2(id int! pk, day date! pk, city text)",
          "own(id int! pk, day date, city text)", "m.m_city(city, day) unique",
          "m_1.m_1_city(city, day) unique",
          // The key in its own order, which each partition that takes it keeps as well.
          "m.m_pk(day, id) unique", "m_2.m_2_pk(day, id) unique", "m_1.m_1_pk(day, id) unique",
          "m_1a.m_1a_pk(day, id) unique", "m_2.m_2_m_city(city, day) unique",
          "m_1a.m_1a_m_1_city(city, day) unique", "own.own_m_city(city, day) unique",
          "own.own_m_pk(day, id) unique"));
  std::vector<std::string> skipped;
  for (const std::string& line : messages.Lines()) {
    if (line.find("not read") != line.npos) skipped.push_back(line);
  }
  // Two tables have partition by, m and m_1. Of the three alter index statements the two that
  // attach are read, which leaves the change of owner as the one told.
  EXPECT_THAT(skipped, ElementsAre(R"(Clauses "partition by" not read: 2)",
                                   R"(Statements "alter index" not read: 1)"));
}

// A view is told of as a table is when the naming conventions make its code of another text.
TEST(ScriptParser, TellsTheCodeThatANameInQuotesGives) {
  CapturedMessages messages;
  const auto model = ReadScript("POSTGRES.DEF", R"(create table "my table" (a int);
create view "my view" as select a from "my table";
create view plain as select a from "my table";)");
  EXPECT_EQ(ViewsOf(*model).at(0)->Code(), "my_view");
  // A table is told of in any case, and a second time when its code differs from its name. A view
  // has only that second kind of message, so the view plain, whose code is its name, adds nothing.
  EXPECT_THAT(messages.Lines(),
              ElementsAre("Line 1, Table 'my_table'",
                          R"(Line 1, Table 'my_table': "my table" has the name "my table" and the )"
                          R"(code "my_table", which the naming conventions take)",
                          R"(Line 2, Table 'my_view': "my view" has the name "my view" and the )"
                          R"(code "my_view", which the naming conventions take)"));
}

// The reader makes codes of names such as "Line Items", and the query has to follow.
TEST(ScriptParser, NamesTheTablesAndColumnsOfViewsByTheirCodes) {
  // Names are written in three kinds of quotes, and "Line Items" is at once a table, a column of o
  // and an alias in the select list. The last statement has no semicolon and is read up to the end
  // of the script.
  const auto model = ReadScript("SQLITE.DEF", R"(
create table [Line Items] ("Unit Price" int, qty int);
create table o (qty int, `Line Items` int);
create view v as select li.[Unit Price] * qty, o."Line Items", [Line Items].qty,
  upper([Unit Price]) x, 'Line Items' [Line Items] from main.[Line Items] li, o
  where li.qty = o.qty order by "Unit Price")");
  const ModelBuilder m(*model);
  const DictView& view = *ViewsOf(*model).at(0);
  // Tables and columns change to their codes, also behind the alias li, and the owner main goes.
  // The alias [Line Items] of the literal keeps its text, since it names no object of the model,
  // and so does the literal itself.
  EXPECT_EQ(QryBuildSql(view.query, QrySqlText::kStatement),
            "select li.Unit_Price * qty, o.Line_Items, Line_Items.qty, upper(Unit_Price) x, \r\n"
            "'Line Items' [Line Items]\r\nfrom Line_Items li, o\r\nwhere li.qty = o.qty\r\n"
            "order by Unit_Price");
  EXPECT_TRUE(view.objects.Contains(m.Table("Line_Items")));
  EXPECT_TRUE(view.objects.Contains(m.Table("o")));

  // There double quotes make a literal.
  const auto mariadb = ReadScript("MARIADB.DEF",
                                  "create table `Line Items` (qty int);\n"
                                  "create view v as select \"qty\", `qty` from `Line Items`;");
  // The quoted "qty" keeps its quotes because it is a value here, while the same word in backticks
  // is the column and loses them.
  EXPECT_EQ(QryBuildSql(ViewsOf(*mariadb).at(0)->query, QrySqlText::kStatement),
            "select \"qty\", qty\r\nfrom Line_Items");
}

// MariaDB gives its views back so, the last table of a join without an alias: no table of the
// query may keep the database that the view was read from.
TEST(ScriptParser, LeavesOutTheOwnerOfEveryJoinedTable) {
  const auto model = ReadScript("MARIADB.DEF", R"(
create table ORDERS (ID int, C int);
create table CUSTOMER (C int, N int);
create table LINE (ID int, Q int);
create view v as select `shop`.`ORDERS`.`ID` AS `ID` from `shop`.`ORDERS` join `shop`.`CUSTOMER`
  where `shop`.`ORDERS`.`C` = `shop`.`CUSTOMER`.`C`;
create view w as select `o`.`ID` AS `ID` from `shop`.`ORDERS` `o` join `shop`.`LINE` `l`
  join `shop`.`CUSTOMER` `c` where `o`.`ID` = `l`.`ID`;)");
  const ModelBuilder m(*model);
  const DictView& v = *ViewsOf(*model).at(0);
  // Owners go from the columns as well as from the tables, or ORDERS.C would no longer match the
  // table in the from clause. The alias `ID` stays as the script wrote it.
  EXPECT_EQ(QryBuildSql(v.query, QrySqlText::kStatement),
            "select ORDERS.ID AS `ID`\r\nfrom ORDERS join CUSTOMER\r\nwhere ORDERS.C = CUSTOMER.C");
  EXPECT_TRUE(v.objects.Contains(m.Table("CUSTOMER")));
  // With aliases the owner goes from the table alone; `o` and `l` keep their backticks both where
  // they are defined and where they are used.
  EXPECT_EQ(QryBuildSql(ViewsOf(*model).at(1)->query, QrySqlText::kStatement),
            "select `o`.ID AS `ID`\r\nfrom ORDERS `o` join LINE `l` join CUSTOMER `c`\r\n"
            "where `o`.ID = `l`.ID");
}

// The rule and the default are objects of their own here, tied to a type or column by later calls.
// The binding can therefore be made only after both ends are read, and it finds rule R under the
// name r.
TEST(ScriptParser, BindsTheRulesAndDefaultsOfSybase) {
  const auto model = ReadScript("SYBASE.DEF", R"(exec sp_addtype T_MONEY, 'numeric(8,2)', 'null'
create rule R as @v between -0.5
   and 99
go
create default D as 'a,b'
go
create table orders (id int, price T_MONEY, status char(3))
go
sp_primarykey orders, id
execute sp_bindrule r, T_MONEY
execute sp_bindefault D, "orders.status"
execute sp_bindefault missing, 'orders.id')");
  const ModelBuilder m(*model);
  // The mark and the key of id come from sp_primarykey, as create table says nothing of either.
  EXPECT_THAT(OutlineOf(*model),
              ElementsAre("orders(id int! pk, price numeric(8,2), status char(3))"));
  const DictDomain& money = *DomainsOf(*model).at(0);
  // The code of the domain drops the prefix T_ of the type, yet the column and sp_bindrule, which
  // write T_MONEY, still have to find it.
  EXPECT_EQ(money.Code(), "MONEY");
  // The whole of the checks is compared: the between gives the two bounds, the sign of -0.5
  // included, and nothing else may be filled in.
  EXPECT_EQ(money.checks, (DictChecks{.minimum = "-0.5", .maximum = "99"}));
  // The column refers to the domain object itself, not to an equal copy.
  EXPECT_EQ(m.Column("orders.price").domain.Get(), &money);
  EXPECT_EQ(m.Column("orders.price").precision, 2);
  EXPECT_EQ(m.Column("orders.status").checks.default_value, "a,b");
  // A default that the script never creates is bound to nothing, and the column stays without
  // checks.
  EXPECT_EQ(m.Column("orders.id").checks, DictChecks{});
}

TEST(ScriptParser, ReadsBoundsAndValuesFromChecks) {
  // Commas and parentheses within a literal do not split a list: 'b,''c)' is the one value b,'c).
  // A strict comparison gives the same bound as one with "=", so c < 'z' has the maximum z. A
  // bound is cut to 20 characters, here from 25. When a part such as c <> 3 fits no field, nothing
  // is taken, not even the minimum 1 beside it.
  const std::pair<const char*, DictChecks> cases[] = {
      {"check ((qty >= 0.5) and (qty <= 100))", {.minimum = "0.5", .maximum = "100"}},
      {"\"QTY\" BETWEEN (1) AND 99", {.minimum = "1", .maximum = "99"}},
      {"c in ('A', 'b,''c)', -3) and c < 'z'", {.maximum = "z", .values = "A\r\nb,'c)\r\n-3"}},
      {"c > '1234567890123456789012345'", {.minimum = "12345678901234567890"}},
      {"c <> 3 and c > 1", {}},
  };
  for (const auto& [text, expected] : cases) {
    // The fields start out filled, so a case that expects an empty minimum or empty values shows
    // that the parse clears what was there.
    DictChecks checks{.minimum = "old", .values = "old"};
    SqlCheckParse(checks, text);
    EXPECT_EQ(checks, expected) << text;
  }
  // The parentheses around the whole expression go, those of the call stay.
  EXPECT_EQ(SqlDefaultParse("create default dbo.d\r\nas (getdate())"), "getdate()");
}

// The expected result is only that each read comes to its end and leaves joins that fit together;
// what tables come of a damaged script is left open.
TEST(ScriptParser, SurvivesCutAndGarbledScripts) {
  // With its default seed the generator gives the same numbers on every run, so a failure can be
  // repeated.
  std::minstd_rand random;
  // The length has to be given: without it the string would end at the \0, which is itself one of
  // the 22 bytes to be put in.
  const std::string damage("'\"`[](){},;./*-\\\n\r =\0\xFF", 22);
  for (const ScriptCase& each : kCases) {
    // An empty script gives a model with the definition and no tables. Each attempt below gets a
    // new model from it, so nothing left by one damaged script reaches the next.
    const auto target = ReadScript(each.def_file, "");
    // The cut moves on by 1 to 12 characters, beginning with the empty script and stopping short
    // of the whole one. A script with no characters would skip the loop, so the remainder by its
    // size below never divides by zero.
    for (size_t length = 0; length < each.script.size(); length += 1 + random() % 12) {
      std::string garbled = each.script;
      // Up to four bytes change, as a place may be hit twice or get the byte it already had.
      for (int i = 0; i < 4; ++i)
        garbled[random() % garbled.size()] = damage[random() % damage.size()];
      for (const std::string& script : {each.script.substr(0, length), garbled}) {
        const auto model = RevNewModel(*target);
        SqlParseScript(*model, script);
        // The column on the child's side of a join must belong to the child table of its
        // reference, even where the script broke off within a foreign key.
        for (const DictJoin* join : ModelListOfClass<DictJoin>(*model)) {
          ASSERT_EQ(&join->ChildColumn().Table(), &join->Reference().Child()) << script;
        }
      }
    }
  }
}

}  // namespace
