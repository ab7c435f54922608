// A diagram window without a model, in the running program. Places are pixels of its view.
#pragma once

#include "diagram/editor/editor.h"
#include "diagram/shapes.h"
#include "platform/menu.h"
#include "res/diagram/editor.h"
#include "res/ui/tool_bar.h"
#include "support/driver.h"

// Stands in for a model's window: its symbols are ellipses, and only they take its links.
struct PlainEditor : GedData {
  void OnCreate() override;
  std::unique_ptr<SymObject> CreateSymbol(GeoPoint at, SymClassId) override;
  bool MayLink(const SymObject& symbol, SymClassId) override;
  bool MayLinkEnds(const SymObject&, const SymObject& end, SymClassId id) override;
  std::unique_ptr<LinkObject> CreateLink(SymObject& start, SymObject& end,
                                         std::vector<GeoPoint> points, SymClassId) override;

  std::unique_ptr<GobjContainer> own_diagram = GobjContainerCreate();
};

class EditorTest : public AppTest {
 protected:
  void SetUp() override;

  WindowDriver View() const { return WindowDriver(editor->view->window); }
  WindowDriver ToolButton(int tool) const;
  void Pick(int tool, std::string_view keys = {}) { ToolButton(tool).Click({8, 8}, keys); }
  void Do(int command);
  // Its menu item, as it would show.
  MenuItem ItemOf(int command);

  GobjContainer& Diagram() const { return GedDiagram(*editor); }
  std::vector<SymObject*> Members() const;
  std::vector<SymObject*> Selected() const { return GobjGroupSelected(Diagram()); }
  void Select(const std::vector<SymObject*>& symbols);

  GeoPoint At(Point pixel) const { return DrawToModel(editor->view->context, pixel); }
  Point PixelOf(GeoPoint point) const { return DrawToDevice(editor->view->context, point); }
  Rect PlaceOf(const SymObject& symbol) const;
  std::vector<Point> RouteOf(const PolySymbol& poly) const;

  template <typename Record>
  Record& Add(std::unique_ptr<Record> symbol) {
    Record& member = GobjGroupAddMember(Diagram(), std::move(symbol));
    Do(cmd::kRedisplay);
    return member;
  }
  TextSymbol& AddBox(const Rect& place);
  LinkObject& AddLink(SymObject& from, SymObject& to);
  // Makes the symbol show an object, which has no model.
  void GiveObject(SymObject& symbol);

  // False when feedback or handles have left pixels that a repaint would not draw.
  bool IsClean();

  PlainEditor* editor = nullptr;
};

inline void PrintTo(const Point& p, std::ostream* out) { *out << p.x << ',' << p.y; }
inline void PrintTo(const Rect& r, std::ostream* out) {
  *out << r.left << ',' << r.top << " to " << r.right << ',' << r.bottom;
}
