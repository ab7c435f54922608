/*
 * Checks the diagram's member index by comparing its answers with plain walks over the member
 * list. SetUp builds a small diagram, a test changes it step by step, and after each step hits,
 * bounds and clipped member lists must agree with the walk. The walks are slow but keep no state
 * of their own, so a difference points to an index that missed a change.
 */
#include <functional>

#include "diagram/diagram_fixture.h"
#include "diagram/undo.h"
#include "foundation/draw/draw_context.h"
#include "platform/canvas.h"

namespace {

// A diagram of a few boxes, links, a line and a group, which each case changes a little further,
// and what the index tells of it set against a walk over every member.
class MemberIndex : public DiagramFixture {
 protected:
  void SetUp() override {
    // The boxes are 12000 apart and alternate between two heights, so the links slant or bend and
    // the bounds of members overlap in places.
    for (int i = 0; i < 6; ++i) boxes.push_back(&Box(i * 12000, (i % 2) * 9000));
    Link(*boxes[0], *boxes[1], Routing::kOrthogonal);
    Link(*boxes[2], *boxes[5]);
    line = &GobjGroupAddMember(diagram, SymCreateLine({-9000, -9000}, {40000, -20000}));
    // Boxes 3 and 4 now belong to the group and are no longer direct members of the diagram.
    group = &Group({boxes[3], boxes[4]});
  }

  // States the order that hits must follow: selected members come before the others, and within
  // each half the topmost wins, which is why the list is walked backwards. A point that meets
  // nothing gives an empty hit.
  GobjHit WalkHit(GeoPoint point) {
    for (const bool selected : {true, false}) {
      for (auto member = diagram.members.rbegin(); member != diagram.members.rend(); ++member) {
        if ((*member)->Selected() != selected) continue;
        if (const auto hit = SymHitTest(&context, **member, point, WithHandles::kYes)) {
          return {*hit, *member};
        }
      }
    }
    return {};
  }

  GeoRect WalkBounds() const {
    GeoRect bounds;
    for (const SymObject* member : diagram.members) {
      // Hidden members do not count, so hiding one at the edge has to shrink the bounds.
      if (!member->Hidden()) bounds = GeoRectUnion(bounds, SymGetRect(*member));
    }
    return bounds;
  }

  // Compares all three questions with their walks, and names the change that came before in any
  // failure.
  void ExpectAsAWalk(const std::string& after) {
    SCOPED_TRACE(after);
    // 64 columns by 32 rows make 2048 points, which reach past the boxes on all sides.
    for (int32_t x = -30000; x <= 90000; x += 1900) {
      for (int32_t y = -30000; y <= 30000; y += 1900) {
        const GobjHit hit = GobjGroupHitTest(&context, diagram, {x, y}, WithHandles::kYes);
        ASSERT_EQ(hit, WalkHit({x, y})) << x << ", " << y;
      }
    }
    EXPECT_EQ(GobjGroupBounds(diagram), WalkBounds());
    for (const GeoRect& clip : {GeoRect{-3000, -3000, 3000, 3000}, GeoRect{20000, 0, 50000, 9000},
                                GeoRect{-40000, -30000, 90000, 30000}}) {
      // The index may return members that only come near the clip, but it may not leave out one
      // that meets it.
      const std::vector<SymObject*> found = GobjGroupMembersIn(context, diagram, clip);
      auto next = found.begin();
      for (SymObject* member : diagram.members) {
        if (next != found.end() && *next == member) {
          ++next;
        } else {
          EXPECT_FALSE(SymIntersects(*member, clip)) << SymDescribe(*member);
        }
      }
      // The walk moves on only when the next found member turns up, so one that is out of order,
      // repeated or not a direct member leaves next short of the end.
      EXPECT_EQ(next, found.end()) << "in drawing order";
    }
  }

