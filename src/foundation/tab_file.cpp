#include "foundation/tab_file.h"

#include <fmt/core.h>

#include <algorithm>
#include <charconv>
#include <cstring>
#include <limits>

#include "foundation/list.h"
#include "foundation/text.h"
#include "platform/encoding.h"
#include "res/foundation/files.h"

namespace {

constexpr std::string_view kBeginTable = "/BEGIN_TABLE";
constexpr std::string_view kBeginData = "/BEGIN_DATA";
constexpr std::string_view kEndTable = kFileEndTable;
constexpr std::string_view kHeaderTable = "ORVHEAD";
constexpr size_t kMaxLineLength = 252;
constexpr int kCreatedState = 1;
constexpr int kDeletedState = 4;

// An image's file header has a line to itself.
struct BlockFormat {
  DataTblType type;
  std::string_view declaration;
  size_t header_size = 0;
  std::string_view signature;
};

constexpr BlockFormat kBlockFormats[] = {
    {DataTblType::kText, "TXT"},
    {DataTblType::kBinary, "BIN"},
    {DataTblType::kBitmap, "BMP", 14, "BM"},
    {DataTblType::kPicture, "PIC", 22, "\xD7\xCD\xC6\x9A"},
};

const BlockFormat& FormatOf(DataTblType type) {
  return *std::find_if(std::begin(kBlockFormats), std::end(kBlockFormats),
                       [&](const BlockFormat& format) { return format.type == type; });
}

// The line that is read next, as FileReadRawLine gives it.
std::string_view NextLine(const FileStream& stream) {
  std::string_view line = std::string_view(stream.bytes).substr(stream.position);
  line = line.substr(0, line.find('\n'));
  while (!line.empty() && static_cast<unsigned char>(line.back()) <= ' ') line.remove_suffix(1);
  return line;
}

// Whether the line that is read next begins as an end line. Nearly every line is a value, which its
// first character tells apart.
inline bool BeginsWithEndMarker(const FileStream& stream) {
  const std::string& bytes = stream.bytes;
  return stream.position < bytes.size() && bytes[stream.position] == kEndTable.front() &&
         bytes.compare(stream.position, kEndTable.size(), kEndTable) == 0;
}

// Takes the line that is read next, as FileReadRawLine does. The stream is not at its end.
inline std::string_view TakeLine(FileStream& stream) {
  const char* begin = stream.bytes.data() + stream.position;
  const size_t rest = stream.bytes.size() - stream.position;
  const auto* newline = static_cast<const char*>(std::memchr(begin, '\n', rest));
  size_t length = newline ? static_cast<size_t>(newline - begin) : rest;
  stream.position += newline ? length + 1 : rest;
  while (length > 0 && static_cast<unsigned char>(begin[length - 1]) <= ' ') --length;
  return {begin, length};
}

// Most lines are a few characters, which a loop tells quicker than a call.
inline bool IsAscii(std::string_view line) {
  constexpr size_t kShort = 32;
  if (line.size() > kShort) return TextIsAscii(line);
  unsigned char bits = 0;
  for (const char c : line) bits |= static_cast<unsigned char>(c);
  return bits < 0x80;
}

// The text of a line of the file, in the program's code page.
void SetOemText(std::string& text, std::string_view line) {
  if (IsAscii(line)) {
    text.assign(line);
  } else {
    text = OemToAnsi(line);
  }
}

// Wherever it falls: a value that reads exactly so would end its table too.
bool IsEndLine(std::string_view line) {
  return line.starts_with(kEndTable) &&
         (line.size() == kEndTable.size() || line[kEndTable.size()] == ' ');
}

bool IsWholeNumber(std::string_view text) {
  while (text.starts_with(' ')) text.remove_prefix(1);
  if (text.starts_with('-') || text.starts_with('+')) text.remove_prefix(1);
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](char c) { return CharIsDigit(c); });
}

