// The rich export imported into a conceptual model, and the physical model generated from it.
#include "cdm/erx/conceptual.h"

#include <gmock/gmock.h>

#include "cdm/objects.h"
#include "cdm/to_pdm.h"
#include "cdm/window.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "diagram/container.h"
#include "diagram/group.h"
#include "foundation/list.h"
#include "foundation/text.h"
#include "model/model.h"
#include "platform/mdi.h"
#include "support/driver.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/servers.h"
#include "ui/frame.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

std::string RichExport() { return ReadBytes(SourcePath("tests/cdm/erx/rich.erx")); }

CdmRelationship* RelationshipNamed(const ModelRecord& model, std::string_view name) {
  for (CdmRelationship* relationship : ModelListOfClass<CdmRelationship>(model)) {
    if (relationship->Name() == name) return relationship;
  }
  return nullptr;
}

class CdmImport : public testing::Test {
 protected:
  CapturedMessages messages;
  std::unique_ptr<ModelRecord> model = CdmNewModel();
};

TEST_F(CdmImport, ASubtypeCategoryGivesOneInheritanceAndNoRelationship) {
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *model));
  const PtrList<CdmInheritance> inheritances = ModelListOfClass<CdmInheritance>(*model);
  ASSERT_THAT(inheritances, SizeIs(1));
  const CdmInheritance& inheritance = *inheritances.front();
  EXPECT_EQ(inheritance.Name(), "PARTY_KIND");
  EXPECT_EQ(inheritance.Parent()->Name(), "PARTY");
  ASSERT_NE(inheritance.Root(), nullptr);
  std::vector<std::string> children;
  for (const CdmInheritanceLink* link : CdmChildLinksOf(inheritance)) {
    children.push_back(link->Child()->Name());
  }
  EXPECT_THAT(children, ElementsAre("PERSON", "COMPANY"));
  // 301 to 304; the category rows make none, and 399 names an unknown entity.
  EXPECT_THAT(ModelListOfClass<CdmRelationship>(*model), SizeIs(4));
  for (const DictObject* object : ModelListAll(*model)) {
    EXPECT_EQ(object->id, object->persistent_id);
  }
}

TEST_F(CdmImport, RelationshipEndsFollowTheirType) {
  ASSERT_TRUE(ErxImportCdmBytes(
      {}, StrReplaceAll(RichExport(), "1,304,\"RT_NI\"", "1,304,\"RT_MM\""), *model));
  const CdmRelationship* holds = RelationshipNamed(*model, "holds");
  ASSERT_NE(holds, nullptr);
  EXPECT_TRUE(holds->relative);
  EXPECT_TRUE(holds->mandatory2);
  EXPECT_FALSE(holds->many2);
  const CdmRelationship* places = RelationshipNamed(*model, "places");
  ASSERT_NE(places, nullptr);
  EXPECT_FALSE(places->relative);
  EXPECT_FALSE(places->mandatory2);
  const CdmRelationship* manages = RelationshipNamed(*model, "manages");
  ASSERT_NE(manages, nullptr);
  EXPECT_TRUE(manages->many1 && manages->many2);
  EXPECT_FALSE(manages->mandatory1 || manages->mandatory2 || manages->relative);
}

std::vector<std::string> AttributeTexts(const ModelRecord& model, std::string_view entity) {
  std::vector<std::string> texts;
  for (const CdmEntityAttr* attribute :
       CdmAttributesOf(*ModelFindByCode<CdmEntity>(model, entity))) {
    texts.push_back((attribute->identifier ? "*" : "") + attribute->DataItem()->Code());
  }
  return texts;
}

TEST_F(CdmImport, OwnAttributesOnlyMakeDataItems) {
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *model));
  EXPECT_THAT(AttributeTexts(*model, "SHOP_ORDERS"), ElementsAre("*ORDER_ID", "ORDER_DATE"));
  EXPECT_THAT(AttributeTexts(*model, "ORDER_LINE"), ElementsAre("QUANTITY"));
}

TEST_F(CdmImport, AFailureGivesEveryObjectItsOwnIdBack) {
  std::string bytes = RichExport();
  bytes.replace(bytes.find("ERWIN_EAU"), 9, "ERWIN_XXX");
  EXPECT_FALSE(ErxImportCdmBytes({}, bytes, *model));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("An error occurred during the import")));
  EXPECT_FALSE(CdmEntitiesOf(*model).empty());
  for (const DictObject* object : ModelListAll(*model)) {
    EXPECT_EQ(object->id, object->persistent_id);
  }
}

using CdmImportWindow = AppTest;

