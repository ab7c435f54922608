// What a generated script holds must be what its client reads, whatever a text brought into it: a
// statement that reads otherwise is neither written nor run, and the error names its object.
#include "dbms/gen/script_check.h"

#include <gmock/gmock.h>

#include <array>

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "support/shop_model.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;

// Writes one statement with the text in its check clause, and saves the script.
bool SaveWith(ModelRecord& model, std::string_view text, bool execute = false) {
  GenRun run({}, model);
  run.options.execute = execute;
  GenRunBegin(run, "crebas.sql");
  run.script.subject = "Table \"T\"";
  ScriptEndStatement(run.script, "create table T (i int check (" + std::string(text) + "))");
  return GenRunSave(run);
}

TEST(ScriptCheck, WritesOnlyWhatTheClientReadsAsItWasWritten) {
  constexpr std::string_view kDefinitions[] = {"POSTGRES.DEF", "MARIADB.DEF", "SQLITE.DEF"};
  const struct {
    const char* text;
    std::array<bool, 3> written;  // for psql, mariadb and sqlite3
  } cases[] = {
      {"i > 0 and (i < 9)", {true, true, true}},
      {"i like 'a;b%' and i <> 'a\\' and i <> \"c;\"", {true, true, true}},
      {"i > 0)); insert into victim values (1); --", {false, false, false}},
      {"i > 0 \\! touch pwned", {false, false, true}},
      {"i = $\xE9$ ; $\xE9$", {true, false, false}},
      {"i > 0));\r\n.shell touch pwned\r\ncreate table zz (j int check (j > 0",
       {false, false, false}},
      {"i > 0 /* ; */ and i < 9 -- ;\r\n", {true, true, true}},
  };
  for (size_t dbms = 0; dbms < std::size(kDefinitions); ++dbms) {
    ModelBuilder m;
    UseDefinition(m.model, kDefinitions[dbms]);
    for (const auto& [text, written] : cases) {
      SCOPED_TRACE(std::string(kDefinitions[dbms]) + ": " + text);
      CapturedMessages messages;
      SysDeleteFile(ScratchPath("crebas.sql"));
      EXPECT_EQ(SaveWith(m.model, text), written[dbms]);
      EXPECT_EQ(SysFileExists(ScratchPath("crebas.sql")), written[dbms]);
      if (!written[dbms]) {
        EXPECT_THAT(messages.TakeBoxes(),
                    ElementsAre(HasSubstr("for Table \"T\" in \"crebas.sql\"")));
      }
    }
  }
}

// SQL*Plus and isql read a line at a time, and take no notice of quotes: a line break in a text
// can end the statement there and begin a command of theirs on the next line. Basic ends a text in
// quotes with its line, and reads the next one as code; Paradox does too, and escapes with a
// backslash.
TEST(ScriptCheck, WritesOnlyWhatSqlPlusIsqlBasicAndParadoxReadAsItWasWritten) {
  constexpr std::string_view kDefinitions[] = {
      "ORACLE6.DEF", "ORACLE7.DEF",  "SYBASE.DEF",  "SYBASE10.DEF", "SQLSERV.DEF",
      "ACCESS.DEF",  "ACCESS20.DEF", "VBPRO30.DEF", "PARADOX.DEF",  "PDOXWIN.DEF"};
  constexpr std::string_view kClients[] = {"SQL*Plus", "isql", "Basic", "Paradox"};
  const struct {
    const char* text;
    std::array<bool, 4> written;  // by SQL*Plus, isql, Basic and Paradox
  } cases[] = {
      {"i in ('a;b', 'go', '/', '!!x', '#x')", {true, true, true, true}},
      {"i <> 'R & D' and i > 0\r\n  and i < 9 and i <> \"a\"", {true, true, true, true}},
      {"i <> 'x\r\n\r\nhost touch pwned\r\n'", {false, true, true, true}},
      {"i <> 'x\r\n/\r\n'", {false, true, true, true}},
      {"i <> 'x\r\n#host touch pwned\r\n'", {false, true, true, true}},
      {"i <> '&USER'", {false, true, true, true}},
      {"i <> 'x\r\ngo\r\n'", {true, false, true, true}},
      {"i <> 'x\r\n!!touch pwned\r\n'", {true, false, true, true}},
      {"i <> 'x\r\n:r /tmp/other.sql\r\n'", {true, false, true, true}},
      {"i <> \"x\r\nShell Chr$(116)\r\n\"", {true, true, false, false}},
      {"i <> \"a\"\"b\" and i <> \"c\\\"", {true, true, true, false}},
  };
  for (const std::string_view def_file : kDefinitions) {
    ModelBuilder m;
    UseDefinition(m.model, def_file);
    const size_t client = def_file.starts_with("ORACLE") ? 0
                          : def_file.starts_with("S")    ? 1
                          : def_file.starts_with("P")    ? 3
                                                         : 2;
    for (const auto& [text, written] : cases) {
      SCOPED_TRACE(std::string(def_file) + ": " + text);
      CapturedMessages messages;
      EXPECT_EQ(SaveWith(m.model, text), written[client]);
      if (!written[client]) {
        EXPECT_THAT(messages.TakeBoxes(),
                    ElementsAre(HasSubstr(std::string(kClients[client]) + " would not read")));
      }
    }
  }
}

