// Reads an ERwin export: a text file of sections, each a commented table definition followed by
// its rows of comma-separated values.
//
//   CREATE TABLE ERWIN_ENTITY
//   (ERWIN_DIAGRAM_ID INTEGER,
//    ENTITY_ID INTEGER,
//    ENTITY_NAME VARCHAR(65)
//   )
//   */
//   1,101,"CUSTOMER"
//
// The file is held whole and the place of every section is found once, so a step opens its section
// at once however many times it reads it. A text field holds a quoted text or the number of an
// ERW_TEXT text, which the reader resolves as it reads the row.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "cdm/erx/layouts.h"

// The longest text that an ERW_TEXT row keeps; the rest of a longer one is passed over.
inline constexpr int kErxMaxLongText = 39999;

// The texts of the ERW_TEXT section by their id. The first row of an id keeps it.
class ErxTexts {
 public:
  void Add(uint32_t id, std::string text) { texts_.try_emplace(id, std::move(text)); }
  // Null for an id that no row defined.
  const std::string* Find(uint32_t id) const {
    const auto found = texts_.find(id);
    return found == texts_.end() ? nullptr : &found->second;
  }
  size_t Size() const { return texts_.size(); }

 private:
  std::unordered_map<uint32_t, std::string> texts_;
};

// An export in memory with the place of each section's head.
class ErxFile {
 public:
  explicit ErxFile(std::string bytes);

  const std::string& Bytes() const { return bytes_; }
  // Just after the head line of the first section of that name; none when the file lacks it.
  std::optional<size_t> SectionStart(ErxSection section) const {
    return starts_[static_cast<size_t>(section)];
  }
  bool Has(ErxSection section) const { return SectionStart(section).has_value(); }

 private:
  std::string bytes_;
  std::array<std::optional<size_t>, kErxSectionCount> starts_{};
};

// One field of a section as this file declares it: a field of the layout, or one that the layout
// does not know, which is read and ignored.
struct ErxBoundField {
  ErxFieldDef def;
  int position = 0;  // its place in the rows, from 1; 0 when the file does not declare it
};

// One value of a row.
struct ErxCell {
  int32_t number = 0;
  std::string text;
};

// A row of a section, its cells in the order of the layout and then of the unknown fields.
struct ErxRow {
  std::vector<ErxCell> cells;
  const std::vector<ErxBoundField>* fields = nullptr;
  const ErxTexts* texts = nullptr;

  int32_t Long(int field) const { return cells[static_cast<size_t>(field)].number; }
  // A text field's text; empty for a number field.
  const std::string& Text(int field) const { return cells[static_cast<size_t>(field)].text; }
};

// A text field's own text, or the ERW_TEXT text that a number field names, cut to `max`
// characters. Nothing when a number field names no text.
std::optional<std::string> ErxCellTextIf(const ErxRow& row, int field, int max);
inline std::string ErxCellText(const ErxRow& row, int field, int max) {
  return ErxCellTextIf(row, field, max).value_or(std::string());
}
// The same, whole: for descriptions, annotations and other long texts. Every object that names a
// text gets its own copy.
std::string ErxCellTextHandle(const ErxRow& row, int field);

// Reads the rows of one section. Rewind starts them again for a second pass.
class ErxSectionReader {
 public:
  // `texts` resolves the numbers in text fields; it may still be empty.
  ErxSectionReader(const ErxFile& file, ErxSection section, const ErxTexts& texts);

  // The section exists and its declaration block is closed.
  bool Found() const { return found_; }
  // Where its declarations run on into the next section, whose "*/" then closes them: the line
  // that begins that section. None where they end as they should.
  std::optional<size_t> RunsOnAt() const { return runs_on_at_; }
  // The next row; false at an empty line, a line that begins with "/*" or the end of the file. In a
  // section whose rows give no ids of their own, a row line that repeats the one before it word for
  // word is the same row given twice, and is passed over.
  bool Next(ErxRow& row);
  void Rewind() {
    position_ = first_row_;
    last_line_.reset();
    repeated_ = 0;
  }
  // From the next row on, only these fields of a row line are read, if any; the others stay 0 and
  // empty.
  void ReadOnly(const std::vector<int>& fields);

  const std::vector<ErxBoundField>& Fields() const { return fields_; }
  int DeclarationCount() const { return declarations_; }
  // Where the row that was read last begins.
  size_t RowStart() const { return row_start_; }
  // How many rows were passed over as given twice.
  int Repeated() const { return repeated_; }

 private:
  // A place of a row line, in the order of the line, that a field of the layout or an unknown
  // one takes.
  struct Place {
    int field = 0;  // the index of the field and of its cell
    ErxFieldDef def;
    bool read = true;  // false for a field that is passed over
  };

  bool ReadLineRow(ErxRow& row);
  bool ReadCharRow(ErxRow& row);  // for ERW_TEXT, whose texts may be long
  // The places from the declarations; `read` by field, empty when every field is read.
  void SetPlaces(const std::vector<bool>& read);

  const ErxFile& file_;
  const ErxTexts& texts_;
  ErxSection section_;
  std::vector<ErxBoundField> fields_;
  std::vector<int> field_at_;  // by declared position, the index of its field or -1
  int declarations_ = 0;
  size_t first_row_ = 0;
  size_t position_ = 0;
  size_t row_start_ = 0;
  bool found_ = false;
  std::optional<size_t> runs_on_at_;
  bool skips_repeated_ = false;
  // Up to the last place that is read: a row line is not looked at past it.
  std::vector<Place> places_;
  std::optional<std::string_view> last_line_;
  int repeated_ = 0;
};

// A section read through its layout: the fields are named by the layout's enumeration.
//
//   ErxTable<ErxLayoutEntity> entities(run.file, run.maps.texts);
//   if (!entities.Found()) return false;
//   while (entities.Next()) Use(entities.Long(ErxLayoutEntity::kEntityId));
template <typename Layout>
class ErxTable {
 public:
  using Field = typename Layout::Field;

  ErxTable(const ErxFile& file, const ErxTexts& texts) : reader_(file, Layout::kSection, texts) {}

  bool Found() const { return reader_.Found(); }
  bool Next() { return reader_.Next(row_); }
  void Rewind() { reader_.Rewind(); }
  void ReadOnly(std::initializer_list<int> fields) { reader_.ReadOnly(fields); }

  int32_t Long(Field field) const { return row_.Long(field); }
  const std::string& Text(Field field) const { return row_.Text(field); }
  // Cut to `max` characters.
  std::string Text(Field field, int max) const { return row_.Text(field).substr(0, Cut(max)); }
  std::string CellText(Field field, int max) const { return ErxCellText(row_, field, max); }
  std::optional<std::string> CellTextIf(Field field, int max) const {
    return ErxCellTextIf(row_, field, max);
  }
  std::string CellTextHandle(Field field) const { return ErxCellTextHandle(row_, field); }
  const ErxRow& Row() const { return row_; }

 private:
  static size_t Cut(int max) { return max < 0 ? 0 : static_cast<size_t>(max); }

  ErxSectionReader reader_;
  ErxRow row_;
};

// ---- The pieces of the format, for the reader and its tests ----

// Decodes the quoted value that starts at `position`, moves past it and past the commas and
// blanks after it. Nothing when it has no closing quote; the position is then at the end.
std::optional<std::string> ErxParseQuoted(std::string_view line, size_t& position);
