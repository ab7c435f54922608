// Importing and exporting extended attributes, and choosing the file that new models start with.
#include "foundation/settings.h"
#include "foundation/text_vars.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "res/model/dialogs/exa_dialogs.h"
#include "ui/dialog.h"
#include "ui/file_dialog.h"
#include "ui/message_box.h"

namespace {

namespace ids = id::exa_default_file;

// An import can change the store without being complete, so the two results are handled apart: any
// change marks the store as modified, while the message and a true result need a complete import.
bool FinishImport(Window owner, const ExaStore& store, ExaImportResult result) {
  if (result.changed) ExaStoreSetModified(store);
  if (result.complete) MsgInfo(owner, str::kExaImported);
  return result.complete;
}

class DefaultFileDialog : public DlgProc {
 public:
  explicit DefaultFileDialog(ExaDefaultFile& file) : DlgProc(help::kExaDefaultFile), file_(file) {}

 private:
  void OnInit() override {
    DlgSetText(window, ids::kPath, file_.path);
    DlgSetChecked(window, ids::kUsed, file_.used);
  }

  void OnClicked(int control) override {
    if (control != ids::kBrowse) return;
    const auto path = FileDlgRun(window, {.title = str::kExaChooseDefaultFile,
                                          .filter = kExaFileFilter,
                                          .path = DlgGetText(window, ids::kPath)});
    if (path) DlgSetText(window, ids::kPath, *path);
  }

  bool OnOk() override {
    const std::string path = DlgGetText(window, ids::kPath);
    // The path that the dialog opened with is accepted unchecked, as is an empty one; only an
    // edited path has to name a file with attributes. A refusal leaves the dialog open with the
    // focus on the path.
    if (path != file_.path && !path.empty() && !ExaFileHasAttributes(window, path)) {
      DlgFocusItem(window, ids::kPath);
      return false;
    }
    // The caller's settings change only here, so a cancelled dialog leaves them alone. With an
    // empty path `used` becomes false whatever the check box says, so a file in use has a path.
    file_ = {.used = !path.empty() && DlgIsChecked(window, ids::kUsed), .path = path};
    return true;
  }

  ExaDefaultFile& file_;
};

}  // namespace

bool ExaImportFile(Window owner, ExaStore& store) {
  ProfReadDir(dir_key::kAttributes);
  const auto path = FileDlgChooseOpen(owner, {.title = str::kExaChooseImportFile,
                                              .filter = kExaFileFilter,
                                              .help_context = help::kExaImport});
  if (!path) return false;
  return FinishImport(owner, store,
                      ExaLoadFile(owner, store, *path, ExaValues::kLeave, ExaReplace::kAsk));
}

bool ExaExportFile(Window owner, ExaStore& store) {
  ProfReadDir(dir_key::kAttributes);
  const auto path = FileDlgChooseSave(owner, {.title = str::kExaChooseExportFile,
                                              .filter = kExaFileFilter,
                                              .help_context = help::kExaExport});
  // The order matters: without a path, or when the user declines to replace a file, nothing is
  // written.
  return path && FileDlgMayReplace(owner, *path) && ExaWriteFile(owner, store, *path);
}

bool ExaDefaultFileDialog(Window owner, ExaStore& store) {
  const ExaDefaultFile before = ExaDefaultFileRead(store);
  ExaDefaultFile file = before;
  if (DlgRunModal(owner, dlg::kExaDefaultFile, DefaultFileDialog(file)) != kDlgAccepted) {
    return false;
  }
  ExaDefaultFileWrite(store, file);
  // The import is offered only when the file has just come into use: the box was off before, or
  // the path is another one. OK with nothing changed still writes the settings but returns false.
  if (!file.used || (before.used && file.path == before.path)) return false;

  TextVarSet("@FILENAME", file.path);
  // Declining gives true, since the settings are accepted as they are; after agreeing, the result
  // is that of the import, false when it is incomplete.
  return !MsgAskYes(owner, str::kExaAskImportNow) ||
         FinishImport(owner, store, ExaLoadDefaultFile(owner, store));
}
