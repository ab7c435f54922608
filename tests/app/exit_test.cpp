#include "model/model.h"
#include "platform/mdi.h"
#include "platform/system.h"
#include "support/model_window.h"
#include "ui/frame.h"

namespace {

using testing::HasSubstr;
using testing::SizeIs;

using Exit = ModelWindowTest;

// Each changed model asks; the window in front asks first, and Cancel keeps it and all the others.
TEST_F(Exit, StopsAtTheFirstModelThatIsKeptAndEndsWhenNoneIs) {
  ModelRecord& first = NewModel([](ModelBuilder& m) { m.Table("FIRST", {"ID INTEGER pk"}); });
  ModelRecord& second = NewModel([](ModelBuilder& m) { m.Table("SECOND", {"ID INTEGER pk"}); });
  app.Run([&] {
    ModelSetModified(first);
    ModelSetModified(second);
  });

  app.Menu("File", "Exit");
  EXPECT_THAT(app.TakeMessageBox("Cancel"), HasSubstr("has been changed"));
  EXPECT_THAT(MdiChildren(MdiGetClient()), SizeIs(2));
  EXPECT_EQ(&Model(), &second);

  app.Menu("File", "Exit");
  app.TakeMessageBox("No");
  app.TakeMessageBox("No");
  EXPECT_FALSE(app.IsRunning());
}

// The end of the desktop session closes the windows as Exit does, but never under a dialog that is
// still open: the dialog would go on with a model that is gone.
TEST_F(Exit, TheSessionEndsOnlyOutsideADialogAndAsksAsExitDoes) {
  ModelRecord& model = NewModel([](ModelBuilder& m) { m.Table("FIRST", {"ID INTEGER pk"}); });
  app.Run([&] { ModelSetModified(model); });
  bool may_end = true;
  app.Menu("Dictionary", "List of Tables");
  app.Run([&] { may_end = SysSessionMayEnd(); });
  EXPECT_FALSE(may_end);
  EXPECT_FALSE(app.HasMessageBox());
  app.Dialog().Press("Cancel");
  EXPECT_THAT(MdiChildren(MdiGetClient()), SizeIs(1));

  app.Run([&] { may_end = SysSessionMayEnd(); });
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("has been changed"));
  EXPECT_TRUE(may_end);
  EXPECT_THAT(MdiChildren(MdiGetClient()), SizeIs(0));
}

}  // namespace
