/*
 * Tests the SQL parser and the builder mostly as a pair: text is split into clause items, built
 * again and parsed once more, and the items must not change. Fixed cases pin down the splitting,
 * random texts check that nothing gets lost, and SQLite confirms that rebuilt statements return
 * the same rows. Further tests cover finding and renaming names and the exact layout of built
 * text.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "foundation/text.h"
#include "pdm/query/sql/query_names.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/query/sql/query_text.h"
#include "support/files.h"

namespace {

// Joins the parts with bars and keeps empty ones, so an item A without an alias reads {A|}.
std::string Fields(const std::vector<std::string>& fields) {
  return '{' + StrJoin(fields, "|") + '}';
}

// Flattens a query into one comparable string, with a letter for each clause in a fixed order,
// whatever order the text had. The trailer is not printed.
std::string Items(const QryBuf& query) {
  std::string out = query.header.empty() ? "" : "H" + Fields({query.header});
  for (const auto& item : query.select) out += "S" + Fields({item.expression, item.alias});
  for (const auto& item : query.from) out += "F" + Fields({item.table, item.alias});
  for (const auto& c : query.where)
    out += "W" + Fields({c.prefix, c.left, c.op, c.right, c.suffix});
  for (const auto& item : query.group_by) out += "G" + Fields({item});
  for (const auto& c : query.having)
    out += "V" + Fields({c.prefix, c.left, c.op, c.right, c.suffix});
  if (!query.compound.empty()) out += "C" + Fields({query.compound});
  for (const auto& item : query.order_by) out += "O" + Fields({item.column, item.direction});
  return out;
}

TEST(QueryParser, SplitsClausesIntoItems) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"select\r\nfrom", ""},
      {"SELECT A,\r\n\tT.B X FROM T U, V", "S{A|}S{T.B|X}F{T|U}F{V|}"},
      {"select A + B, count(*) N, f(A, B), 'a,  b'", "S{A|+ B}S{count(*)|N}S{f(A, B)|}S{'a,  b'|}"},
      {"create view V as select A from T", "H{create view V as }S{A|}F{T|}"},
      {"( select A from T )", "S{A|}F{T|}"},
      {"select (select B from U) X, T.from from T", "S{(select B from U)|X}S{T.from|}F{T|}"},
      {"from T group by A + B, C having sum(A)>1 order by A DESC, A B",
       "F{T|}G{A + B}G{C}V{|sum(A)|>|1|}O{A|desc}O{A B|}"},
      {"select A from T where A=1 union select B from U where B=2 order by 1",
       "S{A|}F{T|}W{|A|=|1|}C{union select B from U where B=2}O{1|}"},
      {"(select A from T) union select B from U", "C{(select A from T) union select B from U}"},
      {"select A -- it's, from */\r\nfrom T", "S{A|/* it's, from * / */}F{T|}"},
  };
  for (const auto& [text, items] : cases) {
    const QryBuf query = QryParseSql(text);
    EXPECT_EQ(Items(query), items) << text;
    // Parses the rebuilt text too, so a case also fails when the builder writes something that the
    // parser splits differently.
    EXPECT_EQ(Items(QryParseSql(QryBuildSql(query, QrySqlText::kWhole))), items) << text;
  }
}

TEST(QueryParser, SplitsConditions) {
  // Each and or or outside parentheses starts a new row, even the one in between 1 and 5, whose 5
  // becomes a row with only a left side. Those inside a subquery or a quoted string do not split.
  const std::pair<const char*, const char*> cases[] = {
      {"((A = 1 OR B<=2)) and C IS NOT NULL", "W{((|A|=|1|}W{or|B|<=|2|))}W{and|C|is not null||}"},
      {"X.K = Y.K (+) or (X.K *= Y.K)", "W{|X.K|=|Y.K|(+)}W{or (|X.K|*=|Y.K|)}"},
      {"A between 1 and 5", "W{|A|between|1|}W{and|5|||}"},
      {"A not in (1, 2) and A >= ALL(B)", "W{|A|not in|(1, 2)|}W{and|A|>= all|(B)|}"},
      {"A = B + 1 and not A=-1", "W{|A|=|B + 1|}W{and|not A|=|-1|}"},
      {"(A + B) > 3 or A = anyone", "W{|(A + B)|>|3|}W{or|A|=|anyone|}"},
      {"C like 'x  and \"%y%' or ORDERS", "W{|C|like|'x  and \"%y%'|}W{or|ORDERS|||}"},
      {"exists (select 1 where A or B)", "W{|exists||(select 1 where A or B)|}"},
      {"A->>'x' <> B<<2", "W{|A->>'x'|<>|B<<2|}"},
  };
  for (const auto& [text, items] : cases) {
    const QryBuf query = QryParseSql(std::string("select from where ") + text);
    EXPECT_EQ(Items(query), items) << text;
    EXPECT_EQ(Items(QryParseSql(QryBuildSql(query, QrySqlText::kWhole))), items) << text;
  }
}

TEST(QueryParser, LosesNothingOfAnyText) {
  const char* pieces[] = {" ",   " ",    "A",       "(",     ")",         " and ",      " or ",
                          "=",   "<",    " not ",   " in ",  "'a  b'",    " (+)",       "'",
                          " B ", " in(", " union ", "/*c*/", " having A", " order by A"};
  // Drops blanks and line ends, because the builder lays the text out anew; every other character
  // must survive in its order.
  const auto bare = [](std::string_view text) { return StrJoin(StrTokens(text, " \r\n"), ""); };
  // The fixed seed repeats the same 2000 texts in each run, so a failure can be reproduced. Many
  // of them have unbalanced quotes or parentheses on purpose: even invalid SQL must come back
  // whole.
  unsigned seed = 1;
  for (int round = 0; round < 2000; ++round) {
    std::string text = "select A from T where A";
    for (int i = 0; i < 10; ++i) text += pieces[rand_r(&seed) % std::size(pieces)];
    ASSERT_EQ(bare(QryBuildSql(QryParseSql(text), QrySqlText::kWhole)), bare(text)) << text;
  }
}

