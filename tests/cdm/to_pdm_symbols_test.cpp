// The symbols of a generated physical model, where the conceptual diagram has those of their
// sources.
#include "cdm/to_pdm_symbols.h"

#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "cdm/symbols.h"
#include "cdm/to_pdm.h"
#include "dbms/def/model_dbms.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/group.h"
#include "diagram/synonyms.h"
#include "foundation/draw/color.h"
#include "model/object_symbols.h"
#include "pdm/symbols/symbols.h"
#include "support/files.h"
#include "support/messages.h"
#include "ui/controls/register.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::SizeIs;

// Starts with empty diagrams: a test makes its objects, draws them with the helpers, calls
// Generate and compares the symbols in pdm_diagram with those it drew. Entities and associations
// must be drawn before their links, which take the symbols of both ends.
class CdmToPdmSymbols : public testing::Test {
 protected:
  // Classes are registered and the models tied to their diagrams here, so that a test can draw at
  // once. The generation also finds its definition already loaded.
  CdmToPdmSymbols() {
    CtlRegisterClasses();
    MsgTextRegisterClass();
    CdmSymbolClassesRegister();
    PdmSymRegisterClasses();
    EXPECT_TRUE(ModelLoadDbmsDef({}, *pdm, SourcePath("definitions/SQLITE.DEF")));
    Show(m.model, *cdm_diagram);
    Show(*pdm, *pdm_diagram);
  }

  // Sets both directions, since the model finds its diagram and the diagram its model through
  // these pointers. A test that replaces pdm and pdm_diagram has to call it again.
  static void Show(ModelRecord& model, GobjContainer& diagram) {
    model.diagram = &diagram;
    diagram.model = &model;
  }

  SymObject& DrawEntity(CdmEntity& entity, GeoPoint at) {
    return CdmAddSymbol(*cdm_diagram, entity, CdmNewEntitySymbol(*cdm_diagram, at));
  }

  SymObject& DrawAssociation(CdmAssociation& association, GeoPoint at) {
    return CdmAddSymbol(*cdm_diagram, association, CdmNewAssociationSymbol(*cdm_diagram, at));
  }

  // The points run from the entity to the association, whichever way the later reference goes. An
  // empty list leaves the path to CdmNewLinkSymbol.
  LinkObject& DrawLink(CdmLink& link, SymObject& entity, SymObject& association,
                       std::vector<GeoPoint> points) {
    return CdmAddLinkSymbol(*cdm_diagram, link,
                            CdmNewLinkSymbol(link, entity, association, std::move(points)));
  }

  // Gives an object a second symbol of the same size as the first. The rectangle is moved by the
  // distance between the centres: from a first symbol centred at 0, 0 to a place at 0, -30000 it
  // shifts by 0 and -30000. The new symbol must be both a member of the diagram and attached to
  // the object.
  SymObject& Synonym(DictObject& object, SymObject& first, GeoPoint at) {
    GeoRect rect = first.rect;
    GeoRectOffset(rect, at.x - SymCenter(first).x, at.y - SymCenter(first).y);
    SymObject& synonym = GobjGroupAddMember(*cdm_diagram, SynonymCreate(*cdm_diagram, first, rect));
    ObjAttachSymbol(object, synonym, cdm_diagram.get());
    return synonym;
  }

  void Generate(bool synonyms = false) {
    ASSERT_TRUE(CdmToPdmGenerate({}, m.model, *pdm, {.preserve_synonyms = synonyms}));
  }

  // For tables that must exist; a test for an absent one searches with ModelFindByCode itself.
  DictTable& Table(std::string_view code) const { return *ModelFindByCode<DictTable>(*pdm, code); }

  // Finds the line drawn for a reference in the root diagram of pdm.
  const LinkObject& LineOf(const DictReference& reference) const {
    const auto* line = SymAs<LinkObject>(ObjFindSymbol(reference, *pdm));
    EXPECT_TRUE(line) << reference.Code();
    // Returned when there is no line, so that the test fails by its expectations and not by a null
    // dereference. It is static because the caller gets a reference to it.
    static const LinkObject none(kReferenceSymbolClass);
    return line ? *line : none;
  }

