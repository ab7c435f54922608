/*
 * Checks how a physical model is turned into a conceptual one, and that generating back gives the
 * same tables. The first tests build tiny models in memory and call the fill directly, to settle
 * which tables become associations, how data items are shared and what symbols and link ends look
 * like. The later ones drive the application's menus and dialogs on the shop example or a scratch
 * copy of it. Round trips are compared through helpers that flatten a model into sets of strings,
 * so neither object identity nor the order of tables matters. Work on an open model mostly goes
 * through app.Run, and a failed ASSERT inside such a lambda leaves the lambda, not the test.
 */
#include "cdm/from_pdm.h"

#include <gmock/gmock.h>

#include <set>

#include "cdm/file.h"
#include "cdm/objects.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "cdm/window.h"
#include "dbms/def/model_dbms.h"
#include "diagram/container.h"
#include "diagram/links/link.h"
#include "foundation/draw/color.h"
#include "model/file/model_file.h"
#include "model/file/regenerate.h"
#include "model/object_symbols.h"
#include "pdm/symbols/placement.h"
#include "pdm/symbols/symbols.h"
#include "platform/mdi.h"
#include "res/ui/tool_bar.h"
#include "support/diagram_clashes.h"
#include "support/files.h"
#include "support/model_builder.h"
#include "support/model_window.h"
#include "ui/controls/register.h"
#include "ui/controls/tool_bar.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Each case builds parents A and B and a table LINK that refers to both, then asks whether LINK
// counts as an entity. The answer depends on LINK's key, on whether another table refers to it,
// and on the class it was itself generated from.
TEST(CdmFromPdmTable, IsAnAssociationOnlyWhenItsKeyIsMadeOfTwoParentsKeys) {
  struct Case {
    const char* what;
    std::vector<std::string> link_columns;
    // Adds a table OTHER that refers to LINK. An association cannot stand as the parent of a
    // reference, so this alone turns the first case's table into an entity.
    bool referenced;
    // Left empty, the decision rests on keys and references. A recorded class outweighs both: the
    // association case stays one although it is referenced and has N in its key, and the entity
    // case stays one although its key is just A_ID and B_ID.
    ObjClass source_class;
    bool entity;
  };
  // QTY outside the key changes nothing, since an association may carry data of its own. N inside
  // the key does: no reference supplies it, so the table identifies its rows by itself and is an
  // entity.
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
      // OTHER has its own key O and holds A_ID and B_ID as plain columns, so what the case adds
      // for LINK is the reference to it and nothing else.
      m.Table("OTHER", {"O INTEGER pk", "A_ID INTEGER", "B_ID INTEGER"});
      m.Reference("LINK", "OTHER", {"A_ID=A_ID", "B_ID=B_ID"});
    }
    EXPECT_EQ(CdmFromPdmTableIsEntity(link), c.entity) << c.what;
    // A parent table refers to nothing, so it has to be an entity in every case, whatever LINK
    // turns out to be.
    EXPECT_TRUE(CdmFromPdmTableIsEntity(m.Table("A"))) << c.what;
  }
}

// Columns of one code share a data item while their types agree: one of another type has an item
// of its own, and a later column of the first type takes the first item again.
TEST(CdmFromPdmItems, ColumnsOfOneCodeShareTheDataItemOfTheirType) {
  ModelBuilder m;
  ASSERT_TRUE(ModelLoadDbmsDef({}, m.model, SourcePath("definitions/SQLITE.DEF")));
  m.Table("A", {"A_ID INTEGER pk", "NOTE VARCHAR(10)", "AMOUNT INTEGER"});
  m.Table("B", {"B_ID INTEGER pk", "NOTE VARCHAR(10)", "AMOUNT VARCHAR(10)"});
  m.Table("C", {"C_ID INTEGER pk", "AMOUNT INTEGER"});
  const std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  CdmFromPdmFill(m.model, *cdm);
  // Finds the data item behind an entity's attribute by code. The results are compared as
  // pointers, so equality means one shared object and not two alike. A code that is not found is
  // reported here, because two null results would otherwise compare equal.
  const auto item = [&](const char* entity, const char* code) -> const CdmDataItem* {
    for (const CdmEntityAttr* attribute :
         CdmAttributesOf(*ModelFindByCode<CdmEntity>(*cdm, entity))) {
      if (attribute->DataItem()->Code() == code) return attribute->DataItem();
    }
    ADD_FAILURE() << entity << "." << code;
    return nullptr;
  };
  EXPECT_EQ(item("A", "NOTE"), item("B", "NOTE"));
  EXPECT_NE(item("A", "AMOUNT"), item("B", "AMOUNT"));
  EXPECT_EQ(item("C", "AMOUNT"), item("A", "AMOUNT"));
  // The nine columns give six items: A_ID, B_ID, C_ID, one NOTE, and AMOUNT twice, once as INTEGER
  // for A and C and once as VARCHAR(10) for B.
  EXPECT_EQ(ModelListOfClass<CdmDataItem>(*cdm).size(), 6u);
}

