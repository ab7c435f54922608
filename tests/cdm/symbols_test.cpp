/*
 * Drives a conceptual window through its menus and keys and checks the symbols that stand for the
 * model's objects. The fixture fills a new model by code, has the missing symbols placed and
 * refreshes the view; the tests then look at rectangles, labels, line ends and, for one case,
 * screen pixels. Objects and symbols are tied by main_symbol, and a line's from and to name the
 * symbols it joins. The duplicate and undo tests check that these ties are rebuilt, not just that
 * the counts are right.
 */
#include "cdm/symbols.h"

#include "cdm/display.h"
#include "cdm/objects.h"
#include "cdm/placement.h"
#include "cdm/window.h"
#include "diagram/builtin.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "platform/files.h"
#include "platform/window.h"
#include "res/diagram/editor.h"
#include "support/driver.h"
#include "support/pdf.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

// Every kind of symbol, in a new conceptual window.
class CdmSymbols : public AppTest {
 protected:
  // Builds four entities, one association with two links, two relationships, one of them from
  // PERSON to itself, and one inheritance from PERSON to CUSTOMER. The counts expected by the
  // tests below rest on these numbers.
  void SetUp() override {
    app.Start();
    app.Menu("File", "New CDM");
    editor = CdmWindowData(app.Document().window());
    ASSERT_NE(editor, nullptr);
    app.Run([&] {
      ModelRecord& model = *editor->model;
      order = &Entity(model, "ORDER", {"!NUMBER", "DATE", "TOTAL"});
      line = &Entity(model, "ORDER_LINE", {"!POSITION", "QUANTITY"});
      customer = &Entity(model, "CUSTOMER", {"!CUSTOMER_ID", "NAME"});
      person = &Entity(model, "PERSON", {"!PERSON_ID"});
      CdmAssociation& places = CdmNewAssociation(model);
      places.SetCode("PLACES");
      CdmNewAssocAttr(places, Item(model, "CHANNEL", "VA20"));
      CdmLink& by = CdmNewLink(*customer, places);
      by.SetName("buyer");
      CdmLink& placed = CdmNewLink(*order, places);
      placed.minimum = '1';
      placed.relative = true;
      contains = &CdmNewRelationship(*order, *line);
      contains->SetCode("CONTAINS");
      contains->role1 = "holds";
      contains->mandatory1 = true;
      contains->relative = true;
      contains->many2 = true;
      self = &CdmNewRelationship(*person, *person);
      self->role2 = "parent";
      CdmInheritance& kinds = CdmNewInheritance(*person);
      kinds.exclusive = true;
      CdmNewInheritanceLink(kinds, *customer);
      // Objects created by code have no symbol until this call, so the link symbols can be fetched
      // only after it.
      CdmPlaceMissingSymbols(model);
      link_symbol = SymAs<LinkObject>(by.main_symbol.Get());
      relative_link = SymAs<LinkObject>(placed.main_symbol.Get());
      GedRefreshView(*editor, AutoSize::kNo);
    });
  }

  static CdmDataItem& Item(ModelRecord& model, const std::string& code, const char* type) {
    CdmDataItem& item = CdmNewDataItem(model);
    item.SetCode(code);
    item.data_type = type;
    return item;
  }

  // A leading exclamation mark makes the attribute an identifier and is not part of its code.
  static CdmEntity& Entity(ModelRecord& model, const std::string& code,
                           std::initializer_list<std::string> attributes) {
    CdmEntity& entity = CdmNewEntity(model);
    entity.SetCode(code);
    for (std::string attribute : attributes) {
      const bool identifier = attribute.starts_with('!');
      // The flag doubles as the number of characters to skip: "!NUMBER" gives substr(1), NUMBER,
      // and "DATE" gives substr(0), the whole string.
      CdmNewEntityAttr(entity, Item(model, attribute.substr(identifier), "I")).identifier =
          identifier;
    }
    return entity;
  }

  // A place without a label gives an empty string, so a hidden label and an empty one compare
  // alike.
  std::string Label(const LinkObject& link, RoutePlace place) {
    const TextSymbol* label = link.At(place).label.get();
    return label ? label->text : "";
  }

