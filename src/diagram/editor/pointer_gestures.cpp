// The gestures that work on what is there: selecting, moving, resizing, reshaping and panning.
#include <algorithm>

#include "diagram/arrange.h"
#include "diagram/editor/gestures.h"
#include "diagram/grid.h"
#include "diagram/shapes.h"

namespace {

// A closed outline and a loop need three corners, besides the point that closes them.
constexpr int kFewestLoopPoints = 4;
// What a rectangle without width or height gets, so that it can be stretched.
constexpr int32_t kLeastExtent = 100;

// The default of null matters: it drops the hot symbol of an earlier gesture, so that a release
// cannot be applied to it.
void Begin(GedData& editor, GedGesture gesture, SymObject* symbol = nullptr) {
  editor.gesture = gesture;
  editor.hot_symbol = symbol;
}

// Saves one symbol as it is now, so it must be called before the symbol is changed.
void BeginUndo(GedData& editor, UndoKind kind, SymObject& symbol) {
  GedUndoBegin(GedDiagram(editor), kind);
  GedUndoSave(GedDiagram(editor), symbol);
}

// ---- Presses ----

bool StartRelink(GedData& editor, LinkObject& link, int vertex) {
  // Only the first and last vertices can be relinked, and the link's flags allow that for its two
  // ends separately. False leaves the press to the rest of Reshape.
  const bool at_start = vertex == 0 && link.kind.Has(SymKind::kStartRelinkable);
  const bool at_end =
      vertex == ListCount(link.points) - 1 && link.kind.Has(SymKind::kEndRelinkable);
  if (!at_start && !at_end) return false;
  Begin(editor, GedGesture::kRelink, &link);
  TrackStartPolyline(*editor.view, {.points = link.points, .vertex = vertex},
                     TrackConstraint::kNone);
  return true;
}

void RemoveVertex(GedData& editor, PolySymbol& poly, int vertex) {
  const LinkObject* link = SymAs<LinkObject>(&poly);
  // A link from a symbol to itself is a loop too, though it is not closed.
  const bool loops = poly.Closed() || (link && link->from == link->to);
  // With 4 points, that is three corners and the closing point, nothing is removed; with 5 one may
  // go. The test comes before BeginUndo, so a refusal records no undo step.
  if (loops && ListCount(poly.points) <= kFewestLoopPoints) return;
  BeginUndo(editor, UndoKind::kReshape, poly);
  GobjPolyRemovePoint(&GedContext(editor), poly, vertex);
}

void InsertVertex(GedData& editor, PolySymbol& poly, int segment, GeoPoint point) {
  BeginUndo(editor, UndoKind::kReshape, poly);
  // The points are changed in a copy and handed over together, which leaves the update of the
  // symbol to GobjPolySetPoints.
  std::vector<GeoPoint> points = poly.points;
  ListInsertAt(points, segment, point);
  GobjPolySetPoints(&GedContext(editor), poly, std::move(points));
}

// A press with Ctrl. False when the press goes on, perhaps as a drag of a new vertex.
bool Reshape(GedData& editor, PolySymbol& poly, GobjHit& hit, GeoPoint point) {
  LinkObject* link = SymAs<LinkObject>(&poly);
  if (link && StartRelink(editor, *link, hit.handle)) return true;
  // Inner vertices only: in a path of 5 points these are 1 to 3. The press is used up even when
  // RemoveVertex refuses.
  if (hit.handle > 0 && hit.handle < ListCount(poly.points) - 1) {
    RemoveVertex(editor, poly, hit.handle);
    return true;
  }
  if (hit.part > kSymBody) {
    InsertVertex(editor, poly, hit.part, point);
    // The new vertex has the index of the segment it was put into. Moving that number from part to
    // handle makes the drag that follows pull the vertex and not the segment.
    hit.handle = std::exchange(hit.part, kNoIndex);
  }
  return false;
}

void SelectHit(GedData& editor, const GobjHit& hit, const ViewMouseEvent& event) {
  SymObject& symbol = *hit.symbol;
  // A plain press on a symbol that is already selected changes nothing, so a selection of several
  // can be dragged by any member. Shift adds a symbol, or takes a selected one out.
  if (!symbol.Selected()) {
    if (!event.shift) GedDeselectAll(editor);
    SymSelect(&GedContext(editor), symbol);
  } else if (event.shift && hit.part != kNoIndex) {
    // A hit without a part, such as a vertex just inserted by Reshape, keeps the symbol selected.
    SymDeselect(&GedContext(editor), symbol);
  }
}

void StartPathDrag(GedData& editor, PolySymbol& poly, const SymHit& hit,
                   const ViewMouseEvent& event) {
  Begin(editor, GedGesture::kReshape, &poly);
  // Shift holds the drag to the path's own routing. Closed outlines are always dragged freely.
  const bool constrained = event.shift && !poly.Closed();
  TrackStartPolyline(*editor.view,
                     {.points = poly.points,
                      .vertex = hit.handle,
                      .segment = hit.part,
                      .closed = poly.Closed(),
                      .link = SymAs<LinkObject>(&poly)},
                     GedConstraintOf(constrained ? poly.routing : Routing::kFree));
}

void StartBorderDrag(GedData& editor, GridSymbol& grid, int border) {
  const std::optional<GeoRect> segment = GridBorderSegment(grid, border);
  // Returns before Begin, so a border without a segment starts no gesture.
  if (!segment) return;
  Begin(editor, GedGesture::kGridBorder, &grid);
  // MoveBorder reads this number on release, as the tracker knows only the line.
  editor.hot_part = border;
  TrackStartLine(*editor.view, *segment, TrackEnds::kBoth,
                 {.constraint = TrackConstraint::kHorizontal});
}

void StartMove(GedData& editor) {
  Begin(editor, GedGesture::kMoveSelection);
  const TrackOptions options{.keep_center = editor.options.keep_center};
  const GobjContainer& diagram = GedDiagram(editor);
  // A single line is tracked as a line, so the user sees it and not its bounding box.
  if (const LineSymbol* line = SymAs<LineSymbol>(GobjGroupSingleSelected(diagram))) {
    TrackStartLine(*editor.view, line->rect, TrackEnds::kBoth, options);
  } else if (const std::optional<GeoRect> bounds = GobjSelectionBounds(diagram)) {
    TrackStartRect(*editor.view, *bounds, GeoHandle::kWhole, options);
  }
}

void StartResize(GedData& editor, SymObject& symbol, int handle, const ViewMouseEvent& event) {
  Begin(editor, GedGesture::kResizeHot, &symbol);
  TrackOptions options = GedResizeOptions(editor, event);
  if (const LineSymbol* line = SymAs<LineSymbol>(&symbol)) {
    options.constraint = GedConstraintOf(line->routing);
    // Handle 0 is the first end of a line; any other handle is taken as the second.
    TrackStartLine(*editor.view, line->rect, handle == 0 ? TrackEnds::kFirst : TrackEnds::kSecond,
                   options);
    return;
  }
  // A symbol that insists on its ratio keeps it whatever the option and the keys say.
  options.keep_ratio |= symbol.view.Has(SymView::kKeepRatio);
  // The cast relies on handle numbers of hit tests being the same as the GeoHandle values.
  TrackStartRect(*editor.view, SymGetRect(symbol), static_cast<GeoHandle>(handle), options,
                 GedOutlineOf(symbol.class_id));
}

void StartDrag(GedData& editor, const GobjHit& hit, const ViewMouseEvent& event) {
  PolySymbol* poly = SymAs<PolySymbol>(hit.symbol);
  GridSymbol* grid = SymAs<GridSymbol>(hit.symbol);
  // Any part but the body leads here, which includes the missing part of a hit on a vertex.
  if (poly && hit.part != kSymBody) return StartPathDrag(editor, *poly, hit, event);
  // Handles are tested before grid borders, because the border test accepts any part but the body.
  if (hit.handle != kNoIndex) return StartResize(editor, *hit.symbol, hit.handle, event);
  if (grid && hit.part != kSymBody) return StartBorderDrag(editor, *grid, hit.part);
  StartMove(editor);
}

// Moves or resizes a set of symbols as one. False when the press misses it.
bool StartOnWhole(GedData& editor, GobjGroup& whole, const ViewMouseEvent& event) {
  // The hit test includes the handles of the set: one of them starts a resize, any other hit moves
  // the whole.
  const std::optional<SymHit> hit =
      SymHitTest(&GedContext(editor), whole, event.model, WithHandles::kYes);
  if (!hit) return false;
  if (hit->handle != kNoIndex) {
    StartResize(editor, whole, hit->handle, event);
  } else {
    Begin(editor, GedGesture::kMoveHot, &whole);
    TrackStartRect(*editor.view, SymGetRect(whole), GeoHandle::kWhole,
                   {.keep_center = editor.options.keep_center});
  }
  return true;
}

// ---- Releases ----

GeoPoint DragOffset(const ViewData& view) {
  return {view.current.x - view.press.x, view.current.y - view.press.y};
}

void SelectInBand(GedData& editor) {
  GobjGroupForEach(GedDiagram(editor), &GedContext(editor),
                   GeoRectNormalize(editor.view->tracker.moving), GobjAction::kSelect);
}

void MoveWhole(GedData& editor, GobjGroup* whole) {
  const GeoPoint offset = DragOffset(*editor.view);
  // The set is null when nothing is selected. A drag that ends where it began returns before an
  // undo step is recorded.
  if (!whole || offset == GeoPoint{}) return;
  GedUndoBeginGroup(GedDiagram(editor), *whole, UndoKind::kMove);
  SymMove(&GedContext(editor), *whole, offset.x, offset.y);
}

// A flat rectangle cannot be scaled to a height, so it gets one first. With y1 = y2 = 50 and a
// target from 50 to 250, y2 becomes 150 and the fit then scales 100 to 200. Both rectangles are
// widened alike, so that the symbol still matches the one it is scaled from.
void GiveExtent(GeoRect& from, const GeoRect& to, GeoRect& stored) {
  const auto widen = [&](int32_t GeoRect::*low, int32_t GeoRect::*high) {
    // An axis is left alone when it already has an extent, or when the target has none either.
    if (from.*low != from.*high || to.*low == to.*high) return;
    const bool grows_up = to.*high > to.*low;
    for (GeoRect* rect : {&from, &stored}) {
      rect->*(grows_up ? high : low) += grows_up ? kLeastExtent : -kLeastExtent;
    }
  };
  widen(&GeoRect::x1, &GeoRect::x2);
  widen(&GeoRect::y1, &GeoRect::y2);
}

void Resize(GedData& editor, SymObject& symbol) {
  DrawContext* context = &GedContext(editor);
  const Tracker& tracker = editor.view->tracker;
  // A symbol without an owner is a gathered set or the diagram itself, so the cast to a group
  // holds, and the undo step covers the group.
  if (symbol.owner) {
    BeginUndo(editor, UndoKind::kResize, symbol);
  } else {
    GedUndoBeginGroup(GedDiagram(editor), *SymAs<GobjGroup>(&symbol), UndoKind::kResize);
  }
  // The rectangle of a line holds its two ends, so the tracked one is stored directly, with no
  // scaling.
  if (symbol.kind.Has(SymKind::kLine)) {
    SymInvalidate(context, symbol);
    symbol.rect = tracker.moving;
    SymSetChanged(symbol);
    SymInvalidate(context, symbol);
    return;
  }
  // A copy, because GiveExtent may widen it and the tracker is only read here.
  GeoRect from = tracker.anchors;
  GiveExtent(from, tracker.moving, symbol.rect);
  SymTransform(context, symbol, GeoXformFitRect(from, tracker.moving));
}

void LoadPoints(GedData& editor, PolySymbol& poly) {
  BeginUndo(editor, UndoKind::kReshape, poly);
  GobjPolySetPoints(&GedContext(editor), poly, editor.view->tracker.path.points);
}

// A border is the right edge of the column before it, or with Ctrl the left edge of the next.
void MoveBorder(GedData& editor, GridSymbol& grid, const ViewMouseEvent& event) {
  const int border = editor.hot_part;
  // Borders count from 1, columns from 0. With three columns, border 3 is the right edge of column
  // 1, or with Ctrl the left edge of column 2. Border 1 has no column before it and border 4 none
  // after it, so Ctrl makes no difference there.
  const bool left = border == 1 || (event.ctrl && border <= ListCount(grid.columns));
  BeginUndo(editor, UndoKind::kMove, grid);
  GridResizeColumn(&GedContext(editor), grid, border - (left ? 1 : 2), DragOffset(*editor.view).x,
                   left ? GridEdge::kLeft : GridEdge::kRight);
}

SymObject* OutlineAt(GedData& editor, GeoPoint point) {
  const auto& members = GedDiagram(editor).members;
  // Searched from the last member back, so the later one wins where outlines overlap. Open paths
  // and other symbols that are not closed cannot be targets.
  const auto found = std::find_if(members.rbegin(), members.rend(), [&](const SymObject* member) {
    return member->kind.Has(SymKind::kClosed) &&
           SymHitTest(&GedContext(editor), *member, point, WithHandles::kNo);
  });
  return found == members.rend() ? nullptr : *found;
}

void Relink(GedData& editor, LinkObject& link) {
  const Tracker& tracker = editor.view->tracker;
  const LinkEnd end = tracker.path.vertex == 0 ? LinkEnd::kStart : LinkEnd::kEnd;
  const GeoPoint point = tracker.moving.First();
  SymObject* target = OutlineAt(editor, point);
  // Dropped away from any outline, the link stays as it was.
  if (!target) return;
  // Only a link with an object asks the editor. MayLink comes first, and OnRelink is not called
  // when it says no; either can refuse before anything is changed.
  if (link.object &&
      !(editor.MayLink(*target, link.class_id) && editor.OnRelink(link, end, *target, point))) {
    return;
  }
  GedUndoClear(editor);
  GedRelinkLinkEnd(&GedContext(editor), link, end, *target, point);
}

// The casts are not tested: they rely on the press having set a hot symbol of the type that goes
// with the gesture.
void ApplyToHot(GedData& editor, GedGesture gesture, SymObject& hot, const ViewMouseEvent& event) {
  switch (gesture) {
    case GedGesture::kMoveHot:
      return MoveWhole(editor, SymAs<GobjGroup>(&hot));
    case GedGesture::kResizeHot:
      return Resize(editor, hot);
    case GedGesture::kReshape:
      return LoadPoints(editor, *SymAs<PolySymbol>(&hot));
    case GedGesture::kGridBorder:
      return MoveBorder(editor, *SymAs<GridSymbol>(&hot), event);
    case GedGesture::kRelink:
      return Relink(editor, *SymAs<LinkObject>(&hot));
    default:
      return;
  }
}

}  // namespace

