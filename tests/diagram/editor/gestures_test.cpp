/*
 * Replays mouse and key gestures in a running diagram window and checks the symbols, the selection
 * and the pixels they leave. A test puts symbols at view pixels, picks a tool, sends presses,
 * moves and releases through the view's driver, then reads the members back as places or routes in
 * pixels. IsClean follows many gestures, so that a wrong erase shows up next to its cause. Later
 * coordinates in a test build on what its earlier steps moved, so changing one point means working
 * out those after it again.
 */
#include "diagram/editor/editor_fixture.h"
#include "diagram/grid.h"
#include "foundation/settings.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;
using Gestures = EditorTest;

TEST_F(Gestures, DrawEachShapeWithFeedbackThatLeavesNoTrace) {
  const std::pair<int, SymClassId> kShapes[] = {{tool::kLine, SymClassId::kLine},
                                                {tool::kRectangle, SymClassId::kRectangle},
                                                {tool::kEllipse, SymClassId::kEllipse},
                                                {tool::kOval, SymClassId::kOval}};
  // Shapes are 80 pixels wide and start 100 apart, so each gesture begins 20 pixels clear of the
  // shape before.
  int left = 150;
  for (const auto& [shape_tool, id] : kShapes) {
    Pick(shape_tool);
    // A click without a drag must add nothing, or the count after the loop would exceed four.
    View().Click({left, 50});
    View().Drag({left, 50}, {left + 80, 110});
    EXPECT_EQ(Members().back()->class_id, id);
    EXPECT_EQ(PlaceOf(*Members().back()), (Rect{left, 50, left + 80, 110}));
    left += 100;
  }
  EXPECT_EQ(Members().size(), 4);

  // The oval tool is still picked and the button stays down. (200, 200) is the middle of the top
  // edge between (150, 200) and (250, 260), so a black pixel there is the feedback itself.
  View().Mouse(MouseAction::kDown, {150, 200});
  View().Mouse(MouseAction::kMove, {250, 260});
  EXPECT_EQ(View().Pixel({200, 200}), kBlack);
  EXPECT_TRUE(IsClean());
  View().Screenshot("shapes");
  // Changing the tool in mid-drag abandons the shape: its feedback goes at once, and the release
  // that follows must not add a fifth member.
  Pick(tool::kPointer);
  EXPECT_EQ(View().Pixel({200, 200}), kWhite);
  View().Mouse(MouseAction::kUp, {250, 260});
  EXPECT_EQ(Members().size(), 4);
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, EscapeAbandonsAGestureUnlessTheSettingsSayNo) {
  const SymObject& box = AddBox({150, 50, 250, 110});
  // The release still arrives after Escape, so an abandoned gesture has to ignore it.
  const auto drag_with_escape = [this] {
    View().Mouse(MouseAction::kDown, {200, 80});
    View().Mouse(MouseAction::kMove, {300, 80});
    app.Keys("Escape");
    View().Mouse(MouseAction::kUp, {300, 80});
  };
  drag_with_escape();
  EXPECT_EQ(PlaceOf(box).left, 150);
  EXPECT_TRUE(IsClean());

  // With the setting off, Escape changes nothing and the release completes the move: 150 + 100 =
  // 250.
  ProfAppWriteYesNo("UseEsc", false);
  drag_with_escape();
  EXPECT_EQ(PlaceOf(box).left, 250);
}

