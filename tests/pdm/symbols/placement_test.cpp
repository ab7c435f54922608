#include "pdm/symbols/placement.h"

#include <gmock/gmock.h>

#include "diagram/builtin.h"
#include "diagram/container.h"
#include "model/object_symbols.h"
#include "pdm/symbols/symbols.h"
#include "support/messages.h"
#include "support/model_builder.h"

namespace {

class Placement : public testing::Test {
 protected:
  Placement() {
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

  void ExpectTree() const {
    EXPECT_GT(Bounds("ALONE").y1, Bounds("ROOT").y2);
    EXPECT_EQ(Bounds("ROOT").y1 - Bounds("LEFT").y2, 4001);
    EXPECT_EQ(Bounds("RIGHT").x1 - Bounds("LEFT").x2, 3001);
    EXPECT_EQ(Bounds("RIGHT").y2, Bounds("LEFT").y2);
    EXPECT_GT(Bounds("LEFT").y1, Bounds("LEAF").y2);
    EXPECT_NEAR(SymCenter(Symbol("ROOT")).x, (Bounds("LEFT").x1 + Bounds("RIGHT").x2) / 2, 1);
    EXPECT_NEAR(SymCenter(*diagram).x, 0, 1);
    EXPECT_NEAR(SymCenter(*diagram).y, 0, 1);
  }

  ModelBuilder m;
  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
};

TEST_F(Placement, PutsParentsAboveTheirChildrenAboutTheOrigin) {
  const DictView& view = m.View("V", {"ROOT"});
  PdmPlaceMissingSymbols(m.model);
  ExpectTree();
  EXPECT_GT(SymGetRect(*view.main_symbol.Get()).x1, Bounds("RIGHT").x2);
  const auto& loop = *SymAs<LinkObject>(ReferencesOf(m.model).back()->main_symbol.Get());
  EXPECT_EQ(loop.routing, Routing::kRounded);
  EXPECT_GT(loop.points.size(), 2u);
}

TEST_F(Placement, ArrangingRestoresTheLayout) {
  PdmPlaceMissingSymbols(m.model);
  SymMove(nullptr, Symbol("ROOT"), 50000, -90000);
  SymMove(nullptr, Symbol("LEAF"), -7000, 90000);
  PdmArrangeSymbols(m.model);
  ExpectTree();
}

TEST_F(Placement, AddsBesideWhatIsDrawnAndMovesNoneOfIt) {
  PdmPlaceMissingSymbols(m.model);
  SymHide(nullptr, Symbol("RIGHT"));
  const GeoRect drawn = SymGetRect(*diagram);
  const GeoRect leaf = Bounds("LEAF");
  m.Table("NEW", {"ID pk"});
  const DictReference& to_new = m.Reference("LEAF", "NEW", {"ID"});
  const DictReference& to_hidden = m.Reference("RIGHT", "LEAF", {"ID"});

  CapturedMessages messages;
  messages.Answer(BoxAnswer::kNo);
  PdmGenDefaultSymbols({}, m.model);
  EXPECT_TRUE(to_hidden.main_symbol->Hidden());
  EXPECT_FALSE(to_new.main_symbol);

  messages.Answer(BoxAnswer::kYes);
  PdmGenDefaultSymbols({}, m.model);
  EXPECT_EQ(Bounds("LEAF"), leaf);
  EXPECT_FALSE(GeoRectIntersects(Bounds("NEW"), drawn));
  EXPECT_EQ(SymAs<LinkObject>(to_new.main_symbol.Get())->points.back(), SymCenter(Symbol("NEW")));
}

}  // namespace
