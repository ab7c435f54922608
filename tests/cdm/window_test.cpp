/*
 * Drives the conceptual model window through the application's menus, keys and message boxes, then
 * looks at the model, the files written and the window left behind. The tests cover saving,
 * closing, opening, the clipboard, the display options and the global view. A test starts the
 * application either empty, through NewWithObjects(), or on a file that it has just written; the
 * model is then mostly read and changed inside app.Run().
 */
#include "cdm/window.h"

#include "cdm/cdm_model.h"
#include "cdm/display.h"
#include "cdm/file.h"
#include "cdm/placement.h"
#include "diagram/container.h"
#include "diagram/view/view.h"
#include "support/driver.h"
#include "ui/messages_window.h"

namespace {

using testing::Contains;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class CdmWindow : public AppTest {
 protected:
  CdmEditor* Editor() const { return CdmWindowData(app.Document().window()); }

  // A new conceptual window with an entity, an association and a link in it.
  CdmEditor& NewWithObjects() {
    app.Start();
    app.Menu("File", "New CDM");
    CdmEditor* editor = Editor();
    EXPECT_NE(editor, nullptr);
    app.Run([&] {
      ModelRecord& model = *editor->model;
      CdmEntity& entity = CdmNewEntity(model);
      CdmNewEntityAttr(entity, CdmNewDataItem(model)).identifier = true;
      CdmAssociation& association = CdmNewAssociation(model);
      CdmNewLink(entity, association);
      // A second entity gives the association two links. The clipboard test counts on exactly two
      // entities.
      CdmNewLink(CdmNewEntity(model), association);
      CdmPlaceMissingSymbols(model);
    });
    return *editor;
  }
};

TEST_F(CdmWindow, NewSavesAndSavesAgainWithABackup) {
  CdmEditor& editor = NewWithObjects();
  EXPECT_THAT(app.MenuTitles(), Contains("Dictionary"));
  const std::string path = ScratchPath("concept.mcd");
  app.Menu("File", "Save").ChooseFile(path);
  EXPECT_THAT(ReadBytes(path), HasSubstr("Halberquintz/MCD\r\n4.0.0\r\n\r\n"));
  EXPECT_FALSE(ModelIsChanged(*editor.model));
  app.Run([&] { CdmNewEntity(*editor.model); });
  // Read after the entity was added but before the second save, so it holds the file of the first
  // save, which is what the backup must contain.
  const std::string first = ReadBytes(path);
  app.Menu("File", "Save");
  EXPECT_EQ(ReadBytes(ScratchPath("concept.mcd.old")), first);
  EXPECT_THAT(app.MenuItems({"Dictionary"}), Contains("Generate Physical Model"));
  EXPECT_THAT(app.MenuItems({"Dictionary"}), Contains("Check Model"));
}

TEST_F(CdmWindow, CancelOnClosingAChangedModelKeepsTheWindow) {
  CdmEditor& editor = NewWithObjects();
  const Window window = editor.window;
  app.Menu("File", "Close");
  EXPECT_THAT(app.TakeMessageBox("Cancel"), HasSubstr("has been changed"));
  EXPECT_EQ(app.Document().window(), window);
  app.Menu("File", "Close");
  app.TakeMessageBox("Yes");
  // An empty path cancels the file chooser. The user agreed to save but nothing was saved, so
  // closing must stop there as it does on Cancel.
  app.ChooseFile("");
  EXPECT_EQ(app.Document().window(), window) << "the save was cancelled";
  app.Menu("File", "Close");
  app.TakeMessageBox("No");
  // Document() throws when no document window is open, which is how the test sees that No closed
  // it.
  EXPECT_THROW(app.Document(), std::exception);
}

TEST_F(CdmWindow, AFileThatIsNoModelLeavesNoWindow) {
  app.Start();
  const std::string other = WriteScratch("other.mcd", "not a model\r\n");
  app.Menu("File", "Open CDM").ChooseFile(other);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Unknown file format"));
  EXPECT_THROW(app.Document(), std::exception) << "no window is left";
}

TEST_F(CdmWindow, OpensAFileNamedOnTheCommandLineAndChecksIt) {
  CdmBuilder m;
  m.Entity("CUSTOMER");
  // CdmFileWrite() is given no path of its own, so the model has to carry it.
  m.model.file_path = ScratchPath("named.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  app.Start(m.model.file_path);
  ASSERT_NE(Editor(), nullptr);
  EXPECT_EQ(CdmEntitiesOf(*Editor()->model).size(), 1u);
  EXPECT_NE(CdmEntitiesOf(*Editor()->model)[0]->main_symbol.Get(), nullptr);
  app.Menu("Dictionary", "Check Model ...");
  std::string said;
  app.Run([&] { said = MsgWndGetText(); });
  EXPECT_THAT(said, HasSubstr("\"CUSTOMER\" has no attribute"));
}

TEST_F(CdmWindow, CutIsGreyedWhereTheClipboardCouldOnlyKeepAPictureOfTheObjects) {
  CdmEditor& editor = NewWithObjects();
  // Counts inside app.Run() on each call, so that a change made by the last command is seen.
  const auto entities = [&] {
    size_t count = 0;
    app.Run([&] { count = CdmEntitiesOf(*editor.model).size(); });
    return count;
  };
  // MenuItems() puts a greyed item in parentheses, so "(Cut)" and "Cut" tell the two states apart.
  EXPECT_THAT(app.MenuItems({"Edit"}), Contains("(Cut)")) << "nothing is selected";
  app.Menu("Edit", "Select All");
  const auto edit = app.MenuItems({"Edit"});
  EXPECT_THAT(edit, Contains("(Cut)"));
  for (const char* item : {"Copy", "Delete", "Duplicate", "Create a Synonym", "Export Image"}) {
    EXPECT_THAT(edit, Contains(item));
  }
  // A greyed menu item alone does not prove that the shortcut is blocked, so the key is tried as
  // well.
  app.Keys("Ctrl+X");
  EXPECT_EQ(entities(), 2u) << "the accelerator deletes nothing either";

  app.Menu("Edit", "Copy");
  app.Menu("Edit", "Paste");
  EXPECT_EQ(entities(), 2u) << "only a picture comes back";
  app.Run([&] {
    // The selection must hold only the picture, or the entities would keep Cut greyed.
    GedDeselectAll(editor);
    SymObject* picture = editor.own_diagram->members.back();
    // The pasted picture is the last member of the diagram and stands for no object of the model,
    // which is what makes it possible to cut.
    ASSERT_EQ(picture->object.Get(), nullptr);
    SymSelect(&GedContext(editor), *picture);
  });
  EXPECT_THAT(app.MenuItems({"Edit"}), Contains("Cut")) << "a plain drawing may be cut";
}

}  // namespace

namespace {

// Name and Code are two choices of one display, and choosing the one in force changes nothing.
TEST_F(CdmWindow, NameAndCodeChooseWhatSymbolsShow) {
  CdmEditor& editor = NewWithObjects();
  const struct {
    const char* item;
    bool names;
  } steps[] = {{"Code", false}, {"Name", true}, {"Name", true}, {"Code", false}};
  for (const auto& step : steps) {
    app.Menu("Options", "Display", step.item);
    EXPECT_EQ(CdmDisplayOf(*editor.model).names, step.names) << step.item;
  }
  // Unlike Name and Code this item is a switch: it starts on, and choosing it twice brings it
  // back.
  app.Menu("Options", "Display", "Identifiers");
  EXPECT_FALSE(CdmDisplayOf(*editor.model).identifiers);
  app.Menu("Options", "Display", "Identifiers");
  EXPECT_TRUE(CdmDisplayOf(*editor.model).identifiers);
}

// Rows placed from the left, which reach further down than the window shows at true size.
TEST_F(CdmWindow, GlobalViewFitsTheRowsOfPlacedSymbols) {
  CdmBuilder m;
  for (int i = 0; i < 150; ++i) m.Entity("ENTITY_" + std::to_string(i), {"!ID"});
  m.model.file_path = ScratchPath("rows.mcd");
  ASSERT_TRUE(CdmFileWrite({}, m.model));
  app.Start(m.model.file_path);
  CdmEditor& editor = *Editor();
  // Starts from the closest zoom, so F8 really has to zoom out for the drawing to fit.
  app.Run([&] { ViewSetZoom(*editor.view, kClosestZoom, {}); });
  app.Keys("F8");
  app.Document().Screenshot("cdm_global_view");
  app.Run([&] {
    const GeoRect shown = DrawDisplayedRect(editor.view->context);
    const GeoRect drawn = GobjGroupBounds(*editor.own_diagram);
    EXPECT_TRUE(GeoRectContains(shown, drawn));
    // Guards against zooming out too far: if the window shows a height of 1000, the drawing must
    // fill more than 900 of it. Height is measured because the rows reach further down than
    // across.
    EXPECT_GT(GeoRectHeight(drawn), GeoRectHeight(shown) * 0.9);
  });
}

}  // namespace
