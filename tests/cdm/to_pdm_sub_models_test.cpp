/*
 * Generates a physical model from a conceptual one whose sub-models show some of its objects, and
 * checks what each physical sub-model lists and where it draws it. The fixture ties two models to
 * their diagrams, joins three entities by two associations, and draws just the entities in the
 * root. A test adds conceptual sub-models, calls Generate, and finds the physical ones in
 * pdm->sub_models in the order in which it added them. The last test goes on to save, merge and
 * reopen, where the ids of the sub-models must stay distinct.
 */
#include "cdm/to_pdm_sub_models.h"

#include <fmt/core.h>
#include <gmock/gmock.h>

#include <set>

#include "cdm/cdm_model.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "dbms/def/model_dbms.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "foundation/file_stream.h"
#include "foundation/switches.h"
#include "foundation/text.h"
#include "model/file/hooks.h"
#include "model/file/model_file.h"
#include "model/file/regenerate.h"
#include "model/file/sub_model_sections.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/symbols.h"
#include "support/files.h"
#include "support/messages.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAre;

// Built with sub-models, since only then does a generation offer them.
class SubBuiltCdmToPdm : public testing::Test {
 protected:
  // The members are already constructed when this body runs, so both models and both diagrams
  // exist before they are tied together and drawn on.
  SubBuiltCdmToPdm() {
    // Symbols measure their texts, so the Messages window of the check opens for real.
    CtlRegisterClasses();
    MsgTextRegisterClass();
    // Both sets of classes are needed: the conceptual ones for what Draw creates, the physical
    // ones for what the generation puts on pdm_diagram.
    CdmSymbolClassesRegister();
    PdmSymRegisterClasses();
    EXPECT_TRUE(CfgSubModels());
    EXPECT_TRUE(ModelLoadDbmsDef({}, *pdm, SourcePath("definitions/SQLITE.DEF")));
    Show(m.model, *cdm_diagram);
    Show(*pdm, *pdm_diagram);
    customer = &m.Entity("CUSTOMER", {"!ID"});
    orders = &m.Entity("ORDERS", {"!NUM"});
    product = &m.Entity("PRODUCT", {"!REF"});
    places = &m.Association("PLACES");
    // An order has exactly one customer, so PLACES becomes a reference and no table. It is the
    // first reference of the physical model, index 0.
    m.Link(*customer, *places, "0n");
    m.Link(*orders, *places, "11");
    buys = &m.Association("BUYS");
    // Many on both sides, so BUYS becomes a table with two references, at index 1 and 2.
    m.Link(*orders, *buys, "0n");
    m.Link(*product, *buys, "1n");
    for (DictObject* object : {static_cast<DictObject*>(customer), static_cast<DictObject*>(orders),
                               static_cast<DictObject*>(product)}) {
      // In the root the entities all sit at the origin and the associations have no symbol. A
      // table placed from the root instead of the sub-model would therefore show up at 0.
      Draw(*cdm_diagram, *object, {0, 0});
    }
  }

  // Ties the two in both directions. The unique_ptr that holds the diagram stays its owner, so it
  // must live as long as the model is used.
  static void Show(ModelRecord& model, GobjContainer& diagram) {
    model.diagram = &diagram;
    diagram.model = &model;
  }

  // Whatever is not an entity is drawn as an association, so no other class of object may be
  // passed.
  static void Draw(GobjContainer& diagram, DictObject& object, GeoPoint at) {
    if (object.Class() == cdm_class::kEntity) {
      CdmAddSymbol(diagram, object, CdmNewEntitySymbol(diagram, at));
    } else {
      CdmAddSymbol(diagram, object, CdmNewAssociationSymbol(diagram, at));
    }
  }