  // Searches by the child table, so the tests do not depend on the order or the generated codes of
  // the references. The first match wins.
  DictReference& ReferenceTo(std::string_view child) const {
    for (DictReference* reference : ReferencesOf(*pdm)) {
      if (reference->Child().Code() == child) return *reference;
    }
    // The failure is recorded, yet a reference has to be returned. The first one serves, which
    // requires that pdm has at least one.
    ADD_FAILURE() << child;
    return *ReferencesOf(*pdm).front();
  }

  CapturedMessages messages;
  CdmBuilder m;
  std::unique_ptr<GobjContainer> cdm_diagram = GobjContainerCreate();
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
  std::unique_ptr<GobjContainer> pdm_diagram = GobjContainerCreate();
};

TEST_F(CdmToPdmSymbols, TablesTakeTheirSourcesPlaceAndLookAndReferencesFollowTheLinks) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& product = m.Entity("PRODUCT", {"!REF"});
  CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
  CdmAssociation& buys = m.Association("BUYS");
  CdmAssociation& places = m.Association("PLACES");
  SymObject& customer_symbol = DrawEntity(customer, {0, 0});
  SymObject& product_symbol = DrawEntity(product, {20000, 0});
  SymObject& order_symbol = DrawEntity(order, {0, -20000});
  SymObject& buys_symbol = DrawAssociation(buys, {10000, 3000});
  SymObject& places_symbol = DrawAssociation(places, {0, -10000});
  // A size and place of its own, centred at 0, -500, so that a table merely put at the entity's
  // point with a default size would not match.
  customer_symbol.rect = {-3000, 1000, 3000, -2000};
  // Line, fill and text get three different colours, so that a mix-up between them is noticed.
  customer_symbol.pen = PenGet(LineType::kSolid, ColorFromRgb(200, 0, 0), 1);
  customer_symbol.brush = BrushGet(FillType::kSolid, ColorFromRgb(0, 200, 0));
  customer_symbol.text_color = ColorFromRgb(0, 0, 200);
  SymSetShadow(nullptr, customer_symbol);
  // PRODUCT gets no shadow and serves as the counterexample below.
  SymSetShadow(nullptr, buys_symbol);
  // Many to many, with a bend on the way from the customer.
  DrawLink(m.Link(customer, buys, "0n"), customer_symbol, buys_symbol,
           {{0, 0}, {0, 3000}, {10000, 3000}});
  DrawLink(m.Link(product, buys, "0n"), product_symbol, buys_symbol, {});
  // One to many, drawn from the association to the entity, bent.
  DrawLink(m.Link(customer, places, "0n"), customer_symbol, places_symbol, {});
  DrawLink(m.Link(order, places, "11"), order_symbol, places_symbol,
           {{0, -20000}, {-4000, -20000}, {-4000, -10000}, {0, -10000}});

  Generate();
  const SymObject* table = ObjFindSymbol(Table("CUSTOMER"), *pdm);
  ASSERT_TRUE(table);
  // The drawn rectangle has its vertical edges in either order, so it is normalized before the
  // comparison.
  EXPECT_EQ(table->rect, GeoRectNormalize(customer_symbol.rect));
  EXPECT_TRUE(SymHasShadow(*table));
  EXPECT_EQ(table->pen, customer_symbol.pen);
  EXPECT_EQ(table->brush, customer_symbol.brush);
  EXPECT_EQ(table->text_color, customer_symbol.text_color);
  EXPECT_FALSE(SymHasShadow(*ObjFindSymbol(Table("PRODUCT"), *pdm)));

  const SymObject* buys_table = ObjFindSymbol(Table("BUYS"), *pdm);
  ASSERT_TRUE(buys_table);
  // For an association the centre counts, not the size, as its symbol and that of a table are of
  // different kinds.
  EXPECT_NEAR(GeoRectCenter(buys_table->rect).x, GeoRectCenter(buys_symbol.rect).x, 1);
  EXPECT_NEAR(GeoRectCenter(buys_table->rect).y, GeoRectCenter(buys_symbol.rect).y, 1);
  EXPECT_TRUE(SymHasShadow(*buys_table));

  const LinkObject& bought = LineOf(*ReferencesOf(*pdm).front());
  EXPECT_EQ(bought.from.Get(), table);
  EXPECT_EQ(bought.to.Get(), buys_table);
  // The drawn points are kept as they are: the line still starts at 0, 0 although the customer's
  // rectangle is centred at 0, -500.
  EXPECT_THAT(bought.points,
              ElementsAre(GeoPoint{0, 0}, GeoPoint{0, 3000}, SymCenter(buys_symbol)));

  // From the parent's table through the association's centre to the child's.
  const LinkObject& placed = LineOf(ReferenceTo("ORDERS"));
  EXPECT_EQ(placed.from.Get(), table);
  EXPECT_EQ(placed.to.Get(), ObjFindSymbol(Table("ORDERS"), *pdm));
  // The customer's link gives its start and the association's centre. The order's link is then
  // walked backwards, giving the two bends and the end at the order. The centre, common to both
  // links, counts once: 2 + 3 = 5.
  ASSERT_THAT(placed.points, SizeIs(5));
  EXPECT_EQ(placed.points[1], SymCenter(places_symbol));
  // The order's link was drawn through -4000, -20000 first and -4000, -10000 second; reversed, the
  // bend nearer the association comes first.
  EXPECT_EQ(placed.points[2], (GeoPoint{-4000, -10000}));
  EXPECT_EQ(placed.points[3], (GeoPoint{-4000, -20000}));
}

