/*
 * Drives printing much as a user does: labels go into the diagram, a command opens the print
 * dialog, its controls are set, and the text of each page of the resulting PDF is compared.
 * Print() is the last step of that path and needs a dialog that is still open. The later tests go
 * beneath the dialog, to a print job held across several calls and to the printer choice kept in
 * the settings.
 */
#include "res/diagram/print.h"

#include "diagram/editor/editor_fixture.h"
#include "diagram/print/graphics.h"
#include "diagram/print/job.h"
#include "diagram/print/page_selection.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "support/pdf.h"
#include "ui/frame.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

namespace ids = id::print_graphics;

class Printing : public EditorTest {
 protected:
  TextSymbol& AddLabel(const char* text, GeoPoint at) {
    auto box = SymCreateRectangle({at.x - 6000, at.y - 3000, at.x + 6000, at.y + 3000});
    box->text = text;
    return Add(std::move(box));
  }

  // One box in the middle of each of 2 x 2 pages.
  void AddFourPages() {
    const GeoRect page = editor->view->page;
    const int32_t right = page.x2 - page.x1;
    // Diagram heights grow upward, so this difference is negative and leads to the row of pages
    // below.
    const int32_t down = page.y1 - page.y2;
    TextSymbol& first = AddLabel("One", {0, 0});
    AddLabel("Two", {right, 0});
    AddLabel("Three", {0, down});
    AddLink(first, AddLabel("Four", {right, down}));
  }

  WindowDriver OpenDialog(int command = cmd::kPrintGraphics) {
    Do(command);
    return app.Dialog();
  }

  std::vector<std::string> Print(const WindowDriver& dialog) {
    // Tests print more than once to the same path. Without the deletion, a job that wrote nothing
    // would leave the previous round's pages to be read as its own.
    SysDeleteFile(pdf);
    dialog.Press("OK");
    app.ChooseFile(pdf);
    return PdfPages(pdf);
  }

  Point TopRightPage(const WindowDriver& pages) {
    const Rect client = WinClientRect(pages.window());
    // In a preview of 2 x 2 pages this lies right of the middle and in the upper half: a client
    // area of 300 x 200 gives (200, 50). Three times that height, 150, is the page below.
    return {client.Width() * 2 / 3, client.Height() / 4};
  }

  const std::string pdf = ScratchPath("diagram.pdf");
};

TEST_F(Printing, ProposesAFileNamedForTheDocument) {
  AddLabel("One", {0, 0});
  std::string title;
  app.Run([&] { title = StrNormalizeBlanks(WinText(editor->window)); });
  ASSERT_FALSE(title.empty());
  OpenDialog().Press("OK");
  // Enter accepts the proposed name unchanged, so the file can only be found if the proposal was
  // built from the title, with its commas and blanks turned into underscores.
  app.Keys("Enter");
  EXPECT_THAT(PdfPages(ScratchPath(StrReplaceChars(title, ", ", '_') + ".pdf")),
              ElementsAre("One"));
}

TEST_F(Printing, LeavesOutThePageThatWasClicked) {
  AddFourPages();
  const auto dialog = OpenDialog();
  EXPECT_EQ(dialog.Control(ids::kPageCount).Text(), "4");
  EXPECT_EQ(dialog.Control(ids::kPaper).Text(), "210 x 297 mm, Portrait");
  EXPECT_TRUE(dialog.Control("Corner").IsChecked());
  EXPECT_FALSE(dialog.Control("Frame").IsChecked());
  const auto pages = dialog.Control(ids::kPages);
  pages.Click(TopRightPage(pages));
  EXPECT_TRUE(dialog.Control("Selected").IsChecked());
  dialog.Screenshot("print_graphics");
  EXPECT_THAT(Print(dialog), ElementsAre("One", "Three", "Four"));
  KeepForViewing(pdf);
}

TEST_F(Printing, OrdersTheCopies) {
  AddFourPages();
  for (const bool sorted : {false, true}) {
    const auto dialog = OpenDialog();
    const auto pages = dialog.Control(ids::kPages);
    // The right click takes all pages out of the choice, and each click then puts one back: first
    // "Two", then "Four" beneath it.
    pages.RightClick({1, 1});
    pages.Click(TopRightPage(pages));
    pages.Click({TopRightPage(pages).x, TopRightPage(pages).y * 3});
    dialog.Control(ids::kCopies).Fill("2");
    dialog.Press("Reversed");
    if (sorted) dialog.Press("Sorted");
    // Sorted copies repeat the whole reversed run, Four Two and again Four Two. Otherwise each
    // page is repeated before the next one starts.
    EXPECT_THAT(Print(dialog), sorted ? ElementsAre("Four", "Two", "Four", "Two")
                                      : ElementsAre("Four", "Four", "Two", "Two"));
  }
}