  // A conceptual sub-model that shows the objects at those places.
  ModelRecord& SubModel(const std::string& code,
                        std::initializer_list<std::pair<DictObject*, GeoPoint>> shown) {
    KeptSubModel& kept = SubModelKeep(m.model, CdmNewModel());
    kept.model->SetName(code);
    kept.model->SetCode(code);
    // The list grows with each sub-model, so each gets another id. The generation records it as
    // source_id in the physical sub-model.
    kept.model->persistent_id = 70 + static_cast<int32_t>(m.model.sub_models.size());
    // Must come before the loop, which draws on kept.diagram.
    SubModelCreateDiagram(kept);
    for (const auto& [object, at] : shown) {
      // Belonging to a sub-model and having a symbol in it are separate, so both steps are needed
      // for an object that is shown.
      SubModelAddObject(*kept.model, *object);
      Draw(*kept.diagram, *object, at);
    }
    return *kept.model;
  }

  // A failing ASSERT_TRUE leaves just this helper; the calling test runs on with whatever pdm
  // holds.
  void Generate() { ASSERT_TRUE(CdmToPdmGenerate({}, m.model, *pdm, {.sub_models = true})); }

  // Keeps tables and references and skips other classes, so that the tests can name the exact
  // contents.
  static std::vector<std::string> Members(const ModelRecord& sub_model) {
    std::vector<std::string> codes;
    for (const DictObject* object : ModelListOwn(sub_model)) {
      if (object->Class() == ObjClass::kTable || object->Class() == ObjClass::kReference) {
        codes.push_back(object->Code());
      }
    }
    return codes;
  }

  // Within the rounding of the symbols' sizes.
  static void ExpectNear(GeoPoint drawn, GeoPoint source) {
    EXPECT_NEAR(drawn.x, source.x, 2);
    EXPECT_NEAR(drawn.y, source.y, 2);
  }

  // One object can have a symbol in the root and in several sub-models; the model chooses which is
  // meant. A missing symbol fails the test and gives the origin instead of a null dereference.
  static GeoPoint Center(const DictObject& object, const ModelRecord& model) {
    const SymObject* symbol = ObjFindSymbol(object, model);
    EXPECT_TRUE(symbol) << object.Code();
    return symbol ? SymCenter(*symbol) : GeoPoint{};
  }

  // The table must exist, as the result of the search is dereferenced unchecked.
  DictTable& Table(std::string_view code) const { return *ModelFindByCode<DictTable>(*pdm, code); }

  CapturedMessages messages;
  CdmBuilder m;
  // Each diagram is declared after its model and is therefore destroyed before it.
  std::unique_ptr<GobjContainer> cdm_diagram = GobjContainerCreate();
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  std::unique_ptr<GobjContainer> pdm_diagram = GobjContainerCreate();
  CdmEntity* customer = nullptr;
  CdmEntity* orders = nullptr;
  CdmEntity* product = nullptr;
  CdmAssociation* places = nullptr;
  CdmAssociation* buys = nullptr;
};

// ORDERS is in both sub-models, at 9000, 2000 in one and at the origin in the other, so one table
// needs two separate places.
TEST_F(SubBuiltCdmToPdm, EachSubModelGetsItsTablesAndReferencesWhereItsSymbolsAre) {
  const ModelRecord& sales =
      SubModel("SALES", {{customer, {1000, 2000}}, {orders, {9000, 2000}}, {places, {5000, 2000}}});
  SubModel("STOCK", {{orders, {0, 0}}, {product, {8000, 0}}, {buys, {4000, 3000}}});
  Generate();

  ASSERT_THAT(pdm->sub_models, testing::SizeIs(2));
  ModelRecord& physical_sales = *pdm->sub_models[0];
  EXPECT_EQ(physical_sales.Code(), "SALES");
  EXPECT_EQ(SubModelKept(physical_sales)->source_id, sales.persistent_id);
  EXPECT_EQ(physical_sales.diagram->parent, pdm->diagram.Get());
  EXPECT_THAT(Members(physical_sales),
              UnorderedElementsAre("CUSTOMER", "ORDERS", ReferencesOf(*pdm)[0]->Code()));
  // Where the sub-model shows the source, not where the whole model does.
  ExpectNear(Center(Table("CUSTOMER"), physical_sales), Center(*customer, sales));
  ExpectNear(Center(Table("ORDERS"), physical_sales), Center(*orders, sales));
  // A fixed number, since the root draws ORDERS at 0: the table can have this place from the
  // sub-model alone.
  EXPECT_NEAR(Center(Table("ORDERS"), physical_sales).x, 9000, 5);
  const DictReference& placed = *ReferencesOf(*pdm).front();
  EXPECT_TRUE(ObjFindSymbol(placed, physical_sales));

  const ModelRecord& physical_stock = *pdm->sub_models[1];
  EXPECT_THAT(Members(physical_stock),
              UnorderedElementsAre("ORDERS", "PRODUCT", "BUYS", ReferencesOf(*pdm)[1]->Code(),
                                   ReferencesOf(*pdm)[2]->Code()));
  // The table made of an association stands where the sub-model draws the association.
  EXPECT_NEAR(Center(Table("BUYS"), physical_stock).x, 4000, 5);
  for (const DictReference* reference : {ReferencesOf(*pdm)[1], ReferencesOf(*pdm)[2]}) {
    EXPECT_TRUE(ObjFindSymbol(*reference, physical_stock)) << reference->Code();
  }
}

