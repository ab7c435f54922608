/*
 * Connects the window of a view with its diagram, its tracker and its owner. Mouse handlers first
 * convert the pointer to model coordinates and store it in the view, then inform the owner; a drag
 * instead feeds the tracker if one is active. The tracker measures from press and previous, so the
 * moments at which the handlers set these matter. Painting goes from back to front: page grid,
 * diagram, handles, tracker feedback, owner.
 */
#include "diagram/view/view.h"

#include "diagram/container.h"
#include "foundation/settings.h"
#include "platform/dialog.h"
#include "platform/loop.h"

namespace {

// A view that a dialog template lays out.
class ViewControl : public ViewData {
 public:
  explicit ViewControl(const ResNode& item) {
    const TextMetrics text = DcGetTextMetrics(DcOpenControl({}));
    // Measured in the text of a control: 30 chars at an average width of 6 make 180.
    size_ = {item["chars"].Int() * text.average_width, item["lines"].Int() * text.line_height};
  }
  Size PreferredSize() const override { return size_; }

 private:
  Size size_;
};

ViewMouseEvent Locate(ViewData& view, const WndMouseEvent& event) {
  // Each mouse handler must call this before anything that reads view.current, such as the start
  // functions of the tracker.
  view.current = DrawToModel(view.context, event.point);
  return {event, view.current};
}

void PaintDiagram(ViewData& view, const GobjContainer& diagram, const GeoRect& clip) {
  // Handles follow the symbols, so that no symbol covers them.
  SymPaint(view.context, diagram, clip);
  SymDrawHandles(view.context, diagram, clip);
  if (view.gathered) SymDrawHandles(view.context, *view.gathered.Get(), clip);
  for (const SymObject* member : GobjGroupMembersIn(view.context, diagram, clip)) {
    SymDrawHandles(view.context, *member, clip);
  }
}

// The step comes after the present drag step, and another with each move outside the window.
void ScrollTowards(ViewData& view, Point pointer) {
  const auto step = [&view](ScrollBar bar, int position, int end) {
    // Positions on the edge count as inside. The axes are tested separately, so a pointer beyond a
    // corner scrolls both ways.
    if (position >= 0 && position <= end) return;
    const ScrollAction action = position < 0 ? ScrollAction::kLineUp : ScrollAction::kLineDown;
    LoopPost(view.window, [&view, bar, action] { ViewScroll(view, bar, action); });
  };
  const Rect client = WinClientRect(view.window);
  step(ScrollBar::kHorizontal, pointer.x, client.right);
  step(ScrollBar::kVertical, pointer.y, client.bottom);
}

}  // namespace

void ViewData::OnCreate() {
  context = DrawContextCreate(DcOpen(window));
  back_color = context.dc.back_color;
  show_grid = ProfAppReadYesNo(kShowGridKey, true);
  ViewUpdatePages(*this);
}

void ViewData::OnSize(Size) {
  // Remembered places do not survive a change of size.
  history.clear();
  DrawContextFitWindow(context, center);
  ViewInvalidate(*this);
}

void ViewData::OnPaint(const Rect& area) {
  DcResetState(context.dc);
  // One more pixel on each side catches lines that rounding puts just outside the area.
  const GeoRect clip = DrawToModel(context, area.Inflated(1, 1));
  // Comes before the grid, which is drawn over page_area and would otherwise miss pages that the
  // diagram has newly reached.
  if (diagram) ViewUpdateReach(*this);
  // Beyond the widest zoom, the borders of the pages would run together.
  if (show_grid && context.zoom <= kWidestZoom) ViewDrawPageGrid(*this, clip);
  if (diagram) PaintDiagram(*this, *diagram.Get(), clip);
  TrackRepaint(*this);
  if (owner) owner->OnViewPaint(clip);
}

void ViewData::OnButtonDown(const WndMouseEvent& event) {
  const ViewMouseEvent located = Locate(*this, event);
  // Setting previous too makes the first drag step start at the press.
  press = previous = current;
  if (owner) owner->OnViewButtonDown(located);
}

void ViewData::OnButtonUp(const WndMouseEvent& event) {
  const ViewMouseEvent located = Locate(*this, event);
  if (owner) owner->OnViewButtonUp(located);
}

void ViewData::OnDoubleClick(const WndMouseEvent& event) {
  const ViewMouseEvent located = Locate(*this, event);
  if (owner) owner->OnViewDoubleClick(located);
}

void ViewData::OnMove(const WndMouseEvent& event) {
  const ViewMouseEvent located = Locate(*this, event);
  if (owner) owner->OnViewMove(located);
  // Set after the call, so the owner can still compare the two points.
  previous = current;
}

void ViewData::OnDrag(const WndMouseEvent& event) {
  Locate(*this, event);
  if (tracker.active) {
    // Has to run before previous is updated, or a dragged polyline would see an offset of zero.
    TrackUpdate(*this);
    ScrollTowards(*this, event.point);
  }
  previous = current;
}

void ViewRegisterClass() {
  DialogRegisterControl(
      kViewClass, [](const ResNode& item) { return std::make_shared<ViewControl>(item); },
      /*focusable=*/false);
}

ViewData& ViewCreate(Window parent, ViewBars bars) {
  const auto view = std::make_shared<ViewData>();
  const bool scrolls = bars == ViewBars::kBoth;
  WinCreate({.parent = parent,
             .class_name = kViewClass,
             .rect = WinClientRect(parent),
             .focusable = scrolls},
            view);
  WndShowScrollBars(view->window, scrolls);
  return *view;
}

ViewData* ViewGetData(Window window) { return WinProcAs<ViewData>(window); }

void ViewInvalidate(ViewData& view) { WinInvalidate(view.window); }

void ViewSetBackColor(ViewData& view, Color color) {
  view.back_color = color;
  // The colour is held twice: back_color serves Background(), the context its own drawing.
  DrawSetBackColor(view.context, color);
  ViewInvalidate(view);
}

void ViewShowGrid(ViewData& view, bool show) {
  view.show_grid = show;
  ViewInvalidate(view);
}