// The value of a whole number, as StrToLong reads it; nothing for a text that is none.
inline std::optional<int32_t> WholeNumber(std::string_view text) {
  // Most are a single digit.
  if (text.size() == 1 && CharIsDigit(text[0])) return text[0] - '0';
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && *at == ' ') ++at;
  const bool negative = at != end && *at == '-';
  if (at != end && (negative || *at == '+')) ++at;
  if (at == end) return std::nullopt;
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + negative;
  int64_t value = 0;
  for (; at != end; ++at) {
    const unsigned digit = static_cast<unsigned char>(*at) - '0';
    if (digit > 9) return std::nullopt;
    value = std::min(value * 10 + digit, limit);
  }
  return static_cast<int32_t>(negative ? -value : value);
}

// A real may also carry an exponent, which this program's writer never puts.
bool IsRealNumber(std::string_view text) {
  if (StrIsNumber(text)) return true;
  const size_t exponent = text.find_first_of("eE");
  if (exponent == text.npos || exponent == 0 || !CharIsDigit(text[exponent - 1])) return false;
  std::string_view power = text.substr(exponent + 1);
  if (power.starts_with('-') || power.starts_with('+')) power.remove_prefix(1);
  return StrIsNumber(text.substr(0, exponent)) && !power.empty() &&
         std::all_of(power.begin(), power.end(), [](char c) { return CharIsDigit(c); });
}

bool IsDeclaredType(std::string_view type) {
  for (const BlockFormat& format : kBlockFormats) {
    if (type == format.declaration) return true;
  }
  const bool number = type.starts_with('N');
  if (!number && !type.starts_with('A')) return false;
  type.remove_prefix(1);
  const size_t comma = type.find(',');
  if (number && comma != type.npos) {
    return IsWholeNumber(type.substr(0, comma)) && IsWholeNumber(type.substr(comma + 1));
  }
  return IsWholeNumber(type);
}

bool IsTagCharacter(char c) {
  return CharIsDigit(c) || CharIsAsciiLetter(c) || c == '@' || c == '_';
}

bool IsDeclaration(std::string_view line) {
  const size_t blank = line.find(' ');
  if (blank == 0 || blank == line.npos) return false;
  const std::string_view tag = line.substr(0, blank);
  return std::all_of(tag.begin(), tag.end(), IsTagCharacter) &&
         IsDeclaredType(StrUpper(StrTrim(line.substr(blank))));
}

bool WriteMarker(FileStream& stream, std::string_view marker, std::string_view name) {
  return FileWriteLine(stream, StrTrimRight(fmt::format("{} {}", marker, name)));
}

std::string TypeText(const DataTblColumn& column) {
  if (DataTblIsBlock(column.type)) return std::string(FormatOf(column.type).declaration);
  if (column.type == DataTblType::kChar) return "A1";
  if (column.type == DataTblType::kReal) return "N20,2";
  return (column.type == DataTblType::kString ? 'A' : 'N') + StrFromLong(column.display_length);
}

// Whether a value of one line would read as an end line, or begins with blanks before one. Such a
// value is written with one blank more in front, which reading takes off again: no earlier reader
// of the format takes it for the end of its table, and each gives back the value with that blank.
bool HidesEndLine(std::string_view text) {
  if (text.empty() || (text[0] != ' ' && text[0] != kEndTable.front())) return false;
  const size_t start = text.find_first_not_of(' ');
  return start != text.npos && text.substr(start).starts_with(kEndTable);
}

void WriteString(FileStream& stream, std::string_view text, CodePage page) {
  text = text.substr(0, kMaxLineLength);
  const bool hides = HidesEndLine(text);
  if (!hides && FileIsPlainLine(text)) return FileWritePlainLine(stream, text);
  if (!hides && !FileHasLineBreak(text)) {
    FileWriteLine(stream, text, page);
    return;
  }
  std::string line = hides ? std::string(" ").append(text) : std::string(text);
  for (char& c : line) {
    if (c == '\r' || c == '\n') c = ' ';
  }
  FileWriteLine(stream, line, page);
}

