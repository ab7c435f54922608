/*
 * Exercises the list dialog: a grid of rows with controls that mirror the current row, checked on
 * leaving a row and applied on OK. PartsSpec describes the columns, and PartsDialog supplies the
 * overrides that the dialog calls to fill, check, derive and apply. Its log is the outcome that
 * tests compare, written by ApplyRows after OK or by DiscardRows after a confirmed cancel. The
 * fixture owns the PartsDialog, which has to stay alive while its window is open.
 */
#include "ui/lists/list_dialog.h"

#include "foundation/text.h"
#include "model/dialogs/row_names.h"
#include "model/sub_model.h"
#include "support/grid_driver.h"
#include "support/model_builder.h"
#include "support/sample_dialogs.h"
#include "ui/dialog_fields.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

namespace ids = id::sample_grid;

namespace cols = col::parts;
constexpr NameCodeColumns kNameCode{cols::kName, cols::kCode};

// A binding ties a column to the control that shows and edits the same value for the current row.
// Name, Code and the noted mark have none and live in the grid alone.
ListDialogSpec PartsSpec(ListSort sort) {
  using enum DataTblType;
  return {.grid = ids::kGrid,
          .columns = DataTblColumnsAt(
              cols::kColumnCount,
              {{cols::kPosition, {.type = kPosition, .display_width = 18}},
               {cols::kName, {.display_length = 30, .display_width = 100}},
               {cols::kCode, {.display_length = 30, .display_width = 100}},
               {cols::kType, {.display_length = 30, .display_width = 60, .binding = ids::kType}},
               {cols::kNumber, {.type = kLong, .binding = ids::kNumber}},
               {cols::kPrimary, {.type = kYesNo, .display_width = 8, .binding = ids::kPrimary}},
               {cols::kMandatory, {.type = kYesNo, .display_width = 8, .binding = ids::kMandatory}},
               {cols::kNoted, {.type = kYesNo, .display_width = 8}}}),
          .sort = sort,
          .row_buttons = {ids::kDescribe},
          .blank_when_zero = {ids::kNumber}};
}

// Notes what OK would do: "+CODE number" for a new row, "*" for a changed and "-" for a deleted
// one.
struct PartsDialog : ListDialog {
  PartsDialog(std::vector<std::string> names, ListSort sort)
      : ListDialog(PartsSpec(sort)), names(std::move(names)) {}

  // Rows filled in here count as unchanged: ApplyRows logs a row only if it has a flag, and
  // untouched ones do not turn up in the log.
  void FillRows() override {
    for (const std::string& name : names) {
      DataTblRow& row = DataTblAppendRow(grid.table);
      DataTblSetCellText(row, cols::kName, name);
      DataTblSetCellText(row, cols::kCode, StrUpper(name));
    }
  }

  // The first fault wins, so the user gets one message at a time and the cursor goes to that
  // column. An empty number passes although the range begins at 1; such rows are logged with 0.
  RowCheck ValidateRow(DataTblRow&) override {
    if (const RowCheck fault = DataTblGridValidateNameCode(grid, kNameCode)) return fault;
    if (const RowCheck fault =
            DataTblGridCheckDupName(grid, cols::kName, ObjClass::kTable, *model)) {
      return fault;
    }
    return DlgCheckLong(window, ids::kNumber, {.min = 1, .max = 10}) ? kRowValid
                                                                     : FaultInColumn(cols::kNumber);
  }

  void OnDerive(DataTblRow&, int column) override {
    DataTblGridDeriveNameCode(grid, kNameCode, column);
  }
  void OnChoose(DataTblRow&, int column) override { DataTblGridSetCell(grid, column, "chosen"); }
  // Runs for a toggle in whichever column and looks only at Primary. Clearing Mandatory while
  // Primary is set therefore sets it straight back, whereas clearing Primary leaves Mandatory as
  // it is.
  void OnCellToggled(DataTblRow& row, int) override {
    if (DataTblGetCellBool(row, cols::kPrimary)) {
      DataTblGridSetCellBool(grid, cols::kMandatory, true);
    }
  }
  void OnRowButton(int, DataTblRow& row) override { DataTblSetCellBool(row, cols::kNoted, true); }

