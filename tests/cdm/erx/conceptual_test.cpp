// The rich export imported into a conceptual model, and the physical model generated from it.
#include "cdm/erx/conceptual.h"

#include <gmock/gmock.h>

#include "cdm/erx/rich_export.h"
#include "cdm/objects.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "cdm/window.h"
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "dbms/gen/gen_database.h"
#include "dbms/gen/gen_run.h"
#include "diagram/container.h"
#include "diagram/group.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/draw/color.h"
#include "foundation/list.h"
#include "foundation/text.h"
#include "model/model.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/symbols.h"
#include "platform/mdi.h"
#include "support/diagram_clashes.h"
#include "support/driver.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/servers.h"
#include "ui/controls/register.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;

// Gives the first relationship of that name, or nullptr when the model has none.
CdmRelationship* RelationshipNamed(const ModelRecord& model, std::string_view name) {
  for (CdmRelationship* relationship : ModelListOfClass<CdmRelationship>(model)) {
    if (relationship->Name() == name) return relationship;
  }
  return nullptr;
}

// The messages are declared before the model, so they are captured from before it is made until
// after it is gone. No diagram is attached here; CdmImportDrawing does that for the tests that
// look at symbols.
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
  // The root is the link between the parent and the inheritance itself; the child links lead on
  // from there to the subtypes.
  ASSERT_NE(inheritance.Root(), nullptr);
  std::vector<std::string> children;
  for (const CdmInheritanceLink* link : CdmChildLinksOf(inheritance)) {
    children.push_back(link->Child()->Name());
  }
  EXPECT_THAT(children, ElementsAre("PERSON", "COMPANY"));
  // 301 to 304; the category rows make none, and 399 names an unknown entity.
  EXPECT_THAT(ModelListOfClass<CdmRelationship>(*model), SizeIs(4));
  // The two ids must agree again once the import is over, whether it succeeds or, as tested
  // further down, fails.
  for (const DictObject* object : ModelListAll(*model)) {
    EXPECT_EQ(object->id, object->persistent_id);
  }
}

TEST_F(CdmImport, RelationshipEndsFollowTheirType) {
  // Row 304 is turned into a many-to-many relationship before the import, so that one export
  // covers the three kinds compared here: identifying, plain and many-to-many.
  ASSERT_TRUE(ErxImportCdmBytes(
      {}, StrReplaceAll(RichExport(), "1,304,\"RT_NI\"", "1,304,\"RT_MM\""), *model));
  const CdmRelationship* holds = RelationshipNamed(*model, "holds");
  ASSERT_NE(holds, nullptr);
  // An identifying relationship is mandatory at its second end as well, while the plain one below
  // is neither.
  EXPECT_TRUE(holds->relative);
  EXPECT_TRUE(holds->mandatory2);
  EXPECT_FALSE(holds->many2);
  const CdmRelationship* places = RelationshipNamed(*model, "places");
  ASSERT_NE(places, nullptr);
  EXPECT_FALSE(places->relative);
  EXPECT_FALSE(places->mandatory2);
  const CdmRelationship* manages = RelationshipNamed(*model, "manages");
  ASSERT_NE(manages, nullptr);
  // Many at both ends goes with optional at both ends, and such a relationship identifies nothing.
  EXPECT_TRUE(manages->many1 && manages->many2);
  EXPECT_FALSE(manages->mandatory1 || manages->mandatory2 || manages->relative);
}

// Gives the codes of an entity's attributes in their order, with a star before identifiers: the
// identifier ORDER_ID becomes "*ORDER_ID". The entity must exist, because the result of the search
// is used unchecked.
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
  // The order and product ids of ORDER_LINE are not its own attributes. They come from its
  // relationships and turn up again as joins in the generated database at the end.
  EXPECT_THAT(AttributeTexts(*model, "ORDER_LINE"), ElementsAre("QUANTITY"));
}