void GedPointerPress(GedData& editor, const ViewMouseEvent& event) {
  GobjHit hit = GedHitTest(editor, event.model, WithHandles::kYes);
  if (!hit.symbol) {
    GedDeselectAll(editor);
    Begin(editor, GedGesture::kSelectBand);
    return TrackStartBand(*editor.view);
  }
  // Ctrl on a line away from its handles turns it into a polyline, so that Reshape can work on it.
  // The hit must then point to the symbol returned.
  if (event.ctrl && hit.handle == kNoIndex) hit.symbol = &GobjLineToPolyline(*hit.symbol);
  PolySymbol* poly = SymAs<PolySymbol>(hit.symbol);
  // When Reshape has used up the press, the selection stays as it is and no further drag starts.
  if (!(event.ctrl && poly && Reshape(editor, *poly, hit, event.model))) {
    SelectHit(editor, hit, event);
    StartDrag(editor, hit, event);
  }
  GedShowSymbolInfo(hit.symbol);
}

void GedGroupPointerPress(GedData& editor, const ViewMouseEvent& event) {
  GedGatherSelection(editor);
  if (editor.gathered && StartOnWhole(editor, *editor.gathered, event)) return;
  // A press outside the set drops it before the band that gathers a new one begins.
  GedClearHotSymbol(editor);
  Begin(editor, GedGesture::kGatherBand);
  TrackStartBand(*editor.view);
}

