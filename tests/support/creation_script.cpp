/*
 * Checks the model, generates its creation script as crebas.sql and runs that file; a failed check
 * still lets generation go on, while a failed generation stops before the database is used.
 */
#include "support/creation_script.h"

#include <gmock/gmock.h>

#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "pdm/rules/model_check.h"
#include "support/files.h"
#include "support/messages.h"

void RunCreationScript(const TestDatabase& database, ModelRecord& model) {
  CapturedMessages messages;
  EXPECT_TRUE(PdmCheckModel({}, model)) << testing::PrintToString(messages.Lines());
  GenRun run({}, model);
  run.options.script_file = "crebas.sql";
  ASSERT_TRUE(GenCreationScript(run));
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));
}
