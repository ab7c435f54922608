/*
 * Writes and reads single sections of a model file, with cells addressed by a column's tag or
 * place. A writer puts out the section's head when made, its rows as they are ended, and its close
 * when destroyed. A reader takes the column declarations when made, and Next moves it from row to
 * row. It can also store its rows in a KeptSections, under the stream position where it began, and
 * a later reader that begins there replays them without parsing. Either way its destructor leaves
 * the stream behind the section.
 */
#include "model/file/section.h"

#include <algorithm>

#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text.h"
#include "res/model/file/model_file.h"

namespace {

// Keeps the layout's order, so that a place in the layout is also the column's index in the table.
std::vector<DataTblColumn> ColumnsOf(const SectionLayout& layout) {
  std::vector<DataTblColumn> columns;
  for (const SectionColumn& column : layout.columns) {
    columns.push_back({std::string(column.tag), column.format.type, column.format.width});
  }
  return columns;
}

// The length goes in front of the bytes, so "ID" becomes 0x024944. Seven bytes and the length fill
// the 64 bits, so a longer tag gives no value.
std::optional<uint64_t> Packed(std::string_view tag) {
  if (tag.size() >= sizeof(uint64_t)) return std::nullopt;
  uint64_t packed = tag.size();
  for (const char c : tag) packed = packed << 8 | static_cast<unsigned char>(c);
  return packed;
}

// Uses up the line that names the section only on a match; otherwise the line is put back for the
// next caller.
bool TakeOneOf(FileStream& stream, std::initializer_list<std::string_view> names) {
  const auto next = TabFileNextTable(stream);
  if (!next) return false;
  if (std::find(names.begin(), names.end(), *next) != names.end()) return true;
  TabFileUnreadLine(stream);
  return false;
}

// Where the declaration of that place, from 0, ends; the declarations begin at `start`.
size_t DeclarationEnd(std::string_view bytes, size_t start, int place) {
  size_t at = start;
  while (at < bytes.size()) {
    const size_t newline = bytes.find('\n', at);
    const size_t end = newline == bytes.npos ? bytes.size() : newline + 1;
    // Blank lines are not counted: for place 1 in "A\n\nB\n" the result is 5, the end of B's line.
    if (!StrTrim(bytes.substr(at, end - at)).empty() && place-- == 0) return end;
    at = end;
  }
  return at;
}

// This program writes every column of a layout under its own name. A declaration of one that the
// layout does not know, where one that it has is missing, is a name that was damaged: the values
// of that column would go nowhere and the rows would read without them.
void NoteMisspeltColumn(FileStream& stream, size_t start, const DataTbl& table,
                        const SectionLayout& layout) {
  const int known = ListCount(layout.columns);
  const auto unknown =
      std::ranges::find_if(table.file_columns, [known](int column) { return column >= known; });
  if (unknown == table.file_columns.end()) return;
  for (int column = 0; column < known; ++column) {
    // A binding of 0 marks a layout column that the file did not declare. With five known columns
    // and file columns 0, 1, 5, 3, 4, the fault is set at place 2 and names column 2.
    if (table.columns[column].binding != 0) continue;
    const int place = static_cast<int>(unknown - table.file_columns.begin());
    FileNoteFaultAt(stream, str::kColumnMissing, DeclarationEnd(stream.bytes, start, place),
                    {{"@COLUMNTAG", std::string(layout.columns[column].tag)}});
    return;
  }
}

}  // namespace

ColumnIndex::ColumnIndex(const std::vector<DataTblColumn>& columns) {
  for (int column = 0; column < ListCount(columns); ++column) {
    const std::string& name = columns[column].name;
    if (const auto packed = Packed(name)) {
      // Of two columns with one name the first stays.
      short_columns_.try_emplace(*packed, column);
    } else {
      columns_.try_emplace(name, column);
    }
  }
}

int ColumnIndex::Of(std::string_view tag) const {
  if (const auto packed = Packed(tag)) {
    const auto found = short_columns_.find(*packed);
    return found == short_columns_.end() ? kNoIndex : found->second;
  }
  const auto found = columns_.find(tag);
  return found == columns_.end() ? kNoIndex : found->second;
}

SectionWriter::SectionWriter(FileStream& stream, const SectionLayout& layout)
    : stream_(stream),
      name_(layout.name),
      table_(ColumnsOf(layout)),
      columns_(table_.columns),
      row_(DataTblNewRow(table_)) {
  TabFileWriteBegin(stream_, name_, table_);
}

SectionWriter::~SectionWriter() { TabFileWriteEnd(stream_, name_); }

// Values fill the row from its first column and may not outnumber its cells; the remaining cells
// go out as they stand.
void SectionWriter::Write(std::initializer_list<CellValue> values) {
  std::copy(values.begin(), values.end(), row_->cells.begin());
  EndRow();
}

