/*
 * Covers the symbols themselves: class settings, ellipse geometry, hit testing, visibility,
 * destruction, copying, marking of changes, pages and grids. Most tests build a few boxes and
 * links through the fixture, apply one operation, and check its effects on whatever refers to the
 * symbol, such as its group, its links and the diagram's changed mark. That mark is cleared just
 * before the step under test, since building the diagram may already have set it.
 */
#include <fmt/core.h>

#include "diagram/diagram_fixture.h"
#include "diagram/ellipse.h"
#include "diagram/grid.h"
#include "diagram/pages.h"
#include "diagram/symbol_class.h"
#include "foundation/draw/draw_context.h"
#include "foundation/settings.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(SymbolClasses, TheSettingsOverrideAndKeepTheDefaults) {
  constexpr SymClassId kId{300};
  ProfAppWriteInt("Odd BoxWidth", 2000);
  ProfAppWriteString("Odd BoxPen", "255 0 0");
  // A setting's key is the class name followed directly by the property, so the settings above
  // have to be written before the class is set up and registered under that name.
  SymClass odd = SymInitClass(kId, "Odd Box");
  odd.default_width = 500;
  SymRegisterClass(odd);
  // The number is already taken, so this registration changes nothing: the checks below still find
  // the first class.
  SymRegisterClass(SymInitClass(kId, "Latecomer"));

  SymClass& registered = *SymFindClass(kId);
  // The setting wins over the program's default of 500, which is kept beside it as the built-in
  // width.
  EXPECT_EQ(registered.default_width, 2000);
  EXPECT_EQ(registered.builtin_width, 500);
  EXPECT_EQ(SymObject(kId).pen.color, 0xFF0000);

  registered.back_color = 0x010203;
  SymSaveClassSettings(registered);
  EXPECT_EQ(ProfAppReadString("Odd BoxBack"), "1 2 3");
  EXPECT_EQ(ProfAppReadString("Odd BoxHeight"), "");

  // A new run's registration replaces the record in place, which its symbols refer to.
  const SymObject symbol(kId);
  SymForgetClasses();
  ProfAppWriteInt("Latecomer Width", 700);
  // The blank at the end of the name belongs to the key: "Latecomer " and "Width" together make
  // the setting written above.
  SymRegisterClass(SymInitClass(kId, "Latecomer "));
  SymRegisterClass(SymInitClass(kId, "Third"));
  EXPECT_EQ(&symbol.sym_class, &registered);
  EXPECT_EQ(registered.name, "Latecomer ");
  EXPECT_EQ(registered.default_width, 700);
}

TEST(EllipseGeometry, TellsInsideFromOutside) {
  const GeoRect ellipse{0, 0, 1000, 600};
  // A point on the outline counts as inside, as at (1000, 300). For (900, 500) the sum is 0.8
  // squared plus 0.67 squared, about 1.08, which is more than 1 and so outside. In an ellipse only
  // 2 units wide even the corner counts, whichever way round the rectangle is given.
  const std::tuple<GeoRect, GeoPoint, bool> kCases[] = {
      {ellipse, {500, 300}, true},     {ellipse, {0, 0}, false},     {ellipse, {1000, 300}, true},
      {ellipse, {500, 601}, false},    {ellipse, {900, 500}, false}, {{0, 0, 2, 100}, {0, 0}, true},
      {{2, 100, 0, 0}, {2, 100}, true}};
  for (const auto& [rect, point, inside] : kCases) {
    EXPECT_EQ(GeoPointInEllipse(rect, point), inside) << point.x << "," << point.y;
  }
}

TEST(EllipseGeometry, FindsWhereASegmentLeavesTheOutline) {
  const GeoRect wide{0, 0, 10000, 600};
  // The first rectangle is really a segment, from (x1, y1) to (x2, y2). The crossing is the first
  // point outside, one unit past the edge at 10000 or 0, and is the same whichever end lies
  // inside.
  const std::pair<GeoRect, std::optional<GeoPoint>> kCases[] = {
      {{5000, 300, 20000, 300}, GeoPoint{10001, 300}},
      {{20000, 300, 5000, 300}, GeoPoint{10001, 300}},
      {{5000, 300, 5000, -5000}, GeoPoint{5000, -1}},
      {{-500, 300, 20000, 300}, std::nullopt},  // passes through, but starts outside
      {{5000, 300, 5000, 400}, std::nullopt},   // stays inside
      // Steeper than this a segment runs along the axis: without that it would leave at 302.
      {{7954, 300, 10002, 302}, GeoPoint{10001, 300}},
  };
  for (const auto& [segment, expected] : kCases) {
    EXPECT_EQ(GeoEllipseCrossing(wide, segment), expected) << segment.x2 << "," << segment.y2;
  }
  // So small an ellipse gives (1, 1), which is both its centre and the segment's start.
  EXPECT_EQ(GeoEllipseCrossing({0, 0, 2, 2}, {1, 1, 50, 50}), (GeoPoint{1, 1}));
}

