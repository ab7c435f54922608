#include "diagram/shape_grid.h"

#include <gtest/gtest.h>

#include "diagram/links/polyline.h"

namespace {

using Kind = ShapeGrid::Kind;

GeoRect Around(GeoPoint p, int32_t half = 3) {
  return {p.x - half, p.y - half, p.x + half, p.y + half};
}

struct Passing {
  const char* what;
  GeoPoint a, b;
  GeoPoint on, beside;
};

const Passing kPassing[] = {
    {"across the diagram", {-300000, -200000}, {500000, 400000}, {-8000, 19000}, {-8000, 21000}},
    {"short and steep", {10000, -5000}, {12000, 90000}, {11600, 71000}, {13600, 71000}},
    {"upright and long", {70000, -900000}, {70000, 900000}, {70000, 123456}, {72000, 123456}},
    {"level on a square's border",
     {-200000, -16384},
     {-100, -16384},
     {-65536, -16384},
     {-65536, -14000}},
    {"across a large diagram", {-9000000, -3000000}, {9000000, 4000000}, {0, 500000}, {0, 502000}},
    {"through a square's corner", {-16384, -16384}, {16384, 16384}, {0, 0}, {0, 2000}},
    {"steep across a column's border", {16383, 0}, {16384, 100000}, {16384, 50000}, {16390, 50000}},
};

// Lines are found wherever they pass, however long, steep or far out, in the grid of lines'
// wide squares and in one of the usual squares, whichever of its squares they lie in.
TEST(ShapeGrid, FindsASegmentWhereverItPasses) {
  for (const int shift : {14, 17}) {
    for (const auto& c : kPassing) {
      ShapeGrid lines(shift);
      const auto line = GobjPolylineCreate({c.a, c.b});
      lines.AddSegment(c.a, c.b, line.get());
      EXPECT_TRUE(lines.Meets(Around(c.on), Kind::kSegment)) << c.what << ", " << shift;
      EXPECT_FALSE(lines.Meets(Around(c.on), Kind::kSegment, line.get())) << c.what;
      EXPECT_FALSE(lines.Meets(Around(c.beside), Kind::kSegment)) << c.what << ", " << shift;
    }
  }
}

// As queries come back to the wide squares of long lines, the lines are filed in narrow squares
// too: there they are found as before, and so is a line added later, but not one forgotten.
TEST(ShapeGrid, FindsALongSegmentAsBeforeWhereQueriesComeOften) {
  for (const auto& c : kPassing) {
    ShapeGrid lines(17);
    const auto line = GobjPolylineCreate({c.a, c.b});
    const auto later = GobjPolylineCreate({c.b, c.a});
    lines.AddSegment(c.a, c.b, line.get());
    for (int look = 0; look < 100; ++look) {
      ASSERT_TRUE(lines.Meets(Around(c.on), Kind::kSegment)) << c.what << ", look " << look;
      ASSERT_FALSE(lines.Meets(Around(c.beside), Kind::kSegment)) << c.what << ", look " << look;
    }
    lines.Forget(line.get());
    EXPECT_FALSE(lines.Meets(Around(c.on), Kind::kSegment)) << c.what;
    lines.AddSegment(c.b, c.a, later.get());
    EXPECT_TRUE(lines.Meets(Around(c.on), Kind::kSegment)) << c.what;
    EXPECT_FALSE(lines.Meets(Around(c.beside), Kind::kSegment)) << c.what;
  }
}

// A label looked at again is forgotten and filed where it was: it lies there as before.
TEST(ShapeGrid, WhatIsFiledAgainAfterItsOwnerWasForgottenCounts) {
  ShapeGrid labels;
  ShapeGrid lines(17);
  const auto line = GobjPolylineCreate({{0, 0}, {40000, 0}});
  const GeoRect label{1000, -300, 4000, 300};
  labels.AddRect(label, Kind::kLabel, line.get());
  lines.AddSegment({0, 0}, {40000, 0}, line.get());
  labels.Forget(line.get());
  lines.Forget(line.get());
  EXPECT_FALSE(labels.Meets(Around({2000, 0}), Kind::kLabel));
  EXPECT_FALSE(lines.Meets(Around({2000, 0}), Kind::kSegment));
  labels.AddRect(label, Kind::kLabel, line.get());
  lines.AddSegment({0, 0}, {40000, 0}, line.get());
  EXPECT_TRUE(labels.Meets(Around({2000, 0}), Kind::kLabel));
  EXPECT_TRUE(lines.Meets(Around({2000, 0}), Kind::kSegment));
}

}  // namespace