// "PARENT>CHILD" for each reference.
std::multiset<std::string> ReferenceTexts(const ModelRecord& model) {
  // A multiset, so two references between the same pair of tables count twice and losing one of
  // them shows up as a difference.
  std::multiset<std::string> texts;
  for (const DictReference* reference : ReferencesOf(model)) {
    texts.insert(reference->Parent().Code() + ">" + reference->Child().Code());
  }
  return texts;
}

// Each table with its columns, and each reference with its code.
std::multiset<std::string> ColumnTexts(const ModelRecord& model) {
  std::multiset<std::string> texts;
  for (const DictTable* table : TablesOf(model)) {
    std::string text = table->Code() + ":";
    // Columns are appended in the table's own order, so a changed column order makes a different
    // text, while the order of the tables does not matter. Table A with A_ID and NOTE gives "A:
    // A_ID NOTE".
    for (const DictColumn* column : ColumnsOf(*table)) text += " " + column->Code();
    texts.insert(text);
  }
  for (const DictReference* reference : ReferencesOf(model)) texts.insert(reference->Code());
  return texts;
}

// Each column with its type, each domain with its type and each rule with its flags, by code.
std::multiset<std::string> TypeAndRuleTexts(const ModelRecord& model) {
  std::multiset<std::string> texts;
  // Takes the type fields that columns and domains have in common, so both are written the same
  // way: data type, length and precision, parted by commas.
  const auto type = [](const DictTypeFields& fields) {
    return fields.data_type.str() + "," + std::to_string(fields.length) + "," +
           std::to_string(fields.precision);
  };
  for (const DictTable* table : TablesOf(model)) {
    for (const DictColumn* column : ColumnsOf(*table)) {
      texts.insert(table->Code() + "." + column->Code() + " " + type(*column));
    }
  }
  for (const DictDomain* domain : DomainsOf(model))
    texts.insert(domain->Code() + " " + type(*domain));
  for (const DictRule* rule : ModelListOfClass<DictRule>(model)) {
    texts.insert(rule->Code() + " " + std::to_string(rule->flag));
  }
  return texts;
}

// Each table with its primary key.
std::set<std::string> KeyTexts(const ModelRecord& model) {
  std::set<std::string> texts;
  for (const DictTable* table : TablesOf(model)) {
    // Collected in a set first, which sorts the codes: a key of B_ID and A_ID reads the same as
    // one of A_ID and B_ID.
    std::set<std::string> key;
    for (const DictColumn* column : PrimaryKeyOf(*table)) key.insert(column->Code());
    std::string text = table->Code() + ":";
    for (const std::string& code : key) text += " " + code;
    texts.insert(text);
  }
  return texts;
}

// Tables A and B and their association table LINK, each with its symbol, and the conceptual
// model generated from them.
struct AssociationOfTwo {
  // The symbol classes are registered before any symbol is made, and the diagram and model point
  // at each other before the symbols are placed. Placing comes last because it makes symbols for
  // the tables and references that exist by then.
  AssociationOfTwo() {
    CtlRegisterClasses();
    MsgTextRegisterClass();
    CdmSymbolClassesRegister();
    PdmSymRegisterClasses();
    m.model.diagram = pdm_diagram.get();
    pdm_diagram->model = &m.model;
    m.Table("A", {"A_ID INTEGER pk"});
    m.Table("B", {"B_ID INTEGER pk"});
    m.Table("LINK", {"A_ID INTEGER pk", "B_ID INTEGER pk"});
    m.Reference("A", "LINK", {"A_ID=A_ID"});
    m.Reference("B", "LINK", {"B_ID=B_ID"});
    PdmPlaceMissingSymbols(m.model);
  }

