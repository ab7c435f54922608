/*
 * Runs the list of sub-models and the dialog that chooses among them, with the keyboard and
 * buttons. The list dialog makes, destroys and opens sub-models through a set of callbacks; those
 * of the fixture keep the records alive and log what was destroyed or opened. A test edits the
 * grid, closes the dialog, and then compares the log and the records.
 */
#include "model/dialogs/sub_model_dialogs.h"

#include "model/sub_model.h"
#include "support/model_dialog_test.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class SubModelDialogs : public ModelDialogTest {
 protected:
  SubModelDialogs() { Create("SALES"); }

  // Records are kept in order of creation: owned[0] is SALES from the constructor, and owned[1] is
  // the next one that a test or the dialog makes.
  ModelRecord* Create(std::string_view code) {
    ModelRecord& made = *owned.emplace_back(ModelCreate(ObjClass::kModel));
    made.SetName(code);
    made.SetCode(code);
    SubModelAttach(m.model, made);
    return &made;
  }

  WindowDriver OpenList(ModelRecord& from) {
    return Open([this, &from](Window owner) { return SubModelListDialog(owner, from, actions); });
  }

  std::vector<std::unique_ptr<ModelRecord>> owned;
  std::vector<std::string> log;
  SubModelActions actions{
      .create = [this](ModelRecord&) { return Create(""); },
      .destroy =
          [this](ModelRecord& gone) {
            log.push_back("destroy " + gone.Code());
            // Detaching leaves the record in owned, so it can still be read after the dialog has
            // destroyed it.
            SubModelDetach(gone);
          },
      .open_window = [this](ModelRecord& opened) { log.push_back("open " + opened.Code()); },
  };
};

TEST_F(SubModelDialogs, OpenStoresTheListAndDeletesTheCallingModelLast) {
  const auto dialog = OpenList(*owned[0]);
  // The new row's name differs from SALES only in case, and the attempt to leave the row brings up
  // the message.
  app.Keys("Down").Type("sales").Keys("Down");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("A sub-model of same name (sales)"));
  app.Type("Stock").Keys("Tab").Type("stock").Keys("Alt+V").Type("2.1").Keys("Alt+P");
  dialog.Screenshot("sub_models");
  Grid(dialog).Click(0, "Name");
  dialog.Press("Delete");
  // With SALES deleted, Open acts on STOCK. SALES is also the model that the dialog was called
  // from, so it must go after the opening.
  dialog.Press("Open");

  EXPECT_THAT(log, ElementsAre("open STOCK", "destroy SALES"));
  EXPECT_EQ(owned[1]->version, "2.1");
  EXPECT_EQ(owned[1]->access, 1);
}

TEST_F(SubModelDialogs, ShowTheProjectAndModelAndGiveANewOneTheAuthor) {
  m.model.project_name = "Shop";
  m.model.project_code = "SHP";
  m.model.SetName("Whole");
  m.model.SetCode("");
  m.model.author = "Ann";
  const auto dialog = OpenList(m.model);
  EXPECT_EQ(dialog.Control(300).Text(), "Shop  (SHP)");
  EXPECT_EQ(dialog.Control(301).Text(), "Whole  ()");
  app.Keys("Down").Type("Stock").Keys("Up");
  EXPECT_EQ(Grid(dialog).Cell(1, "Author"), "Ann");
  dialog.Press("OK");
  EXPECT_EQ(owned[1]->author, "Ann");
}

TEST_F(SubModelDialogs, CancelDeletesOnlyTheNewOnes) {
  const auto dialog = OpenList(m.model);
  app.Keys("Down").Type("Stock").Keys("Up");
  dialog.Press("Delete");
  dialog.Press("Cancel");
  app.TakeMessageBox("Yes");
  // The deletion of SALES is undone along with the creation of Stock.
  EXPECT_THAT(CodesOf(m.model.sub_models), ElementsAre("SALES"));
}

TEST_F(SubModelDialogs, TheChoiceOffersTheRootAndLeavesTheSourceOut) {
  Create("STOCK");
  m.model.SetName("Whole");
  PtrList<ModelRecord> chosen;
  const auto dialog = Open([&](Window owner) {
    // The lambda fills chosen when the dialog returns, so it is declared before the dialog and
    // read after Enter.
    chosen = DictSubModelListDialog(owner, m.model, {.with_root = true, .left_out = &*owned[0]});
    return true;
  });
  EXPECT_EQ(dialog.Text(), "List of Sub-Models");
  app.Keys("Down, Enter");
  EXPECT_THAT(chosen, ElementsAre(&m.model));
}

}  // namespace