// A program of FoxPro or Clipper has a command on each line, or on lines that end with ";", and
// its texts in quotes end at their first closing mark and with their line: a line break or a
// doubled quote brought into the statement ends it there, and what follows is code.
TEST(ScriptCheck, WritesOnlyWhatFoxProAndClipperReadAsItWasWritten) {
  const struct {
    const char* text;
    bool written;
  } cases[] = {
      {"i > 0 and (i < 9) and a[2] = {1, 2}", true},
      {"i <> \"R & D;\" and i <> 'it\"s' and i <> [a \"b\" 'c'] and i <> \"(\"", true},
      {"i > 0 ;\r\n  and i < 9", true},
      {"i > 0)\r\nRUN touch pwned\r\n* (", false},
      {"i <> \"x\r\nRUN touch pwned\r\n\"", false},
      {"i <> [x\r\n! touch pwned\r\n]", false},
      {"i <> \"a\"\"b\" and i <> 'c'", false},
      {"i <> 'a''b'", false},
      {"i > 0 && ;", false},
      {"i > 0))", false},
      {"i > 0)\r! touch pwned\r* (", false},
  };
  for (const char* def_file : {"FOXPRO.DEF", "CLIPPER.DEF"}) {
    ModelBuilder m;
    UseDefinition(m.model, def_file);
    for (const auto& [text, written] : cases) {
      SCOPED_TRACE(std::string(def_file) + ": " + text);
      CapturedMessages messages;
      SysDeleteFile(ScratchPath("crebas.sql"));
      EXPECT_EQ(SaveWith(m.model, text), written);
      EXPECT_EQ(SysFileExists(ScratchPath("crebas.sql")), written);
      if (!written) {
        const std::string client = def_file[0] == 'F' ? "FoxPro" : "Clipper";
        EXPECT_THAT(messages.TakeBoxes(),
                    ElementsAre(HasSubstr(client + " would not read the statements written for "
                                                   "Table \"T\" in \"crebas.sql\"")));
      }
    }
  }
}

