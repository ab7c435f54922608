// Physical models generated from conceptual ones, and their scripts run on the servers.
#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "cdm/file.h"
#include "cdm/from_pdm.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "model/file/drawn_model.h"
#include "model/file/model_file.h"
#include "model/file/regenerate.h"
#include "pdm/rules/rules.h"
#include "support/creation_script.h"
#include "support/files.h"
#include "support/servers.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

class CdmToPdmOnServer : public testing::TestWithParam<Server> {
 protected:
  // Opening a conceptual model says in the Messages window what it converted.
  void SetUp() override {
    PdmRulesInit();
    CtlRegisterClasses();
    MsgTextRegisterClass();
  }

  std::unique_ptr<ModelRecord> NewPdm() {
    std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
    std::optional<DbmsDef> def = DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
    EXPECT_TRUE(def);
    if (def) ModelSetDbmsDef(*pdm, std::move(*def));
    return pdm;
  }
};

ON_EACH_SERVER(CdmToPdmOnServer);

TEST_P(CdmToPdmOnServer, AssociationsWithoutNamesGiveReferencesThatTheDatabaseTakes) {
  const TestDatabase database(GetParam());
  CdmBuilder m;
  CdmEntity& customer = m.Entity("CUSTOMER", {"!CUSTOMER_ID", "NAME"});
  CdmEntity& order = m.Entity("ORDERS", {"!ORDER_ID"});
  CdmEntity& item = m.Entity("ITEM", {"!ITEM_ID"});
  CdmEntity& card = m.Entity("CARD", {"!CARD_ID"});
  struct Nameless {
    CdmEntity& one;
    const char* one_side;
    CdmEntity& other;
    const char* other_side;
  };
  // One to many, one to many optional, one to one, and many to many.
  for (const Nameless& c : {Nameless{customer, "0n", order, "11"},
                            {order, "0n", item, "01"},
                            {customer, "01", card, "11"},
                            {customer, "0n", item, "0n"}}) {
    CdmAssociation& association = m.Association("");
    association.SetName("");
    m.Link(c.one, association, c.one_side);
    m.Link(c.other, association, c.other_side);
  }
  // As a file holds them: opening makes relationships of the associations of two entities.
  m.model.file_path = ScratchPath("nameless.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  ASSERT_TRUE(CdmFileRead({}, *cdm, m.model.file_path));

  std::unique_ptr<ModelRecord> pdm = NewPdm();
  ASSERT_TRUE(CdmToPdmGenerate({}, *cdm, *pdm));
  for (const DictReference* reference : ReferencesOf(*pdm)) {
    EXPECT_NE(reference->Name(), "");
    EXPECT_NE(reference->Code(), "");
  }
  ASSERT_NO_FATAL_FAILURE(RunCreationScript(database, *pdm));

  const Catalogue catalogue = database.ReadCatalogue();
  EXPECT_EQ(catalogue.tables.size(), 5u) << testing::PrintToString(catalogue.tables);
  EXPECT_EQ(catalogue.joins.size(), 6u) << testing::PrintToString(catalogue.joins);
}

// The example, made conceptual, saved, reopened and generated back into itself and into a new
// model: both scripts make the example's tables and references.
TEST_P(CdmToPdmOnServer, TheExampleComesBackWholeIntoItselfAndIntoANewModel) {
  const TestDatabase into_example(GetParam());
  const TestDatabase into_new(GetParam());
  const std::string example = WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm")));
  // Only what the diagram shows becomes conceptual.
  DrawnModel shop;
  ASSERT_TRUE(ModelFileOpen({}, shop.model, example));
  CdmSymbolClassesRegister();
  std::unique_ptr<ModelRecord> made = CdmNewModel();
  const std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
  made->diagram = diagram.get();
  diagram->model = made.get();
  CdmFromPdmFill(shop.model, *made);
  made->file_path = ScratchPath("shop.mcd");
  ASSERT_TRUE(CdmFileWrite({}, *made));
  std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  ASSERT_TRUE(CdmFileRead({}, *cdm, made->file_path));

  for (const TestDatabase* database : {&into_example, &into_new}) {
    std::unique_ptr<ModelRecord> pdm = NewPdm();
    ASSERT_TRUE(CdmToPdmGenerate({}, *cdm, *pdm));
    if (database == &into_example) {
      ASSERT_TRUE(MergeRegeneratedFile({}, *pdm, example, Preserve::kObjects));
    }
    EXPECT_EQ(TablesOf(*pdm).size(), TablesOf(shop.model).size());
    EXPECT_EQ(ReferencesOf(*pdm).size(), ReferencesOf(shop.model).size());
    ASSERT_NO_FATAL_FAILURE(RunCreationScript(*database, *pdm));
    const Catalogue catalogue = database->ReadCatalogue();
    EXPECT_EQ(catalogue.tables.size(), TablesOf(shop.model).size());
    EXPECT_EQ(catalogue.joins.size(), ReferencesOf(shop.model).size());
  }
}

}  // namespace