  // Remaining rows come first, in their present order, and deleted ones last. A new row that was
  // also edited is logged once, as new.
  bool ApplyRows() override {
    for (const auto& row : grid.table.rows) {
      if (!row->flags.Empty()) Note(row->flags.Has(RowFlag::kNew) ? "+" : "*", *row);
    }
    for (const auto& row : grid.table.deleted_rows) Note("-", *row);
    return true;
  }
  void DiscardRows() override { log.push_back("discarded"); }

  void Note(const char* mark, const DataTblRow& row) {
    log.push_back(mark + DataTblGetCellText(row, cols::kCode) + ' ' +
                  DataTblGetCellText(row, cols::kNumber));
  }

  ModelBuilder root;
  // Points into this object until a test puts a sub-model here; whatever it points at must outlive
  // the dialog's checks.
  const ModelRecord* model = &root.model;
  std::vector<std::string> names;
  std::vector<std::string> log;
};

class ListDialogs : public SampleDialogTest {
 protected:
  // Starts the program as well, so a test that needs a second dialog calls RunModal itself.
  WindowDriver Open(std::vector<std::string> names, ListSort sort = {}) {
    app.Start();
    parts = std::make_unique<PartsDialog>(std::move(names), sort);
    return RunModal(dlg::kSampleGrid, *parts);
  }

  std::unique_ptr<PartsDialog> parts;
};

TEST_F(ListDialogs, RowsAreEnteredByKeyboardAlone) {
  const auto dialog = Open({});
  EXPECT_FALSE(dialog.Control("Delete").IsEnabled());
  // In an empty list Down creates the first row. The second Down leaves it, which derives
  // ORDER_LINE from the name and appends a blank row.
  app.Keys("Down").Type("Order line").Keys("Down");
  EXPECT_THAT(Grid(dialog).Column("Code"), ElementsAre("ORDER_LINE", ""));

  // The blank last row cannot be left downwards, but going up simply drops it.
  app.Keys("Down");
  EXPECT_EQ(app.TakeMessageBox(), "Code must be entered !");
  app.Type("item").Keys("Down");
  EXPECT_THAT(Grid(dialog).Column("Name"), ElementsAre("Order line", "item", ""));

  app.Keys("Up");
  EXPECT_THAT(Grid(dialog).Column("Code"), ElementsAre("ORDER_LINE", "ITEM"));
  // Escape takes back only the text being typed, so Enter, acting as OK, still stores "item".
  app.Type("abandoned").Keys("Escape, Enter");
  EXPECT_THAT(parts->log, ElementsAre("+ORDER_LINE 0", "+ITEM 0"));
}

TEST_F(ListDialogs, ARefusedRowStaysCurrentAtItsFault) {
  const auto dialog = Open({"Bolt", "Nut"});
  const GridDriver grid = Grid(dialog);
  grid.Edit(0, "Name", "nut");
  // The name clashes with "Nut" regardless of case. The refused move also swallows the click, so P
  // is not toggled in either row.
  grid.Click(1, "P");
  EXPECT_THAT(app.TakeMessageBox(), HasSubstr("Table of same name (nut) already exists"));
  EXPECT_EQ(grid.CurrentRow(), 0);
  EXPECT_EQ(grid.CurrentColumn(), "Name");
  EXPECT_THAT(grid.Column("P"), ElementsAre("", ""));

  // The cursor stands on the faulty cell, so typing replaces the name there without a click; the
  // same holds for the number field below.
  app.Type("Screw");
  dialog.Control("Number").Fill("11");
  dialog.Press("OK");
  EXPECT_EQ(app.TakeMessageBox(), "Value must be between 1 and 10.");
  app.Type("7").Keys("Enter");
  // The code is still BOLT: renaming by itself does not overwrite a code that exists.
  EXPECT_THAT(parts->log, ElementsAre("*BOLT 7"));
}

