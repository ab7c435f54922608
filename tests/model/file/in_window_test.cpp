// What model files do with a window: its dialogs, its view and the clipboard.
#include <gmock/gmock.h>
#include <sys/resource.h>

#include <csignal>

#include "diagram/editor/edit.h"
#include "diagram/editor/editor_fixture.h"
#include "model/file/drawn_model.h"
#include "model/file/model_file.h"
#include "model/file/object_clipboard.h"
#include "platform/files.h"
#include "support/files.h"
#include "ui/clipboard.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class ModelFileInWindow : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    app.Run([&] {
      m = std::make_unique<DrawnModel>();
      m->model.dbms_name = "SQLite";
      m->model.def_file = "SQLITE.DEF";
      GedSetDiagram(*editor, m->diagram.get());
      SymSelect(nullptr, m->Draw(m->Table("CUSTOMER", {"ID pk"})));
    });
  }

  // The editor goes back to its own diagram first, as it would otherwise still show the one that
  // m.reset() destroys.
  void TearDown() override {
    app.Run([&] {
      GedSetDiagram(*editor, editor->own_diagram.get());
      m.reset();
    });
    EditorTest::TearDown();
  }

  std::unique_ptr<DrawnModel> m;
};

TEST_F(ModelFileInWindow, SaveAsksForANameUntilItMayWriteAndKeepsThePrintScale) {
  const std::string taken = WriteScratch("taken.pdm", "old");
  bool done = false;
  app.Run([&] {
    ViewSetPrintScale(*editor->view, 0.75);
    done = ModelFileSave(editor->window, m->model);
  });
  app.ChooseFile(taken);
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("already exists"));
  // No extension is given here; the file opened below is free.pdm.
  app.ChooseFile(ScratchPath("free"));
  EXPECT_TRUE(done);
  EXPECT_EQ(ReadBytes(taken), "old");

  app.Run([&] {
    // Detaches the editor before the assignment destroys the old model with its diagram.
    GedSetDiagram(*editor, nullptr);
    m = std::make_unique<DrawnModel>();
    GedSetDiagram(*editor, m->diagram.get());
    // Set to another scale, so that 0.75 can only come from the file.
    ViewSetPrintScale(*editor->view, 1);
    done = ModelFileOpen(editor->window, m->model);
  });
  app.ChooseFile("free.pdm");
  EXPECT_TRUE(done);
  EXPECT_EQ(m->model.file_path, ScratchPath("free.pdm"));
  EXPECT_DOUBLE_EQ(editor->view->print_scale, 0.75);
}

TEST_F(ModelFileInWindow, ASaveAsThatFailsLeavesTheDirectoryAndTheModelsName) {
  ASSERT_TRUE(SysMakeDirectory("elsewhere"));
  const std::string before = SysCurrentDirectory();
  // A write past the file size limit raises SIGXFSZ, which ends the process unless it is ignored;
  // ignored, the write just fails.
  std::signal(SIGXFSZ, SIG_IGN);
  rlimit usual{};
  getrlimit(RLIMIT_FSIZE, &usual);
  // Only the soft limit drops to 200 bytes. The hard one stays, so the old limit can be put back.
  const rlimit small{200, usual.rlim_max};
  // Starts as true, so that the false below must come from the save.
  bool done = true;
  app.Run([&] {
    setrlimit(RLIMIT_FSIZE, &small);
    done = ModelFileSaveAs(editor->window, m->model);
  });
  app.ChooseFile(ScratchPath("elsewhere/shop.pdm"));
  app.TakeMessageBox();
  app.Run([&] { setrlimit(RLIMIT_FSIZE, &usual); });
  EXPECT_FALSE(done);
  EXPECT_EQ(SysCurrentDirectory(), before);
  EXPECT_EQ(m->model.file_path, "");
}

TEST_F(ModelFileInWindow, CutLeavesObjectsAndAPictureAndPasteKnowsBothNames) {
  app.Run([&] {
    GedSetConfirmDelete(false);
    EXPECT_TRUE(ObjClipCopy(*editor, ObjClipAction::kCut));
    EXPECT_TRUE(TablesOf(m->model).empty());
    EXPECT_TRUE(ClipHasFormat());
    EXPECT_TRUE(ObjClipPaste(*editor));
    // Puts the same bytes on the clipboard under the second format name for the next paste to
    // find.
    ClipSetData(kObjClipFormatAlt, ClipGetData(kObjClipFormat).value());
    EXPECT_TRUE(ObjClipPaste(*editor));
  });
  // The cut freed the code, so the first paste gets CUSTOMER back; the second finds it taken and
  // becomes CUSTOMER2.
  EXPECT_THAT(CodesOf(TablesOf(m->model)), ElementsAre("CUSTOMER", "CUSTOMER2"));
  EXPECT_THAT(Selected(), ElementsAre(m->Table("CUSTOMER2").main_symbol.Get()));
}

}  // namespace
