/*
 * Ties an editor window to its view and diagram, and handles the window's sizes, keys, activation,
 * menus and tool picks. GedInitWindow has to come first, as it makes the view through which the
 * rest draws and scrolls. GedSetDiagram then links editor, view and diagram, and the same call
 * with null takes the links apart when the window goes. Each window has its own options, kept
 * alike across a tree of diagrams by copying. Events that would disturb a half-done mouse gesture
 * cancel it before they do their work.
 */
#include "diagram/editor/editor.h"

#include "diagram/editor/commands.h"
#include "diagram/editor/edit.h"
#include "diagram/editor/gestures.h"
#include "diagram/editor/setting_keys.h"
#include "diagram/print/page_selection.h"
#include "diagram/view/font_dialog.h"
#include "foundation/settings.h"
#include "ui/controls/tool_bar.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"
#include "ui/menus.h"
#include "ui/text_editor.h"

namespace {

constexpr char kGroupPointerCursor[] = "CURSOR_GROUP_POINTER";

struct ScrollKey {
  Key key;
  ScrollBar bar;
  ScrollAction action;
};

// Home and End scroll sideways by a page, as Page Up and Page Down do vertically.
constexpr ScrollKey kScrollKeys[] = {
    {Key::kPageUp, ScrollBar::kVertical, ScrollAction::kPageUp},
    {Key::kPageDown, ScrollBar::kVertical, ScrollAction::kPageDown},
    {Key::kHome, ScrollBar::kHorizontal, ScrollAction::kPageUp},
    {Key::kEnd, ScrollBar::kHorizontal, ScrollAction::kPageDown},
    {Key::kUp, ScrollBar::kVertical, ScrollAction::kLineUp},
    {Key::kDown, ScrollBar::kVertical, ScrollAction::kLineDown},
    {Key::kLeft, ScrollBar::kHorizontal, ScrollAction::kLineUp},
    {Key::kRight, ScrollBar::kHorizontal, ScrollAction::kLineDown},
};

Routing ReadLineStyle() {
  // The setting can hold any number. Only the two styles named below are let through and
  // everything else becomes free, so no unknown routing gets into the options.
  const auto style = static_cast<Routing>(ProfAppReadInt(kLineStyleKey, 0));
  return style == Routing::kOrthogonal || style == Routing::kRounded ? style : Routing::kFree;
}

// Settles tool, class and cursor together. Ctrl turns the pointer into the group pointer, but not
// on a swapped event, and the polyline into a free link, whose class replaces the one that came
// with the event.
void TakeTool(GedData& editor, const WndToolEvent& event) {
  editor.tool = event.tool;
  editor.tool_class = static_cast<SymClassId>(event.data);
  std::string_view cursor = event.cursor;
  if (event.ctrl && event.tool == tool::kPointer && !event.swapped) {
    editor.tool = tool::kGroupPointer;
    cursor = kGroupPointerCursor;
  } else if (event.ctrl && event.tool == tool::kPolyline) {
    editor.tool = tool::kFreeLink;
    editor.tool_class = SymClassId::kLink;
  }
  WinSetCursor(editor.view->window, cursor);
}

void ScatterGathered(GedData& editor) {
  // The gathered symbols are selected one by one before the group that lists them is dropped.
  if (editor.gathered) {
    GobjGroupForEach(*editor.gathered, &GedContext(editor), GobjFilter::kAll, GobjAction::kSelect);
  }
  GedClearHotSymbol(editor);
}

}  // namespace

void GedInitModule() {
  ViewRegisterClass();
  PrnSelPageRegister();
  g_text_ed_hooks.choose_font = FontRunDialog;
}

// The window must exist already, as the view is made inside it. Options not read here keep their
// defaults, and all are replaced once a diagram is set.
void GedInitWindow(GedData& editor, std::string_view menu, AcceleratorsId accelerators) {
  editor.menu = MenuLoad(menu);
  editor.accelerators = accelerators;
  editor.view = &ViewCreate(editor.window, ViewBars::kBoth);
  editor.view->owner = &editor;
  editor.options.auto_adjust = ProfAppReadYesNo(kAutoAdjustKey, true);
  editor.options.line_style = ReadLineStyle();
}

GedData* GedGetData(Window window) { return WndGetData<GedData>(window); }

void GedSetDiagram(GedData& editor, GobjContainer* diagram) {
  // The gesture ends while the old diagram and its context are still tied to the window.
  GedCancelGesture(editor);
  editor.gathered.reset();
  if (GobjContainer* old = editor.diagram.Get()) {
    // The old diagram must not keep pointers to an editor and a drawing context that may be about
    // to go.
    old->editor = nullptr;
    old->context = nullptr;
  }
  editor.diagram = editor.view->diagram = diagram;
  if (diagram) {
    diagram->editor = &editor;
    diagram->context = &GedContext(editor);
    // Comes after the links are set, because GedMainEditor finds the root through the editor's new
    // diagram. In the root's own window this copies the options onto themselves.
    editor.options = GedMainEditor(editor).options;
  }
  ViewInvalidate(*editor.view);
}

GedData& GedMainEditor(GedData& editor) {
  GedData* main = editor.diagram ? GobjRoot(*editor.diagram.Get()).editor : nullptr;
  return main ? *main : editor;
}

std::vector<GedData*> GedTreeEditors(GedData& editor) {
  // This editor comes first, even without a diagram, and is left out of the loop so that it isn't
  // listed twice.
  std::vector<GedData*> editors{&editor};
  if (!editor.diagram) return editors;
  for (GobjContainer* diagram : GobjTree(GedDiagram(editor))) {
    if (diagram->editor && diagram->editor != &editor) editors.push_back(diagram->editor);
  }
  return editors;
}

