// The rich export, imported and generated for the servers that the tests have.
#include "support/servers.h"

#include <gmock/gmock.h>

#include "cdm/erx/import.h"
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
  std::optional<ErxImported> imported =
      ErxImportBytes({}, ReadBytes(SourcePath("tests/cdm/erx/rich.erx")));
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
  EXPECT_THAT(catalogue.tables, ElementsAre("company", "customer", "employee", "order_line",
                                            "party", "person", "product", "shop_orders"));
  EXPECT_THAT(catalogue.keys,
              ElementsAre("company(party_id)", "customer(customer_id)", "employee(employee_id)",
                          "order_line(order_id,product_id)", "party(party_id)", "person(party_id)",
                          "product(product_id)", "shop_orders(order_id)"));
  EXPECT_EQ(catalogue.joins.size(), 6u) << testing::PrintToString(catalogue.joins);
}

}  // namespace
