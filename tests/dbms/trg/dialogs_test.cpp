/*
 * Drives the dialogs for trigger templates, template items, triggers, procedures and generation as
 * a user would, then checks the model, its trigger store or the script written. Each test builds
 * its model with NewModel before it opens a dialog from a menu. A dialog opened from another is
 * reached through app.Dialog(), so the order of presses and closings decides which window a line
 * speaks to. The last test also runs the generated triggers on a database server.
 */
#include "res/dbms/trg/dialogs.h"

#include <map>

#include "dbms/def/def_file.h"
#include "dbms/trg/trigger_generation.h"
#include "foundation/scope.h"
#include "res/dbms/trg/generation.h"
#include "res/pdm/query/sql_editor.h"
#include "support/grid_driver.h"
#include "support/model_window.h"
#include "support/servers.h"
#include "ui/messages_window.h"
#include "ui/text_editor.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Not;
using testing::SizeIs;

namespace editor = id::trigger_editor;
namespace params = id::trigger_parameters;

constexpr int kRows = id::trigger_templates::kRows;

class TriggerDialogs : public ModelWindowTest {
 protected:
  WindowDriver Open(const char* item) {
    return app.Menu("Dictionary", "Triggers and Procedures", item).Dialog();
  }

  // The directory is set to the scratch folder, which is where the generated script is read from
  // afterwards.
  WindowDriver OpenParameters() {
    const auto dialog = app.Menu("Interface", "Generate Triggers and Procedures").Dialog();
    dialog.Control("Directory").Fill(ScratchPath(""));
    return dialog;
  }

  // Returns the preview's title, a line break and its text, so that one expectation can span both.
  // Both are read before the preview is closed, and closing it lets the caller go on with the
  // dialog beneath.
  std::string TakePreview() {
    const auto preview = app.Dialog();
    const std::string text = preview.Text() + '\n' + preview.Control(editor::kText).Text();
    preview.Press("Close");
    return text;
  }

  // Looks the item up in the current model at each call, so it also serves after SaveAndReopen.
  // The name must be one that the store holds, because the result is dereferenced unchecked.
  TrgItem& Item(std::string_view name) { return *TrgItemFind(ModelTrgStore(Model()), name); }

  // Null when the table has no trigger of its own for that item, which the tests use as a yes or
  // no.
  const TrgTableTrigger* OwnTrigger(std::string_view table, std::string_view item) {
    return TrgTableTriggerFind(ModelTrgStore(Model()), item, Table(table));
  }
};

TEST_F(TriggerDialogs, ATemplateIsKeptForAllModelsOrForThisOne) {
  NewModel(BuildSales);
  auto dialog = Open("Trigger Templates");
  dialog.Screenshot("templates");
  EXPECT_THAT(dialog.Control(kRows).Items(),
              ElementsAre("InsertTrigger", "UpdateTrigger", "DeleteTrigger"));
  dialog.Press("Preview");
  EXPECT_THAT(TakePreview(), HasSubstr(".FOREACH_PARENT"));

  // A row with an empty name cannot be left. The message appears and the choice of DeleteTrigger
  // does not take effect, so the edits that follow still go to InsertTrigger.
  dialog.Control("Name").Fill("");
  dialog.Control(kRows).Choose("DeleteTrigger");
  EXPECT_EQ(app.TakeMessageBox(), "Value must be entered.");
  dialog.Control("Name").Fill("new_%TABLE%");
  dialog.Control("Definition").Fill("for all");
  // What was typed before this choice belongs to all models, and what is typed after it to this
  // model alone. The text shown does not change by switching.
  dialog.Control("Apply To").Choose("Current Model");
  EXPECT_EQ(dialog.Control("Definition").Text(), "for all");
  // Edits wait in the dialog until OK, so the model is still unmodified here.
  EXPECT_FALSE(ModelIsModified(Model()));
  dialog.Control("Definition").Fill("for this");
  dialog.Press("OK");
  EXPECT_TRUE(ModelIsModified(Model()));

  SaveAndReopen();
  EXPECT_EQ(Item("InsertTrigger").model_text, "for this");
  // The definition file is read again from disk, which shows that the text for all models was
  // written there and not just held in memory.
  const DbmsDef read = DbmsDefRead({}, ModelDbmsDef(Model()).path).value();
  EXPECT_EQ(TrgItemCurrentTextByName(read.triggers, "InsertTrigger"), "for all");
  EXPECT_EQ(TrgItemCurrentTextByName(read.triggers, "InsertTriggerName"), "new_%TABLE%");

  dialog = Open("Trigger Templates");
  dialog.Press("Default");
  app.Menu("Set Default Value");
  EXPECT_EQ(dialog.Control("Name").Text(), "ti_%TABLE%");
  EXPECT_FALSE(TrgItemIsCustomised(Item("InsertTrigger")));
}

