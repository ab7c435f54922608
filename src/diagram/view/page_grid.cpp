// The printed pages that tile the plane of a view. Neighbours share their border line.
#include <algorithm>
#include <cmath>

#include "diagram/container.h"
#include "diagram/view/view.h"

namespace {

constexpr double kUnitsPerMillimetre = kModelUnitsPerInch / 25.4;
// Fifty inches each way can always be scrolled to.
constexpr GeoRect kLeastReach{-360000, -360000, 360000, 360000};
// Leaves room for a page beyond it within 32 bits.
constexpr GeoRect kGreatestReach{-1000000000, -1000000000, 1000000000, 1000000000};
constexpr Size kA4PrintablePage{181, 269};

Size g_printable_page = kA4PrintablePage;

// The page borders along one axis.
struct Borders {
  int32_t AtOrBelow(int32_t value) const {
    // Works in double because value - origin could overflow 32 bits, and floor, unlike integer
    // division, rounds down left of the origin too. With origin -100 and step 200, -150 gives
    // floor(-0.25) = -1 and so the border at -300.
    return origin + step * static_cast<int32_t>(std::floor((1.0 * value - origin) / step));
  }
  // A value on a border stays there: with origin -100 and step 200, 100 looks up 299 and gives
  // 100, while 101 looks up 300 and gives 300.
  int32_t AtOrAbove(int32_t value) const { return AtOrBelow(value + step - 1); }

  int32_t origin;
  int32_t step;
};

// The step is at least 1, so that the division above has no zero divisor and the loops that draw
// the grid advance.
Borders ColumnsOf(const GeoRect& page) { return {page.x1, std::max(page.x2 - page.x1, 1)}; }
Borders RowsOf(const GeoRect& page) { return {page.y1, std::max(page.y2 - page.y1, 1)}; }

GeoRect WholePages(const GeoRect& page, const GeoRect& rect) {
  const Borders columns = ColumnsOf(page);
  const Borders rows = RowsOf(page);
  return {columns.AtOrBelow(rect.x1), rows.AtOrBelow(rect.y1), columns.AtOrAbove(rect.x2),
          rows.AtOrAbove(rect.y2)};
}

GeoRect ReachOf(const ViewData& view) {
  if (!view.diagram) return kLeastReach;
  const auto bounds = GeoRectIntersect(GobjGroupBounds(*view.diagram.Get()), kGreatestReach);
  if (!bounds || GeoRectContains(kLeastReach, *bounds)) return kLeastReach;
  // Growing by whole pages keeps the reach unchanged while the diagram changes within the same
  // pages.
  return GeoRectUnion(kLeastReach, WholePages(view.page, *bounds));
}

void SetReach(ViewData& view, const GeoRect& reach) {
  view.reach = reach;
  view.page_area = WholePages(view.page, reach);
  ViewSyncScrollBars(view);
}

}  // namespace

void ViewSetPrintablePage(Size millimetres) { g_printable_page = millimetres; }

GeoRect ViewPrintedPage(double scale) {
  const auto units = [scale](int millimetres) {
    return static_cast<int32_t>(std::trunc(millimetres * kUnitsPerMillimetre) / scale);
  };
  GeoRect page{0, 0, units(g_printable_page.width), units(g_printable_page.height)};
  GeoRectCenterOn(page, {});
  return page;
}

// The page must be set first, as ReachOf rounds to it. SetReach runs even for an equal reach,
// because page_area depends on the page size as well.
void ViewUpdatePages(ViewData& view) {
  view.page = ViewPrintedPage(view.print_scale);
  SetReach(view, ReachOf(view));
}

void ViewUpdateReach(ViewData& view) {
  const GeoRect reach = ReachOf(view);
  if (reach != view.reach) SetReach(view, reach);
}

void ViewSetPrintScale(ViewData& view, double scale) {
  // NaN is caught first, since it compares false with both limits and would pass through the
  // clamp. Infinities end at a limit.
  view.print_scale =
      std::isnan(scale) ? 1 : std::clamp(scale, kMinPrintPercent / 100.0, kMaxPrintPercent / 100.0);
  ViewUpdatePages(view);
  ViewInvalidate(view);
}

std::optional<GeoRect> ViewPagesCovering(ViewData& view, const GeoRect& rect) {
  ViewUpdateReach(view);
  const auto inside = GeoRectIntersect(GeoRectNormalize(rect), view.page_area);
  if (!inside) return std::nullopt;
  // page_area ends on page borders, so rounding outwards cannot leave it.
  return WholePages(view.page, *inside);
}

std::optional<GeoRect> ViewCellAt(ViewData& view, std::optional<GeoPoint> point) {
  const GeoPoint at = point.value_or(view.press);
  // The margin of one unit gives a point on a shared border both pages. With borders at -100, 100
  // and 300, x = 99 spans 98 to 100 and yields -100 to 100, but x = 100 spans 99 to 101 and yields
  // -100 to 300.
  return ViewPagesCovering(view, {at.x - 1, at.y - 1, at.x + 1, at.y + 1});
}

void ViewDrawPageGrid(ViewData& view, const GeoRect& clip) {
  const std::optional<GeoRect> area = GeoRectIntersect(clip, view.page_area);
  if (!area) return;
  DrawSelectPen(view.context, {});
  const Borders columns = ColumnsOf(view.page);
  for (int32_t x = columns.AtOrAbove(area->x1); x <= area->x2; x += columns.step) {
    DrawLine(view.context, {x, area->y1}, {x, area->y2});
  }
  const Borders rows = RowsOf(view.page);
  for (int32_t y = rows.AtOrAbove(area->y1); y <= area->y2; y += rows.step) {
    DrawLine(view.context, {area->x1, y}, {area->x2, y});
  }
}