TEST_F(Gestures, PolylinesAndPolygonsTakeAVertexForEachClick) {
  Pick(tool::kPolyline);
  for (Point point : {Point{150, 50}, {200, 120}, {260, 60}}) View().Click(point);
  // The right click ends the polyline, and its own place does not become a vertex.
  View().RightClick({400, 300});
  EXPECT_THAT(RouteOf(*SymAs<PolySymbol>(Members()[0])),
              ElementsAre(Point{150, 50}, Point{200, 120}, Point{260, 60}));

  Pick(tool::kPolygon);
  // The drag gives the first two vertices, and the double click adds the third and closes the
  // figure. The route therefore repeats (300, 50) at its end.
  View().Drag({300, 50}, {400, 50});
  View().DoubleClick({350, 120});
  EXPECT_THAT(RouteOf(*SymAs<PolySymbol>(Members()[1])),
              ElementsAre(Point{300, 50}, Point{400, 50}, Point{350, 120}, Point{300, 50}));
  EXPECT_TRUE(IsClean());

  // With no figure in progress, a right click goes back to the pointer tool instead.
  View().RightClick({400, 300});
  EXPECT_EQ(editor->tool, tool::kPointer);
}

TEST_F(Gestures, ATextTakesTheRoomItNeedsAndIsEditedByADoubleClick) {
  Pick(tool::kText);
  View().Click({200, 100});
  // The click has opened a modal dialog, so the view must have let go of the mouse by now, or the
  // dialog could not be clicked.
  EXPECT_FALSE(WinCapture());
  app.Type("Note").Dialog().Press(id::kOk);
  TextSymbol& text = *SymAs<TextSymbol>(Members().at(0));
  const int width = PlaceOf(text).Width();
  EXPECT_EQ(PlaceOf(text).top, 100);
  // More than 15 pixels of width also ensures that the double click below, 10 pixels in from the
  // left, lands on the text.
  EXPECT_GT(width, 15);

  Pick(tool::kPointer);
  // Creating the text has changed the diagram already, so the flag is cleared to show that the
  // edit sets it again.
  GobjSetChanged(Diagram(), false);
  View().DoubleClick({210, 106});
  app.Keys("Ctrl+A").Type("A much longer note").Dialog().Press(id::kOk);
  EXPECT_EQ(text.text, "A much longer note");
  EXPECT_GT(PlaceOf(text).Width(), 2 * width);
  EXPECT_TRUE(GobjIsChanged(Diagram()));
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, SelectMoveAndUndo) {
  TextSymbol& a = AddBox({150, 50, 230, 100});
  TextSymbol& b = AddBox({300, 50, 380, 100});
  TextSymbol& c = AddBox({450, 50, 530, 100});
  // The band encloses a and b but ends at 480, inside c, which spans 450 to 530. A symbol that is
  // only partly covered is not selected.
  View().Drag({140, 30}, {480, 120});
  EXPECT_THAT(Selected(), ElementsAre(&a, &b));
  // Shift toggles: c is not selected yet and joins, while b is selected and leaves.
  View().Click({490, 75}, "Shift");
  View().Click({340, 75}, "Shift");
  EXPECT_THAT(Selected(), ElementsAre(&a, &c));

  // Dragging one selected symbol takes the whole selection along by (10, 100), and b, just
  // deselected, stays.
  View().Drag({190, 75}, {200, 175});
  EXPECT_EQ(PlaceOf(a), (Rect{160, 150, 240, 200}));
  EXPECT_EQ(PlaceOf(b), (Rect{300, 50, 380, 100}));
  EXPECT_EQ(PlaceOf(c), (Rect{460, 150, 540, 200}));
  EXPECT_TRUE(IsClean());
  Do(cmd::kUndo);
  EXPECT_EQ(PlaceOf(a), (Rect{150, 50, 230, 100}));

  View().Click({340, 75});
  EXPECT_THAT(Selected(), ElementsAre(&b));
  View().Click({340, 300});
  EXPECT_THAT(Selected(), IsEmpty());
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, EachHandleMovesItsOwnEdges) {
  TextSymbol& box = AddBox({200, 100, 300, 200});
  // Each row holds a handle and the place expected after dragging it by (20, 10). A corner takes
  // both offsets, but the middle of a side takes only the one across it, so the top middle moves
  // the top to 110 and ignores the 20.
  const std::pair<Point, Rect> kHandles[] = {
      {{200, 100}, {220, 110, 300, 200}}, {{250, 100}, {200, 110, 300, 200}},
      {{300, 100}, {200, 110, 320, 200}}, {{300, 150}, {200, 100, 320, 200}},
      {{300, 200}, {200, 100, 320, 210}}, {{250, 200}, {200, 100, 300, 210}},
      {{200, 200}, {220, 100, 300, 210}}, {{200, 150}, {220, 100, 300, 200}}};
  for (const auto& [handle, place] : kHandles) {
    View().Drag(handle, {handle.x + 20, handle.y + 10});
    EXPECT_EQ(PlaceOf(box), place);
    EXPECT_TRUE(IsClean());
    // Undo brings back the starting place, on which the handle positions of all rows rely.
    Do(cmd::kUndo);
  }
  Do(cmd::kKeepCenter);
  // With the center kept, 20 pixels on the right edge count on the left as well, so the width goes
  // from 100 to 140. Ctrl keeps the proportions, so the height grows to 140 too, around the same
  // center (250, 150).
  View().Drag({300, 150}, {320, 150}, "Ctrl");
  EXPECT_EQ(PlaceOf(box), (Rect{180, 80, 320, 220}));
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, ALineEndMovesAloneAndMarksTheDiagram) {
  LineSymbol& line = Add(SymCreateLine(At({200, 100}), At({300, 150})));
  GobjSetChanged(Diagram(), false);
  // The end is dragged past the other one in both directions. First and Second must keep their
  // roles, so the rectangle of a line may not be put in order.
  View().Drag({300, 150}, {150, 60});
  EXPECT_EQ(PixelOf(line.rect.First()), (Point{200, 100}));
  EXPECT_EQ(PixelOf(line.rect.Second()), (Point{150, 60}));
  EXPECT_TRUE(GobjIsChanged(Diagram()));
  EXPECT_TRUE(IsClean());
  Do(cmd::kUndo);
  EXPECT_EQ(PixelOf(line.rect.Second()), (Point{300, 150}));
}

