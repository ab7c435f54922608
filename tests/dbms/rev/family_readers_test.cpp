// The readers of system tables, on SQLite databases that imitate those tables.
#include <sqlite3.h>

#include "dbms/rev/catalogue_fixture.h"
#include "foundation/text.h"
#include "model/file/merge.h"
#include "pdm/query/sql/query_text.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Stands in for the server function of that name: dbo is 1, o'hara is 2 and anybody else 0. Rows
// with uid 2 in the Sybase script thus belong to the connection's owner.
void UserId(sqlite3_context* context, int, sqlite3_value** arguments) {
  const std::string_view name = reinterpret_cast<const char*>(sqlite3_value_text(arguments[0]));
  sqlite3_result_int(context, name == "dbo" ? 1 : name == "o'hara" ? 2 : 0);
}

// A chunk is stored as the driver gives it: every one that goes on had 255 characters.
void DataLength(sqlite3_context* context, int, sqlite3_value**) {
  sqlite3_result_int(context, 255);
}

// Imitates Oracle's decode(value, search, result, ..., default), comparing as text. The index
// visits the searches at 1, 3, 5 and so on. With six arguments and no match it stops at 5, the
// default; with five it ends at 5 as well, which is past the last argument, so no result is set
// and SQL gets NULL.
void Decode(sqlite3_context* context, int count, sqlite3_value** arguments) {
  const auto text = [&](int i) {
    return std::string_view(reinterpret_cast<const char*>(sqlite3_value_text(arguments[i])));
  };
  int i = 1;
  while (i + 1 < count && text(i) != text(0)) i += 2;
  // After a match the result is the next argument. On the default, i is already the last index,
  // and the minimum keeps it there.
  if (i < count) sqlite3_result_value(context, arguments[std::min(i + 1, count - 1)]);
}

// Has the signature of an SQLite extension's entry point and runs for each connection that is
// opened after its registration. A return value other than SQLITE_OK would make the opening fail.
int AddFunctions(sqlite3* db, char**, const sqlite3_api_routines*) {
  for (const auto& [name, function] :
       {std::pair{"user_id", &UserId}, {"datalength", DataLength}, {"decode", Decode}}) {
    // The -1 accepts any number of arguments, which decode needs.
    sqlite3_create_function(db, name, -1, SQLITE_UTF8, nullptr, function, nullptr, nullptr);
  }
  return SQLITE_OK;
}

// Each test builds the system tables of one DBMS in an SQLite database, reads them with that
// DBMS's definition file and checks the resulting model. The definition file decides which queries
// are sent, so the same script can serve two versions of a DBMS once its table or column names are
// adapted.
class FamilyReaders : public testing::Test, protected CatalogueFixture {
 protected:
  FamilyReaders() : CatalogueFixture(Server::kSqlite) {
    // Must happen before ReadScript connects, because connections that are already open don't get
    // the functions. The registration holds for the whole process, and repeating it with the same
    // function has no effect.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(AddFunctions));
  }

  // Statements end with ";" and a line break. The tables ORDERS, LINE and ORDER LINES are read.
  void ReadScript(const std::string& definition_file, std::string_view script) {
    ASSERT_TRUE(OdbcConnect(conn, database.Login()));
    // The apostrophe has to be doubled wherever the owner goes into an SQL literal, so these tests
    // also cover the quoting.
    conn.owner = "o'hara";
    // Only a semicolon at the end of a line separates statements. Those inside a line, as in the
    // body of the Oracle trigger, stay part of their literal.
    for (const std::string& sql : StrTokens(StrReplaceAll(script, ";\n", "\1"), "\1")) {
      ASSERT_TRUE(OdbcExecDirect(conn, sql)) << sql << conn.error.text;
    }
    Read(definition_file, [this](RevCatEntry& entry) {
      // ReadInto copies the entry after this function has accepted it, so the owner set here goes
      // along. The imitated system tables are listed as ordinary tables too, and the names below
      // keep them out.
      entry.owner = conn.owner;
      return entry.name == "ORDERS" || entry.name == "LINE" || entry.name == "ORDER LINES";
    });
  }

