/*
 * Runs the reverse-engineering command as a user would, through menus, dialogs and the file
 * chooser, then inspects the model, the message window and the progress dialog. A test either
 * begins at the empty frame or calls NewShop first, picks a DBMS and hands over a generated
 * script. Reading into an open model that has a table of the same code brings up a merge question,
 * and a test has to answer it before it can look at the result. The progress dialog stays after a
 * reading until its OK is pressed.
 */
#include <random>

#include "diagram/editor/editor.h"
#include "diagram/symbol.h"
#include "diagram/view/view.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "pdm/symbols/box.h"
#include "platform/dialog.h"
#include "platform/window.h"
#include "res/dbms/rev/progress.h"
#include "support/diagram_clashes.h"
#include "support/files.h"
#include "support/large_schema.h"
#include "support/model_window.h"
#include "ui/frame.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

constexpr char kProgressTitle[] = "Reverse Engineering a Database Creation Script";
constexpr char kSuccess[] = "successfully reverse-engineered";

// The size that the contents of a table's symbol ask for, and the size that it has.
GeoSize FittedSize(const DictTable& table) {
  // The table must already be drawn, since the symbol is dereferenced unchecked. Measuring goes
  // through the symbol's own class and leaves the stored rectangle out, so the result is
  // independent of the size that the command has set.
  const SymObject& symbol = *table.main_symbol.Get();
  DrawContext measuring = PdmSymMeasuringContext();
  const GeoRect fitted = GeoRectNormalize(*symbol.sym_class.methods.measure(measuring, symbol));
  return {GeoRectWidth(fitted), GeoRectHeight(fitted)};
}

// Normalized in the same way as in FittedSize, so the two sizes can be compared for equality
// whichever corner of the rectangle comes first.
GeoSize SizeOf(const DictTable& table) {
  const GeoRect rect = GeoRectNormalize(table.main_symbol.Get()->rect);
  return {GeoRectWidth(rect), GeoRectHeight(rect)};
}

class ReverseCommand : public ModelWindowTest {
 protected:
  // The generated script has a table t00001 too, so reading it into this model needs a merge. The
  // column OWN shows afterwards whether the table is still the user's.
  void NewShop() {
    NewModel([](ModelBuilder& m) { m.Table("t00001", {"OWN integer pk"}); });
  }

  // Written anew for each test, because the test framework constructs a fixture object per test.
  const std::string script = WriteScratch("big.sql", LargeSchemaScript(30));
};

TEST_F(ReverseCommand, MakesADrawnModelFromTheEmptyFrame) {
  app.Start();
  auto options = app.Menu("File", "Reverse Engineering").Dialog();
  // No model is open yet, so there is no choice between reading into it and opening another
  // window.
  EXPECT_FALSE(options.Control("New Window").IsEnabled());
  options.Control("Database Name").Choose("PostgreSQL");
  options.Screenshot("reverse_options");
  options.Press("OK");
  app.ChooseFile(script);

  EXPECT_EQ(Model().dbms_name, "PostgreSQL");
  EXPECT_EQ(TablesOf(Model()).size(), 30u);
  // A main symbol on both a table and a reference shows that the model was drawn and not just
  // filled; at(0) throws if no reference was read.
  EXPECT_TRUE(Table("t00029").main_symbol && ReferencesOf(Model()).at(0)->main_symbol);
  EXPECT_TRUE(ModelIsChanged(Model()));
  EXPECT_THAT(MsgWndGetText(), HasSubstr(kSuccess));
  // The remembered directory has to be a prefix of the script's path. The default "none" is no
  // such prefix, so a setting that was never written fails here.
  EXPECT_THAT(script, testing::StartsWith(ProfAppReadString(dir_key::kReverse, "none")));
  app.Frame().Screenshot("reverse_model");
  app.Dialog(kProgressTitle).Screenshot("reverse_progress");
  app.Dialog(kProgressTitle).Press("OK");
}

// Tables of twenty columns, each referring to one or two earlier ones: a tree with cross
// references, whose levels are taller than a page.
class ReversePlacement : public ReverseCommand, public testing::WithParamInterface<int> {};

