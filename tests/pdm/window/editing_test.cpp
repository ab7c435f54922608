// Drawing a model by hand, and the way from clicks and menus to commands and dialogs.
#include "diagram/shapes.h"
#include "diagram/synonyms.h"
#include "model/journal.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/placement.h"
#include "pdm/window/commands.h"
#include "platform/resource.h"
#include "res/pdm/window/menu.h"
#include "support/model_window.h"
#include "ui/controls/status_bar.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;

class ModelWindowEditing : public ModelWindowTest {
 protected:
  void SetUp() override {
    NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"CUST INTEGER pk"});
      m.Table("ORDERS", {"NUM INTEGER pk"});
      m.Table("SUPPLIER", {"SUPP INTEGER pk"});
    });
    PdmAutoMigrSet(true);
  }

  DictReference& DrawReference(std::string_view child, std::string_view parent) {
    PickTool(tool::kModelLink);
    Diagram().Drag(PointOf(Table(child)), PointOf(Table(parent)));
    PickTool(tool::kPointer);
    return *ReferencesOf(Model()).at(ReferencesOf(Model()).size() - 1);
  }

  LinkObject& LinkOf(const DictReference& reference) const {
    return *SymAs<LinkObject>(ObjFindSymbol(reference, Model()));
  }

  std::string LabelOf(const DictReference& reference) const {
    return LinkOf(reference).At(RoutePlace::kMiddle).label->text;
  }

  std::vector<std::string> Columns(std::string_view table) const {
    return CodesOf(ColumnsOf(Table(table)));
  }
};

TEST_F(ModelWindowEditing, OnlyTheTableToolMakesTables) {
  PickTool(tool::kRectangle);
  Diagram().Drag({200, 50}, {260, 90});
  PickTool(tool::kModelSymbol);
  Diagram().Click({400, 80});
  ASSERT_EQ(TablesOf(Model()).size(), 4u);
  EXPECT_TRUE(PlaceOf(*TablesOf(Model()).back()).Contains({400, 80}));

  PickTool(tool::kModelLink);
  Diagram().Drag({230, 70}, {400, 80});
  Diagram().Drag({400, 80}, {230, 70});
  EXPECT_THAT(ReferencesOf(Model()), IsEmpty());
}

TEST_F(ModelWindowEditing, AReferenceIsDrawnFromTheChildAndBringsTheKey) {
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  EXPECT_EQ(&reference.Parent(), &Table("CUSTOMER"));
  EXPECT_THAT(Columns("ORDERS"), ElementsAre("NUM", "CUST"));
  EXPECT_EQ(LabelOf(reference), "CUST = CUST");
  EXPECT_EQ(LinkOf(reference).from->object, &Table("CUSTOMER"));

  app.Keys("Ctrl+K");
  DrawReference("ORDERS", "SUPPLIER");
  EXPECT_THAT(Columns("ORDERS"), ElementsAre("NUM", "CUST"));

  const GeoRect rect = ObjFindSymbol(Table("ORDERS"), Model())->rect;
  SaveAndReopen();
  EXPECT_EQ(ObjFindSymbol(Table("ORDERS"), Model())->rect, rect);
  EXPECT_EQ(LabelOf(*ReferencesOf(Model())[0]), "CUST = CUST");
}

TEST_F(ModelWindowEditing, AReferenceToTheSameTableTakesABend) {
  const Point inside = PointOf(Table("ORDERS"));
  PickTool(tool::kModelLink);
  Diagram().Drag(inside, {inside.x + 12, inside.y});
  EXPECT_THAT(ReferencesOf(Model()), IsEmpty());
  Diagram().Drag(inside, {inside.x, inside.y + 100});
  Diagram().Click({inside.x + 20, inside.y});
  ASSERT_EQ(ReferencesOf(Model()).size(), 1u);
  EXPECT_EQ(&ReferencesOf(Model())[0]->Parent(), &ReferencesOf(Model())[0]->Child());
}

