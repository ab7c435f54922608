#include "tools/pb/dialogs.h"

#include <gmock/gmock.h>

#include "dbms/odbc/model_connection.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "pdm/window/editor.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "tools/pb/catalogue_tables.h"
#include "tools/sibling_settings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class PbDialogs : public ModelWindowTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(PbMakeCatalogueTables(database));
    NewModel([](ModelBuilder& m) { m.Table("ORDERS", {"NUM INTEGER pk", "NOTE varchar(20)"}); });
    app.Run([&] {
      ExaLoadNamedFile({}, Model(), "powerbld.exa");
      connected = OdbcConnect(OdbcModelConnection(Model()), database.Login());
    });
    ASSERT_TRUE(connected);
  }

  TestDatabase database{Server::kSqlite};
  bool connected = false;
};

TEST_F(PbDialogs, GenerationSaysThatNoLibraryCanBeHadAndWritesTheCatalogue) {
  ToolGenProfileSetFlag(kToolSectionPowerBuilder, "EdtExport", false);
  bool ran = false;
  app.Run([&] { ran = PbGenAttributes(Editor().window, Model()); });
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Can not load dynamic library"));
  auto dialog = app.Dialog(" PowerBuilder Generation ");
  EXPECT_FALSE(dialog.Control(14010).IsEnabled());
  EXPECT_FALSE(dialog.Control(14011).IsEnabled());
  EXPECT_FALSE(dialog.Control(14002).IsEnabled());  // SQLite has no owners
  EXPECT_TRUE(dialog.Control(14003).IsChecked());
  EXPECT_FALSE(dialog.Control(14007).IsChecked());
  dialog.Press(14001);
  EXPECT_EQ(app.TakeMessageBox(),
            "PowerBuilder Extended Attributes have been successfully generated.");
  EXPECT_FALSE(dialog.IsOpen());
  EXPECT_TRUE(ran);
  EXPECT_THAT(database.Query("select pbc_cnam from pbcatcol order by pbc_cnam"),
              ElementsAre("NOTE", "NUM"));
}

TEST_F(PbDialogs, ReverseEngineeringReadsTheChosenParts) {
  ASSERT_TRUE(database.Run("insert into pbcatfmt values ('money', '#,##0.00', 81, 0)"));
  app.Run([&] { PbRevAttributes(Editor().window, Model()); });
  auto dialog = app.Dialog(" PowerBuilder Reverse Engineering ");
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(),
            "PowerBuilder Extended Attributes have been successfully imported.");
  EXPECT_FALSE(dialog.IsOpen());
  app.Run([&] { EXPECT_TRUE(ExaConstFind(*ExaStoreOf(Model()), "money", "(PB_Format)")); });
}

}  // namespace
