/*
 * Turns the mouse events of the view into editing gestures. A press picks a gesture from the
 * current tool and keeps it in editor.gesture, usually with a tracker running in the view; the
 * release ends the tracker, resets the gesture and calls the function that applies it. Drawing by
 * points or links spans several clicks, so presses add vertices until the drawing is finished or
 * cancelled. The event methods return at once without a diagram, which the functions behind them
 * rely on. The rest are helpers for hit tests, tracker options, the gathered selection and texts.
 */
#include "diagram/editor/gestures.h"

#include "diagram/editor/commands.h"
#include "diagram/editor/edit.h"
#include "diagram/shapes.h"
#include "res/diagram/editor.h"
#include "ui/controls/status_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/menus.h"
#include "ui/text_editor.h"

namespace {

// The pointer starts out on the menu's first item.
constexpr int kPopupOverlap = 6;

SymObject* SymbolAt(GedData& editor, GeoPoint point) {
  return GedHitTest(editor, point, WithHandles::kYes).symbol;
}

// Tells the gestures that outlive a mouse release. While one is active, a left press adds a vertex
// instead of starting something new.
bool CollectsPoints(const GedData& editor) {
  return editor.gesture == GedGesture::kDrawPoints || editor.gesture == GedGesture::kDrawLink;
}

void LeftDown(GedData& editor, const ViewMouseEvent& event) {
  ViewData& view = *editor.view;
  // Must come before GedCancelGesture, which would throw away the points collected so far.
  if (CollectsPoints(editor)) return TrackAddVertex(view);
  GedCancelGesture(editor);
  switch (editor.tool) {
    case tool::kPointer:
      return GedPointerPress(editor, event);
    case tool::kGroupPointer:
      return GedGroupPointerPress(editor, event);
    case tool::kDiagram:
      return GedDiagramToolPress(editor, event);
    case tool::kZoomIn:
      return ViewZoomIn(view, event.model);
    case tool::kZoomOut:
      return ViewZoomOut(view, event.model);
    case tool::kZoomArea:
      editor.gesture = GedGesture::kZoomBand;
      return TrackStartBand(view);
    case tool::kEraser:
      // The press only marks the gesture; the symbol is deleted on release.
      editor.gesture = GedGesture::kErase;
      return;
    default:
      // Tools that draw nothing end up as property tools, which get the symbol under the pointer,
      // or null on an empty spot.
      if (!GedDrawingPress(editor, event)) editor.OnPropertyTool(SymbolAt(editor, event.model));
  }
}

void Erase(GedData& editor) {
  GedUndoClear(editor);
  // Looks at the place of the press, so moving the pointer before the release does not change
  // which symbol goes.
  if (SymObject* symbol = SymbolAt(editor, editor.view->press)) GedDeleteSymbol(editor, *symbol);
}

// The tracker ends first, so that the mouse is free when a dialog opens.
void LeftUp(GedData& editor, const ViewMouseEvent& event) {
  // A link tries to finish on every release, while a polyline does so only with Ctrl held. The
  // other point drawings wait for a double click or the right button.
  if (editor.gesture == GedGesture::kDrawLink ||
      (editor.gesture == GedGesture::kDrawPoints && editor.tool == tool::kPolyline && event.ctrl)) {
    return GedFinishLink(editor);
  }
  if (CollectsPoints(editor)) return;
  const Tracker& tracker = editor.view->tracker;
  // Worked out before TrackEnd, since it tests whether the tracker is active. The rectangle of the
  // tracker is still read afterwards by GedApplyDrag, so TrackEnd has to leave it in place.
  const bool moved = tracker.active && tracker.dragged && !GeoRectIsEmpty(tracker.moving);
  TrackEnd(*editor.view);
  // Resetting the gesture before it is applied means that the handlers below, and any dialog they
  // open, run with no gesture under way.
  const GedGesture gesture = std::exchange(editor.gesture, GedGesture::kNone);
  if (gesture == GedGesture::kErase) return Erase(editor);
  if (gesture == GedGesture::kPlaceSymbol) return GedAddModelSymbol(editor);
  if (gesture == GedGesture::kDrawText) return GedAddText(editor);
  // Erasing, placing a symbol and adding a text work with a plain click and are handled above.
  // What follows needs a real drag.
  if (!moved) return;
  if (gesture == GedGesture::kDrawShape) return GedAddShape(editor);
  GedApplyDrag(editor, gesture, event);
}

// Points are turned into a symbol; an unfinished link is dropped.
void EndPoints(GedData& editor) {
  if (editor.gesture == GedGesture::kDrawPoints) {
    GedFinishPoints(editor);
  } else {
    GedCancelGesture(editor);
  }
}

void RightDown(GedData& editor, const ViewMouseEvent& event) {
  // A right press during a left drag is ignored, so it cannot cancel that drag.
  if (event.held.Has(MouseButton::kLeft)) return;
  if (CollectsPoints(editor)) return EndPoints(editor);
  GedCancelGesture(editor);
  GedDeselectAll(editor);
  // With another tool active, the right button only clears the selection and goes to the tool box;
  // the context menu belongs to the pointer tool.
  if (editor.tool != tool::kPointer) return ToolBoxReselectTool(editor.tool_box);
  editor.gesture = GedGesture::kContextMenu;
  GedShowSymbolInfo(SymbolAt(editor, event.model));
}

void ShowContextMenu(GedData& editor, const ViewMouseEvent& event) {
  SymObject* symbol = SymbolAt(editor, event.model);
  // On an empty spot the menu appears only with Ctrl held.
  if (!symbol && !event.ctrl) return;
  if (symbol) SymSelect(&GedContext(editor), *symbol);
  const Menu menu = MenuLoad(menu::kGedPopup);
  const Menu popup = MenuItemAt(menu, 0).popup;
  // The handler may refuse the menu. Its items are updated after the handler has seen the popup,
  // and the loaded menu is released on both paths.
  if (editor.OnContextMenu(popup, symbol)) {
    GedUpdateMenu(editor, popup);
    // A click at (100, 50) puts the corner at (94, 44) in window coordinates, which are then
    // converted for the screen.
    const Point corner{event.point.x - kPopupOverlap, event.point.y - kPopupOverlap};
    MenuTrackPopup(popup, WinToScreen(editor.view->window, corner), editor.window);
  }
  MenuRelease(menu);
}

// LeftDoubleClick casts to TextSymbol without a test when this is true, so a class added here must
// be one.
bool HasOwnText(const SymObject& symbol) {
  return symbol.class_id == SymClassId::kRectangle || symbol.class_id == SymClassId::kEllipse ||
         symbol.class_id == SymClassId::kOval || symbol.class_id == SymClassId::kText;
}

void LeftDoubleClick(GedData& editor, const ViewMouseEvent& event) {
  // Tested before the tool, because points are drawn with tools other than the pointer.
  if (editor.gesture == GedGesture::kDrawPoints) return EndPoints(editor);
  if (editor.tool != tool::kPointer) return;
  SymObject* symbol = SymbolAt(editor, event.model);
  if (symbol && HasOwnText(*symbol)) {
    GedEditText(editor, *SymAs<TextSymbol>(symbol));
  } else {
    editor.OnSymbolDoubleClick(symbol);
  }
}

}  // namespace