TEST_F(SubBuiltCdmToPdm, WhatOnlyASubModelShowsIsPlacedThereAndNotInTheRoot) {
  SubModel("STOCK", {{orders, {0, 0}}, {product, {8000, 0}}, {buys, {4000, 3000}}});
  Generate();
  // The root has no symbol of BUYS, so with sub-models generated its table gets none there either,
  // although it belongs to the whole model.
  EXPECT_EQ(ObjFindSymbol(Table("BUYS"), *pdm), nullptr);
  EXPECT_NE(ObjFindSymbol(Table("BUYS"), *pdm->sub_models[0]), nullptr);

  // Without the sub-models the root shows everything.
  std::unique_ptr<ModelRecord> plain = DictNewPdmModel();
  std::unique_ptr<GobjContainer> plain_diagram = GobjContainerCreate();
  Show(*plain, *plain_diagram);
  ModelSetDbmsDef(*plain, ModelDbmsDef(*pdm));
  ASSERT_TRUE(CdmToPdmGenerate({}, m.model, *plain));
  EXPECT_TRUE(plain->sub_models.empty());
  EXPECT_NE(ObjFindSymbol(*ModelFindByCode<DictTable>(*plain, "BUYS"), *plain), nullptr);
}

TEST_F(SubBuiltCdmToPdm, AReferenceRunsThroughItsAssociationWhereTheSubModelDrawsIt) {
  ModelRecord& sales =
      SubModel("SALES", {{customer, {1000, 2000}}, {orders, {9000, 2000}}, {places, {5000, 6000}}});
  GobjContainer& drawn = *sales.diagram.Get();
  // A link symbol needs the symbols of both its ends, which SubModel has already drawn in this
  // diagram.
  for (CdmLink* link : CdmLinksOf(*places)) {
    CdmAddLinkSymbol(drawn, *link,
                     CdmNewLinkSymbol(*link, *ObjFindSymbol(*link->Entity(), sales),
                                      *ObjFindSymbol(*places, sales)));
  }
  Generate();
  const ModelRecord& physical = *pdm->sub_models[0];
  const auto* line = SymAs<LinkObject>(ObjFindSymbol(*ReferencesOf(*pdm).front(), physical));
  ASSERT_TRUE(line);
  EXPECT_EQ(line->from.Get(), ObjFindSymbol(Table("CUSTOMER"), physical));
  // Both tables are at height 2000 and the association at 6000, so a straight line between the
  // tables would miss this point.
  EXPECT_THAT(line->points, testing::Contains(SymCenter(*ObjFindSymbol(*places, sales))));
}

TEST_F(SubBuiltCdmToPdm, AnEntityNotGeneratedIsAbsentAndAModelWithoutSubModelsGetsNone) {
  CdmEntity& note = m.Entity("NOTE", {"!ID"});
  note.generate = false;
  SubModel("SALES", {{customer, {0, 0}}, {&note, {4000, 0}}});
  Generate();
  ASSERT_THAT(pdm->sub_models, testing::SizeIs(1));
  EXPECT_THAT(Members(*pdm->sub_models[0]), ElementsAre("CUSTOMER"));

  CdmBuilder plain;
  plain.Entity("ALONE", {"!ID"});
  const auto other = DictNewPdmModel();
  ASSERT_TRUE(ModelLoadDbmsDef({}, *other, SourcePath("definitions/SQLITE.DEF")));
  // Asking for sub-models is no error when the conceptual model has none.
  ASSERT_TRUE(CdmToPdmGenerate({}, plain.model, *other, {.sub_models = true}));
  EXPECT_TRUE(other->sub_models.empty());
}