TEST_F(CdmImport, ServerRulesBecomeRulesOfTheEntitiesOfTheTargetServer) {
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *model));
  const CdmRule* quantity = ModelFindByCode<CdmRule>(*model, "QTY_CHECK");
  ASSERT_NE(quantity, nullptr);
  EXPECT_EQ(quantity->type, RuleType::kValidation);
  // The placeholder for the column stays in the expression as it is, since the rule belongs to no
  // single column.
  EXPECT_EQ(quantity->server_expression, "%Column% > 0 AND %Column% < 1000");
  EXPECT_EQ(ModelFindByCode<CdmRule>(*model, "CLIENT_ONLY"), nullptr);
  const CdmRule* line = ModelFindByCode<CdmRule>(*model, "LINE_RULE");
  ASSERT_NE(line, nullptr);
  std::vector<std::string> entities;
  // A rule lists the objects it applies to, and the list must hold the one entity and nothing
  // more.
  for (const DictObject* object : line->objects.All()) entities.push_back(object->Code());
  EXPECT_THAT(entities, ElementsAre("ORDER_LINE"));
}

// As the import into a physical model does.
TEST_F(CdmImport, StopsAtADamagedExportAndCountsWhatItPassesOver) {
  std::string bytes = RichExport();
  // The search for the column starts at ERWIN_EAU, so that a column of the same text in an earlier
  // section is not hit. With one column fewer declared, the section's rows hold one value too
  // many, which is the damage reported.
  bytes.replace(bytes.find(" ENTITY_TYPE VARCHAR(6),\r\n", bytes.find("ERWIN_EAU")), 25, "");
  EXPECT_FALSE(ErxImportCdmBytes({}, bytes, *model));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(AllOf(HasSubstr("An error occurred during the import"),
                                HasSubstr("ERWIN_EAU: the row holds more"))));
  // This damage is found before an entity is made. The missing section in the next test is noticed
  // later, when entities already exist.
  EXPECT_TRUE(CdmEntitiesOf(*model).empty());

  // The undamaged export goes into a model of its own. Rows that name something unknown do not
  // stop the import; they are mentioned in the message lines and not in a box.
  const std::unique_ptr<ModelRecord> whole = CdmNewModel();
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *whole));
  EXPECT_THAT(messages.Lines(), Contains(HasSubstr("ERWIN_EAU, rows passed over that named")));
}

TEST_F(CdmImport, AFailureGivesEveryObjectItsOwnIdBack) {
  std::string bytes = RichExport();
  // The new name is as long as the old one and replaces its first occurrence only, so the rest of
  // the export keeps its text while the section can no longer be found under its name.
  bytes.replace(bytes.find("ERWIN_EAU"), 9, "ERWIN_XXX");
  EXPECT_FALSE(ErxImportCdmBytes({}, bytes, *model));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("An error occurred during the import")));
  // The entities are still there after the failure, so the loop below has objects to compare.
  // Emptying the model again is not done by this function; the window tests below show it done for
  // the File > Import command.
  EXPECT_FALSE(CdmEntitiesOf(*model).empty());
  for (const DictObject* object : ModelListAll(*model)) {
    EXPECT_EQ(object->id, object->persistent_id);
  }
}

// The rich export, with its category drawn in the first display and the line from its supertype.
std::string RichExportWithCategory(std::string extra_rows = "") {
  // The new rows go in front of the row of 306, which is put back at the end. Extra rows therefore
  // have to end with a line break of their own, or the last of them would run into that row. The
  // second number of a row is its display: 1 here, 2 in the rows that the sub-model test adds.
  return StrReplaceAll(RichExport(), "1,1,306,\"RT_SC\"",
                       "1,1,201,\"ST_CS\",1,0,100,50,0,0,1,2,1,3,1,-1,\"\",\"\"\r\n"
                       "1,1,305,\"RT_SC\",1,0,0,0,0,0,1,-1,-1,-1,1,-1,\"\",\"\"\r\n" +
                           extra_rows + "1,1,306,\"RT_SC\"");
}

class CdmImportDrawing : public CdmImport {
 protected:
  // The import draws into the diagram of the model, so the two have to point at each other before
  // a test starts. The diagram already exists when this body runs, because members are initialised
  // before it.
  CdmImportDrawing() {
    CtlRegisterClasses();
    MsgTextRegisterClass();
    CdmSymbolClassesRegister();
    PdmSymRegisterClasses();
    model->diagram = diagram.get();
    diagram->model = model.get();
  }

