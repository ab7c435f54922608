// The child window that shows a diagram: it paints, scrolls and zooms, and leaves the meaning of
// the mouse to its owner. Keys go on to the parent window.
//
// Its drawing context is always ready, inside a paint or outside it.
#pragma once

#include <optional>
#include <vector>

#include "diagram/view/tracker.h"
#include "foundation/draw/draw_context.h"
#include "ui/window.h"

struct GobjContainer;
struct GobjGroup;
struct SymObject;

inline constexpr char kViewClass[] = "OrvView";

inline constexpr char kShowGridKey[] = "ShowGrid";

inline constexpr double kClosestZoom = 100;
inline constexpr double kWidestZoom = 102400;
inline constexpr int kMinPrintPercent = 20;
inline constexpr int kMaxPrintPercent = 500;

struct ViewMouseEvent : WndMouseEvent {
  GeoPoint model;
};

class ViewOwner {
 public:
  virtual void OnViewButtonDown(const ViewMouseEvent&) {}
  virtual void OnViewButtonUp(const ViewMouseEvent&) {}
  virtual void OnViewDoubleClick(const ViewMouseEvent&) {}
  // With the left button up.
  virtual void OnViewMove(const ViewMouseEvent&) {}
  // Draws on top of the grid and the diagram.
  virtual void OnViewPaint(const GeoRect& /*clip*/) {}

 protected:
  ~ViewOwner() = default;
};

struct ViewPlace {
  GeoPoint center;
  double zoom = kTrueSizeZoom;
};

struct ViewData : WndHandlers {
  ViewOwner* owner = nullptr;
  DrawContext context;
  GeoPoint center;  // see ViewCenterOn
  Color back_color = kWhite;
  Handle<GobjContainer> diagram;
  Handle<SymObject> gathered;  // a temporary set of symbols whose handles are shown too

  GeoPoint current;   // of the latest mouse event
  GeoPoint previous;  // of the press or move before it
  GeoPoint press;
  Tracker tracker;

  double print_scale = 1;  // see ViewSetPrintScale
  GeoRect page;            // one printed page, centred on the origin
  GeoRect page_area;       // whole pages, over all that can be scrolled to
  GeoRect reach;           // where the centre can be scrolled to
  bool show_grid = true;

  std::vector<ViewPlace> history;  // oldest first

  void OnCreate() override;
  void OnSize(Size client) override;
  void OnPaint(const Rect& area) override;
  void OnScroll(const ScrollEvent& event) override;
  void OnButtonDown(const WndMouseEvent& event) override;
  void OnButtonUp(const WndMouseEvent& event) override;
  void OnDoubleClick(const WndMouseEvent& event) override;
  void OnMove(const WndMouseEvent& event) override;
  void OnDrag(const WndMouseEvent& event) override;
  Color Background() const override { return back_color; }
};

enum class ViewBars { kNone, kBoth };

// Lets dialog templates hold a view: {custom: Sample, id: 108, class: OrvView, chars: 30, lines: 4}
void ViewRegisterClass();
// It fills its parent's client area, and lives as long as that window.
ViewData& ViewCreate(Window parent, ViewBars bars);
ViewData* ViewGetData(Window window);

void ViewInvalidate(ViewData& view);
void ViewSetBackColor(ViewData& view, Color color);
void ViewShowGrid(ViewData& view, bool show);

// Navigation. All but ViewCenterOn and ViewSetZoom remember the place that they leave.
enum class ZoomLimits {
  kRange,       // from kClosestZoom to kWidestZoom
  kNoMagnify,   // the same, but never closer than true size
  kFitAnySize,  // never closer than true size, but as wide as it takes
  kFill         // from kClosestZoom, and as wide as it takes
};

void ViewSyncScrollBars(ViewData& view);
void ViewCenterOn(ViewData& view, GeoPoint center);
void ViewScrollBy(ViewData& view, int32_t dx, int32_t dy);
void ViewScroll(ViewData& view, ScrollBar bar, ScrollAction action);
void ViewSetZoom(ViewData& view, double zoom, std::optional<GeoPoint> center = {});
void ViewZoomIn(ViewData& view, std::optional<GeoPoint> center = {});
void ViewZoomOut(ViewData& view, std::optional<GeoPoint> center = {});
void ViewZoomToRect(ViewData& view, const GeoRect& rect,
                    ZoomLimits limits = ZoomLimits::kNoMagnify);
void ViewZoomToGroup(ViewData& view, const GobjGroup& group);
// Closer than true size too, when the group is small.
void ViewFillWithGroup(ViewData& view, const GobjGroup& group);
void ViewPushHistory(ViewData& view);
// False when there is no earlier place.
bool ViewPopHistory(ViewData& view);

// Pages. The printable page is that of every view, in millimetres: an upright A4 sheet's until it
// is set. A view follows at its next ViewUpdatePages.
void ViewSetPrintablePage(Size millimetres);
// What one page holds of the plane at a printing scale, centred on the origin.
GeoRect ViewPrintedPage(double scale);
void ViewUpdatePages(ViewData& view);
// Extends the page area and the scroll ranges to wherever the diagram lies now.
void ViewUpdateReach(ViewData& view);
void ViewDrawPageGrid(ViewData& view, const GeoRect& clip);
// Takes any number, as from a file, and limits it to the range of printing scales.
void ViewSetPrintScale(ViewData& view, double scale);
// The pages that the rectangle touches.
std::optional<GeoRect> ViewPagesCovering(ViewData& view, const GeoRect& rect);
// The page under the point, or under the last press.
std::optional<GeoRect> ViewCellAt(ViewData& view, std::optional<GeoPoint> point = {});
