// What a generated script holds must be what its client reads, whatever a text brought into it: a
// statement that reads otherwise is neither written nor run, and the error names its object.
#include "dbms/gen/script_check.h"

#include <gmock/gmock.h>

#include <array>

#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_run.h"
#include "platform/files.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "support/shop_model.h"

namespace {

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
