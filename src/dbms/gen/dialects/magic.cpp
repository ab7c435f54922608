// For Magic the script is a dictionary: a TYP entry for each domain and a FLD entry for each
// column, both with the storage that follows from the letter of their type.
#include <fmt/core.h>

#include <algorithm>

#include "dbms/gen/dialects/dialects.h"
#include "dbms/gen/gen_vars.h"
#include "dbms/gen/statements.h"
#include "foundation/text.h"

namespace {

// The values are written as numbers into the STRG of a field, so they are part of the output and
// must not be renumbered.
enum class Storage {
  kString = 1,
  kFloat = 6,
  kInteger = 10,
  kLogical = 15,
  kDate = 17,
  kTime = 23,
  kMemo = 27,
  kImage = 29,
};

constexpr int kDefaultStringSize = 10;
constexpr int kMaxStringSize = 255;
constexpr int kDateSize = 4;
constexpr int kDefaultMemoSize = 4094;
constexpr int kMemoHeaderSize = 2;
constexpr int kDefaultWholeDigits = 5;
constexpr int kDefaultDecimals = 2;
constexpr int kMaxIntegerDigits = 18;
constexpr int kMaxSingleDigits = 6;
constexpr int kSingleSize = 4;
constexpr int kDoubleSize = 8;

// What a type letter, a length and a precision come to. Zero in whole or decimals makes Attributes
// leave out WHLE or DECI, and an empty picture is written as an empty PIC unless the checks have a
// format.
struct MagicType {
  Storage storage;
  int64_t size;
  int whole = 0;
  int decimals = 0;
  std::string picture;
};

MagicType StringType(int length) {
  // A length of 0 means that none was given and becomes 10; a length of 300 is held to 255.
  const int size = length == 0 ? kDefaultStringSize : std::min(length, kMaxStringSize);
  return {.storage = Storage::kString, .size = size, .picture = StrFromLong(size)};
}

MagicType FloatType(int whole, int decimals) {
  // The whole digits alone choose the size: 6 of them still take 4 bytes, 7 take 8, however many
  // decimals follow.
  return {Storage::kFloat, whole > kMaxSingleDigits ? kDoubleSize : kSingleSize, whole, decimals,
          fmt::format("{}.{}CZ", whole, decimals)};
}

MagicType IntegerType(int digits) {
  digits = std::min(digits, kMaxIntegerDigits);
  return {Storage::kInteger, digits, digits, 0, fmt::format("{}P0Z0", digits)};
}

MagicType GenMagicTypeAttributes(const DictTypeFields& typed) {
  const int length = typed.length;
  const int precision = typed.precision;
  // The length counts the decimals too: 8 with precision 2 leaves 6 whole digits. A precision
  // above the length, such as 4 over 2, would go negative and counts as 1.
  const int whole = length < precision ? 1 : length - precision;
  // Zero whole digits come from a missing length or one equal to the precision. Numbers of letter
  // N then get 5.
  const int digits = whole == 0 ? kDefaultWholeDigits : whole;
  // Widened before the header is added, so that a length near the top of int cannot overflow. No
  // length gives 4094 + 2 = 4096.
  const int64_t memo_size = int64_t{length == 0 ? kDefaultMemoSize : length} + kMemoHeaderSize;
  switch (GenTypeLetter(typed)) {
    case 'A':
      return StringType(length);
    case 'B':
      return {Storage::kLogical, 1, 1, 0, "1P0Z0"};
    case 'D':
      return {.storage = Storage::kDate, .size = kDateSize, .picture = "##/##/##"};
    case 'T':
      return {.storage = Storage::kTime, .size = kDateSize, .picture = "HH:MM:SS"};
    case 'M':
      return {Storage::kMemo, memo_size, whole, precision};
    case 'I':
      return {Storage::kImage, memo_size, whole, precision};
    case 'R':
      return FloatType(whole, precision == 0 ? kDefaultDecimals : precision);
    case 'N':
      // Length 8 with precision 2 becomes a float with picture 6.2CZ in 4 bytes; length 5 without
      // precision becomes an integer with picture 5P0Z0 and size 5.
      return precision == 0 ? IntegerType(digits) : FloatType(digits, precision);
    default:
      return {Storage::kString, length, whole, precision};
  }
}

std::string Quoted(std::string_view text) { return StrQuote(text, '"'); }

std::string Description(std::string_view name, const DictTypeFields& typed, const MagicType& type) {
  const std::string& format = typed.checks.format;
  // A format in the checks goes before the picture worked out from the type.
  return "DESC=" + Quoted(name) + ",PIC=" + Quoted(format.empty() ? type.picture : format);
}

std::string Attributes(const DictTypeFields& typed, const MagicType& type) {
  std::string text = fmt::format(",ATTR={},SIZ={}", GenTypeLetter(typed), type.size);
  if (type.whole != 0) text += fmt::format(",WHLE={}", type.whole);
  if (type.decimals != 0) text += fmt::format(",DECI={}", type.decimals);
  return text;
}

std::string Ranges(const GenRun& run, const DictChecks& checks) {
  std::string text;
  if (!run.options.check) return text;
  if (!checks.minimum.empty() || !checks.maximum.empty()) {
    // One bound is enough, and the dash stays: a minimum of 1 without a maximum gives 1-.
    text += ",RNG=" + Quoted(checks.minimum.str() + '-' + checks.maximum.str());
  }
  if (!checks.values.empty())
    text += ",RNG=" + Quoted(StrJoin(GenListedValues(checks.values), ","));
  return text;
}

// Numbers the domains, for their columns to refer to.
void GenModelObjectsMagic(GenRun& run) {
  int count = 0;
  for (DictDomain* domain : DomainsOf(run.model)) {
    const MagicType type = GenMagicTypeAttributes(*domain);
    ScriptWriteLine(run.script, "TYP={" + Description(domain->Name(), *domain, type) +
                                    Attributes(*domain, type) + Ranges(run, domain->checks) + "}");
    // Counted from 1 in the order of the TYP entries. GenColumnMagic writes this number as TYP, so
    // the domains must be written before the tables.
    domain->number = ++count;
  }
  if (count > 0) ScriptWriteEmptyLine(run.script);
}

void GenColumnMagic(GenRun& run, ScriptLineBuffer& line, const SqlTable&, const SqlColumn& named) {
  // The template's text is not used for the entry, but an empty one still turns the columns off.
  if (run.def.add_table_column.empty()) return;
  const DictColumn& column = named.object;
  const MagicType type = GenMagicTypeAttributes(column);
  std::string entry = "FLD={" + Description(named.name, column, type);
  entry += fmt::format(",STRG={}", static_cast<int>(type.storage)) + Attributes(column, type);
  if (column.domain) entry += fmt::format(",TYP={}", column.domain->number);
  // What is pending in line must go out before the entry, which is written straight to the script
  // and does not pass through line.
  ScriptFlushItem(run.script, line);
  ScriptWriteLine(run.script, entry + Ranges(run, column.checks) + "}");
}

void GenIndexColumnMagic(GenRun& run, ScriptLineBuffer& line, const SqlIndexColumn& column) {
  if (run.def.add_index_column.empty()) return;
  ScriptFlushLine(run.script, line);
  // ASC and SIZE have to be set before GenIndexColumn, which writes the column from the template's
  // variables.
  run.script.vars.Set("ASC", column.ascending ? "A" : "D");
  run.script.vars.Set("SIZE", column.column->length);
  GenIndexColumn(run, line, column);
}

// The indexes are entries inside that of their table.
void GenCreateTableMagic(GenRun& run, ScriptLineBuffer& line, const SqlTable& table) {
  GenCreateTable(run, line, table);
  for (const SqlIndex& index : GenIndexesOf(run, table.object)) {
    if (!GenIndexIsChosen(run.options, index)) continue;
    ScriptFlushItem(run.script, line);
    // Set anew for each chosen index, ahead of the common generator that uses them.
    run.script.vars.Set("INDEX", GenInChosenCase(run.options, index.code));
    run.script.vars.Set("UNIQUE", index.unique ? "S" : "N");
    GenCreateIndex(run, line, table, index);
    // Closes the index's entry. It stays in line, so that the next index is set off from it as an
    // item, or the table's own brace follows it after the last.
    line += '}';
  }
  ScriptWriteLine(run.script, line + '}');
  ScriptWriteEmptyLine(run.script);
  // The line written above was a temporary copy with the brace added, so line itself still has its
  // text and would be written again.
  line.clear();
}

}  // namespace

void GenUseMagic(GenRun& run) {
  GenCallbackTable& slots = run.slots;
  slots.end_statements = false;
  slots.model_objects = GenModelObjectsMagic;
  slots.create_table = GenCreateTableMagic;
  slots.column = GenColumnMagic;
  slots.column_check = nullptr;  // the field's entry has the ranges
  // The indexes are already written by GenCreateTableMagic; a generator here would repeat them
  // outside their table.
  slots.create_index = nullptr;
  slots.index_column = GenIndexColumnMagic;
}
