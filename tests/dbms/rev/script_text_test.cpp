// A script is read a block at a time, and what comes in the middle of a block's end reads as it
// would in one piece.
#include "dbms/rev/script/script_text.h"

#include "dbms/def/model_dbms.h"
#include "dbms/rev/script_reading.h"
#include "support/files.h"
#include "support/messages.h"

namespace {

constexpr size_t kBlock = ScriptText::kBlockSize;

// Comment lines of exactly that many bytes.
std::string Padding(size_t length) {
  constexpr size_t kLine = 100;
  std::string padding;
  while (length - padding.size() > 2 * kLine) padding += std::string(kLine - 1, '-') + '\n';
  const size_t rest = length - padding.size();
  padding += std::string(rest / 2 - 1, '-') + '\n';
  padding += std::string(rest - rest / 2 - 1, '-') + '\n';
  return padding;
}

std::unique_ptr<ModelRecord> ReadFile(std::string_view def_file, std::string_view path) {
  auto model = DictNewPdmModel();
  UseDefinition(*model, def_file);
  const auto text = ScriptText::Open({}, ModelDbmsDef(*model), path);
  EXPECT_TRUE(text);
  if (text) SqlParseScript(*model, *text);
  RevPromoteUniqueIndexes(*model);
  return model;
}

struct Case {
  const char* def_file;
  std::string script;
  std::vector<std::string> outline;
};

// Each has statements, literals or comments that run over lines.
const Case kCases[] = {
    {"POSTGRES.DEF",
     "create table p (a int primary key, b text default 'two\nlines; and more');\n"
     "/* create table no (a int);\n\ncreate table nor (a int); */\n"
     "create table c (x int,\n  y int, foreign key (y)\n references p (a));\r\n"
     "comment on table c is 'a comment\ncreate table no (a int);\nover lines';\r\n"
     "create function f() returns int as $body$\nbegin\n  create table no (a int);\n"
     "  return 1;\nend\n$body$ language plpgsql;\n"
     "create index i on c (y);",
     {"p(a int! pk, b text)", "c(x int, y int)", "c -> p a=y", "c.i(y)"}},
    {"SQLSERV.DEF",
     "create table [dbo].[a b] ([category] [int] not null,\n"
     "  constraint [pk] primary key clustered ([category] asc))\ngo\n"
     "create table t (a int)\ngo\ncreate unique clustered index i on t (a)\ngo",
     {"a_b(category int! pk)", "t(a int pk)", "t.i(a) unique cluster"}},
};

// The first block ends in each line of the script in turn, so that the text read first ends
// inside each statement, literal and comment that runs over lines.
TEST(ScriptText, ReadsWhatCrossesTheEndOfABlockAsInOnePiece) {
  for (const Case& each : kCases) {
    std::vector<size_t> ends = {1};
    for (size_t at = each.script.find('\n'); at != std::string::npos && at + 2 < each.script.size();
         at = each.script.find('\n', at + 1)) {
      ends.push_back(at + 2);
    }
    for (const size_t into : ends) {
      SCOPED_TRACE(testing::Message()
                   << each.def_file << ", a block ending " << into << " bytes into the script");
      const std::string script = Padding(kBlock - into) + each.script;
      EXPECT_EQ(OutlineOf(*ReadScript(each.def_file, script)), each.outline);
    }
  }
}

// Rows of hundreds of blocks pass, and what was passed is given back: a reader that looked at it
// again would fail.
TEST(ScriptText, ReadsPastRowsOfManyBlocksFromAFile) {
  CapturedMessages messages;
  std::string rows;
  while (rows.size() < 2 * kBlock) {
    rows += "insert into p values (1, 'O''Brien; a row'),\n  (2, 'and; more');\n";
  }
  rows += "copy p (a, b) from stdin;\n";
  while (rows.size() < 4 * kBlock) rows += "3\tit's not SQL; create table no (a int);\n";
  rows += "\\.\n";
  const std::string path =
      WriteScratch("rows.sql", "create table p (a int primary key, b text);\n" + rows +
                                   "create table c (x int, foreign key (x) references p (a));\n" +
                                   rows + "create index i on c (x);");
  EXPECT_EQ(OutlineOf(*ReadFile("POSTGRES.DEF", path)),
            (std::vector<std::string>{"p(a int! pk, b text)", "c(x int)", "c -> p a=x", "c.i(x)"}));
  EXPECT_THAT(messages.Lines(), testing::Contains(R"(Statements "copy" not read: 2)"));
}

// One byte that is not UTF-8 makes the whole file another code page, wherever it comes.
TEST(ScriptText, TakesTheCodePageOfTheWholeFile) {
  const std::string utf8 = "create table caf\xC3\xA9 (a text);\n";
  for (const std::string& script :
       {utf8, utf8 + Padding(3 * kBlock) + "-- \xE9\n", utf8 + "-- \xE9\n"}) {
    const std::string path = WriteScratch("coded.sql", script);
    for (const char* def_file : {"SQLITE.DEF", "ORACLE7.DEF"}) {
      SCOPED_TRACE(def_file);
      EXPECT_EQ(OutlineOf(*ReadFile(def_file, path)), OutlineOf(*ReadScript(def_file, script)));
    }
  }
  EXPECT_NE(OutlineOf(*ReadScript("SQLITE.DEF", utf8 + Padding(3 * kBlock) + "-- \xE9\n")),
            OutlineOf(*ReadScript("SQLITE.DEF", utf8)));
}

}  // namespace
