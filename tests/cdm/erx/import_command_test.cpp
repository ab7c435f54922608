// File > Import as the user does it.
#include <filesystem>

#include "diagram/group.h"
#include "diagram/links/polyline.h"
#include "diagram/shapes.h"
#include "diagram/view/view.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/rules/model_check.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "res/ui/tool_bar.h"
#include "support/diagram_clashes.h"
#include "support/files.h"
#include "support/model_window.h"
#include "ui/controls/tool_bar.h"
#include "ui/frame.h"

namespace {

using testing::ElementsAre;

// Runs File > Import on exports in a physical model's window and compares windows, models and
// settings before and after.
class ImportCommand : public ModelWindowTest {
 protected:
  static int WindowCount() { return ListCount(MdiChildren(MdiGetClient())); }

  // In a directory of its own.
  std::string Export(std::string_view name) {
    // The separate directory lets a test tell the remembered import directory from the scratch
    // directory. Creating it again does no harm, so a test may call this several times.
    std::filesystem::create_directories(ScratchPath("exports") + "/");
    return WriteScratch("exports/" + std::string(name),
                        ReadBytes(SourcePath("tests/cdm/erx/" + std::string(name))));
  }
};

TEST_F(ImportCommand, AsksForTheExportAndEndsQuietlyOnCancel) {
  NewModel();
  EXPECT_THAT(app.MenuItems({"File"}), testing::Contains("Import"));
  app.Menu("File", "Import ...");
  EXPECT_EQ(app.FileDialogTitle(), "Choose the name of file to be imported");
  // An empty name stands for Cancel in the file dialog.
  app.ChooseFile("");
  EXPECT_FALSE(app.HasMessageBox());
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(ModelObjectCount(Model()), 0);
}

TEST_F(ImportCommand, FillsAnEmptyWindowAndRemembersTheDirectory) {
  NewModel();
  const Window window = Editor().window;
  const std::string path = Export("oracle7.erx");
  app.Menu("File", "Import ...").ChooseFile(path);
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(Editor().window, window);
  // The target server named in the export picks the definition file; the SQL Server export below
  // gives another.
  EXPECT_EQ(Model().def_file, "ORACLE7.DEF");
  EXPECT_EQ(Model().Name(), "Shop Main");
  EXPECT_EQ(app.Document().Text(), " PDM Shop Main ");
  // The imported model exists in no file of its own yet, so it has to count as changed.
  EXPECT_TRUE(ModelIsChanged(Model()));
  // The directory is stored without the file name and with its closing slash.
  EXPECT_EQ(ProfAppReadString("ImportPath"), ScratchPath("exports") + "/");
  app.Frame().Screenshot("erx_import_oracle");
}

// However few its tables are; the import cannot be undone.
TEST_F(ImportCommand, FillsTheViewWithTheDiagramAndLeavesNothingToUndo) {
  NewModel();
  app.Menu("File", "Import ...").ChooseFile(Export("oracle7.erx"));
  // Starts from the place of a real table. An empty rectangle at 0, 0 would pull that corner into
  // the result.
  Rect shown = PlaceOf(*TablesOf(Model()).front());
  for (const DictTable* table : TablesOf(Model())) {
    const Rect place = PlaceOf(*table);
    shown = {std::min(shown.left, place.left), std::min(shown.top, place.top),
             std::max(shown.right, place.right), std::max(shown.bottom, place.bottom)};
  }
  const Rect view = WinClientRect(Diagram().window());
  EXPECT_GE(shown.left, view.left);
  EXPECT_LE(shown.right, view.right);
  EXPECT_GE(shown.top, view.top);
  EXPECT_LE(shown.bottom, view.bottom);
  const double width = double(shown.right - shown.left) / (view.right - view.left);
  const double height = double(shown.bottom - shown.top) / (view.bottom - view.top);
  // Only the tighter direction has to be filled: tables that take 0.9 of the width and 0.4 of the
  // height pass with 0.9. The four comparisons above make sure that nothing is cut off.
  EXPECT_GT(std::max(width, height), 0.8) << width << " by " << height;
  // The brackets are part of the menu text when there is nothing to undo.
  EXPECT_THAT(app.MenuItems({"Edit"}), testing::Contains("(Undo)"));
  EXPECT_FALSE(WinIsEnabled(ToolBarFindButton(FrameGetToolBar(), cmd::kUndo)));
}

// The export's boxes are smaller than the fitted symbols of its tables.
TEST_F(ImportCommand, MovesApartWhatOverlapsOrCrossesAPage) {
  for (const char* name : {"rich.erx", "oracle7.erx", "fleet_phys.erx"}) {
    // A new model for each export, so that each one fills an empty window.
    NewModel();
    app.Menu("File", "Import ...").ChooseFile(Export(name));
    EXPECT_THAT(DiagramClashes(*Model().diagram.Get(), Editor().view->page, LabelsOnSymbols::kClash,
                               LineFaults::kClash),
                testing::IsEmpty())
        << name;
  }
}

// As they are once the file is saved and opened again.
TEST_F(ImportCommand, DrawsTheLabelsOfReferencesInTheirColour) {
  NewModel();
  app.Menu("File", "Import ...").ChooseFile(Export("rich.erx"));
  app.Run([&] {
    std::vector<Color> labels;
    for (DictReference* reference : ReferencesOf(Model())) {
      // The cast comes before the test for nullptr, which is fine because a null pointer stays
      // null through it.
      const auto* link = static_cast<const PolySymbol*>(ObjFindSymbol(*reference, Model()));
      ASSERT_NE(link, nullptr);
      for (const RouteMarks& marks : link->marks) {
        // Not every mark on a route carries a label.
        if (!marks.label) continue;
        EXPECT_EQ(marks.label->text_color, link->text_color);
        labels.push_back(marks.label->text_color);
      }
    }
    // The comparisons above would also pass with no label at all, or with each one in the default
    // colour. This asks for at least one label in a colour that differs from it.
    EXPECT_THAT(labels, testing::Contains(Color{0xFF0000}));
  });
}

TEST_F(ImportCommand, ShowsTheImportInANewWindowWhenTheModelHasObjects) {
  NewModel([](ModelBuilder& m) { m.Table("KEEP", {"ID INTEGER pk"}); });
  // Keeps hold of the first model, since Model() gives that of the new window after the import.
  const ModelRecord& first = Model();
  app.Menu("File", "Import ...").ChooseFile(Export("sqlserver.erx"));
  EXPECT_EQ(WindowCount(), 2);
  EXPECT_NE(&Model(), &first);
  EXPECT_EQ(Model().def_file, "SQLSERV.DEF");
  EXPECT_THAT(CodesOf(TablesOf(first)), ElementsAre("KEEP"));
}

TEST_F(ImportCommand, AFailedImportLeavesTheWindowsAsTheyWere) {
  NewModel([](ModelBuilder& m) { m.Table("KEEP", {"ID INTEGER pk"}); });
  const ModelRecord& model = Model();
  // Read beforehand, because the setting may already hold a directory from an earlier import.
  const std::string import_path = ProfAppReadString("ImportPath");
  std::vector<int32_t> ids;
  for (const DictObject* object : ModelListAll(model)) ids.push_back(object->id);
  std::string bytes = ReadBytes(SourcePath("tests/cdm/erx/rich.erx"));
  // The twelve characters are CREATE TABLE, so the line now begins with DROPPED ERWIN_EAU and the
  // section is no longer recognised.
  bytes.replace(bytes.find("CREATE TABLE ERWIN_EAU"), 12, "DROPPED");
  app.Menu("File", "Import ...").ChooseFile(WriteScratch("broken.erx", bytes));
  EXPECT_EQ(app.TakeMessageBox(),
            "An error occurred during the import\r\nthe export has no section ERWIN_EAU");
  EXPECT_EQ(WindowCount(), 1);
  EXPECT_EQ(&Model(), &model);
  std::vector<int32_t> after;
  for (const DictObject* object : ModelListAll(model)) after.push_back(object->id);
  // The lists are compared in order, so an object that was lost, added, moved or given another id
  // shows up.
  EXPECT_EQ(after, ids);
  EXPECT_FALSE(ModelIsChanged(model));
  // The directory of an import that failed is not remembered.
  EXPECT_EQ(ProfAppReadString("ImportPath"), import_path);
}

TEST_F(ImportCommand, TheRichExportSavesReopensTheSameAndChecksClean) {
  NewModel();
  app.Menu("File", "Import ...").ChooseFile(Export("rich.erx"));
  // References come first in the diagram, then the tables, then the texts.
  const GobjContainer& diagram = *Model().diagram.Get();
  // Six references, eight tables and one text.
  ASSERT_EQ(GobjGroupCount(diagram), 6 + 8 + 1);
  std::vector<std::string> order;
  for (const SymObject* member : diagram.members) {
    const DictObject* object = member->object.Get();
    // A text stands for no object of the model, so its pointer is null and has to be tested before
    // the class is asked for.
    order.push_back(!object ? "text" : object->Class() == ObjClass::kTable ? "table" : "reference");
  }
  EXPECT_EQ(order, (std::vector<std::string>{"reference", "reference", "reference", "reference",
                                             "reference", "reference", "table", "table", "table",
                                             "table", "table", "table", "table", "table", "text"}));
  app.Frame().Screenshot("erx_import_rich");

  SaveAndReopen();
  // Both rounds write the same file, so its bytes are kept before the second round overwrites
  // them. Comparing the two saves shows that opening and saving loses or reorders nothing.
  const std::string saved = ReadBytes(ScratchPath("reopened.pdm"));
  SaveAndReopen();
  EXPECT_EQ(ReadBytes(ScratchPath("reopened.pdm")), saved);
  EXPECT_EQ(TablesOf(Model()).size(), 8u);
  bool clean = false;
  app.Run([&] { clean = PdmCheckModel({}, Model()); });
  EXPECT_TRUE(clean);
}

TEST_F(ImportCommand, MakesASubModelOfEachFurtherDisplayWhenThereAreAny) {
  // Further displays become sub-models when this switch is on, so it is set before the model is
  // made and the export read.
  CfgSwitches().sub_models = true;
  NewModel();
  app.Menu("File", "Import ...").ChooseFile(Export("rich.erx"));
  ASSERT_EQ(Model().sub_models.size(), 1u);
  const ModelRecord& second = *Model().sub_models[0];
  EXPECT_EQ(second.Name(), "Shop Second");
  EXPECT_EQ(second.author, "Bob");
  // Asks for the sub-model's own tables, not those of the whole model.
  EXPECT_THAT(CodesOf(ModelListOfClassOwn<DictTable>(second)), ElementsAre("PRODUCT"));
  const SymObject* symbol = ObjFindSymbol(Table("PRODUCT"), second);
  ASSERT_NE(symbol, nullptr);
  // Where the second display shows it, fitted to its columns around its centre.
  EXPECT_NEAR(GeoRectCenter(symbol->rect).x, 255, 1);
  // The root shows the same table in its own diagram.
  EXPECT_NE(ObjFindSymbol(Table("PRODUCT"), Model()), symbol);

  SaveAndReopen();
  ASSERT_EQ(Model().sub_models.size(), 1u);
  // The symbol in the sub-model has to be saved and read back as well, not just the table it
  // shows.
  EXPECT_NE(ObjFindSymbol(Table("PRODUCT"), *Model().sub_models[0]), nullptr);
}

}  // namespace
