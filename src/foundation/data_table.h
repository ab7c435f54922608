// A table of typed columns and rows in memory. Each section of a model file passes through one, and
// list dialogs edit one: its owner then applies the rows that are new, changed or deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "foundation/list.h"
#include "foundation/pool.h"
#include "platform/flags.h"

enum class DataTblType {
  kString,  // of at most the column's display length
  kShort,   // holds 32 bits as kLong does, but shows fewer digits
  kLong,
  kReal,
  kChar,
  kYesNo,
  kPosition,  // the row's place, from 1
  // The blocks, which have no limit and show no text.
  kText,
  kBitmap,   // the bytes of a BMP file
  kPicture,  // the bytes of a placeable metafile
  kBinary,
};

struct DataTblColumn {
  std::string name;
  DataTblType type = DataTblType::kString;
  int display_length = 0;  // in characters; 0 gives any type but kString its usual one
  int display_width = 0;   // in dialog units; 0 hides the column in lists and grids
  // In a dialog, the id of the control that shows the column. While a tabular file is read, its
  // place among the file's declarations, from 1. 0 for none.
  int binding = 0;
};

// A column and its place in the table, such as a field of a grid's layout (`col::...`).
struct DataTblColumnAt {
  int place;
  DataTblColumn column;
};

// A table's `count` columns, each given once at its place. A place that is left out or given
// twice is a fault of the program, which stops it.
std::vector<DataTblColumn> DataTblColumnsAt(int count, const std::vector<DataTblColumnAt>& columns);

// What a row stands for, which it does not own. A record with a handle can be asked for as any of
// its classes, and is null once it is gone; any other only as the type that it was given as.
class DataTblUserData {
 public:
  DataTblUserData() = default;
  DataTblUserData(std::nullptr_t) {}
  template <typename T>
  DataTblUserData(T* object) {
    if constexpr (std::is_base_of_v<PoolBlock, T>) {
      record_ = object;
    } else if (object) {
      other_ = object;
      type_ = &typeid(T);
    }
  }

  // Null when it is no T.
  template <typename T>
  T* As() const {
    if constexpr (std::is_base_of_v<PoolBlock, T>) {
      return dynamic_cast<T*>(record_.Get());
    } else {
      return other_ && *type_ == typeid(T) ? static_cast<T*>(other_) : nullptr;
    }
  }
  explicit operator bool() const { return record_ || other_; }
  bool operator==(const DataTblUserData&) const = default;

 private:
  Handle<PoolBlock> record_;
  void* other_ = nullptr;
  const std::type_info* type_ = nullptr;
};

enum class RowFlag {
  kNew = 0x01,
  kChanged = 0x02,
};

// The column's type says which of the two counts.
struct DataTblCell {
  std::string bytes;
  double number = 0;

  bool operator==(const DataTblCell&) const = default;
};

struct DataTbl;

struct DataTblRow {
  DataTbl* table = nullptr;
  DataTblUserData user_data;  // none for a row that was made in a dialog
  Flags<RowFlag> flags;
  std::vector<DataTblCell> cells;
};

// It cannot be moved, since its rows point to it.
struct DataTbl {
  explicit DataTbl(std::vector<DataTblColumn> layout = {});
  DataTbl(const DataTbl&) = delete;
  DataTbl& operator=(const DataTbl&) = delete;

  std::vector<DataTblColumn> columns;
  std::vector<std::unique_ptr<DataTblRow>> rows;
  std::vector<std::unique_ptr<DataTblRow>> deleted_rows;
  std::unique_ptr<DataTblRow> snapshot;  // what a dialog's controls held when last loaded or stored
  int sort_column = kNoIndex;
  int current_row = kNoIndex;
  std::vector<int> file_columns;  // the column of each declaration of the file being read
  char yes_char = '*';
  char no_char = ' ';
};

std::unique_ptr<DataTbl> DataTblCreate(std::vector<DataTblColumn> layout);
void DataTblAddColumn(DataTbl& table, DataTblColumn column);
// The first column of exactly that name, or kNoIndex.
int DataTblFindColumn(const DataTbl& table, std::string_view name);
constexpr bool DataTblIsBlock(DataTblType type) { return type >= DataTblType::kText; }

inline int DataTblColumnCount(const DataTbl& table) { return ListCount(table.columns); }
inline int DataTblRowCount(const DataTbl& table) { return ListCount(table.rows); }
// Null when there is no such row.
DataTblRow* DataTblRowAt(const DataTbl& table, int index);

// An empty row that is not yet among the table's rows.
std::unique_ptr<DataTblRow> DataTblNewRow(DataTbl& table);
// Without a row, an empty one.
DataTblRow& DataTblAppendRow(DataTbl& table, std::unique_ptr<DataTblRow> row = nullptr);
// An index outside the table appends.
DataTblRow& DataTblInsertRow(DataTbl& table, int index, std::unique_ptr<DataTblRow> row);
// Moves the row to the deleted rows.
void DataTblDeleteRow(DataTbl& table, int index);
// `to` is the index that the row has afterwards.
void DataTblMoveRow(DataTbl& table, int from, int to);
// The deleted rows and the snapshot go too.
void DataTblFreeRows(DataTbl& table);
// Empties its cells, its flags and its user data.
void DataTblClearRow(DataTblRow& row);

// Puts the position column right from `first_index` on. Where that column is bound to a control,
// a row whose number changes is marked as changed.
void DataTblRenumber(DataTbl& table, int first_index);
// Sorts by the texts of the sort column and renumbers; the current row follows its row. Returns the
// lowest index whose row has moved, or kNoIndex.
int DataTblSortRows(DataTbl& table);

// A column that the table does not have reads as empty, and takes nothing.

// The text that a list shows, of at most the display length. Empty for a block.
std::string DataTblGetCellText(const DataTblRow& row, int column);
// Parses the text by the column's type. A block takes nothing.
void DataTblSetCellText(DataTblRow& row, int column, std::string_view text);
// These serve kShort, kLong and kPosition alike.
int32_t DataTblGetCellLong(const DataTblRow& row, int column);
void DataTblSetCellLong(DataTblRow& row, int column, int32_t value);
float DataTblGetCellReal(const DataTblRow& row, int column);
// A real cell's value, as DataTblGetCellReal gives it.
float DataTblCellReal(const DataTblCell& cell);
bool DataTblGetCellBool(const DataTblRow& row, int column);
void DataTblSetCellBool(DataTblRow& row, int column, bool value);
const std::string& DataTblGetCellBlock(const DataTblRow& row, int column);
void DataTblSetCellBlock(DataTblRow& row, int column, std::string bytes);
