
/*
 * Paints a small diagram into an image in memory and judges the result by its pixels. Painted()
 * clears the page, draws the diagram and reads the image back; ColorAt() looks at one point of it,
 * and CountInk() splits the drawn pixels by whether a symbol's repaint area covers them. Ink
 * outside that area would be left behind on the screen when the symbol changes.
 */
#include "diagram/diagram_fixture.h"
#include "diagram/pictures.h"
#include "platform/system.h"

namespace {

class SymbolDrawing : public DiagramFixture {
 protected:
  static void SetUpTestSuite() { SysStart(); }

  Pixels Painted() {
    DcFillRectWith(context.dc, DcGetPageRect(context.dc), kWhite);
    SymPaint(context, diagram, DrawDisplayedRect(context));
    return image.Read();
  }

  Color ColorAt(GeoPoint point) {
    const Pixels pixels = Painted();
    const Point pixel = DrawToDevice(context, point);
    // The colours are stored row by row: in an image 240 wide, pixel (10, 2) is number 490.
    return pixels.colors[pixel.y * pixels.size.width + pixel.x];
  }

  // How many pixels are drawn inside and outside the area that a change of the symbol repaints.
  std::pair<int, int> CountInk(const SymObject& symbol) {
    const Pixels pixels = Painted();
    const Rect area = DrawToDevice(context, SymGetInvalidRect(context, symbol)).Inflated(2, 2);
    std::pair<int, int> ink;
    for (int i = 0; i < ListCount(pixels.colors); ++i) {
      if (pixels.colors[i] == kWhite) continue;
      ++(area.Contains({i % pixels.size.width, i / pixels.size.width}) ? ink.first : ink.second);
    }
    return ink;
  }

  ImageCanvas image{{240, 160}};
  // Must stay after the image, since members are initialised in the order of their declaration and
  // the context is opened on it.
  DrawContext context = DrawContextCreate(DcOpenImage(image));
};

TEST_F(SymbolDrawing, EveryDecorationStaysWithinTheBoundsOfItsLine) {
  PolySymbol& line = GobjGroupAddMember(diagram, GobjPolylineCreate({{-3000, -900}, {3000, 900}}));
  // The ink of the undecorated line is the measure for the loop: a kind that does not exist must
  // draw exactly this much. The loop runs over the unused numbers 6 to 11 and one beyond each end
  // as well.
  const int bare = CountInk(line).first;
  for (int kind = -1; kind <= 18; ++kind) {
    LinkSetEndDecor(line, DecorKind{kind});
    const auto [inside, outside] = CountInk(line);
    const bool exists = (kind >= 0 && kind <= 5) || (kind >= 12 && kind <= 17);
    EXPECT_EQ(inside != bare, exists) << kind;
    EXPECT_EQ(outside, 0) << kind;
  }
}

TEST_F(SymbolDrawing, ARouteOfOnePointDrawsNothing) {
  // A single point gives a line no direction, so the arrow, label and rounding have nothing to
  // align to.
  PolySymbol& dot = GobjGroupAddMember(diagram, GobjPolylineCreate({{0, 0}}));
  dot.routing = Routing::kRounded;
  LinkSetMidDecor(dot, DecorKind::kArrow);
  LinkSetNameLabel(&context, dot, "label", {});
  LinkReroute(dot);
  EXPECT_EQ(CountInk(dot), std::pair(0, 0));
}

TEST_F(SymbolDrawing, AnArrowTakesItsLinesColourAndIsSolidInBlackAndWhite) {
  PolySymbol& line = GobjGroupAddMember(diagram, GobjPolylineCreate({{0, 0}, {5000, 0}}));
  LinkSetStartDecor(line, DecorKind::kArrow);
  SymSetPen(nullptr, line, PenColor{0xFF0000});
  // An arrowhead is 1000 units long and 450 wide at its back. This point is near the back and
  // beside the line, so it shows the head's filling.
  EXPECT_EQ(ColorAt({850, 75}), 0xFF0000);
  context.dc.color = false;
  EXPECT_EQ(ColorAt({850, 75}), kBlack);
}

TEST_F(SymbolDrawing, AShadowFallsToTheLowerRight) {
  GobjGroup& group = Group({&Box(0, 0)});
  SymSetShadow(nullptr, group);
  // The box's corner is at (2000, -2000), so this point is just outside it and can only be black
  // from the shadow.
  EXPECT_EQ(ColorAt({2150, -2150}), kBlack);
  EXPECT_EQ(ColorAt({0, 0}), kWhite);
  EXPECT_EQ(CountInk(group).second, 0);
}

TEST_F(SymbolDrawing, ABoxIsFittedToItsTextAboutItsCentre) {
  TextSymbol& box = Box(1000, 0);
  TextSetString(box, "A rather long line of text");
  SymAutoSize(context, box);
  EXPECT_EQ(box.rect, BoxAround(1000, 0)) << "it has no font yet";

  GobjTextSetFont(box, FontGetDefaultText());
  SymAutoSize(context, box);
  const GeoSize text = DrawGetTextExtentUnscaled(context, box.font, box.text);
  EXPECT_NEAR(GeoRectWidth(box.rect), text.width + 1600, 3);
  EXPECT_NEAR(GeoRectHeight(box.rect), text.height + 1200, 3);
  EXPECT_NEAR(GeoRectCenter(box.rect).x, 1000, 2);
}

TEST_F(SymbolDrawing, ThePictureOfASelectionShowsItsPictures) {
  DcSetExportColor(true);
  SymSetBrush(nullptr, Box(-3000, 0), Brush{.color = 0x00FF00});
  SelectAll();
  const PictMetafile green = GobjSelectionMetafile(diagram, SelectedOnly::kYes);
  GobjGroupFreeMembers(diagram);
  GobjGroupAddMember(diagram, GobjMetafileCreate(BoxAround(-3000, 0), green));
  GobjGroupAddMember(
      diagram, GobjBitmapCreate(BoxAround(3000, 0), PictBitmapFromPixels({{1, 1}, {0xFF0000}})));
  // The pictures were added after the selection was freed and are not selected, so there is
  // nothing to export.
  EXPECT_EQ(GobjSelectionMetafile(diagram, SelectedOnly::kYes), nullptr);

  const GeoRect area = SymGetRect(diagram);
  const PictMetafile both = GobjSelectionMetafile(diagram, SelectedOnly::kNo);
  GobjGroupFreeMembers(diagram);
  // The earlier picture is now nested in a second one. Drawn into the same area, both colours must
  // come back where they were.
  GobjGroupAddMember(diagram, GobjMetafileCreate(area, both));
  EXPECT_EQ(ColorAt({-3000, 0}), 0x00FF00);
  EXPECT_EQ(ColorAt({3000, 0}), 0xFF0000);
}

}  // namespace
