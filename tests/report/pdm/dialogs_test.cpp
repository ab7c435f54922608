// The report's dialogs in the running program.
#include "res/report/dialogs.h"

#include "foundation/settings.h"
#include "platform/ini.h"
#include "report/options.h"
#include "report/pdm/settings.h"
#include "report/report_fixture.h"
#include "report/report_types.h"
#include "res/report/pdm_dialogs.h"
#include "res/ui/text_editor.h"
#include "support/model_window.h"
#include "support/pdf.h"
#include "ui/messages_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

namespace ids = id::pdm_report;

// Tests drive the program by keys and buttons, then look at the effect where it lands: in a
// written file, in the profile pdmrpt.ini, or in the options that RptGetOptions hands out by
// reference. Those options belong to the running program, so a test may also set one directly
// instead of going through a dialog.
class ReportDialogs : public ModelWindowTest {
 protected:
  void SetUp() override {
    NewModel([](ModelBuilder& m) {
      m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
      m.Table("ORDERS", {"NUM INTEGER pk", "CUST INTEGER"});
      m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
    });
  }

  WindowDriver Open() { return app.Keys("Ctrl+E").Dialog(); }

  // Nested calls walk down the dialogs: Open(Open(), ids::kEdit) opens the report dialog with
  // Ctrl+E, then the one behind its button. The button has to bring up a modal dialog, because
  // app.Dialog() fails without one.
  WindowDriver Open(const WindowDriver& owner, int button) {
    owner.Press(button);
    return app.Dialog();
  }

  // Expects a question after Save on every call. A name asks whether to add a new type, an empty
  // name asks whether to delete the current one. The answer is the caption of the button to press:
  // "Yes" adds or deletes, "No" to the first question replaces the current type.
  void SaveAs(const WindowDriver& dialog, const char* type, const char* answer) {
    dialog.Control(ids::kTypes).Fill(type);
    dialog.Press("Save");
    EXPECT_THAT(app.TakeMessageBox(answer), HasSubstr(*type ? "add a new" : "delete the"));
  }

  const ProfSection type_list{"pdmrpt.ini", "Report Types"};
};

TEST_F(ReportDialogs, WritesTheChosenItemsToATextFile) {
  const auto dialog = Open();
  // This press clears the box, which is why "Documentation of" must be missing from the file at
  // the end.
  dialog.Press("Title Page");
  const auto editing = Open(dialog, ids::kEdit);
  const auto formats = editing.Control(id::report_editing::kFormat);
  EXPECT_EQ(formats.Text(), "WORD for WINDOWS (RTF)");
  EXPECT_EQ(formats.Items().size(), 5);
  formats.Choose("Text (ASCII)");
  editing.Press("OK");
  // The name goes in without an extension. The message names out.txt, so the chosen format
  // supplies it.
  app.ChooseFile(ScratchPath("out"));
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("generated in the file " + ScratchPath("out.txt")));
  const std::string text = ReadBytes(ScratchPath("out.txt"));
  EXPECT_THAT(text, HasSubstr("Model Card"));
  EXPECT_THAT(text, Not(HasSubstr("Documentation of")));
}

TEST_F(ReportDialogs, NeverWritesOverTheFileOfAnOpenModel) {
  SaveAndReopen();
  const std::string model_file = ScratchPath("reopened.pdm");
  // The bytes are taken before the attempt and compared after it, because a refusal that comes
  // once the file has been opened for writing would still have ruined the model.
  const std::string before = ReadBytes(model_file);
  Open(Open(), ids::kEdit).Press("OK");
  app.ChooseFile(model_file);
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("holds a model that is open"));
  EXPECT_EQ(ReadBytes(model_file), before);
}

// As the printer named PDF does.
TEST_F(ReportDialogs, ProposesTheModelsNameForTheFile) {
  Open(Open(), ids::kEdit).Press("OK");
  EXPECT_EQ(app.FileDialogName(), Model().Name() + ".rtf");
  // An empty path presses Escape, so the test ends with no file written and no dialog left open.
  app.ChooseFile("");
}

TEST_F(ReportDialogs, PrintsARangeOfPages) {
  const auto printing = Open(Open(), ids::kPrint);
  // Page 1 is the title page, so a range from 2 to 2 must give the Model Card alone. ElementsAre
  // with one matcher also checks that no second page came out.
  printing.Control(id::report_printing::kFrom).Fill("2");
  printing.Control(id::report_printing::kTo).Fill("2");
  printing.Press("OK");
  app.ChooseFile(ScratchPath("out.pdf"));
  EXPECT_THAT(PdfPages(ScratchPath("out.pdf")), ElementsAre(HasSubstr("Model Card")));
}