TEST_F(Printing, TilesMeetAtAnyScale) {
  for (const double scale : {1.0, 0.5}) {
    app.Run([&] {
      GobjGroupFreeMembers(Diagram());
      ViewSetPrintScale(*editor->view, scale);
    });
    // Equally far from the border of two pages.
    const int32_t border = editor->view->page.x2;
    AddLabel("Same", {border - 7200, 0});
    AddLabel("Same", {border + 7200, 0});
    ASSERT_THAT(Print(OpenDialog()), ElementsAre("Same", "Same"));
    const PdfWord left = PdfWords(pdf, 1).at(0);
    const PdfWord right = PdfWords(pdf, 2).at(0);
    constexpr double kPageWidthPoints = 181 * 72 / 25.4;
    // The labels are 14400 units apart, which is 144 points at full scale and 72 at half. Adding
    // the page width carries the right word's position into the left page's coordinates, so a gap
    // or overlap between the tiles shows up as a difference.
    EXPECT_NEAR(right.left + kPageWidthPoints - left.left, 2 * 72 * scale, 0.5);
    EXPECT_NEAR(right.top, left.top, 0.3);
  }
}

TEST_F(Printing, PrintsOnlyTheSelection) {
  AddLabel("Other", {0, 0});
  TextSymbol& chosen = AddLabel("Chosen", {0, 9000});
  EXPECT_FALSE(ItemOf(cmd::kPrintSelection).enabled);
  Select({&chosen});
  const auto dialog = OpenDialog(cmd::kPrintSelection);
  EXPECT_TRUE(dialog.Control("Frame").IsChecked());
  EXPECT_THAT(Print(dialog), ElementsAre("Chosen"));
}

TEST_F(Printing, PrintsNothingWithoutAPageOrWithBadCopies) {
  const auto dialog = OpenDialog();
  dialog.Control(ids::kCopies).Fill("0");
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("9999"));
  // The refused count leaves the dialog open, so the same one is corrected here. With no page
  // chosen, OK then closes it without asking for a file.
  dialog.Control(ids::kCopies).Fill("1");
  dialog.Control(ids::kPages).RightClick({1, 1});
  dialog.Press("OK");
  EXPECT_FALSE(app.HasDialog());
}

TEST_F(Printing, GoesToTheChosenFileAndReportsOneThatCannotBeWritten) {
  AddLabel("Filed", {0, 0});
  const auto choose = [&](const std::string& file) {
    const auto dialog = OpenDialog(cmd::kPrinterSetup);
    dialog.Press("To a File");
    dialog.Control("File Name").Fill(file);
    dialog.Press("OK");
  };
  choose("filed");
  OpenDialog().Press("OK");
  EXPECT_THAT(PdfPages(ScratchPath("filed.pdf")), ElementsAre("Filed"));

  choose("missing/filed.pdf");
  OpenDialog().Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("could not be printed"));
}

TEST_F(Printing, ACancelledJobLeavesNoFile) {
  // Declared outside the calls to Run because the job must stay alive between them, while the test
  // closes the progress box and answers its question.
  std::unique_ptr<PrnJob> job;
  app.Run([&] { job = PrnJob::Begin(editor->window, "Document", {.output_file = pdf}); });
  const auto progress = app.Dialog("Printing Document, Please Wait ...");
  app.Run([&] { EXPECT_TRUE(job->EndPage(1)); });
  progress.CloseBox();
  EXPECT_EQ(app.TakeMessageBox("Yes"), "Do you want to cancel printing ?");
  app.Run([&] {
    EXPECT_FALSE(job->EndPage(1));
    EXPECT_FALSE(job->End());
    job.reset();
  });
  EXPECT_FALSE(progress.IsOpen());
  EXPECT_FALSE(SysFileExists(pdf));
}

TEST_F(Printing, ThePageGridFollowsThePaperWhereverThatIsChosen) {
  const int32_t portrait_width = GeoRectWidth(editor->view->page);
  PrinterSetup setup = PrnGetChoice();
  setup.landscape = true;
  ASSERT_TRUE(PrnSetChoice(setup));
  app.Run([] { PrnChooseDialog(FrameGetWindow()); });
  app.Dialog().Press("OK");
  EXPECT_GT(GeoRectWidth(editor->view->page), portrait_width);
}

TEST(PrinterSetting, IsRememberedAndAStaleOneGivesTheDefaultPrinter) {
  ASSERT_TRUE(PrnSetChoice({.paper = "A3", .landscape = true}));
  PrnSaveChoice();
  // Replaces the choice in memory, so that PrnInit can only get A3 landscape back from the saved
  // settings.
  PrnSetChoice({});
  PrnInit();
  EXPECT_EQ(PrnGetMetrics().paper_mm, (Size{420, 297}));
  EXPECT_EQ(PrnRectToDevice().top, PrnMmToDots(8 + 5));

  ProfAppWriteString("Printer", "Long gone,driver,LPT1:");
  PrnInit();
  EXPECT_EQ(PrnGetChoice().name, PrinterDefaultName());
}

}  // namespace
