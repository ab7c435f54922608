/*
 * Opens a document, notes which window has the keyboard, and checks that the same window has it
 * again after each kind of dialog or side window has closed.
 */
#include <QApplication>

#include "platform/color_dialog.h"
#include "platform/file_chooser.h"
#include "platform/printer.h"
#include "platform/window.h"
#include "support/driver.h"

namespace {

// With no window manager, nobody but the program gives the keyboard back to the window below
// one that closes, and the keys that follow would go nowhere.
class KeyboardAfterADialog : public AppTest {
 protected:
  void SetUp() override {
    app.Start(WriteScratch("shop.pdm", ReadBytes(SourcePath("examples/shop.pdm"))));
    document = app.Document().window();
    // Noted once the document is open; every later check compares against it.
    focus = WinFocus();
    ASSERT_TRUE(focus);
  }

  Window document;
  Window focus;
};

TEST_F(KeyboardAfterADialog, ComesBackFromTheWindowSystemsOwnDialogs) {
  const std::pair<const char*, std::function<void()>> dialogs[] = {
      {"open", [&] { FileChooserRun(document, {}); }},
      {"save", [&] { FileChooserRun(document, {.choice = FileChoice::kSave}); }},
      {"colour",
       [&] {
         Color color = kWhite;
         ColorChoose(document, color);
       }},
      {"page setup",
       [&] {
         PrinterSetup setup;
         PrinterSetupDialog(document, setup);
       }},
  };
  for (const auto& [name, run] : dialogs) {
    // Run returns while the dialog is still open, which is why the next line can find it and
    // Escape can be sent to it.
    app.Run(run);
    ASSERT_TRUE(QApplication::activeModalWidget()) << name;
    app.Keys("Escape");
    // Checked before the focus, so that a dialog that ignored Escape is told apart from a lost
    // focus.
    EXPECT_FALSE(QApplication::activeModalWidget()) << name;
    EXPECT_EQ(WinFocus(), focus) << name;
  }
}

TEST_F(KeyboardAfterADialog, ComesBackFromAWindowBesideTheFrameThatCloses) {
  app.Menu("Dictionary", "Display Messages");
  app.Dialog(" Messages ").Press("OK");
  EXPECT_EQ(WinFocus(), focus);
  app.Keys("F1");
  app.Dialog("Help").Press("Close");
  EXPECT_EQ(WinFocus(), focus);
}

}  // namespace