void WriteWholeNumber(FileStream& stream, int32_t number) {
  char digits[16];
  const auto written = std::to_chars(std::begin(digits), std::end(digits), number);
  FileWritePlainLine(stream, {digits, written.ptr});
}

void WriteBytes(FileStream& stream, std::string_view bytes, size_t header_size) {
  if (header_size && bytes.size() > header_size) {
    FileWriteLine(stream, StrToHex(bytes.substr(0, header_size)) + '\\');
    bytes.remove_prefix(header_size);
  }
  FileWriteHex(stream, bytes);
}

void WriteValue(FileStream& stream, DataTblType type, const DataTblCell& cell) {
  const std::string& bytes = cell.bytes;
  if (type == DataTblType::kString || type == DataTblType::kChar) {
    WriteString(stream, bytes, CodePage::kOem);
  } else if (type == DataTblType::kText) {
    FileWriteText(stream, bytes, CodePage::kOem, LineMarks::kMarked);
  } else if (DataTblIsBlock(type)) {
    WriteBytes(stream, bytes, FormatOf(type).header_size);
  } else if (type == DataTblType::kReal) {
    FileWriteLine(stream, fmt::format("{:f}", DataTblCellReal(cell)));
  } else {
    // As DataTblGetCellLong gives it.
    const double number = cell.number;
    WriteWholeNumber(stream, static_cast<int32_t>(
                                 std::clamp<double>(number, std::numeric_limits<int32_t>::lowest(),
                                                    std::numeric_limits<int32_t>::max())));
  }
}

// A type that is not known is taken for one line of text.
DataTblColumn DeclaredColumn(std::string_view name, std::string_view type_text) {
  DataTblColumn column{std::string(name), DataTblType::kString, kMaxLineLength};
  if (type_text.starts_with('A')) column.display_length = StrToLong(type_text.substr(1));
  if (type_text.starts_with('N')) {
    const bool real = type_text.find(',') != type_text.npos;
    return {column.name, real ? DataTblType::kReal : DataTblType::kLong};
  }
  for (const BlockFormat& format : kBlockFormats) {
    if (type_text == format.declaration) return {column.name, format.type};
  }
  return column;
}

// Of two declarations of one name the later wins, since its value is read later.
void BindDeclaration(DataTbl& table, std::string_view line) {
  const std::string_view name = line.substr(0, line.find(' '));
  int column = DataTblFindColumn(table, name);
  if (column == kNoIndex) {
    column = DataTblColumnCount(table);
    DataTblAddColumn(table, DeclaredColumn(name, StrUpper(StrTrim(line.substr(name.size())))));
  }
  table.file_columns.push_back(column);
  table.columns[column].binding = ListCount(table.file_columns);
}

std::string ReadBytes(FileStream& stream, const BlockFormat& format) {
  std::string bytes = FileReadHex(stream);
  if (!bytes.starts_with(format.signature) || bytes.size() <= format.header_size) bytes.clear();
  return bytes;
}

int32_t ReadWholeNumber(FileStream& stream) {
  const std::string_view line = TakeLine(stream);
  const std::optional<int32_t> number = WholeNumber(line);
  if (number) return *number;
  FileNoteFault(stream, str::kTabNotANumber);
  return StrToLong(line);
}

// Passes over a text or a hex block as FileReadText and FileReadHex read it: each of its lines but
// the last ends with a backslash.
void PassMarkedLines(FileStream& stream) {
  while (!FileStreamAtEnd(stream)) {
    if (!TakeLine(stream).ends_with('\\')) break;
  }
}

