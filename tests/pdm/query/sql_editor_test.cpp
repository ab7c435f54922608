/*
 * Runs the SQL editor dialog on a small model and checks what its categories offer and what they
 * insert into the text. Choosing a category fills the value list, choosing a value fills the
 * details, and Add inserts at the caret or opens a menu of variants. The caller's string changes
 * on OK and stays as it was on Cancel.
 */
#include "pdm/query/sql_editor.h"

#include "res/pdm/query/sql_editor.h"
#include "support/model_window.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

using id::sql_editor::kDescription;
using id::sql_editor::kDetails;
using id::sql_editor::kText;
using id::sql_editor::kValues;

class SqlEditor : public ModelWindowTest {
 protected:
  // Builds the model before the dialog starts, since the lists are filled from it. The dialog
  // edits the text member, which therefore has to outlive it.
  WindowDriver Open(Flags<SqlEdFlag> categories) {
    NewModel([](ModelBuilder& m) {
      m.Table("LINE", {"NUM integer pk", "POS integer pk"});
      m.Table("PART", {"N integer", "P integer"});
      m.Reference("LINE", "PART", {"NUM=N", "POS=P"});
      m.Rule("CHEAP", {}).server_expression = "P < 9";
      // Has no expression at all, so the Business Rules list must leave it out.
      m.Rule("WORDY", {});
    });
    app.Run(
        [=, this] { ScriptQueryEditorDialog(app.Frame().window(), Model(), categories, text); });
    return app.Dialog();
  }

  std::string text = "select ";
};

TEST_F(SqlEditor, InsertsColumnsAndJoinsAtTheCaret) {
  const auto dialog = Open(kSqlEdQuery);
  const auto categories = dialog.Control("Categories");
  EXPECT_THAT(categories.Items(),
              ElementsAre("Tables", "Columns", "Joins", "Functions", "Operators"));
  app.Keys("End");
  categories.Choose("Columns");
  dialog.Control(kValues).Choose("PART");
  dialog.Control(kDetails).Choose("P");
  dialog.Press("Add");
  app.Keys("Enter").Type("where ");

  categories.Choose("Joins");
  EXPECT_THAT(dialog.Control(kDescription).Text(),
              HasSubstr("Child Table \"PART\":\r\n\"NUM\" = \"N\""));
  dialog.Press("Add");
  app.Menu("Add Join (FK = PK)");
  dialog.Screenshot("sql_editor");
  dialog.Press("OK");
  // The reference joins two column pairs, so one Add writes two conditions, child column first,
  // with the second on a line of its own.
  EXPECT_EQ(text, "select P\r\nwhere PART.N = LINE.NUM\r\n      and PART.P = LINE.POS");
}

TEST_F(SqlEditor, OffersTheExpressionsThatARuleHasAndCanGoBack) {
  const auto dialog = Open(kSqlEdAll);
  dialog.Control("Categories").Choose("Business Rules");
  EXPECT_THAT(dialog.Control(kValues).Items(), ElementsAre("CHEAP"));
  dialog.Press("Add");
  EXPECT_THAT(
      app.MenuItems({}),
      ElementsAre("(Add Client Expression Macro)", "Add Server Expression Macro",
                  "(Add Client Expression Definition)", "Add Server Expression Definition"));
  dialog.Press("Add");
  app.Menu("Add Server Expression Macro");
  // The caret was never moved, so the macro lands in front of "select "; the test above presses
  // End first for that reason.
  EXPECT_EQ(dialog.Control(kText).Text(), ".ServerExpression(CHEAP)select ");
  // Restore brings back the text that the dialog opened with and keeps the dialog open.
  dialog.Press("Restore");
  EXPECT_EQ(dialog.Control(kText).Text(), "select ");
  app.Type("lost");
  dialog.Press("Cancel");
  EXPECT_EQ(text, "select ");
}

}  // namespace