TEST_F(CdmToPdmSymbols, RelationshipsAndInheritancesAreDrawnAlongTheirLines) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
  CdmEntity& person = m.Entity("PERSON", {"!PID"});
  CdmEntity& employee = m.Entity("EMPLOYEE", {"SALARY"});
  SymObject& customer_symbol = DrawEntity(customer, {0, 0});
  SymObject& order_symbol = DrawEntity(order, {20000, 0});
  SymObject& person_symbol = DrawEntity(person, {0, -20000});
  SymObject& employee_symbol = DrawEntity(employee, {20000, -30000});
  // Drawn from the child: the reference runs the other way.
  CdmRelationship& places = CdmNewRelationship(order, customer);
  places.SetCode("PLACES");
  // These flags make ORDERS the many side, so its table is the child and CUSTOMER the parent,
  // although the relationship starts at the order.
  places.many1 = false;
  places.mandatory1 = true;
  places.many2 = true;
  // Runs from the order to the customer, as the relationship does.
  const std::vector<GeoPoint> line = {{20000, 0}, {20000, 5000}, {0, 5000}, {0, 0}};
  CdmAddLinkSymbol(*cdm_diagram, places,
                   CdmNewRelationshipSymbol(places, order_symbol, customer_symbol, line));
  CdmInheritance& is_a = CdmNewInheritance(person);
  is_a.SetName("Is a");
  CdmInheritanceLink& link = CdmNewInheritanceLink(is_a, employee);
  SymObject& is_a_symbol =
      CdmAddSymbol(*cdm_diagram, is_a, CdmNewInheritanceSymbol(*cdm_diagram, {10000, -20000}));
  // The root link joins the parent to the inheritance symbol; its first point is where the
  // reference is expected to start.
  const LinkObject& root = CdmAddLinkSymbol(
      *cdm_diagram, *is_a.Root(), CdmNewRootLinkSymbol(*is_a.Root(), person_symbol, is_a_symbol));
  CdmAddLinkSymbol(
      *cdm_diagram, link,
      CdmNewInheritanceLinkSymbol(link, is_a_symbol, employee_symbol,
                                  {{10000, -20000}, {20000, -20000}, {20000, -30000}}));

  Generate();
  const LinkObject& placed = LineOf(ReferenceTo("ORDERS"));
  EXPECT_EQ(placed.from.Get(), ObjFindSymbol(Table("CUSTOMER"), *pdm));
  EXPECT_EQ(placed.to.Get(), ObjFindSymbol(Table("ORDERS"), *pdm));
  // The same four points backwards, from 0, 0 through 0, 5000 and 20000, 5000 to 20000, 0, because
  // a reference is drawn from parent to child.
  EXPECT_THAT(placed.points, ElementsAreArray(line.rbegin(), line.rend()));

  const LinkObject& inherited = LineOf(ReferenceTo("EMPLOYEE"));
  EXPECT_EQ(inherited.from.Get(), ObjFindSymbol(Table("PERSON"), *pdm));
  EXPECT_EQ(inherited.to.Get(), ObjFindSymbol(Table("EMPLOYEE"), *pdm));
  // With a single child the reference follows both lines: the root link to the inheritance's
  // centre, then the child's link with its bend at 20000, -20000. The centre, where the two meet,
  // appears once.
  EXPECT_THAT(inherited.points, ElementsAre(root.points.front(), SymCenter(is_a_symbol),
                                            GeoPoint{20000, -20000}, GeoPoint{20000, -30000}));
}

