// On the AS/400 a table is the source of a physical file, written in the fixed columns of DDS.
#include <fmt/core.h>

#include <algorithm>

#include "dbms/gen/dialects/dds_fields.h"
#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "foundation/scope.h"
#include "foundation/text.h"

namespace {

using namespace dds;

constexpr int kRuleLength = 37;
constexpr int kHeadingLength = 20;
// A longer float is declared double: length 9 stays single, and length 10 gets FLTPCN(*DOUBLE).
constexpr int kSinglePrecisionDigits = 9;

// These letters are compared with the result of GenTypeLetter, which is also what goes into the
// data type column.
constexpr char kCharacters = 'A';
constexpr char kFloat = 'F';
constexpr char kDate = 'L';
constexpr char kTime = 'T';
constexpr char kTimestamp = 'Z';

// Builds DDS one fixed line at a time: Put fills fields of the pending line, and Write sends it
// out and starts a blank one. Comment and Keyword end with Write, so whatever was put before them
// goes out on their line.
class DdsWriter {
 public:
  explicit DdsWriter(Script& script) : script_(script) { Init(); }

  DdsWriter& Put(DdsField field, std::string_view text) {
    text = text.substr(0, field.width);
    // Field positions count from 1, as in the DDS form, and string positions from 0. A shorter
    // text does not clear what the field held before, so a field is meant to be put once per line.
    line_.replace(field.start - 1, text.size(), text);
    return *this;
  }

  void Write() {
    ScriptWriteLine(script_, StrTrimRight(line_));
    Init();
  }

  void Comment(std::string_view text = {}) { Put(kCommentMark, "*").Put(kComment, text).Write(); }

  // The first keyword goes on the line that defines its field or record. A long one is continued.
  void Keyword(std::string_view text) {
    const ScopedValue restore_case(script_.convert_case, script_.convert_case);
    // The last column of a full line is kept for the '-' sign, which continues a text without
    // losing its blanks. If the field were 36 wide, 80 characters would go out as 35, 35 and 10,
    // and a text of exactly 36 would need no continuation.
    for (; std::ssize(text) > kKeyword.width; text.remove_prefix(kKeyword.width - 1)) {
      Put(kKeyword, std::string(text.substr(0, kKeyword.width - 1)) + '-').Write();
      script_.convert_case = false;  // the rest may begin inside a literal
    }
    Put(kKeyword, text).Write();
  }

 private:
  void Init() {
    line_.assign(kLineLength, ' ');
    Put(kFormType, "A");
  }

