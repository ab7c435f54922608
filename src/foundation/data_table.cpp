/*
 * Keeps a table in memory as rows of cells that run parallel to its columns. A cell has a byte
 * string and a double, and the type of its column decides which of them counts. Rows point back to
 * their table to find these types, so a table has to stay at one address while it has rows.
 * Getters answer with an empty or zero value for a column that does not exist, and setters ignore
 * it. The setters do not mark a row as changed; only renumbering does so here.
 */
#include "foundation/data_table.h"

#include <fmt/core.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "foundation/text.h"

namespace {

int UsualDisplayLength(DataTblType type) {
  switch (type) {
    case DataTblType::kString:
      // DataTblSetCellText keeps no more bytes than display_length, so a string column needs a
      // length of its own to hold text set that way.
      return 0;
    case DataTblType::kChar:
    case DataTblType::kYesNo:
      return 1;
    case DataTblType::kLong:
      return 12;
    case DataTblType::kReal:
      return 20;
    default:
      return 8;
  }
}

void ClearCell(DataTblCell& cell, DataTblType type) {
  cell.bytes.clear();
  cell.number = 0;
  // An empty character cell holds one space, not an empty string.
  if (type == DataTblType::kChar) cell.bytes = ' ';
}

const DataTblCell& CellAt(const DataTblRow& row, int column) {
  // Static, so that the reference returned for a missing column stays valid.
  static const DataTblCell missing;
  return ListHasIndex(row.cells, column) ? row.cells[column] : missing;
}

void SetNumber(DataTblRow& row, int column, double number) {
  if (DataTblCell* cell = ListGetAt(row.cells, column)) cell->number = number;
}

template <typename Number>
Number Narrowed(double value) {
  using Limits = std::numeric_limits<Number>;
  // Converting a double outside the target's range is undefined, hence the clamp: 3e9 becomes
  // 2147483647 as int32_t. lowest() is used because min() of a floating type is its smallest
  // positive value.
  return static_cast<Number>(std::clamp<double>(value, Limits::lowest(), Limits::max()));
}

void SwapRows(DataTbl& table, int a, int b) {
  std::swap(table.rows[a], table.rows[b]);
  // The current row follows its content: when rows 2 and 5 change places and 5 is current, 2 + 5 -
  // 5 = 2.
  if (table.current_row == a || table.current_row == b)
    table.current_row = a + b - table.current_row;
}

}  // namespace

std::vector<DataTblColumn> DataTblColumnsAt(int count,
                                            const std::vector<DataTblColumnAt>& columns) {
  std::vector<DataTblColumn> placed(count);
  std::vector<bool> given(count);
  for (const DataTblColumnAt& column : columns) {
    // The range is tested before the place is used as an index. A place outside it or given twice
    // ends the program.
    if (column.place < 0 || column.place >= count || given[column.place]) {
      fmt::print(stderr, "column {} of {} is out of place\n", column.place, count);
      std::abort();
    }
    placed[column.place] = column.column;
    given[column.place] = true;
  }
  // No place is out of range or repeated by now, so an equal number means that every place is
  // filled.
  if (const auto given_count = static_cast<int>(columns.size()); given_count != count) {
    fmt::print(stderr, "{} of {} columns are given\n", given_count, count);
    std::abort();
  }
  return placed;
}

DataTbl::DataTbl(std::vector<DataTblColumn> layout) {
  for (DataTblColumn& column : layout) DataTblAddColumn(*this, std::move(column));
}

std::unique_ptr<DataTbl> DataTblCreate(std::vector<DataTblColumn> layout) {
  return std::make_unique<DataTbl>(std::move(layout));
}

void DataTblAddColumn(DataTbl& table, DataTblColumn column) {
  if (column.display_length <= 0) column.display_length = UsualDisplayLength(column.type);
  // Rows already in the table get an empty cell at the end, which keeps them in step with the
  // columns. Rows in deleted_rows are not extended.
  for (const auto& row : table.rows) ClearCell(row->cells.emplace_back(), column.type);
  table.columns.push_back(std::move(column));
}