TEST_F(TriggerDialogs, ItemsAreListedWhereTheyFitAndKeptAsRowsAreLeft) {
  NewModel(BuildSales);
  auto dialog = Open("Trigger Template Items");
  dialog.Screenshot("items");
  EXPECT_THAT(dialog.Control(kRows).Items(), SizeIs(20));
  dialog.Control("Definition").Fill("kept");
  // Leaving a row stores its text at once, so "kept" outlives the Cancel below. "dropped" is still
  // in the row being edited when Cancel comes and is lost.
  dialog.Control(kRows).Choose("UpdateChildParentExist");
  dialog.Control("Definition").Fill("dropped");
  dialog.Press("Cancel");
  EXPECT_EQ(Item("InsertChildParentExist").custom_text, "kept");
  EXPECT_FALSE(Item("UpdateChildParentExist").custom_text);

  // Opened from a template, the same dialog names that template in its title and lists just the
  // four items that go with it, instead of 20.
  Open("Trigger Templates").Press("Items");
  EXPECT_EQ(app.Dialog().Text(), "Trigger Template Items for \"InsertTrigger\"");
  EXPECT_THAT(app.Dialog().Control(kRows).Items(),
              ElementsAre("InsertChildParentExist", "DeclInsertChildParentExist", "UseErrorMsgText",
                          "UseErrorMsgTable"));
}

TEST_F(TriggerDialogs, TheEditorInsertsMacrosAndItemsAndEditsAnItem) {
  NewModel(BuildSales);
  const auto templates = Open("Trigger Templates");
  templates.Press("Zoom");
  const auto dialog = app.Dialog();
  const auto categories = dialog.Control(editor::kCategories);
  EXPECT_THAT(categories.Items(),
              ElementsAre("Variables", "Macros", "Template Items", "Functions", "Operators"));
  categories.Choose("Macros");
  dialog.Control(editor::kValues).Choose(".JOIN()");
  dialog.Screenshot("editor");
  // Empties the text first, so that the preview further down holds nothing but what Add puts in.
  dialog.Control(editor::kText).Fill("");
  dialog.Press("Add");
  // Starts a new line, so the item added later stands on a line of its own, as the "\r\n" in the
  // expected texts shows.
  app.Keys("Enter");

  categories.Choose("Template Items");
  dialog.Control(editor::kValues).Choose("UseErrorMsgText");
  dialog.Press("Edit");
  app.Dialog().Control(editor::kText).Fill("fail");
  {
    // Stands in for the font chooser, so that no window opens and waits for an answer. The former
    // hook is put back when the block ends.
    const ScopedValue<decltype(g_text_ed_hooks.choose_font)> chosen(
        g_text_ed_hooks.choose_font, [](Window, const FontSpec&) -> std::optional<FontSpec> {
          return FontSpec{"DejaVu Serif", 11, FontStyle::kNormal};
        });
    app.Dialog().Press("Font");
  }
  app.Dialog().Press("OK");
  // The inner editor's OK stores the item while the outer editor is still open. The font chosen in
  // the inner one reaches the outer one as well.
  EXPECT_EQ(Item("UseErrorMsgText").custom_text, "fail");
  EXPECT_EQ(dialog.Control(editor::kText).FontFace(), "DejaVu Serif");
  dialog.Press("Add");
  // The item goes in by name, as ".UseErrorMsgText". The preview expands it to "fail", while the
  // text handed back to the template keeps the name.
  app.Menu("Add Template Item Name");
  dialog.Press("Preview");
  EXPECT_THAT(TakePreview(),
              HasSubstr("\"InsertTrigger\" Preview\n.JOIN(\"\", \"\", \"\", \"\")\r\nfail"));
  dialog.Press("OK");
  EXPECT_THAT(templates.Control("Definition").Text(), HasSubstr("\r\n.UseErrorMsgText"));
}