void GedDiagramToolPress(GedData& editor, const ViewMouseEvent& event) {
  ViewData& view = *editor.view;
  if (event.shift) {
    Begin(editor, GedGesture::kPanGrab);
    TrackStartCross(view);
  } else if (event.ctrl) {
    Begin(editor, GedGesture::kPanFrame);
    TrackStartRect(view, DrawDisplayedRect(view.context), GeoHandle::kWhole);
  } else {
    // The diagram is selected before the hit test, which then runs on the selected diagram. A
    // press that misses it starts no gesture.
    SymSelect(&view.context, GedDiagram(editor));
    StartOnWhole(editor, GedDiagram(editor), event);
  }
}

void GedApplyDrag(GedData& editor, GedGesture gesture, const ViewMouseEvent& event) {
  ViewData& view = *editor.view;
  const GeoPoint offset = DragOffset(view);
  switch (gesture) {
    case GedGesture::kSelectBand:
      return SelectInBand(editor);
    case GedGesture::kGatherBand:
      // The symbols in the band are selected one by one, then turned into a single set.
      SelectInBand(editor);
      return GedGatherSelection(editor);
    case GedGesture::kZoomBand:
      return ViewZoomToRect(view, GeoRectNormalize(view.tracker.moving), ZoomLimits::kRange);
    case GedGesture::kPanFrame:
      return ViewCenterOn(view, GeoRectCenter(view.tracker.moving));
    case GedGesture::kPanGrab:
      // The view scrolls against the drag, so the drawing follows the pointer: 30 to the right
      // scrolls by -30.
      return ViewScrollBy(view, -offset.x, -offset.y);
    case GedGesture::kMoveSelection:
      // The gathered set is temporary and lives until MoveWhole has returned, so its pointer must
      // not be kept.
      return MoveWhole(editor, GobjSelectionGather(GedDiagram(editor)).get());
    default:
      if (editor.hot_symbol) ApplyToHot(editor, gesture, *editor.hot_symbol.Get(), event);
  }
}