// Through the inheritance's place, both would share the line from the parent.
TEST_F(CdmToPdmSymbols, TheReferencesOfSeveralChildrenRunStraightToTheParent) {
  CdmEntity& person = m.Entity("PERSON", {"!PID"});
  CdmEntity& employee = m.Entity("EMPLOYEE", {"SALARY"});
  CdmEntity& customer = m.Entity("CUSTOMER", {"RANK"});
  SymObject& person_symbol = DrawEntity(person, {0, 0});
  SymObject& employee_symbol = DrawEntity(employee, {-20000, -30000});
  SymObject& customer_symbol = DrawEntity(customer, {20000, -30000});
  CdmInheritance& is_a = CdmNewInheritance(person);
  SymObject& is_a_symbol =
      CdmAddSymbol(*cdm_diagram, is_a, CdmNewInheritanceSymbol(*cdm_diagram, {0, -15000}));
  CdmAddLinkSymbol(*cdm_diagram, *is_a.Root(),
                   CdmNewRootLinkSymbol(*is_a.Root(), person_symbol, is_a_symbol));
  // Two children under one inheritance; this number is what separates the case from that of a
  // single child, whose reference passes through the inheritance symbol.
  for (auto [child, symbol] :
       {std::pair{&employee, &employee_symbol}, {&customer, &customer_symbol}}) {
    CdmInheritanceLink& link = CdmNewInheritanceLink(is_a, *child);
    CdmAddLinkSymbol(*cdm_diagram, link, CdmNewInheritanceLinkSymbol(link, is_a_symbol, *symbol));
  }

  Generate();
  for (std::string_view child : {"EMPLOYEE", "CUSTOMER"}) {
    const LinkObject& line = LineOf(ReferenceTo(child));
    // Exactly two points, the centres of the tables. The inheritance at 0, -15000 must not be
    // among them.
    EXPECT_THAT(line.points, ElementsAre(SymCenter(*ObjFindSymbol(Table("PERSON"), *pdm)),
                                         SymCenter(*ObjFindSymbol(Table(child), *pdm))))
        << child;
  }
}

TEST_F(CdmToPdmSymbols, TheSymbolsOfATableThatIsNotGeneratedGoWithIt) {
  CdmEntity& person = m.Entity("PERSON", {"!PID", "NAME"});
  person.generate = false;
  CdmEntity& employee = m.Entity("EMPLOYEE", {"SALARY"});
  CdmEntity& desk = m.Entity("DESK", {"!NUM"});
  SymObject& person_symbol = DrawEntity(person, {0, 0});
  SymObject& employee_symbol = DrawEntity(employee, {0, -20000});
  SymObject& desk_symbol = DrawEntity(desk, {20000, 0});
  CdmInheritance& is_a = CdmNewInheritance(person);
  is_a.SetName("Is a");
  CdmInheritanceLink& link = CdmNewInheritanceLink(is_a, employee);
  SymObject& is_a_symbol =
      CdmAddSymbol(*cdm_diagram, is_a, CdmNewInheritanceSymbol(*cdm_diagram, {0, -10000}));
  CdmAddLinkSymbol(*cdm_diagram, *is_a.Root(),
                   CdmNewRootLinkSymbol(*is_a.Root(), person_symbol, is_a_symbol));
  CdmAddLinkSymbol(*cdm_diagram, link,
                   CdmNewInheritanceLinkSymbol(link, is_a_symbol, employee_symbol));
  // Ends on the entity that is not generated, so its reference has to find another table.
  CdmRelationship& uses = CdmNewRelationship(desk, person);
  uses.SetCode("USES");
  CdmAddLinkSymbol(*cdm_diagram, uses, CdmNewRelationshipSymbol(uses, desk_symbol, person_symbol));

  Generate();
  // Searched directly, since Table would dereference the null that is expected here.
  EXPECT_EQ(ModelFindByCode<DictTable>(*pdm, "PERSON"), nullptr);
  // The employee took over the reference from the desk, which is drawn again.
  ASSERT_EQ(ReferencesOf(*pdm).size(), 1u);
  const LinkObject& used = LineOf(*ReferencesOf(*pdm).front());
  EXPECT_EQ(used.to.Get(), ObjFindSymbol(Table("EMPLOYEE"), *pdm));
  // Removing a table must take its symbol and the lines on it along: no symbol may be left without
  // its object, and no line with a loose end.
  for (const SymObject* member : pdm_diagram->members) {
    EXPECT_NE(member->object.Get(), nullptr);
    if (const auto* line = SymAs<LinkObject>(member)) {
      EXPECT_TRUE(line->from.Get() && line->to.Get());
    }
  }
  // The tables EMPLOYEE and DESK and the one line between them.
  EXPECT_EQ(GobjGroupCount(*pdm_diagram), 3);
}

