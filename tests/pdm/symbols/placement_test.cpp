/*
 * Checks where tables, views and the lines of references are put on the diagram. The fixture
 * couples a model to a diagram and builds a small tree of tables; the tests may add more, have the
 * symbols laid out and then measure their rectangles. Exact relations are tested for the small
 * tree, while for larger models DiagramClashes has to report nothing. Y grows upwards here, so a
 * parent stands at greater y than its children.
 */
#include "pdm/symbols/placement.h"

#include <gmock/gmock.h>

#include <cmath>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/symbols.h"
#include "support/diagram_clashes.h"
#include "support/messages.h"
#include "support/model_builder.h"

namespace {

class Placement : public testing::Test {
 protected:
  Placement() {
    // Symbol classes are registered before anything makes a symbol, and model and diagram are made
    // to point at each other. ROOT is above LEFT and RIGHT, LEFT above LEAF, and ALONE refers only
    // to itself.
    PdmSymRegisterClasses();
    m.model.diagram = diagram.get();
    diagram->model = &m.model;
    for (const char* code : {"ROOT", "LEFT", "RIGHT", "LEAF", "ALONE"}) m.Table(code, {"ID pk"});
    m.Reference("ROOT", "LEFT", {"ID"});
    m.Reference("ROOT", "RIGHT", {"ID"});
    m.Reference("LEFT", "LEAF", {"ID"});
    m.Reference("ALONE", "ALONE", {});
  }

  SymObject& Symbol(std::string_view table) const { return *m.Table(table).main_symbol.Get(); }
  GeoRect Bounds(std::string_view table) const { return SymGetRect(Symbol(table)); }
  // Gives the label of the first reference that fits, or an empty rectangle if there is none; with
  // two between the same tables the second is not reached.
  GeoRect Label(std::string_view parent, std::string_view child) const {
    for (const DictReference* reference : ReferencesOf(m.model)) {
      if (reference->Parent().Code() != parent || reference->Child().Code() != child) continue;
      return SymAs<LinkObject>(reference->main_symbol.Get())->At(RoutePlace::kMiddle).label->rect;
    }
    return {};
  }

  void ExpectTree() const {
    // y1 is the lower edge and y2 the upper: ALONE stands above the whole tree, and ROOT's y1 less
    // LEFT's y2 is the clear space between two levels.
    EXPECT_GT(Bounds("ALONE").y1, Bounds("ROOT").y2);
    EXPECT_EQ(Bounds("ROOT").y1 - Bounds("LEFT").y2, 4001);
    // Siblings stand apart by at least the gap, and by their references' labels.
    EXPECT_GE(Bounds("RIGHT").x1 - Bounds("LEFT").x2, 3001);
    EXPECT_FALSE(GeoRectIntersects(Label("ROOT", "LEFT"), Label("ROOT", "RIGHT")));
    EXPECT_EQ(Bounds("RIGHT").y2, Bounds("LEFT").y2);
    EXPECT_GT(Bounds("LEFT").y1, Bounds("LEAF").y2);
    // ROOT is centred over the span from LEFT to RIGHT; the tolerance of 1 takes up the rounding
    // when the sum is halved.
    EXPECT_NEAR(SymCenter(Symbol("ROOT")).x, (Bounds("LEFT").x1 + Bounds("RIGHT").x2) / 2, 1);
    // About the origin, as far as keeping to the printed pages lets it.
    const GeoRect page = ViewPrintedPage(1);
    EXPECT_LE(std::abs(SymCenter(*diagram).x), GeoRectWidth(page) / 2);
    EXPECT_LE(std::abs(SymCenter(*diagram).y), GeoRectHeight(page) / 2);
  }