  CdmEditor* editor = nullptr;
  CdmEntity* order = nullptr;
  CdmEntity* line = nullptr;
  CdmEntity* customer = nullptr;
  CdmEntity* person = nullptr;
  CdmRelationship* contains = nullptr;
  CdmRelationship* self = nullptr;
  LinkObject* link_symbol = nullptr;
  LinkObject* relative_link = nullptr;
};

TEST_F(CdmSymbols, PlacedBoxesStandApartAndAnInheritanceBesideItsParent) {
  app.Run([&] {
    ModelRecord& model = *editor->model;
    CdmEntity& vehicle = Entity(model, "VEHICLE", {"!PLATE"});
    CdmEntity& truck = Entity(model, "TRUCK", {"LOAD"});
    Entity(model, "DEPOT", {"!DEPOT_ID"});
    CdmNewInheritanceLink(CdmNewInheritance(vehicle), truck);
    CdmPlaceMissingSymbols(model);
    // Index 0 is the inheritance made in SetUp; the one just added for VEHICLE is at index 1.
    const SymObject& kinds = *ModelListOfClass<CdmInheritance>(model)[1]->main_symbol.Get();
    const GeoRect parent = SymGetRect(*vehicle.main_symbol.Get());
    EXPECT_EQ(SymGetRect(kinds).x1 - parent.x2, 2001);
    // In diagram coordinates y2 is the upper edge, so this says that the two tops are level.
    EXPECT_EQ(SymGetRect(kinds).y2, parent.y2);
    std::vector<GeoRect> boxes;
    for (const SymObject* member : model.diagram.Get()->members) {
      // Lines are left out because they touch the boxes that they join.
      if (!SymAs<LinkObject>(member)) boxes.push_back(SymGetRect(*member));
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
      // Starting at i + 1 compares each pair once and no box with itself.
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        EXPECT_FALSE(GeoRectIntersects(boxes[i], boxes[j])) << i << " and " << j;
      }
    }
  });
}

TEST_F(CdmSymbols, LinesShowCardinalitiesRolesAndEnds) {
  ASSERT_NE(link_symbol, nullptr);
  // This link keeps its creation values, minimum 0 and maximum n. The relative link below has
  // minimum 1, and its cardinality is written in parentheses.
  EXPECT_EQ(Label(*link_symbol, RoutePlace::kStart), "0,n");
  EXPECT_EQ(Label(*link_symbol, RoutePlace::kMiddle), "buyer");
  EXPECT_EQ(Label(*relative_link, RoutePlace::kStart), "(1,n)");
  const auto& relationship = *SymAs<LinkObject>(contains->main_symbol.Get());
  // The ends follow from the flags set in SetUp, mandatory1, relative and many2, together with
  // many1, which is true from creation.
  EXPECT_EQ(LinkDecorKind(relationship, RoutePlace::kEnd), DecorKind::kTriangleAndBar);
  EXPECT_EQ(LinkDecorKind(relationship, RoutePlace::kStart), DecorKind::kForkAndCircle);
  EXPECT_EQ(Label(relationship, RoutePlace::kStart), "holds");
  const auto& loop = *SymAs<LinkObject>(self->main_symbol.Get());
  EXPECT_EQ(loop.routing, Routing::kRounded);
  // Both ends are on PERSON, so the line needs more than its two end points to leave the box and
  // come back.
  EXPECT_GT(loop.points.size(), 2u);

  // The option covers names and roles but not cardinalities, which is why "0,n" must survive it.
  app.Menu("Options", "Display", "Link and Role Names");
  EXPECT_EQ(Label(*link_symbol, RoutePlace::kMiddle), "");
  EXPECT_EQ(Label(relationship, RoutePlace::kStart), "");
  EXPECT_EQ(Label(*link_symbol, RoutePlace::kStart), "0,n");
}

TEST_F(CdmSymbols, EntitiesGrowWithWhatTheyShow) {
  GeoRect shown{};
  GeoRect fewer{};
  // The rectangle's corners may come in either order, so it is normalized before its height and
  // width are compared.
  app.Run([&] { shown = GeoRectNormalize(order->main_symbol->rect); });
  // These entries are switches that are on at first. Choosing them takes the types and the
  // properties off the symbols, which must shrink in both directions.
  app.Menu("Options", "Display", "Data Types");
  app.Menu("Options", "Display", "Properties");
  app.Run([&] { fewer = GeoRectNormalize(order->main_symbol->rect); });
  EXPECT_LT(GeoRectHeight(fewer), GeoRectHeight(shown));
  EXPECT_LT(GeoRectWidth(fewer), GeoRectWidth(shown));
}

