/*
 * Imports attribute files into a store, exports them, and picks the file that a model takes its
 * definitions from. Every import runs through ExaLoadFile: it opens the stream at the constants,
 * lets ExaReadSections fill the store, then checks that the stream was whole. Of these functions
 * ExaLoadNamedFile alone marks the store as modified; the others pass the result on or drop it.
 */
#include "model/file/exa_file.h"

#include "foundation/file_name.h"
#include "foundation/id_map.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/tab_file.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/exa_sections.h"
#include "model/file/model_file.h"
#include "model/model.h"
#include "platform/files.h"
#include "platform/window.h"
#include "res/model/file/model_file.h"
#include "ui/message_box.h"

namespace {

// After the store's class word.
constexpr char kUseDefaultFileKey[] = "ExaUseDefFile";
constexpr char kDefaultFileKey[] = "ExaDefFile";

constexpr char kOutsideToolFile[] = "powerbld.exa";
// The attribute files that come with the program, beside it or where it is installed.
constexpr char kShippedDirectory[] = "attributes";
constexpr char kInstalledDirectory[] = "../share/kelva/attributes";

// Positioned at its constants. Null after `complaint`.
std::unique_ptr<FileStream> OpenAttributes(Window owner, std::string_view path,
                                           StringId complaint) {
  TextVarSet("@FILENAME", path);
  auto stream = FileOpenStream(owner, path, FileMode::kRead);
  if (!stream || !TabFileSeekTable(*stream, kExaConstSection)) {
    MsgError(owner, complaint);
    return nullptr;
  }
  // The seek has consumed the line that names the section. ExaReader looks for that line itself
  // with SectionTake, so it is put back; otherwise the constants would go unrecognised.
  TabFileUnreadLine(*stream);
  return stream;
}

// The first hit wins: attribute directory, home directory, current directory, then the two shipped
// places. A user's own powerbld.exa in the attribute directory thus hides the shipped one.
std::optional<std::string> FindNamedFile(std::string_view name) {
  for (const char* key : {dir_key::kAttributes, dir_key::kHome}) {
    const std::string directory = ProfAppReadString(key);
    if (directory.empty()) continue;
    if (auto path = FileFindIgnoringCase(directory, name)) return path;
  }
  if (auto path = FileFindIgnoringCase(".", name)) return path;
  for (const char* shipped : {kShippedDirectory, kInstalledDirectory}) {
    const std::string directory = FilePathJoin(SysExecutableDirectory(), shipped);
    if (auto path = FileFindIgnoringCase(directory, name)) return path;
  }
  return std::nullopt;
}

// The values of an attribute file name their objects by persistent id. Models count theirs apart,
// so the model's own values are not among them.
void RegisterObjectsOf(const ModelRecord& model) {
  // ExaReader::ReadValue looks up a row's OBJT in this map, and drops the value when nothing is
  // found.
  for (DictObject* object : ModelListAll(model)) IdMapAdd2(object->persistent_id, *object);
}

}  // namespace

ExaImportResult ExaLoadFile(Window owner, ExaStore& store, std::string_view path, ExaValues values,
                            ExaReplace replace, ExaRememberDir remember) {
  const WaitCursor wait;
  const auto stream = OpenAttributes(owner, path, str::kExaCannotImport);
  if (!stream) return {};
  const IdMapScope id_maps;
  if (values == ExaValues::kRead && store.owner) RegisterObjectsOf(*store.owner);
  ExaImportResult result = ExaReadSections(owner, *stream, store, values, replace);
  if (remember == ExaRememberDir::kYes) ProfWriteDir(path, dir_key::kAttributes);
  // After a cancelled question the check is skipped, so no message about damage follows it.
  // `changed` stays as it was: rows read before a cancel remain in the store.
  result.complete = result.complete && ModelFileCheckWhole(owner, *stream);
  return result;
}

bool ExaWriteFile(Window owner, const ExaStore& store, std::string_view path) {
  const WaitCursor wait;
  TextVarSet("@FILENAME", path);
  const auto stream = FileOpenStream(owner, path, FileMode::kReplace);
  if (!stream) return false;
  // Constants come first because OpenAttributes moves to their section and reading goes on from
  // there; definitions before it would be passed over.
  ExaWriteConstSection(*stream, store);
  ExaWriteDefSection(*stream, store);
  FileWriteEofMark(*stream);
  if (!FileStreamClose(*stream)) return false;
  ProfWriteDir(path, dir_key::kAttributes);
  return true;
}

bool ExaFileHasAttributes(Window owner, std::string_view path) {
  return OpenAttributes(owner, path, str::kExaNoAttributes) != nullptr;
}

ExaDefaultFile ExaDefaultFileRead(const ExaStore& store) {
  return {.used = ProfAppReadYesNo(store.class_word + kUseDefaultFileKey, false),
          .path = ProfAppReadString(store.class_word + kDefaultFileKey)};
}

void ExaDefaultFileWrite(const ExaStore& store, const ExaDefaultFile& file) {
  ProfAppWriteYesNo(store.class_word + kUseDefaultFileKey, file.used);
  ProfAppWriteString(store.class_word + kDefaultFileKey, file.path);
}

ExaImportResult ExaLoadDefaultFile(Window owner, ExaStore& store) {
  const ExaDefaultFile file = ExaDefaultFileRead(store);
  if (!file.used || file.path.empty()) return {.complete = true};
  return ExaLoadFile(owner, store, file.path, ExaValues::kLeave, ExaReplace::kNever);
}

void ExaLoadDefinitions(Window owner, ModelRecord& model) {
  ExaStore* store = ExaStoreOf(model);
  if (!store || !CfgExtAttributes()) return;
  // With these extensions on, the tool's file stands in for the default file, which is not tried
  // even when FindNamedFile finds nothing.
  if (!CfgPbExtensions()) {
    ExaLoadDefaultFile(owner, *store);
  } else if (const auto path = FindNamedFile(kOutsideToolFile)) {
    ExaLoadFile(owner, *store, *path, ExaValues::kLeave, ExaReplace::kNever, ExaRememberDir::kNo);
  }
}

bool ExaLoadNamedFile(Window owner, ModelRecord& model, std::string_view name) {
  // Switched off counts as done, and is asked first, so that the caller does not hear of a missing
  // file.
  if (!CfgExtAttributes()) return true;
  ExaStore* store = ExaStoreOf(model);
  const auto path = FindNamedFile(name);
  if (!store || !path) return false;
  const auto result =
      ExaLoadFile(owner, *store, *path, ExaValues::kLeave, ExaReplace::kNever, ExaRememberDir::kNo);
  // Comes before the result is judged: an import that ended incomplete may still have added
  // records.
  if (result.changed) ExaStoreSetModified(*store);
  return result.complete;
}