TEST_F(ListDialogs, InASubModelTheNameOfAnOutsideObjectNeedsConsent) {
  const auto dialog = Open({"Bolt", "Nut"});
  parts->root.Table("WASHER", {});
  const auto sub_model = ModelCreate(ObjClass::kModel);
  SubModelAttach(parts->root.model, *sub_model);
  // WASHER belongs to the root model but not to the sub-model now checked against, which turns the
  // refusal into a question. No keeps the row current, Yes lets the move go on.
  parts->model = sub_model.get();

  app.Type("Washer").Keys("Down");
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("attach this object to the sub-model"));
  EXPECT_EQ(Grid(dialog).CurrentRow(), 0);
  app.Keys("Down").TakeMessageBox("Yes");
  EXPECT_EQ(Grid(dialog).CurrentRow(), 1);
  dialog.Press("OK");
}

TEST_F(ListDialogs, CellsAndTheirControlsFollowEachOther) {
  const auto dialog = Open({"Bolt", "Nut", "Black & white"});
  const GridDriver grid = Grid(dialog);
  grid.Click(1, "P");
  EXPECT_TRUE(dialog.Control("Mandatory").IsChecked());
  // Primary is still set, so OnCellToggled restores the mark that this press removes.
  dialog.Press("Mandatory");
  EXPECT_THAT(grid.Column("M"), ElementsAre("", "x", ""));

  dialog.Control("Type").Fill("steel");
  dialog.Press("Describe");
  // A click on the N cell does not toggle it; the mark set by Describe is still there below.
  grid.Click(1, "N");
  // Pressing the button in row 0 also makes that row current, so the controls now show its values
  // and Primary is off again.
  grid.PressCellButton(0, "Type");
  EXPECT_EQ(dialog.Control("Type").Text(), "chosen");
  EXPECT_FALSE(dialog.Control("Primary").IsChecked());
  EXPECT_THAT(grid.Column("Type"), ElementsAre("chosen", "steel", ""));
  EXPECT_THAT(grid.Column("N"), ElementsAre("", "x", ""));

  // F4 in the Code cell is what rewrites an existing code from the new name.
  app.Keys("Home").Type("Long bolt").Keys("Tab, F4");
  EXPECT_EQ(grid.Cell(0, "Code"), "LONG_BOLT");
  dialog.Screenshot("grid");
  app.Keys("Tab, Space");
  EXPECT_THAT(grid.Column("P"), ElementsAre("x", "x", ""));
}

TEST_F(ListDialogs, ANewRowWithOnlyAFieldFilledInIsNotDropped) {
  const auto dialog = Open({"Bolt"});
  Grid(dialog).AppendRow();
  // The number alone makes the row count as filled in. It is checked and refused, where a wholly
  // blank row would have been dropped.
  dialog.Control("Number").Fill("3");
  Grid(dialog).Click(0, "Name");
  EXPECT_EQ(app.TakeMessageBox(), "Code must be entered !");
  EXPECT_EQ(Grid(dialog).CurrentRow(), 1);
}

TEST_F(ListDialogs, ARenamedRowIsSortedInWhenItIsLeft) {
  const auto dialog =
      Open({"c", "a", "d", "b"}, {.name_column = cols::kName, .other_column = cols::kCode});
  const GridDriver grid = Grid(dialog);
  dialog.Press(id::kSortByName);
  grid.Edit(0, "Name", "z");
  // Down moves from "z" to "b", then "z" is sorted to the end and "b" slides up to row 0. The
  // cursor follows the row, not the index.
  app.Keys("Down");
  EXPECT_THAT(grid.Column("Name"), ElementsAre("b", "c", "d", "z"));
  EXPECT_EQ(grid.CurrentRow(), 0);

  dialog.Control("Number").Fill("5");
  dialog.Press(id::kSortByCode);
  // The renamed row still has code A and so comes first by code. Sorting marks nothing as changed,
  // as the log shows.
  EXPECT_THAT(grid.Column("Name"), ElementsAre("z", "b", "c", "d"));
  EXPECT_FALSE(DlgGetSortByName());
  dialog.Press("OK");
  EXPECT_THAT(parts->log, ElementsAre("*A 0", "*B 5"));
}

