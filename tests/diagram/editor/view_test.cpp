/*
 * Checks how the diagram view zooms, scrolls and pages, through commands, keys, the mouse and
 * direct scroll calls. Results are read from the view's center, zoom and page, or as pixel places
 * of symbols, which shift whenever the view does.
 */
#include "diagram/editor/editor_fixture.h"

namespace {

using DiagramView = EditorTest;

TEST_F(DiagramView, ZoomsWithinItsLimitsAndRemembersFourPlaces) {
  ViewData& view = *editor->view;
  // A smaller zoom value is a closer view. From 800 the steps give 400, 200 and the limit, and the
  // fourth one changes nothing and is not remembered, so the way back starts at 200.
  for (int command :
       {cmd::kScale50, cmd::kScale400, cmd::kZoomIn, cmd::kZoomIn, cmd::kZoomIn, cmd::kZoomIn}) {
    Do(command);
  }
  EXPECT_EQ(view.context.zoom, kClosestZoom);
  // Four places are kept, so the fifth step back stays at 6400.
  for (double zoom : {200, 400, 800, 6400, 6400}) {
    Do(cmd::kPreviousView);
    EXPECT_EQ(view.context.zoom, zoom);
  }
}

TEST_F(DiagramView, FitsARectangleIntoTheWindow) {
  ViewData& view = *editor->view;
  const Rect client = WinClientRect(view.window);
  TextSymbol& box = AddBox({200, 100, 400, 120});
  Do(cmd::kGlobalView);
  EXPECT_EQ(view.context.zoom, kTrueSizeZoom);
  EXPECT_EQ(view.center, GeoRectCenter(box.rect));

  Pick(tool::kZoomArea);
  // Read after the global view, which has moved the box on the screen.
  const Rect place = PlaceOf(box);
  View().Drag({place.left, place.top}, {place.right, place.bottom});
  // The box is ten times as wide as high, so its width decides the fit.
  EXPECT_NEAR(PlaceOf(box).Width(), 0.95 * client.Width(), 3);

  Do(cmd::kUsedPages);
  EXPECT_TRUE(GeoRectContains(DrawDisplayedRect(view.context), view.page));
  Do(cmd::kAllPages);
  View().Screenshot("all_pages");
}

TEST_F(DiagramView, GlobalViewGoesBeyondTheWidestZoom) {
  ViewData& view = *editor->view;
  AddBox({200, 100, 400, 120});
  TextSymbol& far = AddBox({200, 100, 400, 120});
  SymMove(nullptr, far, 20'000'000, 0);
  Do(cmd::kGlobalView);
  const GeoRect shown = DrawDisplayedRect(view.context);
  EXPECT_TRUE(GeoRectContains(shown, GobjGroupBounds(GedDiagram(*editor))));
  // The view is already wider than the zoom limit, and zooming out must not pull it back to that
  // limit.
  Do(cmd::kZoomOut);
  EXPECT_EQ(DrawDisplayedRect(view.context), shown);
}

TEST_F(DiagramView, ScrollsByKeysWheelAndThumb) {
  ViewData& view = *editor->view;
  View().Click({300, 300});
  app.Keys("Right, PgUp, End");
  EXPECT_EQ(view.center, (GeoPoint{22000, 20000}));
  // Scroll positions count hundreds of model units, and the vertical one runs against y: 20000
  // gives -200.
  EXPECT_EQ(WinScrollPos(view.window, ScrollBar::kVertical), -200);
  View().Wheel(1);
  EXPECT_LT(view.center.y, 20000);

  app.Run([&] { view.OnScroll({ScrollBar::kHorizontal, ScrollAction::kTrack, 3590}); });
  // Tracking alone does not move the view, only dropping the thumb does.
  EXPECT_EQ(view.center.x, 22000);
  app.Run([&] { view.OnScroll({ScrollBar::kHorizontal, ScrollAction::kDrop, 3590}); });
  app.Keys("Right, Right");
  // The drop leads to 359000, and the keys stop at the edge of the usual area, 360000.
  EXPECT_EQ(view.center.x, 360000);
}

TEST_F(DiagramView, ADragBeyondTheEdgeScrolls) {
  TextSymbol& box = AddBox({200, 200, 300, 260});
  const int right = WinClientRect(editor->view->window).right;
  View().Drag({250, 230}, {right + 20, 230});
  EXPECT_EQ(editor->view->center, (GeoPoint{2000, 0}));
  // The box was gripped 50 pixels from its left edge, and right + 20 - 50 = right - 30, so the
  // scrolling has not shifted it under the pointer.
  EXPECT_EQ(PlaceOf(box).left, right - 30);
  EXPECT_TRUE(IsClean());
}

TEST_F(DiagramView, ReachesSymbolsFarOutsideTheUsualArea) {
  ViewData& view = *editor->view;
  const GeoRect far{900000, -700000, 905000, -695000};
  Add(SymCreateRectangle(far));
  EXPECT_TRUE(GeoRectContains(ViewPagesCovering(view, far).value(), far));
  app.Run([&] {
    view.OnScroll({ScrollBar::kHorizontal, ScrollAction::kDrop, 9000});
    view.OnScroll({ScrollBar::kVertical, ScrollAction::kDrop, 7000});
  });
  // 900000 is far beyond the usual 360000, so the symbol itself must have widened the scroll
  // range.
  EXPECT_EQ(view.center, far.First());
}

TEST_F(DiagramView, LimitsAPrintScaleFromAFile) {
  ViewData& view = *editor->view;
  const int32_t width = GeoRectWidth(view.page);
  // Scales are held between 0.2 and 5, and NAN, which no comparison would catch, becomes 1.
  for (const auto& [given, used] : {std::pair{2.0, 2.0}, {0, 0.2}, {1e30, 5}, {NAN, 1}}) {
    ViewSetPrintScale(view, given);
    EXPECT_NEAR(GeoRectWidth(view.page), width / used, 5);
  }
}

}  // namespace
