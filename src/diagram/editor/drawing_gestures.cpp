// The gestures that make new symbols: shapes, texts, polylines, links and those of the model.
#include <algorithm>

#include "diagram/editor/gestures.h"
#include "diagram/shapes.h"
#include "ui/text_editor.h"

namespace {

// A band smaller than this was a click, and the text takes the room that it needs.
constexpr int32_t kSmallestTextBand = 720;

// Takes over the symbol and ends the undo first. The symbol is invalidated through the reference
// that the diagram returns, since the pointer has been moved from by then.
void Add(GedData& editor, std::unique_ptr<SymObject> symbol) {
  GedUndoClear(editor);
  SymInvalidate(&GedContext(editor), GobjGroupAddMember(GedDiagram(editor), std::move(symbol)));
}

// For closed shapes, which can have a shadow. It is set without a context because the symbol is
// not in the diagram yet; Add then has the finished symbol drawn.
void AddOutline(GedData& editor, std::unique_ptr<SymObject> symbol) {
  if (editor.options.shadow) SymSetShadow(nullptr, *symbol);
  Add(editor, std::move(symbol));
}

// The line style constrains the points only while Shift is held; otherwise they can be placed
// freely.
void StartPoints(GedData& editor, GedGesture gesture, const ViewMouseEvent& event) {
  editor.gesture = gesture;
  TrackStartNewPolyline(*editor.view,
                        GedConstraintOf(event.shift ? editor.options.line_style : Routing::kFree));
}

// Null on an empty place. Handles are left out of the test, so that only symbols can be an end.
SymObject* LinkEndAt(GedData& editor, GeoPoint point) {
  return GedHitTest(editor, point, WithHandles::kNo).symbol;
}

// Without a symbol under the mouse, or when the model refuses it as a start, no gesture begins,
// though GedDrawingPress still reports the press as handled.
void StartLink(GedData& editor, const ViewMouseEvent& event) {
  const SymObject* start = LinkEndAt(editor, event.model);
  if (!start) return;
  if (editor.tool == tool::kModelLink && !editor.MayLink(*start, editor.tool_class)) return;
  StartPoints(editor, GedGesture::kDrawLink, event);
}

void StartBand(GedData& editor, GedGesture gesture, const ViewMouseEvent& event) {
  editor.gesture = gesture;
  TrackStartBand(*editor.view, GedResizeOptions(editor, event), GedOutlineOf(editor.tool_class));
}

// Null when the model refuses the ends or makes no link. Each branch ends the undo itself, because
// GedFinishLink doesn't add the link through Add; a refusal by MayLinkEnds comes earlier and keeps
// the undo.
std::unique_ptr<LinkObject> MakeLink(GedData& editor, SymObject& start, SymObject& end,
                                     const std::vector<GeoPoint>& points) {
  if (editor.tool == tool::kModelLink) {
    if (!editor.MayLinkEnds(start, end, editor.tool_class)) return nullptr;
    GedUndoClear(editor);
    return editor.CreateLink(start, end, points, editor.tool_class);
  }
  GedUndoClear(editor);
  std::unique_ptr<LinkObject> link = LinkCreate(start, end, points);
  LinkSetEndDecor(*link, DecorKind::kArrow);
  return link;
}

}  // namespace

bool GedDrawingPress(GedData& editor, const ViewMouseEvent& event) {
  // Ctrl makes a free link of this one press and leaves the editor's tool a polyline. MakeLink
  // still does the right thing, since it treats every tool but the model link as free.
  const bool links = editor.tool == tool::kPolyline && event.ctrl;
  switch (links ? tool::kFreeLink : editor.tool) {
    case tool::kLine:
      editor.gesture = GedGesture::kDrawShape;
      TrackStartRubberLine(*editor.view, {.constraint = GedConstraintOf(editor.options.line_style),
                                          .keep_center = editor.options.keep_center});
      break;
    case tool::kRectangle:
    case tool::kEllipse:
    case tool::kOval:
      StartBand(editor, GedGesture::kDrawShape, event);
      break;
    case tool::kText:
      StartBand(editor, GedGesture::kDrawText, event);
      break;
    case tool::kPolyline:
    case tool::kPolygon:
      StartPoints(editor, GedGesture::kDrawPoints, event);
      break;
    case tool::kFreeLink:
    case tool::kModelLink:
      StartLink(editor, event);
      break;
    case tool::kModelSymbol:
      editor.gesture = GedGesture::kPlaceSymbol;
      TrackStartAtCursor(*editor.view);
      break;
    default:
      return false;
  }
  return true;
}

