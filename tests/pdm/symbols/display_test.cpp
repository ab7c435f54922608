/*
 * Drives the model editor through its menus, keys and dialogs and checks that the symbols show
 * what the model and the display options say. The tests start from a small shop: two tables, a
 * reference between them, one from ORDERS to itself, and a view on both. The drawing is judged by
 * comparing pictures, by the rectangles of symbols or by the label texts of references. A deletion
 * remains open to undo until the next command makes it final.
 */
#include "pdm/symbols/display.h"

#include <algorithm>
#include <set>

#include "diagram/shapes.h"
#include "foundation/settings.h"
#include "model/file/model_file.h"
#include "model/object_symbols.h"
#include "pdm/rules/migration.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/editor.h"
#include "platform/ini.h"
#include "res/diagram/font_dialog.h"
#include "support/grid_driver.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;

class SymbolDisplay : public ModelWindowTest {
 protected:
  void SetUp() override { NewModel(BuildShop); }

  // Static, so that tests can pass it to NewModel again for a fresh shop. ORDERS.CUST is in the
  // primary key, the alternate key and both references, whereas BOSS belongs to the self-reference
  // alone, so only BOSS can go with it.
  static void BuildShop(ModelBuilder& m) {
    m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30) mandatory"}).SetName("Customer");
    m.Table("ORDERS", {"NUM INTEGER pk", "CUST INTEGER pk", "BOSS INTEGER", "PLACED DATE"});
    m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
    m.Reference("ORDERS", "ORDERS", {"NUM=BOSS", "CUST"});
    m.AltKey("ORDERS", "K", {"CUST", "PLACED"});
    QryBuf& query = m.View("SALES", {"CUSTOMER", "ORDERS"}).query;
    query.select = {{"C.NAME"}, {"count(*)", "TOTAL"}};
    query.from = {{"CUSTOMER", "C"}, {"ORDERS"}};
  }

  void Toggle(std::string item) { app.Menu("Options", "Display", item); }

  // Whether the diagram shows what drawing it all anew would.
  bool ShowsItsObjects(AutoSize fit = AutoSize::kYes) {
    // Taken before the refresh, which draws everything anew. The diagram stays refreshed
    // afterwards, so the next call starts from a right drawing even if this comparison fails.
    const std::vector<Color> shown = Diagram().Picture();
    app.Run([this, fit] { GedRefreshView(Editor(), fit); });
    return Diagram().Picture() == shown;
  }

  std::vector<std::string> Checked() {
    std::vector<std::string> items = app.MenuItems({"Options", "Display"});
    std::erase_if(items, [](const std::string& item) { return item[0] != '*'; });
    return items;
  }
};

TEST_F(SymbolDisplay, EverySwitchChangesTheDrawingAndIsRemembered) {
  app.Frame().Screenshot("model_window");
  EXPECT_THAT(Checked(),
              ElementsAre("*Code", "*Primary Keys", "*Table Columns", "*Table Data Types",
                          "*Reference Join", "*View Columns", "*View Data Types", "*View Formulas",
                          "*View Tables", "*Relational Mode"));
  std::set<std::vector<Color>> pictures{Diagram().Picture()};
  // A picture must be new among all so far, not just differ from the last. Data types are switched
  // off before their columns, while there is still something for the switch to change.
  for (const char* item :
       {"Name", "Key Indicators", "NULL/NOT NULL Indicators", "CODASYL Mode", "Table Data Types",
        "Table Columns", "Primary Keys", "Reference Join", "Reference Name", "View Data Types",
        "View Columns", "View Formulas", "View Tables"}) {
    Toggle(item);
    EXPECT_TRUE(pictures.insert(Diagram().Picture()).second) << item;
  }
  IniForgetAll();
  NewModel();
  // Code and Relational Mode are missing though never toggled: switching on Name and CODASYL Mode
  // turned them off.
  EXPECT_THAT(Checked(), ElementsAre("*Name", "*Key Indicators", "*NULL/NOT NULL Indicators",
                                     "*Reference Name", "*CODASYL Mode"));
}