  ModelBuilder m;
  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

TEST_F(Placement, PutsParentsAboveTheirChildrenAboutTheOrigin) {
  const DictView& view = m.View("V", {"ROOT"});
  PdmPlaceMissingSymbols(m.model);
  ExpectTree();
  EXPECT_GT(SymGetRect(*view.main_symbol.Get()).x1, Bounds("RIGHT").x2);
  // The last reference made is the one from ALONE to itself. A straight line from a centre to
  // itself would have no length, so it needs points in between.
  const auto& loop = *SymAs<LinkObject>(ReferencesOf(m.model).back()->main_symbol.Get());
  EXPECT_EQ(loop.routing, Routing::kRounded);
  EXPECT_GT(loop.points.size(), 2u);
}

TEST_F(Placement, ArrangingRestoresTheLayout) {
  PdmPlaceMissingSymbols(m.model);
  // Both are thrown far out of place first, so the same expectations hold only if the tree is laid
  // out anew.
  SymMove(nullptr, Symbol("ROOT"), 50000, -90000);
  SymMove(nullptr, Symbol("LEAF"), -7000, 90000);
  PdmArrangeSymbols(m.model);
  ExpectTree();
}

TEST_F(Placement, AddsBesideWhatIsDrawnAndMovesNoneOfIt) {
  PdmPlaceMissingSymbols(m.model);
  // RIGHT keeps its symbol but hides it. What is drawn is measured now, before NEW exists, to tell
  // later whether NEW has been put clear of it.
  SymHide(nullptr, Symbol("RIGHT"));
  const GeoRect drawn = SymGetRect(*diagram);
  const GeoRect leaf = Bounds("LEAF");
  m.Table("NEW", {"ID pk"});
  const DictReference& to_new = m.Reference("LEAF", "NEW", {"ID"});
  const DictReference& to_hidden = m.Reference("RIGHT", "LEAF", {"ID"});

  CapturedMessages messages;
  // After No nothing is shown or added: the reference to the hidden table has a symbol, but a
  // hidden one, and that to NEW has none.
  messages.Answer(BoxAnswer::kNo);
  PdmGenDefaultSymbols({}, m.model);
  EXPECT_TRUE(to_hidden.main_symbol->Hidden());
  EXPECT_FALSE(to_new.main_symbol);

  messages.Answer(BoxAnswer::kYes);
  PdmGenDefaultSymbols({}, m.model);
  EXPECT_EQ(Bounds("LEAF"), leaf);
  EXPECT_FALSE(GeoRectIntersects(Bounds("NEW"), drawn));
  // The route ends at the child, so its last point has to be the centre of NEW.
  EXPECT_EQ(SymAs<LinkObject>(to_new.main_symbol.Get())->points.back(), SymCenter(Symbol("NEW")));
}

// Models of a few shapes, each table with its columns and each reference as parent, child and
// joins.
struct Shape {
  const char* name;
  std::vector<std::pair<const char*, ModelBuilder::Texts>> tables;
  std::vector<std::tuple<const char*, const char*, ModelBuilder::Texts>> references;
};

// The key, or the columns given, and that many columns more.
ModelBuilder::Texts Columns(int count, ModelBuilder::Texts columns = {"ID pk"}) {
  // Columns(2) gives ID pk, C1 and C2.
  for (int i = 1; i <= count; ++i) columns.push_back("C" + std::to_string(i));
  return columns;
}

// Beyond plain trees, these hold what a tree layout cannot show directly: tables with two parents
// such as STOCK, tables without references such as AUDIT_LOG, siblings joined to each other,
// doubled references and a reference that skips a level. Twenty extra columns make three tables of
// the chain tall.
const Shape kShapes[] = {
    {"one parent, long joins",
     {{"PARTY", {"PARTY_ID pk", "PARTY_NAME"}},
      {"CUSTOMER", {"PARTY_ID pk"}},
      {"SUPPLIER", {"PARTY_ID pk"}},
      {"EMPLOYEE", {"PARTY_ID pk"}},
      {"CONTACT", {"PARTY_ID pk"}}},
     {{"PARTY", "CUSTOMER", {"PARTY_ID"}},
      {"PARTY", "SUPPLIER", {"PARTY_ID"}},
      {"PARTY", "EMPLOYEE", {"PARTY_ID"}},
      {"PARTY", "CONTACT", {"PARTY_ID"}}}},
    {"sixteen tables of a shop",
     {{"PARTY", {"PARTY_ID pk", "PARTY_NAME"}},
      {"CUSTOMER", {"PARTY_ID pk", "CREDIT_LIMIT"}},
      {"SUPPLIER", {"PARTY_ID pk", "RATING"}},
      {"EMPLOYEE", {"PARTY_ID pk", "HIRED_ON", "SALARY"}},
      {"ADDRESS", {"ADDRESS_ID pk", "PARTY_ID", "STREET", "CITY"}},
      {"ORDERS", {"ORDER_NO pk", "PARTY_ID", "ORDERED_ON"}},
      {"ORDER_LINE", {"ORDER_NO pk", "LINE_NO pk", "PRODUCT_NO", "QUANTITY"}},
      {"INVOICE", {"INVOICE_NO pk", "ORDER_NO", "AMOUNT"}},
      {"PAYMENT", {"PAYMENT_NO pk", "INVOICE_NO", "PAID_ON"}},
      {"PRODUCT", {"PRODUCT_NO pk", "CATEGORY_ID", "PRODUCT_NAME", "PRICE"}},
      {"CATEGORY", {"CATEGORY_ID pk", "CATEGORY_NAME"}},
      {"WAREHOUSE", {"WAREHOUSE_ID pk", "CITY"}},
      {"STOCK", {"WAREHOUSE_ID pk", "PRODUCT_NO pk", "ON_HAND"}},
      {"SHIPMENT", {"SHIPMENT_NO pk", "ORDER_NO", "WAREHOUSE_ID"}},
      {"PRICE_LIST", {"PRICE_LIST_ID pk", "VALID_FROM"}},
      {"AUDIT_LOG", {"LOG_ID pk", "LOGGED_AT", "TEXT"}}},
     {{"PARTY", "CUSTOMER", {"PARTY_ID"}},
      {"PARTY", "SUPPLIER", {"PARTY_ID"}},
      {"PARTY", "EMPLOYEE", {"PARTY_ID"}},
      {"PARTY", "ADDRESS", {"PARTY_ID"}},
      {"CUSTOMER", "ORDERS", {"PARTY_ID"}},
      {"ORDERS", "ORDER_LINE", {"ORDER_NO"}},
      {"ORDERS", "INVOICE", {"ORDER_NO"}},
      {"ORDERS", "SHIPMENT", {"ORDER_NO"}},
      {"INVOICE", "PAYMENT", {"INVOICE_NO"}},
      {"CATEGORY", "PRODUCT", {"CATEGORY_ID"}},
      {"PRODUCT", "ORDER_LINE", {"PRODUCT_NO"}},
      {"PRODUCT", "STOCK", {"PRODUCT_NO"}},
      {"WAREHOUSE", "STOCK", {"WAREHOUSE_ID"}},
      {"WAREHOUSE", "SHIPMENT", {"WAREHOUSE_ID"}}}},

    {"siblings joined across each other",
     {{"TOP", {"ROOT_ID pk"}},
      {"A", {"A_ID pk", "ROOT_ID", "A_NOTE"}},
      {"B", {"B_ID pk", "ROOT_ID", "B_NOTE"}},
      {"C", {"C_ID pk", "ROOT_ID", "B_ID"}},
      {"D", {"D_ID pk", "ROOT_ID", "A_ID"}}},
     {{"TOP", "A", {"ROOT_ID"}},
      {"TOP", "B", {"ROOT_ID"}},
      {"TOP", "C", {"ROOT_ID"}},
      {"TOP", "D", {"ROOT_ID"}},
      {"A", "D", {"A_ID"}},
      {"B", "C", {"B_ID"}}}},

    {"two references between the same two tables",
     {{"ACCOUNT", {"ACCOUNT_ID pk", "OPENED_ON"}},
      {"TRANSFER", {"TRANSFER_ID pk", "FROM_ACCOUNT", "TO_ACCOUNT", "AMOUNT"}}},
     {{"ACCOUNT", "TRANSFER", {"ACCOUNT_ID=FROM_ACCOUNT"}},
      {"ACCOUNT", "TRANSFER", {"ACCOUNT_ID=TO_ACCOUNT"}}}},

    {"a chain that its head skips, with a long join below",
     {{"TOP", {"ROOT_ID pk"}},
      {"HEAD", Columns(20, {"H pk", "ROOT_ID"})},
      {"MIDDLE", Columns(20, {"M_IDENTIFIER_OF_THE_MIDDLE pk", "H"})},
      {"TAIL", Columns(20, {"T pk", "H", "M_IDENTIFIER_OF_THE_MIDDLE"})}},
     {{"TOP", "HEAD", {"ROOT_ID"}},
      {"HEAD", "MIDDLE", {"H"}},
      {"MIDDLE", "TAIL", {"M_IDENTIFIER_OF_THE_MIDDLE"}},
      {"HEAD", "TAIL", {"H"}}}},
};

// Googletest finds this by the type of the argument and prints the name of a failing shape instead
// of its bytes.
void PrintTo(const Shape& shape, std::ostream* out) { *out << shape.name; }

// The five tables of the Placement constructor are laid out along with each shape, so the shapes
// use other codes, such as TOP rather than ROOT.
class PlacedShape : public Placement, public testing::WithParamInterface<Shape> {};

TEST_P(PlacedShape, KeepsSymbolsAndNeighbouringLabelsApart) {
  ModelBuilder& shop = m;
  for (const auto& [code, columns] : GetParam().tables) shop.Table(code, columns);
  for (const auto& [parent, child, joins] : GetParam().references) {
    shop.Reference(parent, child, joins);
  }
  PdmPlaceMissingSymbols(shop.model);
  EXPECT_THAT(DiagramClashes(*diagram, ViewPrintedPage(1), LabelsOnSymbols::kClash),
              testing::IsEmpty());
}

// Not on top of each other from centre to centre, but apart, and far enough for neither label to
// lie on the other line.
TEST_F(Placement, TwoReferencesBetweenTheSameTablesRunSideBySide) {
  m.Table("ACCOUNT", {"ACCOUNT_ID pk", "OPENED_ON", "CLOSED_ON"});
  m.Table("TRANSFER", {"TRANSFER_ID pk", "FROM_ACCOUNT", "TO_ACCOUNT"});
  const DictReference& from = m.Reference("ACCOUNT", "TRANSFER", {"ACCOUNT_ID=FROM_ACCOUNT"});
  const DictReference& to = m.Reference("ACCOUNT", "TRANSFER", {"ACCOUNT_ID=TO_ACCOUNT"});
  PdmPlaceMissingSymbols(m.model);
  const auto start_of = [](const DictReference& reference) {
    return SymAs<LinkObject>(reference.main_symbol.Get())->points.front();
  };
  const GeoPoint first = start_of(from);
  const GeoPoint second = start_of(to);
  // The conversion to double comes before the subtraction, so that far points cannot overflow the
  // integers. The height of the first reference's label is the distance to be exceeded.
  EXPECT_GT(std::hypot(double(first.x) - second.x, double(first.y) - second.y),
            GeoRectHeight(Label("ACCOUNT", "TRANSFER")));
  EXPECT_THAT(DiagramClashes(*diagram, ViewPrintedPage(1), LabelsOnSymbols::kClash),
              testing::IsEmpty());
}

// Tables from half a page high to taller than a page, a column apart: those that fit on a page
// stand on one, though some fit only without the margin kept along its borders.
TEST_F(Placement, EachTableThatFitsOnAPageStandsOnOne) {
  // T40 has 41 columns with its key and T95 has 96.
  for (int count = 40; count <= 95; ++count) m.Table("T" + std::to_string(count), Columns(count));
  PdmPlaceMissingSymbols(m.model);
  // Makes sure that the range does reach tables too tall for a page, which no place could fit on
  // one.
  EXPECT_GT(GeoRectHeight(Bounds("T95")), GeoRectHeight(ViewPrintedPage(1)));
  EXPECT_THAT(DiagramClashes(*diagram, ViewPrintedPage(1)), testing::IsEmpty());
}

// Numbers name the cases, Shape0 to Shape4, since the shapes' own names have spaces and commas,
// which test names may not have.
INSTANTIATE_TEST_SUITE_P(Placement, PlacedShape, testing::ValuesIn(kShapes),
                         [](const auto& info) { return "Shape" + std::to_string(info.index); });

}  // namespace
