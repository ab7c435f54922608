// A dictionary of Magic: lines such as FLD={DESC="Price",ATTR=N,WHLE=5}, each one entry.
#include <algorithm>
#include <utility>

#include "dbms/rev/script/readers.h"
#include "foundation/text.h"

namespace {

constexpr int kMemoHeaderSize = 2;
constexpr char kUnused = '*';  // begins the name of an entry that is to be passed over

struct Entry {
  std::string kind;
  std::vector<std::pair<std::string, std::string>> attributes;

  // The first attribute of that name wins and a missing one reads as empty. Repeats, as RNG may
  // have, need a walk over the attributes.
  std::string Value(std::string_view name) const {
    for (const auto& [key, value] : attributes) {
      if (StrIEqual(key, name)) return value;
    }
    return {};
  }
  int32_t Number(std::string_view name) const { return std::max(StrToLong(Value(name)), 0); }
};

// Runs to a comma or a brace outside quotes and parentheses, which are dropped.
std::string TakeValue(std::string_view& rest) {
  std::string value;
  bool quoted = false;
  int depth = 0;
  for (; !rest.empty(); rest.remove_prefix(1)) {
    const char c = rest[0];
    // Inside quotes a doubled quote stands for one, so "a""b" gives a"b. Tested after the closing
    // quote, both would be dropped.
    if (quoted && rest.starts_with("\"\"")) {
      rest.remove_prefix(1);
      value += c;
    } else if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      value += c;
    } else if (c == '(' || c == ')') {
      depth += c == '(' ? 1 : -1;
    } else if (depth <= 0 && (c == ',' || c == '}')) {
      // The comma or brace stays in `rest`: ParseEntry blanks the comma out of the next name and
      // ends its loop at the brace. Commas in parentheses are kept, so (1-5,7) gives 1-5,7.
      break;
    } else {
      value += c == ':' ? ' ' : c;
    }
  }
  return StrTrim(value);
}

// A line without "={" gives an empty kind, which MagicReadScript skips. Names are cut from what is
// left of `line`, so each has to be taken before remove_prefix drops it.
Entry ParseEntry(std::string_view line) {
  const auto name_before = [&](size_t end) {
    return StrUpper(StrTrim(StrReplaceChars(line.substr(0, end), ",:", ' ')));
  };
  const size_t open = line.find("={");
  if (open == line.npos) return {};
  Entry entry{name_before(open)};
  line.remove_prefix(open + 2);
  for (size_t end; (end = line.find_first_of("=}")) != line.npos && line[end] == '=';) {
    std::string name = name_before(end);
    line.remove_prefix(end + 1);
    entry.attributes.emplace_back(std::move(name), TakeValue(line));
  }
  return entry;
}

// "1-5,7,9" sets the bounds 1 and 5 and lists 7 and 9 as values. A later range replaces the bounds
// of an earlier one.
void ReadRanges(DictChecks& checks, std::string_view ranges) {
  for (const std::string& token : StrTokens(ranges, ",")) {
    const std::string item = StrTrim(token);
    // Searched from the second character, "-5-10" splits into -5 and 10.
    size_t dash = item.find('-', 1);  // the low value may be negative
    if (dash == item.npos && item.starts_with('-')) dash = 0;
    if (dash == item.npos) {
      checks.values += (checks.values.empty() ? "" : kCrLf) + item;
    } else {
      checks.minimum = StrTruncate(item.substr(0, dash), kMaxBoundLength);
      checks.maximum = StrTruncate(item.substr(dash + 1), kMaxBoundLength);
    }
  }
}

