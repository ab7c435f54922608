/*
 * Drives the preference, printing scale and font dialogs as a user would and checks what reaches
 * the parameter list, the symbol classes, the stored settings and the symbols. The symbol dialog
 * works on a list that the fixture fills, and its changes reach the classes only when the list is
 * applied. Dialogs are opened through app.Run, or by a command, and the test goes on while they
 * are open, so app.Dialog() has to be asked again whenever one opens or closes.
 */
#include "diagram/editor/preferences.h"

#include "diagram/editor/edit.h"
#include "diagram/editor/editor_fixture.h"
#include "diagram/symbol_class.h"
#include "diagram/view/font_dialog.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/controls.h"
#include "res/diagram/font_dialog.h"
#include "res/diagram/preferences.h"
#include "res/diagram/symbols.h"

namespace {

using testing::HasSubstr;
namespace params = id::symbol_parameters;

// Supplies a list with a rectangle entry at index 0, which has one font, and a line entry at index
// 1, which has none. The tests rely on that order.
class DisplayPreferences : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    SymClass& rectangle = *SymFindClass(SymClassId::kRectangle);
    // The default and built-in sizes differ, so a test can tell which of them a dialog shows.
    rectangle.default_width = rectangle.default_height = 4000;
    rectangle.builtin_width = rectangle.builtin_height = 3000;
    GedParamListAddClass(list, SymClassId::kRectangle, str::kTitleProject,
                         {{str::kTitleAuthor, FontGetDefaultText()}});
    GedParamListAddClass(list, SymClassId::kLine, str::kTitleModel, {});
  }

  // Leaves two dialogs open, the preferences and the symbol parameters above them, and returns the
  // inner one. The caller has to end both, the inner one first.
  WindowDriver OpenSymbolParameters() {
    app.Run([&] { GedPrefsDialog(editor->window, list); });
    app.Dialog().Press("Symbols");
    return app.Dialog();
  }

  GedParamList list;
};

TEST_F(DisplayPreferences, ChecksSizesAndStoresWhatWasAccepted) {
  const WindowDriver dialog = OpenSymbolParameters();
  dialog.Screenshot("symbol_parameters");
  dialog.Control("Width").Fill("100");
  // Leaving a class checks its sizes first. 100 is too small, so the message names the limit, and
  // the dialog stays on the rectangle with the typed text for correction.
  dialog.Control(params::kClasses).Choose("Model");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("720"));
  EXPECT_EQ(dialog.Control("Width").Text(), "100");
  dialog.Control("Width").Fill("5000");
  dialog.Press("Modify");
  app.Dialog().Press("Bold");
  app.Dialog().Press("OK");
  EXPECT_THAT(dialog.Control(params::kFontDescription).Text(), HasSubstr("Bold"));
  dialog.Control(params::kClasses).Choose("Model");
  // The line entry has no width to set.
  EXPECT_FALSE(dialog.Control(params::kWidth).IsEnabled());
  dialog.Press("OK");
  // The inner dialog has ended, so app.Dialog() now finds the outer one.
  app.Dialog().Press("Confirm Delete");
  app.Dialog().Press("OK");

  EXPECT_TRUE(list[0].fonts[0].Changed());
  EXPECT_FALSE(GedGetConfirmDelete());
  GedParamListApply(list);
  EXPECT_EQ(SymFindClass(SymClassId::kRectangle)->default_width, 5000);
  // The fallback of 0 shows that 5000 was really written to the settings.
  EXPECT_EQ(ProfAppReadInt("RectangleWidth", 0), 5000);
}

TEST_F(DisplayPreferences, TheOuterCancelTakesBackEverything) {
  const WindowDriver dialog = OpenSymbolParameters();
  // Default brings back the built-in 3000, not the class default of 4000.
  dialog.Press("Default");
  EXPECT_EQ(dialog.Control("Height").Text(), "3000");
  // The inner OK puts the new sizes into the list, and the outer Cancel must still restore the
  // initial look.
  dialog.Press("OK");
  app.Dialog().Press("Cancel");
  EXPECT_EQ(list[0].look, list[0].initial);
}

TEST_F(DisplayPreferences, ChangedColorsReachTheChosenSymbols) {
  constexpr Color kRed = 0xFF0000;
  TextSymbol& chosen = AddBox({200, 100, 300, 150});
  TextSymbol& other = AddBox({400, 100, 500, 150});
  Select({&chosen});
  list[0].look.back = kRed;
  // The scopes widen from row to row because the colors carry over. If all symbols came first,
  // both boxes would be red already and the white expected in the other rows would fail.
  const std::tuple<const char*, Color, Color> kCases[] = {{"New Symbols", kWhite, kWhite},
                                                          {"Selected Symbols", kRed, kWhite},
                                                          {"All Symbols", kRed, kRed}};
  for (const auto& [scope, of_chosen, of_other] : kCases) {
    app.Run([&] { GedApplyClassDefaults(*editor, list); });
    app.Dialog().Press(scope);
    app.Dialog().Press("OK");
    EXPECT_EQ(chosen.brush.color, of_chosen);
    EXPECT_EQ(other.brush.color, of_other);
  }
}

