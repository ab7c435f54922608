/*
 * Finds and changes the entries of INI files through a cache of their lines, one IniFile for each
 * path. Reads and writes begin at Current, which loads a file anew when its stamp is no longer the
 * one remembered. Index builds two tables of line numbers from the lines, and lookups rely on
 * them, so whatever inserts or removes lines has to call Index before the next lookup. Changes are
 * made to the lines in memory, and Save then writes the whole file.
 */
#include "platform/ini.h"

#include <algorithm>
#include <unordered_map>
#include <vector>

#include "platform/encoding.h"
#include "platform/files.h"

namespace {

using Lines = std::vector<std::string>;

struct IniFile {
  Lines lines;
  bool unsaved = false;
  std::optional<SysFileStamp> stamp;  // of the file as it was read or written; none when absent
  // Both go by folded names.
  std::unordered_map<std::string, size_t> key_lines;
  // One past the section's last line that is neither blank nor a comment, which is where a new
  // entry goes.
  std::unordered_map<std::string, size_t> section_ends;
};

std::unordered_map<std::string, IniFile> g_files;

std::string_view Trimmed(std::string_view text) {
  // In a text of blanks alone nothing is found, and min() limits the removal to the whole text.
  // Below, npos + 1 then wraps to 0 and gives an empty view.
  text.remove_prefix(std::min(text.find_first_not_of(" \t"), text.size()));
  return text.substr(0, text.find_last_not_of(" \t") + 1);
}

std::string Folded(std::string_view name) {
  std::string folded(Trimmed(name));
  for (char& c : folded) {
    // Only ASCII letters are folded, so the bytes of longer UTF-8 characters stay as they are.
    if (c >= 'A' && c <= 'Z') c += 'a' - 'A';
  }
  return folded;
}

std::string FullKey(std::string_view section, std::string_view key) {
  // Lines hold no line feed, so names read from a file cannot run together: "ab" with "c" differs
  // from "a" with "bc".
  return Folded(section) + '\n' + Folded(key);
}

bool IsQuoted(std::string_view text) {
  // The length check keeps a single quote mark from counting as both the opening and the closing
  // one.
  return text.size() >= 2 && text.front() == text.back() && (text[0] == '"' || text[0] == '\'');
}

void Index(IniFile& file) {
  file.key_lines.clear();
  file.section_ends.clear();
  std::string_view section;
  for (size_t i = 0; i < file.lines.size(); ++i) {
    const std::string_view line = Trimmed(file.lines[i]);
    // Skipped lines do not move the section's end, so blank lines and comments that trail a
    // section stay behind its new entries.
    if (line.empty() || line.starts_with(';')) continue;
    if (line.starts_with('[')) {
      // Without a closing bracket the count becomes huge, and substr stops at the end of the line.
      section = line.substr(1, line.find(']') - 1);
    } else if (const size_t equals = line.find('='); equals != line.npos) {
      // try_emplace leaves an earlier entry alone, which makes the first of two equal keys count.
      file.key_lines.try_emplace(FullKey(section, line.substr(0, equals)), i);
    }
    file.section_ends[Folded(section)] = i + 1;
  }
}

IniFile Load(const std::string& path) {
  std::string text = TextWithLf(SysReadFile(path).value_or(""));
  if (constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
      text.starts_with(kByteOrderMark)) {
    text.erase(0, kByteOrderMark.size());
  }
  // Paths are among the values, so the conversion has to be the one that loses nothing.
  text = PathFromNative(text);
  IniFile file;
  file.stamp = SysFileStampOf(path);
  // Each step passes a line and its line feed: "a=1\nb=2\n" has lines at 0 and 4 and ends at 8, so
  // a final line feed adds no empty line.
  for (size_t start = 0; start < text.size(); start += file.lines.back().size() + 1) {
    file.lines.push_back(text.substr(start, text.find('\n', start) - start));
  }
  Index(file);
  return file;
}

bool Save(const std::string& path, IniFile& file) {
  std::string text;
  for (const std::string& line : file.lines) text.append(line).append("\n");
  if (!SysWriteFile(path, PathToNative(text), FileAccess::kOwnerOnly)) return false;
  // Without the new stamp, Current would take our own write for a change by somebody else.
  file.stamp = SysFileStampOf(path);
  return true;
}

// Another program, or the user, may make or change the file at any time. A change that could not
// be written stays until the next write.
IniFile& Current(const std::string& path) {
  const auto [entry, is_new] = g_files.try_emplace(path);
  IniFile& file = entry->second;
  if (is_new || (!file.unsaved && SysFileStampOf(path) != file.stamp)) file = Load(path);
  return file;
}

// Quotes keep what reading would otherwise take off.
std::string EntryLine(std::string_view key, std::string_view value) {
  // A value "x" that has quotes of its own is stored as ""x"", and IniRead takes off just the
  // outer pair.
  const char* quote = Trimmed(value) != value || IsQuoted(value) ? "\"" : "";
  std::string line = std::string(key).append("=").append(quote).append(value).append(quote);
  // A line break inside a value would split the entry in two at the next load.
  std::replace_if(
      line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  return line;
}

void AddEntry(IniFile& file, std::string_view section, std::string line) {
  Lines& lines = file.lines;
  if (const auto end = file.section_ends.find(Folded(section)); end != file.section_ends.end()) {
    // For the lines "[a]", "x=1", "" and "[b]" the end of "a" is 2, so the entry lands before the
    // blank line.
    lines.insert(lines.begin() + end->second, std::move(line));
    return;
  }
  if (!lines.empty() && !lines.back().empty()) lines.emplace_back();
  lines.push_back("[" + std::string(section) + "]");
  lines.push_back(std::move(line));
}

// False when the file already says so.
bool Change(IniFile& file, std::string_view section, std::string_view key,
            std::optional<std::string_view> value) {
  const auto found = file.key_lines.find(FullKey(section, key));
  if (found == file.key_lines.end()) {
    if (value) AddEntry(file, section, EntryLine(key, *value));
    return value.has_value();
  }
  const auto line = file.lines.begin() + found->second;
  if (!value) {
    file.lines.erase(line);
    return true;
  }
  std::string entry = EntryLine(key, *value);
  // After the swap `entry` holds the old line. The whole line is compared, so "k = 1" becoming
  // "k=1" counts as a change.
  line->swap(entry);
  return *line != entry;
}

}  // namespace

std::optional<std::string> IniRead(const std::string& path, std::string_view section,
                                   std::string_view key) {
  const IniFile& file = Current(path);
  const auto found = file.key_lines.find(FullKey(section, key));
  if (found == file.key_lines.end()) return std::nullopt;
  // Only lines with an equals sign are indexed, so the search for it below succeeds.
  const std::string_view line = file.lines[found->second];
  const std::string_view value = Trimmed(line.substr(line.find('=') + 1));
  return std::string(IsQuoted(value) ? value.substr(1, value.size() - 2) : value);
}

bool IniWrite(const std::string& path, std::string_view section, std::string_view key,
              std::optional<std::string_view> value) {
  // What the user has edited in the meantime must not be written over.
  IniFile& file = Current(path);
  if (Change(file, section, key, value)) {
    Index(file);
    file.unsaved = !Save(path, file);
  }
  return !file.unsaved;
}

bool IniDeleteSection(const std::string& path, std::string_view section) {
  IniFile& file = Current(path);
  Lines kept;
  bool inside = false;
  for (const std::string& text : file.lines) {
    const std::string_view line = Trimmed(text);
    if (line.starts_with('['))
      inside = Folded(line.substr(1, line.find(']') - 1)) == Folded(section);
    if (!inside) kept.push_back(text);
  }
  file.lines = std::move(kept);
  Index(file);
  file.unsaved = !Save(path, file);
  return !file.unsaved;
}

#ifndef NDEBUG
void IniForgetAll() { g_files.clear(); }
#endif
