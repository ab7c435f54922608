/*
 * Exchanges extended attributes with outside tools, either within this program or by running a
 * sibling program, as ToolGenPbUseOdbc() and ToolGenSwUseOdbc() decide. For the sibling, the root
 * model is saved to a temporary copy, and the program is started with arguments that name the copy
 * and the task. Reading back adds a second temporary file, which the sibling fills and which is
 * then loaded into the store. The work is done on the root of the model that is passed in, and
 * failure is returned as false.
 */
#include "tools/outside_tools.h"

#include <string>
#include <vector>

#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/settings.h"
#include "foundation/switches.h"
#include "foundation/text_vars.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "model/file/model_file.h"
#include "model/model.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/window.h"
#include "res/tools/sibling.h"
#include "res/tools/tools.h"
#include "res/ui/programs.h"
#include "tools/pb/dialogs.h"
#include "tools/sibling_settings.h"
#include "tools/tw/tw_attributes.h"
#include "ui/frame.h"
#include "ui/message_box.h"
#include "ui/programs.h"

namespace {

constexpr char kSiblingModelExtension[] = "MPD";

// Removes a temporary file when the scope ends.
class TempFile {
 public:
  explicit TempFile(std::optional<std::string> path) : path_(std::move(path)) {}
  // Two copies would both delete the same file.
  TempFile(const TempFile&) = delete;
  ~TempFile() {
    if (path_) SysDeleteFile(*path_);
  }
  explicit operator bool() const { return path_.has_value(); }
  // Valid only when the object tests true, for it reads the optional without a check.
  const std::string& Path() const { return *path_; }

 private:
  std::optional<std::string> path_;
};

// Null after a message that names the file.
std::optional<std::string> MakeTempPath(Window owner, std::string_view prefix,
                                        std::string_view extension) {
  std::optional<std::string> path = SysMakeTempFile(prefix, extension);
  if (!path) FileReportWriteFailure(owner);
  return path;
}

std::string SiblingProgram(const std::string& home) {
  const std::string name = StrLoadRes(str::kSiblingProgram);
  // The directory is searched without regard to case. If nothing is found, the plain joined path
  // is returned, so that the caller's message can still name the program.
  return FileFullPath(FileFindIgnoringCase(home, name).value_or(FilePathJoin(home, name)));
}

// The name by which the sibling program shows the model.
std::string SiblingModelName(const ModelRecord& root) {
  if (!root.file_path.empty()) return root.file_path;
  return FileSetExt(root.Code(), kSiblingModelExtension);
}

bool SaveCopy(Window owner, ModelRecord& root, const std::string& path) {
  // The switch is global, so the user's setting is noted and put back whether or not the copy
  // could be written.
  const bool quiet = CfgGetQuietSave();
  CfgSetQuietSave(true);
  const bool saved = ModelFileWriteCopy(owner, root, path);
  CfgSetQuietSave(quiet);
  return saved;
}

// Loads the attributes that the tool knows, then reads their values from the database.
bool RevInProgram(Window owner, ModelRecord& model, std::string_view definitions,
                  bool (*read)(Window, ModelRecord&)) {
  ModelRecord& root = ModelGetRoot(model);
  // The result is dropped on purpose: reading goes on even if the definitions could not be loaded.
  static_cast<void>(ExaLoadNamedFile(owner, root, definitions));
  const bool done = read(owner, root);
  if (done) ExaDeriveDomainValues(root);
  return done;
}

}  // namespace

