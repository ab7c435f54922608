/*
 * Exercises the dialogs that turn a description of the options a database offers into option text.
 * The description lists options with their defaults, choices and nested blocks; the dialog matches
 * existing text against it and writes the options in use back on OK. The simple tests pass the
 * text in and out through a fixture member, while others read it from tablespaces, storages and
 * tables in the model. What is offered has to be set before the dialog opens.
 */
#include "res/pdm/dialogs/physical_options.h"

#include "dbms/def/model_dbms.h"
#include "foundation/text.h"
#include "pdm/dialogs/option_dialogs.h"
#include "res/ui/text_editor.h"
#include "support/model_dialog_test.h"

namespace {

namespace ids = id::physical_options;

using testing::ElementsAre;
using testing::HasSubstr;

// Each option line has a name, a place for its value such as %d or %s, and attributes after the
// colon. The braces hold the options that belong to the composite above them. A blank entry in a
// list is skipped, so "A|B| |C" offers A, B and C.
constexpr char kOffered[] =
    "pctfree %d : default=10\r\n"
    "mode %s : list=A|B| |C\r\n"
    "tablespace %s : category=tablespace\r\n"
    "storage : composite=yes, parenthesis=yes, separator=yes\r\n"
    "{\r\ninitial %s : default=10K\r\nnext %s\r\n}";

class OptionDialogs : public ModelDialogTest {
 protected:
  // The lambda keeps a view and not a copy, so the characters must outlive the dialog; kOffered
  // and string literals do.
  WindowDriver OpenOptions(std::string_view offered = kOffered) {
    return Open([=, this](Window w) { return PhysOptDlgOptions(w, {}, m.model, offered, text); });
  }

  void Select(std::string_view option) { app.Dialog().Control(ids::kList).Choose(option); }

  DbmsDef& def = ModelDbmsDef(m.model);
  // Serves as input and output: a test fills it before opening the dialog and reads the result
  // after OK.
  std::string text;
};

TEST_F(OptionDialogs, OptionsAreUsedWithTheirBlocksAndUnknownLinesStay) {
  text = "pctfree 5\r\nnologging";
  const auto dialog = OpenOptions();
  EXPECT_EQ(dialog.Control(ids::kOther).Text(), "nologging");
  Select("mode");
  EXPECT_THAT(dialog.Control(ids::kChoice).Items(), ElementsAre("A", "B", "C"));
  app.Keys("Alt+U");
  Select("next");
  // "next" has no default, so it can't be used until a value is entered.
  EXPECT_FALSE(dialog.Control("Use").IsEnabled());
  const std::string long_value(40, '9');
  dialog.Control(ids::kValue).Fill(long_value);
  app.Keys("Alt+U");
  Select("initial");
  app.Keys("Alt+U");
  dialog.Control(ids::kValue).Fill("20K");
  dialog.Screenshot("options");
  dialog.Press("OK");
  // Lines follow the order of the description, not the order of the clicks: "initial" comes before
  // "next" although it was used later. Using a nested option brings in its storage block, with a
  // comma after every entry but the last. The unknown "nologging" goes to the end.
  EXPECT_THAT(StrLines(text), ElementsAre("pctfree 5", "mode A", "storage", "(", "   initial 20K,",
                                          "   next " + long_value, ")", "nologging"));

  const auto again = OpenOptions();
  Select("storage");
  EXPECT_FALSE(again.Control(ids::kValue).IsVisible());
  EXPECT_FALSE(again.Control(ids::kChoice).IsVisible());
  again.Screenshot("options_novalue");
  // Alt+U on the composite now takes it out of use, and the whole block goes with it.
  app.Keys("Alt+U, Enter");
  EXPECT_THAT(StrLines(text), ElementsAre("pctfree 5", "mode A", "nologging"));
}

TEST_F(OptionDialogs, ATablespaceIsCreatedOnTheWayAndChosen) {
  // The first text is what is offered, the second what a new tablespace starts with. SPARE gets no
  // options of its own and so ends up with "online".
  def.tablespace_options = {"datafile %s\r\nonline", "online"};
  const auto dialog = OpenOptions();
  Select("tablespace");
  dialog.Press(ids::kBrowse);
  const auto list = app.Dialog();
  app.Keys("Down").Type("main space");
  list.Control(ids::kValue).Fill("'main.dbf'");
  // The name "main space" has become MAIN_SPACE, so "Main_Space" in the next row counts as the
  // same name.
  app.Keys("Alt+U, Alt+N").Type("Main_Space").Keys("Down");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("same name (MAIN_SPACE) already exists"));
  app.Type("spare");
  list.Screenshot("tablespaces");
  list.Press("OK");

  EXPECT_THAT(dialog.Control(ids::kChoice).Items(), ElementsAre("MAIN_SPACE", "SPARE"));
  dialog.Screenshot("options_choice");
  dialog.Press("Use");
  dialog.Press("OK");
  EXPECT_EQ(text, "tablespace MAIN_SPACE");
  const auto spaces = ModelListOfClass<DictTablespace>(m.model);
  EXPECT_EQ(spaces[0]->options, "datafile 'main.dbf'\r\nonline");
  EXPECT_EQ(spaces[1]->options, "online");
}

TEST_F(OptionDialogs, ACompositeTakesTheOptionsOfTheStorageThatItNames) {
  DictStorage& large = DictNewStorage(m.model);
  large.SetCode("LARGE");
  large.options = "initial 5M";
  const auto dialog =
      OpenOptions("storage : composite=yes, category=storage\r\n{\r\ninitial %s\r\n}");
  // The typed "large" finds the storage LARGE, and the text then holds that storage's options,
  // "initial 5M", in place of its name.
  dialog.Control(ids::kChoice).Fill("large");
  app.Keys("Alt+U, Alt+V");
  // Blanks are normalized so that the comparison does not depend on line breaks or indentation in
  // the preview.
  EXPECT_EQ(StrNormalizeBlanks(app.Dialog().Control(id::text_preview::kText).Text()),
            "storage initial 5M");
  app.Keys("Escape, Enter");
  EXPECT_THAT(text, HasSubstr("initial 5M"));
}

TEST_F(OptionDialogs, EditingTheOptionsOfAStorageMarksTheModel) {
  def.storage_options.definitions = "initial %s : default=1M";
  const DictStorage& storage = DictNewStorage(m.model);
  Open([this](Window owner) { return PhysOptDlgStorages(owner, m.model); });
  app.Keys("Alt+U").Dialog().Press("OK");
  EXPECT_EQ(storage.options, "initial 1M");
  EXPECT_TRUE(ModelIsModified(m.model));
}

TEST_F(OptionDialogs, ThePageThatWasLeftSurvivesCancel) {
  def.table_options.definitions = kOffered;
  def.primary_key_options.definitions = "using index";
  DictTable& table = m.Table("ORDERS", {});
  const auto dialog = Open([&](Window owner) { return PhysOptDlgOptionsTab(owner, {}, table); });
  // The first Alt+U takes pctfree with its default of 10, and Alt+K turns to the primary key page.
  // That turn stores the table options, so Escape can only drop what the second Alt+U did on the
  // page still open.
  app.Keys("Alt+U, Alt+K, Alt+U");
  EXPECT_THAT(dialog.Control(ids::kList).Items(), ElementsAre("using index"));
  dialog.Screenshot("table_options");
  app.Keys("Escape");
  EXPECT_EQ(table.options, "pctfree 10");
  EXPECT_EQ(table.primary_key_options, "");
  EXPECT_TRUE(ModelIsModified(m.model));
}

}  // namespace
