/*
 * Saves a copy of the whole model as the archive against which a later comparison is made. Just
 * before the write, tables, columns and references take their present code as database code, by
 * which the comparison recognises them after a renaming. If the write fails, the former codes are
 * put back.
 */
#include <utility>

#include "dbms/gen/script_params.h"
#include "dbms/moddb/modify_database.h"
#include "foundation/file_name.h"
#include "foundation/settings.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "model/file/model_file.h"
#include "model/message_vars.h"
#include "model/physical.h"
#include "platform/files.h"
#include "res/dbms/gen/script_params.h"
#include "res/dbms/moddb/modify_database.h"
#include "ui/file_dialog.h"
#include "ui/messages_window.h"

namespace {

// The database codes that have been replaced.
using FormerCodes = std::vector<std::pair<DictOrigin*, std::string>>;

// An object with database code "CUST" and code "CLIENT" gets "CLIENT", and "CUST" goes into the
// list. Objects that already agree are skipped, so an empty list means that nothing was changed.
template <typename T>
void StampCodes(const ModelRecord& model, FormerCodes& former) {
  for (T* object : ModelListOfClass<T>(model)) {
    if (object->database_code == object->Code()) continue;
    former.emplace_back(object, std::exchange(object->database_code, object->Code()));
  }
}

// The archive of "shop.pdm" is "shop.apm", that of "SHOP.PDM" "SHOP.APM".
std::string ArchiveExtensionBeside(std::string_view path) {
  const std::string extension = FileExtOf(path);
  // An empty extension equals its own lower case, hence the second test, which gives it the
  // constant as it stands.
  return extension == StrLower(extension) && !extension.empty() ? StrLower(kArchiveExtension)
                                                                : kArchiveExtension;
}

}  // namespace

bool ArchiveModel(Window owner, ModelRecord& model, std::string_view path) {
  ModelRecord& root = ModelGetRoot(model);
  FormerCodes former;
  // The codes are stamped before the write so that the file and the open model hold the same ones.
  StampCodes<DictTable>(root, former);
  StampCodes<DictColumn>(root, former);
  StampCodes<DictReference>(root, former);
  if (!ModelFileWriteCopy(owner, root, path)) {
    for (auto& [origin, code] : former) origin->database_code = std::move(code);
    return false;
  }
  if (!former.empty()) ModelSetModified(root);
  // Archived in its own file, the model is what that file now holds: no other program wrote it.
  if (!root.file_path.empty() && SysIsSameFile(root.file_path, path)) {
    root.file_stamp = SysFileStampOf(path);
  }
  ModelSetVarName(root);
  TextVarSet("@FILENAME", path);
  MsgWndAppendText(owner, "");
  MsgWndAppendString(owner, str::kModelArchived);
  return true;
}

bool ArchiveModelCommand(Window owner, ModelRecord& model) {
  std::string proposed = ModelFileProposeName(model, kArchiveExtension);
  if (!proposed.empty()) proposed = FileSetExt(proposed, ArchiveExtensionBeside(proposed));
  ProfReadDir(dir_key::kModels);
  const auto path = FileDlgChooseSave(
      owner, {str::kChooseArchivedModel, kArchiveFilter, proposed, help::kArchiveModel});
  // The questions come before ArchiveModel, so a cancelled dialog or a refused overwrite leaves
  // the codes untouched.
  return path && ModelFileNotOpenElsewhere(owner, *path, model) &&
         FileDlgConfirmOverwrite(owner, *path) && ArchiveModel(owner, model, *path);
}