int DataTblFindColumn(const DataTbl& table, std::string_view name) {
  for (int column = 0; column < DataTblColumnCount(table); ++column) {
    if (table.columns[column].name == name) return column;
  }
  return kNoIndex;
}

DataTblRow* DataTblRowAt(const DataTbl& table, int index) {
  return ListHasIndex(table.rows, index) ? table.rows[index].get() : nullptr;
}

std::unique_ptr<DataTblRow> DataTblNewRow(DataTbl& table) {
  auto row = std::make_unique<DataTblRow>();
  // Must be set before DataTblClearRow, which reads the columns through it. The row is not in the
  // table until it is appended or inserted.
  row->table = &table;
  DataTblClearRow(*row);
  return row;
}

DataTblRow& DataTblAppendRow(DataTbl& table, std::unique_ptr<DataTblRow> row) {
  // A null row stands for a new empty one.
  return *table.rows.emplace_back(row ? std::move(row) : DataTblNewRow(table));
}

DataTblRow& DataTblInsertRow(DataTbl& table, int index, std::unique_ptr<DataTblRow> row) {
  // Taken before the pointer is moved away; unlike in DataTblAppendRow, the row must not be null.
  DataTblRow& inserted = *row;
  ListInsertAt(table.rows, index, std::move(row));
  return inserted;
}

void DataTblDeleteRow(DataTbl& table, int index) {
  if (!ListHasIndex(table.rows, index)) return;
  // The row is kept until DataTblFreeRows. Position numbers and current_row are left as they are.
  table.deleted_rows.push_back(std::move(table.rows[index]));
  table.rows.erase(table.rows.begin() + index);
}

void DataTblMoveRow(DataTbl& table, int from, int to) {
  if (!ListHasIndex(table.rows, from)) return;
  auto row = std::move(table.rows[from]);
  table.rows.erase(table.rows.begin() + from);
  // The target index counts without the moved row: A B C D with from 0 and to 2 becomes B C A D.
  DataTblInsertRow(table, to, std::move(row));
}

void DataTblFreeRows(DataTbl& table) {
  table.rows.clear();
  table.deleted_rows.clear();
  table.snapshot.reset();
}

void DataTblClearRow(DataTblRow& row) {
  const std::vector<DataTblColumn>& columns = row.table->columns;
  row.user_data = nullptr;
  row.flags = {};
  // Also fits a row to the present number of columns.
  row.cells.resize(columns.size());
  for (size_t i = 0; i < columns.size(); ++i) ClearCell(row.cells[i], columns[i].type);
}

void DataTblRenumber(DataTbl& table, int first_index) {
  // Only the first position column is numbered.
  const auto position = std::find_if(table.columns.begin(), table.columns.end(), [](const auto& c) {
    return c.type == DataTblType::kPosition;
  });
  if (position == table.columns.end()) return;
  const int column = static_cast<int>(position - table.columns.begin());
  for (int index = std::max(first_index, 0); index < DataTblRowCount(table); ++index) {
    DataTblRow& row = *table.rows[index];
    // Rows that already have their number, which is the index plus one, are skipped and so not
    // marked as changed.
    if (DataTblGetCellLong(row, column) == index + 1) continue;
    DataTblSetCellLong(row, column, index + 1);
    if (position->binding) row.flags.Set(RowFlag::kChanged);
  }
}