// Reads a value as its step says, or passes over it noting the same faults. The stream is not at
// its end.
void ReadStep(FileStream& stream, DataTblRow& row, const TabFileRowPlan::Step& step) {
  using enum TabFileRowPlan::Action;
  DataTblCell& cell = row.cells[step.column];
  // The half of the cell that a value does not fill is left as clearing the row leaves it.
  switch (step.action) {
    case kLine: {
      cell.number = 0;
      std::string_view line = TakeLine(stream);
      if (HidesEndLine(line)) line.remove_prefix(1);
      SetOemText(cell.bytes, line.substr(0, step.length));
      return;
    }
    case kText: {
      cell.number = 0;
      // A text of one line, as most are, has no mark to take off.
      const size_t start = stream.position;
      const std::string_view line = TakeLine(stream);
      if (!line.ends_with('\\')) return SetOemText(cell.bytes, line);
      stream.position = start;
      cell.bytes = FileReadText(stream, CodePage::kOem);
      return;
    }
    case kBlock:
      cell.number = 0;
      cell.bytes = ReadBytes(stream, FormatOf(row.table->columns[step.column].type));
      return;
    case kReal:
    case kPassReal: {
      const std::string_view line = TakeLine(stream);
      if (!IsRealNumber(line)) FileNoteFault(stream, str::kTabNotANumber);
      if (step.action == kPassReal) return;
      cell.bytes.clear();
      DataTblSetCellText(row, step.column, line);
      return;
    }
    case kWhole:
      cell.bytes.clear();
      cell.number = ReadWholeNumber(stream);
      return;
    case kPassLine:
      TakeLine(stream);
      return;
    case kPassMarked:
      PassMarkedLines(stream);
      return;
    case kPassWhole:
      if (!WholeNumber(TakeLine(stream))) FileNoteFault(stream, str::kTabNotANumber);
      return;
  }
}

// Most values of a model's rows are an empty line or a number of a few digits, such as a flag or an
// id. Such a value is taken where it lies, as ReadStep would take it, and true; anything else is
// left to ReadStep, and false. The stream is not at its end.
inline bool TakeShortValue(FileStream& stream, DataTblRow& row, const TabFileRowPlan::Step& step) {
  using enum TabFileRowPlan::Action;
  const char* at = stream.bytes.data() + stream.position;
  const size_t rest = stream.bytes.size() - stream.position;
  // The length of the line with its end, when it ends at once after `skip` characters.
  const auto ends_after = [&](size_t skip) -> size_t {
    if (rest > skip && at[skip] == '\n') return skip + 1;
    if (rest > skip + 1 && at[skip] == '\r' && at[skip + 1] == '\n') return skip + 2;
    return 0;
  };
  DataTblCell& cell = row.cells[step.column];
  size_t taken = 0;
  switch (step.action) {
    case kLine:
    case kText:
      if ((taken = ends_after(0)) == 0) return false;
      cell.number = 0;
      cell.bytes.clear();
      break;
    case kPassLine:
    case kPassMarked:
      if ((taken = ends_after(0)) == 0) return false;
      break;
    case kWhole:
    case kPassWhole: {
      // As many as always fit the cell.
      constexpr size_t kMostDigits = 9;
      const size_t most = std::min(rest, kMostDigits);
      size_t digits = 0;
      int32_t number = 0;
      for (; digits < most && CharIsDigit(at[digits]); ++digits) {
        number = number * 10 + at[digits] - '0';
      }
      if (digits == 0 || (taken = ends_after(digits)) == 0) return false;
      if (step.action == kPassWhole) break;
      cell.bytes.clear();
      cell.number = number;
      break;
    }
    default:
      return false;
  }
  stream.position += taken;
  return true;
}

bool TakeEndLine(FileStream& stream, StringId fault) {
  const std::string_view line = NextLine(stream);
  if (FileStreamAtEnd(stream) || !IsEndLine(line)) return false;
  const std::string named = StrUpper(StrTrim(line.substr(kEndTable.size())));
  FileReadRawLine(stream);
  if (fault == StringId{} && !named.empty() && named != stream.table) fault = str::kTabEndOfOther;
  if (fault != StringId{}) FileNoteFault(stream, fault);
  stream.table.clear();
  return true;
}