TEST_F(CdmSymbols, DuplicatingAllCopiesTheObjectsAndTheirLines) {
  app.Menu("Edit", "Select All");
  app.Menu("Edit", "Duplicate");
  app.Run([&] {
    const ModelRecord& model = *editor->model;
    // Everything doubles: four entities become eight, two links four, and the single inheritance
    // two.
    EXPECT_EQ(CdmEntitiesOf(model).size(), 8u);
    EXPECT_EQ(CdmAssociationsOf(model).size(), 2u);
    EXPECT_EQ(ModelListOfClass<CdmLink>(model).size(), 4u);
    EXPECT_EQ(ModelListOfClass<CdmRelationship>(model).size(), 4u);
    const PtrList<CdmInheritance> inheritances = ModelListOfClass<CdmInheritance>(model);
    ASSERT_EQ(inheritances.size(), 2u);
    for (const CdmInheritance* inheritance : inheritances) {
      ASSERT_NE(inheritance->Root(), nullptr);
      const auto* root_line = SymAs<LinkObject>(inheritance->Root()->main_symbol.Get());
      ASSERT_NE(root_line, nullptr);
      // The line must start at the symbol of the parent that the inheritance itself names, so the
      // model and the diagram agree for the original and the copy alike.
      EXPECT_EQ(root_line->from.Get(), inheritance->Parent()->main_symbol.Get());
      EXPECT_EQ(CdmChildLinksOf(*inheritance).size(), 1u);
    }
    EXPECT_NE(inheritances[1]->Parent(), person) << "the copy inherits from the copy of its parent";
  });
}

// Raising PERSON puts its symbol after the inheritance's in the drawing order. The copy must still
// find the copied parent, whichever of the two comes first.
TEST_F(CdmSymbols, ADuplicatedInheritanceTakesTheCopyOfAParentDrawnInFrontOfIt) {
  app.Run([&] {
    GedDeselectAll(*editor);
    SymSelect(&GedContext(*editor), *person->main_symbol.Get());
  });
  app.Keys("Ctrl+PgUp");
  app.Menu("Edit", "Select All");
  app.Menu("Edit", "Duplicate");
  app.Run([&] {
    const CdmInheritance& copy = *ModelListOfClass<CdmInheritance>(*editor->model)[1];
    ASSERT_NE(copy.Parent(), person);
    // The root link and the inheritance must name the same parent, and the line must start at that
    // parent's symbol.
    EXPECT_EQ(copy.Root()->Parent(), copy.Parent());
    const auto* line = SymAs<LinkObject>(copy.Root()->main_symbol.Get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->from.Get(), copy.Parent()->main_symbol.Get());
  });
}

TEST_F(CdmSymbols, ADuplicatedInheritanceKeepsItsLineFromTheParent) {
  app.Run([&] {
    GedDeselectAll(*editor);
    SymObject& symbol = *ModelListOfClass<CdmInheritance>(*editor->model)[0]->main_symbol.Get();
    // The inheritance alone is selected, without its parent. PERSON is therefore not copied, and
    // the new inheritance stays under the original one.
    SymSelect(&GedContext(*editor), symbol);
  });
  app.Menu("Edit", "Duplicate");
  app.Run([&] {
    const PtrList<CdmInheritance> inheritances = ModelListOfClass<CdmInheritance>(*editor->model);
    ASSERT_EQ(inheritances.size(), 2u);
    const CdmInheritance& copy = *inheritances[1];
    EXPECT_EQ(copy.Parent(), person);
    ASSERT_NE(copy.Root(), nullptr);
    const auto* line = SymAs<LinkObject>(copy.Root()->main_symbol.Get());
    ASSERT_NE(line, nullptr) << "the copy is joined to its parent on the diagram";
    EXPECT_EQ(line->from.Get(), person->main_symbol.Get());
    EXPECT_EQ(line->to.Get(), copy.main_symbol.Get());
  });
}

