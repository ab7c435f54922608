// Reads option texts into an option table: the stored form by lines, any other form by words.
#include <optional>

#include "foundation/list.h"
#include "foundation/text.h"
#include "pdm/options/option_text.h"

namespace {

constexpr std::string_view kBlanks = " \t\r\n";
constexpr std::string_view kWordEnds = " \t\r\n,()";
constexpr size_t kNone = std::string_view::npos;

// The rows, both included, among which a part of a text is looked up.
struct RowRange {
  int first;
  int last;
};

struct FoundOption {
  int index;
  size_t length;      // of the keyword, or of the value that stands for a placeholder
  std::string value;  // that value
};

struct OptionReader {
  PhysOptTable& table;
  std::string other;  // what no row matched

  RowRange AllRows() const { return {0, ListCount(table) - 1}; }
  RowRange BlockOf(int composite) const { return {composite, PhysOptBlockEnd(table, composite)}; }
};

void SkipBlanks(std::string_view& text) {
  text.remove_prefix(std::min(text.find_first_not_of(kBlanks), text.size()));
}

// Takes `length` characters, or all that there are, and the blanks after them.
std::string_view Take(std::string_view& text, size_t length) {
  const std::string_view taken = text.substr(0, length);
  text.remove_prefix(taken.size());
  SkipBlanks(text);
  return taken;
}

// Empty when a delimiter stands first, which is then dropped.
std::string_view TakeWord(std::string_view& text) {
  const size_t length = text.find_first_of(kWordEnds);
  return Take(text, std::max<size_t>(length, 1)).substr(0, length);
}

bool BeginsWithWord(std::string_view text, std::string_view word) {
  return StrIStartsWith(text, word) &&
         (text.size() == word.size() || kWordEnds.find(text[word.size()]) != kNone);
}

// The length of the bracketed block with which a text begins.
std::optional<size_t> BlockLength(std::string_view text) {
  if (!text.starts_with('(') && !text.starts_with('{')) return std::nullopt;
  int depth = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '(' || text[i] == '{') ++depth;
    if ((text[i] == ')' || text[i] == '}') && --depth == 0) return i + 1;
  }
  return std::nullopt;
}

// The default or list alternative of a row with which a text begins.
std::optional<std::string> PhysOptMatchValue(std::string_view text, const PhysOptRow& row) {
  for (const char* key : {"default", "list"}) {
    for (std::string& value : PhysOptAlternatives(PhysOptGetAttribute(key, row.attributes))) {
      if (BeginsWithWord(text, value)) return value;
    }
  }
  return std::nullopt;
}

// The longest keyword wins. A placeholder is chosen only when no keyword above it matched.
std::optional<FoundOption> PhysOptFindOption(const PhysOptTable& table, RowRange rows,
                                             std::string_view text) {
  std::optional<FoundOption> found;
  for (int i = rows.first; i <= rows.last; ++i) {
    const PhysOptRow& row = table[i];
    if (row.IsBracket()) continue;
    if (BeginsWithWord(text, row.Name())) {
      if (!found || row.Name().size() > found->length) found = {i, row.Name().size()};
    } else if (!found && row.IsPlaceholder()) {
      if (auto value = PhysOptMatchValue(text, row)) return FoundOption{i, value->size(), *value};
    }
  }
  return found;
}

// A number is taken to be the value of the unknown word before it.
void AddOther(OptionReader& reader, std::string_view text) {
  if (text.empty()) return;
  if (!reader.other.empty()) reader.other += StrIsNumber(text) ? " " : kCrLf;
  reader.other += text;
}

// The stored form

std::optional<int> ApplyLine(OptionReader& reader, RowRange rows, std::string_view raw_line) {
  const std::string line = StrNormalizeBlanks(raw_line);
  const auto found = PhysOptFindOption(reader.table, rows, line);
  if (!found) {
    AddOther(reader, line);
    return std::nullopt;
  }
  PhysOptRow& row = reader.table[found->index];
  row.used = true;
  row.value = found->value.empty() ? StrTrim(line.substr(found->length)) : found->value;
  row.value.erase(row.value.find_last_not_of(" ,") + 1);
  return found->index;
}