// With `fault`, the end line is not where it should be.
inline bool TakeEndMarker(FileStream& stream, StringId fault = {}) {
  return BeginsWithEndMarker(stream) && TakeEndLine(stream, fault);
}

bool CutShort(FileStream& stream) {
  stream.cut_short = true;
  FileNoteFault(stream, str::kTabEndsInTable);
  return false;
}

}  // namespace

bool TabFileWriteHeader(FileStream& stream, std::string_view format, std::string_view version,
                        std::string_view user) {
  WriteMarker(stream, kBeginTable, kHeaderTable);
  for (const char* declaration : {"NAME A30", "VERS A8", "USER A30"}) {
    FileWriteLine(stream, declaration);
  }
  WriteMarker(stream, kBeginData, kHeaderTable);
  for (std::string_view value : {format, version, user})
    WriteString(stream, value, CodePage::kAnsi);
  return TabFileWriteEnd(stream, kHeaderTable);
}

bool TabFileWriteBegin(FileStream& stream, std::string_view name, const DataTbl& table) {
  WriteMarker(stream, kBeginTable, name);
  for (const DataTblColumn& column : table.columns) {
    FileWriteLine(stream, fmt::format("{:7} {}", column.name, TypeText(column)));
  }
  return WriteMarker(stream, kBeginData, name);
}

bool TabFileWriteRow(FileStream& stream, const DataTblRow& row) {
  {
    TabFileRowWriter writer(stream);
    for (int column = 0; column < ListCount(row.cells); ++column) {
      writer.Cell(row.table->columns[column].type, row.cells[column]);
    }
  }
  return !stream.failed;
}

void TabFileWriteCell(FileStream& stream, DataTblType type, const DataTblCell& cell) {
  WriteValue(stream, type, cell);
}

void TabFileRowWriter::Flush() {
  if (used_ == 0) return;
  FileWriteBytes(stream_, {bytes_.data(), used_});
  used_ = 0;
}

// Checks the line as FileIsPlainLine does while it copies it: most values are a few characters.
bool TabFileRowWriter::PlainLine(std::string_view line) {
  char* out = Room(line.size() + 2);
  for (const char c : line) {
    if (static_cast<unsigned char>(c) >= 0x80 || c == '\r' || c == '\n') return false;
    *out++ = c;
  }
  EndLine(out);
  return true;
}

bool TabFileRowWriter::PlainText(DataTblType type, std::string_view text) {
  if (type == DataTblType::kString || type == DataTblType::kChar) {
    return !HidesEndLine(text) && PlainLine(text.substr(0, kMaxLineLength));
  }
  return type == DataTblType::kText && FileTextFitsOneLine(text) && PlainLine(text);
}

void TabFileRowWriter::AnyText(DataTblType type, std::string_view text) {
  if (PlainText(type, text)) return;
  Flush();
  WriteValue(stream_, type, DataTblCell{std::string(text)});
}

// What WriteValue writes, where it is a line as it stands; anything else goes the same way.
void TabFileRowWriter::AnyCell(DataTblType type, const DataTblCell& cell) {
  const std::string_view text = cell.bytes;
  if (TabFileIsText(type)) {
    if (PlainText(type, text)) return;
  } else if (!DataTblIsBlock(type) && type != DataTblType::kReal) {
    constexpr size_t kDigits = 11;  // of the longest number, with its sign
    char* out = Room(kDigits + 2);
    const int32_t number = static_cast<int32_t>(std::clamp<double>(
        cell.number, std::numeric_limits<int32_t>::lowest(), std::numeric_limits<int32_t>::max()));
    return EndLine(std::to_chars(out, out + kDigits, number).ptr);
  }
  Flush();
  WriteValue(stream_, type, cell);
}

bool TabFileWriteEnd(FileStream& stream, std::string_view name) {
  return WriteMarker(stream, kEndTable, name) && FileWriteLine(stream, "");
}