TEST_F(ModelWindowEditing, DraggingAnEndToAnotherTableExchangesTheForeignKey) {
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  Select({&reference});
  Diagram().Drag(PointOf(Table("CUSTOMER")), PointOf(Table("SUPPLIER")), "Ctrl");
  EXPECT_EQ(&reference.Parent(), &Table("SUPPLIER"));
  EXPECT_THAT(Columns("ORDERS"), ElementsAre("NUM", "SUPP"));
  EXPECT_EQ(LabelOf(reference), "SUPP = SUPP");
}

TEST_F(ModelWindowEditing, ADeletionCanBeUndoneUntilTheNextCommandAndIsThenJournalled) {
  DrawReference("ORDERS", "CUSTOMER");
  Table("CUSTOMER").source_id = 7;
  Select({&Table("CUSTOMER")});
  app.Keys("Del").TakeMessageBox("Yes");
  EXPECT_THAT(ReferencesOf(Model()), IsEmpty());
  app.Menu("Options", "Display", "Key Indicators").Keys("Ctrl+Z");
  EXPECT_EQ(ReferencesOf(Model()).size(), 1u);

  Select({&Table("CUSTOMER")});
  app.Keys("Del").TakeMessageBox("Yes");
  app.Menu("Options", "Add Title").Keys("Ctrl+Z");
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("ORDERS", "SUPPLIER"));
  ASSERT_TRUE(RedoJournalOf(Model()));
  EXPECT_EQ(RedoJournalOf(Model())->entries.back().class_id, ObjClass::kTable);
}

TEST_F(ModelWindowEditing, ADuplicatedReferenceJoinsTheTablesThatItsLinkShows) {
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  Select({&Table("ORDERS"), &reference});
  app.Keys("Ctrl+U");
  const DictReference& copy = *ReferencesOf(Model()).back();
  EXPECT_EQ(&copy.Child(), &Table("ORDERS2"));
  EXPECT_EQ(&copy.Parent(), &Table("CUSTOMER"));

  Select({&reference});
  app.Keys("Ctrl+U");
  EXPECT_EQ(&ReferencesOf(Model()).back()->Child(), &Table("ORDERS"));

  Select({&Table("SUPPLIER")});
  app.Keys("Ctrl+Y");
  EXPECT_EQ(TablesOf(Model()).size(), 4u);
  EXPECT_EQ(SynonymCount(*Table("SUPPLIER").main_symbol.Get(), Synonyms::kLive), 2);
}

TEST_F(ModelWindowEditing, EveryAcceleratorReachesItsCommand) {
  int reached = 0;
  const ResNode& table = ResLoad("accelerators", std::to_string(static_cast<int>(accel::kPdm)));
  ASSERT_FALSE(table.items.empty());
  for (const ResNode& entry : table.items) {
    const int command = entry["id"].Int();
    if (FrameHandlesCommand(command)) continue;
    PdmRegisterCommands({{command, [&reached, command](PdmEditor&) { reached = command; }}});
    reached = 0;
    app.Keys(entry["key"].text);
    ASSERT_EQ(reached, command) << entry["key"].text;
  }
}

TEST_F(ModelWindowEditing, PastesAlsoIntoAnotherWindow) {
  Select({&Table("CUSTOMER")});
  app.Keys("Ctrl+C, Ctrl+V");
  EXPECT_THAT(Columns("CUSTOMER2"), ElementsAre("CUST"));
  NewModel();
  app.Keys("Ctrl+V");
  EXPECT_TRUE(ObjFindSymbol(Table("CUSTOMER"), Model()));
}

TEST_F(ModelWindowEditing, ClicksAndMenusOpenTheDialogOfTheirObject) {
  std::vector<std::string> opened;
  const auto note = [&opened](std::string what) {
    return [&opened, what](Window, DictObject& o) { opened.push_back(what + " " + o.Code()); };
  };
  g_pdm_dialogs = {.model = note("model"),
                   .table = note("table"),
                   .columns = note("columns"),
                   .integrity = note("integrity")};
  Model().SetCode("SHOP");
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  reference.SetCode("R");

  Diagram().DoubleClick({300, 20});
  Diagram().DoubleClick(PointOf(Table("ORDERS")));
  ContextMenu(reference).Menu("Referential Integrity");
  PickTool(tool::kColumns);
  Diagram().Click(PointOf(Table("SUPPLIER")));
  PickTool(tool::kDefinition);
  Diagram().Click({300, 20}, "Ctrl");
  EXPECT_THAT(opened, ElementsAre("table ORDERS", "integrity R", "columns SUPPLIER", "model SHOP"));

  PickTool(tool::kPointer);
  std::vector<std::string> items = ContextMenu(Table("ORDERS")).MenuItems({});
  items.resize(10);
  EXPECT_THAT(items, ElementsAre("Edit", "-", "Definition", "Description", "Annotation",
                                 "(Triggers)", "Columns", "(Indexes)", "-", "Shadow"));
  ContextMenu(Table("ORDERS")).Menu("Description").Type("Placed").Dialog().Press("OK");
  EXPECT_EQ(Table("ORDERS").description, "Placed");
}