TEST_F(Gestures, CtrlAddsAndRemovesVertices) {
  Add(SymCreateLine(At({200, 100}), At({400, 100})));
  View().Drag({300, 100}, {300, 180}, "Ctrl");
  // The line has become a polyline, a different type of symbol, so the member is fetched from the
  // diagram after the drag.
  const PolySymbol& poly = *SymAs<PolySymbol>(Members().at(0));
  EXPECT_THAT(RouteOf(poly), ElementsAre(Point{200, 100}, Point{300, 180}, Point{400, 100}));
  EXPECT_TRUE(IsClean());
  View().Click({300, 180}, "Ctrl");
  EXPECT_EQ(poly.points.size(), 2);
  EXPECT_TRUE(IsClean());

  PolySymbol& triangle = Add(GobjPolygonCreate({At({200, 250}), At({300, 250}), At({250, 320})}));
  // A triangle has no vertex to spare, so this click removes nothing, and (300, 250) is still in
  // the route below.
  View().Click({300, 250}, "Ctrl");
  // The first vertex is also where the outline closes, so both ends of the route must move.
  View().Drag({200, 250}, {180, 230});
  EXPECT_THAT(RouteOf(triangle),
              ElementsAre(Point{180, 230}, Point{300, 250}, Point{250, 320}, Point{180, 230}));
}

TEST_F(Gestures, ShiftKeepsARouteOrthogonal) {
  PolySymbol& poly = Add(GobjPolylineCreate(
      {At({200, 100}), At({300, 100}), At({300, 200}), At({400, 200}), At({400, 300})}));
  poly.routing = Routing::kOrthogonal;
  // The corner goes to (320, 240) and its neighbors give way to keep right angles: the one before
  // takes x = 320, the one after takes y = 240. The two ends stay.
  View().Drag({300, 200}, {320, 240}, "Shift");
  EXPECT_THAT(RouteOf(poly), ElementsAre(Point{200, 100}, Point{320, 100}, Point{320, 240},
                                         Point{400, 240}, Point{400, 300}));
  Select({});
  // (320, 170) lies inside the upright segment, so the whole segment moves sideways to x = 280 and
  // the 20 pixels downwards are dropped.
  View().Drag({320, 170}, {280, 190}, "Shift");
  EXPECT_THAT(RouteOf(poly), ElementsAre(Point{200, 100}, Point{280, 100}, Point{280, 240},
                                         Point{400, 240}, Point{400, 300}));
}