  // The entity must exist and have a symbol, as both are used unchecked.
  const SymObject& SymbolOf(std::string_view entity) const {
    return *ModelFindByCode<CdmEntity>(*model, entity)->main_symbol.Get();
  }

  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

TEST_F(CdmImportDrawing, TakesTheColoursShadowsAndTextsAndPutsTheLinesInFront) {
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExportWithCategory(), *model));
  constexpr Color kRed = ColorFromRgb(255, 0, 0);
  constexpr Color kBlue = ColorFromRgb(0, 0, 255);
  constexpr Color kGreen = ColorFromRgb(0, 128, 0);
  // The export's shadow and text colour options are on, its colour 3 green.
  const SymObject& customer = SymbolOf("CUSTOMER");
  EXPECT_EQ(customer.pen, PenGet(LineType::kSolid, kRed, 1));
  EXPECT_EQ(customer.brush, BrushGet(FillType::kSolid, kBlue));
  EXPECT_EQ(customer.text_color, kGreen);
  EXPECT_TRUE(SymHasShadow(customer));
  const SymObject& product = SymbolOf("PRODUCT");
  // A colour number that the export does not define leaves the pen of a newly made entity symbol,
  // so such a symbol serves as the measure.
  EXPECT_EQ(product.pen, CdmNewEntitySymbol(*diagram, {})->pen) << "a colour that is not there";
  const SymObject& category = *ModelListOfClass<CdmInheritance>(*model).front()->main_symbol.Get();
  EXPECT_EQ(category.pen.color, kBlue);
  EXPECT_EQ(category.brush.color, kRed);

  const SymObject& holds = *RelationshipNamed(*model, "holds")->main_symbol.Get();
  EXPECT_EQ(holds.pen, PenGet(LineType::kSolid, kRed, 1));
  EXPECT_EQ(holds.text_color, kGreen);
  // Without a colour of its own, a line is drawn as its first symbol is.
  const SymObject& places = *RelationshipNamed(*model, "places")->main_symbol.Get();
  EXPECT_EQ(places.pen, customer.pen);
  EXPECT_EQ(places.text_color, customer.text_color);

  // The lines come first, the last one placed at the very front.
  const std::vector<SymObject*> members(diagram->members.begin(), diagram->members.end());
  // Finds the first member that is not a line. When no line follows it, the lines form one
  // unbroken run at the start of the list, and the position of this member is their number.
  const auto first_box = std::ranges::find_if(
      members, [](const SymObject* member) { return !SymAs<LinkObject>(member); });
  EXPECT_TRUE(std::none_of(first_box, members.end(), [](const SymObject* member) {
    return SymAs<LinkObject>(member) != nullptr;
  }));
  const CdmInheritance& inheritance = *ModelListOfClass<CdmInheritance>(*model).front();
  // The start of the list is the front of the drawing. The child link made last is placed last and
  // so ends up before the other lines.
  EXPECT_EQ(members.front(), CdmChildLinksOf(inheritance).back()->main_symbol.Get());
  EXPECT_EQ(first_box - members.begin(), 7) << "four relationships, a root link and two links";

  const TextSymbol* text = nullptr;
  for (const SymObject* member : members) {
    // Keeps the first text found and passes over later ones.
    if (!text) text = SymAs<TextSymbol>(member);
  }
  ASSERT_NE(text, nullptr);
  EXPECT_FALSE(text->text.empty());
  EXPECT_EQ(text->text_color, kGreen);
  EXPECT_EQ(FontGetSpec(text->font).face, "Times New Roman");
}

