// The tabular file, of which model files, attribute files and the journal are made: a sequence of
// named tables, each declaring its columns before its rows, one value to a line.
//
//   /BEGIN_TABLE ORVTABL
//   @       N5
//   NAME    A80
//   /BEGIN_DATA ORVTABL
//   0
//   Customer
//   /END_TABLE ORVTABL
//
// Columns are bound by name, so a file with more, fewer or reordered columns still loads.
//
// A table ends at its "/END_TABLE" line wherever that falls, even where a value was expected. What
// no writer would have put where it is found (a row cut short, a number cell without a number, a
// declaration that is none, text outside the tables) is noted on the stream as its fault.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/data_table.h"
#include "foundation/file_stream.h"

// The writers are false once the stream has failed, which it has then reported.

bool TabFileWriteHeader(FileStream& stream, std::string_view format, std::string_view version,
                        std::string_view user);
// All that comes before the rows: the table's name and its declarations.
bool TabFileWriteBegin(FileStream& stream, std::string_view name, const DataTbl& table);
bool TabFileWriteRow(FileStream& stream, const DataTblRow& row);
// One cell of a row, for a writer that has its values one by one: the row is its cells in order.
void TabFileWriteCell(FileStream& stream, DataTblType type, const DataTblCell& cell);
// Whether a column of that type holds a text, and no number.
constexpr bool TabFileIsText(DataTblType type) {
  return type == DataTblType::kString || type == DataTblType::kChar || type == DataTblType::kText;
}

// The same cells, gathered a row at a time: a row of short values goes to the stream in one step.
// Nothing else is written to the stream while the writer lives.
class TabFileRowWriter {
 public:
  explicit TabFileRowWriter(FileStream& stream) : stream_(stream) {}
  TabFileRowWriter(const TabFileRowWriter&) = delete;
  TabFileRowWriter& operator=(const TabFileRowWriter&) = delete;
  ~TabFileRowWriter() { Flush(); }

  // Most values of a model's rows are an empty text or a single digit, which go in at once.
  void Cell(DataTblType type, const DataTblCell& cell) {
    if (cell.bytes.empty()) {
      using enum DataTblType;
      if (type == kString || type == kChar || type == kText) return EndLine(Room(2));
      const bool whole = type == kShort || type == kLong || type == kYesNo || type == kPosition;
      if (whole && cell.number >= 0 && cell.number < 10) {
        char* out = Room(3);
        *out = static_cast<char>('0' + static_cast<int>(cell.number));
        return EndLine(out + 1);
      }
    }
    AnyCell(type, cell);
  }
  // The cell of a column that holds a text (TabFileIsText), as Cell writes it, without a copy.
  void Text(DataTblType type, std::string_view text) {
    if (text.empty()) return EndLine(Room(2));
    AnyText(type, text);
  }

 private:
  void AnyCell(DataTblType type, const DataTblCell& cell);
  // False, with nothing written, where the text is not a line as it stands.
  bool PlainText(DataTblType type, std::string_view text);
  void AnyText(DataTblType type, std::string_view text);
  void Flush();
  // Where `size` bytes more fit.
  char* Room(size_t size) {
    if (used_ + size > bytes_.size()) Flush();
    return bytes_.data() + used_;
  }
  void EndLine(char* out) {
    *out++ = '\r';
    *out++ = '\n';
    used_ = static_cast<size_t>(out - bytes_.data());
  }
  // False, with nothing written, for a line that FileIsPlainLine does not hold.
  bool PlainLine(std::string_view line);

  FileStream& stream_;
  size_t used_ = 0;
  std::array<char, 4096> bytes_;
};
bool TabFileWriteEnd(FileStream& stream, std::string_view name);

// Reads on to the next table and gives its name in capitals.
std::optional<std::string> TabFileNextTable(FileStream& stream);
// Goes back to the start of that table, for another reader to take it.
void TabFileUnreadLine(FileStream& stream);
// Passes over the rest of that table, whatever its values look like.
void TabFileSkipTable(FileStream& stream);
// The same, looking only for the line that ends it: the readers find what is wrong inside.
void TabFilePassTable(FileStream& stream);
// Reads on to the table of that name.
bool TabFileSeekTable(FileStream& stream, std::string_view name);

// Binds the declarations to the table's columns, and adds those that it lacks. False when there are
// none. This and TabFileReadRow set the stream's `cut_short` when it ends too soon.
bool TabFileReadColumns(FileStream& stream, DataTbl& table);
inline bool TabFileColumnInFile(const DataTbl& table, int column) {
  return ListHasIndex(table.columns, column) && table.columns[column].binding != 0;
}
// Clears the row and reads it. False, and the row empty, at the table's end. A bitmap or picture
// whose header is wrong reads as empty.
bool TabFileReadRow(FileStream& stream, DataTblRow& row);
// The same, converting only the cells of the columns that `wanted` marks, by their index; the
// others stay empty, though a number that is none is noted all the same.
bool TabFileReadCells(FileStream& stream, DataTblRow& row, const std::vector<bool>& wanted);

// How the values of a table's rows are read, worked out once after TabFileReadColumns for the rows
// that follow: each declaration's column, and what becomes of its value.
struct TabFileRowPlan {
  enum class Action : uint8_t {
    kLine,  // a text of at most `length` characters
    kText,
    kBlock,
    kReal,
    kWhole,
    // Passed over, noting the same faults.
    kPassLine,
    kPassMarked,
    kPassReal,
    kPassWhole,
  };
  struct Step {
    int column;
    Action action;
    size_t length = 0;
  };
  std::vector<Step> steps;
  std::vector<int> unfilled;  // the columns that no step fills
};
// With `wanted`, as TabFileReadCells reads.
TabFileRowPlan TabFilePlanRows(const DataTbl& table, const std::vector<bool>* wanted = nullptr);
// As TabFileReadRow reads, for the table whose plan it is. A row that is not read whole is left
// empty.
bool TabFileReadPlanned(FileStream& stream, DataTblRow& row, const TabFileRowPlan& plan);

// Whether the row's state word marks it as both created and deleted.
bool TabFileSkipMarkedRow(const DataTblRow& row, int state_column = 0);
// Whether it marks it as deleted.
bool TabFileSkipMarkedRow4(const DataTblRow& row, int state_column = 0);

// What reading gives back of a cell that was written in a column of that type and width: a line
// loses its line breaks, what passes the width and the blanks and control characters at its end,
// a text those at the ends of its lines. A whole number comes back as it went.
DataTblCell TabFileCellAsRead(DataTblType type, int width, const DataTblCell& cell);
// Whether that is the cell itself, as it is for nearly every one. Quick.
bool TabFileKeepsCell(DataTblType type, int width, const DataTblCell& cell);
// The same of a cell that holds the text and no number, without a copy of the text.
bool TabFileKeepsText(DataTblType type, int width, std::string_view text);