std::string RowsOnSqlite(const std::string& query) {
  WriteScratch(
      "query.sql",
      "create table T(A, B, C);"
      "insert into T values (2, 1, 'x  and zy'), (2, 1, 'x and y'), (5, 5, '{\"k\": 1}');\n" +
          query + ";\n");
  // Without a file name sqlite3 works on a fresh database in memory, so runs don't affect each
  // other; -bail stops at the first error and makes the command fail.
  EXPECT_EQ(std::system("sqlite3 -bail < query.sql > rows.txt"), 0) << query;
  return ReadBytes(ScratchPath("rows.txt"));
}

TEST(QueryParser, RebuiltStatementsGiveTheSameRows) {
  // The rows are chosen to expose small changes: 'x  and %y%' matches only the row with two
  // blanks, and A + B is 3 for two rows and 10 for one, so having count(*)==2 keeps just the group
  // 3.
  for (const char* text : {
           "select * from T where A = B + 1 and C like 'x  and %y%'",
           "select A from T where A in (select B from T where B > 1 or A = 0 group by B)",
           "select A from T where not A = 2 union all select B from T where B=1 order by 1 limit 2",
           "select A + B, count(*) from T where (A + B) > 2 group by A + B having count(*)==2",
           "with U as (select A from T) select distinct A -- only, these\nfrom U order by A desc",
           "select 1, 'two'",
       }) {
    const std::string rows = RowsOnSqlite(text);
    // Two empty outputs would compare as equal, so each query has to return something.
    EXPECT_NE(rows, "") << text;
    EXPECT_EQ(RowsOnSqlite(QryBuildSql(QryParseSql(text), QrySqlText::kStatement)), rows) << text;
  }
}

// Every name that the text holds, marked as the renamer saw it.
TEST(QueryNames, FindsTheNamesInEveryQuoting) {
  const std::pair<const char*, const char*> kCases[] = {
      {"[Line Items].qty*2", "<Line Items|qty>*2"},
      {"s.\"Order \"\"x\"\"\".`b`", "<s|Order \"x\"|b>"},
      {"count(T.*) + 1.5e3", "count(<T>.*) + 1.5e3"},
      {"'it''s a' || x::text /* y */", "'it''s a' || <x>::text /* y */"},
      {"a . b", "<a> . <b>"},
      {"[a]]", "<a>]"},
  };
  // Joins the unquoted pieces of a name with bars, which shows where one name ends: a.b would give
  // <a|b>, while "a . b" counts as two names. Function names, and types after ::, are not passed
  // here.
  const QryRenamer mark = [](const QryWrittenName& name) -> std::optional<std::string> {
    std::vector<std::string> pieces;
    for (const QryNamePiece& piece : name) pieces.push_back(piece.text);
    return '<' + StrJoin(pieces, "|") + '>';
  };
  for (const auto& [text, marked] : kCases) EXPECT_EQ(QryRenameText(text, mark), marked) << text;
  // A renamer that returns nullopt leaves the name as written.
  EXPECT_EQ(QryRenameText("x", [](const QryWrittenName&) { return std::nullopt; }), "x");
  EXPECT_EQ(QryWriteName(QryReadName("\"a\"\"b\".[c d].`e`")), "\"a\"\"b\".[c d].`e`");
  EXPECT_FALSE(QryWholeName("a + b"));
}

TEST(QueryText, WritesEachClauseOnItsLine) {
  // The select item without an expression and the empty condition are there to be skipped. The
  // header and trailer appear only in the kWhole text.
  const QryBuf query{.header = "create view V as",
                     .select = {{"", "SKIPPED"}, {"T.A", "X"}, {"T.B"}},
                     .from = {{"TAB", "T"}},
                     .where = {{"", "T.A", "=", "1"}, {}, {"or (", "T.B", "is null", "", ")"}},
                     .order_by = {{"T.A", "desc"}},
                     .trailer = "with check option"};
  const std::string statement =
      "select T.A X, T.B\r\nfrom TAB T\r\nwhere T.A = 1\r\nor ( T.B is null )\r\norder by T.A desc";
  EXPECT_EQ(QryBuildSql(query, QrySqlText::kStatement), statement);
  EXPECT_EQ(QryBuildSql(query, QrySqlText::kWhole),
            "create view V as\r\n" + statement + "\r\nwith check option");
  EXPECT_EQ(QryBuildSql({}, QrySqlText::kWhole), "select\r\nfrom");
}

TEST(QueryText, WrapsLongLists) {
  // Six items fill the first line to 79 characters, 7 for "select " and 12 for each item with its
  // comma and blank; the seventh goes on the next line.
  const QryBuf query{.select = std::vector<QrySelectItem>(8, {"ABCDEFGHIJ"})};
  EXPECT_EQ(QryBuildSql(query, QrySqlText::kWhole),
            "select ABCDEFGHIJ, ABCDEFGHIJ, ABCDEFGHIJ, ABCDEFGHIJ, ABCDEFGHIJ, ABCDEFGHIJ, \r\n"
            "ABCDEFGHIJ, ABCDEFGHIJ");
}

}  // namespace