TEST_F(CdmImportDrawing, SymbolsFarOutStayWithinThePlane) {
  // The category stands at its top left corner, the text and the entity at their two corners.
  std::string bytes =
      StrReplaceAll(RichExportWithCategory(), "1,1,101,\"ET_IE\",1,0,100,50,300,150",
                    "1,1,101,\"ET_IE\",1,0,-2000000000,2000000000,2000000000,150");
  bytes = StrReplaceAll(bytes, "1,1,401,\"TT_TB\",1,0,100,900,700,1000",
                        "1,1,401,\"TT_TB\",1,0,2000000000,-2000000000,700,1000");
  bytes = StrReplaceAll(bytes, "\"ST_CS\",1,0,100,50,", "\"ST_CS\",1,0,2000000000,-2000000000,");
  ASSERT_TRUE(ErxImportCdmBytes({}, bytes, *model));
  constexpr int32_t kFar = 100'000'000;
  // An entity that wide is cut to the largest size about its centre.
  EXPECT_EQ(GeoRectCenter(SymbolOf("CUSTOMER").rect).x, 0);
  const SymObject& category = *ModelListOfClass<CdmInheritance>(*model).front()->main_symbol.Get();
  // The category has a position but no size in its row, so its left edge is what lands exactly on
  // the limit.
  EXPECT_EQ(GeoRectNormalize(category.rect).x1, kFar);
  for (const SymObject* member : diagram->members) {
    if (const auto* text = SymAs<TextSymbol>(member)) {
      // The row gives the far corner first and the near one, 700, second. Normalised, the far
      // corner is the right edge.
      EXPECT_EQ(GeoRectNormalize(text->rect).x2, kFar);
    }
  }
}

// These tests go through the menus of the running application, so they cover what the command adds
// to the plain import: the choice of window, the layout, the view and the clearing up after a
// failure.
class CdmImportWindow : public AppTest {
 protected:
  // Imports one of the tests' exports into a new conceptual model's window, and gives the window.
  Window ImportIntoNewWindow(std::string_view name) {
    app.Start();
    app.Menu("File", "New CDM");
    const Window window = app.Document().window();
    const std::string file(name);
    app.Menu("File", "Import ...")
        .ChooseFile(WriteScratch(file, ReadBytes(SourcePath("tests/cdm/erx/" + file))));
    return window;
  }
};

TEST_F(CdmImportWindow, FillsTheEmptyWindowAndDrawsTheDiagram) {
  app.Start();
  app.Menu("File", "New CDM");
  const Window window = app.Document().window();
  // The category, at 1000, 1000 between its supertype and subtypes, and the line from its
  // supertype.
  const std::string path = WriteScratch(
      "drawn.erx", StrReplaceAll(RichExport(), "1,1,306,\"RT_SC\"",
                                 "1,1,201,\"ST_CS\",1,0,1000,1000,0,0,1,-1,-1,-1,1,-1,\"\",\"\"\r\n"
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
    // The export's 1000 becomes 1000 * 17 = 17000. Its y grows downwards and the diagram's
    // upwards, so the same 1000 becomes -17000 there, and the top edge is y2, the larger value.
    EXPECT_EQ(rect.x1, 17000);
    EXPECT_EQ(rect.y2, -17000) << "the top edge";
    EXPECT_NE(inheritance.Root()->main_symbol.Get(), nullptr);
    for (const CdmInheritanceLink* link : CdmChildLinksOf(inheritance)) {
      EXPECT_NE(link->main_symbol.Get(), nullptr);
    }
    EXPECT_NE(RelationshipNamed(model, "holds")->main_symbol.Get(), nullptr);
    // All of it, filling the view.
    const GeoRect bounds = GobjGroupBounds(*model.diagram.Get());
    const GeoRect shown = DrawDisplayedRect(CdmWindowData(window)->view->context);
    // The larger of the two shares decides, because the diagram keeps its proportions: with 0.95
    // of the width and 0.60 of the height taken, it fills the view as far as it can. The rest is a
    // small margin.
    EXPECT_NEAR(std::max(double(GeoRectWidth(bounds)) / GeoRectWidth(shown),
                         double(GeoRectHeight(bounds)) / GeoRectHeight(shown)),
                0.95, 0.02);
  });
}