  // Throws instead of returning null, so a missing object fails its own test and names the code.
  // The reference points into m.model.
  template <typename T>
  const T& Get(std::string_view code) {
    const T* object = ModelFindByCode<T>(m.model, code);
    if (!object) throw std::runtime_error("not read: " + std::string(code));
    return *object;
  }

  std::vector<std::string> Triggers() {
    std::vector<std::string> texts;
    for (const TrgTableTrigger* trigger : TrgTableTriggers(ModelTrgStore(m.model))) {
      texts.push_back(trigger->item_name + " " + trigger->name + ": " + trigger->text);
    }
    return texts;
  }
};

// Objects are linked by id. ORDERS has 6 as its deltrig, which makes td its delete trigger;
// T_PRICE has rule 3 and word has default 2. The texts of default 2 are inserted with the second
// chunk first, so they must be ordered by colid. Some rows must not get through: the procedure
// foreign has another owner, OTHER isn't among the tables read, the type odd has no base type with
// its number, and QTY names a default 77 that doesn't exist.
constexpr char kSybase[] = R"(create table ORDERS (TOTAL t_price, STATE char(1), QTY int);
create table sysobjects (name, id, uid, type, instrig, updtrig, deltrig);
insert into sysobjects values ('ORDERS', 1, 2, 'U', 0, 0, 6), ('OTHER', 9, 2, 'U', 6, 0, 0),
  ('d', 2, 2, 'D', 0, 0, 0), ('r', 3, 2, 'R', 0, 0, 0), ('p', 4, 2, 'P', 0, 0, 0),
  ('v', 5, 2, 'V', 0, 0, 0), ('td', 6, 2, 'TR', 0, 0, 0), ('foreign', 7, 1, 'P', 0, 0, 0);
create table syscomments (id, text, colid, texttype default 0, number default 0);
insert into syscomments (id, colid, text) values (2, 2, 'en'''), (2, 1, 'create default d as ''op'),
  (3, 1, 'create rule r as @v between 1'), (3, 2, 'and 99'), (4, 1, 'create proc p' || char(10) || 'as'),
  (4, 2, 'return'), (5, 1, 'create view v as select QTY from ORDERS WITH CHECK OPTION'),
  (6, 1, 'create trigger td'), (7, 1, 'create proc foreign');
create table systypes (name, type, length, prec, scale, domain, tdefault, uid, usertype);
insert into systypes values ('numeric', 63, 17, 0, 0, 0, 0, 1, 10), ('varchar', 39, 1, 0, 0, 0, 0, 1, 2),
  ('T_PRICE', 63, 6, 10, 2, 3, 0, 2, 101), ('word', 39, 20, 0, 0, 0, 2, 2, 102), ('odd', 1, 1, 0, 0, 0, 0, 2, 103);
create table syscolumns (id, name, cdefault, domain);
insert into syscolumns values (1, 'STATE', 2, 0), (1, 'QTY', 77, 3), (9, 'X', 2, 3))";

TEST_F(FamilyReaders, Sybase4KnowsNoPrecisions) {
  // Renaming the two columns makes any query that still asks for prec or scale fail. The inserted
  // values stay as they are.
  ReadScript("SYBASE.DEF", StrReplaceAll(kSybase, "prec, scale", "unused1, unused2"));
  EXPECT_EQ(Get<DictDomain>("PRICE").data_type, "numeric");
  EXPECT_EQ(Get<DictDomain>("word").data_type, "varchar(20)");
  EXPECT_EQ(Get<DictDomain>("word").checks.default_value, "open");
}

