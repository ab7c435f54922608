/*
 * Checks the integer geometry behind drawing: rounding, rectangles, segments, handle drags,
 * transforms and the mapping from model to device. Rectangles are written left, top, right, bottom
 * and may run backwards, and several cases pin down whether that order is kept or normalised.
 */
#include <gmock/gmock.h>

#include "foundation/draw/draw_context.h"

namespace {

TEST(Geometry, RoundsEachInItsOwnWay) {
  EXPECT_EQ(GeoRound(2.5), 3);
  EXPECT_EQ(GeoRound(-2.5), -3);
  EXPECT_EQ(GeoRound(1e20), INT32_MAX);

  GeoRect rect{-3, 0, 0, 0};
  EXPECT_EQ(GeoRectCenter(rect).x, -2);
  // The shift is 1, though the centre just read as -2 would call for 2: centring and reading the
  // centre round -1.5 differently.
  GeoRectCenterOn(rect, {0, 0});
  EXPECT_EQ(rect, (GeoRect{-2, 0, 1, 0}));

  rect = {10, 0, 0, 0};
  // The rectangle runs from right to left and stays so: 15 and -5 lie ten either side of the old
  // middle, 5.
  GeoRectSetWidth(rect, 21);
  EXPECT_EQ(rect, (GeoRect{15, 0, -5, 0}));
}

TEST(Geometry, EdgesBelongToARectangleAndAPointAddsNothing) {
  EXPECT_EQ(GeoRectIntersect({0, 0, 10, 10}, {20, 20, 10, 10}), (GeoRect{10, 10, 10, 10}));
  EXPECT_FALSE(GeoRectIntersects({0, 0, 10, 10}, {11, 0, 20, 10}));
  EXPECT_EQ(GeoRectUnion({99, 99, 99, 99}, {5, 5, 0, 0}), (GeoRect{5, 5, 0, 0}));
  EXPECT_EQ(GeoRectUnion({7, 1, 9, 2}, {5, 5, 0, 0}), (GeoRect{0, 0, 9, 5}));
}

TEST(Geometry, FindsCrossings) {
  EXPECT_EQ(GeoSegmentsIntersect({0, 0, 4, 1000}, {-100, 500, 100, 500}), (GeoPoint{4, 500}));
  EXPECT_EQ(GeoSegmentsIntersect({0, 0, 100, 100}, {0, 100, 100, 0}), (GeoPoint{50, 50}));
  EXPECT_FALSE(GeoSegmentsIntersect({0, 0, 100, 0}, {50, 0, 150, 0}));
  EXPECT_FALSE(GeoSegmentsIntersect({0, 0, 100, 0}, {106, -50, 106, 50}));

  const GeoRect box{0, 0, 100, 100};
  EXPECT_FALSE(GeoSegmentHitsRect({0, 0, 0, 100}, box));
  EXPECT_TRUE(GeoSegmentHitsRect({10, 10, 20, 20}, box));
  EXPECT_FALSE(GeoSegmentHitsRect2({10, 10, 20, 20}, box));
  EXPECT_EQ(GeoSegmentHitsRect2({50, 50, 250, 150}, box), (GeoPoint{100, 75}));
}

TEST(Geometry, DragsHandles) {
  using enum GeoHandle;
  // With a fixed ratio an edge handle grows the other direction about its middle, while a corner
  // follows the smaller pull: kTopRight pulled by 50 and 100 gives 150 by 149. kTop moves the
  // greater y, as y points up.
  const struct {
    GeoRect before;
    GeoDrag drag;
    GeoRect after;
  } cases[] = {
      {{0, 100, 100, 0}, {kTopLeft, {}, {10, -10}}, {10, 90, 100, 0}},
      {{0, 100, 100, 0}, {kTopLeft, {}, {10, -10}, true}, {10, 90, 90, 10}},
      {{0, 0, 100, 100}, {kWhole, {5, 5}, {15, 0}, true, {1, 2}}, {10, -5, 110, 95}},
      {{0, 0, 100, 100}, {kRight, {}, {100, 0}, false, {1, 1}}, {0, -50, 200, 150}},
      {{0, 0, 100, 100}, {kTop, {}, {0, 100}, false, {1, 1}}, {-50, 0, 150, 200}},
      {{0, 0, 100, 100}, {kTopRight, {}, {50, 100}, false, {1, 1}}, {0, 0, 150, 149}},
      {{0, 0, 100, 100}, {kBottomLeft, {}, {-100, -50}, false, {1, 1}}, {-49, -50, 100, 100}},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(GeoRectDragHandle(each.before, each.drag), each.after) << &each - cases;
  }
}

TEST(Geometry, TransformsCompose) {
  const GeoXform turn = GeoXformRotateBetween({10, 10}, {20, 10}, {10, 50});
  EXPECT_EQ(GeoXformPoint({110, 10}, turn), (GeoPoint{10, 110}));
  EXPECT_EQ(GeoXformPoint({110, 10}, GeoXformMultiply(turn, GeoXformMirrorY(100))),
            (GeoPoint{10, 90}));
  EXPECT_EQ(GeoXformPoint({110, 10}, GeoXformRotateAbout({10, 10}, -90)), (GeoPoint{10, -90}));
}

TEST(Geometry, AViewShowsTheModelUpwardAboutItsCentre) {
  DrawContext context = DrawContextCreate({.page = {0, 0, 640, 480}});
  EXPECT_EQ(GeoRectWidth(context.visible), 641 * 75);
  EXPECT_EQ(DrawToDevice(context, GeoPoint{7200, 7200}), (Point{416, 144}));

  // At 75 units a pixel, 7200 units were 96 pixels. Half the zoom value makes them 192, so y
  // becomes 240 - 192 = 48 and a handle of six pixels covers 225 units.
  context.zoom = kTrueSizeZoom / 2;
  DrawContextFitWindow(context, {7200, 0});
  EXPECT_EQ(DrawToDevice(context, GeoPoint{7200, 7200}), (Point{320, 48}));
  EXPECT_NEAR(GeoRectWidth(DrawGetHandleRect(context)), 6 * 75 / 2, 2);
}

}  // namespace