// The file of a generated model, which names its sub-models by their ids, updates the model
// generated afresh, whose new sub-models may have been given those ids meanwhile.
TEST_F(SubBuiltCdmToPdm, ARegenerationKeepsEachSubModelApartAndItsFileOpens) {
  // Answers at once if a database system is asked for, so that the test waits for nobody.
  g_model_file_hooks.ask_dbms = [](Window, ModelRecord&) { return true; };
  SubModel("SALES", {{customer, {1000, 2000}}, {orders, {9000, 2000}}, {places, {5000, 2000}}});
  Generate();
  // Added by hand to the physical model, with no conceptual source, so the merge can take it from
  // the file alone.
  KeptSubModel& own = SubModelKeep(*pdm, DictNewPdmModel());
  own.model->SetCode("OWN");
  SubModelCreateDiagram(own);
  SubModelAddObject(*own.model, Table("PRODUCT"));
  const int32_t own_id = own.model->persistent_id;
  const auto save = [](ModelRecord& model) {
    FileStream stream;
    ModelFileWriteStream(stream, model);
    return WriteScratch("generated.pdm", stream.bytes);
  };
  const std::string path = save(*pdm);

  // Comes after the save: the file knows SALES and OWN, the new generation makes SALES and STOCK.
  SubModel("STOCK", {{orders, {0, 0}}, {product, {8000, 0}}, {buys, {4000, 3000}}});
  std::unique_ptr<ModelRecord> again = DictNewPdmModel();
  std::unique_ptr<GobjContainer> again_diagram = GobjContainerCreate();
  Show(*again, *again_diagram);
  ModelSetDbmsDef(*again, ModelDbmsDef(*pdm));
  ASSERT_TRUE(CdmToPdmGenerate({}, m.model, *again, {.sub_models = true}));
  ASSERT_THAT(again->sub_models, testing::SizeIs(2));
  // Forces the clash: STOCK now has the id by which the file names OWN.
  again->sub_models[1]->persistent_id = own_id;
  ASSERT_TRUE(MergeRegeneratedFile({}, *again, path, Preserve::kGraphicsToo));

  const auto codes_and_members = [this](const ModelRecord& root) {
    std::vector<std::string> found;
    std::set<int32_t> ids;
    for (const ModelRecord* sub_model : root.sub_models) {
      ids.insert(sub_model->persistent_id);
      found.push_back(fmt::format("{}: {}", sub_model->Code(), StrJoin(Members(*sub_model), " ")));
    }
    // A set drops duplicates, so equal sizes mean that no two sub-models share an id.
    EXPECT_EQ(ids.size(), root.sub_models.size()) << "each sub-model its own id";
    return found;
  };
  const std::vector<std::string> regenerated = codes_and_members(*again);
  EXPECT_THAT(regenerated, testing::Contains("OWN: PRODUCT"));
  // SALES matched with its earlier self, STOCK from the generation and OWN from the file. Four
  // would mean that SALES was doubled, two that the clash swallowed one.
  EXPECT_THAT(regenerated, testing::SizeIs(3));
  std::unique_ptr<ModelRecord> opened = DictNewPdmModel();
  std::unique_ptr<GobjContainer> opened_diagram = GobjContainerCreate();
  Show(*opened, *opened_diagram);
  ASSERT_TRUE(ModelFileOpen({}, *opened, save(*again)));
  // A file whose ids clashed could still open with a complaint, so silence is checked as well as
  // the contents.
  EXPECT_THAT(messages.TakeBoxes(), testing::IsEmpty());
  EXPECT_EQ(codes_and_members(*opened), regenerated);
}

}  // namespace
