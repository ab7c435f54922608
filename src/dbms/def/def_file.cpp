/*
 * Reads a definition file, with the customised trigger texts of the CDF file beside it, into a
 * DbmsDef, and writes those texts back. Both files consist of keys and values that pass through
 * ForEachKey, and a value may run on over further lines. DbmsDefRead takes the definition first,
 * then adds the customised texts to its trigger items and settles dependent fields last.
 * DbmsDefScanFile learns a DBMS's name without building a whole definition.
 */
#include "dbms/def/def_file.h"

#include <algorithm>
#include <cstring>

#include "dbms/def/def_keys.h"
#include "dbms/def/gen_options.h"
#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/hooks.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "res/dbms/def/definitions.h"

namespace {

constexpr char kCdfExtension[] = "CDF";
constexpr int kScannedLines = 101;

using KeyLine = std::pair<std::string, std::string>;

std::optional<KeyLine> SplitKeyLine(std::string_view line) {
  // Tested before the line is trimmed, so a '#' after a blank does not count as a comment here.
  if (line.starts_with('#')) return std::nullopt;
  return StrSplitKeyValue(DefTrimLine(line));
}

// Calls `take` with each key and its value, which may use up the lines after it.
template <typename Take>
void ForEachKey(std::string_view bytes, Take take) {
  StrLineReader lines{bytes};
  while (const auto line = StrLineNext(lines)) {
    if (const auto entry = SplitKeyLine(*line)) {
      // The value works on the same reader, so the loop goes on after the last line that `take`
      // has used.
      DefValue value{entry->second, lines};
      take(entry->first, value);
    }
  }
}

TrgItem* ItemOfKey(DbmsDef& def, std::string_view key) {
  for (TrgItem& item : def.triggers.items) {
    if (StrIEqual(item.name, key)) return &item;
  }
  return nullptr;
}

void ReadDefinition(DbmsDef& def, std::string_view bytes) {
  ForEachKey(bytes, [&](std::string_view key, DefValue& value) {
    // Fields come first; a key that is none of them may name a trigger item, and any other is
    // ignored.
    if (DefStoreValue(def, key, value)) return;
    if (TrgItem* item = ItemOfKey(def, key)) {
      const std::string text = DefReadTemplate(value);
      item->def_text = text.empty() ? TrgText() : text;
    }
  });
}

void ReadCustomisedTexts(DbmsDef& def, std::string_view bytes) {
  ForEachKey(bytes, [&](std::string_view key, DefValue& value) {
    if (TrgItem* item = ItemOfKey(def, key)) item->custom_text = DefReadTemplate(value);
  });
}

std::string CdfPathOf(const DbmsDef& def) {
  const std::string path = FileSetExt(def.path, kCdfExtension);
  // Finds an existing file whatever the case of its name. Without one, the path with the extension
  // in capitals serves for a new file.
  return FileFindIgnoringCase(FileDirOf(path), FileNameOf(path)).value_or(path);
}

// The file is read in the OEM code page, whatever the options say of scripts.
void WriteLine(FileStream& file, std::string_view line) {
  FileWriteLine(file, line, CodePage::kOem);
}

// A line as the generation options have a script's lines written.
struct CdfWriter {
  void Line(std::string_view line) const {
    const std::string cased = GenWithChosenCase(options, def.quote, line);
    WriteLine(file, options.no_accent ? StrFoldAccents(cased) : cased);
  }

  FileStream& file;
  const DbmsDef& def;
  const GenOptions& options;
};

void WriteCdfHead(const CdfWriter& out, const DbmsDef& def) {
  const std::pair<std::string, std::string> keys[] = {{"Product  = ", def.product},
                                                      {"Version  = ", def.version},
                                                      {"DbmsName = ", def.dbms_name},
                                                      {"DbmsAlias= ", def.dbms_alias}};
  for (const auto& [key, value] : keys) {
    if (!value.empty()) out.Line(key + value);
  }
  out.Line("");
}

// A text of several lines keeps its own spelling.
void WriteCdfItem(const CdfWriter& out, const TrgItem& item) {
  out.Line("#");
  if (const std::string description = StrLoadRes(item.description); !description.empty()) {
    out.Line("#  " + description);
  }
  const std::string key = std::string(item.name) + " = ";
  const std::string& text = *item.custom_text;
  if (text.find_first_of(kCrLf) == std::string::npos) {
    out.Line(key + text);
    out.Line("");
    return;
  }
  // The text starts on the line after its key. The line break put in front lets the replacement
  // reach a '#' at the very start too, and is then cut off: "#a" and "#b" on two lines become "
  // #a" and " #b".
  out.Line(key);
  // At the very start of a line, '#' would end the text.
  WriteLine(out.file, StrReplaceAll(kCrLf + text, "\n#", "\n #").substr(std::strlen(kCrLf)));
}

}  // namespace

std::optional<DbmsDef> DbmsDefRead(Window owner, std::string_view path) {
  DbmsDef def;
  def.path = FileFullPath(path);
  ReadDefinition(def, SysReadFile(path).value_or(""));
  // A file that cannot be read gives no bytes, hence no product, and ends in the same report.
  if (def.product.empty()) {
    g_foundation_hooks.show_error(owner, str::kNotDefinitionFile, {});
    return std::nullopt;
  }
  ReadCustomisedTexts(def, SysReadFile(CdfPathOf(def)).value_or(""));
  DbmsDefFixup(def);
  return def;
}

std::optional<std::string> DbmsDefScanFile(std::string_view path) {
  const std::string bytes = SysReadFile(path).value_or("");
  StrLineReader lines{bytes};
  bool accepted = false;
  std::optional<std::string> name;
  // Stops as soon as both keys are found, in either order, and at the latest after 101 lines; a
  // key further down goes unseen.
  for (int i = 0; i < kScannedLines && !(accepted && name); ++i) {
    const auto entry = SplitKeyLine(StrLineNext(lines).value_or(""));
    if (!entry) continue;
    const auto& [key, value] = *entry;
    if (StrIEqual(key, "PRODUCT") && DefIsAcceptedProduct(value)) accepted = true;
    if (StrIEqual(key, "DBMSNAME")) name = StrTruncate(OemToAnsi(value), kMaxDbmsNameLength);
  }
  return accepted ? name : std::nullopt;
}

bool DbmsDefWriteCdf(Window owner, const DbmsDef& def, const GenOptions& options) {
  // An item that only has the flag still causes a rewrite, but the loop below leaves it out. Since
  // the file is replaced as a whole, a text it had there is gone afterwards.
  const auto needs_file = [](const TrgItem& item) {
    return item.customised || TrgItemIsCustomised(item);
  };
  // With nothing to write, an existing file is left untouched and this counts as success.
  if (std::ranges::none_of(def.triggers.items, needs_file)) return true;

  const auto file = FileOpenStream(owner, CdfPathOf(def), FileMode::kReplace);
  if (!file) return false;
  const CdfWriter out{*file, def, options};
  WriteCdfHead(out, def);
  for (const TrgItem& item : def.triggers.items) {
    if (TrgItemIsCustomised(item)) WriteCdfItem(out, item);
  }
  return FileStreamClose(*file);
}