TEST_F(FamilyReaders, Sybase) {
  ReadScript("SYBASE10.DEF", kSybase);
  // The prefix T_ is dropped from the code, and odd is left out.
  EXPECT_THAT(CodesOf(DomainsOf(m.model)), ElementsAre("PRICE", "word"));
  EXPECT_EQ(Get<DictDomain>("word").data_type, "varchar(20)");
  EXPECT_EQ(Get<DictDomain>("PRICE").checks.maximum, "99");
  // The column was declared as t_price, so the type's name is matched without regard to case.
  EXPECT_EQ(m.Column("ORDERS.TOTAL").domain.Get(), &Get<DictDomain>("PRICE"));
  EXPECT_EQ(m.Column("ORDERS.TOTAL").data_type, "numeric(10,2)");
  EXPECT_EQ(m.Column("ORDERS.STATE").checks.default_value, "open");
  // Compares the whole structure, so the unknown default 77 must also have left the default value
  // empty.
  EXPECT_EQ(m.Column("ORDERS.QTY").checks, (DictChecks{.minimum = "1", .maximum = "99"}));
  EXPECT_THAT(CodesOf(ModelListOfClass<DictProcedure>(m.model)), ElementsAre("p"));
  // The first chunk counts as 255 characters and is filled up with blanks. Its line feed becomes a
  // carriage return and a line feed, which makes 256 before the second chunk follows.
  EXPECT_EQ(Get<DictProcedure>("p").text, StrPad("create proc p\r\nas", ' ', 256) + "return\r\ngo");
  EXPECT_THAT(Triggers(), ElementsAre("DeleteTrigger td: create trigger td\r\ngo"));
  EXPECT_TRUE(Get<DictView>("v").with_check_option);

  // The new model keeps its triggers until they join the user's model.
  ModelBuilder target;
  ASSERT_TRUE(MergeModel({}, target.model, m.model, PlaceAll::kYes));
  const auto merged = TrgTableTriggers(ModelTrgStore(target.model));
  ASSERT_EQ(merged.size(), 1u);
  // The trigger must refer to the target's own table and no longer to the one in the model that
  // was read.
  EXPECT_EQ(merged[0]->table, &target.Table("ORDERS"));
  EXPECT_EQ(merged[0]->name, "td");
}

TEST_F(FamilyReaders, Watcom) {
  // Everything hangs on user 5, who is o'hara, and on the table_id. The remarks and the default
  // have surplus blanks, and the trigger TX has an event that isn't taken over.
  ReadScript("WATCOM4.DEF", R"(create table ORDERS (STATE char(4));
create table "ORDER LINES" ("LINE NO" int);
create table sysuserperms as select 'o''hara' user_name, 5 user_id;
create table systable (table_name, table_id, creator, table_type, view_def, remarks);
insert into systable values ('ORDERS', 1, 5, 'BASE', 'check (1=1)', null),
  ('ORDER LINES', 4, 5, 'BASE', null, null), ('V', 2, 5, 'VIEW', 'create view V as select STATE from ORDERS', ' The   view '),
  ('W', 3, 5, 'VIEW', 'create view W as select "LINE NO" from "ORDER LINES"', null);
create table syscolumn as select 1 table_id, 'STATE' column_name, ' ''open'' ' "default";
create table sysprocedure as select 'P' proc_name, 5 creator, 'Note' remarks, hex(zeroblob(9000)) proc_defn;
create table systrigger (trigger_name, table_id, event, trigger_defn);
insert into systrigger values ('TC', 1, 'C', 'a' || char(10) || 'b'), ('TX', 1, 'X', 'c'))");
  EXPECT_EQ(m.Column("ORDERS.STATE").checks.default_value, "open");
  // The hexadecimal form of 9000 zero bytes is 18000 digits, so a long text has to arrive uncut.
  EXPECT_THAT(Get<DictProcedure>("P").text, testing::StartsWith(std::string(18000, '0') + "\r\n"));
  // Event C counts as an update, and the bare line feed in the body becomes a full line break.
  EXPECT_THAT(Triggers(), ElementsAre(HasSubstr("UpdateTrigger TC: a\r\nb\r\n")));
  const DictView& view = Get<DictView>("V");
  EXPECT_EQ(view.label, "The view");
  EXPECT_FALSE(view.with_check_option);
  EXPECT_TRUE(view.objects.Contains(m.Table("ORDERS")));
  // The codes that were made of the names are what the query names.
  const DictView& renamed = Get<DictView>("W");
  EXPECT_EQ(QryBuildSql(renamed.query, QrySqlText::kStatement),
            "select LINE_NO\r\nfrom ORDER_LINES");
  EXPECT_TRUE(renamed.objects.Contains(m.Table("ORDER_LINES")));
}

