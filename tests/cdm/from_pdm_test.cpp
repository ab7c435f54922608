#include "cdm/from_pdm.h"

#include <gmock/gmock.h>

#include <set>

#include "cdm/objects.h"
#include "cdm/to_pdm.h"
#include "cdm/window.h"
#include "dbms/def/model_dbms.h"
#include "support/files.h"
#include "support/model_builder.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(CdmFromPdmTable, IsAnAssociationOnlyWhenItsKeyIsMadeOfTwoParentsKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> link_columns;
    bool referenced;
    ObjClass source_class;
    bool entity;
  };
  const Case cases[] = {
      {"two foreign keys make the key", {"A_ID INTEGER pk", "B_ID INTEGER pk"}, false, {}, false},
      {"a column besides", {"A_ID INTEGER pk", "B_ID INTEGER pk", "QTY"}, false, {}, false},
      {"referenced by another", {"A_ID INTEGER pk", "B_ID INTEGER pk"}, true, {}, true},
      {"a key column of its own",
       {"A_ID INTEGER pk", "B_ID INTEGER", "N INTEGER pk"},
       false,
       {},
       true},
      {"generated from an association",
       {"A_ID INTEGER pk", "B_ID INTEGER pk", "N INTEGER pk"},
       true,
       cdm_class::kAssociation,
       false},
      {"generated from an entity",
       {"A_ID INTEGER pk", "B_ID INTEGER pk"},
       false,
       cdm_class::kEntity,
       true},
  };
  for (const Case& c : cases) {
    ModelBuilder m;
    m.Table("A", {"A_ID INTEGER pk"});
    m.Table("B", {"B_ID INTEGER pk"});
    DictTable& link = m.Table("LINK", c.link_columns);
    link.source_class = c.source_class;
    m.Reference("A", "LINK", {"A_ID=A_ID"});
    m.Reference("B", "LINK", {"B_ID=B_ID"});
    if (c.referenced) {
      m.Table("OTHER", {"O INTEGER pk", "A_ID INTEGER", "B_ID INTEGER"});
      m.Reference("LINK", "OTHER", {"A_ID=A_ID", "B_ID=B_ID"});
    }
    EXPECT_EQ(CdmFromPdmTableIsEntity(link), c.entity) << c.what;
    EXPECT_TRUE(CdmFromPdmTableIsEntity(m.Table("A"))) << c.what;
  }
}

// "PARENT>CHILD" for each reference.
std::multiset<std::string> ReferenceTexts(const ModelRecord& model) {
  std::multiset<std::string> texts;
  for (const DictReference* reference : ReferencesOf(model)) {
    texts.insert(reference->Parent().Code() + ">" + reference->Child().Code());
  }
  return texts;
}

// Each table with its primary key.
std::set<std::string> KeyTexts(const ModelRecord& model) {
  std::set<std::string> texts;
  for (const DictTable* table : TablesOf(model)) {
    std::set<std::string> key;
    for (const DictColumn* column : PrimaryKeyOf(*table)) key.insert(column->Code());
    std::string text = table->Code() + ":";
    for (const std::string& code : key) text += " " + code;
    texts.insert(text);
  }
  return texts;
}

using CdmFromPdm = ModelWindowTest;

TEST_F(CdmFromPdm, TheShopExampleComesBackFromItsConceptualModel) {
  ModelRecord& shop = OpenModel(SourcePath("examples/shop.pdm"));
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  CdmEditor* editor = CdmWindowData(app.Document().window());
  ASSERT_NE(editor, nullptr);
  ModelRecord& cdm = *editor->model;
  EXPECT_EQ(cdm.Code(), shop.Code());
  EXPECT_FALSE(CdmEntitiesOf(cdm).empty());
  for (const CdmEntity* entity : CdmEntitiesOf(cdm)) {
    EXPECT_NE(entity->main_symbol.Get(), nullptr) << entity->Code();
  }
  for (const CdmLink* link : ModelListOfClass<CdmLink>(cdm)) {
    EXPECT_NE(link->main_symbol.Get(), nullptr);
  }
  // A link table that holds nothing but the keys of two others, if the example has one.
  for (const DictTable* table : TablesOf(shop)) {
    if (CdmFromPdmTableIsEntity(*table)) continue;
    EXPECT_NE(ModelFindByCode<CdmAssociation>(cdm, table->Code()), nullptr) << table->Code();
  }

  app.Run([&] {
    std::unique_ptr<ModelRecord> again = DictNewPdmModel();
    ModelSetDbmsDef(*again, ModelDbmsDef(shop));
    ASSERT_TRUE(CdmToPdmGenerate({}, cdm, *again));
    EXPECT_EQ(KeyTexts(*again), KeyTexts(shop));
    EXPECT_EQ(ReferenceTexts(*again), ReferenceTexts(shop));
  });
}

}  // namespace