TEST_P(ReversePlacement, PutsTheTablesApartAndEachOnAPage) {
  app.Start();
  auto options = app.Menu("File", "Reverse Engineering").Dialog();
  options.Control("Database Name").Choose("PostgreSQL");
  options.Press("OK");
  app.ChooseFile(WriteScratch("placed.sql", LargeSchemaScript(GetParam())));
  app.Dialog(kProgressTitle).Press("OK");
  const GobjContainer& diagram = *Model().diagram.Get();
  EXPECT_THAT(DiagramClashes(diagram, diagram.editor->view->page, LabelsOnSymbols::kClash),
              testing::IsEmpty());
}

// The parameter is the number of tables in the script, so the placement is checked for a small and
// a larger tree.
INSTANTIATE_TEST_SUITE_P(ReverseCommand, ReversePlacement, testing::Values(16, 60));

// The shop's script as generated for SQLite: its references' labels keep off the tables.
TEST_F(ReverseCommand, PlacesTheShopsTablesClearOfTheLabelsOfTheirReferences) {
  app.Start();
  auto options = app.Menu("File", "Reverse Engineering").Dialog();
  options.Control("Database Name").Choose("SQLite");
  options.Press("OK");
  app.ChooseFile(
      WriteScratch("shop.sql", ReadBytes(SourcePath("tests/fixtures/scripts/shop_sqlite.sql"))));
  app.Dialog(kProgressTitle).Press("OK");
  const GobjContainer& diagram = *Model().diagram.Get();
  EXPECT_THAT(DiagramClashes(diagram, diagram.editor->view->page, LabelsOnSymbols::kClash),
              testing::IsEmpty());
}

TEST_F(ReverseCommand, AnotherDbmsProposesANewWindowAndLeavesTheModelAlone) {
  NewShop();
  const ModelRecord& first = Model();
  auto options = app.Menu("File", "Reverse Engineering").Dialog();
  options.Control("Database Name").Choose("MariaDB");
  EXPECT_TRUE(options.Control("New Window").IsChecked());
  // Unticking the box puts the DBMS back to that of the open model, SQLite. MariaDB therefore has
  // to be chosen a second time before OK.
  options.Press("New Window");
  EXPECT_EQ(options.Control("Database Name").Text(), "SQLite");
  options.Control("Database Name").Choose("MariaDB");
  options.Press("OK");
  app.ChooseFile(script);

  EXPECT_EQ(Model().dbms_name, "MariaDB");
  EXPECT_EQ(TablesOf(Model()).size(), 30u);
  // Model() now yields the model of the new window, while the reference taken before the command
  // still denotes the first one.
  EXPECT_THAT(CodesOf(TablesOf(first)), ElementsAre("t00001"));
}

TEST_F(ReverseCommand, NeitherAMissingFileNorRandomBytesNorACancelledMergeIsASuccess) {
  NewShop();
  app.Menu("File", "Reverse Engineering").Dialog().Press("OK");
  app.ChooseFile(ScratchPath("missing.sql"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("missing.sql"));

  // The fixed seed gives the same 1,048,576 bytes on every run, so a failure can be repeated.
  std::mt19937 random(40);
  std::string noise(1 << 20, '\0');
  for (char& byte : noise) byte = static_cast<char>(random());
  const std::string noise_path = WriteScratch("noise.sql", noise);
  app.Menu("File", "Reverse Engineering").Dialog().Press("OK");
  app.ChooseFile(noise_path);
  EXPECT_THAT(MsgWndGetText(), AllOf(HasSubstr("Nothing has been read: \"" + noise_path + "\""),
                                     Not(HasSubstr(kSuccess))));
  EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("t00001"));
  app.Dialog(kProgressTitle).Press("OK");

  app.Menu("File", "Reverse Engineering").Dialog().Press("OK");
  // The dialog that follows the file chooser is the merge question about t00001; cancelling it
  // must leave the column OWN in place.
  app.ChooseFile(script).Dialog().Press("Cancel");
  EXPECT_THAT(CodesOf(ColumnsOf(Table("t00001"))), ElementsAre("OWN"));
  EXPECT_THAT(MsgWndGetText(), Not(HasSubstr(kSuccess)));
  EXPECT_TRUE(app.Dialog(kProgressTitle).Control("OK").IsEnabled());
}