using Symbols = DiagramFixture;

TEST_F(Symbols, NumbersStayUniqueAfterThoseOfAFile) {
  SymObject& first = Box(0, 0);
  // Numbers go on for the whole run: the file's lie beyond those given so far.
  const int32_t read = first.number + 500;
  SymSetNumber(first, read);
  // A temporary group must not use up a number: the next box still gets the one right after the
  // file's.
  GobjGroupCreateTemp();
  EXPECT_EQ(SymDescribe(Link(first, Box(9000, 0))),
            fmt::format("Link Symbol #{} between Rectangle #{} and Rectangle #{}", read + 2, read,
                        read + 1));
}

TEST_F(Symbols, ALinkShowsOnlyWithBothItsEnds) {
  SymObject& from = Box(0, 0);
  SymObject& to = Box(9000, 0);
  LinkObject& link = Link(from, to);
  SelectAll();
  SymHide(nullptr, from);
  SymHide(nullptr, to);
  // Showing the link itself is not enough while its ends are hidden. It appears when the second of
  // them does.
  SymShow(nullptr, link);
  SymShow(nullptr, from);
  EXPECT_TRUE(link.Hidden());
  SymShow(nullptr, to);
  EXPECT_FALSE(link.Hidden());
  // Hiding takes symbols out of the selection, and showing them again does not put them back.
  EXPECT_FALSE(GobjGroupAnySelected(diagram));
}

TEST_F(Symbols, ADestroyedSymbolLeavesItsGroupAndEverySet) {
  SymObject& doomed = Box(0, 0);
  SymObject& other = Box(9000, 0);
  Link(doomed, other);
  GobjGroup& group = Group({&doomed, &other});
  const auto set = GobjGroupCreateTemp();
  GobjGroupAdd(*set, doomed);

  GobjSetChanged(diagram, false);
  SymDestroy(doomed);
  // The link was a member of the diagram too and went with its symbol, so only the group remains.
  EXPECT_THAT(diagram.members, ElementsAre(&group));
  EXPECT_THAT(group.members, ElementsAre(&other));
  EXPECT_THAT(set->members, IsEmpty());
  EXPECT_THAT(other.attached_links, IsEmpty());
  EXPECT_TRUE(GobjIsChanged(diagram));
}

TEST_F(Symbols, FindsWhatLiesUnderAPoint) {
  DrawContext context = DrawContextCreate(DcOpenImage(ImageCanvas({100, 100})));
  const auto box = SymCreateRectangle(BoxAround(0, 0));
  const auto ellipse = SymCreateEllipse(BoxAround(0, 0));
  const auto line = SymCreateLine({0, 0}, {4000, 0});
  const auto polygon = GobjPolygonCreate({{0, 0}, {6000, 0}, {0, 6000}});
  const SymHit body{.part = kSymBody};
  const struct {
    const SymObject& symbol;
    GeoPoint point;
    std::optional<SymHit> hit;
  } cases[] = {
      {*box, {2075, 1000}, body},
      {*box, {2076, 1000}, {}},
      {*box, {2300, -2300}, SymHit{.handle = 4}},
      {*ellipse, {1000, 1000}, body},
      {*ellipse, {1600, 1600}, {}},
      {*line, {2000, 100}, SymHit{.part = 1}},
      {*line, {4200, 0}, SymHit{.handle = 1}},
      {*line, {2000, 600}, {}},
      {*polygon, {3000, 3050}, SymHit{.part = 2}},
      {*polygon, {1500, 1500}, body},
      {*polygon, {5000, 5000}, {}},
  };
  for (const auto& [symbol, point, hit] : cases) {
    EXPECT_EQ(SymHitTest(&context, symbol, point, WithHandles::kYes), hit)
        << symbol.sym_class.name << " at " << point.x << ", " << point.y;
  }
}

TEST_F(Symbols, TheSelectedAreHitFirstAndTheProtectedNever) {
  SymObject& lower = Box(0, 0);
  SymObject& upper = Box(100, 0);
  // The origin lies in both boxes, so the answer depends only on the order of search: the later
  // box comes first unless the other one is selected.
  const auto hit = [&] { return GobjGroupHitTest(nullptr, diagram, {}, WithHandles::kNo).symbol; };
  EXPECT_EQ(hit(), &upper);
  Select({&lower});
  EXPECT_EQ(hit(), &lower);
  SymExclude(nullptr, lower);
  SymExclude(nullptr, upper);
  EXPECT_EQ(hit(), nullptr);
}

