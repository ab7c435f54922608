// The rich export, imported and generated for the servers that the tests have.
#include "support/servers.h"

#include <gmock/gmock.h>

#include "cdm/erx/import.h"
#include "cdm/erx/rich_export.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/rules/model_check.h"
#include "pdm/rules/rules.h"
#include "support/files.h"
#include "support/messages.h"

namespace {

using testing::ElementsAre;

class RichExportOnServer : public testing::TestWithParam<Server> {};

ON_EACH_SERVER(RichExportOnServer);

TEST_P(RichExportOnServer, MakesEveryTableKeyAndReference) {
  const TestDatabase database(GetParam());
  PdmRulesInit();
  CapturedMessages messages;
  std::optional<ErxImported> imported = ErxImportBytes({}, RichExport());
  ASSERT_TRUE(imported);
  ModelRecord& model = *imported->model;
  std::optional<DbmsDef> def = DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
  ASSERT_TRUE(def);
  ASSERT_TRUE(PdmConvertToDbms(model, std::move(*def)));
  EXPECT_TRUE(PdmCheckModel({}, model)) << testing::PrintToString(messages.Lines());
  GenRun run({}, model);
  run.options.script_file = "crebas.sql";
  ASSERT_TRUE(GenCreationScript(run));
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));

  const Catalogue catalogue = database.ReadCatalogue();
  EXPECT_THAT(catalogue.tables, testing::ElementsAreArray(kRichExportTables));
  EXPECT_THAT(catalogue.keys, testing::ElementsAreArray(kRichExportKeys));
  EXPECT_EQ(catalogue.joins.size(), 6u) << testing::PrintToString(catalogue.joins);
}

}  // namespace