TEST_F(ModelWindowEditing, TheStatusBarNamesATableThatADialogRenamed) {
  g_pdm_dialogs.table = [](Window, DictTable& table) { table.SetName("Client"); };
  Diagram().Click(PointOf(Table("CUSTOMER")));
  const std::string before = WinText(StatusBarGetWindow());
  Diagram().DoubleClick(PointOf(Table("CUSTOMER")));
  EXPECT_THAT(WinText(StatusBarGetWindow()), HasSubstr("Client"));

  g_pdm_dialogs.table = [](Window, DictTable& table) { table.SetName("Patron"); };
  ContextMenu(Table("CUSTOMER")).Menu("Definition");
  EXPECT_THAT(WinText(StatusBarGetWindow()), HasSubstr("Patron"));
  EXPECT_THAT(before, Not(HasSubstr("Client")));
}

TEST_F(ModelWindowEditing, ACommandIsGreyedWithoutAnEntryOrWhenTheDbmsLacksIt) {
  int runs = 0;
  PdmRegisterCommands({{cmd::kTablespaces, [&runs](Window, ModelRecord&) { ++runs; }}});
  EXPECT_THAT(app.MenuItems({"Interface"}), Contains("(Tablespaces)"));
  RunCommand(cmd::kTablespaces);
  NewModel({}, "Oracle 7");
  app.Menu("Interface", "Tablespaces");
  EXPECT_EQ(runs, 1);
}

TEST_F(ModelWindowEditing, ChecksTheModelAndRebuildsWhatFollowsFromItsKeys) {
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  Column("ORDERS.CUST").SetCode("BUYER");
  app.Menu("Dictionary", "Rebuild Indexes").TakeMessageBox("Yes");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("successfully generated"));
  EXPECT_EQ(IndexesOf(Table("ORDERS")).size(), 2u);
  EXPECT_EQ(LabelOf(reference), "CUST = BUYER");

  ModelBuilder(Model()).AddColumn("SUPPLIER", "NUM INTEGER");
  app.Menu("Dictionary", "Rebuild References").TakeMessageBox("Yes");
  ASSERT_EQ(ReferencesOf(Model()).size(), 1u);
  EXPECT_EQ(LabelOf(*ReferencesOf(Model())[0]), "NUM = NUM");

  app.Keys("F4");
  EXPECT_THAT(MsgWndGetText(), HasSubstr("Model correct, no error found."));
}

TEST_F(ModelWindowEditing, ASubModelWindowFollowsARelinkingAndGoesWithItsModel) {
  DictReference& reference = DrawReference("ORDERS", "CUSTOMER");
  PdmEditor& main = Editor();
  Window other;
  app.Run([&] {
    PdmEditor& editor = PdmCreateEditorWindow();
    other = editor.window;
    SubModelLinkWindow(editor, main);
    for (DictTable* table : TablesOf(*main.model)) SubModelAddObject(*editor.model, *table);
    SubModelAddLinks(*editor.model);
    PdmPlaceMissingSymbols(*editor.model);
  });
  Select({&reference});
  Diagram().Drag(PointOf(Table("CUSTOMER")), PointOf(Table("SUPPLIER")), "Ctrl");
  EXPECT_EQ(SymAs<LinkObject>(reference.main_symbol.Get())->from->object, &Table("SUPPLIER"));

  app.Run([&] { WinDestroy(main.window); });
  EXPECT_FALSE(WinExists(other));
}

}  // namespace