TEST_F(Symbols, ACopiedGroupLinksItsOwnMembers) {
  TextSymbol& inner = Box(0, 0);
  SymObject& outer = Box(9000, 0);
  TextSetString(inner, "Note");
  LinkObject& link = Link(inner, outer, Routing::kRounded);
  LinkSetEndDecor(link, DecorKind::kBar);
  GobjGroup& group = Group({&link, &Group({&inner}), &outer});

  const auto copy = SymDuplicate(group, {.diagram = diagram});
  const auto& members = SymAs<GobjGroup>(copy.get())->members;
  ASSERT_EQ(members.size(), 3);
  const auto& link_copy = *SymAs<LinkObject>(members.front());
  EXPECT_EQ(link_copy.to, members.back());
  // The start is in a nested group, so the copy must find its counterpart one level deeper. Its
  // text shows that it is the right one.
  EXPECT_NE(link_copy.from, &inner);
  EXPECT_EQ(SymAs<TextSymbol>(link_copy.from.Get())->text, "Note");
  EXPECT_EQ(link_copy.routing, Routing::kRounded);
  EXPECT_EQ(LinkDecorKind(link_copy, RoutePlace::kEnd), DecorKind::kBar);
}

TEST_F(Symbols, EveryEditMarksTheDiagram) {
  TextSymbol& box = Box(0, 0);
  LinkObject& link = Link(box, Box(9000, 0));
  Group({&box, &link});
  const std::function<void()> edits[] = {
      [&] { TextSetString(box, "Note"); },
      [&] { TextSetFontStyle(nullptr, box, FontStyle::kBold); },
      [&] { TextSetFormat(nullptr, box, TextFlag::kRight); },
      [&] { LinkSetEndDecor(link, DecorKind::kArrow); },
      [&] { SymSetPen(nullptr, link, PenColor{0xFF0000}); },
      [&] {
        SymTransform(nullptr, box, GeoXformRotateAbout({9000, 0}, 90));
      },
  };
  // By reference, because the message works out the edit's index from its address.
  for (const auto& edit : edits) {
    GobjSetChanged(diagram, false);
    edit();
    EXPECT_TRUE(GobjIsChanged(diagram)) << &edit - edits;
  }
  // Setting the text to the right replaces only the horizontal alignment; the vertical one stays.
  EXPECT_EQ(box.format, (DcTextFlags{TextFlag::kRight, TextFlag::kMiddle}));
  EXPECT_EQ(box.rect, BoxAround(9000, -9000));

  GobjSetChanged(diagram, false);
  // Setting the pen it already has reports no change and must not mark the diagram.
  EXPECT_FALSE(SymSetPen(nullptr, link, PenColor{0xFF0000}));
  EXPECT_FALSE(GobjIsChanged(diagram));
}

TEST_F(Symbols, PagesReachAsFarAsTheSymbols) {
  const GeoRect page{0, 0, 10000, 20000};
  Select({&Box(5000, 5000)});
  Box(-500000, 21000);
  const PageGrid all = GobjPageGrid(page, diagram, SelectedOnly::kNo);
  // The far box reaches from -502000 to -498000 across and from 19000 to 23000 up. Rounded out to
  // whole pages that is 51 pages to the left of the first and one above it.
  EXPECT_EQ(all.area, (GeoRect{-510000, 0, 10000, 40000}));
  // Rows and columns count from 1 at the upper left, so the last of both is the page the grid
  // started from.
  EXPECT_EQ(GobjPageRect(all.area, page, all.rows, all.columns), page);
  EXPECT_EQ(GobjPageGrid(page, diagram, SelectedOnly::kYes).area, page);
}

TEST_F(Symbols, GridColumnsStaySideBySide) {
  GridSymbol& grid = GobjGroupAddMember(diagram, GridCreate(nullptr, {0, 0, 100, 9000}, 0, {}));
  // Neighbouring columns share their border: widths of 5001 and 4001 give borders at 0, 5000 and
  // 9000.
  GridInsertColumn(grid, "Second", 4001);
  GridInsertColumn(grid, "First", 5001, 0);
  const auto borders = [&] {
    std::vector<int32_t> all;
    for (int border : {1, 2, 3}) all.push_back(GridBorderSegment(grid, border)->x1);
    return all;
  };
  EXPECT_EQ(SymHitTest(nullptr, grid, {5000, 100}, WithHandles::kNo), SymHit{.part = 2});

  GedUndoBegin(diagram, UndoKind::kMove);
  GedUndoSave(diagram, grid);
  // Only half the wanted change is made, as the column stops at a width of 3000. The second keeps
  // its width and moves up to it.
  EXPECT_EQ(GridResizeColumn(nullptr, grid, 0, -4000, GridEdge::kRight), -2000);
  EXPECT_THAT(borders(), ElementsAre(0, 3000, 7000));
  // Mirroring about the middle of 0 to 7000 keeps the columns in order. Swapped, they would have a
  // border at 4000.
  SymTransform(nullptr, grid, GeoXformMirrorX(3500));
  EXPECT_THAT(borders(), ElementsAre(0, 3000, 7000));
  // The grid was saved once, before both changes, so one step takes back the resizing and the
  // mirroring.
  GedUndoRestore(diagram);
  EXPECT_THAT(borders(), ElementsAre(0, 5000, 9000));
}

}  // namespace
