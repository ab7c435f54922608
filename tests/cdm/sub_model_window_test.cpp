// The windows of conceptual sub-models, built with sub-models.
#include <gmock/gmock.h>

#include <algorithm>

#include "cdm/cdm_model.h"
#include "cdm/file.h"
#include "cdm/placement.h"
#include "cdm/window.h"
#include "diagram/container.h"
#include "foundation/switches.h"
#include "model/file/sub_model_sections.h"
#include "model/sub_model.h"
#include "pdm/window/editor.h"
#include "platform/mdi.h"
#include "support/driver.h"
#include "ui/messages_window.h"

namespace {

using testing::HasSubstr;
using testing::Not;

// Gives the tests two windows on one root model: the conceptual model opened from a file, and its
// sub-model SALES opened through the Dictionary menu. Menu commands act on the active window, so a
// test activates the one it means before it uses a menu.
class SubBuiltCdmSubModelWindow : public AppTest {
 protected:
  // CUSTOMER and PERSON, in the sub-model SALES, are sound; ORDERS, outside it, has no attribute.
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(CfgSubModels());
    // This model serves to write the file. The application reads its own objects from it, which is
    // why the entities are looked up again by code below and these references are not used there.
    CdmBuilder m;
    CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
    CdmEntity& person = m.Entity("PERSON", {"!PID"});
    m.Entity("ORDERS");
    CdmNewRelationship(customer, person).SetCode("BUYS");
    m.model.file_path = ScratchPath("shop.mcd");
    ASSERT_TRUE(CdmFileWrite({}, m.model));
    app.Start(m.model.file_path);
    cdm_window = app.Document().window();
    app.Run([&] {
      ModelRecord& cdm = *CdmWindowData(cdm_window)->model;
      // Opening turned it into relationships and took its path.
      cdm.file_path = m.model.file_path;
      KeptSubModel& kept = SubModelKeep(cdm, CdmNewModel());
      kept.model->SetName("Sales");
      kept.model->SetCode("SALES");
      SubModelCreateDiagram(kept);
      for (const char* code : {"CUSTOMER", "PERSON"}) {
        SubModelAddObject(*kept.model, *ModelFindByCode<CdmEntity>(cdm, code));
      }
      // The entities must be members first, since this brings in the links between members, here
      // BUYS. Symbols are placed last, when the membership is complete.
      SubModelAddLinks(*kept.model);
      CdmPlaceMissingSymbols(*kept.model);
      sales = kept.model.get();
      // The sub-model has just changed the model. With the modified marks cleared on both the
      // objects and the diagram, closing or generating does not stop at a question about saving.
      ModelSetModifiedAll(cdm, false);
      GobjTreeSetFlag(*cdm.diagram.Get(), false);
    });
    app.Menu("Dictionary", "Sub-Models", "Open").Dialog().Press("OK");
    sub_window = app.Document().window();
  }

  void Activate(Window window) {
    app.Run([=] { MdiActivate(window); });
  }

  // Runs the check from the sub-model's window with the scope button named, and returns the text
  // of the message window. The whole model must be the choice proposed, whichever scope is pressed
  // next.
  std::string Check(const char* scope) {
    Activate(sub_window);
    WindowDriver dialog =
        app.Menu("Dictionary", "Check Model ...").Dialog(" Check a Conceptual Data Model ");
    EXPECT_TRUE(dialog.Control("Check the Whole Model").IsChecked());
    dialog.Press(scope);
    dialog.Press("OK");
    std::string text;
    app.Run([&] { text = MsgWndGetText(); });
    return text;
  }

  Window cdm_window;
  Window sub_window;
  // Borrowed from the kept sub-model, and used just to compare addresses.
  ModelRecord* sales = nullptr;
};