TEST_F(Gestures, AFreeLinkGoesOnUntilItEndsOnASymbolAndThenFollowsIt) {
  TextSymbol& a = AddBox({150, 50, 230, 110});
  TextSymbol& b = AddBox({400, 200, 480, 260});
  Do(cmd::kRouteOrthogonal);
  Pick(tool::kPolyline, "Ctrl");
  // Ctrl on the polyline tool gives a free link. The drag starts on a but ends on empty ground,
  // which only adds a bend, so there is no new member yet.
  View().Drag({190, 80}, {440, 80});
  EXPECT_EQ(Members().size(), 2);
  View().Click({440, 230});
  // The finished link stands before both boxes in the member list, hence index 0.
  const LinkObject& link = *SymAs<LinkObject>(Members().at(0));
  EXPECT_EQ(link.from, &a);
  EXPECT_EQ(link.to, &b);
  EXPECT_EQ(LinkDecorKind(link, RoutePlace::kEnd), DecorKind::kArrow);

  // One click on a is enough for another link, which comes out rounded although orthogonal routing
  // was chosen above.
  View().Click({190, 80});
  EXPECT_EQ(SymAs<LinkObject>(Members().at(1))->routing, Routing::kRounded);

  Pick(tool::kPointer);
  // Moving b by (50, 50) takes the link's end from (440, 230) to (490, 280), and the bend follows
  // in x only.
  View().Drag({420, 240}, {470, 290});
  EXPECT_THAT(RouteOf(link), ElementsAre(Point{190, 80}, Point{490, 80}, Point{490, 280}));
  EXPECT_TRUE(IsClean());
  View().Screenshot("links");

  // A plain drag keeps an end on its symbol.
  View().Click({300, 80});
  // The bottom of b is now at 310, so the drag aims well below it.
  View().Drag({490, 280}, {490, 400});
  EXPECT_TRUE(GeoRectHasPoint(SymGetRect(b), link.points.back()));
}