// The tag must be one of the layout's, as the index is used unchecked.
void SectionWriter::Set(std::string_view tag, CellValue value) {
  Set(columns_.Of(tag), std::move(value));
}

void SectionWriter::Set(int column, CellValue value) { row_->cells[column] = std::move(value); }

void SectionWriter::EndRow() {
  TabFileWriteRow(stream_, *row_);
  // The one row serves again, so a cell not set for the next row must not repeat this one's value.
  DataTblClearRow(*row_);
}

// Moves the section out, so it can be taken only once; a name that differs leaves it in place.
std::optional<KeptSections::Section> KeptSections::Take(size_t start, std::string_view name) {
  const auto found = sections_.find(start);
  if (found == sections_.end() || found->second.name != name) return std::nullopt;
  Section section = std::move(found->second);
  sections_.erase(found);
  return section;
}

SectionReader::SectionReader(FileStream& stream, const SectionLayout& layout, KeptSections* kept,
                             KeptRows use)
    : stream_(stream), kept_(kept), start_(stream.position) {
  std::optional<KeptSections::Section> taken;
  if (kept && use == KeptRows::kTake) taken = kept->Take(start_, layout.name);
  if (taken) {
    mode_ = Mode::kTake;
    section_ = std::move(*taken);
  } else {
    if (kept && use == KeptRows::kKeep) mode_ = Mode::kKeep;
    section_ = {layout.name, std::make_unique<DataTbl>(ColumnsOf(layout))};
    more_ = TabFileReadColumns(stream, *section_.table);
    // Needs the position from before the declarations, which reading them has moved past.
    if (stream.own_format) NoteMisspeltColumn(stream, start_, *section_.table, layout);
    plan_ = TabFilePlanRows(*section_.table);
  }
  // Stands for the current row before the first Next. Plain reading fills this same row each time,
  // so cell references hold only until the following Next.
  empty_row_ = DataTblNewRow(*section_.table);
  row_ = empty_row_.get();
  columns_.emplace(section_.table->columns);
}

SectionReader::~SectionReader() {
  if (mode_ == Mode::kTake) {
    stream_.position = section_.end;
    stream_.table = section_.end_table;
    return;
  }
  // A caller may stop early; the remaining rows must still be read, to get past them and to keep
  // the section whole.
  while (Next()) {
  }
  if (mode_ == Mode::kKeep) {
    section_.end = stream_.position;
    section_.end_table = stream_.table;
    kept_->Keep(start_, std::move(section_));
  }
}

void SectionReader::ReadOnly(const std::vector<bool>& wanted) {
  // Rows being kept need all their cells for the later reader, and taken ones are already parsed,
  // so the choice counts only in plain reading.
  if (mode_ == Mode::kRead) plan_ = TabFilePlanRows(*section_.table, &wanted);
}

bool SectionReader::Next() {
  if (mode_ == Mode::kRead) {
    return more_ = more_ && TabFileReadPlanned(stream_, *row_, plan_);
  }
  return more_ && NextKept();
}

bool SectionReader::NextKept() {
  switch (mode_) {
    case Mode::kRead:
      break;
    case Mode::kKeep: {
      DataTblRow& row = section_.rows.emplace_back();
      // The table is held by pointer, so this address stays good when the section is moved into
      // the store and out again.
      row.table = section_.table.get();
      more_ = TabFileReadPlanned(stream_, row, plan_);
      if (more_) {
        row_ = &row;
      } else {
        // The attempt that met the end added a row without content.
        section_.rows.pop_back();
      }
      break;
    }
    case Mode::kTake:
      more_ = taken_ < section_.rows.size();
      if (more_) row_ = &section_.rows[taken_++];
      break;
  }
  // The last row may just have been removed; cells asked for after the end come from the empty row
  // instead.
  if (!more_) row_ = empty_row_.get();
  return more_;
}

const std::string& SectionReader::Text(std::string_view tag) const {
  return DataTblGetCellBlock(*row_, columns_->Of(tag));
}

int32_t SectionReader::Number(std::string_view tag) const {
  return DataTblGetCellLong(*row_, columns_->Of(tag));
}

bool SectionReader::Deleted() const { return TabFileSkipMarkedRow4(*row_); }

// Unlike Deleted, heeds the switch that keeps marked rows.
bool SectionReader::Discarded() const {
  return TabFileSkipMarkedRow(*row_) && !CfgKeepMarkedRows();
}

// On true the stream stands where a SectionReader for that section can begin.
bool SectionTake(FileStream& stream, std::string_view name) { return TakeOneOf(stream, {name}); }

// Passes over the named sections in whatever order and number they come, up to the first other
// one.
void SectionSkipAll(FileStream& stream, std::initializer_list<std::string_view> names) {
  while (TakeOneOf(stream, names)) TabFileSkipTable(stream);
}