// ERwin's boxes are smaller than the symbols fitted to their contents, and its pages are not
// these: symbols that then overlap or lie across a page border move, the others keep their places.
TEST_F(CdmImportWindow, MovesApartWhatOverlapsOrCrossesAPageAndKeepsTheRest) {
  const Window window = ImportIntoNewWindow("people.erx");
  app.Run([&] {
    const CdmEditor& editor = *CdmWindowData(window);
    const ModelRecord& model = *editor.model;
    const auto rect_of = [&](std::string_view code) {
      return GeoRectNormalize(ModelFindByCode<CdmEntity>(model, code)->main_symbol->rect);
    };
    // Labels lying on symbols and faults of the lines count as clashes here too, so the check
    // covers more than overlapping boxes.
    EXPECT_THAT(DiagramClashes(*model.diagram.Get(), editor.view->page, LabelsOnSymbols::kClash,
                               LineFaults::kClash),
                IsEmpty());
    // The first of the export's symbols, fitted about its centre, which nothing overlaps.
    EXPECT_EQ(GeoRectCenter(rect_of("PERSON")), (GeoPoint{825 * 17, -175 * 17}));
    // Not drawn by the export, the inheritance stands between its parent and its children.
    const CdmInheritance& inheritance = *ModelListOfClass<CdmInheritance>(model).front();
    const GeoPoint at = GeoRectCenter(inheritance.main_symbol->rect);
    // The smallest rectangle around the parent and both children. The exact place of the
    // inheritance is left open, as long as its centre lies inside.
    const GeoRect family =
        GeoRectUnion(rect_of("PERSON"), GeoRectUnion(rect_of("EMPLOYEE"), rect_of("CUSTOMER")));
    EXPECT_TRUE(GeoRectHasPoint(family, at));
  });
}

// Linked boxes of the export that lie close together move apart far enough for the cardinalities.
TEST_F(CdmImportWindow, LeavesRoomForTheCardinalitiesBetweenLinkedEntities) {
  const Window window = ImportIntoNewWindow("fleet.erx");
  app.Run([&] {
    const CdmEditor& editor = *CdmWindowData(window);
    // Counting labels on symbols as clashes is what tests the room here: boxes that stand apart
    // but too close for a cardinality between them would still fail.
    EXPECT_THAT(DiagramClashes(*editor.model->diagram.Get(), editor.view->page,
                               LabelsOnSymbols::kClash, LineFaults::kClash),
                IsEmpty());
  });
}

TEST_F(CdmImportWindow, AFailedImportLeavesNothingInAnyWindow) {
  std::string bytes = RichExport();
  // The same damage as in AFailureGivesEveryObjectItsOwnIdBack, where the entities stay in the
  // model. Here the command has to take them out again, along with their symbols and the mark of a
  // modified model.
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
  // The good import has filled the window, so the broken one meets a model with objects. Whatever
  // it opens for itself must be closed again, which leaves one window.
  app.Menu("File", "Import ...").ChooseFile(path);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("An error occurred during the import"));
  app.Run([&] { EXPECT_EQ(ListCount(MdiChildren(MdiGetClient())), 1); });
}

// With sub-models built in.
using SubBuiltCdmImport = CdmImportDrawing;

