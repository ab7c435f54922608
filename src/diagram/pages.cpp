/*
 * Works out which pages of a fixed size cover a diagram, and where each of them lies. The page
 * given is one tile of an endless grid, and Cover finds the run of tiles along each axis.
 */
#include "diagram/pages.h"

#include <algorithm>
#include <cmath>

namespace {

// A run of pages along one axis.
struct PageRun {
  int32_t from;
  int32_t to;
  int count;
};

// For a page from 0 to 100, a span from 150 to 320 takes pages 1 to 3, thus 100 to 400. An empty
// span still gets one page, and the step is at least 1, so that nothing divides by zero.
PageRun Cover(int32_t page_from, int32_t page_to, int32_t from, int32_t to) {
  const double step = std::max(page_to - page_from, 1);
  const double first = std::floor((static_cast<double>(from) - page_from) / step);
  const double last = std::max(std::ceil((static_cast<double>(to) - page_from) / step), first + 1);
  return {GeoRound(page_from + first * step), GeoRound(page_from + last * step),
          GeoRound(last - first)};
}

}  // namespace

PageGrid GobjPageGrid(const GeoRect& page, const GobjGroup& group, SelectedOnly selected_only) {
  const GeoRect bounds = selected_only == SelectedOnly::kYes
                             ? GobjSelectionBounds(group).value_or(GeoRect{})
                             : GobjGroupBounds(group);
  // Cover needs the page's ends in ascending order, else its step would shrink to 1.
  const GeoRect tile = GeoRectNormalize(page);
  const PageRun across = Cover(tile.x1, tile.x2, bounds.x1, bounds.x2);
  const PageRun up = Cover(tile.y1, tile.y2, bounds.y1, bounds.y2);
  return {
      .area = {across.from, up.from, across.to, up.to}, .rows = up.count, .columns = across.count};
}

GeoRect GobjPageRect(const GeoRect& area, const GeoRect& page, int row, int column) {
  const int32_t width = GeoRectWidth(page) - 1;
  const int32_t height = GeoRectHeight(page) - 1;
  // The top is at y2, so further rows go down by subtraction. With a width of 100 and area.x1 at
  // 100, column 2 runs from 200 to 300.
  GeoRect rect{area.x1, area.y2 - height, area.x1 + width, area.y2};
  GeoRectOffset(rect, width * (column - 1), -height * (row - 1));
  return rect;
}

std::optional<int64_t> GobjPageMargin(int64_t length, int64_t step) {
  // Pages of up to 2000 units get no margin, however short the symbol. With a step of 5000, a
  // length of 2999 gets 1000, 3000 to 4997 gets 1, and 4998 gets none.
  if (step <= 2 * kGobjPageMargin) return std::nullopt;
  if (length + 2 * kGobjPageMargin < step) return kGobjPageMargin;
  if (length + 2 < step) return 1;
  return std::nullopt;
}
