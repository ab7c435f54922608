#include "diagram/shape_grid.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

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

// Whether the segment meets the inside of the rectangle, one line at a time: its bounds meet the
// inside's, and the inside's corners do not all lie strictly on one side of it.
bool MeetsInside(GeoPoint a, GeoPoint b, const GeoRect& rect) {
  const GeoRect in{rect.x1 + 1, rect.y1 + 1, rect.x2 - 1, rect.y2 - 1};
  if (std::max(a.x, b.x) < in.x1 || std::min(a.x, b.x) > in.x2 || std::max(a.y, b.y) < in.y1 ||
      std::min(a.y, b.y) > in.y2) {
    return false;
  }
  int sides = 0;
  for (const GeoPoint corner : {GeoPoint{in.x1, in.y1}, GeoPoint{in.x2, in.y1},
                                GeoPoint{in.x1, in.y2}, GeoPoint{in.x2, in.y2}}) {
    const int64_t cross = (int64_t{b.x} - a.x) * (int64_t{corner.y} - a.y) -
                          (int64_t{b.y} - a.y) * (int64_t{corner.x} - a.x);
    sides += (cross > 0) - (cross < 0);
  }
  return sides > -4 && sides < 4;
}

// Many lines side by side through the same squares, steep, flat and across, as between the trees
// of a large diagram. Where queries come back, they are found as a grid that has not been asked
// before finds them, and as going over every line finds them: those filed later too, and not
// those forgotten.
TEST(ShapeGrid, FindsLinesSideBySideAsBeforeWhereQueriesComeOften) {
  uint32_t seed = 12345;
  const auto next = [&](int32_t below) {
    seed = seed * 1103515245 + 12345;
    return static_cast<int32_t>((seed >> 8) % static_cast<uint32_t>(below));
  };
  struct Line {
    std::unique_ptr<PolySymbol> owner;
    GeoPoint a, b;
    bool forgotten = false;
  };
  std::vector<Line> lines;
  ShapeGrid grid(17);
  const auto add = [&](int count) {
    for (int i = 0; i < count; ++i) {
      const int32_t x = next(60000) - 10000;
      const int32_t y = next(60000) - 10000;
      GeoPoint a, b;
      switch (next(4)) {
        case 0:  // across the diagram, nearly upright
        case 1:
          a = {x, -400000};
          b = {x + next(4001) - 2000, 400000};
          break;
        case 2:  // nearly level
          a = {-400000, y};
          b = {400000, y + next(4001) - 2000};
          break;
        default:  // across, at any slope
          a = {x - 200000, y - next(400000)};
          b = {x + 200000, y + next(400000)};
      }
      lines.push_back({GobjPolylineCreate({a, b}), a, b});
      grid.AddSegment(a, b, lines.back().owner.get());
    }
  };
  const auto check = [&](const char* when) {
    int met = 0;
    for (int query = 0; query < 300; ++query) {
      const int32_t x = next(80000) - 20000;
      const int32_t y = next(80000) - 20000;
      const GeoRect rect{x, y, x + 200 + next(1000), y + 200 + next(600)};
      const SymObject* own = lines[next(static_cast<int32_t>(lines.size()))].owner.get();
      ShapeGrid asked_once(17);
      for (const Line& line : lines) {
        if (!line.forgotten) asked_once.AddSegment(line.a, line.b, line.owner.get());
      }
      const bool meets = asked_once.Meets(rect, Kind::kSegment, own);
      ASSERT_EQ(grid.Meets(rect, Kind::kSegment, own), meets) << when << ", query " << query;
      const bool any = std::ranges::any_of(lines, [&](const Line& line) {
        return !line.forgotten && line.owner.get() != own && MeetsInside(line.a, line.b, rect);
      });
      ASSERT_EQ(meets, any) << when << ", query " << query;
      met += meets;
    }
    // Both answers come often enough to tell.
    EXPECT_GT(met, 30) << when;
    EXPECT_LT(met, 270) << when;
  };
  add(40);
  check("filed at first");
  for (size_t i = 0; i < lines.size(); i += 3) {
    grid.Forget(lines[i].owner.get());
    lines[i].forgotten = true;
  }
  add(40);
  check("after some were forgotten and more filed");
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
