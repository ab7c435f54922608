/*
 * Provides the editor window that the tests drive, with a plain diagram in which ellipses stand in
 * for model symbols. SetUp starts the application and opens the window; the helpers then send
 * commands, select symbols and read the results back. Tests give places in window pixels, and the
 * helpers convert these to and from model units through the context of the view. What touches the
 * selection or the window goes through app.Run.
 */
#include "diagram/editor/editor_fixture.h"

#include "diagram/editor/commands.h"
#include "diagram/object_hooks.h"
#include "model/object.h"
#include "res/ui/frame.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"

namespace {

// The class id travels as a plain integer in the tool's second field, where the tools that draw
// nothing have 0.
constexpr ToolSpec Drawing(int tool, SymClassId id, const char* art) {
  return {tool, static_cast<int>(id), art, cursor::kCross};
}

constexpr ToolSpec kTools[] = {
    {tool::kPointer, 0, "TOOL_POINTER", cursor::kArrow},
    {tool::kDiagram, 0, "TOOL_DIAGRAM", cursor::kArrow},
    {tool::kEraser, 0, "TOOL_ERASER", cursor::kArrow},
    {tool::kZoomArea, 0, "TOOL_ZOOM_AREA", cursor::kArrow},
    {tool::kZoomIn, 0, "TOOL_ZOOM_IN", cursor::kArrow},
    Drawing(tool::kModelSymbol, SymClassId::kEllipse, "TOOL_TABLE"),
    Drawing(tool::kModelLink, SymClassId::kLink, "TOOL_REFERENCE"),
    Drawing(tool::kText, SymClassId::kText, "TOOL_TEXT"),
    Drawing(tool::kLine, SymClassId::kLine, "TOOL_LINE"),
    Drawing(tool::kRectangle, SymClassId::kRectangle, "TOOL_RECTANGLE"),
    Drawing(tool::kEllipse, SymClassId::kEllipse, "TOOL_ELLIPSE"),
    Drawing(tool::kOval, SymClassId::kOval, "TOOL_OVAL"),
    Drawing(tool::kPolyline, SymClassId::kPolyline, "TOOL_POLYLINE"),
    Drawing(tool::kPolygon, SymClassId::kPolygon, "TOOL_POLYGON"),
};

}  // namespace

void PlainEditor::OnCreate() {
  GedInitWindow(*this, menu::kFrame, accel::kFrame);
  // The window gets a bare pointer, as the editor itself keeps ownership of the diagram.
  GedSetDiagram(*this, own_diagram.get());
  tool_box = ToolBoxCreate({.title = "Tools",
                            .tools = kTools,
                            .per_row = 3,
                            .default_tool = tool::kPointer,
                            .owner = window},
                           view->window);
}

std::unique_ptr<SymObject> PlainEditor::CreateSymbol(GeoPoint at, SymClassId) {
  // The ellipse is 6000 by 3000 units, centred on the given point.
  return SymCreateEllipse({at.x - 3000, at.y - 1500, at.x + 3000, at.y + 1500});
}

bool PlainEditor::MayLink(const SymObject& symbol, SymClassId) {
  // Only ellipses take links, so a rectangle from AddBox is refused as an end.
  return symbol.class_id == SymClassId::kEllipse;
}

bool PlainEditor::MayLinkEnds(const SymObject&, const SymObject& end, SymClassId id) {
  return MayLink(end, id);
}

std::unique_ptr<LinkObject> PlainEditor::CreateLink(SymObject& start, SymObject& end,
                                                    std::vector<GeoPoint> points, SymClassId) {
  return LinkCreate(start, end, std::move(points));
}

void EditorTest::SetUp() {
  app.Start();
  app.Run([&] {
    const auto data = std::make_shared<PlainEditor>();
    // The local shared pointer ends with the lambda, so this bare pointer is good only while the
    // window holds on to its data.
    editor = data.get();
    WinMaximize(WndCreate("PlainEditor", "Diagram", "model", data));
  });
}

WindowDriver EditorTest::ToolButton(int tool) const {
  return WindowDriver(ToolBoxFindButton(editor->tool_box, tool));
}

void EditorTest::Do(int command) {
  app.Run([command] { WinSendCommand(FrameGetWindow(), {command}); });
}

// A menu with this one command is passed through the editor's own update, so a test sees the
// enabled and checked state that a real menu would get. The item is read before the menu is
// destroyed.
MenuItem EditorTest::ItemOf(int command) {
  const Menu menu = MenuCreate();
  MenuInsert(menu, 0, {.command = command, .text = "Item"});
  GedUpdateMenu(*editor, menu);
  const MenuItem item = MenuItemAt(menu, 0);
  MenuDestroy(menu);
  return item;
}

std::vector<SymObject*> EditorTest::Members() const {
  // The list is a copy, and it still includes symbols whose deletion can be undone.
  return {Diagram().members.begin(), Diagram().members.end()};
}

void EditorTest::Select(const std::vector<SymObject*>& symbols) {
  app.Run([&] {
    GedDeselectAll(*editor);
    // Selecting with the context of the window draws the handles too, which IsClean relies on.
    for (SymObject* symbol : symbols) SymSelect(&GedContext(*editor), *symbol);
  });
}

Rect EditorTest::PlaceOf(const SymObject& symbol) const {
  return DrawToDevice(editor->view->context, SymGetRect(symbol));
}

std::vector<Point> EditorTest::RouteOf(const PolySymbol& poly) const {
  std::vector<Point> route;
  for (GeoPoint point : poly.points) route.push_back(PixelOf(point));
  return route;
}

TextSymbol& EditorTest::AddBox(const Rect& place) {
  // This is the inverse of PlaceOf, with the same context, so a box reads back at the place it was
  // given.
  return Add(SymCreateRectangle(DrawToModel(editor->view->context, place)));
}

LinkObject& EditorTest::AddLink(SymObject& from, SymObject& to) {
  LinkObject& link = GobjGroupAddLink(Diagram(), LinkCreate(from, to, {}));
  // The link went into the diagram without being drawn, so the window must catch up before
  // pictures are compared.
  Do(cmd::kRedisplay);
  return link;
}

void EditorTest::GiveObject(SymObject& symbol) {
  // The object is static because symbols keep a pointer to it after this call. All symbols given
  // an object share this one.
  static DictObject object;
  const auto ignore = [](SymObject&) {};
  const auto name = [](const SymObject&) { return std::string("Thing"); };
  // These hooks stand in for a model: they give a name for the messages and, on detaching, clear
  // the symbol's object, while the rest do nothing.
  g_sym_object_hooks = {.class_name = name,
                        .name = name,
                        .detach = [](SymObject& shown) { shown.object = {}; },
                        .hide_deleted = ignore,
                        .unhide_deleted = ignore,
                        .destroy = ignore,
                        .leave_sub_model = [](SymObject&, GobjContainer&) {},
                        .relink = [](LinkObject&, LinkEnd, SymObject&) {}};
  symbol.object = &object;
}

bool EditorTest::IsClean() {
  // The picture must be taken before the view is invalidated, as the repaint would wipe out any
  // leftovers that the comparison looks for.
  const std::vector<Color> before = View().Picture();
  app.Run([this] { ViewInvalidate(*editor->view); });
  return before == View().Picture();
}