TEST_F(TriggerDialogs, ATablesOwnTriggerIsSavedAndCanBeGivenUp) {
  NewModel(BuildSales, "PostgreSQL");
  auto dialog = Open("List of Triggers");
  dialog.Press("All Tables");
  EXPECT_THAT(dialog.Control(kRows).Items(), SizeIs(36));
  dialog.Control(kRows).Choose("pu_ORDERS");
  dialog.Screenshot("list");
  // Sorting moves the rows but keeps the chosen trigger, so the name read next is still that of
  // pu_ORDERS.
  dialog.Press(id::trigger_list::kSortByType);
  EXPECT_EQ(dialog.Control("Default Trigger Name").Text(), "pu_ORDERS");
  dialog.Press("Preview");
  EXPECT_THAT(
      TakePreview(),
      HasSubstr(
          "UpdateProc \"pu_ORDERS\" of Table \"ORDERS\" Preview\ncreate function pu_ORDERS()"));
  // Listing, sorting and previewing leave the model untouched.
  EXPECT_FALSE(ModelIsModified(Model()));

  // The variable is stored unexpanded: after the model is reopened, the definition still reads
  // "mine on %TABLE%".
  dialog.Control("Definition").Fill("mine on %TABLE%");
  dialog.Press("Replace");
  dialog.Press("Always");
  dialog.Press("OK");
  EXPECT_TRUE(ModelIsModified(Model()));
  SaveAndReopen();
  ASSERT_TRUE(OwnTrigger("ORDERS", "UpdateProc"));
  EXPECT_TRUE(OwnTrigger("ORDERS", "UpdateProc")->always);

  // Opened from a table, the list is tied to that table, so it cannot be widened to all of them.
  dialog = ContextMenu(Table("ORDERS")).Menu("Triggers").Dialog();
  EXPECT_FALSE(dialog.Control("All Tables").IsEnabled());
  dialog.Press("User-Defined Triggers");
  EXPECT_THAT(dialog.Control(kRows).Items(), ElementsAre("pu_ORDERS"));
  EXPECT_EQ(dialog.Control("Definition").Text(), "mine on %TABLE%");
  dialog.Press("Restore");
  // The dialog is still open, so Restore has removed the table's own trigger from the store
  // without waiting for OK.
  EXPECT_FALSE(OwnTrigger("ORDERS", "UpdateProc"));
  dialog.Press("User-Defined Triggers");
  EXPECT_FALSE(dialog.Control("Replace").IsEnabled());
}

TEST_F(TriggerDialogs, RowsKeepTheirNumbersWhenSortedAndZoomNamesTheDefaultTrigger) {
  NewModel(BuildSales, "PostgreSQL");
  const auto dialog = Open("List of Triggers");
  dialog.Press("All Tables");
  const auto rows = dialog.Control(kRows);
  // Maps the second and third cells of each row to the number in its first. Comparing two such
  // maps ignores the order of the rows and shows whether a row changed its number.
  const auto numbers = [&] {
    std::map<std::string, std::string> number_of;
    for (int i = 0; i < std::ssize(rows.Items()); ++i) {
      const std::vector<std::string> cells = rows.Cells(i);
      number_of[cells[1] + ' ' + cells[2]] = cells[0];
    }
    return number_of;
  };
  const auto by_trigger = numbers();
  // 36 keys for 36 rows means that no two rows share a key, so the comparison below covers every
  // row.
  ASSERT_EQ(by_trigger.size(), 36u);
  const auto in_order = [&] {
    for (int i = 0; i < std::ssize(rows.Items()); ++i) {
      if (rows.Cells(i)[0] != std::to_string(i + 1)) return false;
    }
    return true;
  };
  // Without this the test would prove little: the numbers must not simply count the rows from 1 in
  // the order shown.
  EXPECT_FALSE(in_order());
  dialog.Press(id::trigger_list::kSortByType);
  EXPECT_EQ(numbers(), by_trigger);
  dialog.Press(id::trigger_list::kSortByTrigger);

  rows.Choose("pu_ORDERS");
  dialog.Control("User-Defined Trigger").Fill("mine");
  dialog.Press("Zoom");
  // The title keeps the default name pu_ORDERS, although the trigger has just been given the name
  // "mine".
  EXPECT_EQ(app.Dialog().Text(), "UpdateProc \"pu_ORDERS\" of Table \"ORDERS\" Definition");
  app.Dialog().Press("Cancel");
  dialog.Press("Cancel");
}