  // The context draws on this image, so the image has to be declared first: it is then created
  // before the context and destroyed after it.
  ImageCanvas image{{400, 300}};
  DrawContext context = DrawContextCreate(DcOpenImage(image));
  std::vector<SymObject*> boxes;
  SymObject* line = nullptr;
  GobjGroup* group = nullptr;
};

TEST_F(MemberIndex, FindsWhatAWalkFindsAfterEveryChange) {
  DrawContext* shown = &context;
  // The changes run in this order on the same diagram, and later ones depend on earlier ones: box
  // 2 is removed and then restored, and box 5 is not used again once deleted. Some pass a context
  // and others nullptr, since the index must keep up whether or not anything is drawn.
  const std::pair<const char*, std::function<void()>> changes[] = {
      {"nothing", [] {}},
      {"a move without a window", [&] { SymMove(nullptr, *boxes[0], 3000, 2000); }},
      {"a move in the window", [&] { SymMove(shown, *boxes[1], -25000, 4000); }},
      {"a resize",
       [&] {
         SymSetRectFrom(shown, *boxes[2], {60000, -5000, 80000, 20000});
       }},
      {"a selection",
       [&] {
         Select({boxes[0], boxes[5]});
       }},
      {"a hidden box and its link", [&] { SymHide(shown, *boxes[5]); }},
      {"the box shown again", [&] { SymShow(shown, *boxes[5]); }},
      {"a member of the group moved", [&] { SymMove(nullptr, *boxes[3], 0, 15000); }},
      {"the group moved", [&] { SymMove(shown, *group, -4000, -4000); }},
      {"a member taken out of the group",
       [&] { GobjGroupAddMember(diagram, GobjGroupTake(*boxes[4])); }},
      {"the line reshaped",
       [&] {
         SymSetRectFrom(nullptr, *line, {-9000, -20000, 45000, -9000});
       }},
      {"a box brought to the back",
       [&] { GobjGroupInsertBefore(diagram, diagram.members.front(), GobjGroupTake(*boxes[1])); }},
      {"a box put on top", [&] { GobjGroupAddMember(diagram, GobjGroupTake(*boxes[0])); }},
      {"a removed box", [&] { SymRemove(shown, *boxes[2], WithObject::kNo); }},
      {"the box restored", [&] { SymRestore(*boxes[2]); }},
      {"a move undone",
       [&] {
         Select({boxes[4]});
         // The undo step has to begin before the move, while the selected box is still in its old
         // place.
         GedUndoBeginSelected(diagram, UndoKind::kMove);
         SymMove(shown, *boxes[4], 20000, 0);
         GedUndoRestore(diagram);
       }},
      {"a deleted box", [&] { GobjDeleteFromView(shown, *boxes[5]); }},
      {"a new box between others",
       [&] {
         // Box 3 is still inside the group, so its owner is the direct member to insert before.
         GobjGroupInsertBefore(diagram, boxes[3]->owner, SymCreateRectangle(BoxAround(5000, 5000)));
       }},
      {"all moved", [&] { SymMove(shown, *GobjSelectionGather(diagram), 1000, 1000); }},
      {"the group emptied", [&] { GobjGroupAddMember(diagram, GobjGroupTake(*boxes[3])); }},
  };
  for (const auto& [what, change] : changes) {
    change();
    ExpectAsAWalk(what);
  }
}

TEST_F(MemberIndex, KeepsTheBoundsAsTheEdgeMoves) {
  const GeoRect before = GobjGroupBounds(diagram);
  // The line reaches lowest in y, so moving it changes the bounds. Moving it back must shrink them
  // again, which merely adding new places to the old bounds would not do.
  SymMove(nullptr, *line, 0, -50000);
  EXPECT_EQ(GobjGroupBounds(diagram), WalkBounds());
  EXPECT_NE(GobjGroupBounds(diagram), before);
  SymMove(nullptr, *line, 0, 50000);
  EXPECT_EQ(GobjGroupBounds(diagram), before);
  while (!diagram.members.empty()) GobjDeleteFromView(nullptr, *diagram.members.back());
  // With no members left, the bounds return to the default rectangle and do not keep the last
  // extent.
  EXPECT_EQ(GobjGroupBounds(diagram), GeoRect{});
}

}  // namespace