std::optional<std::string> TabFileNextTable(FileStream& stream) {
  while (!FileStreamAtEnd(stream)) {
    FileMarkPos(stream);
    const std::string_view line = *FileReadRawLine(stream);
    if (StrIStartsWith(line, kBeginTable)) {
      stream.table = StrUpper(StrTrim(line.substr(kBeginTable.size())));
      return stream.table;
    }
    if (!StrIsBlank(line)) FileNoteFault(stream, str::kTabOutsideTables);
  }
  return std::nullopt;
}

void TabFileUnreadLine(FileStream& stream) { FileReturnToMark(stream); }

void TabFileSkipTable(FileStream& stream) {
  DataTbl table;
  if (!TabFileReadColumns(stream, table)) return;
  const auto row = DataTblNewRow(table);
  const TabFileRowPlan plan = TabFilePlanRows(table);
  while (TabFileReadPlanned(stream, *row, plan)) {
  }
}

void TabFilePassTable(FileStream& stream) {
  // Only a line that begins with the marker can end the table: the search leaps to each.
  const std::string_view bytes = stream.bytes;
  while (!FileStreamAtEnd(stream)) {
    const size_t marker = bytes.find(kEndTable, stream.position);
    if (marker == bytes.npos) {
      stream.position = bytes.size();
    } else if (marker == stream.position || bytes[marker - 1] == '\n') {
      stream.position = marker;
      if (IsEndLine(*FileReadRawLine(stream))) break;
    } else {
      stream.position = std::min(bytes.find('\n', marker), bytes.size() - 1) + 1;
    }
  }
  stream.table.clear();
}

bool TabFileSeekTable(FileStream& stream, std::string_view name) {
  while (const auto found = TabFileNextTable(stream)) {
    if (*found == name) return true;
    TabFileSkipTable(stream);
  }
  return false;
}

bool TabFileReadColumns(FileStream& stream, DataTbl& table) {
  table.file_columns.clear();
  for (DataTblColumn& column : table.columns) column.binding = 0;
  while (!FileStreamAtEnd(stream)) {
    if (TakeEndMarker(stream, str::kTabNotADeclaration)) return false;
    const std::string_view line = *FileReadRawLine(stream);
    if (line.starts_with(kBeginData)) return !table.file_columns.empty();
    if (line.empty()) continue;
    if (!IsDeclaration(line)) FileNoteFault(stream, str::kTabNotADeclaration);
    BindDeclaration(table, line);
  }
  return CutShort(stream);
}

TabFileRowPlan TabFilePlanRows(const DataTbl& table, const std::vector<bool>* wanted) {
  using enum TabFileRowPlan::Action;
  TabFileRowPlan plan;
  std::vector<bool> filled(table.columns.size());
  for (const int column : table.file_columns) {
    const DataTblColumn& layout = table.columns[column];
    const DataTblType type = layout.type;
    const bool read = !wanted || (ListHasIndex(*wanted, column) && (*wanted)[column]);
    TabFileRowPlan::Step& step = plan.steps.emplace_back(TabFileRowPlan::Step{column, kPassLine});
    if (read && ListHasIndex(filled, column)) filled[column] = true;
    if (type == DataTblType::kString || type == DataTblType::kChar) {
      step.action = read ? kLine : kPassLine;
      step.length = type == DataTblType::kChar ? 1 : std::max(layout.display_length, 0);
    } else if (type == DataTblType::kText) {
      step.action = read ? kText : kPassMarked;
    } else if (DataTblIsBlock(type)) {
      step.action = read ? kBlock : kPassMarked;
    } else if (type == DataTblType::kReal) {
      step.action = read ? kReal : kPassReal;
    } else {
      step.action = read ? kWhole : kPassWhole;
    }
  }
  for (int column = 0; column < ListCount(table.columns); ++column) {
    if (!filled[column]) plan.unfilled.push_back(column);
  }
  return plan;
}

