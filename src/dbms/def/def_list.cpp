#include "dbms/def/def_list.h"

#include "dbms/def/def_file.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "platform/files.h"
#include "platform/window.h"
#include "ui/controls/status_bar.h"

namespace {

constexpr char kDefExtension[] = "DEF";
constexpr char kDirectoryName[] = "definitions";
constexpr char kInstalledDirectory[] = "../share/kelva/definitions";

std::vector<DbmsDefEntry> g_entries;

std::vector<std::string> DefFileNames(std::string_view directory) {
  std::vector<std::string> names = SysListDirectory(directory);
  std::erase_if(names, [](const std::string& name) { return !FileHasExt(name, kDefExtension); });
  return names;
}

std::string ShippedDirectory() {
  const std::string beside = FilePathJoin(SysExecutableDirectory(), kDirectoryName);
  if (SysIsDirectory(beside)) return beside;
  return SysFullPath(FilePathJoin(SysExecutableDirectory(), kInstalledDirectory));
}

}  // namespace

std::string DbmsDefPrepareUserDirectory() {
  const std::string shipped = ShippedDirectory();
  const std::string own = FilePathJoin(SysDataDirectory(), kDirectoryName);
  if (!SysMakeDirectory(own)) return shipped;
  for (const std::string& name : DefFileNames(shipped)) {
    const std::string link = FilePathJoin(own, name);
    if (!SysFileExists(link)) SysMakeLink(link, FilePathJoin(shipped, name));
  }
  return own;
}

std::string DbmsDefGetPath() {
  const std::string last_chosen = ProfAppReadString(def_key::kLastChosen);
  for (const std::string& directory :
       {ProfAppReadString(def_key::kDirectory), last_chosen.empty() ? "" : FileDirOf(last_chosen),
        ProfAppReadString(dir_key::kHome)}) {
    if (!directory.empty() && !DefFileNames(directory).empty()) return FileStripSlash(directory);
  }
  return DbmsDefPrepareUserDirectory();
}

std::string DbmsDefPathOf(std::string_view file_name) {
  const std::string directory = DbmsDefGetPath();
  const std::string_view name = file_name.substr(file_name.find_last_of("/\\") + 1);
  return FileFindIgnoringCase(directory, name).value_or(FilePathJoin(directory, name));
}

const std::vector<DbmsDefEntry>& DbmsDefListBuild(std::string_view directory) {
  // The directory is read each time, as its files may have changed since.
  const std::string wanted = directory.empty() ? DbmsDefGetPath() : FileStripSlash(directory);
  const WaitCursor wait;
  // Each DBMS is named at the foot of the frame while the files are read.
  const Window status_bar = StatusBarGetWindow();
  StatusBarSaveText(status_bar);
  g_entries.clear();
  for (const std::string& name : DefFileNames(wanted)) {
    const std::string path = FilePathJoin(wanted, name);
    const auto dbms_name = DbmsDefScanFile(path);
    if (!dbms_name || DbmsDefListFind(*dbms_name)) continue;
    g_entries.push_back({*dbms_name, path});
    StatusBarSetText(status_bar, *dbms_name);
  }
  StatusBarRestoreText(status_bar);
  if (!g_entries.empty()) ProfAppWriteString(def_key::kDirectory, wanted);
  return g_entries;
}

const std::vector<DbmsDefEntry>& DbmsDefListGet() { return g_entries; }

const DbmsDefEntry* DbmsDefListFind(std::string_view dbms_name) {
  for (const DbmsDefEntry& entry : g_entries) {
    if (StrIEqual(entry.dbms_name, dbms_name)) return &entry;
  }
  return nullptr;
}