// Checks come before work: the home directory, then whether the program can start, and only then
// the temporary copy. Each of these failures shows its own message.
bool ToolGenRunSibling(Window owner, ModelRecord& model, std::string_view code,
                       std::string_view attributes) {
  ModelRecord& root = ModelGetRoot(model);
  const std::string home = ToolGenSiblingHome();
  if (home.empty()) {
    // The message text takes these variables, so they must be set before MsgError.
    TextVarSet("INIFILE", ProfFilePath({.file = StrLoadRes(str::kSiblingSettingsFile)}));
    TextVarSet("SECTION", StrLoadRes(str::kSiblingSection));
    MsgError(owner, str::kSiblingHomeMissing);
    return false;
  }
  const std::string program = SiblingProgram(home);
  if (!ProcessCanStart(program)) {
    TextVarSet("@FILENAME", program);
    MsgError(owner, str::kCannotExecute);
    return false;
  }
  // The copy has to exist as long as the program runs, so it is declared in the function's own
  // scope and removed after ProgRunModal returns.
  const TempFile copy(MakeTempPath(owner, "pdm", kModelExtension));
  if (!copy) return false;
  {
    const WaitCursor wait;
    if (!SaveCopy(owner, root, copy.Path())) return false;
  }
  // The copy has a temporary name, so -n passes the one that the user knows. A model that was
  // never saved goes by its code with the extension MPD.
  std::vector<std::string> arguments = {
      "-m", std::string(code),      "-f", copy.Path(),
      "-n", SiblingModelName(root), "-w", std::to_string(FrameGetWindow().number)};
  // Only reading back names a file for the values; generation leaves -c out.
  if (!attributes.empty()) {
    arguments.insert(arguments.end(), {"-c", std::string(attributes)});
  }
  return ProgRunModal(owner, program, arguments);
}

bool ToolGenRevThroughSibling(Window owner, ModelRecord& model, std::string_view code,
                              std::string_view definitions) {
  ModelRecord& root = ModelGetRoot(model);
  static_cast<void>(ExaLoadNamedFile(owner, root, definitions));
  ExaStore* store = ExaStoreOf(root);
  if (!store) return false;
  // `values` outlives the run and the load, and the file goes on every way out, also when the
  // sibling fails.
  const TempFile values(MakeTempPath(owner, "exa", "exa"));
  if (!values || !ToolGenRunSibling(owner, root, code, values.Path())) return false;
  // The file was made empty; one that the sibling program did not write is as good as missing.
  if (!SysFileStampOf(values.Path()) || SysFileStampOf(values.Path())->size == 0) return false;
  const ExaImportResult read = ExaLoadFile(owner, *store, values.Path(), ExaValues::kRead,
                                           ExaReplace::kAlways, ExaRememberDir::kNo);
  if (!read.complete) return false;
  // Values equal to those already held leave both the store and the model unmarked, but the domain
  // values are derived in either case.
  if (read.changed) {
    ExaStoreSetModified(*store);
    ModelSetModified(root);
  }
  ExaDeriveDomainValues(root);
  return true;
}

bool ToolGenPowerBuilder(Window owner, ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  // Labels, headers and comments come from the defaults of the attributes that the file defines.
  static_cast<void>(ExaLoadNamedFile(owner, root, kPowerBuilderAttributes));
  if (ToolGenPbUseOdbc()) return PbGenAttributes(owner, root);
  return ToolGenRunSibling(owner, root, tool_code::kPowerBuilder);
}

// The way through the sibling reads a file of values, the other reads the database through
// PbRevAttributes; both load the same definitions first.
bool ToolGenRevPowerBuilder(Window owner, ModelRecord& model) {
  if (!ToolGenPbUseOdbc()) {
    return ToolGenRevThroughSibling(owner, model, tool_code::kRevPowerBuilder,
                                    kPowerBuilderAttributes);
  }
  return RevInProgram(owner, model, kPowerBuilderAttributes, PbRevAttributes);
}

// Unlike the function for the other tool, this one loads no definitions before it generates.
bool ToolGenTeamWindows(Window owner, ModelRecord& model) {
  ModelRecord& root = ModelGetRoot(model);
  if (ToolGenSwUseOdbc()) return TwGenAttributes(owner, root);
  return ToolGenRunSibling(owner, root, tool_code::kTeamWindows);
}

bool ToolGenRevTeamWindows(Window owner, ModelRecord& model) {
  if (!ToolGenSwUseOdbc()) {
    return ToolGenRevThroughSibling(owner, model, tool_code::kRevTeamWindows,
                                    kTeamWindowsAttributes);
  }
  // The root is found inside RevInProgram, so the model can be passed on as it came.
  return RevInProgram(owner, model, kTeamWindowsAttributes, TwRevAttributes);
}