TEST_F(SymbolDisplay, AModelOpenedLaterFitsOnlyTheSymbolsThatNoLongerFitAndStaysUnmodified) {
  // Looks the symbol up at each call, since the model is closed and opened again in between and
  // references into the former one would dangle.
  const auto symbol = [this](const char* code) -> SymObject& {
    return *ObjFindSymbol(Table(code), Model());
  };
  const std::string path = ScratchPath("narrow.pdm");
  app.Run([&] {
    SymObject& orders = symbol("ORDERS");
    // ORDERS gets 6000 more than it has, and the file is written before the switch, so it holds a
    // CUSTOMER too narrow for key indicators.
    GeoRect wider = SymGetRect(orders);
    wider.x2 += 6000;
    SymSetRectFrom(&GedContext(Editor()), orders, wider);
    Model().file_path = path;
    EXPECT_TRUE(ModelFileWrite({}, Model()));
  });
  const GeoRect wide_orders = SymGetRect(symbol("ORDERS"));
  const int32_t narrow = GeoRectWidth(SymGetRect(symbol("CUSTOMER")));
  Toggle("Key Indicators");
  const int32_t fitted = GeoRectWidth(SymGetRect(symbol("CUSTOMER")));
  ASSERT_GT(fitted, narrow);

  app.Run([&] { WinDestroy(Editor().window); });
  OpenModel(path);
  if (app.HasMessageBox()) app.TakeMessageBox("No");
  EXPECT_EQ(GeoRectWidth(SymGetRect(symbol("CUSTOMER"))), fitted);
  // A symbol that is still large enough keeps the size from the file.
  EXPECT_EQ(SymGetRect(symbol("ORDERS")), wide_orders);
  EXPECT_FALSE(ModelIsChanged(Model()));
}

TEST_F(SymbolDisplay, SomeSwitchesHoldOthers) {
  const std::vector<std::string> at_first = Checked();
  // Neither has an effect: the key columns stay on as long as Table Columns is, and Code as long
  // as Name is off.
  Toggle("Primary Keys");
  Toggle("Code");
  EXPECT_EQ(Checked(), at_first);

  // Primary Keys can go off while Table Columns is off, and comes back on with it. Reference Name
  // turns Reference Join off, and leaving Relational Mode turns CODASYL Mode on.
  for (const char* item : {"Table Columns", "Primary Keys", "Table Columns", "Reference Name",
                           "View Columns", "View Data Types", "Relational Mode"}) {
    Toggle(item);
  }
  EXPECT_THAT(Checked(),
              ElementsAre("*Code", "*Primary Keys", "*Table Columns", "*Table Data Types",
                          "*Reference Name", "*View Formulas", "*View Tables", "*CODASYL Mode"));
  EXPECT_EQ(ProfAppReadString("PdmShowJoinRefr"), "no");
  const auto& link = *SymAs<LinkObject>(ReferencesOf(Model())[0]->main_symbol.Get());
  // In CODASYL mode the arrow stands at the child's end alone.
  EXPECT_EQ(LinkDecorKind(link, RoutePlace::kStart), std::nullopt);
  EXPECT_EQ(LinkDecorKind(link, RoutePlace::kEnd), DecorKind::kNotchedArrow);
}

TEST_F(SymbolDisplay, APreferredFontRefitsTheSymbolsAndIsRemembered) {
  const int height = PlaceOf(Table("CUSTOMER")).Height();
  app.Menu("Options", "Preferences").Dialog().Press("Symbols");
  app.Dialog().Press("Modify");
  app.Dialog().Control(id::font_choice::kSize).Fill("20");
  // One OK each for the font dialog, the symbols dialog and the preferences.
  for (int dialog = 0; dialog < 3; ++dialog) app.Dialog().Press("OK");
  EXPECT_GT(PlaceOf(Table("CUSTOMER")).Height(), height);
  EXPECT_EQ(FontGetSpec(PdmDisplay().table_title_font).size, 20);
  EXPECT_EQ(ProfAppReadString("TableFontColn"), "");
}