TEST_F(ReportDialogs, PrintsTheDiagramAndTheCardsOfTheChosenTables) {
  const auto dialog = Open();
  dialog.Press("Graphics");
  const auto card = Open(dialog, ids::kTableOptions);
  const auto selection = Open(card, id::table_card_options::kList);
  selection.Control("Available").Choose("ORDERS");
  selection.Press("Add >>");
  selection.Press("OK");
  // The card's options are cancelled, yet the selection confirmed in the dialog below them stays
  // in force: the printed cards show ORDERS and leave out CUSTOMER.
  card.Press("Cancel");
  Open(dialog, ids::kPrint).Press("OK");
  app.ChooseFile(ScratchPath("chosen.pdf"));
  const std::vector<std::string> pages = PdfPages(ScratchPath("chosen.pdf"));
  // Page 2 holds the diagram, which still shows both tables. The selection narrows the cards, not
  // the picture.
  EXPECT_THAT(pages.at(1), HasSubstr("CUSTOMER"));
  EXPECT_THAT(pages, testing::Contains(HasSubstr("Code : ORDERS")));
  EXPECT_THAT(pages, Not(testing::Contains(HasSubstr("Code : CUSTOMER"))));
  KeepForViewing(ScratchPath("chosen.pdf"));
}

TEST_F(ReportDialogs, ASavedTypeComesBackFromTheFile) {
  auto dialog = Open();
  dialog.Press("Graphics");
  Open(dialog, ids::kGraphicsOptions).Press("Page Per Page");
  app.Dialog().Press("OK");
  // The font is set in the options themselves, and Save must pick it up from there. The profile
  // stores twice the size, so 12 is written as 24 and has to come back as 12 further down.
  RptGetOptions().body_font = {"Times New Roman", 12};
  SaveAs(dialog, "Pictures", "Yes");
  dialog.Press("Default");
  // Saved after Default was pressed, so this type holds no graphics, in contrast to Pictures.
  SaveAs(dialog, "Usual", "Yes");
  dialog.Press("Cancel");
  EXPECT_EQ(ProfReadString({"pdmrpt.ini", "Pictures"}, "RptFont"), "Times New Roman,24");

  IniForgetAll();
  dialog = Open();
  // The type saved last is proposed although the dialog was left with Cancel, so saving a type
  // does not depend on OK. Its graphics are off, hence the disabled button.
  EXPECT_EQ(dialog.Control(ids::kTypes).Text(), "Usual");
  EXPECT_FALSE(dialog.Control(ids::kGraphicsOptions).IsEnabled());
  dialog.Control(ids::kTypes).Choose("Pictures");
  EXPECT_TRUE(dialog.Control("Graphics").IsChecked());
  EXPECT_FALSE(RptGetOptions().graphics_one_page);
  EXPECT_EQ(RptGetOptions().body_font.size, 12);
  dialog.Screenshot("report");
  dialog.Press("OK");
  // OK makes the type chosen in the dialog the one recorded as default, in place of Usual.
  EXPECT_EQ(ProfReadString(type_list, "Default"), "Pictures");
}

TEST_F(ReportDialogs, ReplacesAndDeletesTypes) {
  const auto dialog = Open();
  SaveAs(dialog, "First", "Yes");
  dialog.Press("Graphics");
  SaveAs(dialog, "Second", "Yes");
  // The answer "No" replaces Second by Third instead of adding a third type. The list then reads
  // First, Third, and the section of Second must be gone from the profile, not just its name from
  // the list.
  SaveAs(dialog, "Third", "No");
  EXPECT_THAT(dialog.Control(ids::kTypes).Items(), ElementsAre("First", "Third"));
  EXPECT_EQ(ProfReadString({"pdmrpt.ini", "Second"}, "RptFont"), "");

  // Third is the current type, so the empty name deletes that one. Its numbered entry Type2 has to
  // go as well, or the list section would still name a type without a section.
  SaveAs(dialog, "", "Yes");
  EXPECT_THAT(RptIniTypes(), ElementsAre("First"));
  EXPECT_EQ(ProfReadString(type_list, "Type2"), "");
  // Graphics was switched on after First had been saved, so a cleared box shows that the settings
  // of the deleted type went with it.
  EXPECT_FALSE(dialog.Control("Graphics").IsChecked());
}

TEST_F(ReportDialogs, ADamagedTypeLoadsAsAUsableOne) {
  ProfWriteInt(type_list, "Number", 1);
  ProfWriteString(type_list, "Type1", "Odd");
  // A left margin of 30000 exceeds even the long side of A4, which is 16838 in the same unit. One
  // bad margin brings back the whole default set, and the list mode 7 falls back to name and code.
  // Opening the dialog is enough to load the type.
  ProfWriteInt({"pdmrpt.ini", "Odd"}, "RptLeft", 30000);
  ProfWriteInt({"pdmrpt.ini", "Odd"}, "RptListMode", 7);
  Open();
  EXPECT_EQ(RptGetOptions().page.margins, RptMargins{});
  EXPECT_EQ(RptGetOptions().list_mode, RptListMode::kNameAndCode);
  EXPECT_FALSE(PdmRptGetSettings().table.indexes);
}

