#include "cdm/erx/reader.h"

#include <algorithm>
#include <limits>

#include "foundation/text.h"
#include "platform/encoding.h"

namespace {

constexpr std::string_view kHead = "CREATE TABLE";
constexpr size_t kMaxNumberChars = 255;

bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

// The line at `position` without its end and the blanks and control characters before it; the
// position moves to the next line.
std::string_view NextLine(std::string_view bytes, size_t& position) {
  const size_t start = position;
  size_t end = bytes.find('\n', start);
  if (end == std::string_view::npos) end = bytes.size();
  // A last line without a line end puts the position at the size of the bytes, which ends the
  // loops of the callers.
  position = end < bytes.size() ? end + 1 : end;
  size_t last = end;
  while (last > start && static_cast<unsigned char>(bytes[last - 1]) <= ' ') --last;
  return bytes.substr(start, last - start);
}

// Letter case does not matter, but the name must be the whole rest of the line. The names of
// ErxSectionName have to be in upper case to match.
std::optional<ErxSection> SectionOfHead(std::string_view line) {
  if (line.size() < kHead.size() || !StrIStartsWith(line, kHead)) return std::nullopt;
  if (StrUpper(line.substr(0, kHead.size())) != kHead) return std::nullopt;
  const std::string name = StrTrim(StrUpper(line.substr(kHead.size())));
  for (int i = 0; i < kErxSectionCount; ++i) {
    const auto section = static_cast<ErxSection>(i);
    if (ErxSectionName(section) == name) return section;
  }
  return std::nullopt;
}

// The field that the file declares with a type that the layout does not know.
ErxFieldDef UnknownField(std::string_view name, std::string_view type) {
  // "VARCHAR(30)" gives a text of at most 30 characters. A type that is none of these is read as a
  // long number.
  if (type.starts_with("BYTE")) return {name, ErxFieldType::kShort, 4};
  for (std::string_view text : {std::string_view("VARCHAR("), std::string_view("CHAR(")}) {
    if (type.starts_with(text)) {
      return {name, ErxFieldType::kText, std::max(0, StrToLong(type.substr(text.size())))};
    }
  }
  return {name, ErxFieldType::kLong, 12};
}

// The number at `position`, read as StrToLong reads it; the position moves past its digits only,
// which hold no comma for SkipSeparator to find.
int32_t TakeLong(std::string_view line, size_t& position) {
  size_t at = position;
  while (at < line.size() && CharIsBlank(line[at])) ++at;
  const bool negative = at < line.size() && line[at] == '-';
  if (at < line.size() && (negative || line[at] == '+')) ++at;
  // One more for a negative number, as -2147483648 is in range. Larger numbers stop at the limit:
  // "99999999999" gives 2147483647. The 64-bit value cannot overflow, being held at the limit
  // after each digit.
  const int64_t limit = int64_t{std::numeric_limits<int32_t>::max()} + negative;
  int64_t value = 0;
  for (; at < line.size() && CharIsDigit(line[at]); ++at) {
    value = std::min(value * 10 + (line[at] - '0'), limit);
  }
  position = at;
  return static_cast<int32_t>(negative ? -value : value);
}

// Past the next comma, and then past every comma and blank. The comma mostly follows at once, so
// the line is looked along here rather than searched.
void SkipSeparator(std::string_view line, size_t& position) {
  while (position < line.size() && line[position] != ',') ++position;
  while (position < line.size() && (line[position] == ',' || line[position] == ' ')) ++position;
}

void CutText(std::string& text, const ErxFieldDef& def) {
  // A negative size counts as 0 and empties the text.
  const size_t max = static_cast<size_t>(std::max(0, def.size));
  if (text.size() > max) text.resize(max);
}

// Moves past a quoted value as ParseQuotedInto does, without decoding it.
void SkipQuoted(std::string_view line, size_t& position) {
  size_t at = position + 1;
  while (at < line.size()) {
    const char c = line[at];
    if (c == '\\') {
      // A backslash with nothing after it leaves the value open, so the rest of the line is used
      // up.
      if (at + 1 >= line.size()) break;
      at += 2;
    } else if (c == '"') {
      // A doubled quote stands for one quote inside the value and does not end it.
      if (at + 1 < line.size() && line[at + 1] == '"') {
        at += 2;
        continue;
      }
      ++at;
      while (at < line.size() && (line[at] == ',' || line[at] == ' ')) ++at;
      position = at;
      return;
    } else {
      ++at;
    }
  }
  position = line.size();
}

// Decodes a quoted value into `value`, as ErxParseQuoted does, keeping the room that it has.
bool ParseQuotedInto(std::string_view line, size_t& position, std::string& value) {
  value.clear();
  size_t at = position + 1;  // past the opening quote
  while (at < line.size()) {
    // The characters that stand for themselves are taken together.
    size_t plain = at;
    while (plain < line.size() && line[plain] != '\\' && line[plain] != '"') ++plain;
    value.append(line.substr(at, plain - at));
    at = plain;
    if (at >= line.size()) break;
    if (line[at] == '\\') {
      if (at + 1 >= line.size()) break;
      const char escaped = line[at + 1];
      // The two characters \n become a carriage return and a line feed; another escaped character
      // stands for itself.
      value += escaped == 'n' ? std::string_view("\r\n") : std::string_view(&escaped, 1);
      at += 2;
      continue;
    }
    if (at + 1 < line.size() && line[at + 1] == '"') {
      value += '"';
      at += 2;
      continue;
    }
    ++at;
    while (at < line.size() && (line[at] == ',' || line[at] == ' ')) ++at;
    position = at;
    return true;
  }
  // No closing quote: the rest of the line is used up, and what was decoded so far is still in the
  // value, for the caller to clear.
  position = line.size();
  return false;
}

// The text of an unquoted value: the ERW_TEXT text of that number, or the number itself.
std::string TextOfId(uint32_t id, const ErxTexts& texts) {
  // Id 0 means no text. For an id without a text the number is kept as digits, so 12 gives "12".
  if (id == 0) return {};
  if (const std::string* text = texts.Find(id)) return *text;
  return std::to_string(id);
}

}  // namespace

