// The rich export, imported and generated for the servers that the tests have.
#include "support/servers.h"

#include <gmock/gmock.h>

#include "cdm/erx/conceptual.h"
#include "cdm/erx/import.h"
#include "cdm/erx/rich_export.h"
#include "cdm/objects.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "diagram/container.h"
#include "pdm/dbms/change_dbms.h"
#include "pdm/rules/model_check.h"
#include "pdm/rules/rules.h"
#include "support/creation_script.h"
#include "support/files.h"
#include "support/messages.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;

// The parameter is the server; it selects both the test database and the definition file, so the
// script is written in the dialect of the server that runs it.
class RichExportOnServer : public testing::TestWithParam<Server> {};

ON_EACH_SERVER(RichExportOnServer);

// Goes the whole way from the export to the server's own catalogue: import, change of DBMS, model
// check, script, run. The result is judged by what the server reports, not by the text of the
// script.
TEST_P(RichExportOnServer, MakesEveryTableKeyAndReference) {
  const TestDatabase database(GetParam());
  PdmRulesInit();
  CapturedMessages messages;
  std::optional<ErxImported> imported = ErxImportBytes({}, RichExport());
  ASSERT_TRUE(imported);
  ModelRecord& model = *imported->model;
  std::optional<DbmsDef> def = DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
  ASSERT_TRUE(def);
  // The definition is moved into the model, so def holds nothing usable afterwards.
  ASSERT_TRUE(PdmConvertToDbms(model, std::move(*def)));
  EXPECT_TRUE(PdmCheckModel({}, model)) << testing::PrintToString(messages.Lines());
  GenRun run({}, model);
  // A bare file name here; the script is then picked up from the scratch directory under the same
  // name.
  run.options.script_file = "crebas.sql";
  ASSERT_TRUE(GenCreationScript(run));
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));

  const Catalogue catalogue = database.ReadCatalogue();
  EXPECT_THAT(catalogue.tables, testing::ElementsAreArray(kRichExportTables));
  EXPECT_THAT(catalogue.keys, testing::ElementsAreArray(kRichExportKeys));
  EXPECT_EQ(catalogue.joins.size(), 6u) << testing::PrintToString(catalogue.joins);
}

// Its attributes have neither domain nor type; the columns take the default type of the DBMS.
TEST_P(RichExportOnServer, AnExportWithoutTypesGivesScriptsThatTheServerTakes) {
  // One database for each route, because both create the same tables and would collide in one.
  const TestDatabase into_physical(GetParam());
  const TestDatabase through_conceptual(GetParam());
  PdmRulesInit();
  CtlRegisterClasses();
  MsgTextRegisterClass();
  CdmSymbolClassesRegister();
  const std::string bytes = ReadBytes(SourcePath("tests/cdm/erx/oracle7.erx"));
  // Read anew for each route, since the first conversion moves its definition away.
  const auto definition = [this] {
    return DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
  };
  // An assertion that fails in here leaves just the lambda, so the calls are wrapped in
  // ASSERT_NO_FATAL_FAILURE to stop the test as well.
  const auto create = [](const TestDatabase& database, ModelRecord& model) {
    ASSERT_NO_FATAL_FAILURE(RunCreationScript(database, model));
    EXPECT_EQ(database.ReadCatalogue().tables.size(), 2u);
  };

  std::optional<ErxImported> imported = ErxImportBytes({}, bytes);
  ASSERT_TRUE(imported);
  std::optional<DbmsDef> def = definition();
  ASSERT_TRUE(def);
  ASSERT_TRUE(PdmConvertToDbms(*imported->model, std::move(*def)));
  ASSERT_NO_FATAL_FAILURE(create(into_physical, *imported->model));

  std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  // Model and diagram point at each other. The diagram is declared after the model and so
  // destroyed before it.
  const std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
  cdm->diagram = diagram.get();
  diagram->model = cdm.get();
  ASSERT_TRUE(ErxImportCdmBytes({}, bytes, *cdm));
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  def = definition();
  ASSERT_TRUE(def);
  // The physical model needs its DBMS before the generation, as the columns without a type take
  // the default one from it.
  ModelSetDbmsDef(*pdm, std::move(*def));
  ASSERT_TRUE(CdmToPdmGenerate({}, *cdm, *pdm));
  ASSERT_NO_FATAL_FAILURE(create(through_conceptual, *pdm));
}

}  // namespace
