// Writes option texts. option_reader.cpp reads them.
#include "pdm/options/option_text.h"

#include "foundation/list.h"
#include "foundation/text.h"

namespace {

constexpr size_t kNone = std::string::npos;

// The composite whose block holds a row, or that the row is itself.
int CompositeOf(const PhysOptTable& table, int index) {
  for (int i = index; i >= 0; --i) {
    if (table[i].IsComposite() && table[i].level == table[index].level) return i;
  }
  return kNoIndex;
}

// Whether an option of a composite's block is used after the row `after`.
bool UsedLaterInBlock(const PhysOptTable& table, int composite, int after) {
  for (int i = PhysOptBlockEnd(table, composite); i > after; --i) {
    if (table[i].used && !table[i].IsBracket()) return true;
  }
  return false;
}

bool PhysOptBlockNeeded(const PhysOptTable& table, int bracket) {
  const int composite = CompositeOf(table, bracket);
  return composite != kNoIndex && UsedLaterInBlock(table, composite, composite);
}

bool NeedsSeparator(const PhysOptTable& table, int index) {
  const int composite = CompositeOf(table, index);
  return composite != kNoIndex && composite != index &&
         table[composite].flags.Has(PhysOptFlag::kSeparator) &&
         UsedLaterInBlock(table, composite, index);
}

// A marker is a name in angle brackets, which a condition such as "a <> 1" or "a < b and c > d"
// is not.
bool IsMarker(std::string_view inside) {
  return !inside.empty() && inside.find_first_of(" <=!'") == std::string_view::npos;
}

std::string WithoutMarkers(std::string text) {
  for (size_t start = text.find('<'); start != kNone; start = text.find('<', start)) {
    const size_t close = text.find('>', start);
    if (close == kNone) break;
    if (!IsMarker(std::string_view(text).substr(start + 1, close - start - 1))) {
      ++start;
      continue;
    }
    const size_t end = close + (text[close + 1] == ' ' ? 2 : 1);
    text.erase(start, end - start);
  }
  return text;
}

// A brace goes with the blanks around it and the line end after it.
std::string WithoutBraces(std::string text) {
  for (size_t at = text.find_first_of("{}"); at != kNone; at = text.find_first_of("{}", at)) {
    size_t end = std::min(text.find_first_not_of(" \r", at + 1), text.size());
    if (text[end] == '\n') ++end;
    while (at > 0 && text[at - 1] == ' ') --at;
    text.erase(at, end - at);
  }
  return text;
}

}  // namespace

std::string PhysOptBuildText(const PhysOptTable& table) {
  std::vector<std::string> lines;
  for (int i = 0; i < ListCount(table); ++i) {
    const PhysOptRow& row = table[i];
    if (!row.used || (row.IsBracket() && !PhysOptBlockNeeded(table, i))) continue;
    std::string& line = lines.emplace_back(row.option);
    if (!row.has_value && !row.IsPlaceholder()) continue;
    line += " " + row.value;
    if (NeedsSeparator(table, i)) line += ",";
  }
  return StrJoin(lines, kCrLf);
}

std::string PhysOptStripMarkers(std::string_view text) {
  return WithoutBraces(WithoutMarkers(std::string(text)));
}