TEST_F(CdmToPdmSymbols, PreservedSynonymsGiveFurtherTableSymbolsThatTheirLinksEndOn) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
  CdmAssociation& places = m.Association("PLACES");
  SymObject& customer_symbol = DrawEntity(customer, {0, 0});
  SymObject& further = Synonym(customer, customer_symbol, {0, -30000});
  // A fill of its own tells the further symbol from the first, which keeps its default.
  further.brush = BrushGet(FillType::kSolid, ColorFromRgb(10, 20, 30));
  SymObject& order_symbol = DrawEntity(order, {20000, -30000});
  SymObject& places_symbol = DrawAssociation(places, {10000, -30000});
  // The link is drawn from the further symbol of the customer.
  DrawLink(m.Link(customer, places, "0n"), further, places_symbol, {});
  DrawLink(m.Link(order, places, "11"), order_symbol, places_symbol, {});

  for (const bool synonyms : {false, true}) {
    SCOPED_TRACE(synonyms);
    // Each round needs an empty physical model, or the tables of the first would still be there in
    // the second. The constructor prepared just the first pair, so the definition and the ties are
    // set again.
    pdm = DictNewPdmModel();
    pdm_diagram = GobjContainerCreate();
    ASSERT_TRUE(ModelLoadDbmsDef({}, *pdm, SourcePath("definitions/SQLITE.DEF")));
    Show(*pdm, *pdm_diagram);
    Generate(synonyms);
    SymObject* table = ObjFindSymbol(Table("CUSTOMER"), *pdm);
    ASSERT_TRUE(table);
    // Holds in both rounds: the table's main symbol takes the place of the entity's first symbol,
    // not of its synonym.
    EXPECT_EQ(SymCenter(*table), SymCenter(customer_symbol));
    const LinkObject& placed = LineOf(ReferenceTo("ORDERS"));
    // The further symbol is dropped, and the line drawn from it has to end on the one symbol that
    // the table has.
    if (!synonyms) {
      EXPECT_EQ(SynonymCount(*table, Synonyms::kAll), 0);
      EXPECT_EQ(placed.from.Get(), table);
      continue;
    }
    // The count includes the symbol asked about, so one further symbol gives 2, while a symbol
    // without synonyms counts 0 and not 1.
    ASSERT_EQ(SynonymCount(*table, Synonyms::kAll), 2);
    // Numbers start at 1, so 2 is the further symbol.
    const SymObject& synonym = *SynonymNth(*table, 2);
    EXPECT_EQ(SymCenter(synonym), SymCenter(further));
    EXPECT_EQ(synonym.brush, further.brush);
    // Both symbols stand for the same table; a synonym adds no second table to the model.
    EXPECT_EQ(synonym.object.Get(), &Table("CUSTOMER"));
    // The link was drawn from the further symbol of the customer, so the reference starts at its
    // counterpart and not at the main symbol.
    EXPECT_EQ(placed.from.Get(), &synonym);
  }
}

}  // namespace