  // Kept apart from the constructor so that a test can first change the physical symbols, whose
  // look and line ends the fill reads. The new model gets its diagram before the fill, so that the
  // symbols have somewhere to go.
  void Generate() {
    cdm = CdmNewModel();
    cdm_diagram = GobjContainerCreate();
    cdm->diagram = cdm_diagram.get();
    cdm_diagram->model = cdm.get();
    CdmFromPdmFill(m.model, *cdm);
  }

  // Looks among the entities first and then among the associations, so a caller need not know
  // which of the two a table became. Call it after Generate, with the code of a table that has a
  // symbol in the result.
  SymObject& Symbol(const char* code) const {
    const DictObject* made = ModelFindByCode<CdmEntity>(*cdm, code);
    if (!made) made = ModelFindByCode<CdmAssociation>(*cdm, code);
    return *made->main_symbol.Get();
  }

  // The diagrams are owned here, and the models are handed plain pointers to them. Members are
  // destroyed in reverse order, so each diagram goes before the model it belongs to; keep each
  // diagram declared after its model.
  ModelBuilder m;
  const std::unique_ptr<GobjContainer> pdm_diagram = GobjContainerCreate();
  std::unique_ptr<ModelRecord> cdm;
  std::unique_ptr<GobjContainer> cdm_diagram;
};

TEST(CdmFromPdmSymbols, EntitiesTakeTheLookOfTheirTablesAndAssociationsTheirShadows) {
  AssociationOfTwo g;
  // Everything is set on the table's symbol before Generate, which is when the look is taken over.
  // B is left untouched, to show that A's look does not spread to other entities.
  SymObject& a = *ObjFindSymbol(g.m.Table("A"), g.m.model);
  a.pen = PenGet(LineType::kDash, ColorFromRgb(200, 0, 0), 2);
  a.brush = BrushGet(FillType::kSolid, ColorFromRgb(0, 200, 0));
  a.text_color = ColorFromRgb(0, 0, 200);
  SymSetShadow(nullptr, a);
  SymSetShadow(nullptr, *ObjFindSymbol(g.m.Table("LINK"), g.m.model));

  g.Generate();
  const SymObject& entity = g.Symbol("A");
  EXPECT_EQ(entity.pen, a.pen);
  EXPECT_EQ(entity.brush, a.brush);
  EXPECT_EQ(entity.text_color, a.text_color);
  EXPECT_TRUE(SymHasShadow(entity));
  const SymObject& plain = g.Symbol("B");
  EXPECT_FALSE(SymHasShadow(plain));
  EXPECT_NE(plain.brush, a.brush);
  // For the association just the shadow is compared; its pen, brush and text colour are not
  // checked here.
  EXPECT_TRUE(SymHasShadow(g.Symbol("LINK")));
}

// A reference whose end touches the association's symbol as a click would, which reaches a little
// beyond its rectangle, keeps that end; one that misses it ends at the symbol's centre.
TEST(CdmFromPdmSymbols, ALinkEndsWhereItsReferenceEndedWhenThatHitsTheAssociation) {
  // A first, unchanged generation shows where LINK's symbol comes to lie. The cases below aim at
  // that rectangle in fixtures of their own, which relies on the same tables being laid out the
  // same way every time.
  AssociationOfTwo first;
  first.Generate();
  const GeoRect box = GeoRectNormalize(SymGetRect(first.Symbol("LINK")));
  const GeoPoint centre = GeoRectCenter(box);
  struct Case {
    int32_t beyond_right_side;
    bool kept;
  };
  // With the right side at x = 1000, the ends lie at 1040, just outside but within a click's
  // reach, at 960, inside, and at 1400, too far away. The first two are kept and the last is
  // replaced by the centre.
  for (const Case c : {Case{40, true}, Case{-40, true}, Case{400, false}}) {
    AssociationOfTwo g;
    const DictReference& from_a = *ReferencesOf(g.m.model).front();
    ASSERT_EQ(from_a.Parent().Code(), "A");
    auto& reference = *SymAs<LinkObject>(from_a.main_symbol.Get());
    const GeoPoint end{box.x2 + c.beyond_right_side, centre.y};
    // The last point is the end at the child, LINK. It has to be moved before Generate, which
    // reads it from the reference's symbol.
    reference.points.back() = end;
    g.Generate();
    const LinkObject* line = nullptr;
    // Two links meet at the association, one from each entity. Only the reference from A was
    // moved, so the link whose first end is entity A is the one to look at.
    for (LinkObject* link : g.Symbol("LINK").attached_links) {
      if (link->object->AsLink()->First() == ModelFindByCode<CdmEntity>(*g.cdm, "A")) line = link;
    }
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->points.back(), c.kept ? end : centre) << c.beyond_right_side;
  }
}