// Each @ becomes the quoted owner 'o''hara', so the sign can't be used for anything else in this
// script. The attached database sys exists for this connection alone and lets names such as
// sys.all_views resolve. Columns, key positions and source lines are inserted out of order, so the
// queries must sort them.
const std::string kOracle = StrReplaceAll(R"(create table ORDERS (a);
create table LINE (a);
attach ':memory:' as sys;
create table sys.all_tab_columns (table_name, column_name, data_type, data_length, data_precision,
  data_scale, nullable, data_default, low_value, high_value, column_id, owner default @);
insert into all_tab_columns (table_name, column_id, column_name, data_type, data_length, data_precision,
  data_scale, nullable, data_default) values ('ORDERS', 2, 'YEAR', 'NUMBER', 22, null, null, 'N', null),
  ('ORDERS', 1, 'NUM', 'NUMBER', 22, 10, 2, 'N', null), ('LINE', 1, 'N', 'FLOAT', 22, 126, null, 'Y', null),
  ('LINE', 2, 'Y', 'VARCHAR2', 30, null, null, 'Y', '''x'' ');
create table sys.all_col_comments as select owner, table_name, column_name, null comments from all_tab_columns;
create table sys.all_tab_comments as select @ owner, 'LINE' table_name, 'Caf' || char(233) comments;
create table sys.all_constraints (constraint_name, constraint_type, table_name, search_condition,
  r_constraint_name, delete_rule, r_owner, owner);
insert into all_constraints values ('PK', 'P', 'ORDERS', null, null, null, null, @),
  ('FK', 'R', 'LINE', null, 'PK', 'CASCADE', @, @), ('FX', 'R', 'OTHER', null, 'PK', null, @, @),
  ('C1', 'C', 'LINE', 'N between 1 and 9', null, null, null, @), ('C2', 'C', 'LINE', 'N IS NOT NULL', null, null, null, @);
create table sys.all_cons_columns (constraint_name, table_name, column_name, position, owner);
insert into all_cons_columns values ('PK', 'ORDERS', 'NUM', 2, @), ('PK', 'ORDERS', 'YEAR', 1, @),
  ('FK', 'LINE', 'N', 2, @), ('FK', 'LINE', 'Y', 1, @), ('C1', 'LINE', 'N', 1, @), ('C2', 'LINE', 'N', 1, @);
create table sys.all_indexes as select @ owner, @ table_owner, 'LINE' table_name, 'I' index_name,
  'UNIQUE' uniqueness, 'USERS' tablespace_name;
create table sys.all_ind_columns as select @ index_owner, @ table_owner, 'LINE' table_name,
  'I' index_name, 'Y' column_name, 1 column_position;
create table all_tables as select @ owner, 'LINE' table_name, 7 pct_free, 40 pct_used,
  'USERS' tablespace_name, null cluster_name;
create table sys.all_triggers as select @ owner, 'T' trigger_name, 'INSERT OR UPDATE' triggering_event,
  'LINE' table_name, 'T  after insert' description, 'declare a char; begin a := ''; then ''; end; ' trigger_body;
create table sys.all_source (name, type, line, text, owner);
insert into all_source values ('F', 'FUNCTION', 2, 'is x', @), ('F', 'FUNCTION', 1, 'function F' || char(10), @),
  ('K', 'PACKAGE', 1, 'package K', @), ('K', 'PACKAGE BODY', 1, 'package body K', @);
create table sys.all_views as select @ owner, 'V' view_name, 'select N from LINE with check option ' text;
create table user_tablespaces (tablespace_name, status, initial_extent, next_extent, min_extents,
  max_extents, pct_increase);
insert into user_tablespaces values ('USERS', 'ONLINE', 1024, 2, 3, 4, 5), ('GONE', 'INVALID', 1, 2, 3, 4, 5))",
                                          "@", "'o''hara'");

TEST_F(FamilyReaders, Oracle6HasOtherViewsAndNoDeleteRules) {
  // The replacement also reaches the statement that derives the column comments, so the script
  // stays consistent.
  ReadScript("ORACLE6.DEF", StrReplaceAll(kOracle, "all_tab_columns", "accessible_columns"));
  EXPECT_EQ(m.Column("ORDERS.NUM").data_type, "NUMBER(10,2)");
  EXPECT_THAT(JoinTextsOf(Get<DictReference>("FK")), ElementsAre("YEAR=Y", "NUM=N"));
  // The row does say CASCADE, but this definition doesn't read it, so the rule stays at restrict.
  // The trigger in the script is passed over in the same way.
  EXPECT_EQ(Get<DictReference>("FK").delete_rule, RefRule::kRestrict);
  EXPECT_THAT(Triggers(), testing::IsEmpty());
}

TEST_F(FamilyReaders, Oracle) {
  ReadScript("ORACLE7.DEF", kOracle);
  std::vector<std::string> types;
  for (const char* column : {"ORDERS.NUM", "ORDERS.YEAR", "LINE.N", "LINE.Y"}) {
    types.push_back(m.Column(column).data_type);
  }
  // The length 22 is ignored for numbers: precision and scale count, and without a precision the
  // bare type is left. VARCHAR2 does take its length.
  EXPECT_THAT(types, ElementsAre("NUMBER(10,2)", "NUMBER", "FLOAT", "VARCHAR2(30)"));
  // Listed in the order of column_id, NUM 1 and YEAR 2, although YEAR is first in the key. The
  // joins of FK below do go by the key's position, pairing YEAR with Y and NUM with N.
  EXPECT_THAT(CodesOf(PrimaryKeyOf(m.Table("ORDERS"))), ElementsAre("NUM", "YEAR"));
  EXPECT_EQ(m.Column("LINE.Y").checks.default_value, "x");
  EXPECT_EQ(m.Column("LINE.N").checks.maximum, "9");
  // The column's own row says nullable; the check C2, N IS NOT NULL, is what makes it mandatory.
  EXPECT_TRUE(m.Column("LINE.N").mandatory);
  // Character 233 is kept as the single byte E9 and not as a UTF-8 sequence.
  EXPECT_EQ(m.Table("LINE").label, "Caf\xe9");
  EXPECT_THAT(m.Table("LINE").options, HasSubstr("7"));
  EXPECT_TRUE(Get<DictIndex>("I").unique);
  EXPECT_THAT(Get<DictIndex>("I").options, HasSubstr("USERS"));
  // FX refers to the same key but belongs to OTHER, which wasn't read.
  EXPECT_THAT(CodesOf(ReferencesOf(m.model)), ElementsAre("FK"));
  EXPECT_THAT(JoinTextsOf(Get<DictReference>("FK")), ElementsAre("YEAR=Y", "NUM=N"));
  EXPECT_EQ(Get<DictReference>("FK").delete_rule, RefRule::kCascade);
  // The body is broken into lines after its semicolons, except for the one inside the literal. The
  // event INSERT OR UPDATE yields one insert trigger, not two.
  EXPECT_THAT(Triggers(),
              ElementsAre("InsertTrigger T: create trigger T after insert\r\ndeclare\r\n"
                          "a char;\r\nbegin\r\na := '; then ';\r\nend;\r\n/"));
  // The package and its body share the name K, so the second one gets the code K2.
  EXPECT_THAT(CodesOf(ModelListOfClass<DictProcedure>(m.model)), ElementsAre("F", "K", "K2"));
  EXPECT_TRUE(Get<DictProcedure>("F").is_function);
  EXPECT_EQ(Get<DictProcedure>("F").text, "create function F\r\nis x\r\n/");
  EXPECT_TRUE(Get<DictView>("V").with_check_option);
  // GONE has the status INVALID and is left out.
  EXPECT_THAT(CodesOf(ModelListOfClass<DictTablespace>(m.model)), ElementsAre("USERS"));
  EXPECT_THAT(Get<DictTablespace>("USERS").options, HasSubstr("1024"));
}

TEST(OracleFormat, BreaksBeforeIndentedClausesOutsideLiteralsAndComments) {
  // Five blanks before "from" become a line break and three blanks, and six before "or" become a
  // break and four. The four before "where" are too few. The literal keeps its five, and the
  // apostrophe in the comment opens no literal, or "or" would not have been moved.
  EXPECT_EQ(RevOraFormatText("select a     from t    where '     and ' -- it's; b\n      or c"),
            "select a\r\n   from t    where '     and ' -- it's; b\n\r\n    or c");
}

}  // namespace
