// The sources of physical files on the AS/400, in the fixed columns of DDS.
#include <algorithm>
#include <utility>

#include "dbms/gen/dialects/dds_fields.h"
#include "dbms/rev/script/readers.h"
#include "foundation/text.h"

namespace {

// A letter outside this set, or a blank, makes SetType choose the type from the decimals.
constexpr std::string_view kTypeLetters = "ABFHLPSTZ";
constexpr char kContinued = '-';

// Fields count from 1. The start is held to the line's size, as substr throws beyond it; a line
// that ends before the field gives an empty view.
std::string_view Cut(std::string_view line, DdsField field) {
  return line.substr(std::min<size_t>(field.start - 1, line.size()), field.width);
}

// A line that ends early reads like one with blanks there, so callers need not know its length.
char Letter(std::string_view line, DdsField field) {
  return Cut(line, field).empty() ? ' ' : CharUpper(Cut(line, field)[0]);
}

struct Keyword {
  std::string name;
  std::vector<std::string> values;

  // A value that was not written reads as empty, so RANGE with one value leaves the maximum empty.
  std::string Value(size_t index, int max_length) const {
    return index < values.size() ? StrTruncate(values[index], max_length) : "";
  }
};

// Takes one value and leaves `rest` at the blank or bracket that ends it; inside quotes both
// belong to the value. 'it''s' gives it's. The caller has to skip blanks and stop at a closing
// bracket first, or nothing would be taken and its loop would stand still.
std::string TakeValue(std::string_view& rest) {
  std::string value;
  for (bool quoted = false; !rest.empty(); rest.remove_prefix(1)) {
    if (quoted && rest.starts_with("''")) {
      // Drops one quote of the pair; the loop's own step drops the other.
      rest.remove_prefix(1);
      value += '\'';
    } else if (rest[0] == '\'') {
      quoted = !quoted;
    } else if (!quoted && (rest[0] == ' ' || rest[0] == ')')) {
      break;
    } else {
      value += rest[0];
    }
  }
  return value;
}

bool SkipBlanks(std::string_view& rest) {
  rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));
  return !rest.empty();
}

// "UNIQUE COMP(GE 1) TEXT('Net weight')" gives UNIQUE without values, COMP with GE and 1, and TEXT
// with one value. Names are put in capitals here, values keep their case.
std::vector<Keyword> ParseKeywords(std::string_view rest) {
  std::vector<Keyword> keywords;
  while (SkipBlanks(rest)) {
    const std::string_view name = rest.substr(0, rest.find_first_of("( "));
    Keyword& keyword = keywords.emplace_back(StrUpper(name));
    rest.remove_prefix(name.size());
    if (!rest.starts_with('(')) continue;
    rest.remove_prefix(1);
    while (SkipBlanks(rest) && rest[0] != ')') keyword.values.push_back(TakeValue(rest));
    // The closing bracket may be missing at the end of the text.
    if (!rest.empty()) rest.remove_prefix(1);
  }
  return keywords;
}

// What records and fields have in common.
// Of a table or a field, whose labels differ in kind.
template <typename Label>
void ApplyNaming(DictObject& object, Label& label, const Keyword& keyword) {
  const std::string text = keyword.Value(0, kMaxLabelLength);
  // An empty keyword must not wipe out the name, code or label that the object has.
  if (text.empty()) return;
  if (keyword.name == "ALIAS") object.SetCode(text);
  if (keyword.name == "COLHDG") object.SetName(text);
  if (keyword.name == "TEXT") label = text;
}

void ApplyCheck(DictChecks& checks, const Keyword& keyword) {
  if (keyword.name == "RANGE") {
    checks.minimum = keyword.Value(0, kMaxBoundLength);
    checks.maximum = keyword.Value(1, kMaxBoundLength);
  } else if (keyword.name == "COMP") {
    // COMP(GE 1) sets the minimum to 1 and COMP(LE 9) the maximum to 9; other comparisons leave
    // the checks as they are.
    const std::string comparison = StrUpper(keyword.Value(0, kMaxBoundLength));
    if (comparison == "GE") checks.minimum = keyword.Value(1, kMaxBoundLength);
    if (comparison == "LE") checks.maximum = keyword.Value(1, kMaxBoundLength);
  } else if (keyword.name == "DFT") {
    checks.default_value = keyword.Value(0, kMaxDefaultLength);
  } else if (keyword.name == "VALUES") {
    std::vector<std::string> values = keyword.values;
    for (std::string& value : values) value = StrTruncate(value, kMaxDefaultLength);
    checks.values = StrJoin(values, kCrLf);
  }
}