void GedData::OnViewButtonDown(const ViewMouseEvent& event) {
  if (!diagram) return;
  if (event.button == MouseButton::kLeft) LeftDown(*this, event);
  if (event.button == MouseButton::kRight) RightDown(*this, event);
}

void GedData::OnViewButtonUp(const ViewMouseEvent& event) {
  if (!diagram) return;
  if (event.button == MouseButton::kLeft) LeftUp(*this, event);
  // The gesture test ties the menu to a press that RightDown accepted. A release after a press
  // that only ended a drawing opens nothing.
  if (event.button == MouseButton::kRight && gesture == GedGesture::kContextMenu) {
    gesture = GedGesture::kNone;
    ShowContextMenu(*this, event);
  }
}

void GedData::OnViewDoubleClick(const ViewMouseEvent& event) {
  if (!diagram) return;
  if (event.button == MouseButton::kLeft) LeftDoubleClick(*this, event);
  if (event.button == MouseButton::kRight && !view->tracker.active) ToolBoxSwapTool(tool_box);
}

void GedData::OnViewMove(const ViewMouseEvent& event) {
  // While the right button is held, the status bar follows the symbol under the pointer.
  if (diagram && gesture == GedGesture::kContextMenu) {
    GedShowSymbolInfo(SymbolAt(*this, event.model));
  }
}