TEST_F(SubBuiltCdmImport, AFurtherDisplayBecomesAConceptualSubModelWithTheLinesOfWhatItShows) {
  // The second display shows the supertype and its category, but not the line between them.
  ASSERT_TRUE(ErxImportCdmBytes(
      {},
      RichExportWithCategory("1,2,106,\"ET_IE\",1,0,500,500,700,600,1,-1,-1,-1,1,-1,\"\",\"\"\r\n"
                             "1,2,201,\"ST_CS\",1,0,600,800,0,0,1,-1,-1,-1,1,-1,\"\",\"\"\r\n"),
      *model));
  ASSERT_THAT(model->sub_models, SizeIs(1));
  const ModelRecord& second = *model->sub_models.front();
  EXPECT_EQ(second.Class(), cdm_class::kModel);
  // The diagram of the sub-model hangs under that of the main model, which is how the two stay
  // connected.
  EXPECT_EQ(second.diagram->parent, diagram.get());
  const CdmInheritance& inheritance = *ModelListOfClass<CdmInheritance>(*model).front();
  // The casts give both elements the same type, which a braced list in a loop needs.
  for (const DictObject* shown : {static_cast<const DictObject*>(inheritance.Parent()),
                                  static_cast<const DictObject*>(&inheritance)}) {
    EXPECT_TRUE(ModelHasObject(second, *shown)) << shown->Name();
    EXPECT_NE(ObjFindSymbol(*shown, second), nullptr) << shown->Name();
  }
  const auto* root = SymAs<LinkObject>(ObjFindSymbol(*inheritance.Root(), second));
  ASSERT_NE(root, nullptr);
  // Both ends must be the symbols of the second diagram. The same objects have other symbols in
  // the first, and a line tied to those would join nothing here.
  EXPECT_EQ(root->from.Get(), ObjFindSymbol(*inheritance.Parent(), second));
  EXPECT_EQ(root->to.Get(), ObjFindSymbol(inheritance, second));
  const DictObject& product = *ModelFindByCode<CdmEntity>(*model, "PRODUCT");
  EXPECT_TRUE(ModelHasObject(second, product));
  // An object that the further display does not show stays out of the sub-model.
  EXPECT_FALSE(ModelHasObject(second, *ModelFindByCode<CdmEntity>(*model, "CUSTOMER")));
  // The first display is the model's own diagram.
  EXPECT_NE(ObjFindSymbol(product, *model), ObjFindSymbol(product, second));
}

using SubBuiltCdmImportWindow = AppTest;

TEST_F(SubBuiltCdmImportWindow, AFailedImportLeavesNoSubModelBehind) {
  std::string bytes = RichExport();
  bytes.replace(bytes.find("ERWIN_EAU"), 9, "ERWIN_XXX");
  app.Start();
  app.Menu("File", "New CDM");
  const Window window = app.Document().window();
  app.Menu("File", "Import ...").ChooseFile(WriteScratch("broken.erx", bytes));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("An error occurred during the import"));
  app.Run([&] {
    const ModelRecord& model = *CdmWindowData(window)->model;
    // A sub-model left behind would keep the window from counting as empty, and the next import
    // would open another one.
    EXPECT_THAT(model.sub_models, IsEmpty());
    EXPECT_THAT(GobjChildren(*model.diagram.Get()), IsEmpty());
  });
  // So the next import fills the same window.
  app.Menu("File", "Import ...").ChooseFile(WriteScratch("good.erx", RichExport()));
  EXPECT_EQ(app.Document().window(), window);
}

class RichConceptualOnServer : public testing::TestWithParam<Server> {};

ON_EACH_SERVER(RichConceptualOnServer);

// Takes the export the whole way: conceptual model, physical model, creation script, and a real
// database whose catalogue is read back. A step that fails ends the test, since the next one needs
// its result.
TEST_P(RichConceptualOnServer, GeneratesAPhysicalModelThatRuns) {
  const TestDatabase database(GetParam());
  CapturedMessages messages;
  std::unique_ptr<ModelRecord> cdm = CdmNewModel();
  ASSERT_TRUE(ErxImportCdmBytes({}, RichExport(), *cdm));
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  // The definition has to suit the server of this run, because the script is written by its rules.
  // It is moved into the physical model before the generation and is spent afterwards.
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
  EXPECT_THAT(catalogue.tables, testing::ElementsAreArray(kRichExportTables));
  EXPECT_THAT(catalogue.keys, testing::ElementsAreArray(kRichExportKeys));
  // Four joins come from the relationships and two from the subtypes, which refer to party by its
  // own key. The employee who manages others gives a join of the table to itself; its column is
  // called emp_employee_id because employee_id is already taken by the key.
  EXPECT_THAT(catalogue.joins, ElementsAre("company(party_id) -> party(party_id)",
                                           "employee(emp_employee_id) -> employee(employee_id)",
                                           "order_line(order_id) -> shop_orders(order_id)",
                                           "order_line(product_id) -> product(product_id)",
                                           "person(party_id) -> party(party_id)",
                                           "shop_orders(customer_id) -> customer(customer_id)"));
}

}  // namespace
