/*
 * Runs short scripts through terminator detection and the splitter, and compares the statements
 * that come out. The second test sets the syntax by hand, to check line numbers and backslash
 * escapes.
 */
#include "dbms/odbc/script_reader.h"

#include <gmock/gmock.h>

namespace {

using Texts = std::vector<std::string>;

constexpr char kDashes[] = "-- %REMARK%";
constexpr char kBlocks[] = "/* %REMARK% */";

TEST(ScriptReader, DetectsTheTerminatorAndSplits) {
  const struct {
    // "%%" stands for one percent sign: under "%% %REMARK%" the line "% note" is dropped, but a
    // bare "%" stays in its statement.
    const char* remark;
    const char* script;
    // Line ends within a statement become "\r\n", except inside quotes, where "\n" stays.
    Texts statements;
  } kCases[] = {
      {kDashes, "a;\n;\n\nb\n  c; \r\nd\x1a", {"a", "b\r\n  c", "d\x1a"}},
      {kDashes, "a;\n  GO\nselect cargo\nb go\ngo\n", {"a;", "select cargo\r\nb go"}},
      {kDashes, "begin a; end;\n/\nb/\n", {"begin a; end;", "b"}},
      {kDashes, "a\\G\nb;\n\\g", {"a", "b;"}},
      {kDashes, "-- It's done.\na; -- so!\n--b\nc;\n-- d;\n", {"a", "--b\r\nc"}},
      {kDashes, "a 'x;\n\n-- y\ngo\nit''s.\n';\nb;", {"a 'x;\n\n-- y\ngo\nit''s.\n'", "b"}},
      {kDashes, "a $f$ b;\n'$f$;\nv$x$;\nv$x$;", {"a $f$ b;\n'$f$", "v$x$", "v$x$"}},
      // A tag may hold any byte beyond ASCII, but begins with no digit.
      {kDashes,
       "a $\xE9\x80$ b;\n$\xE9\x80$;\nc $1$ ';\n';",
       {"a $\xE9\x80$ b;\n$\xE9\x80$", "c $1$ ';\n'"}},
      {kBlocks,
       "/* it's */\na  /* x;\ny */ b  '  /* z */';\nc  d;\n/* open",
       {"a b '  /* z */'", "c  d"}},
      {"%% %REMARK%", "% note\na!\n%\nb!", {"a", "%\r\nb"}},
      {"' %REMARK%", "' note\na;\nb;", {"a", "b"}},
  };
  for (const auto& [remark, script, expected] : kCases) {
    ScriptSyntax syntax{.remark = remark};
    // Must precede the split: with "go" detected, the semicolon of "a;" stays in the text.
    syntax.terminator = ScriptDetectTerminator(script, syntax);
    Texts found;
    for (const ScriptStatement& one : ScriptStatements(script, syntax)) found.push_back(one.text);
    EXPECT_EQ(found, expected) << script;
  }
}

TEST(ScriptReader, CountsLinesThroughQuotesAndEscapes) {
  const auto statements =
      ScriptStatements("a;\n\nb 'x\\';\ny';\nc", {kDashes, ";", /*backslash_escapes=*/true});
  using testing::FieldsAre;
  EXPECT_THAT(statements,
              testing::ElementsAre(FieldsAre("a", 1, 1), FieldsAre("b 'x\\';\ny'", 2, 4),
                                   FieldsAre("c", 5, 5)));
}

}  // namespace