void PhysOptApplyLines(OptionReader& reader, RowRange rows, std::string_view text) {
  SkipBlanks(text);
  while (!text.empty()) {
    const auto index = ApplyLine(reader, rows, Take(text, text.find_first_of("\r\n")));
    const auto length = BlockLength(text);
    if (!index || !length || !reader.table[*index].IsComposite()) continue;
    const std::string_view block = Take(text, *length);
    PhysOptApplyLines(reader, reader.BlockOf(*index), block.substr(1, block.size() - 2));
  }
}

// Any other form

void ConsumeValue(PhysOptRow& row, std::string_view& text) {
  if (auto alternative = PhysOptMatchValue(text, row)) {
    Take(text, alternative->size());
    row.value = std::move(*alternative);
  } else if (row.has_value && text.starts_with('(')) {
    row.value = Take(text, BlockLength(text).value_or(kNone));
  } else if (row.has_value) {
    const std::string_view word = TakeWord(text);
    if (!word.empty()) row.value = word;
  }
}

// Takes one option with its value, or one unknown word, off the front.
std::optional<int> PhysOptConsumeOption(OptionReader& reader, RowRange rows,
                                        std::string_view& text) {
  const auto found = PhysOptFindOption(reader.table, rows, text);
  if (!found) {
    const std::string_view word = TakeWord(text);
    if (word != "{" && word != "}") AddOther(reader, word);
    // The parentheses of an unknown option stay with it, as in "inherits (parent)".
    const auto block = BlockLength(text);
    if (!word.empty() && block && text.starts_with('(')) {
      reader.other += ' ';
      reader.other += Take(text, *block);
    }
    return std::nullopt;
  }
  PhysOptRow& row = reader.table[found->index];
  row.used = true;
  if (found->value.empty()) Take(text, found->length);
  ConsumeValue(row, text);
  return found->index;
}

void ConsumeOptions(OptionReader& reader, RowRange rows, std::string_view text) {
  SkipBlanks(text);
  while (!text.empty()) {
    const auto index = PhysOptConsumeOption(reader, rows, text);
    const auto length = BlockLength(text);
    if (!index || !length || !reader.table[*index].IsComposite()) continue;
    const std::string_view block = Take(text, *length);
    const PhysOptTable before = reader.table;
    const size_t known_other = reader.other.size();
    ConsumeOptions(reader, reader.BlockOf(*index), block);
    if (reader.other.size() == known_other) continue;
    // What the definition does not know would leave its block: the block stays as it is written.
    reader.table = before;
    reader.table[*index].used = false;
    reader.other.resize(known_other);
    AddOther(reader, std::string(reader.table[*index].Name()) + ' ' + std::string(block));
  }
}

// An option can be named without the composite that it belongs to, and must not be lost for that.
void MarkBlocksOfUsedRows(PhysOptTable& table) {
  for (int i = 0; i < ListCount(table); ++i) {
    if (table[i].used) PhysOptPropagateUse(table, i);
  }
}

}  // namespace

std::string PhysOptParseText(PhysOptTable& table, std::string_view text) {
  OptionReader reader{table};
  PhysOptApplyLines(reader, reader.AllRows(), text);
  MarkBlocksOfUsedRows(table);
  return reader.other;
}

std::string PhysOptNormalize(std::string_view definitions, std::string_view text,
                             PhysOptForce force) {
  if (force == PhysOptForce::kNo && StrLineCount(text) > 1) return std::string(text);

  PhysOptTable table = PhysOptLoadList(definitions);
  OptionReader reader{table};
  ConsumeOptions(reader, reader.AllRows(), StrNormalizeBlanks(text));
  MarkBlocksOfUsedRows(table);

  const std::string known = PhysOptBuildText(table);
  return known + (known.empty() || reader.other.empty() ? "" : kCrLf) + reader.other;
}
