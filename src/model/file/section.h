// Writing and reading one section of a model file, row by row. A stream remembers that it failed or
// was cut short, so nothing here answers for that.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "foundation/data_table.h"
#include "foundation/list.h"
#include "foundation/rare_text.h"
#include "foundation/shared_text.h"
#include "foundation/tab_file.h"
#include "platform/types.h"

struct FileStream;

struct CellFormat {
  DataTblType type;
  int width = 0;
};

constexpr CellFormat Chars(int width) { return {DataTblType::kString, width}; }
constexpr CellFormat Digits(int width) { return {DataTblType::kLong, width}; }
inline constexpr CellFormat kYesNoCell = Digits(1);
inline constexpr CellFormat kShortCell = Digits(5);
inline constexpr CellFormat kLongCell = Digits(8);
inline constexpr CellFormat kDateCell = Digits(12);
inline constexpr CellFormat kTextCell{DataTblType::kText};

// The first column of most sections: the flags of what the row stands for.
inline constexpr char kStateTag[] = "@";
// The column of an object's id, by which symbols and object lists name it.
inline constexpr char kIdTag[] = "OID";

// The kind of the persistent ids of every object and model, by which a row names any of them.
inline constexpr char kAnyObjectKind[] = "*";

// A higher id in a file is not kept: it would leave no room for the records yet to be made.
inline constexpr int32_t kMaxStoredId = 1'000'000'000;

// What a column holds of ids. A row gives its own, which no other row that is not deleted gives
// in that kind, or names those that other rows give, which the file must then hold. 0 is none.
enum class IdUse : uint8_t {
  kNone,
  kGives,
  kNames,
  kNamesEach,  // a text of ids, one to a line
};

struct SectionColumn {
  std::string_view tag;
  CellFormat format;
  IdUse ids = IdUse::kNone;
  // The kind of the ids given or named: the name of the section that gives them, or the objects'
  // own ids (kIdTag), which every object section gives.
  std::string_view kind{};
  // The column of the row that the kind is counted within, where each of its values, as each
  // diagram, numbers its own: the ids named are those given with the same value. None counts the
  // kind once for the whole file.
  std::string_view scope{};
  // For an object's id: the column of the row that names the same object by its persistent id.
  std::string_view same_as{};
};

struct SectionLayout {
  std::string_view name;
  std::vector<SectionColumn> columns;
};

// What goes into a cell.
struct CellValue : DataTblCell {
  CellValue(std::string text) : DataTblCell{std::move(text)} {}
  CellValue(const RareText& text) : CellValue(text.str()) {}
  CellValue(const SharedText& text) : CellValue(text.str()) {}
  CellValue(int32_t value) : DataTblCell{{}, static_cast<double>(value)} {}
  template <typename Enum>
  requires std::is_enum_v<Enum> CellValue(Enum value) : CellValue(static_cast<int32_t>(value)) {}
  template <typename Enum>
  CellValue(Flags<Enum> flags) : CellValue(static_cast<int32_t>(flags.Bits())) {}
  CellValue(Color color) : CellValue(static_cast<int32_t>(color)) {}
};

// The first column of each name, as rows are read and written by name many times over: a short
// name by its bytes and length packed in a number, which is quicker to find.
class ColumnIndex {
 public:
  explicit ColumnIndex(const std::vector<DataTblColumn>& columns);
  // kNoIndex for none.
  int Of(std::string_view tag) const;

 private:
  struct TagHash {
    using is_transparent = void;
    size_t operator()(std::string_view tag) const { return std::hash<std::string_view>{}(tag); }
  };

  std::unordered_map<uint64_t, int> short_columns_;
  std::unordered_map<std::string, int, TagHash, std::equal_to<>> columns_;
};

// The section begins and ends with its writer.
class SectionWriter {
 public:
  SectionWriter(FileStream& stream, const SectionLayout& layout);
  ~SectionWriter();