void MagicFieldAttributes(DictTypeFields& typed, const Entry& entry) {
  typed.checks.format = StrTruncate(entry.Value("PIC"), kMaxFormatLength);
  for (const auto& [name, value] : entry.attributes) {
    if (name == "RNG") ReadRanges(typed.checks, value);
  }

  // The added A makes A the type where ATTR is missing, and there is always a first character to
  // take.
  const char letter = (entry.Value("ATTR") + 'A')[0];
  const int32_t decimals = entry.Number("DECI");
  int64_t whole = entry.Number("WHLE");
  int64_t size = entry.Number("SIZ");
  // SIZ and WHLE are each worked out from the other: WHLE=5 with DECI=2 gives size 7 and type
  // N5,2, while SIZ=8 with DECI=2 gives 6 whole digits and N6,2.
  if (size == 0) size = whole + decimals;
  if (whole == 0) whole = size - decimals;
  if (letter == 'M') whole = size - kMemoHeaderSize;

  // More decimals than size, or a memo smaller than its header, would give a negative length.
  typed.length = std::max<int64_t>(whole, 0);
  typed.precision = decimals;
  typed.data_type = std::string(1, letter);
  const bool is_number = letter == 'N' || letter == 'R';
  if (letter == 'A') typed.data_type += StrFromLong(size);
  if (letter == 'I' || is_number) typed.data_type += StrFromLong(typed.length);
  if (is_number && decimals > 0) typed.data_type += ',' + StrFromLong(decimals);
}

// Counted from 1.
template <typename T>
T* Nth(const PtrList<T>& list, int32_t number) {
  return number >= 1 && number <= std::ssize(list) ? list[number - 1] : nullptr;
}

// Entries depend on their order: fields and keys join the latest table, segments the latest key.
// Types and fields are found by their number among those already read, so they must come first.
// The pointers held here need the model's objects to stay in place.
class MagicReader {
 public:
  explicit MagicReader(ScriptModel& out) : out_(out) {}

  void Read(const Entry& entry) {
    const std::string name = StrNormalizeBlanks(entry.Value("DESC"));
    // Cleared before the entry is looked at, so that segments after a nameless key are dropped and
    // do not join the key before it.
    if (entry.kind != "SEG") key_ = nullptr;
    if (entry.kind == "SEG") {
      MagicKeySegment(entry);
    } else if (entry.kind == "FLD") {
      if (table_ && !name.empty()) MagicField(name, entry);
    } else if (entry.kind == "KEY") {
      if (table_ && !name.empty()) MagicKey(name, entry);
    } else {
      // Cleared even when the entry is then passed over, or the fields of an unused file would
      // land in the table before it.
      table_ = nullptr;
      if (name.empty() || name[0] == kUnused) return;
      if (entry.kind == "FILE") MagicFile(name);
      if (entry.kind == "TYP") MagicType(name, entry);
    }
  }

 private:
  void MagicType(std::string_view name, const Entry& entry) {
    domains_.push_back(&out_.AddDomain(name));
    MagicFieldAttributes(*domains_.back(), entry);
  }

  void MagicFile(std::string_view name) {
    table_ = &out_.AddTable(name);
    columns_.clear();
    has_primary_key_ = false;
  }

  void MagicField(std::string_view name, const Entry& entry) {
    DictColumn& column = out_.AddColumn(*table_, name);
    MagicFieldAttributes(column, entry);
    column.domain = Nth(domains_, entry.Number("TYP"));
    columns_.push_back(&column);
  }

  // The first unique key is the primary one.
  void MagicKey(std::string_view name, const Entry& entry) {
    key_ = &out_.AddIndex(*table_, name, {});
    key_->unique = entry.Value("MOD").starts_with('S');
    // The exchange runs for unique keys alone, so an earlier key that allows duplicates does not
    // use up the primary place.
    key_->primary = key_->unique && !std::exchange(has_primary_key_, true);
  }

  void MagicKeySegment(const Entry& entry) {
    DictColumn* column = key_ ? Nth(columns_, entry.Number("FLD")) : nullptr;
    if (!column) return;
    DictNewIndexColumn(*key_, *column).ascending = !entry.Value("DIR").starts_with('D');
    column->primary |= key_->primary;
  }

  ScriptModel& out_;
  PtrList<DictDomain> domains_;
  DictTable* table_ = nullptr;
  PtrList<DictColumn> columns_;
  bool has_primary_key_ = false;
  DictIndex* key_ = nullptr;
};

}  // namespace

void MagicReadScript(ScriptModel& out, ScriptText& script) {
  MagicReader reader(out);
  for (int number = 1; const auto line = script.NextLine(); ++number) {
    out.ShowProgress(number, script.LineOffset());
    if (out.Cancelled()) return;
    const Entry entry = ParseEntry(*line);
    if (!entry.kind.empty()) reader.Read(entry);
  }
}