using CdmFromPdm = ModelWindowTest;

// Generates from the shop example through the menu, checks the drawn result, then generates a
// physical model back in memory and compares it with the example. Nothing is written to the
// example's file.
TEST_F(CdmFromPdm, TheShopExampleComesBackFromItsConceptualModel) {
  ModelRecord& shop = OpenModel(SourcePath("examples/shop.pdm"));
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  CdmEditor* editor = CdmWindowData(app.Document().window());
  ASSERT_NE(editor, nullptr);
  EXPECT_THAT(app.MenuItems({"Edit"}), testing::Contains("(Undo)")) << "nothing to undo yet";
  ModelRecord& cdm = *editor->model;
  EXPECT_EQ(cdm.Code(), shop.Code());
  EXPECT_FALSE(CdmEntitiesOf(cdm).empty());
  for (const CdmEntity* entity : CdmEntitiesOf(cdm)) {
    EXPECT_NE(entity->main_symbol.Get(), nullptr) << entity->Code();
  }
  // Each symbol has the size that the window would give it, before the links were drawn to it.
  app.Run([&] {
    std::vector<GeoRect> sized;
    // Taken before the refresh with automatic sizing, which would correct any symbol of the wrong
    // size and so hide it. Links drawn to a wrongly sized symbol would no longer meet its edge.
    for (const SymObject* symbol : cdm.diagram->members) sized.push_back(SymGetRect(*symbol));
    GedRefreshView(*editor, AutoSize::kYes);
    std::vector<GeoRect> again;
    for (const SymObject* symbol : cdm.diagram->members) again.push_back(SymGetRect(*symbol));
    EXPECT_EQ(again, sized);
    // Associations in the middle of their references, entities in the places of their tables.
    EXPECT_THAT(DiagramClashes(*cdm.diagram.Get(), editor->view->page, LabelsOnSymbols::kClash,
                               LineFaults::kClash),
                testing::IsEmpty());
    // One that had to move stays by its entities, whose lines would otherwise cross the diagram.
    for (const SymObject* symbol : cdm.diagram->members) {
      // The diagram's members include entities and links as well; they are passed over here.
      if (!ObjCast<CdmAssociation>(symbol->object.Get())) continue;
      ASSERT_FALSE(symbol->attached_links.empty());
      const auto end = [&](const LinkObject* link) {
        return GeoRectNormalize(SymGetRect(*LinkOtherEnd(*link, *symbol)));
      };
      // The union starts from the first link's entity, not from an empty rectangle, which could
      // draw the origin into it. The check for an empty list above makes front() valid.
      GeoRect entities = end(symbol->attached_links.front());
      for (const LinkObject* link : symbol->attached_links) {
        entities = GeoRectUnion(entities, end(link));
      }
      const GeoPoint at = GeoRectCenter(GeoRectNormalize(SymGetRect(*symbol)));
      // The association's centre may lie up to 10,000 units outside the rectangle around its
      // entities. If they span x from 0 to 30,000, a centre at 35,000 passes and one at 45,000
      // fails.
      const GeoRect near = {entities.x1 - 10'000, entities.y1 - 10'000, entities.x2 + 10'000,
                            entities.y2 + 10'000};
      EXPECT_TRUE(GeoRectHasPoint(near, at)) << symbol->object->Code();
    }
  });
  for (const CdmLink* link : ModelListOfClass<CdmLink>(cdm)) {
    EXPECT_NE(link->main_symbol.Get(), nullptr);
    EXPECT_EQ(link->Name(), "") << "a role comes only from a file or an import";
  }
  // A link table that holds nothing but the keys of two others, if the example has one.
  for (const DictTable* table : TablesOf(shop)) {
    if (CdmFromPdmTableIsEntity(*table)) continue;
    EXPECT_NE(ModelFindByCode<CdmAssociation>(cdm, table->Code()), nullptr) << table->Code();
  }

  app.Run([&] {
    // A new model with the shop's DBMS definition and no identity taken over, so nothing ties its
    // objects to the shop's. That is why the comparison goes by codes.
    std::unique_ptr<ModelRecord> again = DictNewPdmModel();
    ModelSetDbmsDef(*again, ModelDbmsDef(shop));
    ASSERT_TRUE(CdmToPdmGenerate({}, cdm, *again));
    EXPECT_EQ(KeyTexts(*again), KeyTexts(shop));
    EXPECT_EQ(ReferenceTexts(*again), ReferenceTexts(shop));
  });
}

TEST_F(CdmFromPdm, TheConceptualModelAsksForItsNameAndKeepsTheFileOfThatName) {
  const std::string shop = WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm")));
  // Not a readable model on purpose: the exact bytes show later that refusing the replacement left
  // the file alone.
  const std::string mine = WriteScratch("shop.mcd", "a conceptual model of mine");
  OpenModel(shop);
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  ModelRecord& cdm = *CdmWindowData(app.Document().window())->model;
  EXPECT_EQ(cdm.file_path, "");
  // Ctrl+S proposes the name beside the physical model, in lower case, and asks before replacing.
  app.Keys("Ctrl+S");
  EXPECT_EQ(app.FileDialogName(), "shop.mcd");
  app.ChooseFile(mine);
  EXPECT_THAT(app.TakeMessageBox("No"), testing::HasSubstr("shop.mcd"));
  // An empty choice gives the dialog up. Nothing was saved, so the model must still count as
  // changed.
  app.ChooseFile("");
  EXPECT_EQ(ReadBytes(mine), "a conceptual model of mine");
  EXPECT_TRUE(ModelIsChanged(cdm));

  app.Keys("Ctrl+S").ChooseFile(ScratchPath("concept.mcd"));
  EXPECT_EQ(cdm.file_path, ScratchPath("concept.mcd"));
  EXPECT_FALSE(ModelIsChanged(cdm));
  // An unsaved model without a file to start from proposes its code.
  app.Run([&] {
    // Both paths are emptied so that neither can supply the name and the code has to.
    // SHOPPING_CENTRE then becomes SHOPPING.mcd, shortened but still in capitals, unlike the name
    // taken from a file.
    cdm.file_path.clear();
    cdm.proposed_path.clear();
    cdm.SetCode("SHOPPING_CENTRE");
  });
  app.Menu("File", "Save As ...");
  EXPECT_EQ(app.FileDialogName(), "SHOPPING.mcd");
  app.ChooseFile("");
}

// The tool bar's Undo is greyed with the menu's: a generated model has nothing to undo yet.
TEST_F(CdmFromPdm, TheToolBarsUndoWaitsForAChangeToUndo) {
  OpenModel(WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm"))));
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  // The driver holds on to one button for the whole test, so the same window is seen greyed,
  // enabled and greyed again.
  const WindowDriver undo(ToolBarFindButton(FrameGetToolBar(), cmd::kUndo));
  EXPECT_FALSE(WinIsEnabled(undo.window()));
  app.Menu("Edit", "Select All");
  app.Keys("Del");
  // Deleting may ask for confirmation; the test accepts either course.
  if (app.HasMessageBox()) app.TakeMessageBox("Yes");
  EXPECT_TRUE(WinIsEnabled(undo.window()));
  undo.Click();
  // One click must bring the entities back and leave nothing more to undo, so deleting the whole
  // selection has to count as a single step.
  EXPECT_FALSE(CdmEntitiesOf(*CdmWindowData(app.Document().window())->model).empty());
  EXPECT_FALSE(WinIsEnabled(undo.window()));
}

// Generated back into the model it came from, the conceptual model updates that model's tables,
// columns and references in place, and the next generation finds them by their sources.
TEST_F(CdmFromPdm, GeneratingBackIntoTheExampleKeepsEachObjectOnce) {
  // The open shop model stays unchanged and serves as the yardstick for both generations, which
  // work on files and on models of their own.
  const std::string shop_path =
      WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm")));
  ModelRecord& shop = OpenModel(shop_path);
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  ModelRecord& cdm = *CdmWindowData(app.Document().window())->model;
  app.Run([&] {
    // The writer takes its path from the model, so this has to be set first; each generation then
    // reads that same file.
    cdm.file_path = ScratchPath("shop.mcd");
    ASSERT_TRUE(CdmFileWrite({}, cdm));
    std::string path = shop_path;
    for (int generation = 1; generation <= 2; ++generation) {
      // Reopened each time, as the user would: in the other notation.
      std::unique_ptr<ModelRecord> reopened = CdmNewModel();
      ASSERT_TRUE(CdmFileRead({}, *reopened, ScratchPath("shop.mcd")));
      std::unique_ptr<ModelRecord> again = DictNewPdmModel();
      ModelSetDbmsDef(*again, ModelDbmsDef(shop));
      // Comes before generating and merging, so that the new model already carries the identity of
      // the one it came from when it is matched with the file.
      CdmToPdmTakeIdentity(*again, *reopened);
      ASSERT_TRUE(CdmToPdmGenerate({}, *reopened, *again));
      ASSERT_TRUE(MergeRegeneratedFile({}, *again, path, Preserve::kObjects));
      EXPECT_EQ(TablesOf(*again).size(), TablesOf(shop).size()) << generation;
      EXPECT_EQ(ReferencesOf(*again).size(), ReferencesOf(shop).size()) << generation;
      EXPECT_EQ(ColumnTexts(*again), ColumnTexts(shop)) << generation;
      EXPECT_EQ(KeyTexts(*again), KeyTexts(shop)) << generation;
      EXPECT_EQ(TypeAndRuleTexts(*again), TypeAndRuleTexts(shop)) << generation;
      EXPECT_EQ(again->version, shop.version) << generation;
      // The source ids are what the next generation matches by, so a zero would leave that object
      // without a partner in the second round.
      for (const DictTable* table : TablesOf(*again)) EXPECT_NE(table->source_id, 0);
      for (const DictReference* reference : ReferencesOf(*again)) {
        EXPECT_NE(reference->source_id, 0);
      }
      // The first generation merges with the copy of the example, the second with the first one's
      // result, so an object doubled or lost by a repeated merge shows up in the second round.
      path = ScratchPath("again.pdm");
      again->file_path = path;
      ASSERT_TRUE(ModelFileWrite({}, *again));
    }
  });
}

// Generated back into the file of the window it came from, twice, the conceptual model fills that
// window, and every object stays once: the list of domains takes OK, and the Messages window tells
// of no rename that the merge undid.
TEST_F(CdmFromPdm, GeneratingIntoTheOpenExampleFillsItsWindow) {
  const std::string shop_path =
      WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm")));
  ModelRecord& shop = OpenModel(shop_path);
  const Window shop_window = app.Document().window();
  // Copies, not a reference to compare with later: generating refills this very model, so
  // comparing it with itself afterwards would prove nothing.
  const std::multiset<std::string> types = TypeAndRuleTexts(shop);
  const std::multiset<std::string> columns = ColumnTexts(shop);
  const std::string version = shop.version;
  app.Menu("Dictionary", "Generate Conceptual Data Model ...");
  const Window cdm_window = app.Document().window();
  for (int generation = 1; generation <= 2; ++generation) {
    // The generation leaves the physical model's window in front, so the second round has to
    // return to the conceptual one before using its menu.
    app.Run([&] { MdiActivate(cdm_window); });
    app.Menu("Dictionary", "Generate Physical Model ...");
    if (app.HasMessageBox()) app.TakeMessageBox("No");
    WindowDriver dialog = app.Dialog(" Generating Physical Data Model ");
    dialog.Control("Database Name").Choose("SQLite");
    dialog.Control("PDM File Name").Fill(shop_path);
    for (const char* option : {"Preserve Modifications", "Display Warnings"}) {
      // Pressing toggles the option, so one that is already checked, perhaps from the round
      // before, must be left alone.
      if (!dialog.Control(option).IsChecked()) dialog.Press(option);
    }
    dialog.Press("OK");
    ASSERT_FALSE(app.HasMessageBox()) << app.MessageBoxText();
    EXPECT_EQ(app.Document().window(), shop_window) << generation;
    // The two windows from the start are still the only ones: the result went into the open window
    // and not into a third.
    app.Run([&] { EXPECT_EQ(MdiChildren(MdiGetClient()).size(), 2u) << generation; });
    EXPECT_EQ(shop.file_path, shop_path);
    EXPECT_EQ(TypeAndRuleTexts(shop), types) << generation;
    EXPECT_EQ(ColumnTexts(shop), columns) << generation;
    EXPECT_EQ(shop.version, version);
    std::string messages;
    app.Run([&] { messages = MsgWndGetText(); });
    EXPECT_THAT(messages, testing::HasSubstr("has been generated"));
    EXPECT_THAT(messages, testing::Not(testing::HasSubstr("renamed"))) << generation;
    app.Menu("Dictionary", "List of Domains").Dialog().Press("OK");
    // A list that refused OK would show a message or stay open, so both are checked.
    EXPECT_FALSE(app.HasMessageBox()) << app.MessageBoxText();
    EXPECT_FALSE(app.HasDialog());
  }
}

}  // namespace