TEST_F(ReportDialogs, ParametersConvertLengthsAndRefuseWideMargins) {
  namespace fields = id::report_parameters;
  const auto dialog = Open(Open(), ids::kSetup);
  const auto text = [&](int field) { return dialog.Control(field).Text(); };
  EXPECT_EQ(text(fields::kPaper), "A4");
  dialog.Press("mm");
  dialog.Press("Landscape");
  // Landscape puts the long side of A4 across, so the width reads 297.0 and not 210.0.
  EXPECT_EQ(text(fields::kWidth), "297.0");
  EXPECT_EQ(text(fields::kLeft), "9.0");
  dialog.Screenshot("report_parameters");

  // Text output is measured in characters, so choosing the format switches the unit and converts
  // the fields already on show.
  dialog.Control(fields::kFormat).Choose("Text (ASCII)");
  EXPECT_TRUE(dialog.Control("character").IsChecked());
  EXPECT_EQ(text(fields::kRight), "3");
  // One character is 144 units wide. 200 characters make 28800, more than the 16838 of the turned
  // sheet, so OK is refused and the dialog stays open for another try.
  dialog.Control(fields::kLeft).Fill("200");
  dialog.Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("margins"));
  dialog.Control(fields::kLeft).Fill("5");
  dialog.Press("OK");
  // Left 5 gives 5 * 144 = 720 and right 3 gives 432. The paper is stored already turned, with the
  // long side first.
  EXPECT_EQ(RptGetOptions().page.margins, (RptMargins{720, 432, 480, 480}));
  EXPECT_EQ(RptGetOptions().page.paper, (Size{16838, 11906}));
}

TEST_F(ReportDialogs, InsertsAFieldWhereTheCaretWas) {
  const auto footer = Open(Open(Open(), ids::kSetup), id::report_parameters::kFooter);
  footer.Control(id::report_header::kText).Fill("ab");
  // Puts the caret between a and b. The dialog opened next takes the focus away, and the field
  // must still land at this place.
  app.Keys("Left");
  const auto fields = Open(footer, id::report_header::kInsert);
  // Five steps down lead to the entry that inserts %PAGE%, so the test depends on the order of
  // that list.
  app.Keys("Down, Down, Down, Down, Down");
  fields.Screenshot("report_fields");
  fields.Press("OK");
  footer.Press("OK");
  EXPECT_EQ(RptGetOptions().footer_text, "a%PAGE%b");
}

TEST_F(ReportDialogs, WithoutPageBreaksNoCardBeginsAPage) {
  const auto dialog = Open();
  const auto options = Open(dialog, ids::kOptions);
  options.Press("Page Break");
  EXPECT_FALSE(options.Control("Footer").IsEnabled());
  options.Press("OK");
  EXPECT_FALSE(PdmRptGetSettings().table.page);

  const auto card = Open(dialog, ids::kTableOptions);
  // The general option governs the cards: once page breaks are off, a single card can't ask for
  // one. Its other settings can still be changed, as the check options show.
  EXPECT_FALSE(card.Control("Page Break").IsEnabled());
  card.Press("Column Checks");
  card.Press("OK");
  EXPECT_TRUE(PdmRptGetSettings().table.checks);
}

TEST_F(ReportDialogs, TheMessagesWindowPrintsWithItsFooterWhateverTheLastReportsRange) {
  // Leaves behind a range that starts at page 6. The messages fill two pages, so heeding it would
  // print none of them.
  RptGetOptions().all_pages = false;
  RptGetOptions().from_page = 6;
  app.Run([&] {
    // The percent signs look like the field marks of a footer, such as %PAGE%. The count of 100 at
    // the end proves that they are printed as they stand and that no line is lost between the
    // pages.
    for (int line = 0; line < 100; ++line) MsgWndAppendText(app.Frame().window(), "like 'a%b%'");
  });
  WindowDriver(MsgWndGetHandle()).Press(id::messages::kPrint);
  app.ChooseFile(ScratchPath("messages.pdf"));
  const std::vector<std::string> pages = PdfPages(ScratchPath("messages.pdf"));
  ASSERT_THAT(pages, ElementsAre(testing::EndsWith("Page 1"), testing::EndsWith("Page 2")));
  EXPECT_THAT(pages[1], testing::StartsWith("Messages"));
  EXPECT_EQ(Occurrences(pages[0] + pages[1], "like 'a%b%'"), 100);
  KeepForViewing(ScratchPath("messages.pdf"));
}

}  // namespace
