// Domains, business rules, tablespaces and storages, from the menu to the file.
#include "model/business_rules.h"
#include "res/pdm/dialogs/physical_options.h"
#include "support/grid_driver.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;

using DictionaryMenus = ModelWindowTest;

TEST_F(DictionaryMenus, DomainsAndTheirRulesSurviveSaving) {
  NewModel();
  const auto list = app.Menu("Dictionary", "List of Domains").Dialog();
  app.Keys("Down").Type("Status");
  list.Control("Type").Choose("VARCHAR(%n)");
  app.Type("8").Keys("Alt+K").Keys("Down").Type("open").Keys("Tab").Type("Still open");
  app.Keys("Alt+R, Alt+L, Down").Type("Known").Dialog().Press("OK");
  app.Keys("Alt+A, Enter, Alt+S").Type("%COLUMN% <> ''");
  while (app.HasDialog()) app.Dialog().Press("OK");

  const DictDomain& status = *DomainsOf(SaveAndReopen()).at(0);
  EXPECT_EQ(status.data_type, "VARCHAR(8)");
  EXPECT_EQ(status.length, 8);
  EXPECT_EQ(status.checks.values, "open\tStill open");
  ASSERT_THAT(CodesOf(RulesOf(status)), ElementsAre("KNOWN"));
  EXPECT_EQ(RulesOf(status)[0]->server_expression, "%COLUMN% <> ''");
}

TEST_F(DictionaryMenus, ATablespaceAndItsStorageSurviveSaving) {
  NewModel({}, "DB2");
  const auto list = app.Menu("Interface", "Tablespaces").Dialog();
  app.Keys("Down").Type("data").Keys("Tab").Type("All tables");
  list.Control(id::tablespaces::kList).Choose("using stogroup");
  list.Press(id::tablespaces::kBrowse);
  app.Keys("Down").Type("disks").Dialog().Press("OK");
  list.Press("Use");
  list.Screenshot("db2");
  list.Press("OK");

  const ModelRecord& model = SaveAndReopen();
  const DictTablespace& data = *ModelListOfClass<DictTablespace>(model).at(0);
  EXPECT_EQ(data.Code() + ": " + data.label, "DATA: All tables");
  EXPECT_EQ(data.options, "using stogroup DISKS");
  EXPECT_THAT(CodesOf(ModelListOfClass<DictStorage>(model)), ElementsAre("DISKS"));
}

TEST_F(DictionaryMenus, Big) {
  NewModel();
  ModelBuilder m(Model());
  app.Run([&]{ m.Domain("D", "INTEGER");
  for (int t = 0; t < 2000; ++t) { auto& table = DictNewTable(m.model); for (int c = 0; c < 25; ++c) DictNewColumn(table).domain = DomainsOf(m.model)[0]; } });
  auto t0 = std::chrono::steady_clock::now();
  auto lap = [&](const char* w) { auto n = std::chrono::steady_clock::now(); printf("LAP %s %.2f\n", w, std::chrono::duration<double>(n - t0).count()); t0 = n; };
  app.Menu("Dictionary", "List of Business Rules").Keys("Down").Type("r").Keys("Alt+A"); lap("open");
  app.Dialog().Control("Type").Choose("Column"); lap("columns");
  app.Keys("Alt+L"); lap("add all");
  app.Dialog().Press("OK"); app.Dialog().Press("OK"); lap("ok");
  app.Menu("Dictionary", "List of Domains"); lap("domains");
  app.Keys("Alt+R"); lap("ref"); app.Keys("Escape, Alt+T").Type("X"); app.Dialog().Press("OK"); app.TakeMessageBox("Yes"); lap("apply");
}

}  // namespace