TEST_F(ReverseCommand, FitsTheSymbolsThatItAddsAndThoseOfTheTablesThatItReplaces) {
  NewShop();
  const GeoSize own = SizeOf(Table("t00001"));
  app.Menu("File", "Reverse Engineering").Dialog().Press("OK");
  app.ChooseFile(script).Dialog().Press("Yes To All");
  app.Dialog(kProgressTitle).Press("OK");
  // Thirty and not thirty-one: the script's t00001 replaces the shop's table instead of joining
  // it.
  ASSERT_EQ(TablesOf(Model()).size(), 30u);
  for (const DictTable* table : TablesOf(Model())) {
    EXPECT_EQ(SizeOf(*table), FittedSize(*table)) << table->Code();
  }
  // The replaced table had a single column, so its symbol must have grown with the new ones.
  EXPECT_GT(SizeOf(Table("t00001")).height, own.height);
}

TEST_F(ReverseCommand, TheDriverLeadsToAConnectionAndIsRemembered) {
  NewShop();
  const auto options = app.Keys("Ctrl+A").Dialog();
  options.Press("Using an ODBC Driver");
  options.Press("OK");
  EXPECT_TRUE(app.Dialog().Control("Data Source Name").IsVisible());
  app.Dialog().Press("Cancel");
  // The choice of the driver is kept although the connection dialog was cancelled.
  EXPECT_TRUE(app.Keys("Ctrl+A").Dialog().Control("Using an ODBC Driver").IsChecked());
  app.Dialog().Press("Cancel");
}

// Acts once, in the middle of a reading, as soon as the progress dialog shows a line number.
struct Interruption : WindowProc {
  explicit Interruption(std::function<void()> action) : action(std::move(action)) {}

  void OnCreate() override { WinSetTimer(window, 1, /*milliseconds=*/1); }

  void OnTimer(int timer) override {
    if (StrToLong(DlgGetText(MsgWndGetHandle(), id::rev_script_progress::kCount)) == 0) return;
    // Stopped before the action, so that no further tick can repeat it while the action is still
    // under way.
    WinKillTimer(window, timer);
    action();
  }

  std::function<void()> action;
};

TEST_F(ReverseCommand, CancelOrEscapeEndsTheReadingOfAScriptAndLeavesTheModelAlone) {
  // Large enough for the reading to be still going on when the timer first sees a line number.
  const std::string large = WriteScratch("large.sql", LargeSchemaScript(2000));
  NewShop();
  const std::function<void()> interrupts[] = {
      DriverHoldEscape, [] { DlgSendCommand(MsgWndGetHandle(), id::kCancel); }};
  for (const auto& interrupt : interrupts) {
    app.Menu("File", "Reverse Engineering").Dialog().Press("OK");
    app.Run([&] {
      // The window has to exist before the file is chosen, since choosing it starts the reading
      // that is to be interrupted.
      WinCreate({.parent = FrameGetWindow(), .visible = false},
                std::make_shared<Interruption>(interrupt));
    });
    app.ChooseFile(large);
    EXPECT_TRUE(app.Dialog(kProgressTitle).Control("Cancel").IsEnabled());
    app.Dialog(kProgressTitle).Screenshot("reverse_abort");
    EXPECT_THAT(app.TakeMessageBox("Yes"),
                HasSubstr("Do you really want to abort the reverse engineering of the script"));
    EXPECT_THAT(MsgWndGetText(), testing::EndsWith("large.sql\" has been aborted."));
    // Both rounds use the same model, so the second one also relies on the first having changed
    // nothing.
    EXPECT_THAT(CodesOf(TablesOf(Model())), ElementsAre("t00001"));
    app.Dialog(kProgressTitle).Press("OK");
  }
}

}  // namespace