TEST_F(DisplayPreferences, ThePrintingScaleIsTypedOrFitted) {
  ViewData& view = *editor->view;
  // Read before the first change of scale, because the page covers less of the model as the scale
  // grows.
  const int32_t page_width = GeoRectWidth(view.page);
  Do(cmd::kPrintingScale);
  app.Dialog().Control("Scale").Fill("10");
  app.Dialog().Press("OK");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("500"));
  // The refused 10 has left the dialog open for another try. The field takes percent, so 250
  // becomes a scale of 2.5.
  app.Dialog().Control("Scale").Fill("250");
  app.Dialog().Press("OK");
  EXPECT_EQ(view.print_scale, 2.5);

  const auto fit = [&] {
    Do(cmd::kPrintingScale);
    app.Dialog().Press("Print on One Page");
    app.Dialog().Press("OK");
  };
  // The box is two pages wide at the starting scale, and the fit fills 95 percent of the page:
  // 0.95 / 2 = 0.475.
  TextSymbol& box = Add(SymCreateRectangle({0, 0, 2 * page_width, 5000}));
  fit();
  EXPECT_NEAR(view.print_scale, 0.475, 0.001);
  EXPECT_TRUE(GeoRectContains(view.page, box.rect));
  box.rect.x2 += 10 * page_width;
  // The rectangle was written directly, without a function that moves the symbol, so the index has
  // to be told of the change.
  GobjIndexTouch(box);
  fit();
  // At 12 page widths the fit would need 0.95 / 12, about 0.08. The scale stops at its lower limit
  // of 0.2 and the user is told.
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("too small"));
  EXPECT_EQ(view.print_scale, 0.2);
}

TEST_F(DisplayPreferences, TheFontDialogKeepsNormalApartAndNeedsASize) {
  const FontSpec initial{"A Face Not Installed", 10, {FontStyle::kBold, FontStyle::kItalic}};
  TextSymbol& text = Add(GobjTextCreate({0, 0, 5000, 2000}, "Words", FontGet(initial), {}));
  Select({&text});
  Do(cmd::kFonts);
  const WindowDriver dialog = app.Dialog();
  EXPECT_TRUE(dialog.Control("Italic").IsChecked());
  dialog.Press("Normal");
  EXPECT_FALSE(dialog.Control("Italic").IsChecked());
  dialog.Press("Underline");
  EXPECT_FALSE(dialog.Control("Normal").IsChecked());
  dialog.Control(id::font_choice::kSize).Fill("0");
  // A size of 0 does not end the dialog, so the same driver can go on to choose 24.
  dialog.Press("OK");
  dialog.Control(id::font_choice::kSizes).Choose("24");
  dialog.Screenshot("font_dialog");
  dialog.Press("OK");
  // The face is kept although the dialog could not find it installed, and only Underline is left
  // of the styles.
  EXPECT_EQ(FontGetSpec(text.font), (FontSpec{initial.face, 24, FontStyle::kUnderline}));
}

// A box without a font of its own leaves the choice to the texts that have one.
TEST_F(DisplayPreferences, TheFontDialogOffersTheFontThatTheSelectedTextsShare) {
  const FontSpec bold{"A Face Not Installed", 14, FontStyle::kBold};
  TextSymbol& text = Add(GobjTextCreate({0, 0, 5000, 2000}, "Words", FontGet(bold), {}));
  TextSymbol& box = Add(SymCreateRectangle({6000, 0, 9000, 2000}));
  // Reports the size and boldness that the dialog starts with for a selection, then cancels so
  // that no font changes between the calls.
  const auto offered = [&](const std::vector<SymObject*>& selected) {
    Select(selected);
    Do(cmd::kFonts);
    const WindowDriver dialog = app.Dialog();
    const std::string size = dialog.Control(id::font_choice::kSize).Text();
    const bool is_bold = dialog.Control("Bold").IsChecked();
    dialog.Press("Cancel");
    return std::pair{size, is_bold};
  };
  EXPECT_EQ(offered({&text, &box}), std::pair(std::string("14"), true));

  TextSymbol& other = Add(GobjTextCreate({0, 3000, 5000, 5000}, "More", FontGet({"Other", 9}), {}));
  // Two texts with different fonts share none, so the dialog starts as if no font were given: on
  // the first size of the list, or an empty field if there are no sizes, and not bold.
  const std::string first_size = FontGetSizes().empty() ? "" : StrFromLong(FontGetSizes().front());
  EXPECT_EQ(offered({&text, &box, &other}), std::pair(first_size, false));
}

TEST_F(DisplayPreferences, TheFontDialogStartsOnTheFirstFaceAndKeepsTheSizeAcrossFaces) {
  std::optional<FontSpec> chosen;
  // Tells when FontRunDialog has returned. Until then chosen is still empty, even though OK has
  // been pressed.
  bool ended = false;
  app.Run([&] {
    chosen = FontRunDialog(editor->window, {});
    ended = true;
  });
  const WindowDriver dialog = app.Dialog();
  const WindowDriver faces = dialog.Control(id::font_choice::kFaces);
  const WindowDriver sizes = dialog.Control(id::font_choice::kSizes);
  const auto current = [&](const WindowDriver& list) {
    int index = kNoIndex;
    app.Run([&] { index = ItemsCurrent(list.window()); });
    return index;
  };
  EXPECT_EQ(current(faces), 0);
  EXPECT_EQ(current(sizes), 0);
  EXPECT_EQ(dialog.Control(id::font_choice::kSize).Text(), sizes.Items().front());
  EXPECT_TRUE(dialog.Control("Normal").IsChecked());

  dialog.Control(id::font_choice::kSize).Fill("24");
  // Needs at least two faces on the machine, since at() throws otherwise.
  const std::string other = faces.Items().at(1);
  faces.Choose(other);
  // An assertion that ends the test here, because the next line uses the value as an index.
  ASSERT_NE(current(sizes), kNoIndex);
  EXPECT_EQ(sizes.Items()[current(sizes)], "24");
  dialog.Press("OK");
  app.WaitUntil([&] { return ended; });
  EXPECT_EQ(chosen, (FontSpec{other, 24, FontStyle::kNormal}));
}

}  // namespace
