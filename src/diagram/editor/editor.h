// What every diagram window shares: its view, its current tool, the mouse gestures, the context
// menu and the graphic commands. The window of a kind of model derives from GedData, gives it a
// diagram and a tool box, and answers the questions that concern model objects.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/view/view.h"

// The numbers of the tool box's tools. Any other number is a property tool. The `data` of a drawing
// tool is the id of the symbol class that it draws.
namespace tool {
inline constexpr int kPointer = 1;
inline constexpr int kGroupPointer = 2;  // the pointer picked with Ctrl
inline constexpr int kZoomArea = 3;
inline constexpr int kZoomIn = 4;
inline constexpr int kZoomOut = 5;
inline constexpr int kDiagram = 6;
inline constexpr int kEraser = 7;
inline constexpr int kLine = 0x8041;
inline constexpr int kRectangle = 0x8042;
inline constexpr int kEllipse = 0x8043;
inline constexpr int kOval = 0x8044;
inline constexpr int kText = 0x8046;
inline constexpr int kPolyline = 0x8047;
inline constexpr int kPolygon = 0x8048;
inline constexpr int kFreeLink = 0x8049;  // the polyline tool picked or used with Ctrl
inline constexpr int kModelSymbol = 0x804B;
inline constexpr int kModelLink = 0x804C;
}  // namespace tool

// The same in all windows of a tree of diagrams.
struct GedOptions {
  bool keep_center = false;  // when resizing
  bool keep_ratio = false;
  bool shadow = false;                  // of new symbols
  bool auto_adjust = true;              // symbols are fitted to their text after an edit
  Routing line_style = Routing::kFree;  // of new lines and links
};

// What the mouse is in the middle of.
enum class GedGesture {
  kNone,
  kSelectBand,
  kGatherBand,
  kZoomBand,
  kMoveSelection,
  kMoveHot,
  kResizeHot,
  kReshape,
  kGridBorder,
  kRelink,
  kPanFrame,
  kPanGrab,
  kDrawShape,
  kDrawText,
  kDrawPoints,
  kDrawLink,
  kPlaceSymbol,
  kErase,
  kContextMenu,
};

struct GedData : WndData, ViewOwner {
  ViewData* view = nullptr;       // from GedInitWindow on
  Handle<GobjContainer> diagram;  // see GedSetDiagram
  Window tool_box;                // a child of the view's window that has this one for its owner
  int tool = tool::kPointer;
  SymClassId tool_class = SymClassId::kNone;
  GedOptions options;

  GedGesture gesture = GedGesture::kNone;
  Handle<SymObject> hot_symbol;         // what the gesture works on
  int hot_part = kNoIndex;              // the border of a grid
  std::unique_ptr<GobjGroup> gathered;  // the group pointer's selection

  // ---- For the model's window to override ----

  // The model symbol tool was clicked. The editor adds the symbol to the diagram.
  virtual std::unique_ptr<SymObject> CreateSymbol(GeoPoint, SymClassId) { return nullptr; }
  // Whether an end of a model link may lie on the symbol: asked of the start of a new link, and of
  // the symbol onto which an end is dragged.
  virtual bool MayLink(const SymObject&, SymClassId /*link_class*/) { return true; }
  virtual bool MayLinkEnds(const SymObject& /*start*/, const SymObject& /*end*/, SymClassId) {
    return true;
  }
  // The editor routes the link and adds it to the diagram.
  virtual std::unique_ptr<LinkObject> CreateLink(SymObject& /*start*/, SymObject& /*end*/,
                                                 std::vector<GeoPoint>, SymClassId) {
    return nullptr;
  }
  // An end of a link that has an object was dropped on a symbol that MayLink accepts. True leaves
  // it to the editor to move the end; false means that it is refused, or has been moved already.
  virtual bool OnRelink(LinkObject&, LinkEnd, SymObject&, GeoPoint) { return true; }
  // False when deleting a symbol here may only take it out of this diagram, never delete its
  // object from the model.
  virtual bool MayDeleteObjects() const { return true; }
  // The symbol is null on an empty place.
  virtual void OnPropertyTool(SymObject*) {}
  virtual void OnSymbolDoubleClick(SymObject*) {}
  // Gets a copy of the general context menu to adapt; false shows none. By itself, GedPrunePopup.
  virtual bool OnContextMenu(Menu popup, SymObject* symbol);
  // Greys and checks the items of the menu bar or the context menu. By itself, GedSetMenuState.
  virtual void UpdateMenu(Menu menu);
  // The commands for which this is false are greyed after UpdateMenu. By itself it knows those of
  // the editor and of the frame.
  virtual bool HandlesCommand(int command) const;

  // ---- An override of these calls the editor's too ----

  // Lets go of the diagram and the menu.
  void OnDestroy() override;
  bool OnCommand(const Command& command) override;
  void OnSize(Size client) override;
  bool OnKeyDown(const KeyEvent& event) override;
  void OnMdiActivate(bool active) override;
  void OnInitMenu() override;
  void OnToolPicked(const WndToolEvent& event) override;
  void OnToolDoubleClicked(const WndToolEvent& event) override;
  void OnViewButtonDown(const ViewMouseEvent& event) override;
  void OnViewButtonUp(const ViewMouseEvent& event) override;
  void OnViewDoubleClick(const ViewMouseEvent& event) override;
  void OnViewMove(const ViewMouseEvent& event) override;
};

// Lets dialogs hold a view, and gives the text editors the font dialog.
void GedInitModule();
// For OnCreate: loads the menu, makes the view and reads the options from the settings.
void GedInitWindow(GedData& editor, std::string_view menu, AcceleratorsId accelerators);
GedData* GedGetData(Window window);
// Shows the diagram, which stays its owner's, and ties it to the window. Null shows none.
void GedSetDiagram(GedData& editor, GobjContainer* diagram);
// The editor must have one.
inline GobjContainer& GedDiagram(GedData& editor) { return *editor.diagram.Get(); }
inline DrawContext& GedContext(GedData& editor) { return editor.view->context; }
// The editor of the root of the diagram's tree; this one when that has none.
GedData& GedMainEditor(GedData& editor);
// This editor and those of the other diagrams of its tree.
std::vector<GedData*> GedTreeEditors(GedData& editor);

// Ends the undo of the whole tree.
void GedUndoClear(GedData& editor);

// Drops what the group pointer gathered, and the selection of the diagram as a whole.
void GedClearHotSymbol(GedData& editor);
void GedDeselectAll(GedData& editor);

enum class AutoSize { kNo, kYes };

void GedPropagateOptions(GedData& editor);
void GedRefreshView(GedData& editor, AutoSize auto_size);
// The same for every window of the tree.
void GedRefreshModelViews(GedData& editor, AutoSize auto_size);
// The symbols of every diagram of the tree, also of those that no window shows, which are
// measured in this window.
void GedAutoSizeTree(GedData& editor);
inline AutoSize GedAutoSize(const GedData& editor) {
  return editor.options.auto_adjust ? AutoSize::kYes : AutoSize::kNo;
}
