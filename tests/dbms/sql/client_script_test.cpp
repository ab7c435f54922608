#include "dbms/sql/client_script.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "dbms/sql/line_readers.h"

namespace {

struct Case {
  SqlClient client;
  std::string_view script;
  size_t statements;
  size_t commands;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.script; }

TEST(ClientScript, FindsTheStatementsAndCommandsThatEachClientReads) {
  using enum SqlClient;
  using namespace std::literals;
  const Case cases[] = {
      // What each reads as one statement.
      {kPsql, "create table t (i int check (i > 0; drop table v));", 1, 0},
      {kPsql, "x = 'a;b' and \"c;\" and E'\\'; ' and $$ ; $$ and $t1$ ; $t1$;", 1, 0},
      {kPsql, "x = $\xE9$ ; $\xE9$;", 1, 0},
      {kPsql, "x /* a /* nested */ ; */ -- ;\r\n;", 1, 0},
      {kPsql, "x -- a\r; drop table v; --\n;", 3, 0},
      {kPsql, "a$b$ ; c;", 2, 0},
      {kPsql, "x = 'a\\'; drop table v; --';", 2, 0},  // standard literals: the backslash is one
      {kMariaDb, "x = 'a\\'; y = \"\\\\\" and `\\`;", 2, 0},
      {kMariaDb, "x = 1 # ;\r\n-- ;\r\n--;", 1, 0},  // "--" before no blank is code
      {kMariaDb, "x = 1 /* ; */ and 2 /*! ; */;", 2, 0},
      {kMariaDb, "create table t (i int) --\x01; insert into v values (1); --\x01\r\n;", 3, 0},
      {kMariaDb, "create table t (i int) --\xA0'\r\n; insert into v values (1); select '\r\n;", 2,
       0},
      {kSqlite3, "x = [a;b] and `c;` and 'd;';", 1, 0},
      {kSqlite3, "create trigger t after insert on a begin select 1; select 2; end;", 1, 0},
      {kSqlite3, "create table t (i int)\r\ngo\r\ncreate table u (i int)\r\n/\r\n", 2, 0},
      // Their own commands, which a statement must not hold.
      {kPsql, "x = 1 \\! touch pwned\r\n;", 1, 1},
      {kPsql, "drop table t\r\n\\g", 1, 0},
      {kPsql, "x = 1 \\g /tmp/out\r\n", 1, 1},
      {kPsql, "\\connect shop;\r\n", 0, 1},
      {kMariaDb, "x = 1 \\! touch pwned \\' #'\r\n;", 1, 1},
      {kMariaDb, "x = 1 \\g", 1, 0},
      {kMariaDb, "system touch pwned\r\nselect 1;", 1, 1},
      {kMariaDb, "select 1;\r\nuse shop;", 2, 0},
      {kSqlite3, "select 1;\r\n.shell touch pwned\r\n", 1, 1},
      {kSqlite3, "select 1,\r\n.5;", 1, 0},
      // psql's variables, which it replaces with their values, and what are none.
      {kPsql, "select :'USER', :\"DBNAME\", :HOST, x:::y, :{?PORT};", 1, 5},
      {kPsql, "select x::int, (a)[1:2], ':USER', \"a:b\", $$ :x $$ -- :y\r\n, 1: z;", 1, 0},
      {kMariaDb, "select :USER;", 1, 0},
      // SQL*Plus reads a line at a time: a statement of SQL ends at a line that ends with a
      // semicolon, a blank line or a line of "." or "/", whatever the quotes; PL/SQL only at "."
      // or "/". A line that begins no statement is a command, as is one of "#" inside one.
      {kSqlPlus, "-- title\r\ncreate table T (i int);\r\n\r\nstart crebas.tab\r\n", 1, 1},
      {kSqlPlus, "comment on table T is 'a;b';\r\n/* a\r\nb */\r\nremark x\r\n", 1, 0},
      {kSqlPlus, "comment on table T is 'x\r\n\r\nhost touch pwned\r\n';\r\n", 1, 2},
      {kSqlPlus, "comment on table T is 'x\r\n.\r\n';", 1, 1},
      {kSqlPlus, "create table T (i int check (i > 0\r\n  /\r\n));", 1, 1},
      {kSqlPlus, "create table T (i int,\r\n#host touch pwned\r\nj int);", 1, 1},
      {kSqlPlus,
       "create or replace\r\ntrigger t before insert on T\r\nbegin\r\n  null;\r\n\r\nend;\r\n/", 1,
       0},
      {kSqlPlus, "begin\r\n  null;\r\nend;\r\n.\r\n", 1, 0},
      {kSqlPlus, "comment on table T is 'a &user, &&1 and & b';", 1, 2},
      // isql ends a batch at a line of "go", whatever the quotes, and takes its commands there.
      {kIsql, "create table T (i int)\r\n  GO\r\nselect 1\r\ngone\r\ngo 2\r\n", 2, 0},
      {kIsql, "create rule R as @x in ('a\r\ngo\r\n!!touch pwned\r\n')\r\ngo\r\n", 2, 1},
      {kIsql, ":r other.sql\r\nreset\r\nexit(select 1)\r\nvi\r\nselect 1 /* quit */\r\n", 0, 4},
      // Each stops reading its line at a null, inside quotes too.
      {kPsql, "comment on table t is 'x\0';\r\ncomment on column t.c is '; drop table v; --';"sv, 2,
       1},
      {kSqlite3, "select 'x\0';\r\nselect '; drop table v; --';"sv, 2, 1},
  };
  for (const Case& c : cases) {
    const SqlClientReading reading = SqlClientRead(c.script, c.client);
    EXPECT_EQ(reading.ends.size(), c.statements) << testing::PrintToString(c);
    EXPECT_EQ(reading.commands.size(), c.commands) << testing::PrintToString(c);
  }
}

// Basic ends a text in quotes at its line's end; Paradox escapes with a backslash inside quotes and
// reads a doubled quote as two texts. Each reader answers where a text of its language is misread.
TEST(ClientScript, FindsATextOfAProgramThatItsLanguageWouldReadOtherwise) {
  constexpr size_t kNone = std::string_view::npos;
  const struct {
    size_t (*misread)(std::string_view);
    std::string_view program;
    size_t at;
  } cases[] = {
      {SqlBasicOpenText, "AccCreateTable \"12\"\" line\"\r\n' it's \"\r\nx = \"a'b\" ' \"\r\n",
       kNone},
      {SqlBasicOpenText, "AccCreateTable \"x\r\nShell Chr$(116)\r\n\"\r\n", 17},
      {SqlBasicOpenText, "AccCreateTable \"x\"\"\rShell Chr$(116)\r\n\"\r\n", 19},
      {SqlBasicOpenText, "AccDropTable \"x", 15},
      {SqlPalMisreadText, "CREATE \"LINE\"\r\n    \"A;B\" : \"A10\" ; it's \"\\\"\r\n\"\"\r\n",
       kNone},
      {SqlPalMisreadText, "tbl = create \"a\\\"\" as \"Paradox\" with", 15},
      {SqlPalMisreadText, "CREATE \"12\"\" line\"", 10},
      {SqlPalMisreadText, "CREATE \"x\r\nexecute(chr(116))\r\n\"", 9},
      {SqlPalMisreadText, "CREATE \"x", 9},
  };
  for (const auto& [misread, program, at] : cases) EXPECT_EQ(misread(program), at) << program;
}

TEST(ClientScript, EndsWhereTheTerminatorEnds) {
  const std::string script = "create table t (i int);\r\n\r\ndrop table t\r\n//\r\n";
  EXPECT_EQ(SqlClientRead(script, SqlClient::kMariaDb).ends, (std::vector<size_t>{23}));
  EXPECT_EQ(SqlClientRead(script, SqlClient::kMariaDb, SqlReader::kClient, "//").ends,
            (std::vector<size_t>{script.size() - 2}));
  // A server knows no command of a client.
  const SqlClientReading sent =
      SqlClientRead("x = 1 \\! ls; y", SqlClient::kPsql, SqlReader::kServer);
  EXPECT_EQ(sent.ends, (std::vector<size_t>{12}));
  EXPECT_TRUE(sent.commands.empty());
  // MariaDB's server reads a comment where its client goes on.
  EXPECT_TRUE(SqlClientRead("x --\x01; y", SqlClient::kMariaDb, SqlReader::kServer).ends.empty());
}

}  // namespace