TEST_F(Gestures, TheModelDecidesWhereItsLinksMayEnd) {
  AddBox({150, 250, 230, 310});
  Pick(tool::kModelSymbol);
  // PlainEditor turns these clicks into ellipses, the only symbols its MayLink accepts.
  for (int x : {200, 350, 500}) View().Click({x, 100});
  // Taken as pointers before any link exists, since a link can be inserted ahead of the symbols
  // and shift their positions.
  const SymObject* second = Members().at(2);
  const SymObject* third = Members().at(3);
  Pick(tool::kModelLink);
  // The box is refused both as a start and as an end, so the count stays at four.
  View().Drag({190, 280}, {200, 100});
  View().Drag({200, 100}, {190, 280});
  EXPECT_EQ(Members().size(), 4);
  View().Drag({200, 100}, {350, 100});
  ASSERT_EQ(Members().size(), 5);
  LinkObject& link = *second->attached_links.at(0);
  GiveObject(link);

  Pick(tool::kPointer);
  View().Click({275, 100});
  View().Drag({350, 100}, {190, 280}, "Ctrl");
  EXPECT_EQ(link.to, second);
  // The drag starts at (350, 100) again because the refused end must have gone back there.
  View().Drag({350, 100}, {500, 100}, "Ctrl");
  EXPECT_EQ(link.to, third);
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, TheGroupPointerTreatsTheSelectionAsOneSymbol) {
  TextSymbol& a = AddBox({200, 100, 250, 150});
  TextSymbol& b = AddBox({350, 100, 400, 150});
  Select({&a, &b});
  Pick(tool::kPointer, "Ctrl");
  EXPECT_THAT(Selected(), IsEmpty());
  // The selection spans 200 to 400, and its right handle goes to 600, which doubles all distances
  // from the left edge: b runs from 200 + 2 * 150 = 500 to 200 + 2 * 200 = 600.
  View().Drag({400, 125}, {600, 125});
  EXPECT_EQ(PlaceOf(b), (Rect{500, 100, 600, 150}));
  EXPECT_TRUE(IsClean());

  // By the same scaling a now ends at 300, so this band encloses it and leaves b out.
  View().Drag({150, 50}, {320, 200});
  View().Drag({250, 125}, {250, 225});
  EXPECT_EQ(PlaceOf(a), (Rect{200, 200, 300, 250}));
  // Going back to the plain pointer hands the selection back to the symbols themselves.
  Pick(tool::kPointer);
  EXPECT_THAT(Selected(), ElementsAre(&a));
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, TheDiagramToolMovesEverythingOrPans) {
  TextSymbol& box = AddBox({200, 100, 300, 200});
  Pick(tool::kDiagram);
  View().Drag({250, 150}, {270, 160});
  EXPECT_EQ(PlaceOf(box), (Rect{220, 110, 320, 210}));
  const GeoRect moved = box.rect;
  // Shift pans by (40, 20) and Ctrl pans the opposite way, so the pixels return while the model
  // rectangle stays as it was.
  View().Drag({400, 300}, {440, 320}, "Shift");
  EXPECT_EQ(PlaceOf(box), (Rect{260, 130, 360, 230}));
  View().Drag({400, 300}, {440, 320}, "Ctrl");
  EXPECT_EQ(PlaceOf(box), (Rect{220, 110, 320, 210}));
  EXPECT_EQ(box.rect, moved);
  Pick(tool::kPointer);
  EXPECT_FALSE(Diagram().Selected());
  EXPECT_TRUE(IsClean());
}

TEST_F(Gestures, AGridBorderIsDraggedSideways) {
  const GeoRect rect = DrawToModel(GedContext(*editor), Rect{200, 100, 400, 300});
  auto made = GridCreate(nullptr, rect, 0, {});
  for (const char* title : {"One", "Two"}) GridInsertColumn(*made, title, 7500);
  GridSymbol& grid = Add(std::move(made));
  // The border between the two equal columns is at 300. Moving it by 40 widens the first column
  // and the whole grid, the second column keeps its width, and the 50 pixels downwards do not
  // count.
  View().Drag({300, 200}, {340, 250});
  EXPECT_EQ(PlaceOf(grid), (Rect{200, 100, 440, 300}));
  EXPECT_EQ(PixelOf(grid.columns[1].rect.First()).x, 340);
}

TEST_F(Gestures, TheContextMenuFitsTheSymbol) {
  TextSymbol& box = AddBox({200, 100, 300, 200});
  AddLink(box, AddBox({500, 100, 600, 200}));
  View().RightClick({250, 120});
  EXPECT_THAT(Selected(), ElementsAre(&box));
  EXPECT_THAT(app.MenuItems({"Disposition"}),
              ElementsAre("Arrange Symbols", "-", "Flip Horizontal", "Flip Vertical"));
  View().RightClick({250, 120});
  EXPECT_EQ(app.MenuItems({"Line Style"}).size(), 6);
  View().RightClick({250, 120});
  app.Menu("Shadow");
  EXPECT_TRUE(SymHasShadow(box));

  // (400, 150) lies between the boxes, on the link.
  View().RightClick({400, 150});
  EXPECT_THAT(app.MenuItems({}),
              ElementsAre("Edit", "-", "Shadow", "-", "Line Style", "Foreground Color",
                          "Background Color", "Text Color", "-", "Disposition", "Order"));
  View().RightClick({400, 150});
  EXPECT_THAT(app.MenuItems({"Disposition"}), Not(Contains("Arrange Symbols")));
}

}  // namespace
