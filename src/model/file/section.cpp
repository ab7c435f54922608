#include "model/file/section.h"

#include <algorithm>

#include "foundation/switches.h"
#include "foundation/tab_file.h"

namespace {

std::vector<DataTblColumn> ColumnsOf(const SectionLayout& layout) {
  std::vector<DataTblColumn> columns;
  for (const auto& [tag, format] : layout.columns) {
    columns.push_back({std::string(tag), format.type, format.width});
  }
  return columns;
}

bool TakeOneOf(FileStream& stream, std::initializer_list<std::string_view> names) {
  const auto next = TabFileNextTable(stream);
  if (!next) return false;
  if (std::find(names.begin(), names.end(), *next) != names.end()) return true;
  TabFileUnreadLine(stream);
  return false;
}

}  // namespace

SectionWriter::SectionWriter(FileStream& stream, const SectionLayout& layout)
    : stream_(stream), name_(layout.name), table_(ColumnsOf(layout)), row_(DataTblNewRow(table_)) {
  TabFileWriteBegin(stream_, name_, table_);
}

SectionWriter::~SectionWriter() { TabFileWriteEnd(stream_, name_); }

void SectionWriter::Write(std::initializer_list<CellValue> values) {
  std::copy(values.begin(), values.end(), row_->cells.begin());
  EndRow();
}

void SectionWriter::Set(std::string_view tag, CellValue value) {
  Set(DataTblFindColumn(table_, tag), std::move(value));
}

void SectionWriter::Set(int column, CellValue value) { row_->cells[column] = std::move(value); }

void SectionWriter::EndRow() {
  TabFileWriteRow(stream_, *row_);
  DataTblClearRow(*row_);
}

SectionReader::SectionReader(FileStream& stream, const SectionLayout& layout)
    : stream_(stream),
      table_(ColumnsOf(layout)),
      row_(DataTblNewRow(table_)),
      more_(TabFileReadColumns(stream, table_)) {
  for (int column = 0; column < DataTblColumnCount(table_); ++column) {
    columns_.try_emplace(table_.columns[column].name, column);
  }
}

SectionReader::~SectionReader() {
  while (Next()) {
  }
}

bool SectionReader::Next() { return more_ = more_ && TabFileReadRow(stream_, *row_); }

bool SectionReader::Declares(int column) const { return TabFileColumnInFile(table_, column); }

const std::string& SectionReader::Text(std::string_view tag) const {
  return DataTblGetCellBlock(*row_, ColumnOf(tag));
}

int32_t SectionReader::Number(std::string_view tag) const {
  return DataTblGetCellLong(*row_, ColumnOf(tag));
}

int SectionReader::ColumnOf(std::string_view tag) const {
  const auto found = columns_.find(tag);
  return found == columns_.end() ? kNoIndex : found->second;
}

bool SectionReader::Deleted() const { return TabFileSkipMarkedRow4(*row_); }

bool SectionReader::Discarded() const {
  return TabFileSkipMarkedRow(*row_) && !CfgKeepMarkedRows();
}

bool SectionTake(FileStream& stream, std::string_view name) { return TakeOneOf(stream, {name}); }

void SectionSkipAll(FileStream& stream, std::initializer_list<std::string_view> names) {
  while (TakeOneOf(stream, names)) TabFileSkipTable(stream);
}
