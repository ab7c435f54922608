/*
 * Turns definition lines into a flat table of rows and spreads use marks through the blocks in it.
 * PhysOptLoadList parses the lines in order, reads flags from the attributes and gives each row a
 * level from a stack of open composites. The block functions have no other record of the nesting,
 * so they depend on those levels and on the order of the rows.
 */
#include "pdm/options/option_table.h"

#include "foundation/list.h"
#include "foundation/text.h"

namespace {

using enum PhysOptFlag;

constexpr int kIndentPerLevel = 3;
constexpr size_t kNone = std::string_view::npos;

// Takes one key=value pair off the front. Commas between double quotes belong to the value.
std::string_view TakeAttribute(std::string_view& attributes) {
  size_t end = 0;
  // With list="a,b",default=c the comma inside the quotes is passed over and the one after them
  // ends the pair, which leaves default=c for the next call.
  for (bool quoted = false; end < attributes.size() && (quoted || attributes[end] != ','); ++end) {
    if (attributes[end] == '"') quoted = !quoted;
  }
  const std::string_view attribute = attributes.substr(0, end);
  attributes.remove_prefix(std::min(end + 1, attributes.size()));
  return attribute;
}

// A line reads: name [%kind] [: attributes]
PhysOptRow PhysOptParseLine(std::string_view line) {
  // In "size %d : default=4" name_end is 5 and colon is 8, so the row has a value. In "cache :
  // default=4" both are 6, and without either sign both are npos, so it has none.
  const size_t name_end = line.find_first_of("%:");
  const size_t colon = line.find(':');
  PhysOptRow row{
      .option = StrNormalizeBlanks(line.substr(0, name_end)),
      .has_value = name_end != colon,
      .attributes = colon == kNone ? "" : StrNormalizeBlanks(line.substr(colon + 1)),
  };
  row.flags = PhysOptFlags(row.attributes);
  if (row.option.starts_with('{')) row.flags = kOpensBlock;
  if (row.option.starts_with('}')) row.flags = kClosesBlock;
  return row;
}

// Marks the composites around a row, with their brackets.
void MarkEnclosingBlocks(PhysOptTable& table, int index) {
  int level = table[index].level;
  for (int i = index; i >= 0 && level > 0; --i) {
    PhysOptRow& row = table[i];
    if (row.level != level || !(row.OpensBlock() || row.IsComposite())) continue;
    row.used = true;
    if (row.IsComposite()) --level;
  }
  level = table[index].level;
  for (int i = index; i < ListCount(table) && level > 0; ++i) {
    PhysOptRow& row = table[i];
    // An opening bracket counts here too, because a composite that is itself the starting row has
    // its bracket below it.
    if (row.level != level || !row.IsBracket()) continue;
    row.used = true;
    if (row.ClosesBlock()) --level;
  }
}

void ClearBlock(PhysOptTable& table, int composite) {
  const int last = PhysOptBlockEnd(table, composite);
  for (int i = composite; i <= last; ++i) table[i].used = false;
}

}  // namespace

std::string_view PhysOptRow::Name() const {
  return std::string_view(option).substr(std::min(option.find_first_not_of(' '), option.size()));
}

// The first pair that fits wins. An abbreviation fits each key that it begins: c=yes answers for
// "category" as well as "composite".
std::string PhysOptGetAttribute(std::string_view key, std::string_view attributes) {
  while (!attributes.empty()) {
    const auto pair = StrSplitKeyValue(TakeAttribute(attributes));
    // A key may be abbreviated.
    if (!pair || pair->first.empty() || !StrIStartsWith(key, pair->first)) continue;
    return StrNormalizeBlanks(StrReplaceChars(pair->second, "\"", ' '));
  }
  return "";
}

std::string PhysOptGetDefault(std::string_view attributes) {
  return PhysOptGetAttribute("default", attributes);
}

std::vector<std::string> PhysOptGetList(std::string_view attributes) {
  return PhysOptAlternatives(PhysOptGetAttribute("list", attributes));
}

std::vector<std::string> PhysOptAlternatives(std::string_view text) {
  std::vector<std::string> alternatives;
  for (const std::string& piece : StrTokens(text, "|")) {
    if (!StrIsBlank(piece)) alternatives.push_back(StrNormalizeBlanks(piece));
  }
  return alternatives;
}

Flags<PhysOptFlag> PhysOptFlags(std::string_view attributes) {
  const auto is = [&](std::string_view key, std::string_view value) {
    return StrIEqual(PhysOptGetAttribute(key, attributes), value);
  };
  Flags<PhysOptFlag> flags;
  flags.Set(kTablespace, is("category", "tablespace"));
  flags.Set(kStorage, is("category", "storage"));
  flags.Set(kList, !is("list", ""));
  flags.Set(kComposite, is("composite", "yes"));
  flags.Set(kSeparator, is("separator", "yes"));
  flags.Set(kParenthesis, is("parenthesis", "yes"));
  return flags;
}

PhysOptTable PhysOptLoadList(std::string_view definitions) {
  PhysOptTable table;
  std::vector<Flags<PhysOptFlag>> open_composites;
  for (const std::string& line : StrLines(definitions)) {
    PhysOptRow row = PhysOptParseLine(line);
    if (row.option.empty()) continue;

    if (!open_composites.empty()) {
      if (row.IsBracket() && open_composites.back().Has(kParenthesis)) {
        row.option = row.OpensBlock() ? "(" : ")";
      }
      // A bracket lines up with its composite and not with the options inside: in one open block
      // the bracket gets 0 blanks and an option gets 3.
      const int depth = ListCount(open_composites) - (row.IsBracket() ? 1 : 0);
      row.option.insert(0, depth * kIndentPerLevel, ' ');
      row.flags.Set(kInBlock);
    }
    if (row.IsComposite()) open_composites.push_back(row.flags);
    // Set after the push and before the pop, so that a composite, its options and both brackets
    // share a level. For a top composite that is 1, and a plain row after its closing bracket is
    // back at 0.
    row.level = ListCount(open_composites);
    if (row.ClosesBlock() && !open_composites.empty()) open_composites.pop_back();
    table.push_back(std::move(row));
  }
  return table;
}

int PhysOptBlockEnd(const PhysOptTable& table, int composite) {
  for (int i = composite; i < ListCount(table); ++i) {
    // Closing brackets of nested blocks have a higher level and are passed over. Without a closing
    // bracket the block runs to the last row.
    if (table[i].ClosesBlock() && table[i].level == table[composite].level) return i;
  }
  return ListCount(table) - 1;
}

void PhysOptPropagateUse(PhysOptTable& table, int index) {
  if (!ListHasIndex(table, index)) return;
  if (table[index].used) {
    MarkEnclosingBlocks(table, index);
  } else if (table[index].IsComposite()) {
    ClearBlock(table, index);
  }
}