// Leaves the selection, the gathered set and the hot symbol alone; GedClearHotSymbol deals with
// the last two.
void GedCancelGesture(GedData& editor) {
  TrackEnd(*editor.view);
  editor.gesture = GedGesture::kNone;
}

GobjHit GedHitTest(GedData& editor, GeoPoint point, WithHandles handles) {
  return GobjGroupHitTest(&GedContext(editor), GedDiagram(editor), point, handles);
}

// Ctrl can only add the fixed ratio: when the option is on already, holding the key does not lift
// it.
TrackOptions GedResizeOptions(const GedData& editor, const ViewMouseEvent& event) {
  return {.keep_center = editor.options.keep_center,
          .keep_ratio = event.ctrl || editor.options.keep_ratio,
          .square = event.shift};
}

// Rounded routing is constrained like orthogonal routing.
TrackConstraint GedConstraintOf(Routing routing) {
  return routing == Routing::kFree ? TrackConstraint::kNone : TrackConstraint::kOrthogonal;
}

TrackKind GedOutlineOf(SymClassId id) {
  if (id == SymClassId::kEllipse) return TrackKind::kEllipse;
  return id == SymClassId::kOval ? TrackKind::kRoundRect : TrackKind::kRect;
}

void GedShowSymbolInfo(const SymObject* symbol) {
  StatusBarSetText(StatusBarGetWindow(), symbol ? SymDescribe(*symbol) : "");
}

void GedGatherSelection(GedData& editor) {
  // A set that exists is kept, so calling this on each press does not build a new one.
  if (editor.gathered) return;
  DrawContext* context = &GedContext(editor);
  // The diagram itself may be selected as a whole by the diagram tool; that mark is taken off
  // first.
  SymDeselect(context, GedDiagram(editor));
  editor.gathered = GobjSelectionGather(GedDiagram(editor));
  editor.view->gathered = editor.gathered.get();
  if (!editor.gathered) return;
  // The members give up their own selection marks, and the set is selected in their place.
  GobjGroupForEach(*editor.gathered, context, GobjFilter::kAll, GobjAction::kDeselect);
  SymSelect(context, *editor.gathered);
}

// The set must be deselected before it is reset, because the reset destroys it. The diagram may be
// missing, so it is tested separately.
void GedClearHotSymbol(GedData& editor) {
  if (editor.diagram) SymDeselect(&GedContext(editor), GedDiagram(editor));
  if (editor.gathered) SymDeselect(&GedContext(editor), *editor.gathered);
  editor.gathered.reset();
  editor.hot_symbol = nullptr;
  GedShowSymbolInfo(nullptr);
}

// The hot symbol and the set are cleared even without a diagram; only the members need one.
void GedDeselectAll(GedData& editor) {
  GedClearHotSymbol(editor);
  if (!editor.diagram) return;
  GobjGroupForEach(GedDiagram(editor), &GedContext(editor), GobjFilter::kSelected,
                   GobjAction::kDeselect);
}

void GedRefitText(GedData& editor, TextSymbol& symbol) {
  // Comes before the size changes, so that the area the text covered until now is redrawn.
  SymInvalidate(&GedContext(editor), symbol);
  if (editor.options.auto_adjust) SymAutoSize(GedContext(editor), symbol);
}

void GedEditText(GedData& editor, TextSymbol& symbol) {
  // The dialog works on a copy, so cancelling leaves the symbol as it was.
  std::string text = symbol.text;
  if (!TextEdEditRecord(editor.window, text)) return;
  TextSetString(symbol, text);
  // A text without a font follows the default. Editing fixes the present default on it, so a later
  // change of the default no longer alters it.
  if (!symbol.font) GobjTextSetFont(symbol, FontGetDefaultText());
  GedRefitText(editor, symbol);
}