namespace {

// Clears the row but for the cells that reading it fills.
void ClearUnfilled(DataTblRow& row, const TabFileRowPlan& plan) {
  const std::vector<DataTblColumn>& columns = row.table->columns;
  if (row.cells.size() != columns.size()) return DataTblClearRow(row);
  row.user_data = nullptr;
  row.flags = {};
  for (const int column : plan.unfilled) {
    DataTblCell& cell = row.cells[column];
    cell.number = 0;
    if (columns[column].type == DataTblType::kChar) {
      cell.bytes = ' ';
    } else {
      cell.bytes.clear();
    }
  }
}

// A row that is not read whole is left empty.
bool NoRow(DataTblRow& row) {
  DataTblClearRow(row);
  return false;
}

}  // namespace

bool TabFileReadPlanned(FileStream& stream, DataTblRow& row, const TabFileRowPlan& plan) {
  if (TakeEndMarker(stream) || plan.steps.empty()) return NoRow(row);
  ClearUnfilled(row, plan);
  for (size_t read = 0; read < plan.steps.size(); ++read) {
    if (FileStreamAtEnd(stream)) {
      CutShort(stream);
      return NoRow(row);
    }
    const TabFileRowPlan::Step& step = plan.steps[read];
    // Neither an empty line nor a digit begins an end line.
    if (TakeShortValue(stream, row, step)) continue;
    if (read > 0 && TakeEndMarker(stream, str::kTabEndsInRow)) return NoRow(row);
    ReadStep(stream, row, step);
  }
  return true;
}

bool TabFileReadRow(FileStream& stream, DataTblRow& row) {
  return TabFileReadPlanned(stream, row, TabFilePlanRows(*row.table));
}

bool TabFileReadCells(FileStream& stream, DataTblRow& row, const std::vector<bool>& wanted) {
  return TabFileReadPlanned(stream, row, TabFilePlanRows(*row.table, &wanted));
}

bool TabFileSkipMarkedRow(const DataTblRow& row, int state_column) {
  return (DataTblGetCellLong(row, state_column) & kCreatedState) &&
         TabFileSkipMarkedRow4(row, state_column);
}

bool TabFileSkipMarkedRow4(const DataTblRow& row, int state_column) {
  return DataTblGetCellLong(row, state_column) & kDeletedState;
}

bool TabFileKeepsCell(DataTblType type, int width, const DataTblCell& cell) {
  if (cell.number == 0) return TabFileKeepsText(type, width, cell.bytes);
  const bool is_number = type == DataTblType::kShort || type == DataTblType::kLong;
  return is_number && cell.bytes.empty() && cell.number == static_cast<int32_t>(cell.number);
}

bool TabFileKeepsText(DataTblType type, int width, std::string_view text) {
  // Most cells that a model's objects leave are empty.
  if (text.empty()) return true;
  switch (type) {
    case DataTblType::kString:
      if (text.size() > std::min<size_t>(kMaxLineLength, std::max(width, 0))) return false;
      if (HidesEndLine(text)) return false;
      break;
    case DataTblType::kText:
      if (!FileTextFitsOneLine(text)) return false;
      break;
    default:
      return false;
  }
  // Other characters may stand for blanks or control characters in the file's code page. Asked of
  // every text that a merge takes, most of them short: one look at each character.
  const auto plain = [](char c) {
    return static_cast<unsigned char>(c) < 0x80 && c != '\r' && c != '\n';
  };
  return std::ranges::all_of(text, plain) && static_cast<unsigned char>(text.back()) > ' ';
}

DataTblCell TabFileCellAsRead(DataTblType type, int width, const DataTblCell& cell) {
  if (TabFileKeepsCell(type, width, cell)) return cell;
  FileStream stream;
  WriteValue(stream, type, cell);
  DataTbl table({{"", type, width}});
  table.file_columns = {0};
  const auto row = DataTblNewRow(table);
  ReadStep(stream, *row, TabFilePlanRows(table).steps.front());
  return std::move(row->cells.front());
}