ErxFile::ErxFile(std::string bytes) : bytes_(std::move(bytes)) {
  const std::string_view all = bytes_;
  size_t position = 0;
  while (position < all.size()) {
    const std::string_view line = NextLine(all, position);
    const std::optional<ErxSection> section = SectionOfHead(line);
    // The first head of a section counts; a later one with the same name does not move the start,
    // which is the line after the head.
    if (section && !starts_[static_cast<size_t>(*section)]) {
      starts_[static_cast<size_t>(*section)] = position;
    }
  }
}

// A field declared as text gives its text, even an empty one. Otherwise the number is an id, and
// nullopt tells that no text has it; unlike TextOfId, this does not fall back to the digits.
std::optional<std::string> ErxCellTextIf(const ErxRow& row, int field, int max) {
  const size_t cut = static_cast<size_t>(std::max(0, max));
  const ErxFieldDef& def = (*row.fields)[static_cast<size_t>(field)].def;
  if (def.type == ErxFieldType::kText) return row.Text(field).substr(0, cut);
  const std::string* text = row.texts->Find(static_cast<uint32_t>(row.Long(field)));
  if (!text) return std::nullopt;
  return text->substr(0, cut);
}

// The same lookup without a limit, where an id without a text gives an empty string.
std::string ErxCellTextHandle(const ErxRow& row, int field) {
  const ErxFieldDef& def = (*row.fields)[static_cast<size_t>(field)].def;
  if (def.type == ErxFieldType::kText) return row.Text(field);
  const std::string* text = row.texts->Find(static_cast<uint32_t>(row.Long(field)));
  return text ? *text : std::string();
}

std::optional<std::string> ErxParseQuoted(std::string_view line, size_t& position) {
  std::string value;
  if (!ParseQuotedInto(line, position, value)) return std::nullopt;
  return value;
}

