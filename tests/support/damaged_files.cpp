/*
 * Builds many variants of one file's bytes, each with a single fault and a text that says which.
 * Deletions, cuts and changed bytes work on the raw bytes, while doubling and swapping first split
 * them into head, tables and tail and join them again. The input is never altered, as each variant
 * starts from a fresh copy.
 */
#include "support/damaged_files.h"

#include <fmt/core.h>

#include <algorithm>

namespace {

constexpr std::string_view kTableStart = "/BEGIN_TABLE";

// With their line ends.
std::vector<std::string_view> LinesOf(std::string_view bytes) {
  std::vector<std::string_view> lines;
  while (!bytes.empty()) {
    // Without a line end, find gives npos and the minimum falls back to the last byte, so an
    // unfinished last line is kept whole: "ab\ncd" gives "ab\n" and "cd".
    const size_t end = std::min(bytes.find('\n'), bytes.size() - 1) + 1;
    lines.push_back(bytes.substr(0, end));
    bytes.remove_prefix(end);
  }
  return lines;
}

// What comes before the first table, the tables, and what follows the last one's empty line.
struct Tables {
  std::string head;
  std::vector<std::string> tables;
  std::string tail;

  std::string Joined() const {
    std::string bytes = head;
    for (const std::string& table : tables) bytes += table;
    return bytes + tail;
  }
};

Tables TablesOf(std::string_view bytes) {
  Tables split;
  for (std::string_view line : LinesOf(bytes)) {
    if (line.starts_with(kTableStart)) split.tables.emplace_back();
    // The line with the end mark stays out of the last table; otherwise doubling or swapping that
    // table would move the mark into the middle of the file.
    if (line.find('\x1A') != line.npos) {
      split.tail += line;
    } else {
      (split.tables.empty() ? split.head : split.tables.back()) += line;
    }
  }
  return split;
}

void AddDeletedLines(std::vector<DamagedCopy>& copies, std::string_view bytes) {
  const std::vector<std::string_view> lines = LinesOf(bytes);
  // The byte offset of the current line, so that a line whose text occurs several times is removed
  // at its own place.
  size_t start = 0;
  for (size_t line = 0; line < lines.size(); ++line) {
    std::string damaged(bytes);
    damaged.erase(start, lines[line].size());
    copies.push_back({fmt::format("line {} deleted", line + 1), std::move(damaged)});
    start += lines[line].size();
  }
}

void AddCuts(std::vector<DamagedCopy>& copies, std::string_view bytes, int cuts) {
  for (int cut = 1; cut <= cuts; ++cut) {
    // Dividing by one more than the number of cuts leaves out the full length: 1000 bytes and 3
    // cuts give 250, 500 and 750.
    const size_t at = bytes.size() * cut / (cuts + 1);
    copies.push_back({fmt::format("cut at byte {}", at), std::string(bytes.substr(0, at))});
  }
}

void AddChangedBytes(std::vector<DamagedCopy>& copies, std::string_view bytes, int changes) {
  for (int change = 1; change <= changes; ++change) {
    const size_t at = bytes.size() * change / (changes + 1);
    std::string damaged(bytes);
    damaged[at] = '#';
    copies.push_back({fmt::format("byte {} changed", at), std::move(damaged)});
  }
}

void AddDoubledAndSwapped(std::vector<DamagedCopy>& copies, std::string_view bytes) {
  const Tables original = TablesOf(bytes);
  for (size_t table = 0; table < original.tables.size(); ++table) {
    Tables doubled = original;
    doubled.tables.insert(doubled.tables.begin() + table, original.tables[table]);
    copies.push_back({fmt::format("table {} doubled", table + 1), doubled.Joined()});
  }
  // Adding to the index, not subtracting from the unsigned size, keeps the loop from running when
  // there are no tables.
  for (size_t table = 0; table + 1 < original.tables.size(); ++table) {
    Tables swapped = original;
    std::swap(swapped.tables[table], swapped.tables[table + 1]);
    copies.push_back(
        {fmt::format("tables {} and {} swapped", table + 1, table + 2), swapped.Joined()});
  }
}

}  // namespace

std::vector<DamagedCopy> DamagedCopies(std::string_view bytes, int cuts, int changes) {
  std::vector<DamagedCopy> copies;
  AddDeletedLines(copies, bytes);
  AddCuts(copies, bytes, cuts);
  AddChangedBytes(copies, bytes, changes);
  AddDoubledAndSwapped(copies, bytes);
  return copies;
}
