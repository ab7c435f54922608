// A model with the real symbols, through its file, the clipboard and a merge.
#include "diagram/symbol_class.h"
#include "foundation/settings.h"
#include "model/exa_store.h"
#include "model/file/hooks.h"
#include "model/file/object_reader.h"
#include "model/object_symbols.h"
#include "pdm/query/sql/query_parser.h"
#include "pdm/window/editor.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;

// Every test starts from one model that holds a domain, tables, a reference, an index, an
// alternate key, a view, a rule and an attribute value. A save or a merge that dropped any of
// these would then show in the comparisons.
class ModelRoundTrip : public ModelWindowTest {
 protected:
  void SetUp() override {
    NewModel([](ModelBuilder& m) {
      m.Domain("KEY", "INTEGER");
      m.Table("CUSTOMER", {"ID INTEGER pk domain=KEY", "NAME VARCHAR(30)"});
      m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER fk"});
      m.Reference("CUSTOMER", "ORDERS", {"ID"});
      m.Index("ORDERS", "BY_CUSTOMER", {"ID", "NUM desc"});
      m.AltKey("CUSTOMER", "BY_NAME", {"NAME"});
      m.View("NAMES", {"CUSTOMER"}).query = QryParseSql("select CUSTOMER.NAME from CUSTOMER");
      m.Rule("POLITE", {&m.Table("CUSTOMER")});
      // The definition gets its kind and name before any value is set, because ExaSetValue refers
      // to it by the name "Mask".
      ExaDef& def = ExaDefNew(*ExaStoreOf(m.model));
      def.kind = ObjClass::kColumn;
      def.name = "Mask";
      ExaSyncColumnDomainDefs(m.model);
      ExaSetValue(m.Column("CUSTOMER.NAME"), "Mask", "AAA", ExaConstantNames::kLeave);
    });
  }

  // Saves through the menu and reads the same scratch path back, so that tests can compare whole
  // files byte by byte.
  std::string SaveAs(std::string_view name) {
    app.Menu("File", "Save As").ChooseFile(ScratchPath(name));
    return ReadBytes(ScratchPath(name));
  }
};

TEST_F(ModelRoundTrip, LosesNothingInItsFile) {
  Select({&Table("CUSTOMER")});
  app.Menu("Edit", "Create a Synonym").Menu("Options", "Add Title");
  Select({&Table("ORDERS"), ViewsOf(Model()).at(0)});
  app.Menu("Format", "Shadow").Menu("Arrange", "Group");
  for (int shape : {tool::kLine, tool::kRectangle, tool::kEllipse, tool::kOval}) {
    PickTool(shape);
    Diagram().Drag({300, 10}, {340, 40});
  }
  // This runs before the first save, so whatever it changes in an object is already part of the
  // bytes compared at the end.
  for (DictObject* object : ModelListAll(Model())) ObjDefaultDatabaseCode(*object);
  const int32_t diagram_number = GedDiagram(Editor()).number;
  const std::string first = SaveAs("first.pdm");
  const int count = GobjGroupCount(GedDiagram(Editor()));
  app.Menu("File", "Close").Menu("File", "Open PDM").ChooseFile(ScratchPath("first.pdm"));
  EXPECT_EQ(GobjGroupCount(GedDiagram(Editor())), count);
  // Asked before the number is put back by hand below, so that it judges the opening alone.
  EXPECT_FALSE(ModelIsChanged(Model()));
  // With the number from before the close put back, the two files can be compared whatever number
  // the reopened diagram was given.
  GedDiagram(Editor()).number = diagram_number;
  EXPECT_EQ(SaveAs("second.pdm"), first);
}

TEST_F(ModelRoundTrip, IsNotChangedByMergingItsOwnFile) {
  const std::string before = SaveAs("before.pdm");
  app.Menu("File", "Utilities", "Merge").ChooseFile(ScratchPath("before.pdm"));
  // One answer covers the whole merge. With it the model has to stay unmarked and save to the same
  // bytes as before.
  app.Dialog().Press("No To All");
  EXPECT_FALSE(ModelIsChanged(Model()));
  EXPECT_EQ(SaveAs("after.pdm"), before);
}

TEST_F(ModelRoundTrip, PastesAttributeValuesAlsoIntoAnotherWindow) {
  Select({&Table("CUSTOMER")});
  app.Keys("Ctrl+C, Ctrl+V");
  // CUSTOMER is taken in this model, so the pasted table becomes CUSTOMER2. In the empty model
  // below the code is free and stays as it is.
  EXPECT_EQ(ExaGetValue(Column("CUSTOMER2.NAME"), "Mask", ExaConstantNames::kLeave), "AAA");
  const ModelRecord& other = NewModel();
  app.Menu("Dictionary", "List of Tables").Dialog().Press("Cancel");
  // Both models have a CUSTOMER.NAME once the paste is done. If the first model were still the
  // current one, the last check would pass without proving anything, so the test stops here.
  ASSERT_EQ(&Model(), &other);
  app.Keys("Ctrl+V");
  EXPECT_EQ(ExaGetValue(Column("CUSTOMER.NAME"), "Mask", ExaConstantNames::kLeave), "AAA");
}

TEST_F(ModelRoundTrip, DuplicatesAViewWithItsQuery) {
  Select({ViewsOf(Model()).at(0)});
  app.Menu("Edit", "Duplicate");
  SaveAndReopen();
  // The copy gets a code of its own, and the checks look at it after a reopening, so its table and
  // its symbol must have come through the file.
  ASSERT_THAT(CodesOf(ViewsOf(Model())), ElementsAre("NAMES", "NAMES2"));
  EXPECT_THAT(CodesOf(ViewsOf(Model())[1]->objects.All()), ElementsAre("CUSTOMER"));
  EXPECT_TRUE(ObjFindSymbol(*ViewsOf(Model())[1], Model()));
}

// The symbol classes are registered anew at each start, whatever an earlier run or a reader
// without the program registered before.
TEST_F(ModelRoundTrip, ARestartTakesTheSymbolSettingsAsTheyAreThen) {
  app.Stop();
  SymRegisterClass(SymInitClass(kViewSymbolClass, "Plain"));
  ProfAppWriteString("TableBack", "1 2 3");
  NewModel([](ModelBuilder& m) { m.Table("T", {"A INTEGER"}); });
  // The three decimal numbers of the setting become the bytes 01, 02 and 03 of the colour, from
  // the highest down.
  EXPECT_EQ(ObjFindSymbol(Table("T"), Model())->sym_class.back_color, 0x010203);
  EXPECT_EQ(SymFindClass(kViewSymbolClass)->name, "View");
}

TEST_F(ModelRoundTrip, ShowsWhatItCanOfAFileThatIsCutShort) {
  app.Menu("File", "Open").ChooseFile(WriteScratch("notes.pdm", "Dear all,\n"));
  EXPECT_EQ(app.TakeMessageBox(), "Unknown file format !");
  app.Menu("File", "Close");

  const std::string whole = SaveAs("whole.pdm");
  constexpr size_t kCuts = 12;
  for (size_t cut = 1; cut < kCuts; ++cut) {
    // The cuts keep from 1 to 11 twelfths of the file: of 1200 bytes, 100, 200 and so on up to
    // 1100. The number of messages is left open, but even the shortest piece has to give a
    // picture.
    OpenModel(WriteScratch("cut.pdm", whole.substr(0, whole.size() * cut / kCuts)));
    while (app.HasMessageBox()) app.TakeMessageBox();
    EXPECT_FALSE(Diagram().Picture().empty());
    app.Run([this] { WinDestroy(Editor().window); });
  }
}

}  // namespace