TEST_F(SubBuiltCdmSubModelWindow, ShowsTheSubModelAndGoesWithItsRoot) {
  ASSERT_NE(sub_window, cdm_window);
  CdmEditor& editor = *CdmWindowData(sub_window);
  EXPECT_EQ(editor.model.get(), sales);
  // Not to be taken for a physical sub-model of the same name in the Window menu.
  EXPECT_THAT(app.Document().Text(), HasSubstr("CDM Sub-Model Sales"));
  EXPECT_EQ(GobjGroupCount(GedDiagram(editor)), 3) << "two entities and their relationship";
  app.Document().Screenshot("cdm_sub_model_window");
  EXPECT_EQ(std::ranges::count(app.MenuItems({"Dictionary"}), "Sub-Models"), 1)
      << "the windows share one menu bar";

  app.Menu("File", "Close");
  EXPECT_TRUE(WinExists(cdm_window)) << "closing the sub-model's window leaves the model";
  ASSERT_EQ(ModelGetRoot(*CdmWindowData(cdm_window)->model).sub_models.size(), 1u);
  // The sub-model outlived its window, so it can be opened again. This gives the root's window
  // something to take with it when it closes.
  app.Menu("Dictionary", "Sub-Models", "Open").Dialog().Press("OK");
  sub_window = app.Document().window();
  Activate(cdm_window);
  app.Menu("File", "Close");
  EXPECT_FALSE(WinExists(sub_window));
}

TEST_F(SubBuiltCdmSubModelWindow, ChecksTheSubModelAloneOrTheWholeModel) {
  // ORDERS, without an attribute and outside SALES, is what tells the two scopes apart: it must be
  // missing from this text and be the one error of the next.
  const std::string own = Check("Check the Current Sub-Model");
  EXPECT_THAT(own, HasSubstr("The model has no error."));
  EXPECT_THAT(own, Not(HasSubstr("ORDERS")));
  const std::string whole = Check("Check the Whole Model");
  EXPECT_THAT(whole, HasSubstr("\"ORDERS\" has no attribute"));
  EXPECT_THAT(whole, HasSubstr("1 error(s)"));

  Activate(sub_window);
  app.Menu("Dictionary", "Check Model ...")
      .Dialog(" Check a Conceptual Data Model ")
      .Press("Cancel");
  // The message window still holds the text of the previous check, so equal text shows that no new
  // check has run.
  std::string after;
  app.Run([&] { after = MsgWndGetText(); });
  EXPECT_EQ(after, whole) << "cancelled, nothing is checked";
}

TEST_F(SubBuiltCdmSubModelWindow, GeneratesFromTheSubModelAlone) {
  Activate(sub_window);
  app.Menu("Dictionary", "Generate Physical Model ...");
  WindowDriver scope = app.Dialog(" Scope of the Generation ");
  // The choice is enabled because the active window shows a sub-model.
  ASSERT_TRUE(scope.Control("Generate the Current Sub-Model").IsEnabled());
  scope.Press("Generate the Current Sub-Model");
  scope.Press("OK");
  app.Dialog(" Generating Physical Data Model ").Press("OK");

  const PdmEditor* target = PdmWindowData(app.Document().window());
  ASSERT_NE(target, nullptr) << "the whole model, with ORDERS, would not pass the check";
  const ModelRecord& pdm = *target->model;
  EXPECT_NE(ModelFindByCode<DictTable>(pdm, "CUSTOMER"), nullptr);
  EXPECT_NE(ModelFindByCode<DictTable>(pdm, "PERSON"), nullptr);
  EXPECT_EQ(ModelFindByCode<DictTable>(pdm, "ORDERS"), nullptr);
  // The relationship BUYS becomes the one reference between the two tables.
  EXPECT_EQ(ReferencesOf(pdm).size(), 1u);
  EXPECT_EQ(pdm.file_path, ScratchPath("shop.mpd")) << "beside the file of the whole model";
  // The window that asked for the generation remembers the physical window it produced.
  EXPECT_EQ(CdmWindowData(sub_window)->pdm_target, target->window);
}

}  // namespace
