#include "cdm/to_pdm_command.h"

#include <filesystem>

#include "cdm/cdm_model.h"
#include "cdm/file.h"
#include "cdm/window.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "support/driver.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

std::vector<std::string> ColumnCodes(const ModelRecord& model, std::string_view table) {
  std::vector<std::string> codes;
  for (const DictColumn* column : ColumnsOf(*ModelFindByCode<DictTable>(model, table))) {
    codes.push_back(column->Code());
  }
  return codes;
}

class CdmGenerate : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    CdmBuilder m;
    CdmEntity& customer = m.Entity("CUSTOMER", {"!ID", "NAME"});
    CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
    CdmAssociation& places = m.Association("PLACES");
    m.Link(customer, places, "0n");
    m.Link(order, places, "11");
    m.model.file_path = ScratchPath("shop.mcd");
    ASSERT_TRUE(CdmFileWrite({}, m.model));
    app.Start(m.model.file_path);
    cdm_window = app.Document().window();
    // Opening turns the associations into relationships and leaves the model without a path.
    app.Run([&] {
      ModelRecord& opened = *CdmWindowData(cdm_window)->model;
      opened.file_path = m.model.file_path;
      ASSERT_TRUE(CdmFileWrite({}, opened));
    });
  }

  // From the conceptual window.
  PdmEditor* Generate(bool preserve_modifications = false) {
    app.Run([&] { MdiActivate(cdm_window); });
    app.Menu("Dictionary", "Generate Physical Model ...");
    WindowDriver dialog = app.Dialog(" Generating Physical Data Model ");
    if (dialog.Control("Preserve Modifications").IsChecked() != preserve_modifications) {
      dialog.Press("Preserve Modifications");
    }
    dialog.Press("OK");
    return PdmWindowData(app.Document().window());
  }

  std::string Messages() {
    std::string text;
    app.Run([&] { text = MsgWndGetText(); });
    return text;
  }

  Window cdm_window;
};

TEST_F(CdmGenerate, ARegenerationKeepsAChangeMadeBeforeAnArchive) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  ModelRecord& pdm = *first->model;
  EXPECT_THAT(ColumnCodes(pdm, "ORDERS"), ElementsAre("NUM", "ID"));
  EXPECT_EQ(pdm.file_path, ScratchPath("shop.MPD"));
  EXPECT_THAT(Messages(), HasSubstr("has been generated"));
  app.Run([&] {
    DictColumn* name = DictFindColumn(*ModelFindByCode<DictTable>(pdm, "CUSTOMER"), "NAME");
    name->SetCode("FULL_NAME");
    name->checks.unit = "chars";
    ObjSetModified(*name);
  });
  app.Menu("Interface", "Archive Model").ChooseFile(ScratchPath("shop.apm"));

  PdmEditor* second = Generate(/*preserve_modifications=*/true);
  ASSERT_EQ(second, first) << "the window of the first generation is used again";
  EXPECT_TRUE(std::filesystem::exists(ScratchPath("shop.MPD")));
  EXPECT_THAT(ColumnCodes(*second->model, "CUSTOMER"), ElementsAre("ID", "FULL_NAME"));
  EXPECT_EQ(DictFindColumn(*ModelFindByCode<DictTable>(*second->model, "CUSTOMER"), "FULL_NAME")
                ->checks.unit,
            "chars");
}

TEST_F(CdmGenerate, ATargetThatCannotBeSavedIsLeftWhole) {
  PdmEditor* first = Generate();
  ASSERT_NE(first, nullptr);
  app.Run([&] { DictNewTable(*first->model).SetCode("OWN"); });
  std::filesystem::create_directory(ScratchPath("shop.MPD"));
  app.Run([&] { MdiActivate(cdm_window); });
  app.Menu("Dictionary", "Generate Physical Model ...");
  app.Dialog(" Generating Physical Data Model ").Press("OK");
  while (app.HasMessageBox()) app.TakeMessageBox();
  EXPECT_THAT(Messages(), HasSubstr("could not be generated"));
  EXPECT_NE(ModelFindByCode<DictTable>(*first->model, "OWN"), nullptr);
  EXPECT_EQ(TablesOf(*first->model).size(), 3);
}

}  // namespace
