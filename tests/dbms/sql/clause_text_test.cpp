#include "dbms/sql/clause_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>
#include <utility>

namespace {

TEST(ClauseText, KeepsWhatStaysInsideItsClause) {
  const char* const kept[] = {
      "",
      "name like 'a;b%'",
      "x in ('it''s', 'a)b', '(')",
      "((x > 0) and (y < 1 or (z = 2)))",
      "\"Odd; Name\" > 0 and `other` < 1",
      "[Col] > 0",
      "note <> '-- not a comment /*'",
      "x > 0 -- why\r\n and y > 0",
      "x > 0 --\twhy\r\n and y > 0",
      "x > 0 /* a note; with (brackets */ and y > 0",
      "tag = $t$ x $t$ and a/b > 2",
      "price * 1.5 > $1",
      "s like 'a\\_b' and t = 'a\\' and u = 'O''Hara \\ %TABLE%' and v = E'a\\\\b'",
      "x between 0 and 100 and\r\ny in (1,2)",
      "x > 0 and\r\ny > .5",
      // No variable of psql: a cast, a slice, a colon in quotes or comments or before a blank.
      "x::integer > 0 and (a)[1:2] is null and y::text <> ':USER' and \"c:d\" = $$:x$$",
      "x between 1 and 9 -- :USER\r\n and t <> 'a' /* :HOST */ and x = (a)[1: n] and t::\"int\" > "
      "0",
  };
  for (const char* text : kept) {
    EXPECT_EQ(SqlTextEscape(text), std::nullopt) << text;
  }
}

TEST(ClauseText, RefusesWhatWouldLeaveIt) {
  using namespace std::literals;
  const std::pair<std::string_view, SqlEscape> cases[] = {
      {"x > 0); drop table victim; create table zz (i int", SqlEscape::kUnopenedBracket},
      {"x > 0; drop table victim", SqlEscape::kSeparator},
      {"x > 0\r\ngo\r\ndrop table victim", SqlEscape::kSeparator},
      {"x > 0 /\r\ndrop table victim", SqlEscape::kSeparator},
      {"x > 0) or (1 = 1", SqlEscape::kUnopenedBracket},
      {"x > (0", SqlEscape::kUnclosedBracket},
      {"name = 'a", SqlEscape::kOpenQuote},
      {"\"name > 0", SqlEscape::kOpenQuote},
      {"[name > 0", SqlEscape::kOpenQuote},
      {"x > 0 -- and the rest", SqlEscape::kOpenComment},
      {"x > 0 /* and the rest", SqlEscape::kOpenComment},
      {"x > 0 # and the rest", SqlEscape::kOpenComment},
      {"x > 0 /*! ) */", SqlEscape::kOpenComment},
      {"x > 0 /* /* */ ' */ ; drop table victim; --'", SqlEscape::kOpenComment},
      // Readings differ: each of these looks quoted to some DBMS and not to another.
      {"x = E'a\\' ' ; drop table victim; -- '", SqlEscape::kSeparator},
      {"x = $$ ' $$ ; drop table victim; --'", SqlEscape::kSeparator},
      {"x = 1 # '\r\n; drop table victim; -- '", SqlEscape::kSeparator},
      {"x = [ ; drop table victim ]", SqlEscape::kSeparator},
      {"x = ` ; drop table victim `", SqlEscape::kSeparator},
      {"x = $a$ ; drop table victim", SqlEscape::kOpenQuote},
      {"x = $\xE9$ ' $\xE9$ ; drop table victim; --'", SqlEscape::kSeparator},
      // MariaDB's server takes these for comments, its client not the first, and a session
      // other than Latin-1 not the second.
      {"x > 0 --\x01 '\r\n", SqlEscape::kOpenComment},
      {"x > 0 --\xA0 '\r\n", SqlEscape::kOpenComment},
      // PostgreSQL ends "--" at a carriage return, the others at a line feed alone.
      {"x > 0 --\r; drop table victim; --\n", SqlEscape::kSeparator},
      {"x > 0 --\r'\n; drop table victim; --'", SqlEscape::kSeparator},
      // What the clients that run scripts take for their own commands.
      {"x is not null \\! touch pwned \\' #'", SqlEscape::kClientCommand},
      {"x > 0 and\r\n.shell touch pwned", SqlEscape::kClientCommand},
      {"x <> :USER", SqlEscape::kClientVariable},
      {"x <> :'DBNAME'", SqlEscape::kClientVariable},
      {"x <> :\"HOST\"", SqlEscape::kClientVariable},
      {"x = :{?ON_ERROR_STOP}", SqlEscape::kClientVariable},
      {"x = (a)[1:n]", SqlEscape::kClientVariable},
      {"x:::_v > 0", SqlEscape::kClientVariable},  // a cast, and then a variable
      // psql and sqlite3 read nothing after it on its line, quotes and all.
      {"x = 'a\0' or x = ') ; drop table victim; --'"sv, SqlEscape::kNullCharacter},
  };
  for (const auto& [text, escape] : cases) EXPECT_EQ(SqlTextEscape(text), escape) << text;
}

}  // namespace
