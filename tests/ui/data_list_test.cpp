/*
 * Tests a table of rows edited through a dialog with a list box, a position field and a name
 * field. The fixture fills the table with b, c and a, opens the dialog, attaches the list to it
 * and loads the first row. Tests type into the fields, call the row operations and compare Rows(),
 * which shows order, numbers, change marks and the current row in one go.
 */
#include "ui/lists/data_list.h"

#include "support/sample_dialogs.h"
#include "ui/lists/list_controls.h"

namespace {

using testing::ElementsAre;

namespace ids = id::sample_list;

class DataList : public SampleDialogTest {
 protected:
  enum Column { kPosition, kName };

  void SetUp() override {
    for (const char* name : {"b", "c", "a"}) {
      DataTblSetCellText(DataTblAppendRow(list.table), kName, name);
    }
    DataTblRenumber(list.table, 0);
    // Building and numbering the rows leaves marks on them; clearing these last means that a mark
    // seen in a test comes from the test itself.
    for (const auto& row : list.table.rows) row->flags = {};
    dialog = RunModal(dlg::kSampleList, proc);
    DataTblDlgAttach(list, dialog.window());
    DataTblDlgLoadRow(list, 0);
  }

  // Typing alone stores nothing: the row changes when the test adds or commits it.
  void Enter(std::string_view position, std::string_view name) {
    dialog.Control(ids::kPosition).Fill(position);
    dialog.Control(ids::kName).Fill(name);
  }

  // "1b" for the first row b; a star marks it changed, a plus new and brackets current.
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows, names;
    for (const auto& row : list.table.rows) {
      names.push_back(DataTblGetCellText(*row, kName));
      std::string text = DataTblGetCellText(*row, kPosition) + names.back();
      // A new row shows a plus even after later changes, so the star stands for rows that were
      // there before.
      if (!row->flags.Empty()) text += row->flags.Has(RowFlag::kNew) ? '+' : '*';
      rows.push_back(row.get() == DataTblDlgCurrentRow(list) ? '[' + text + ']' : text);
    }
    // Every call also checks that the list box shows the same names in the same order as the
    // table.
    EXPECT_EQ(dialog.Control(ids::kRows).Items(), names);
    return rows;
  }

  // The columns stand in the order of the Column enum, whose values serve as indexes into the row
  // cells.
  DataTblList list{
      ids::kRows,
      {{.type = DataTblType::kPosition, .display_width = 24, .binding = ids::kPosition},
       {.display_length = 30, .display_width = 120, .binding = ids::kName}}};
  DlgProc proc;
  WindowDriver dialog{{}};
};

TEST_F(DataList, FortyThousandRowsAreListedAndWalked) {
  // The count lies above 32767, so an index squeezed into 16 signed bits would fail here.
  constexpr int kRows = 40000;
  for (int row = DataTblRowCount(list.table); row < kRows; ++row) {
    DataTblSetCellText(DataTblAppendRow(list.table), kName, "row " + std::to_string(row));
  }
  app.Run([this] { DataTblDlgFillList(list); });
  // The click gives the list box the focus, without which End would go to another control.
  dialog.Control(ids::kRows).Click({10, 40});
  app.Keys("End");
  EXPECT_EQ(DataTblDlgCurrentIndex(list), kRows - 1);
  dialog.Screenshot("long_list");
}

TEST_F(DataList, RowsGoWhereTheirPositionNumberSays) {
  EXPECT_FALSE(DataTblDlgChanged(list));
  Enter("3", "new");
  EXPECT_TRUE(DataTblDlgChanged(list));
  EXPECT_TRUE(DataTblDlgAddRow(list));
  // The new row takes position 3 and becomes current, and a is pushed from 3 to 4, which marks it
  // as changed.
  EXPECT_THAT(Rows(), ElementsAre("1b", "2c", "[3new+]", "4a*"));
  EXPECT_FALSE(DataTblDlgChanged(list));
  dialog.Screenshot("list");

  DataTblDlgLoadRow(list, 0);
  Enter("4", "z");
  EXPECT_TRUE(DataTblDlgCommitCurrent(list));
  // Row b moves from 1 to 4 under its new name, and the rows it passes move up by one. Row a is
  // back at 3 but keeps its star, as marks are not taken back.
  EXPECT_THAT(Rows(), ElementsAre("1c*", "2new+", "3a*", "[4z*]"));
}

TEST_F(DataList, ARefusedPositionNumberStoresNothing) {
  Enter("5", "x");
  app.Run([&] { EXPECT_FALSE(DataTblDlgAddRow(list)); });
  // Adding allows one position more than there are rows, 4 for three rows, while a commit must
  // stay within the existing 3.
  EXPECT_EQ(app.TakeMessageBox(), "Value must be between 1 and 4.");
  app.Run([&] { EXPECT_FALSE(DataTblDlgCommitCurrent(list)); });
  EXPECT_EQ(app.TakeMessageBox(), "Value must be between 1 and 3.");
  EXPECT_THAT(Rows(), ElementsAre("[1b]", "2c", "3a"));
}

TEST_F(DataList, TheSelectionFollowsMovesSortsAndDeletions) {
  // At the top, moving up does nothing; the move down then swaps b with c.
  DataTblDlgMoveUp(list);
  DataTblDlgMoveDown(list);
  EXPECT_THAT(Rows(), ElementsAre("1c*", "[2b*]", "3a"));
  DataTblDlgSortBy(list, kName);
  EXPECT_THAT(Rows(), ElementsAre("1a*", "[2b*]", "3c*"));
  Enter("2", "x");
  DataTblDlgCommitCurrent(list);
  // The sort by name outlasts the call: x was typed with position 2 but goes behind c to 3.
  EXPECT_THAT(Rows(), ElementsAre("1a*", "2c*", "[3x*]"));
  DataTblDlgDeleteCurrent(list);
  // Deleting the last row makes the one before it current.
  EXPECT_THAT(Rows(), ElementsAre("1a*", "[2c*]"));
  // Two rows are left for three deletions, so the last call finds none and must do no harm; the
  // count of deleted rows ends at 3.
  for (int times = 0; times < 3; ++times) DataTblDlgDeleteCurrent(list);
  EXPECT_EQ(list.table.deleted_rows.size(), 3u);
}

TEST_F(DataList, TheArrowsGoOnlyWhereThereIsARow) {
  const Window window = dialog.window();
  EXPECT_FALSE(DlgNavButtonsMove(window, ids::kRows, id::kPreviousRow));
  EXPECT_TRUE(DlgNavButtonsMove(window, ids::kRows, id::kLastRow));
  EXPECT_FALSE(DlgLbSetCurSel(window, ids::kRows, 3));
  // The refused index 3 leaves the selection on the last row, index 2, which is a.
  EXPECT_EQ(DlgLbGetCurText(window, ids::kRows), "a");
  DlgNavButtonsUpdate(window, ids::kRows);
  EXPECT_FALSE(dialog.Control(id::kRowDown).IsEnabled());
  EXPECT_TRUE(dialog.Control(id::kRowUp).IsEnabled());
  // The prefix is matched without regard to case.
  EXPECT_EQ(DlgLbSelectPrefix(window, ids::kRows, "B"), 0);
}

}  // namespace