// Cut to the length of a name, those of the two tables would be one.
TEST_F(TriggerDialogs, TheListNamesTriggersAsTheScriptDoes) {
  NewModel(
      [](ModelBuilder& m) {
        m.Table("ARCHIVE", {"ID integer pk"});
        // Each code has 30 characters, so "pi_" makes it 33. Cut to 30, both names would end in
        // "A2", and the second therefore becomes "A3". In the same way the final "_" of the other
        // pair becomes "2".
        for (const char* code :
             {"CUSTOMER_ORDER_LINE_ITEM_A2025", "CUSTOMER_ORDER_LINE_ITEM_A2026"}) {
          m.Table(code, {"ID integer pk", "UP integer fk"});
          m.Reference("ARCHIVE", code, {"ID=UP"});
        }
      },
      "PostgreSQL");
  const auto dialog = Open("List of Triggers");
  dialog.Press("All Tables");
  const auto rows = dialog.Control(kRows);
  EXPECT_THAT(rows.Items(),
              IsSupersetOf({"1_ti_customer_order_line_item_", "1_ti_customer_order_line_item2",
                            "pi_CUSTOMER_ORDER_LINE_ITEM_A2", "pi_CUSTOMER_ORDER_LINE_ITEM_A3"}));
  rows.Choose("1_ti_customer_order_line_item2");
  dialog.Screenshot("list of long names");
  dialog.Press("Preview");
  // The statement must name the second trigger, its own table and the second function together,
  // since a mix-up of the shortened names would attach the trigger to the wrong function.
  EXPECT_THAT(TakePreview(), HasSubstr("create trigger \"1_ti_customer_order_line_item2\" after "
                                       "insert on CUSTOMER_ORDER_LINE_ITEM_A2026\r\n"
                                       "   for each row execute function "
                                       "pi_CUSTOMER_ORDER_LINE_ITEM_A3()"));
  dialog.Press("Cancel");
}

TEST_F(TriggerDialogs, ATemplateChangedFromTheListMakesNoTriggerUserDefined) {
  NewModel(BuildSales);
  const auto dialog = Open("List of Triggers");
  dialog.Control(kRows).Choose("ti_AGENT");
  dialog.Press("Templates");
  app.Dialog().Control("Definition").Fill("changed");
  app.Dialog().Press("OK");
  // The row follows the changed template at once. That new text must not be taken for an edit of
  // the trigger itself, which the empty list of table triggers at the end confirms.
  EXPECT_EQ(dialog.Control("Definition").Text(), "changed");

  dialog.Press(id::trigger_list::kTable);
  EXPECT_FALSE(app.Dialog().Control("Trigger").IsEnabled());
  app.Dialog().Press("Cancel");
  dialog.Press("OK");
  EXPECT_THAT(TrgTableTriggers(ModelTrgStore(Model())), IsEmpty());
}

TEST_F(TriggerDialogs, AProcedureStartsFromTheTemplateOfItsKind) {
  NewModel({}, "PostgreSQL");
  auto dialog = Open("List of Procedures");
  dialog.Press("New");
  // Fills two rows of the grid. The second is the current one afterwards, so Function applies to
  // Zero alone and Tidy keeps the procedure template.
  app.Type("Tidy").Keys("Down").Type("Zero").Keys("Enter");
  dialog.Press("Function");
  EXPECT_THAT(dialog.Control("Definition").Text(), HasSubstr("create function %FUNC%"));
  dialog.Press("Zoom");
  EXPECT_THAT(app.Dialog().Text(), HasSubstr("\"ZERO\" definition"));
  app.Dialog().Control(editor::kText).Fill("my zero");
  app.Dialog().Press("OK");
  dialog.Screenshot("procedures");
  dialog.Press("OK");
  const auto procedures = ModelListOfClass<DictProcedure>(Model());
  ASSERT_THAT(CodesOf(procedures), ElementsAre("TIDY", "ZERO"));
  EXPECT_THAT(procedures[0]->text, HasSubstr("create procedure %PROC%"));
  EXPECT_TRUE(procedures[1]->is_function);

  dialog = Open("List of Procedures");
  // Rows count from 0, so this is Zero.
  Grid(dialog).Click(1, "Name");
  dialog.Control("Definition").Fill("spoilt");
  dialog.Press("Default");
  // Goes back to the saved text "my zero", not to the template's.
  app.Menu("Restore Original Value");
  dialog.Press("Function");
  EXPECT_THAT(app.TakeMessageBox("Yes"), HasSubstr("a function to a procedure"));
  // Turning the function into a procedure keeps a text that the user wrote.
  EXPECT_EQ(dialog.Control("Definition").Text(), "my zero");
  dialog.Press("New");
  app.Type("Third").Keys("Up");
  dialog.Press("Cancel");
  // Cancel asks first, and the answer drops both the third row and the change of kind. The model
  // still has two procedures, and Zero is still a function.
  app.TakeMessageBox("Yes");
  EXPECT_THAT(ModelListOfClass<DictProcedure>(Model()), SizeIs(2));
  EXPECT_TRUE(procedures[1]->is_function);
}