ErxSectionReader::ErxSectionReader(const ErxFile& file, ErxSection section, const ErxTexts& texts)
    : file_(file), texts_(texts), section_(section) {
  // The layout's fields come first, so the number of a field is also its index here and in the
  // cells of a row. Position 0 means that the file has not declared it.
  for (const ErxFieldDef& def : ErxLayoutOf(section)) fields_.push_back({def, 0});
  // Without an id of its own, a row that repeats the line before it adds nothing new.
  skips_repeated_ = !ErxOwnIdField(section);
  const std::optional<size_t> start = file.SectionStart(section);
  if (!start) return;
  const std::string_view bytes = file.Bytes();
  size_t position = *start;
  int counter = 0;
  while (position < bytes.size()) {
    const size_t line_start = position;
    const std::string_view line = NextLine(bytes, position);
    if (line.empty()) continue;
    if (!runs_on_at_ && (line.starts_with("/*") || SectionOfHead(line))) runs_on_at_ = line_start;
    // Ends the declarations; the rows begin on the next line. Without this line found_ is not set
    // here and Next gives no rows.
    if (line.starts_with("*/")) {
      declarations_ = counter;
      first_row_ = position_ = position;
      found_ = true;
      break;
    }
    // Leading blanks and an opening parenthesis are not part of the name: "(FOO VARCHAR(30),"
    // gives the name FOO and a type that begins with VARCHAR.
    size_t from = line.find_first_not_of(" \t(");
    if (from == std::string_view::npos) from = line.size();
    const std::string_view rest = line.substr(from);
    const size_t blank = rest.find_first_of(" \t");
    const std::string_view name = rest.substr(0, blank);
    const std::string type =
        blank == std::string_view::npos ? std::string() : StrTrim(rest.substr(blank));
    ++counter;
    const auto known =
        std::find_if(fields_.begin(), fields_.end(),
                     [&](const ErxBoundField& field) { return field.def.name == name; });
    if (known != fields_.end()) {
      known->position = counter;
    } else {
      // The name lives in the file's bytes, which outlive the reader.
      fields_.push_back({UnknownField(name, type), counter});
    }
  }
  if (!found_) return;
  // Turns the binding around, from a place in the row to the index of its field, with -1 where
  // there is none. Places count from 1, so slot 0 stays -1.
  field_at_.assign(static_cast<size_t>(declarations_) + 1, -1);
  for (size_t i = 0; i < fields_.size(); ++i) {
    int& at = field_at_[static_cast<size_t>(fields_[i].position)];
    if (fields_[i].position > 0 && at < 0) at = static_cast<int>(i);
  }
  // An empty list stands for reading every field.
  SetPlaces({});
}

// Limits the decoding to the given fields; the cells of the others stay empty or 0. Fields that
// the file does not declare may be named. ReadCharRow does not use the places, so this has no
// effect on its section.
void ErxSectionReader::ReadOnly(const std::vector<int>& fields) {
  std::vector<bool> read(fields_.size(), false);
  for (const int field : fields) read[static_cast<size_t>(field)] = true;
  SetPlaces(read);
}

void ErxSectionReader::SetPlaces(const std::vector<bool>& read) {
  places_.clear();
  size_t last_read = 0;
  // The last place closes the declarations and takes no value.
  for (int declared = 1; declared < declarations_; ++declared) {
    const int index = field_at_[static_cast<size_t>(declared)];
    if (index < 0) continue;
    const bool is_read = read.empty() || read[static_cast<size_t>(index)];
    places_.push_back({index, fields_[static_cast<size_t>(index)].def, is_read});
    // A count, not an index: with five places of which the second and third are read, it ends as
    // 3.
    if (is_read) last_read = places_.size();
  }
  // Places after the last one read are dropped, so the rest of the line need not be looked at.
  // Unread places before it stay, because the values can be found only by passing over them in
  // order.
  places_.resize(last_read);
}

bool ErxSectionReader::Next(ErxRow& row) {
  if (!found_) return false;
  // The row points into the reader and must not be used after it is gone.
  row.fields = &fields_;
  row.texts = &texts_;
  // The cells keep the room of their texts from row to row.
  row.cells.resize(fields_.size());
  // The same row object is used again, so cells that the next line does not fill must not keep old
  // values.
  for (ErxCell& cell : row.cells) {
    cell.number = 0;
    cell.text.clear();
  }
  return section_ == ErxSection::kErwText ? ReadCharRow(row) : ReadLineRow(row);
}

bool ErxSectionReader::ReadLineRow(ErxRow& row) {
  const std::string_view bytes = file_.Bytes();
  std::string_view line;
  for (;;) {
    if (position_ >= bytes.size()) return false;
    row_start_ = position_;
    line = NextLine(bytes, position_);
    if (line.empty() || line.starts_with("/*")) {
      // The position goes back to the line that ends the section, so another call of Next ends in
      // the same way.
      position_ = row_start_;
      return false;
    }
    // Compared with the line just before: A, A, A gives one row and counts two repeats, while A,
    // B, A gives three rows.
    const bool repeated = skips_repeated_ && last_line_ && *last_line_ == line;
    last_line_ = line;
    if (!repeated) break;
    ++repeated_;
  }
  size_t place = 0;
  for (const Place& at : places_) {
    const ErxFieldDef& def = at.def;
    ErxCell& cell = row.cells[static_cast<size_t>(at.field)];
    const bool quoted =
        def.type == ErxFieldType::kText && place < line.size() && line[place] == '"';
    if (!at.read) {
      quoted ? SkipQuoted(line, place) : SkipSeparator(line, place);
      continue;
    }
    if (quoted) {
      // A value without a closing quote is dropped whole rather than kept in part.
      if (!ParseQuotedInto(line, place, cell.text)) cell.text.clear();
      CutText(cell.text, def);
      continue;
    }
    // A line that ends early gives 0 for the remaining places, and so an empty text for text
    // fields.
    const int32_t number = place < line.size() ? TakeLong(line, place) : 0;
    SkipSeparator(line, place);
    switch (def.type) {
      case ErxFieldType::kText:
        cell.text = TextOfId(static_cast<uint32_t>(number), texts_);
        CutText(cell.text, def);
        break;
      case ErxFieldType::kShort:
        // Keeps the low 16 bits, so 65535 becomes -1.
        cell.number = static_cast<int16_t>(number);
        break;
      case ErxFieldType::kLong:
        cell.number = number;
        break;
    }
  }
  return true;
}