// Without a known letter, blank decimals mean A and written ones P. Length 7 with decimals 2 gives
// P7,2; decimals of 0 give P7; a blank length and blank decimals give A1. With a known letter and
// no length, the letter stands alone.
void SetType(DictColumn& column, std::string_view line) {
  column.length = StrToLong(Cut(line, dds::kLength));
  column.precision = StrToLong(Cut(line, dds::kDecimals));
  char letter = Letter(line, dds::kDataType);
  if (kTypeLetters.find(letter) == kTypeLetters.npos) {
    letter = StrIsBlank(Cut(line, dds::kDecimals)) ? 'A' : 'P';
    if (letter == 'A') column.length = std::max(column.length, 1);
  }
  column.data_type = std::string(1, letter);
  if (column.length == 0) return;
  column.data_type += StrFromLong(column.length);
  if (column.precision != 0) column.data_type += ',' + StrFromLong(column.precision);
}

// A line that names something is followed by its keywords, which may fill further lines.
class DdsReader {
 public:
  explicit DdsReader(ScriptModel& out) : out_(out) {}

  void ReadLine(std::string_view line) {
    if (StrIsBlank(line) || Letter(line, dds::kCommentMark) == '*') return;
    if (Letter(line, dds::kName) != ' ') {
      // The gathered keywords belong to the thing named before, so they are applied before
      // ReadNamed moves on to the new one. This line's own keywords are added afterwards.
      ApplyKeywords();
      ReadNamed(line);
    }
    // A hyphen at the end joins the next line directly: TEXT('Net- and weight') on the next line
    // become TEXT('Netweight'). Otherwise a blank keeps the keywords of two lines apart.
    if (keywords_.ends_with(kContinued)) {
      keywords_.pop_back();
    } else {
      keywords_ += ' ';
    }
    keywords_ += StrTrimRight(Cut(line, dds::kKeyword));
  }

  void Finish() {
    // Must come first: a DESCEND on the last key still changes `key_`, which EndRecord uses and
    // clears.
    ApplyKeywords();
    EndRecord();
  }

 private:
  void ReadNamed(std::string_view line) {
    std::string name = StrTrim(Cut(line, dds::kName));
    if (name.starts_with(dds::kRecordPrefix)) name.erase(0, dds::kRecordPrefix.size());
    const char kind = Letter(line, dds::kNameType);
    field_ = nullptr;
    if (kind == 'R') {
      DdsRecord(name);
    } else if (kind == 'K' && table_) {
      key_.push_back({name});
    } else if (kind == ' ' && table_) {
      field_ = &out_.AddColumn(*table_, name);
      field_->SetCode(StrUpper(field_->Code()));
      SetType(*field_, line);
    } else {
      // Another kind, or a field or key outside a record, closes the record. Fields that follow
      // are then skipped until the next R.
      EndRecord();
    }
  }

  void DdsRecord(std::string_view name) {
    // The old record has to be ended before `unique_` is replaced, because its index still needs
    // the old value.
    EndRecord();
    table_ = &out_.AddTable(name);
    table_->SetName(StrLower(table_->Name()));
    table_->SetCode(StrUpper(table_->Code()));
    unique_ = std::exchange(next_is_unique_, false);
  }

  // A record with the code CUST and keys gets the index I_CUST. Where UNIQUE was given, the same
  // keys become the primary key too.
  void EndRecord() {
    if (table_ && !key_.empty()) {
      DictIndex& index = out_.AddIndex(*table_, "I_" + table_->Code(), key_);
      index.unique = index.primary = unique_;
      if (unique_) out_.SetPrimaryKey(*table_, key_);
    }
    table_ = nullptr;
    key_.clear();
  }

  void ApplyKeywords() {
    // Taking the text out leaves `keywords_` empty for the thing named next.
    for (const Keyword& keyword : ParseKeywords(std::exchange(keywords_, {}))) {
      if (keyword.name == "UNIQUE") {
        next_is_unique_ = true;
      } else if (field_) {
        ApplyNaming(*field_, field_->label, keyword);
        // Keywords go to the current field, else to the last key, else to the record. This works
        // because ReadNamed clears `field_` at a key and EndRecord clears the keys.
        ApplyCheck(field_->checks, keyword);
      } else if (!key_.empty()) {
        if (keyword.name == "DESCEND") key_.back().ascending = false;
      } else if (table_) {
        ApplyNaming(*table_, table_->label, keyword);
      }
    }
  }

  ScriptModel& out_;
  DictTable* table_ = nullptr;
  DictColumn* field_ = nullptr;
  SqlColumnList key_;
  std::string keywords_;
  // Of the open record. UNIQUE is written before the record that it concerns, so it waits in
  // `next_is_unique_` and is used up by the next R line.
  bool unique_ = false;
  bool next_is_unique_ = false;
};

}  // namespace

void DdsReadScript(ScriptModel& out, ScriptText& script) {
  DdsReader reader(out);
  for (int number = 1; const auto line = script.NextLine(); ++number) {
    out.ShowProgress(number, script.LineOffset());
    // Leaves without Finish, so the record in progress gets no index or primary key.
    if (out.Cancelled()) return;
    reader.ReadLine(*line);
  }
  reader.Finish();
}