TEST_F(SymbolDisplay, SymbolsFollowTheirObjectsAtOnce) {
  const auto on = PdmAutoMigrOverride(true);
  // Settles the drawing first, so that a later difference comes from the deletion.
  ASSERT_TRUE(ShowsItsObjects());
  // The reference of ORDERS to itself takes its column BOSS along.
  const auto orders_columns = [this] {
    std::vector<std::string> codes;
    for (const DictColumn* column : ColumnsOf(Table("ORDERS"))) codes.emplace_back(column->Code());
    return codes;
  };
  Select({ReferencesOf(Model())[1]});
  app.Keys("Delete").TakeMessageBox("Yes");
  // BOSS leaves the table and its symbol at once, though undo may still bring it back.
  EXPECT_THAT(orders_columns(), ElementsAre("NUM", "CUST", "PLACED"));
  EXPECT_TRUE(ShowsItsObjects()) << "ORDERS still shows BOSS before the next command";
  app.Keys("Ctrl+Z");
  EXPECT_THAT(orders_columns(), ElementsAre("NUM", "CUST", "BOSS", "PLACED"));
  EXPECT_TRUE(ShowsItsObjects()) << "ORDERS does not show BOSS again after undo";
  Select({ReferencesOf(Model())[1]});
  app.Keys("Delete").TakeMessageBox("Yes");
  // The next command makes the deletion final.
  app.Menu("Dictionary", "List of Tables").Dialog().Press("Cancel");
  ASSERT_EQ(ModelFindByCode<DictColumn>(Model(), "BOSS"), nullptr);
  EXPECT_TRUE(ShowsItsObjects()) << "ORDERS still shows BOSS";

  const auto list = ContextMenu(Table("CUSTOMER")).Menu("Columns").Dialog();
  // Rows count from zero, so row 1 is NAME. SALES selects C.NAME and has to show the new type too.
  Grid(list).Click(1, "Name");
  list.Control("Data Type").Fill("CHAR(80)");
  list.Press("OK");
  ASSERT_EQ(Column("CUSTOMER.NAME").data_type, "CHAR(80)");
  EXPECT_TRUE(ShowsItsObjects()) << "SALES still shows the former type of NAME";
}

// Without fitting: a fit of all would fit the symbols that the deletion hid as well. Undo gives
// the view back its very size.
TEST_F(SymbolDisplay, AViewLeavesOutADeletedTableAtOnceAndShowsItAgainOnUndo) {
  const DictView& sales = *ViewsOf(Model()).front();
  // A copy, since the symbol's own rectangle may change while the view leaves CUSTOMER out.
  const GeoRect rect = ObjFindSymbol(sales, Model())->rect;
  Select({&Table("CUSTOMER")});
  app.Keys("Delete").TakeMessageBox("Yes");
  EXPECT_TRUE(ShowsItsObjects(AutoSize::kNo)) << "SALES still shows CUSTOMER";
  app.Keys("Ctrl+Z");
  EXPECT_TRUE(ShowsItsObjects(AutoSize::kNo)) << "SALES does not show CUSTOMER again";
  EXPECT_EQ(ObjFindSymbol(sales, Model())->rect, rect);
}

TEST_F(SymbolDisplay, ADeletedTableComesBackWholeAfterADisplaySwitch) {
  Select({&Table("CUSTOMER")});
  app.Keys("Delete").TakeMessageBox("Yes");
  // The switch makes tables wider while CUSTOMER is only hidden, so its symbol must be fitted as
  // well.
  Toggle("Key Indicators");
  app.Keys("Ctrl+Z");
  EXPECT_TRUE(ShowsItsObjects()) << "CUSTOMER comes back cut";
}

TEST_F(SymbolDisplay, MarksKeysAndListsJoins) {
  // CUST takes fk as the child of CUSTOMER.ID and ak from K; the marks keep the order pk, fk, ak.
  EXPECT_EQ(PdmColumnKeyMarks(Column("ORDERS.CUST")), "<pk,fk,ak>");
  EXPECT_EQ(PdmColumnKeyMarks(Column("ORDERS.PLACED")), "<ak>");
  EXPECT_EQ(PdmColumnKeyMarks(Column("CUSTOMER.NAME")), "");
  EXPECT_EQ(PdmRefLabelText(*ReferencesOf(Model())[1]), "NUM = BOSS\r\nCUST = CUST");
}