  // One value for each column, in their order.
  void Write(std::initializer_list<CellValue> values);
  // Or some of them by their tags, the others staying empty.
  void Set(std::string_view tag, CellValue value);
  void Set(int column, CellValue value);
  void EndRow();
  // A whole row, each value written as it is given: `write(row, type, column)` puts the cell of
  // each of the first `count` columns into the row's writer, the others are left empty.
  template <typename Write>
  void WriteEach(int count, Write write) {
    TabFileRowWriter row(stream_);
    for (int column = 0; column < ListCount(row_->cells); ++column) {
      const DataTblType type = table_.columns[column].type;
      if (column < count) {
        write(row, type, column);
      } else {
        row.Cell(type, row_->cells[column]);
      }
    }
  }

 private:
  FileStream& stream_;
  std::string_view name_;
  DataTbl table_;
  ColumnIndex columns_;
  std::unique_ptr<DataTblRow> row_;
};

// The rows of sections that one reading of a stream keeps, for a later reading of the same stream
// to take instead of reading them again: each section by the place where its declarations begin.
class KeptSections {
 public:
  struct Section {
    std::string_view name;
    std::unique_ptr<DataTbl> table;  // the file's declarations bound
    std::vector<DataTblRow> rows;
    size_t end = 0;         // where the stream was once the section had been read
    std::string end_table;  // and the table that it was in
  };

  void Keep(size_t start, Section section) {
    sections_.insert_or_assign(start, std::move(section));
  }
  // Nothing where that section was not kept.
  std::optional<Section> Take(size_t start, std::string_view name);

 private:
  std::unordered_map<size_t, Section> sections_;
};

enum class KeptRows { kKeep, kTake };

// For the section whose name has just been read. A column that the file lacks reads as empty.
class SectionReader {
 public:
  // With `kept`, keeps the rows there as they are read, or takes them from there when it has the
  // section, and leaves the stream as reading them would have.
  SectionReader(FileStream& stream, const SectionLayout& layout, KeptSections* kept = nullptr,
                KeptRows use = KeptRows::kKeep);
  // Passes over the rows that are left.
  ~SectionReader();

  // From now on converts only the cells of the columns that `wanted` marks, by their place in the
  // layout: a reading that looks at a few leaves the others empty. Not for kept rows.
  void ReadOnly(const std::vector<bool>& wanted);
  // False after the last row.
  bool Next();

  // By the column's place in the layout.
  const DataTblCell& Cell(int column) const { return row_->cells[column]; }
  int32_t NumberAt(int column) const { return DataTblGetCellLong(*row_, column); }
  // Whether the file has the column, which an older or a hand-written file may leave out.
  bool Declares(int column) const { return TabFileColumnInFile(*section_.table, column); }
  const std::string& Text(std::string_view tag) const;
  int32_t Number(std::string_view tag) const;
  template <typename Enum>
  Flags<Enum> FlagsAt(std::string_view tag) const {
    return Flags<Enum>::FromBits(Number(tag));
  }

  // By its state: whether the row is deleted, and whether opening a model leaves it out.
  bool Deleted() const;
  bool Discarded() const;

 private:
  enum class Mode { kRead, kKeep, kTake };

  bool NextKept();

  FileStream& stream_;
  KeptSections* kept_;
  Mode mode_ = Mode::kRead;
  size_t start_;
  KeptSections::Section section_;
  std::unique_ptr<DataTblRow> empty_row_;  // that rows are read into, unless they are kept
  DataTblRow* row_;
  size_t taken_ = 0;  // of the kept rows
  bool more_ = true;
  TabFileRowPlan plan_;
  std::optional<ColumnIndex> columns_;
};

// Reads the name of the next section when it is that one. Any other stays for the next reader.
bool SectionTake(FileStream& stream, std::string_view name);
// Passes over the sections that follow while they have one of these names.
void SectionSkipAll(FileStream& stream, std::initializer_list<std::string_view> names);