TEST_F(CdmImportWindow, FillsTheEmptyWindowAndDrawsTheDiagram) {
  app.Start();
  app.Menu("File", "New CDM");
  const Window window = app.Document().window();
  // The category, at 100, 50, and the line from its supertype.
  const std::string path = WriteScratch(
      "drawn.erx", StrReplaceAll(RichExport(), "1,1,306,\"RT_SC\"",
                                 "1,1,201,\"ST_CS\",1,0,100,50,0,0,1,-1,-1,-1,1,-1,\"\",\"\"\r\n"
                                 "1,1,305,\"RT_SC\",1,0,0,0,0,0,1,-1,-1,-1,1,-1,\"\",\"\"\r\n"
                                 "1,1,306,\"RT_SC\""));
  app.Menu("File", "Import ...").ChooseFile(path);
  ASSERT_EQ(app.Document().window(), window);
  app.Run([&] {
    const ModelRecord& model = *CdmWindowData(window)->model;
    for (const CdmEntity* entity : CdmEntitiesOf(model)) {
      EXPECT_NE(entity->main_symbol.Get(), nullptr) << entity->Name();
    }
    const CdmInheritance& inheritance = *ModelListOfClass<CdmInheritance>(model).front();
    ASSERT_NE(inheritance.main_symbol.Get(), nullptr);
    const GeoRect rect = GeoRectNormalize(inheritance.main_symbol->rect);
    EXPECT_EQ(rect.x1, 1700);
    EXPECT_EQ(rect.y2, -850) << "the top edge";
    EXPECT_NE(inheritance.Root()->main_symbol.Get(), nullptr);
    for (const CdmInheritanceLink* link : CdmChildLinksOf(inheritance)) {
      EXPECT_NE(link->main_symbol.Get(), nullptr);
    }
    EXPECT_NE(RelationshipNamed(model, "holds")->main_symbol.Get(), nullptr);
  });
}

TEST_F(CdmImportWindow, AFailedImportLeavesNothingInAnyWindow) {
  std::string bytes = RichExport();
  bytes.replace(bytes.find("ERWIN_EAU"), 9, "ERWIN_XXX");
  const std::string path = WriteScratch("broken.erx", bytes);
  app.Start();
  app.Menu("File", "New CDM");
  const Window window = app.Document().window();
  app.Menu("File", "Import ...").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("An error occurred during the import"));
  app.Run([&] {
    const ModelRecord& model = *CdmWindowData(window)->model;
    EXPECT_THAT(ModelListAll(model), IsEmpty());
    EXPECT_FALSE(ModelIsModified(model));
    EXPECT_EQ(GobjGroupCount(*model.diagram.Get()), 0);
  });

  app.Menu("File", "Import ...").ChooseFile(WriteScratch("good.erx", RichExport()));
  app.Menu("File", "Import ...").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("An error occurred during the import"));
  app.Run([&] { EXPECT_EQ(ListCount(MdiChildren(MdiGetClient())), 1); });
}

class RichConceptualOnServer : public testing::TestWithParam<Server> {};

ON_EACH_SERVER(RichConceptualOnServer);

TEST_P(RichConceptualOnServer, GeneratesAPhysicalModelThatRuns) {
  const TestDatabase database(GetParam());
  CapturedMessages messages;
  std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *cdm));
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  std::optional<DbmsDef> def = DbmsDefRead({}, DbmsDefPathOf(DefinitionFileOf(GetParam())));
  ASSERT_TRUE(def);
  ModelSetDbmsDef(*pdm, std::move(*def));
  ASSERT_TRUE(CdmToPdmGenerate({}, *cdm, *pdm)) << testing::PrintToString(messages.Lines());
  GenRun run({}, *pdm);
  run.options.script_file = "crebas.sql";
  ASSERT_TRUE(GenCreationScript(run)) << testing::PrintToString(messages.Lines());
  ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql")));

  const Catalogue catalogue = database.ReadCatalogue();
  // The same tables and keys as the import into a physical model.
  EXPECT_THAT(catalogue.tables, ElementsAre("company", "customer", "employee", "order_line",
                                            "party", "person", "product", "shop_orders"));
  EXPECT_THAT(catalogue.keys,
              ElementsAre("company(party_id)", "customer(customer_id)", "employee(employee_id)",
                          "order_line(order_id,product_id)", "party(party_id)", "person(party_id)",
                          "product(product_id)", "shop_orders(order_id)"));
  EXPECT_THAT(catalogue.joins, ElementsAre("company(party_id) -> party(party_id)",
                                           "employee(emp_employee_id) -> employee(employee_id)",
                                           "order_line(order_id) -> shop_orders(order_id)",
                                           "order_line(product_id) -> product(product_id)",
                                           "person(party_id) -> party(party_id)",
                                           "shop_orders(customer_id) -> customer(customer_id)"));
}

}  // namespace