void GedAddShape(GedData& editor) {
  // Both forms are needed. Lines from (0, 0) to (300, 200) and from (0, 200) to (300, 0) have the
  // same normalized rectangle, so a line must keep the corners as drawn or it could change its
  // slope.
  const GeoRect drawn = editor.view->tracker.moving;
  const GeoRect rect = GeoRectNormalize(drawn);
  if (editor.tool == tool::kRectangle) return AddOutline(editor, SymCreateRectangle(rect));
  if (editor.tool == tool::kEllipse) return AddOutline(editor, SymCreateEllipse(rect));
  if (editor.tool == tool::kOval) return AddOutline(editor, SymCreateOval(rect));
  std::unique_ptr<LineSymbol> line = SymCreateLine(drawn.First(), drawn.Second());
  line->routing = editor.options.line_style;
  Add(editor, std::move(line));
}

void GedAddText(GedData& editor) {
  GeoRect rect = editor.view->tracker.moving;
  std::string text;
  // Cancelling or leaving the text empty adds nothing and keeps the undo, which only Add ends.
  if (!TextEdEditRecord(editor.window, text) || text.empty()) return;
  // One short side is enough: a band 3000 wide and 500 high is replaced by the measured extent
  // too.
  if (GeoRectWidth(rect) < kSmallestTextBand || GeoRectHeight(rect) < kSmallestTextBand) {
    const GeoSize extent = DrawGetTextExtent(GedContext(editor), FontGetDefaultText(), text);
    // Both edges belong to the rectangle and y grows upwards. From x1 = 0 and y1 = 0, an extent of
    // 1000 by 300 gives x2 = 999 and y2 = -299.
    rect.x2 = rect.x1 + extent.width - 1;
    rect.y2 = rect.y1 - extent.height + 1;
  }
  Add(editor, GobjTextCreate(GeoRectNormalize(rect), text, {}, kNewTextFormat));
}

void GedAddModelSymbol(GedData& editor) {
  // Add would end the undo too, but this way it is gone before the window's override runs.
  GedUndoClear(editor);
  std::unique_ptr<SymObject> symbol = editor.CreateSymbol(editor.view->current, editor.tool_class);
  if (symbol) Add(editor, std::move(symbol));
}

void GedFinishPoints(GedData& editor) {
  // The path is read after this call, which therefore has to leave the tracker's points in place.
  GedCancelGesture(editor);
  std::vector<GeoPoint> points = editor.view->tracker.path.points;
  // A first click without a drag leaves its point twice.
  points.erase(std::unique(points.begin(), points.end()), points.end());
  // A lone click has left A, A, which is now just A and makes no symbol; A, A, B has become A, B
  // and goes on.
  if (points.size() < 2) return;
  if (editor.tool == tool::kPolygon) return AddOutline(editor, GobjPolygonCreate(points));
  std::unique_ptr<PolySymbol> polyline = GobjPolylineCreate(points);
  polyline->routing = editor.options.line_style;
  // Only after the routing is set, since the new course depends on it.
  LinkReroute(*polyline);
  Add(editor, std::move(polyline));
}

void GedFinishLink(GedData& editor) {
  const std::vector<GeoPoint> points = editor.view->tracker.path.points;
  SymObject* end = LinkEndAt(editor, points.back());
  // Away from any symbol the gesture isn't cancelled, so the link can go on from here.
  if (!end) return;
  GedCancelGesture(editor);
  // The start was not stored when the gesture began; it is found again from the first point.
  SymObject* start = LinkEndAt(editor, points.front());
  std::unique_ptr<LinkObject> link = start ? MakeLink(editor, *start, *end, points) : nullptr;
  if (!link) return;
  // A straight line from a symbol to itself has no corner to lead it round, so it gets a rounded
  // routing. With three points or more the user has drawn the loop and the chosen style holds.
  const bool needs_loop = start == end && points.size() == 2;
  link->routing = needs_loop ? Routing::kRounded : editor.options.line_style;
  LinkReroute(*link);
  SymInvalidate(&GedContext(editor), GobjGroupAddLink(GedDiagram(editor), std::move(link)));
}