TEST_F(TriggerDialogs, TheParametersDecideWhatTheScriptHolds) {
  NewModel(BuildSales);
  const auto dialog = OpenParameters();
  dialog.Screenshot("parameters");
  EXPECT_FALSE(dialog.Control("Create Procedure").IsEnabled());
  dialog.Press(params::kDeleteOptions);
  for (const char* box : {"Delete Restrict", "Delete Cascade", "Delete Set Null"})
    app.Dialog().Press(box);
  app.Dialog().Press("OK");
  // With its three actions switched off, nothing is left to do on delete, so the box clears
  // itself.
  EXPECT_FALSE(dialog.Control("For Delete").IsChecked());
  dialog.Press(params::kUpdateOptions);
  app.Dialog().Press("Update Cascade");
  app.Dialog().Press("OK");

  dialog.Press("User-Defined");
  dialog.Press(params::kErrorMessages);
  app.Dialog().Control("Table Name").Fill("msg");
  app.Dialog().Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Code must be entered !");
  // A table without a code is refused, and the dialog is then given up. The options still say
  // standard errors after generation, although User-Defined was pressed.
  app.Dialog().Press("Cancel");

  dialog.Press("Generate Script");
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("Generation successful."));
  EXPECT_THAT(MsgWndGetText(), HasSubstr("generated in the file \"cretrg.sql\""));
  EXPECT_TRUE(ModelGenOptions(Model()).standard_errors);
  const std::string script = ReadBytes(ScratchPath("cretrg.sql"));
  // Switching off the cascade takes out the statements that update LINE, but the update triggers
  // themselves remain.
  EXPECT_THAT(script, HasSubstr("after update on ITEM"));
  EXPECT_THAT(script, Not(HasSubstr("after delete")));
  EXPECT_THAT(script, Not(HasSubstr("update LINE")));
}

// Adds the server as a parameter to the dialog fixture, so that the same steps can run against
// more than one DBMS.
class CreateTriggersOnServer : public TriggerDialogs, public testing::WithParamInterface<Server> {};
ON_EACH_SERVER(CreateTriggersOnServer);

TEST_P(CreateTriggersOnServer, RunsTheScriptThroughTheConnection) {
  const TestDatabase database(GetParam());
  NewModel([](ModelBuilder& m) {
    // The definition has to match the server, because the script is run there as generated.
    UseDefinition(m.model, DefinitionFileOf(GetParam()));
    m.Table("CLIENT", {"ID integer pk"});
    m.Table("ORDERS", {"CLIENT integer fk"});
    m.Reference("CLIENT", "ORDERS", {"ID=CLIENT"}).delete_rule = RefRule::kCascade;
  });
  // The tables are made by hand without a foreign key. The server itself therefore has no reason
  // to delete an order with its client, and only the generated trigger can do it.
  ASSERT_TRUE(database.Run(
      "create table CLIENT (ID integer primary key); create table ORDERS (CLIENT integer);"
      "insert into CLIENT values (1), (2); insert into ORDERS values (1), (2);"));
  const auto dialog = OpenParameters();
  dialog.Press("Drop Trigger");
  dialog.Press("Create Triggers");
  app.Dialog().Control("Data Source Name").Fill(database.name + " (" + database.driver + ")");
  app.Dialog().Press("Connect");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("success"));
  ASSERT_TRUE(database.Run("delete from CLIENT where ID = 1;"));
  // Deleting client 1 has taken order 1 with it, and order 2 is left.
  EXPECT_THAT(database.Query("select CLIENT from ORDERS"), ElementsAre("2"));
}

}  // namespace