// Reads a row of the text section character by character straight from the bytes and converts its
// texts from the OEM character set. A slash at the start of a row, or the end of the bytes, ends
// the section.
bool ErxSectionReader::ReadCharRow(ErxRow& row) {
  const std::string_view bytes = file_.Bytes();
  // A reference, so that reading moves the reader itself; a row that is given up has to put it
  // back.
  size_t& at = position_;
  const auto end = [&] { return at >= bytes.size(); };
  if (end() || bytes[at] == '/') return false;
  const size_t start = row_start_ = at;
  for (int declared = 1; declared < declarations_; ++declared) {
    const int index = field_at_[static_cast<size_t>(declared)];
    if (index < 0) {
      at = start;
      return false;
    }
    const ErxFieldDef& def = fields_[static_cast<size_t>(index)].def;
    ErxCell& cell = row.cells[static_cast<size_t>(index)];
    if (def.type == ErxFieldType::kText) {
      if (end()) continue;
      if (bytes[at++] != '"') continue;
      std::string text;
      bool closed = false;
      while (!end()) {
        char c = bytes[at];
        // Here a quote ends the text even if another follows; within the text it must be escaped
        // with a backslash.
        if (c == '"') {
          ++at;
          closed = true;
          break;
        }
        // The line end closes an open text. What was read is kept, unlike in ReadLineRow.
        if (IsLineEnd(c)) break;
        ++at;
        if (c == '\\') {
          if (end() || IsLineEnd(bytes[at])) break;
          c = bytes[at++];
          if (c == 'n') {
            // Both characters or neither, so that the limit does not split the pair.
            if (text.size() + 2 <= static_cast<size_t>(kErxMaxLongText)) text += "\r\n";
            continue;
          }
        }
        // Past the limit the text is cut, and the rest is read up to the closing quote.
        if (text.size() < static_cast<size_t>(kErxMaxLongText)) text += c;
      }
      // Converted after the escapes are undone and the text is cut, so the limit counts the
      // characters of the file.
      cell.text = OemToAnsi(text);
      if (closed) {
        while (!end() && bytes[at] != ',' && !IsLineEnd(bytes[at])) ++at;
        if (!end() && bytes[at] == ',') ++at;
      }
      continue;
    }
    std::string digits;
    while (!end() && bytes[at] != ',' && !IsLineEnd(bytes[at])) {
      if (digits.size() < kMaxNumberChars) digits += bytes[at];
      ++at;
    }
    // Passes one comma only, so an empty cell keeps its place in the row.
    if (!end() && bytes[at] == ',') ++at;
    const int32_t number = StrToLong(digits);
    cell.number = def.type == ErxFieldType::kShort ? static_cast<int16_t>(number) : number;
  }
  // A row is one line: what is left of it goes, with its end and any empty lines after it.
  while (!end() && !IsLineEnd(bytes[at])) ++at;
  while (!end() && (IsLineEnd(bytes[at]) || bytes[at] == ' ' || bytes[at] == '\t')) {
    // An indented line is not empty: stop at its first character.
    if (!IsLineEnd(bytes[at])) {
      size_t next = at;
      while (next < bytes.size() && (bytes[next] == ' ' || bytes[next] == '\t')) ++next;
      if (next < bytes.size() && !IsLineEnd(bytes[next])) break;
      // A line of blanks alone is passed over up to its end.
      at = next;
      continue;
    }
    ++at;
  }
  // True only if the position has moved, so a loop over Next cannot stay on one spot.
  return at > start;
}
