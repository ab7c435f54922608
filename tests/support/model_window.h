// The running program with a model window. Objects are given by code, as in model_builder.h.
//
//   TEST_F(TableDialog, Renames) {
//     NewModel([](ModelBuilder& m) { m.Table("CUSTOMER", {"ID INTEGER pk"}); });
//     auto dialog = OpenDefinition(Table("CUSTOMER"));
//     ...
//     SaveAndReopen();
//     EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("CLIENT"));
//   }
#pragma once

#include "support/driver.h"
#include "support/model_builder.h"

struct PdmEditor;

class ModelWindowTest : public AppTest {
 protected:
  using Build = std::function<void(ModelBuilder&)>;

  // Both start the program when it is not running. What `build` makes is placed and shown, and
  // leaves the model unmodified.
  ModelRecord& NewModel(const Build& build = {}, std::string_view dbms = "SQLite");
  ModelRecord& OpenModel(std::string_view path);
  // Through a scratch file. Default references are declined.
  ModelRecord& SaveAndReopen();

  // Of the active window.
  PdmEditor& Editor() const;
  ModelRecord& Model() const;
  DictTable& Table(std::string_view code) const { return ModelBuilder(Model()).Table(code); }
  DictColumn& Column(std::string_view path) const { return ModelBuilder(Model()).Column(path); }
  WindowDriver Diagram() const;

  // Pixels of Diagram(): the bounds of the object's symbol, and a point that hits it.
  Rect PlaceOf(const DictObject& object) const;
  Point PointOf(const DictObject& object) const;

  void PickTool(int tool);
  void Select(const std::vector<const DictObject*>& objects);
  // By a double click.
  WindowDriver OpenDefinition(const DictObject& object);
  // ContextMenu(table).Menu("Columns").Dialog()
  AppDriver& ContextMenu(const DictObject& object);
  // For a command that is in no menu.
  void RunCommand(int command);
};
