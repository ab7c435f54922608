/*
 * Drives the running program through its model windows: it makes, opens and reopens models, finds
 * where an object is drawn, and selects or clicks it there. Editor and Model ask for the active
 * window at each call, so references taken before SaveAndReopen are dead after it. Finding a place
 * or selecting goes through an object's symbol, which is why NewModel places symbols once the
 * model is built.
 */
#include "support/model_window.h"

#include "dbms/def/def_list.h"
#include "diagram/builtin.h"
#include "diagram/links/decor.h"
#include "model/file/graph_file.h"
#include "model/file/model_file.h"
#include "model/object_symbols.h"
#include "pdm/symbols/placement.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "support/input.h"
#include "ui/controls/tool_box.h"
#include "ui/frame.h"

namespace {

SymObject& SymbolOf(const DictObject& object, const ModelRecord& model) {
  SymObject* symbol = ObjFindSymbol(object, model);
  if (!symbol) DriverFail("no symbol of " + object.Code());
  return *symbol;
}

std::string DefinitionOf(std::string_view dbms) {
  DbmsDefListBuild();
  const DbmsDefEntry* entry = DbmsDefListFind(dbms);
  if (!entry) DriverFail("no DBMS " + std::string(dbms));
  return entry->path;
}

// The middle of what shows of a straight link, or of the second segment of a bent one.
GeoPoint PointOn(const LinkObject& link) {
  if (link.points.size() > 2) return GeoMidpoint(link.points[1], link.points[2]);
  return GeoMidpoint(LinkOutlineEnd(link, RoutePlace::kStart),
                     LinkOutlineEnd(link, RoutePlace::kEnd));
}

}  // namespace

ModelRecord& ModelWindowTest::NewModel(const Build& build, std::string_view dbms) {
  if (!app.IsRunning()) app.Start();
  // The capture calls DefinitionOf before app.Run is entered, so an unknown DBMS is noticed ahead
  // of the command.
  app.Run([path = DefinitionOf(dbms)] { PdmNewModel([&](Window) { return path; }); });
  if (!build) return Model();
  ModelBuilder builder(Model());
  build(builder);
  app.Run([this] {
    // Placing comes before showing all, so that the new symbols are included. Both change marks
    // are cleared last, so that the building does not count as an edit.
    PdmPlaceMissingSymbols(Model());
    GraphFileShowAll(GedDiagram(Editor()));
    ModelSetModified(Model(), false);
    GobjSetChanged(GedDiagram(Editor()), false);
  });
  return Model();
}

ModelRecord& ModelWindowTest::OpenModel(std::string_view path) {
  if (app.IsRunning()) {
    // The closure owns a copy of the path and does not depend on how long the caller's text lives.
    app.Run([path = std::string(path)] { PdmOpenModelFile(path); });
  } else {
    app.Start(path);
  }
  return Model();
}

ModelRecord& ModelWindowTest::SaveAndReopen() {
  const std::string path = ScratchPath("reopened.pdm");
  app.Run([&] {
    GedUndoClear(Editor());
    Model().file_path = path;
    EXPECT_TRUE(ModelFileWrite({}, Model()));
    // With the old window gone, the model can come only from the file, and Editor() finds the new
    // window.
    WinDestroy(Editor().window);
  });
  OpenModel(path);
  // The question does not have to appear. When it does, its text is checked and "No" keeps the
  // model as it was read.
  if (app.HasMessageBox()) {
    EXPECT_THAT(app.TakeMessageBox("No"), testing::ContainsRegex("[Rr]eferences"));
  }
  return Model();
}

PdmEditor& ModelWindowTest::Editor() const {
  PdmEditor* editor = PdmWindowData(MdiGetActive());
  if (!editor) DriverFail("no model window is active");
  return *editor;
}

ModelRecord& ModelWindowTest::Model() const { return *Editor().model; }

WindowDriver ModelWindowTest::Diagram() const { return WindowDriver(Editor().view->window); }

// Converted with the editor's present context, so ask again after scrolling or zooming.
Rect ModelWindowTest::PlaceOf(const DictObject& object) const {
  return DrawToDevice(GedContext(Editor()), SymGetRect(SymbolOf(object, Model())));
}

Point ModelWindowTest::PointOf(const DictObject& object) const {
  const SymObject& symbol = SymbolOf(object, Model());
  // The centre of a bent link's bounds can lie off its line, where a click would miss, so links
  // get a point of their own.
  const auto* link = SymAs<LinkObject>(&symbol);
  return DrawToDevice(GedContext(Editor()), link ? PointOn(*link) : SymCenter(symbol));
}

void ModelWindowTest::PickTool(int tool) {
  WindowDriver(ToolBoxFindButton(Editor().tool_box, tool)).Click();
}

void ModelWindowTest::Select(const std::vector<const DictObject*>& objects) {
  std::vector<SymObject*> symbols;
  // Symbols are looked up before the old selection is dropped. An empty list just clears the
  // selection.
  for (const DictObject* object : objects) symbols.push_back(&SymbolOf(*object, Model()));
  app.Run([&] {
    GedDeselectAll(Editor());
    for (SymObject* symbol : symbols) SymSelect(&GedContext(Editor()), *symbol);
  });
}

WindowDriver ModelWindowTest::OpenDefinition(const DictObject& object) {
  Diagram().DoubleClick(PointOf(object));
  return app.Dialog();
}

AppDriver& ModelWindowTest::ContextMenu(const DictObject& object) {
  Diagram().RightClick(PointOf(object));
  return app;
}

void ModelWindowTest::RunCommand(int command) {
  app.Run([command] { WinSendCommand(FrameGetWindow(), {command}); });
}