// What the reference symbols show, in the order of the references.
std::vector<std::string> Labels(const ModelRecord& model) {
  std::vector<std::string> labels;
  for (const DictReference* reference : ReferencesOf(model)) {
    const TextSymbol* label =
        SymAs<LinkObject>(reference->main_symbol.Get())->At(RoutePlace::kMiddle).label.get();
    // A missing label counts as empty text, which keeps the list in step with the references.
    labels.push_back(label ? label->text : "");
  }
  return labels;
}

// A command renews the labels of the references whose joins or columns have changed since the last
// one, whatever made the change, and leaves the others as they are.
TEST_F(SymbolDisplay, ACommandRenewsTheLabelsThatAChangeHasMadeWrong) {
  struct Case {
    const char* change;
    std::function<void(ModelRecord&)> make;
    std::vector<std::string> labels;
  };
  const Case cases[] = {
      {"a child column renamed",
       [](auto& m) { ModelBuilder(m).Column("ORDERS.BOSS").SetCode("CHIEF"); },
       {"ID = CUST", "NUM = CHIEF\r\nCUST = CUST"}},
      {"a parent column renamed",
       [](auto& m) { ModelBuilder(m).Column("CUSTOMER.ID").SetCode("KEY"); },
       {"KEY = CUST", "NUM = BOSS\r\nCUST = CUST"}},
      {"a join destroyed",
       [](auto& m) { ObjDestroy(*JoinsOf(*ReferencesOf(m)[1]).front()); },
       {"ID = CUST", "CUST = CUST"}},
      {"the joins reordered",
       [](auto& m) {
         DictReference& reference = *ReferencesOf(m)[1];
         PtrList<DictJoin> joins = JoinsOf(reference);
         std::ranges::reverse(joins);
         ObjOrderLinks(reference, joins);
       },
       {"ID = CUST", "CUST = CUST\r\nNUM = BOSS"}},
      {"more changes than are listed",
       [](auto& m) {
         DictColumn& name = ModelBuilder(m).Column("CUSTOMER.NAME");
         // The last round, i = 4999, is odd and sets NAME again, so only the renaming of BOSS may
         // show, however many changes came before it.
         for (int i = 0; i < 5000; ++i) name.SetCode(i % 2 ? "NAME" : "N");
         ModelBuilder(m).Column("ORDERS.BOSS").SetCode("CHIEF");
       },
       {"ID = CUST", "NUM = CHIEF\r\nCUST = CUST"}},
  };
  for (const Case& test : cases) {
    NewModel(BuildShop);
    ASSERT_THAT(Labels(Model()), ElementsAre("ID = CUST", "NUM = BOSS\r\nCUST = CUST"));
    // This command takes up whatever building the model has changed; the one after the change then
    // meets only what is tested.
    app.Keys("Ctrl+T");
    test.make(Model());
    app.Keys("Ctrl+T");
    EXPECT_EQ(Labels(Model()), test.labels) << test.change;
  }
  NewModel(BuildShop);
  DictColumn& boss = Column("ORDERS.BOSS");
  app.Keys("Ctrl+T");
  app.Keys("Ctrl+T, Del").TakeMessageBox("Yes");
  // The deleted column still exists for the undo, so boss stays valid and can be renamed.
  boss.SetCode("HEAD");
  app.Keys("Ctrl+Z");
  EXPECT_THAT(Labels(Model()), ElementsAre("ID = CUST", "NUM = HEAD\r\nCUST = CUST"))
      << "a column renamed while it was deleted";
}

TEST_F(SymbolDisplay, ATableFitsItsDisplayedColumnsAlikeAtEveryZoom) {
  const SymObject& symbol = *Table("ORDERS").main_symbol.Get();
  const GeoRect fitted = symbol.rect;
  // Fitting at a small scale must not give another size; hiding PLACED then shows that the fit
  // does take effect.
  app.Menu("View", "Scale", "33 %").Keys("Ctrl+T, Ctrl+J");
  EXPECT_EQ(symbol.rect, fitted);
  Column("ORDERS.PLACED").displayed = false;
  app.Keys("Ctrl+J");
  EXPECT_LT(GeoRectHeight(symbol.rect), GeoRectHeight(fitted));
}

}  // namespace
