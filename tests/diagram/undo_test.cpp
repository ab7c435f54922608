/*
 * Checks that one step of undo puts back what an edit to a diagram changed. A case selects
 * symbols, opens a step with GedUndoBeginSelected, edits, and then takes the step back with
 * GedUndoRestore or gives it up with GedUndoClear. The step has to be opened before the edit,
 * since it holds the state to return to. Deletions, which become final only when the step is given
 * up, and a very large group are covered too.
 */
#include "diagram/arrange.h"
#include "diagram/diagram_fixture.h"

namespace {

using testing::ElementsAre;

// Every corner and point of a diagram.
Points Geometry(const SymObject& symbol) {
  if (const auto* poly = SymAs<PolySymbol>(&symbol)) return poly->points;
  const auto* group = SymAs<GobjGroup>(&symbol);
  if (!group) return {symbol.rect.First(), symbol.rect.Second(), SymGetRect(symbol).Second()};
  Points all;
  for (const SymObject* member : group->members) {
    for (GeoPoint point : Geometry(*member)) all.push_back(point);
  }
  return all;
}

using DiagramUndo = DiagramFixture;

TEST_F(DiagramUndo, PutsEveryShapeAndRouteBack) {
  SymObject& box = Box(0, 0);
  SymObject& shadowed = Box(9000, 7000);
  SymSetShadow(nullptr, shadowed);
  Link(box, Box(30000, 1500), Routing::kOrthogonal);
  SymObject& line = GobjGroupAddMember(diagram, SymCreateLine({0, 9000}, {5000, 12000}));
  SymObject& polygon = GobjGroupAddMember(diagram, GobjPolygonCreate({{0, 0}, {900, 0}, {0, 700}}));
  Select({&Group({&box, &shadowed}), &line, &polygon});

  const auto each = [&](GobjAction action) {
    return [&, action] { GobjGroupForEach(diagram, nullptr, GobjFilter::kSelected, action); };
  };
  const std::pair<UndoKind, std::function<void()>> edits[] = {
      {UndoKind::kMove, [&] { SymMove(nullptr, *GobjSelectionGather(diagram), 22000, 9000); }},
      {UndoKind::kResize,
       [&] {
         // The start moves from x 0 to x 9000, past the end at 5000, so the undo also has to bring
         // back a line whose corners have changed sides.
         line.rect = {9000, 9000, 5000, 12000};
       }},
      {UndoKind::kReshape, each(GobjAction::kFlipHorizontal)},
      {UndoKind::kReshape, [&] { GobjMakeVertical(nullptr, diagram); }},
      {UndoKind::kReshape, [&] { GobjAlignSelection(nullptr, diagram, Alignment::kWidth); }},
  };
  // One snapshot serves every edit, because each must leave the diagram as it found it before the
  // next begins.
  const Points before = Geometry(diagram);
  for (const auto& edit : edits) {
    SCOPED_TRACE(&edit - edits);
    GedUndoBeginSelected(diagram, edit.first);
    edit.second();
    EXPECT_NE(Geometry(diagram), before);
    EXPECT_TRUE(GedUndoRestore(diagram));
    EXPECT_EQ(Geometry(diagram), before);
    // A step is used up by its restore, so a second one finds nothing.
    EXPECT_FALSE(GedUndoRestore(diagram));
  }

  GedUndoBeginSelected(diagram, UndoKind::kShadowOn);
  each(GobjAction::kShadowOn)();
  GedUndoRestore(diagram);
  // Both boxes were given a shadow, but one had it before; an undo that switched all shadows off
  // would fail the second check.
  EXPECT_FALSE(SymHasShadow(box));
  EXPECT_TRUE(SymHasShadow(shadowed));
}

TEST_F(DiagramUndo, ADeletionIsFinalOnceAnyDiagramOfTheTreeMovesOn) {
  GobjContainer child;
  GobjAttachChild(diagram, child);
  SymObject& member = Box(0, 0);
  SymObject& other = Box(9000, 0);
  LinkObject& link = Link(member, other);
  GobjGroup& group = Group({&member});

  Select({&group});
  GedUndoBeginSelected(diagram, UndoKind::kDeleteWithObjects);
  // Symbols awaiting deletion are hidden, and showing hidden symbols must not bring them back.
  GobjGroupForEach(diagram, nullptr, GobjFilter::kHidden, GobjAction::kShow);
  EXPECT_TRUE(member.Hidden() && link.Hidden());
  GedUndoRestore(diagram);
  GedUndoClear(diagram);
  for (const SymObject* back : std::vector<SymObject*>{&group, &member, &link}) {
    EXPECT_FALSE(back->Hidden() || back->Deleted()) << SymDescribe(*back);
  }

  Select({&group});
  GedUndoBeginSelected(diagram, UndoKind::kDeleteWithObjects);
  GedUndoBegin(child, UndoKind::kMove);
  EXPECT_FALSE(GedUndoRestore(diagram));
  // The link goes with its end, member, though only the group was selected.
  EXPECT_THAT(diagram.members, ElementsAre(&other));
}

TEST_F(DiagramUndo, CopesWithThirtyThousandSymbols) {
  constexpr int kPairs = 10000;
  for (int i = 0; i < kPairs; ++i) {
    GobjGroupAddMember(diagram, LinkCreate(Box(i * 5000, 0), Box(i * 5000, 9000), {}));
  }
  SelectAll();
  GobjGroup& group = Group(GobjGroupSelected(diagram));
  Select({&group});
  GedUndoBeginSelected(diagram, UndoKind::kMove);
  SymMove(nullptr, group, 100, 100);
  GedUndoRestore(diagram);
  EXPECT_EQ(SymGetRect(group).First(), (GeoPoint{-2000, -2000}));
  GedUndoBeginSelected(diagram, UndoKind::kDeleteSymbols);
  // Giving up the step carries out the deletion, the group with all its members.
  GedUndoClear(diagram);
  EXPECT_EQ(GobjGroupCount(diagram), 0);
}

}  // namespace