// A Shell sort, which decides the order that rows of equal texts come in.
int DataTblSortRows(DataTbl& table) {
  if (!ListHasIndex(table.columns, table.sort_column)) return kNoIndex;
  // The texts are built once and then swapped along with the rows. Numbers are therefore compared
  // as text too, cut to the display length.
  std::vector<std::string> keys;
  for (const auto& row : table.rows) keys.push_back(DataTblGetCellText(*row, table.sort_column));

  const int count = DataTblRowCount(table);
  int lowest = count;
  // Five rows are sorted with gaps 2 and 1; the last pass, with gap 1, completes the order.
  for (int gap = count / 2; gap > 0; gap /= 2) {
    for (int i = gap; i < count; ++i) {
      for (int j = i - gap; j >= 0; j -= gap) {
        if (StrCollate(keys[j], keys[j + gap], Case::kIgnore) <= 0) break;
        keys[j].swap(keys[j + gap]);
        SwapRows(table, j, j + gap);
        lowest = std::min(lowest, j);
      }
    }
  }
  // Rows above the lowest one that moved keep their numbers. If none moved, lowest equals count
  // and nothing is renumbered.
  DataTblRenumber(table, lowest);
  return lowest < count ? lowest : kNoIndex;
}

std::string DataTblGetCellText(const DataTblRow& row, int column) {
  if (!ListHasIndex(row.cells, column)) return {};
  const DataTbl& table = *row.table;
  const DataTblCell& cell = row.cells[column];
  const int length = table.columns[column].display_length;
  switch (table.columns[column].type) {
    case DataTblType::kString:
    case DataTblType::kChar:
      return cell.bytes;
    case DataTblType::kYesNo:
      return {cell.number ? table.yes_char : table.no_char};
    case DataTblType::kShort:
    case DataTblType::kLong:
    case DataTblType::kPosition:
      return StrTruncate(StrFromLong(DataTblGetCellLong(row, column)), length);
    case DataTblType::kReal:
      // The format writes six decimals, so 2.5 is "2.500000" before it is cut to the display
      // length.
      return StrTruncate(fmt::format("{:f}", cell.number), length);
    default:
      return {};
  }
}

void DataTblSetCellText(DataTblRow& row, int column, std::string_view text) {
  if (!ListHasIndex(row.cells, column)) return;
  DataTblCell& cell = row.cells[column];
  const DataTblColumn& layout = row.table->columns[column];
  switch (layout.type) {
    case DataTblType::kString:
      cell.bytes = text.substr(0, layout.display_length);
      break;
    case DataTblType::kChar:
      // An empty text leaves the cell empty, without the space that ClearCell puts there.
      cell.bytes = text.substr(0, 1);
      break;
    case DataTblType::kYesNo:
      // Only the first character counts, and its case matters; any other text, or none, means no.
      cell.number = text.starts_with(row.table->yes_char);
      break;
    case DataTblType::kShort:
    case DataTblType::kLong:
    case DataTblType::kPosition:
      cell.number = StrToLong(text);
      break;
    case DataTblType::kReal:
      // Stored with the precision of a float, although the cell holds a double; 1e300 becomes the
      // largest float.
      cell.number = Narrowed<float>(StrToDouble(text));
      break;
    default:
      break;
  }
}

int32_t DataTblGetCellLong(const DataTblRow& row, int column) {
  // Drops a fraction and stops at the limits of 32 bits.
  return Narrowed<int32_t>(CellAt(row, column).number);
}

void DataTblSetCellLong(DataTblRow& row, int column, int32_t value) {
  SetNumber(row, column, value);
}

float DataTblGetCellReal(const DataTblRow& row, int column) {
  return DataTblCellReal(CellAt(row, column));
}

float DataTblCellReal(const DataTblCell& cell) { return Narrowed<float>(cell.number); }

bool DataTblGetCellBool(const DataTblRow& row, int column) {
  return CellAt(row, column).number != 0;
}

void DataTblSetCellBool(DataTblRow& row, int column, bool value) { SetNumber(row, column, value); }

const std::string& DataTblGetCellBlock(const DataTblRow& row, int column) {
  return CellAt(row, column).bytes;
}

void DataTblSetCellBlock(DataTblRow& row, int column, std::string bytes) {
  // Takes the bytes whole, whatever the type or display length of the column.
  if (DataTblCell* cell = ListGetAt(row.cells, column)) cell->bytes = std::move(bytes);
}
