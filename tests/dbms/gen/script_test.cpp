/*
 * Checks the bytes that the script functions write for small definitions and options, without a
 * server. The script is built over the fixture's own definition and options, so a test changes
 * those fields between calls and the next call follows them. Take empties the script, so each
 * expectation sees only what was written since the one before; variables and options stay set.
 */
#include "dbms/gen/script.h"

#include <gtest/gtest.h>

#include <utility>

#include "dbms/gen/script_template.h"
#include "dbms/sql/literals.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"

namespace {

struct ScriptWriter : testing::Test {
  std::string Take() { return TextWithLf(std::exchange(script.bytes, "")); }

  DbmsDef def;
  GenOptions options{.ansi = true};
  // Declared last, because members are initialised in order and this one is made from the two
  // above.
  Script script{def, options};
};

TEST_F(ScriptWriter, AppliesCaseAccentsAndCodePage) {
  def.remark = "/* %.T:REMARK% */";
  options.uppercase = true;
  ScriptIndentSet(script, 2);
  // Case changes outside the quotes only. The doubled quote does not end the text, so "It''s"
  // keeps its case while the x after it becomes X.
  ScriptWriteLine(script, "values ('It''s \xE9', x)");
  ScriptWriteRemark(script, "Odd */ name");
  EXPECT_EQ(Take(), "  VALUES ('It''s \xE9', X)\n  /* Odd * / name */\n");

  ScriptIndentSet(script, -1);
  // Uppercase is still set here, so lowercase wins where both are.
  options.lowercase = true;
  options.ansi = false;
  // Without a line end the next text follows on the same line. With ansi off, \xE9 is written as
  // \x82; with no_accent it is a plain e.
  ScriptWriteLine(script, "A '\xE9'", LineEnd::kNone);
  options.no_accent = true;
  ScriptWriteLine(script, "'\xE9'");
  EXPECT_EQ(Take(), "a '\x82''e'\n");
}

TEST_F(ScriptWriter, EndsStatementsAsTheDbmsWants) {
  // The block terminator stands on a line of its own, and serves when asked for or when there is
  // no terminator character.
  const struct {
    char terminator;
    const char* block;
    bool use_block;
    const char* written;
    const char* end_text;
  } cases[] = {{';', "go", false, "x;\n\n", ";"},
               {';', "go", true, "x\ngo\n\n", "go"},
               {0, "go", false, "x\ngo\n\n", "go"},
               {';', "", true, "x\n\n", ";"},
               {0, "", false, "x\n\n", ""}};
  for (const auto& c : cases) {
    def.terminator = c.terminator;
    def.block_terminator = c.block;
    def.use_block_terminator = c.use_block;
    ScriptEndStatement(script, "x");
    EXPECT_EQ(Take(), c.written);
    EXPECT_EQ(ScriptStatementEndText(def), c.end_text);
  }
}

TEST_F(ScriptWriter, QuotesLiterals) {
  // Only a plain number stays bare: "12,5" is quoted for its comma. Double quotes around a value
  // give way to single ones, and a single quote inside is doubled.
  const std::pair<const char*, const char*> cases[] = {
      {"-1.5", "-1.5"},     {"12,5", "'12,5'"},          {"", "''"},    {"it's", "'it''s'"},
      {"\"abc\"", "'abc'"}, {"'); drop", "'''); drop'"}, {"'", "''''"}, {"5%x%", "'5%x%'"}};
  for (const auto& [value, literal] : cases) EXPECT_EQ(ScriptQuoteLiteral(def, value), literal);
}

// A reserved default, such as the current date, goes into a script as it stands.
TEST_F(ScriptWriter, KnowsReservedDefaults) {
  // A reserved word counts for its first 30 characters: the 40 letters do not match, their first
  // 30 do. Blank lines in the list do not make the empty value reserved.
  const std::string long_word(40, 'N');
  def.reserved_defaults = "\r\nSYSDATE\r\n\nuser\rNOW\n" + long_word;
  const std::pair<std::string, bool> cases[] = {
      {"sysdate", true}, {"USER", true},  {"NOW", true},      {"SYS", false},
      {"", false},       {"DATE", false}, {long_word, false}, {long_word.substr(0, 30), true}};
  for (const auto& [value, reserved] : cases) {
    EXPECT_EQ(GenIsReservedDefault(def, value), reserved) << value;
  }
  EXPECT_EQ(GenDefaultText(def, "now"), "now");
  EXPECT_EQ(GenDefaultText(def, "then"), "'then'");
}

TEST_F(ScriptWriter, ExpandsTemplates) {
  script.vars.Set("TABLE", "T");
  // A value is not expanded again, so %ODD% comes out as the text %TABLE%.
  script.vars.Set("ODD", "%TABLE%");
  // An empty template writes nothing, not even a terminator. A .define serves lines above it too,
  // as %N% shows, and a line with an unset %?NONE% is dropped whole.
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},
      {"%NONE%\r\n ", ";\n\n"},
      {"constraint %N%\r\n  .define \"N\" '%TABLE%_pk'", "constraint T_pk;\n\n"},
      {"a %?NONE%\r\n\r\n.OTHER\r\n%ODD%", "\n%TABLE%;\n\n"},
      {".DEFINE \"K\" \"\"\r\n.DEFINEIF \"%?NONE%\" \"K\" \"no\"\r\n[%K%]", "[];\n\n"},
      {".DEFINEIF \"%TABLE%\" \"K\" \"key\"\r\n[%K%]", "[key];\n\n"}};
  for (const auto& [text, written] : cases) {
    ScriptExpandTemplateEnd(script, text);
    EXPECT_EQ(Take(), written) << text;
  }
}

TEST_F(ScriptWriter, KeepsTheLastLinePending) {
  def.sql_continue = '&';
  ScriptLineBuffer line;
  // Only "one" is written here, with the continuation mark; "two" waits in the buffer, so that a
  // delimiter can still be added to it.
  ScriptExpandTemplate(script, "one\r\ntwo", line);
  ScriptExpandTemplate(script, "%NONE%", line);
  EXPECT_EQ(line, "two");
  ScriptAppendDelimiter(def, line);
  ScriptExpandTemplate(script, "three", line);
  // "three four" would fill all ten characters of the width, so "four" goes to an indented line of
  // its own.
  ScriptAppendWrapped(script, line, " four", {.width = 10, .indent = 1});
  ScriptEndStatement(script, line, BlankLine::kNone);
  EXPECT_EQ(Take(), "one &\ntwo, &\nthree &\n  four;\n");
}

}  // namespace