TEST_F(CdmSymbols, DeletingAllAndUndoingBringsEverythingBack) {
  app.Menu("Edit", "Select All");
  app.Keys("Del");
  // The deletion may ask for confirmation or not; both courses are accepted.
  if (app.HasMessageBox()) app.TakeMessageBox("Yes");
  app.Run([&] { EXPECT_TRUE(CdmEntitiesOf(*editor->model).empty()); });
  app.Menu("Edit", "Undo");
  app.Run([&] {
    const ModelRecord& model = *editor->model;
    EXPECT_EQ(CdmEntitiesOf(model).size(), 4u);
    const PtrList<CdmInheritance> inheritances = ModelListOfClass<CdmInheritance>(model);
    ASSERT_EQ(inheritances.size(), 1u);
    ASSERT_NE(inheritances[0]->Root(), nullptr);
    // Undo has to bring back the root link's line as well as the link, or the inheritance would be
    // in the model without being joined on the diagram.
    EXPECT_NE(inheritances[0]->Root()->main_symbol.Get(), nullptr);
  });
}

TEST_F(CdmSymbols, DrawAtEveryZoomAndPrint) {
  const WindowDriver diagram(editor->view->window);
  app.Menu("View", "Global View");
  diagram.Screenshot("cdm_global");
  for (const char* scale : {"50 %", "100 %", "200 %"}) {
    app.Menu("View", "Scale", scale);
    diagram.Screenshot(std::string("cdm_") + scale);
  }
  const std::string pdf = ScratchPath("cdm.pdf");
  app.Menu("File", "Print Graphics").Dialog().Press("OK");
  app.ChooseFile(pdf);
  const std::vector<std::string> pages = PdfPages(pdf);
  std::string all;
  // The pages are joined into one text, so it does not matter on which page a word was printed.
  for (const std::string& page : pages) all += page;
  for (const char* text : {"ORDER_LINE", "PLACES", "CHANNEL", "(1,n)", "holds"}) {
    EXPECT_THAT(all, HasSubstr(text));
  }
  KeepForViewing(pdf);
}

// However low the user makes it, an association's properties stay inside its shape.
TEST_F(CdmSymbols, AnAssociationTooLowForItsPropertiesDrawsNoneBelowIt) {
  SymObject* symbol = nullptr;
  app.Run([&] {
    ModelRecord& model = *editor->model;
    CdmAssociation& notes = CdmNewAssociation(model);
    notes.SetCode("NOTES");
    for (const char* code : {"WHO", "WHAT", "WHEN", "WHERE", "WHY", "HOW"}) {
      CdmNewAssocAttr(notes, Item(model, code, "VA20"));
    }
    // The box needs a place clear of the other symbols, since any drawing under it would be
    // counted as a spill below.
    symbol = &CdmAddSymbol(*editor->own_diagram, notes,
                           CdmNewAssociationSymbol(*editor->own_diagram, {0, -60000}));
  });
  app.Menu("View", "Scale", "200 %");
  // Pixels are read from the window, so the symbol has to be in view.
  app.Run([&] { ViewCenterOn(*editor->view, SymCenter(*symbol)); });
  const WindowDriver view(editor->view->window);
  const GeoRect natural = GeoRectNormalize(symbol->rect);
  int spilled = 0;
  // Tries one height after another, from 1500 up to just below the natural height, so that the
  // bottom edge passes through many positions relative to the lines of text.
  for (int32_t height = 1500; height < GeoRectHeight(natural); height += 40) {
    Rect place{};
    app.Run([&] {
      // The upper edge y2 stays fixed and the lower one moves: with y2 at -50000 and a height of
      // 1500, y1 becomes -51500.
      symbol->rect = {natural.x1, natural.y2 - height, natural.x2, natural.y2};
      // The rectangle was written directly, so the diagram's index has to be told before the view
      // is redrawn.
      GobjIndexTouch(*symbol);
      GedRefreshView(*editor, AutoSize::kNo);
      place = DrawToDevice(GedContext(*editor), symbol->rect);
    });
    // Samples five rows, from 2 to 10 pixels under the box, which leaves its outline out. Across,
    // it takes every third pixel of the middle half, where the text would run over.
    for (int y = place.bottom + 2; y < place.bottom + 12; y += 2) {
      for (int x = place.left + place.Width() / 4; x < place.right - place.Width() / 4; x += 3) {
        if (view.Pixel({x, y}) != kWhite) ++spilled;
      }
    }
  }
  EXPECT_EQ(spilled, 0);
}

}  // namespace
