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
  // The %n in the chosen type stands for the length, so typing 8 right after the choice gives
  // varchar(8).
  list.Control("Type").Choose("varchar(%n)");
  app.Type("8").Keys("Alt+K").Keys("Down").Type("open").Keys("Tab").Type("Still open");
  app.Keys("Alt+R, Alt+L, Down").Type("Known").Dialog().Press("OK");
  // The expression belongs to the rule KNOWN, made on the way from the check parameters. The loop
  // then presses OK on whichever dialog is on top until none is left, so the changes are accepted
  // from the innermost dialog out to the domain list.
  app.Keys("Alt+A, Enter, Alt+S").Type("%COLUMN% <> ''");
  while (app.HasDialog()) app.Dialog().Press("OK");

  // Read from the reopened model, so the type, the values and the rule have all been through the
  // file.
  const DictDomain& status = *DomainsOf(SaveAndReopen()).at(0);
  EXPECT_EQ(status.data_type, "varchar(8)");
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
  // Opens the list of storages from within the option. The new DISKS becomes the option's value,
  // but the option enters the text only when "Use" is pressed.
  list.Press(id::tablespaces::kBrowse);
  app.Keys("Down").Type("disks").Dialog().Press("OK");
  list.Press("Use");
  list.Screenshot("db2");
  list.Press("OK");

  const ModelRecord& model = SaveAndReopen();
  const DictTablespace& data = *ModelListOfClass<DictTablespace>(model).at(0);
  EXPECT_EQ(data.Code() + ": " + data.label, "DATA: All tables");
  EXPECT_EQ(data.options, "using stogroup DISKS");
  // The storage is an object of its own in the model and is saved beside the tablespace that names
  // it.
  EXPECT_THAT(CodesOf(ModelListOfClass<DictStorage>(model)), ElementsAre("DISKS"));
}

}  // namespace
