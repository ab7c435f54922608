// Scrolling and zooming a view, and the way back to earlier places.
#include <algorithm>

#include "diagram/group.h"
#include "diagram/view/view.h"

namespace {

// Model units per scroll bar position. A line step of 20 positions thus moves the view by 2000
// units, and a page step by 20000.
constexpr int kUnitsPerPosition = 100;
constexpr int kLineStep = 20;
constexpr int kPageStep = 200;
constexpr size_t kHistoryLength = 4;
constexpr double kFilledShare = 0.95;

// A scroll bar, in its own positions. The vertical one runs against the model's y.
struct BarState {
  int min;
  int max;
  int position;
};

BarState StateOf(const ViewData& view, ScrollBar bar) {
  const GeoPoint center = view.center;
  const GeoRect& reach = view.reach;
  if (bar == ScrollBar::kHorizontal) {
    return {reach.x1 / kUnitsPerPosition, reach.x2 / kUnitsPerPosition,
            center.x / kUnitsPerPosition};
  }
  // The signs are flipped, so the top of the model is the bar's minimum. A reach from y1 = -5000
  // to y2 = 8000 gives positions -80 to 50, and a center at y = 3000 stands at -30.
  return {reach.y2 / -kUnitsPerPosition, reach.y1 / -kUnitsPerPosition,
          center.y / -kUnitsPerPosition};
}

// Nothing while the thumb is still held.
std::optional<int> TargetOf(const ScrollEvent& event, int position) {
  switch (event.action) {
    case ScrollAction::kLineUp:
      return position - kLineStep;
    case ScrollAction::kLineDown:
      return position + kLineStep;
    case ScrollAction::kPageUp:
      return position - kPageStep;
    case ScrollAction::kPageDown:
      return position + kPageStep;
    case ScrollAction::kDrop:
      return event.position;
    default:
      return std::nullopt;
  }
}

void ZoomBy(ViewData& view, double factor, std::optional<GeoPoint> center) {
  // A larger zoom value shows more. Without this allowance, zooming in from a very wide view would
  // be clamped to kWidestZoom at once instead of being halved.
  const double widest = std::max(kWidestZoom, view.context.zoom);  // a fitted view may be wider
  const double zoom = std::clamp(view.context.zoom * factor, kClosestZoom, widest);
  // At a limit nothing changes, and the history gets no entry.
  if (zoom == view.context.zoom) return;
  ViewPushHistory(view);
  ViewSetZoom(view, zoom, center);
}

}  // namespace

void ViewData::OnScroll(const ScrollEvent& event) {
  BarState bar = StateOf(*this, event.bar);
  const std::optional<int> target = TargetOf(event, bar.position);
  if (!target) return;
  // The diagram may have grown since the last paint. Measuring it visits every symbol.
  if (*target < bar.min || *target > bar.max) {
    ViewUpdateReach(*this);
    bar = StateOf(*this, event.bar);
  }
  // The target stays valid after the new measurement, since positions are absolute. From 40, a
  // line down asks for 60; if the maximum is still 50, the center goes to 5000 units.
  const int32_t units = std::clamp(*target, bar.min, bar.max) * kUnitsPerPosition;
  GeoPoint place = center;
  if (event.bar == ScrollBar::kHorizontal) {
    place.x = units;
  } else {
    place.y = -units;
  }
  // Must come before the move, because it records the present center and zoom.
  ViewPushHistory(*this);
  ViewCenterOn(*this, place);
}

void ViewSyncScrollBars(ViewData& view) {
  for (ScrollBar bar : {ScrollBar::kHorizontal, ScrollBar::kVertical}) {
    const BarState state = StateOf(view, bar);
    WinSetScrollRange(view.window, bar, state.min, state.max, kPageStep);
    WinSetScrollPos(view.window, bar, state.position);
  }
}

// The other movements end here, which keeps center, visible area, scroll bars and picture in step.
// It leaves the history alone, so callers push first if the step is to be reversible.
void ViewCenterOn(ViewData& view, GeoPoint center) {
  view.center = center;
  DrawContextFitWindow(view.context, center);
  ViewSyncScrollBars(view);
  ViewInvalidate(view);
}

void ViewScrollBy(ViewData& view, int32_t dx, int32_t dy) {
  ViewPushHistory(view);
  ViewCenterOn(view, {view.center.x + dx, view.center.y + dy});
}

void ViewScroll(ViewData& view, ScrollBar bar, ScrollAction action) {
  // No position is given, so this suits the line and page actions; kDrop would read it from the
  // event.
  view.OnScroll({.bar = bar, .action = action});
}

void ViewSetZoom(ViewData& view, double zoom, std::optional<GeoPoint> center) {
  // The zoom and the font scale are set before centering, which fits the context to the window and
  // repaints.
  view.context.zoom = zoom;
  DrawUpdateFontScale(view.context);
  ViewCenterOn(view, center.value_or(view.center));
}

void ViewZoomIn(ViewData& view, std::optional<GeoPoint> center) { ZoomBy(view, 0.5, center); }

void ViewZoomOut(ViewData& view, std::optional<GeoPoint> center) { ZoomBy(view, 2, center); }

void ViewZoomToRect(ViewData& view, const GeoRect& rect, ZoomLimits limits) {
  const double width = GeoRectWidth(rect);
  const double height = GeoRectHeight(rect);
  // Guards the divisions below against a rectangle with no real extent. The view and its history
  // stay untouched.
  if (width <= 1 || height <= 1) return;
  const GeoRect& visible = view.context.visible;
  const double fit = std::min(GeoRectWidth(visible) / width, GeoRectHeight(visible) / height);
  double zoom = kTrueSizeZoom / (kFilledShare * fit);
  // Two limits apply separately. kRange and kFill may magnify up to kClosestZoom, while the others
  // stop at true size. Only kRange and kNoMagnify are held to kWidestZoom, so other fits can leave
  // the view wider than that, which ZoomBy allows for.
  const bool magnifies = limits == ZoomLimits::kRange || limits == ZoomLimits::kFill;
  zoom = std::max(zoom, magnifies ? kClosestZoom : kTrueSizeZoom);
  if (limits == ZoomLimits::kRange || limits == ZoomLimits::kNoMagnify) {
    zoom = std::min(zoom, kWidestZoom);
  }
  ViewPushHistory(view);
  ViewSetZoom(view, zoom, GeoRectCenter(rect));
}

void ViewZoomToGroup(ViewData& view, const GobjGroup& group) {
  ViewZoomToRect(view, GobjGroupBounds(group), ZoomLimits::kFitAnySize);
}

void ViewFillWithGroup(ViewData& view, const GobjGroup& group) {
  ViewZoomToRect(view, GobjGroupBounds(group), ZoomLimits::kFill);
}

void ViewPushHistory(ViewData& view) {
  // The fifth place pushes out the oldest of the four.
  if (view.history.size() == kHistoryLength) view.history.erase(view.history.begin());
  view.history.push_back({view.center, view.context.zoom});
}

bool ViewPopHistory(ViewData& view) {
  if (view.history.empty()) return false;
  const ViewPlace place = view.history.back();
  view.history.pop_back();
  // Goes through ViewSetZoom, which pushes nothing, so repeated calls walk further back instead of
  // switching between two places.
  ViewSetZoom(view, place.zoom, place.center);
  return true;
}