TEST_F(ListDialogs, FirstAndLastRowReachTheEndsEvenWhenTheRenamedRowMovesThere) {
  const auto dialog =
      Open({"a", "b", "c"}, {.name_column = cols::kName, .other_column = cols::kCode});
  const GridDriver grid = Grid(dialog);
  dialog.Press(id::kSortByName);
  grid.Edit(0, "Name", "z");
  // The row being left is sorted in before the end is looked up: "z" itself becomes the last row,
  // so the cursor lands on 2 and not on "c".
  dialog.Press(id::kLastRow);
  EXPECT_THAT(grid.Column("Name"), ElementsAre("b", "c", "z"));
  EXPECT_EQ(grid.CurrentRow(), 2);
  EXPECT_FALSE(dialog.Control(id::kLastRow).IsEnabled());

  grid.Edit(2, "Name", "a");
  dialog.Press(id::kFirstRow);
  EXPECT_THAT(grid.Column("Name"), ElementsAre("a", "b", "c"));
  EXPECT_EQ(grid.CurrentRow(), 0);
  EXPECT_FALSE(dialog.Control(id::kFirstRow).IsEnabled());
  dialog.Press("OK");
}

TEST_F(ListDialogs, ButtonsMoveAddAndDeleteRows) {
  const auto dialog = Open({"a", "b", "c"});
  const GridDriver grid = Grid(dialog);
  EXPECT_FALSE(dialog.Control(id::kRowUp).IsEnabled());
  // Moves row "a" below "b", giving b, a, c; kLastRow then moves only the cursor, to "c", which is
  // the row deleted.
  dialog.Press(id::kRowDown);
  dialog.Press(id::kLastRow);
  EXPECT_FALSE(dialog.Control(id::kNextRow).IsEnabled());
  dialog.Press("Delete");
  EXPECT_EQ(grid.CurrentRow(), 1);
  grid.Click(1, "Code");
  dialog.Press("New");
  // The new row starts in the Code column, where the cursor was, and the name "d" is derived from
  // the code this time.
  app.Type("D");
  dialog.Press(id::kRowUp);
  EXPECT_THAT(grid.Column("Name"), ElementsAre("b", "d", "a"));
  dialog.Press("OK");
  // Rows that merely changed places are not logged.
  EXPECT_THAT(parts->log, ElementsAre("+D 0", "-C 0"));
}

TEST_F(ListDialogs, CancelAsksOnlyAfterAChange) {
  auto dialog = Open({"a", "b"});
  // A blank row that is added and dropped, and a name retyped as it was, do not count as changes,
  // so Cancel closes without asking.
  app.Keys("Down, Down, Up").Type("b").Keys("Up");
  dialog.Press("Cancel");
  EXPECT_FALSE(dialog.IsOpen());

  // The old PartsDialog may be replaced only because its window has closed.
  parts = std::make_unique<PartsDialog>(std::vector<std::string>{"a"}, ListSort{});
  dialog = RunModal(dlg::kSampleGrid, *parts);
  // Text still in the cell editor counts as a change, though the row has not been left.
  app.Type("still typing");
  dialog.CloseBox();
  EXPECT_THAT(app.TakeMessageBox("No"), HasSubstr("cancel all the changes"));
  EXPECT_THAT(parts->log, IsEmpty());
  dialog.Press("Cancel");
  app.TakeMessageBox("Yes");
  EXPECT_THAT(parts->log, ElementsAre("discarded"));
}

TEST_F(ListDialogs, ReachesTheEndOfAVeryLongList) {
  // More rows than a signed 16-bit scroll position can express, which ends at 32,767.
  constexpr int kRows = 40'000;
  std::vector<std::string> names;
  for (int number = 1; number <= kRows; ++number) names.push_back("t" + StrFromLong(number));
  const auto dialog = Open(names);
  Grid(dialog).AppendRow();
  // Rows count from 0, so the appended one has index kRows and the last of the original rows kRows
  // - 1.
  EXPECT_TRUE(Grid(dialog).IsRowShown(kRows));
  app.Type("last");
  dialog.Screenshot("long_grid");
  app.Keys("Up");
  EXPECT_EQ(Grid(dialog).Cell(kRows, "Code"), "LAST");
  EXPECT_EQ(Grid(dialog).CurrentRow(), kRows - 1);
}

}  // namespace