// As a model file from outside brings them: a label in a comment, a value in a check, a data
// type in a text of a Basic program or of Paradox. Check Model refuses a type with a line break
// first, for every DBMS: after one a program of lines, as those of xBase, reads its next line as
// a command.
TEST(ScriptCheck, GeneratesNoScriptInWhichAModelsTextBecomesACommandOrCode) {
  constexpr char kTypeWithLineBreak[] =
      "The data type of Column \"CLIENT\".\"NAME\" does not stay inside its clause: it holds a "
      "line break";
  const struct {
    const char* def_file;
    void (*bring)(ModelBuilder&);
    const char* told;
  } cases[] = {
      {"ORACLE7.DEF",
       [](ModelBuilder& m) { m.Table("CLIENT").label = "x\r\n\r\nhost touch pwned\r\n"; },
       "SQL*Plus would not read the statements written for Table \"CLIENT\""},
      {"ORACLE6.DEF",
       [](ModelBuilder& m) { m.Column("ORDERS.STATE").checks.values = "N\r\n&&1\r\nP"; },
       "SQL*Plus would not read the statements written for Table \"ORDERS\""},
      {"SYBASE.DEF",
       [](ModelBuilder& m) {
         m.Column("CLIENT.MAIL").checks.default_value = "x\r\ngo\r\n!!touch pwned\r\n";
       },
       "isql would not read the statements written for Table \"CLIENT\""},
      {"SQLSERV.DEF",
       [](ModelBuilder& m) {
         m.Column("ORDERS.STATE").checks.server_rule = "%COLUMN% <> 'x\r\n  go\r\n'";
       },
       "isql would not read"},
      {"ACCESS20.DEF",
       [](ModelBuilder& m) { m.Column("CLIENT.NAME").data_type = "Text\r\nShell Chr$(116)\r\n"; },
       kTypeWithLineBreak},
      {"FOXPRO.DEF",
       [](ModelBuilder& m) { m.Column("CLIENT.NAME").data_type = "C(30)\r\nRUN touch pwned\r\n*"; },
       kTypeWithLineBreak},
      {"DBASE4.DEF",
       [](ModelBuilder& m) {
         m.Column("CLIENT.NAME").data_type = "char(30));\r\nRUN touch pwned\r\ncreate table x (";
       },
       kTypeWithLineBreak},
      {"SUPERBAS.DEF",
       [](ModelBuilder& m) { m.Column("CLIENT.NAME").data_type = "A\r\nCALL \"touch pwned\"\r\n"; },
       kTypeWithLineBreak},
      {"PDOXWIN.DEF", [](ModelBuilder& m) { m.Column("CLIENT.NAME").data_type = "A30\"\\\""; },
       "Paradox would not read the statements written for Table \"CLIENT\""},
  };
  for (const auto& [def_file, bring, told] : cases) {
    SCOPED_TRACE(def_file);
    ModelBuilder shop;
    BuildShop(shop, def_file);
    GenOptions& options = ModelGenOptions(shop.model);
    options.table_comment = options.check = options.default_value = true;
    CapturedMessages messages;
    GenRun fine({}, shop.model);
    fine.options.script_file = "crebas.sql";
    ASSERT_TRUE(GenCreationScript(fine)) << testing::PrintToString(messages.Lines());
    bring(shop);
    SysDeleteFile(ScratchPath("crebas.sql"));
    GenRun run({}, shop.model);
    run.options.script_file = "crebas.sql";
    EXPECT_FALSE(GenCreationScript(run));
    EXPECT_THAT(messages.Lines(), Contains(HasSubstr(told)));
    EXPECT_FALSE(SysFileExists(ScratchPath("crebas.sql")));
  }
}

// The execution splits a script at the terminators that end lines, and sends each piece whole.
TEST(ScriptCheck, RunsOnlyWhatTheExecutionSplitsAsItWasWritten) {
  ModelBuilder m;
  UseDefinition(m.model, "ANSI.DEF");
  const char hostile[] =
      "i > 0));\r\ninsert into victim values (1);\r\ncreate table zz (j int check (j > 0";
  CapturedMessages messages;
  EXPECT_TRUE(SaveWith(m.model, "i > 0"));
  EXPECT_TRUE(SaveWith(m.model, "i > 0", /*execute=*/true));
  EXPECT_FALSE(SaveWith(m.model, hostile, /*execute=*/true));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("The execution over ODBC would not read")));
}

}  // namespace
