/*
 * Checks the in-memory data table and the tagged text files it is written to and read from. Cells
 * are set as text, numbers or blocks and shown by their column's type; the file tests write tables
 * to a byte stream and read them back, or read hand-written bytes. Reading goes in a fixed order:
 * find a table, read its column declarations, then take rows until a read returns false, which
 * leaves the stream ready for the next table. The stream itself records a fault and whether it was
 * cut short.
 */
#include "foundation/data_table.h"

#include <gtest/gtest.h>

#include <cstdint>

#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"

namespace {

using enum DataTblType;

// Parsing takes what suits the type and drops the rest: " -70000x" skips the blank and stops at
// the x, and the value is not cut to 16 bits though the column is kShort. With a length of 3,
// 12345 shows as 123. A kYesNo takes "*" as set but not "yes", and a kText shows nothing as cell
// text.
TEST(DataTables, CellsParseAndShowByTheirType) {
  const struct {
    DataTblColumn column;
    const char* given;
    const char* shown;
  } cases[] = {
      {{"", kString, 5}, "abcdefgh", "abcde"},
      {{"", kShort}, " -70000x", "-70000"},
      {{"", kLong, 3}, "12345", "123"},
      {{"", kReal}, "1.5e1", "15.000000"},
      {{"", kChar}, "xy", "x"},
      {{"", kYesNo}, "*", "*"},
      {{"", kYesNo}, "yes", " "},
      {{"", kText}, "text", ""},
  };
  for (const auto& [column, given, shown] : cases) {
    DataTbl table({column});
    DataTblRow& row = DataTblAppendRow(table);
    DataTblSetCellText(row, 0, given);
    EXPECT_EQ(DataTblGetCellText(row, 0), shown);
  }
}

// Names compare without regard to case, so 10, c, B, a becomes 10, a, B, c. The kPosition column
// counts from 1 again, and only rows whose number changed are marked: B stays third and is left
// alone. The current row follows its record, c, from index 1 to 3. A second sort finds the order
// in place and returns kNoIndex.
TEST(DataTables, SortingRenumbersAndKeepsTheCurrentRow) {
  DataTbl table({{"NAME", kString, 9}, {.type = kPosition, .binding = 100}});
  for (const char* name : {"10", "c", "B", "a"})
    DataTblSetCellText(DataTblAppendRow(table), 0, name);
  DataTblRenumber(table, 0);
  for (const auto& row : table.rows) row->flags = {};
  table.sort_column = 0;
  table.current_row = 1;
  EXPECT_EQ(DataTblSortRows(table), 1);
  std::string rows;
  for (const auto& row : table.rows) {
    rows += DataTblGetCellText(*row, 0) + '=' + DataTblGetCellText(*row, 1);
    rows += row->flags.Has(RowFlag::kChanged) ? "* " : " ";
  }
  EXPECT_EQ(rows, "10=1 a=2* B=3 c=4* ");
  EXPECT_EQ(table.current_row, 3);
  EXPECT_EQ(DataTblSortRows(table), kNoIndex);
}

// A row's user_data answers only for a matching type: an Apple is found as its base Fruit, an int
// not as a char. Deleting a row moves it to deleted_rows with its object still attached, and once
// a PoolBlock object is destroyed the row reads as having none instead of pointing at freed
// memory.
TEST(DataTables, RowsKnowTheTypeAndLifeOfTheirObject) {
  struct Fruit : PoolBlock {};
  struct Apple : Fruit {};
  auto apple = std::make_unique<Apple>();
  int number = 0;
  DataTbl table;
  DataTblAppendRow(table).user_data = apple.get();
  DataTblAppendRow(table).user_data = &number;
  DataTblDeleteRow(table, 0);
  EXPECT_EQ(table.rows[0]->user_data.As<int>(), &number);
  EXPECT_EQ(table.rows[0]->user_data.As<char>(), nullptr);
  EXPECT_EQ(table.deleted_rows[0]->user_data.As<Fruit>(), apple.get());
  apple.reset();
  EXPECT_FALSE(table.deleted_rows[0]->user_data);
}

void WriteTable(FileStream& stream, std::string_view name, const DataTbl& table) {
  TabFileWriteBegin(stream, name, table);
  for (const auto& row : table.rows) TabFileWriteRow(stream, *row);
  TabFileWriteEnd(stream, name);
}

TEST(TabularFiles, HaveTheirExactForm) {
  DataTbl table({{"@", kShort, 2}, {"NAME", kString, 30}, {"SIZE", kReal}, {"BITS", kBitmap}});
  DataTblRow& row = DataTblAppendRow(table);
  // The number is written in full though the column is declared N2; the width does not cut it.
  DataTblSetCellLong(row, 0, 70'000);
  // Text is stored in a DOS code page, where \xE9 of Windows-1252 becomes \x82, and the two bytes
  // of the line break turn into two blanks so that the value stays on one line.
  DataTblSetCellText(row, 1, "\xE9\r\nb");
  // A block is written in hex: its first 14 bytes, the length of a BMP file header, take a line of
  // their own, and a backslash says that more follows.
  DataTblSetCellBlock(row, 3, "BM............\xFF");
  FileStream stream;
  TabFileWriteHeader(stream, "Format", "1.0", "");
  WriteTable(stream, "T", table);
  EXPECT_EQ(stream.bytes,
            TextWithCrLf("/BEGIN_TABLE ORVHEAD\nNAME A30\nVERS A8\nUSER A30\n/BEGIN_DATA ORVHEAD\n"
                         "Format\n1.0\n\n/END_TABLE ORVHEAD\n\n"
                         "/BEGIN_TABLE T\n@       N2\nNAME    A30\nSIZE    N20,2\nBITS    BMP\n"
                         "/BEGIN_DATA T\n70000\n\x82  b\n0.000000\n"
                         "424d2e2e2e2e2e2e2e2e2e2e2e2e\\\nff\n/END_TABLE T\n\n"));
}

// A row of values goes to the stream through a buffer of its own, a plain line as it stands and
// anything else as the writer of one value writes it: the bytes must be the same either way.
TEST(TabularFiles, ARowIsWrittenAsItsValuesOneByOne) {
  const struct {
    DataTblType type;
    std::string bytes;
    double number = 0;
  } kCells[] = {
      {kString, ""},
      {kString, "PLAIN_NAME"},
      {kString, std::string(252, 'n')},
      {kString, std::string(300, 'n')},  // cut at the longest line
      {kString, "line\r\nbreak"},
      {kString, "\xC9t\xE9"},
      {kChar, "Y"},
      {kText, ""},
      {kText, std::string(240, 't')},
      {kText, std::string(241, 't')},  // wrapped
      {kText, "ends in a mark\\"},
      {kText, "ends in a mark and a blank\\ "},
      {kText, "/END_TABLE T"},
      {kText, "two\r\nlines"},
      {kText, "\xE9t\xE9"},
      {kLong, "", -2'147'483'648.0},
      {kLong, "", 1e12},  // held to the largest
      {kShort, "", 7},
      {kYesNo, "", 0},
      {kLong, "", 10},
      {kReal, "", 2.5},
      {kBinary, std::string(130, '\x01')},
  };
  for (const int repeats : {1, 40}) {  // the longer row passes the buffer's size
    DataTbl table;
    for (int repeat = 0; repeat < repeats; ++repeat) {
      for (const auto& cell : kCells) {
        DataTblAddColumn(table, {"C" + std::to_string(table.columns.size()), cell.type, 300});
      }
    }
    DataTblRow& row = DataTblAppendRow(table);
    for (size_t column = 0; column < row.cells.size(); ++column) {
      const auto& cell = kCells[column % std::size(kCells)];
      row.cells[column] = {cell.bytes, cell.number};
    }
    FileStream one_by_one;
    for (size_t column = 0; column < row.cells.size(); ++column) {
      TabFileWriteCell(one_by_one, table.columns[column].type, row.cells[column]);
    }
    FileStream as_a_row;
    ASSERT_TRUE(TabFileWriteRow(as_a_row, row));
    EXPECT_EQ(as_a_row.bytes, one_by_one.bytes) << repeats;
  }
}

TEST(TabularFiles, AwkwardValuesSurvive) {
  DataTbl table({{"@", kShort}, {"NAME", kString, 80}, {"DESC", kText}, {"DATA", kBinary}});
  for (const char* name : {"/END_TABLES", "/BEGIN_TABLE WANTED", "\xC9t\xE9"}) {
    DataTblRow& row = DataTblAppendRow(table);
    DataTblSetCellText(row, 1, name);
    DataTblSetCellBlock(row, 2, "C:\\\r\n" + std::string(300, '\xE9') + "\r\nend");
    DataTblSetCellBlock(row, 3, std::string(118 + table.rows.size(), '\0'));
  }
  FileStream stream;
  // OTHER comes first because one of its rows holds "/BEGIN_TABLE WANTED" as a name; the search
  // has to pass over that value and stop at the real table.
  WriteTable(stream, "OTHER", table);
  WriteTable(stream, "WANTED", table);
  FileWriteEofMark(stream);

  ASSERT_TRUE(TabFileSeekTable(stream, "WANTED"));
  ASSERT_TRUE(TabFileReadColumns(stream, table));
  const auto read = DataTblNewRow(table);
  for (const auto& row : table.rows) {
    ASSERT_TRUE(TabFileReadRow(stream, *read));
    EXPECT_TRUE(read->cells == row->cells) << DataTblGetCellText(*row, 1);
  }
  EXPECT_FALSE(TabFileReadRow(stream, *read));
  EXPECT_FALSE(TabFileNextTable(stream));
  EXPECT_FALSE(stream.cut_short);

  // Read for its names alone, the rows keep in step over the texts and blocks that are passed.
  stream.position = 0;
  ASSERT_TRUE(TabFileSeekTable(stream, "WANTED"));
  ASSERT_TRUE(TabFileReadColumns(stream, table));
  for (const auto& row : table.rows) {
    // The flags go by column, and columns past the end of the list are passed over: only NAME is
    // read here. A passed cell comes back empty, even though this row held a text a moment ago.
    ASSERT_TRUE(TabFileReadCells(stream, *read, {false, true}));
    EXPECT_EQ(DataTblGetCellText(*read, 1), DataTblGetCellText(*row, 1));
    EXPECT_EQ(DataTblGetCellBlock(*read, 2), "");
  }
  EXPECT_FALSE(TabFileReadCells(stream, *read, {false, true}));
  EXPECT_FALSE(stream.fault);
}

// A text may hold any line. One that a reader would take for the end of a table, or for a mark
// once the blanks at its end are gone, is written so that it reads back as part of the text.
TEST(TabularFiles, TextsThatReadAsEndsOrMarksComeBackWhole) {
  const std::string x240(240, 'x');
  const std::string texts[] = {
      "/END_TABLE",
      "/END_TABLE T",
      "/END_TABLE NEXT",
      "/END_TABLEAU",  // an end line to readers that look at its start alone
      "/END_TABLE\r\nfirst of all",
      "before\r\n/END_TABLE T\r\n\r\n/END_TABLE\r\nafter",
      x240 + "/END_TABLE T",  // where the line is wrapped
      "C:\\",
      "C:\\\r\nD:\\\\\r\nlast",
      "C:\\ ",
      "C:\\\t\r\nD:\\  ",
  };
  // A value of one line has no marks: one that would read as an end line takes a blank in front.
  const std::string names[] = {"/END_TABLE",  "/END_TABLE T",       "/END_TABLEAU",
                               " /END_TABLE", "   /END_TABLE NEXT", " / END_TABLE"};
  DataTbl table({{"@", kShort}, {"DESC", kText}, {"NAME", kString, 30}});
  // A table after T shows whether reading stopped at the true end line: had it run on, NEXT would
  // be swallowed.
  const std::string next =
      "/BEGIN_TABLE NEXT\r\nA N5\r\n/BEGIN_DATA NEXT\r\n7\r\n/END_TABLE NEXT\r\n";
  const auto round_trip = [&](const std::string& text, const std::string& name) {
    SCOPED_TRACE(text + " | " + name);
    const auto row = DataTblNewRow(table);
    DataTblSetCellLong(*row, 0, 1);
    DataTblSetCellBlock(*row, 1, text);
    DataTblSetCellText(*row, 2, name);
    FileStream stream;
    TabFileWriteBegin(stream, "T", table);
    TabFileWriteRow(stream, *row);
    TabFileWriteEnd(stream, "T");
    stream.bytes += next;
    const std::string bytes = stream.bytes;
    int end_lines = 0;
    // Just the ends of T and NEXT may start this way; the prefix test also counts "/END_TABLEAU",
    // so a value written bare would make three.
    for (const std::string& line : StrLines(bytes)) end_lines += line.starts_with("/END_TABLE");
    EXPECT_EQ(end_lines, 2) << bytes;
    EXPECT_TRUE(TabFileCellAsRead(kText, 0, row->cells[1]) == row->cells[1]);
    EXPECT_TRUE(TabFileCellAsRead(kString, 30, row->cells[2]) == row->cells[2]);

    // The second pass leaves out DESC, whose lines must still be counted off correctly for NAME to
    // land in its own cell.
    for (const bool whole : {true, false}) {
      FileStream read{bytes};
      ASSERT_TRUE(TabFileNextTable(read));
      ASSERT_TRUE(TabFileReadColumns(read, table));
      const auto back = DataTblNewRow(table);
      ASSERT_TRUE(whole ? TabFileReadRow(read, *back)
                        : TabFileReadCells(read, *back, {true, false, true}));
      EXPECT_EQ(DataTblGetCellBlock(*back, 1), whole ? text : "");
      EXPECT_EQ(DataTblGetCellText(*back, 2), name);
      EXPECT_FALSE(TabFileReadRow(read, *back));
      EXPECT_EQ(TabFileNextTable(read), "NEXT");
      EXPECT_FALSE(read.fault);
    }
    // A check that looks for the end lines alone finds the same ones.
    FileStream passed{bytes};
    ASSERT_TRUE(TabFileNextTable(passed));
    TabFilePassTable(passed);
    EXPECT_EQ(TabFileNextTable(passed), "NEXT");
  };
  for (const std::string& text : texts) round_trip(text, "after");
  for (const std::string& name : names) round_trip("before", name);
}

// An empty line, or a number of a few digits, is read where it lies; any other value by the way
// that looks at the whole line. Each reads the same with either line end.
TEST(TabularFiles, NumbersAndEmptyLinesReadAsTheirLines) {
  // Ten digits can still fit, as 1234567890 does, while 2147483648 is one above INT32_MAX and is
  // held to it. Blanks around a number are dropped, a text of one blank reads as empty, and an
  // extra \r before the line end counts as blank.
  const struct {
    std::string number;
    int32_t value;
    std::string text;
    std::string read;
  } kRows[] = {
      {"0", 0, "", ""},
      {"7", 7, "x", "x"},
      {"007", 7, "5", "5"},
      {"123456789", 123'456'789, " ", ""},
      {"1234567890", 1'234'567'890, "a b", "a b"},
      {"2147483648", INT32_MAX, "", ""},  // held to the largest
      {"99999999999", INT32_MAX, "", ""},
      {"-5", -5, "", ""},
      {"+12", 12, "", ""},
      {" 3", 3, "", ""},
      {"4 ", 4, "", ""},
      {"6\r", 6, "\r", ""},
  };
  for (const std::string end : {"\r\n", "\n"}) {
    std::string text = "/BEGIN_TABLE T\nN N8\nT A30\n/BEGIN_DATA T\n";
    for (const auto& row : kRows) text += row.number + end + row.text + end;
    FileStream stream{text + "/END_TABLE T\n"};
    DataTbl table({{"N", kLong}, {"T", kString, 30}});
    ASSERT_TRUE(TabFileNextTable(stream));
    ASSERT_TRUE(TabFileReadColumns(stream, table));
    const auto read = DataTblNewRow(table);
    for (const auto& row : kRows) {
      ASSERT_TRUE(TabFileReadRow(stream, *read)) << row.number;
      EXPECT_EQ(DataTblGetCellLong(*read, 0), row.value) << row.number;
      EXPECT_EQ(DataTblGetCellText(*read, 1), row.read) << row.number;
    }
    EXPECT_FALSE(TabFileReadRow(stream, *read));
    EXPECT_FALSE(stream.fault);
  }
}

TEST(TabularFiles, ColumnsAreBoundByName) {
  // The file has its columns in another order than the table, opens with a mark in lower case and
  // leaves the name off /BEGIN_DATA; the table's name comes back in capitals. PICT's three lines
  // are consumed though its cell stays empty, which keeps "Customer" in step for NAME.
  FileStream stream{
      "junk\n/begin_table orvx\nNEW txt\nPICT PIC\n\nNAME A99\n@ N5\n/BEGIN_DATA\n"
      "one\\\ntwo\n0badbad0\\\n00\\\n11\nCustomer\n5\n"
      "cut\n"};
  DataTbl table({{"@", kShort}, {"NAME", kString, 30}, {"GONE", kLong}, {"PICT", kPicture}});
  EXPECT_EQ(TabFileNextTable(stream), "ORVX");
  TabFileUnreadLine(stream);
  EXPECT_EQ(TabFileNextTable(stream), "ORVX");
  ASSERT_TRUE(TabFileReadColumns(stream, table));
  EXPECT_FALSE(TabFileColumnInFile(table, 2));

  const auto row = DataTblNewRow(table);
  ASSERT_TRUE(TabFileReadRow(stream, *row));
  EXPECT_EQ(DataTblGetCellText(*row, 1), "Customer");
  EXPECT_EQ(DataTblGetCellBlock(*row, 3), "");
  // NEW was not in the table; reading the declarations added it, so its index is looked up by
  // name. The backslash that joined its two lines reads back as a line break.
  EXPECT_EQ(DataTblGetCellBlock(*row, DataTblFindColumn(table, "NEW")), "one\r\ntwo");
  // A 5 in "@" makes TabFileSkipMarkedRow skip the row; a 4 does not, but TabFileSkipMarkedRow4
  // takes it as marked.
  EXPECT_TRUE(TabFileSkipMarkedRow(*row));
  DataTblSetCellLong(*row, 0, 4);
  EXPECT_FALSE(TabFileSkipMarkedRow(*row));
  EXPECT_TRUE(TabFileSkipMarkedRow4(*row));

  // Nothing of the row before stays in one that is cut short.
  EXPECT_FALSE(TabFileReadRow(stream, *row));
  EXPECT_TRUE(stream.cut_short);
  EXPECT_EQ(DataTblGetCellText(*row, 1), "");
}

// A table ends at its end line wherever that falls, so that a damaged row swallows nothing that
// follows; what no writer would have written is noted with its line.
TEST(TabularFiles, NoteWhatNoWriterWouldHaveWritten) {
  const std::string head = "/BEGIN_TABLE T\nA N5\nB A30\nR N20,2\n/BEGIN_DATA T\n";
  const std::string next = "/BEGIN_TABLE NEXT\nA N5\n/BEGIN_DATA NEXT\n7\n/END_TABLE NEXT\n";
  const struct {
    std::string text;
    const char* fault;
    int line;
  } cases[] = {
      {head + "1\nx\n2.5\n/END_TABLE T\n\n" + next + "\x1A", "", 0},
      {head + "1\n/END_TABLE T\n" + next, "the table ends inside a row", 7},
      {head + "1\nx\n2.5\n/END_TABLE U\n" + next, "the end of another table", 9},
      {head + " 12\nx\n2,5\n/END_TABLE\n" + next, "", 0},
      {head + "1x\nx\n2.5\n/END_TABLE T\n" + next, "a number is expected", 6},
      {head + "1\nx\nnone\n/END_TABLE T\n" + next, "a number is expected", 8},
      {head + "1\nx\n-1.5E-3\n/END_TABLE T\n" + next, "", 0},
      {head + "1\nx\n15e\n/END_TABLE T\n" + next, "a number is expected", 8},
      {"/BEGIN_TABLE T\nA N5\nA#B N5\n/BEGIN_DATA T\n/END_TABLE T\n" + next,
       "a column declaration is expected", 3},
      {"/BEGIN_TABLE T\nA N5\n/END_TABLE T\n" + next, "a column declaration is expected", 3},
      {head + "1\nx\n2.5\n/END_TABLE T\nstray\n" + next, "text outside any table", 10},
      {head + "1\nx\n", "the file ends inside a table", 7},
  };
  for (const auto& [text, fault, line] : cases) {
    FileStream stream{text};
    std::vector<std::string> tables;
    while (const auto name = TabFileNextTable(stream)) {
      tables.push_back(*name);
      TabFileSkipTable(stream);
    }
    EXPECT_EQ(stream.fault ? StrLoadRes(stream.fault->what) : "", fault) << text;
    EXPECT_EQ(stream.fault ? stream.fault->line : 0, line) << text;
    // After a fault the next table must still be found; only the file that ends inside a table has
    // none to find.
    if (!stream.cut_short) {
      EXPECT_EQ(tables.back(), "NEXT") << text;
    }
  }
  // A number that is none is noted though its cell is passed over.
  FileStream stream{head + "1\nx\n15e\n/END_TABLE T\n"};
  DataTbl table({{"A", kShort}, {"B", kString, 30}, {"R", kReal}});
  ASSERT_TRUE(TabFileNextTable(stream));
  ASSERT_TRUE(TabFileReadColumns(stream, table));
  const auto row = DataTblNewRow(table);
  EXPECT_TRUE(TabFileReadCells(stream, *row, {true}));
  EXPECT_EQ(DataTblGetCellLong(*row, 0), 1);
  ASSERT_TRUE(stream.fault);
  EXPECT_EQ(stream.fault->line, 8);
}

}  // namespace