void GedUndoClear(GedData& editor) {
  if (editor.diagram) GedUndoClear(GedDiagram(editor));
}

void GedPropagateOptions(GedData& editor) {
  for (GedData* other : GedTreeEditors(editor)) other->options = editor.options;
}

void GedRefreshView(GedData& editor, AutoSize auto_size) {
  if (auto_size == AutoSize::kYes && editor.diagram) {
    GobjGroupForEach(GedDiagram(editor), &GedContext(editor), GobjFilter::kAll,
                     GobjAction::kAutoSize);
  }
  // The pages are worked out after the symbols have been fitted, since new sizes can change how
  // many are needed.
  ViewUpdatePages(*editor.view);
  ViewInvalidate(*editor.view);
}

void GedRefreshModelViews(GedData& editor, AutoSize auto_size) {
  for (GedData* each : GedTreeEditors(editor)) GedRefreshView(*each, auto_size);
}

void GedAutoSizeTree(GedData& editor) {
  if (!editor.diagram) return;
  for (GobjContainer* diagram : GobjTree(GedDiagram(editor))) {
    GedData& shown = diagram->editor ? *diagram->editor : editor;
    GobjGroupForEach(*diagram, &GedContext(shown), GobjFilter::kAll, GobjAction::kAutoSize);
  }
}

void GedData::OnDestroy() {
  GedSetDiagram(*this, nullptr);
  // The view must not call an owner that is being destroyed. It is still needed by GedSetDiagram,
  // which therefore runs before this.
  view->owner = nullptr;
  // The exchange leaves an empty menu behind, so the old one can't be released twice.
  MenuRelease(std::exchange(menu, {}));
}

void GedData::OnSize(Size client) {
  // A size can arrive before GedInitWindow has made the view.
  if (view) WinMove(view->window, Rect::At({}, client));
}

bool GedData::OnKeyDown(const KeyEvent& event) {
  // Escape isn't in the table, so after the cancel it still returns false, as a key not used up.
  if (WndEscapeDown()) GedCancelGesture(*this);
  for (const ScrollKey& scroll : kScrollKeys) {
    if (scroll.key != event.key) continue;
    ViewScroll(*view, scroll.bar, scroll.action);
    return true;
  }
  return false;
}

void GedData::OnMdiActivate(bool active) {
  if (!view) return;
  if (active) {
    WinSetFocus(view->window);
  } else {
    GedCancelGesture(*this);
    GedShowSymbolInfo(nullptr);  // what the status bar says belongs to the window left
  }
}

bool GedData::OnCommand(const Command& command) { return GedOnCommand(*this, command.id); }

// An accelerator can come in the middle of a gesture, and may delete its symbol or open a dialog.
void GedData::OnInitMenu() {
  // When the tool bar merely looks at the menu's state, a gesture under way goes on.
  if (!ToolBarIsLookingAtMenu()) GedCancelGesture(*this);
  GedUpdateMenu(*this, WndGetMenu(window));
}

void GedData::UpdateMenu(Menu shown) { GedSetMenuState(*this, shown); }

bool GedData::HandlesCommand(int command) const {
  return GedHandlesCommand(command) || FrameHandlesCommand(command);
}

bool GedData::OnContextMenu(Menu popup, SymObject* symbol) { return GedPrunePopup(popup, symbol); }

void GedData::OnToolPicked(const WndToolEvent& event) {
  // The gesture belongs to the old tool and has to end before TakeTool replaces it.
  GedCancelGesture(*this);
  TakeTool(*this, event);
  if (!diagram) return;
  // The order of these tests matters. A locked pick deselects and does no more, the eraser drops
  // the hot symbol even when swapped, and any other swapped pick leaves the selection alone.
  if (event.locked) return GedDeselectAll(*this);
  if (tool == tool::kEraser) return GedClearHotSymbol(*this);
  if (event.swapped) return;
  // The member is tested and not the event's tool: a pointer picked with Ctrl arrives as 1 but has
  // become 2 in TakeTool, and must gather instead of scatter.
  if (tool == tool::kPointer) ScatterGathered(*this);
  if (tool == tool::kGroupPointer) GedGatherSelection(*this);
  if (tool == tool::kDiagram) GedDeselectAll(*this);
}

void GedData::OnToolDoubleClicked(const WndToolEvent& event) {
  if (!diagram) return;
  GobjContainer& shown = GedDiagram(*this);
  switch (event.tool) {
    case tool::kPointer:
      return GobjGroupForEach(shown, &view->context, GobjFilter::kAll, GobjAction::kSelect);
    case tool::kZoomArea:
      // Without a selection there are no bounds, and the zoom stays.
      if (const auto bounds = GobjSelectionBounds(shown)) ViewZoomToRect(*view, *bounds);
      return;
    case tool::kZoomIn:
      return ViewZoomIn(*view);
    case tool::kZoomOut:
      return ViewZoomOut(*view);
    case tool::kDiagram:
      return ViewZoomToGroup(*view, shown);
    case tool::kEraser:
      GedDeleteSelection(*this);
      return;
    default:
      // For a locked tool, selects the symbols of the class that TakeTool last stored, not one
      // read from this event.
      if (event.locked) GobjGroupForEach(shown, &view->context, tool_class, GobjAction::kSelect);
  }
}