  Script& script_;
  std::string line_;
};

std::string Quoted(std::string_view text) { return StrQuote(text, '\''); }

// A number in a character column is still text: 12 is written as '12' there, and bare in a numeric
// column.
bool IsNumeric(const DictColumn& column, std::string_view value) {
  return GenTypeLetter(column) != kCharacters && StrIsNumber(value);
}

std::string Value(const DictColumn& column, const std::string& value) {
  return IsNumeric(column, value) ? value : Quoted(value);
}

void WriteAlias(DdsWriter& dds, const DictObject& object) {
  // Put cuts a code to the name field, so a longer one is kept in full as an alias.
  if (std::ssize(object.Code()) > kName.width) dds.Keyword("ALIAS(" + object.Code() + ")");
}

void WriteRecordFormat(DdsWriter& dds, const DictTable& table, const std::string& name) {
  dds.Put(kNameType, "R").Put(kName, std::string(kRecordPrefix) + name);
  WriteAlias(dds, table);
  dds.Keyword("TEXT(" + Quoted(table.label.empty() ? table.Name() : table.label) + ")");
  dds.Comment();
}

void WriteBounds(DdsWriter& dds, const DictColumn& column) {
  const std::string& low = column.checks.minimum;
  const std::string& high = column.checks.maximum;
  if (!low.empty() && !high.empty()) {
    // Both bounds must take the same form. In a numeric column 1 and 10 give RANGE(1 10), but 1
    // and X give RANGE('1' 'X').
    const bool numeric = IsNumeric(column, low) && IsNumeric(column, high);
    dds.Keyword("RANGE(" + (numeric ? low + ' ' + high : Quoted(low) + ' ' + Quoted(high)) + ")");
  } else if (!low.empty()) {
    dds.Keyword("COMP(GE " + Value(column, low) + ")");
  } else if (!high.empty()) {
    dds.Keyword("COMP(LE " + Value(column, high) + ")");
  }
}

void WriteChecks(DdsWriter& dds, const DictColumn& column) {
  WriteBounds(dds, column);
  std::vector<std::string> values = GenListedValues(column.checks.values);
  for (std::string& value : values) value = Value(column, value);
  if (!values.empty()) dds.Keyword("VALUES(" + StrJoin(values, " ") + ")");
  const std::string& default_value = column.checks.default_value;
  if (!default_value.empty()) dds.Keyword("DFT(" + Value(column, default_value) + ")");
}

void WriteField(DdsWriter& dds, const DictColumn& column) {
  const char letter = GenTypeLetter(column);
  dds.Put(kName, column.Code()).Put(kDataType, {&letter, 1}).Put(kUsage, "B");
  // Dates, times and timestamps have a fixed size in DDS, so length and decimals stay blank for
  // them.
  if (letter != kDate && letter != kTime && letter != kTimestamp) {
    // Numbers are aligned to the right of their field: length 10 is written as three blanks and
    // 10.
    if (column.length != 0) dds.Put(kLength, fmt::format("{:5}", column.length));
    if (column.precision != 0) dds.Put(kDecimals, fmt::format("{:2}", column.precision));
  }

  if (letter == kFloat && column.length > kSinglePrecisionDigits) dds.Keyword("FLTPCN(*DOUBLE)");
  WriteAlias(dds, column);
  // Written for every column, so the line that defines the field goes out even when no other
  // keyword applies.
  dds.Keyword("COLHDG(" + Quoted(StrTruncate(column.Name(), kHeadingLength)) + ")");
  if (!column.label.empty()) dds.Keyword("TEXT(" + Quoted(column.label) + ")");
  WriteChecks(dds, column);
  if (letter == kDate) dds.Keyword("DATFMT(*MDY)");
  if (letter == kTime) dds.Keyword("TIMFMT(*USA)");
}

void WriteKeyFields(DdsWriter& dds, const DbmsDef& def, const SqlIndex& key) {
  for (const SqlIndexColumn& each : key.columns) {
    const DictColumn& column = *each.column;
    dds.Put(kNameType, "K").Put(kName, def.use_column_code ? column.Code() : column.Name());
    // An ascending column needs no keyword, but the call is still what writes its line.
    dds.Keyword(each.ascending ? "" : "DESCEND");
  }
  if (!key.columns.empty()) dds.Comment();
}

void GenCreateTableAs400(GenRun& run, ScriptLineBuffer&, const SqlTable& table) {
  DdsWriter dds(run.script);
  const std::string rule(kRuleLength, '-');
  if (run.options.add_titles) {
    dds.Comment(rule);
    dds.Comment("  File : " + table.name);
    dds.Comment(rule);
    dds.Comment();
  }

  // DDS describes the file together with its key, so just the primary index is kept, and none when
  // the option for it is off.
  std::vector<SqlIndex> keys = GenIndexesOf(run, table.object);
  std::erase_if(keys,
                [&](auto& index) { return !index.primary || !run.options.primary_key_index; });
  // UNIQUE applies to the whole file and must stand before the record format. The key fields must
  // follow the other fields, so they are written last.
  if (std::ranges::any_of(keys, &SqlIndex::unique)) {
    dds.Keyword("UNIQUE");
    dds.Comment();
  }

  WriteRecordFormat(dds, table.object, table.name);
  for (const DictColumn* column : ColumnsOf(table.object)) WriteField(dds, *column);
  dds.Comment();
  if (!keys.empty()) WriteKeyFields(dds, run.def, keys.front());
}

}  // namespace

void GenUseAs400(GenRun& run) {
  // Each file has a DDS source of its own. CreateTables reads this option later, and also needs
  // enable_multi_file in the definition to split the output.
  run.options.one_file_only = false;
  run.options.add_titles = true;
  run.slots.create_table = GenCreateTableAs400;
}
