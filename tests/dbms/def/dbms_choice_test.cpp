/*
 * Drives the dialog for generating a physical model as a user would and checks what it shows, what
 * it refuses and what it hands back. The fixture opens the dialog in the running application and
 * returns a driver for its window. The result and the parameters reach the fixture's members when
 * the dialog function returns, so they are read after OK or Cancel.
 */
#include "dbms/def/dbms_choice.h"

#include "dbms/def/def_list.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "res/dbms/def/dbms_choice.h"
#include "support/driver.h"
#include "ui/dialog.h"

namespace {

namespace ids = id::generate_pdm;

using testing::HasSubstr;

class GeneratePdm : public AppTest {
 protected:
  WindowDriver Open(bool of_sub_model) {
    // The flag is captured by value because the modal call is still running after Open has
    // returned.
    app.Run([this, of_sub_model] {
      accepted = GenPdmDialog(app.Frame().window(), of_sub_model, params);
    });
    return app.Dialog();
  }

  GenPdmParams params{.model_file = "shop.pdm"};
  bool accepted = false;
};

TEST_F(GeneratePdm, OffersTheLastDbmsAndRefusesATooLargeThreshold) {
  CfgSwitches().sub_models = true;
  CfgSwitches().synonyms = false;
  ProfAppWriteString(def_key::kLastChosen, DbmsDefPathOf("MARIADB.DEF"));
  app.Start();
  auto dialog = Open(/*of_sub_model=*/false);
  EXPECT_EQ(dialog.Control(ids::kDbms).Text(), "MariaDB");
  EXPECT_EQ(dialog.Control(ids::kFile).Text(), "shop.pdm");
  EXPECT_FALSE(dialog.Control(ids::kPreserveSynonyms).IsVisible());
  EXPECT_FALSE(dialog.Control(ids::kGenerateSubModels).IsEnabled());

  // The graphics box depends on this one: it is greyed while modifications are not preserved and
  // comes back unticked, so it needs a press of its own.
  dialog.Press(ids::kPreserveModifications);
  EXPECT_FALSE(dialog.Control(ids::kPreserveGraphics).IsEnabled());
  dialog.Press(ids::kPreserveModifications);
  EXPECT_FALSE(dialog.Control(ids::kPreserveGraphics).IsChecked());
  dialog.Press(ids::kPreserveGraphics);

  dialog.Control(ids::kDbms).Choose("PostgreSQL");
  dialog.Control(ids::kTablePrefix).Fill("T_");
  // Pasted, since typing stops at eight digits.
  app.Run([&] { DlgSetText(dialog.window(), ids::kIndexThreshold, "100000000"); });
  dialog.Press("OK");
  // 100000000 is one above the upper limit. The refusal leaves the dialog open, and the same
  // window then takes 5000.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("between 0 and 99999999"));
  dialog.Control(ids::kIndexThreshold).Fill("5000");
  dialog.Press(ids::kDisplayWarnings);
  dialog.Press("OK");

  ASSERT_TRUE(accepted);
  EXPECT_EQ(params.def_path, DbmsDefPathOf("POSTGRES.DEF"));
  EXPECT_EQ(ProfAppReadString(def_key::kLastChosen), params.def_path);
  EXPECT_EQ(params.table_prefix, "T_");
  EXPECT_EQ(params.index_threshold, 5000);
  EXPECT_TRUE(params.preserve_modifications && params.preserve_graphics);
  EXPECT_FALSE(params.generate_sub_models || params.display_warnings);
  // The default passed here is true, so a setting that was never stored would fail the test.
  EXPECT_FALSE(ProfAppReadYesNo("ShowWarning", true));

  dialog = Open(/*of_sub_model=*/true);
  EXPECT_FALSE(dialog.Control(ids::kDisplayWarnings).IsChecked());
  dialog.Press(ids::kGenerateSubModels);
  dialog.Press("Cancel");
  EXPECT_FALSE(accepted);
  // The box was pressed before Cancel, so the dialog must not write to the caller's parameters
  // until it is accepted.
  EXPECT_FALSE(params.generate_sub_models);
}

}  // namespace
