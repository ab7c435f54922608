/*
 * Checks how links find their way between symbols and how arranging symbols changes them. The
 * first test feeds bare points to LinkTidyRoute. The others build boxes and links in a diagram,
 * move or edit them, and compare the points, arrow tips and label rectangles that follow. Boxes
 * reach 2000 units from their centre to each side, and most expected numbers derive from that.
 */
#include "diagram/arrange.h"
#include "diagram/diagram_fixture.h"
#include "diagram/links/decor.h"
#include "diagram/links/labels.h"

namespace {

using testing::ElementsAre;

RouteEnds Between(GeoPoint from, GeoPoint to) {
  return {.start = BoxAround(from.x, from.y), .end = BoxAround(to.x, to.y)};
}

// The ends are taken by value, so the caller's are not changed. A pinned end must keep its point,
// which leaves only the other end free to give way.
RouteEnds Pinned(RouteEnds ends, bool start, bool end) {
  ends.start_pinned = start;
  ends.end_pinned = end;
  return ends;
}

RouteEnds Loop(const GeoRect& symbol) {
  return {.start = symbol, .end = symbol, .self_link = true};
}

TEST(Routing, TidiesRoutes) {
  // Two free ends meet halfway: heights 0 and 800 both become 400. With one end pinned the other
  // takes its height, and with both pinned a step is put in at the middle, x = 4500. The step also
  // appears when the free end would leave its symbol: a box around height 2500 starts at 500, so
  // its end cannot drop to 0.
  const struct {
    const char* what;
    // The Z turns in the middle of the gap between the boxes, not of the route: the gap runs from
    // 2000 to 10000, so the turn is at 6000, although the points start at 1000.
    Points route;
    // Without ends the route is tidied by itself, with no symbols to keep to.
    std::optional<RouteEnds> ends;
    // Loops run 2400 units outside the symbol's sides, so a right edge at 2000 gives x = 4400.
    // Round the low symbol they pass 2000 above and below it: heights 0 and 3000 give -2000 and
    // 5000.
    Points tidy;
  } cases[] = {
      {"nearly level",
       {{0, 0}, {9000, 800}},
       Between({0, 0}, {9000, 800}),
       {{0, 400}, {9000, 400}}},
      {"nearly upright, start pinned",
       {{0, 0}, {600, 9000}},
       Pinned(Between({0, 0}, {600, 9000}), true, false),
       {{0, 0}, {0, 9000}}},
      {"end pinned",
       {{0, 0}, {9000, 800}},
       Pinned(Between({0, 0}, {9000, 800}), false, true),
       {{0, 800}, {9000, 800}}},
      {"both pinned",
       {{0, 0}, {9000, 800}},
       Pinned(Between({0, 0}, {9000, 800}), true, true),
       {{0, 0}, {4500, 0}, {4500, 800}, {9000, 800}}},
      {"the free end would leave its symbol",
       {{0, 0}, {9000, 800}},
       Pinned(Between({0, 0}, {9000, 2500}), true, false),
       {{0, 0}, {4500, 0}, {4500, 800}, {9000, 800}}},
      {"an L",
       {{0, 0}, {12000, 6000}},
       Between({0, 0}, {12000, 6000}),
       {{0, 0}, {0, 6000}, {12000, 6000}}},
      {"a Z through the gap",
       {{1000, 0}, {12000, 1500}},
       Between({0, 0}, {12000, 1500}),
       {{1000, 0}, {6000, 0}, {6000, 1500}, {12000, 1500}}},
      {"bends inside the symbols",
       {{0, 0}, {500, 0}, {500, 100}, {9100, 100}, {9100, 0}, {9000, 0}},
       Between({0, 0}, {9000, 0}),
       {{0, 0}, {9000, 0}}},
      {"a turning point goes, a passing one stays",
       {{0, 0}, {2000, 0}, {9000, 0}, {5000, 0}, {5000, 5000}},
       std::nullopt,
       {{0, 0}, {2000, 0}, {5000, 0}, {5000, 5000}}},
      {"a loop at the side keeps its direction",
       {{0, 4000}, {9000, 2500}, {0, 1000}},
       Loop({-2000, 0, 2000, 5000}),
       {{0, 4000}, {4400, 4000}, {4400, 1000}, {0, 1000}}},
      {"a loop round a low symbol",
       {{0, 1000}, {-9000, 1500}, {0, 2000}},
       Loop({-2000, 0, 2000, 3000}),
       {{0, 1000}, {0, -2000}, {-4400, -2000}, {-4400, 5000}, {0, 5000}, {0, 2000}}},
      {"a loop without bends",
       {{0, 0}, {0, 0}},
       Loop(BoxAround(0, 0)),
       {{-1000, 0}, {-1000, 4400}, {1000, 4400}, {1000, 0}}},
      {"a loop round a corner",
       {{0, 0}, {9000, 9000}, {0, 0}},
       Loop(BoxAround(0, 0)),
       {{0, 0}, {4400, 0}, {4400, 4400}, {0, 4400}, {0, 0}}},
  };
  // Each case is copied, because LinkTidyRoute changes the route in place and the table is
  // constant.
  for (auto [what, route, ends, tidy] : cases) {
    LinkTidyRoute(route, ends);
    EXPECT_EQ(route, tidy) << what;
    // A tidy route must come out unchanged, or links would creep a little further each time they
    // are tidied.
    LinkTidyRoute(route, ends);
    EXPECT_EQ(route, tidy) << what << ", tidied again";
  }
}

using Links = DiagramFixture;

TEST_F(Links, ArrowTipsStayOnTheOutlinesOfMovingSymbols) {
  SymObject& box = Box(0, 0);
  SymObject& ellipse = GobjGroupAddMember(diagram, SymCreateEllipse(BoxAround(10000, 0)));
  LinkObject& link = Link(box, ellipse);
  LinkSetStartDecor(link, DecorKind::kArrow);
  LinkSetEndDecor(link, DecorKind::kShortArrow);
  const DecorSymbol& start = *link.At(RoutePlace::kStart).decor;
  const DecorSymbol& end = *link.At(RoutePlace::kEnd).decor;
  EXPECT_EQ(start.rect, (GeoRect{2000, -225, 3000, 225}));
  // The ellipse's outline crosses the line at 8000, and the tip stops 38 units short of it. The
  // short arrow reaches back 500 units from there, half the length of the one at the start.
  EXPECT_EQ(end.anchor, (GeoPoint{7962, 0}));
  EXPECT_EQ(end.back, (GeoPoint{7462, 0}));

  SymMove(nullptr, ellipse, 0, 10000);
  // The route itself still runs from centre to centre; only the decorations sit at the outlines.
  EXPECT_THAT(link.points, ElementsAre(GeoPoint{0, 0}, GeoPoint{10000, 10000}));
  EXPECT_EQ(start.anchor, (GeoPoint{2000, 2000}));
  // On the diagonal the outline lies 2000 / 1.414 = 1414 units before the centre on each axis, at
  // 8586. The tip is 27 less on both axes, which is again 38 along the line.
  EXPECT_EQ(end.anchor, (GeoPoint{8559, 8559}));
}

TEST_F(Links, PlacesLabelsClearOfTheSymbolsAndTheLine) {
  LinkObject& link = Link(Box(0, 0), Box(24000, 0));
  const auto center_of_label = [&](RoutePlace place) {
    LinkSetLabel(nullptr, link, place, "label", {});
    return GeoRectCenter(link.At(place).label->rect);
  };
  // The label is 8000 units wide, so a centre at 7000 puts its left edge at 3000, 1000 clear of
  // the box. The end label mirrors this, and the middle one hangs 150 below the line.
  EXPECT_EQ(center_of_label(RoutePlace::kStart), (GeoPoint{7000, 0}));
  EXPECT_EQ(center_of_label(RoutePlace::kEnd), (GeoPoint{17000, 0}));
  EXPECT_EQ(center_of_label(RoutePlace::kMiddle), (GeoPoint{12000, -2150}));

  // The gap now runs from 2000 to 10000, exactly the label's width. No room is left for the
  // distance to the boxes, so the label moves below the line.
  SymMove(nullptr, *link.to.Get(), -12000, 0);
  EXPECT_EQ(link.At(RoutePlace::kStart).label->rect, (GeoRect{2000, -4000, 10000, 0}));
}

// A label clear of everything but lying across a border of the printed pages moves along its line
// to a place that is clear and on one page.
TEST_F(Links, AClearLabelAcrossAPageBorderMovesAlongItsLineOffIt) {
  // The middle of this link is at 20000, just where the page ends, so the label starts out across
  // the border. The two assertions below make sure of that before anything is moved.
  LinkObject& link = Link(Box(0, 0), Box(40000, 0));
  LinkSetLabel(nullptr, link, RoutePlace::kMiddle, "label", {});
  const GeoRect& label = link.At(RoutePlace::kMiddle).label->rect;
  const GeoRect page{-30000, -50000, 20000, 50000};
  ASSERT_LT(GeoRectMinX(label), page.x2);
  ASSERT_GT(GeoRectMaxX(label), page.x2);
  LinkSpreadLabels(diagram, {&link}, page);
  const GeoRect moved = GeoRectNormalize(label);
  EXPECT_TRUE(moved.x2 < page.x2 || moved.x1 > page.x2) << moved.x1 << " to " << moved.x2;
  EXPECT_GT(moved.x1, 2000);
  EXPECT_LT(moved.x2, 38000);
  EXPECT_LT(std::abs(GeoRectCenter(moved).y), 3000);
}

// Labels are not saved, so opening a file places them afresh: a route must place its label the
// same whatever the label's way there.
TEST_F(Links, ALabelLandsWhereItsRouteSaysWhereverItWas) {
  LinkObject& link = Link(Box(0, 0), Box(24000, 0));
  LinkSetLabel(nullptr, link, RoutePlace::kMiddle, "label", {});
  GeoRect& label = link.At(RoutePlace::kMiddle).label->rect;
  label = {0, 0, 4001, 2001};  // measured text may be an odd number of units across
  LinkPlaceMarks(link);
  const GeoRect placed = label;
  SelectAll();
  // The way there leads through negative coordinates. Integer division rounds toward zero, so
  // halving an odd size could put the label one unit off on one side of the origin.
  SymMove(nullptr, *GobjSelectionGather(diagram), -90000, -90000);
  SymMove(nullptr, *GobjSelectionGather(diagram), 90000, 90000);
  EXPECT_EQ(label, placed);
}

TEST_F(Links, ARouteMovesUnbentWithBothItsSymbols) {
  LinkObject& link = Link(Box(0, 0), Box(12000, 1500), Routing::kOrthogonal);
  Points moved = link.points;
  for (GeoPoint& point : moved) point = {point.x + 7000, point.y - 900};
  SelectAll();
  SymMove(nullptr, *GobjSelectionGather(diagram), 7000, -900);
  EXPECT_EQ(link.points, moved);
  EXPECT_FALSE(link.frozen);
}

TEST_F(Links, ALoopStaysWithItsSymbolWhenOneEndLeaves) {
  SymObject& first = Box(0, 0);
  SymObject& second = Box(9000, 0);
  LinkObject& link = Link(first, first);
  // Both ends are on this symbol, yet the link is listed once. When one end leaves, the entry must
  // stay for the other.
  EXPECT_THAT(first.attached_links, ElementsAre(&link));
  EXPECT_FALSE(GedRelinkLinkEnd(nullptr, link, LinkEnd::kStart, first));

  GobjSetChanged(diagram, false);
  EXPECT_TRUE(GedRelinkLinkEnd(nullptr, link, LinkEnd::kStart, second));
  EXPECT_THAT(first.attached_links, ElementsAre(&link));
  EXPECT_THAT(second.attached_links, ElementsAre(&link));
  EXPECT_TRUE(GobjIsChanged(diagram));
}

using Arrangement = DiagramFixture;

TEST_F(Arrangement, AlignsAgainstTheBoundsOfTheSelection) {
  // The bounds of the two boxes are -2000 to 10000 across and -2000 to 8000 up. Centring therefore
  // gives 4000 and 3000, and the width and height cases stretch the box to the full bounds.
  const std::pair<Alignment, GeoRect> cases[] = {
      {Alignment::kLeft, BoxAround(0, 6000)},
      {Alignment::kRight, BoxAround(8000, 6000)},
      {Alignment::kCenterX, BoxAround(4000, 6000)},
      {Alignment::kTop, BoxAround(8000, 6000)},
      {Alignment::kBottom, BoxAround(8000, 0)},
      {Alignment::kCenterY, BoxAround(8000, 3000)},
      {Alignment::kWidth, {-2000, 4000, 10000, 8000}},
      {Alignment::kHeight, {6000, -2000, 10000, 8000}},
  };
  for (const auto& [alignment, wanted] : cases) {
    SymObject& box = Box(8000, 6000);
    Select({&Box(0, 0), &box});
    GobjAlignSelection(nullptr, diagram, alignment);
    for (const auto edge : {&GeoRect::x1, &GeoRect::y1, &GeoRect::x2, &GeoRect::y2}) {
      EXPECT_NEAR(box.rect.*edge, wanted.*edge, 2) << static_cast<int>(alignment);
    }
  }
}

TEST_F(Arrangement, MovesASymbolAmongItsDistinctNeighbours) {
  SymObject& hub = Box(0, 9000);
  SymObject& left = Box(-10000, 0);
  Link(hub, left);
  Link(left, hub);
  Link(hub, Box(20000, 0));
  Select({&hub, &left});
  GobjArrangeSymbols(nullptr, diagram);
  // Each neighbour counts once: the middle of -10000 and 20000 is 5000. Counting the left box for
  // both its links would give 0.
  EXPECT_EQ(hub.rect, BoxAround(5000, 0));
  EXPECT_EQ(left.rect, BoxAround(-10000, 0));
}

TEST_F(Arrangement, LevelsAnEndOnlyWithinItsSymbol) {
  SymObject& tall = GobjGroupAddMember(diagram, SymCreateRectangle({8000, 0, 12000, 9000}));
  LinkObject& link = Link(Box(0, 0), tall, Routing::kFree, {{0, 0}, {5000, 100}, {9000, 8000}});
  Select({&link});
  GobjMakeHorizontal(nullptr, diagram);
  // The mean height of the ends, 4000, lies within the tall symbol but above the small box, which
  // ends at 2000. So the end moves there and the start stays.
  EXPECT_THAT(link.points, ElementsAre(GeoPoint{0, 0}, GeoPoint{9000, 4000}));

  link.points.front() = {-5000, 0};
  // The start at -5000 is outside its box and returns to the centre. The end is off centre but
  // inside its symbol, so it is left alone until all ends are updated.
  LinkUpdateEnds(nullptr, link, LinkEnds::kStray);
  EXPECT_THAT(link.points, ElementsAre(GeoPoint{0, 0}, GeoPoint{9000, 4000}));
  LinkUpdateEnds(nullptr, link, LinkEnds::kAll);
  EXPECT_EQ(link.points.back(), (GeoPoint{10000, 4500}));
}

TEST_F(Arrangement, ALineKeepsItsPlaceAndLinksAsAPolyline) {
  SymObject& line = GobjGroupAddMember(diagram, SymCreateLine({0, 0}, {5000, 100}));
  SymObject& box = Box(9000, 9000);
  LinkObject& link = Link(box, line);
  SymSetPen(nullptr, line, LineType::kDash);
  SymObject& poly = GobjLineToPolyline(line);
  // The polyline takes the line's place before the box, so the order of drawing is kept, and the
  // link's end passes over to it.
  EXPECT_THAT(diagram.members, ElementsAre(&link, &poly, &box));
  EXPECT_EQ(link.to, &poly);
  EXPECT_EQ(poly.pen.type, LineType::kDash);
}

}  // namespace
