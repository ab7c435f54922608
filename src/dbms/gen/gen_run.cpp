/*
 * Carries a script from the check of the model to its delivery. GenRunBegin names the main file
 * and fills the text variables, the generators then append to the script's bytes, and GenRunSave
 * turns the collected texts into files. Text for a second file goes through the same script
 * object, because GenFileScope swaps that file's bytes and layout in for a while. The usage lines
 * and the closing message are expanded from the same variables, so GenRunBegin has to come before
 * GenRunDeliver.
 */
#include "dbms/gen/gen_run.h"

#include "dbms/def/model_dbms.h"
#include "dbms/gen/odbc_run.h"
#include "dbms/gen/script_check.h"
#include "foundation/date.h"
#include "foundation/file_name.h"
#include "foundation/file_stream.h"
#include "foundation/scope.h"
#include "foundation/text.h"
#include "model/file/model_file.h"
#include "model/message_vars.h"
#include "pdm/rules/model_check.h"
#include "platform/files.h"
#include "res/dbms/gen/generation.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"

namespace {

constexpr char kDefaultExtension[] = "sql";
// They would make a path of a file's name, or break the command that starts the file.
constexpr char kUnfitForFileNames[] = "/\\.:*?\"' ";

// An empty directory option stands for the current directory.
std::string PathOf(const GenRun& run, std::string_view file_name) {
  return FilePathJoin(FileFullPath(run.options.directory.empty() ? "." : run.options.directory),
                      file_name);
}

// Splits the template into lines before expanding it, so a variable's value cannot add lines of
// its own. An empty template shows no heading either.
void GenShowUsage(const GenRun& run, std::string_view usage_template) {
  if (usage_template.empty()) return;
  MsgWndAppendText(run.owner, "");
  MsgWndAppendString(run.owner, str::kScriptUsage);
  for (const std::string& line : StrTokens(usage_template, kCrLf)) {
    MsgWndAppendText(run.owner, StrExpandVars(line, run.script.vars));
  }
}

}  // namespace

// Members are initialized in the order of their declaration: the root model must be known before
// its definition and options are copied, and the script's own initializer takes both copies.
GenRun::GenRun(Window owner, ModelRecord& scope)
    : owner(owner),
      scope(scope),
      model(ModelGetRoot(scope)),
      def(ModelDbmsDef(model)),
      options(ModelGenOptions(model)) {}

// Naming a file for the first time creates its empty entries. The references stay valid while
// further files are added, since a std::map does not move its elements.
GenFileScope::GenFileScope(GenRun& run, const std::string& file_name)
    : current_(run.script.bytes),
      other_(run.other_files[file_name]),
      current_layout_(run.script.layout),
      other_layout_(run.other_layouts[file_name]) {
  // From here on the main script's text waits in the other file's entry, so whoever reads the
  // script's bytes before the destructor runs gets the other file's.
  current_.swap(other_);
  std::swap(current_layout_, other_layout_);
}

GenFileScope::~GenFileScope() {
  current_.swap(other_);
  std::swap(current_layout_, other_layout_);
}

bool GenRunCheckModel(const GenRun& run, StringId heading) {
  if (!PdmCheckModel(run.owner, run.scope, run.def, run.options)) return false;
  ModelSetVarName(run.scope);
  MsgWndAppendText(run.owner, "");
  MsgWndAppendString(run.owner, heading);
  return true;
}

void GenRunBegin(GenRun& run, std::string_view main_file) {
  run.main_file = main_file;
  run.written_files.names.push_back(run.main_file);
  // Entered in lower case so that names differing from the main script's only in case can be
  // recognized as the same file.
  run.written_files.taken.insert(StrLower(main_file));

  TextVars& vars = run.script.vars;
  vars.Set("DATE", DateTodayText());
  vars.Set("DBMSNAME", run.def.dbms_name);
  vars.Set("DATABASE", run.model.Code());
  vars.Set("NAMESCRIPT", main_file);
  vars.Set("PATHSCRIPT", run.options.directory);
  vars.Set("STARTCMD", run.def.start_command);
  run.script.subject = ObjDescribe(run.model, Context::kWith);
}

std::string GenRunMainPath(const GenRun& run) { return PathOf(run, run.main_file); }

std::string GenRunAddTableFile(GenRun& run, std::string_view table_name, std::string_view extension,
                               MakeUnique unique) {
  // The period is among the replaced characters, so the extension is added afterwards. A bare name
  // ORDER ITEMS without a given extension yields ORDER_ITEMS.sql.
  std::string name = StrReplaceChars(GenBareName(run.def, table_name), kUnfitForFileNames, '_');
  name.append(".").append(extension.empty() ? kDefaultExtension : extension);
  return FileDlgListAddUnique(run.written_files, name, unique);
}

void GenWriteStartLine(GenRun& run, std::string_view file_name) {
  if (run.def.start_command.empty()) return;
  // The case of a file's name matters.
  const ScopedValue keep_case(run.script.convert_case, false);
  ScriptEndStatement(run.script, GenInChosenCase(run.options, run.def.start_command) + ' ' +
                                     std::string(file_name));
}

bool GenRunSave(const GenRun& run) {
  if (!GenRunCheckScripts(run)) return false;
  std::vector<FileBytes> files;
  for (const auto& [name, bytes] : run.other_files) files.push_back({PathOf(run, name), bytes});
  files.push_back({PathOf(run, run.main_file), run.script.bytes});
  // Every path is checked before the first write, so one file that belongs to an open model stops
  // the whole save.
  for (const FileBytes& file : files) {
    if (!ModelFileNotOpen(run.owner, file.path, &run.model)) return false;
  }
  return FileWriteAllOrNone(run.owner, files);
}

void GenRunDeliver(const GenRun& run, StringId written, std::string_view usage_template) {
  // Execution takes the place of the message, the usage lines and the offer to view.
  if (run.options.execute) {
    GenRunExecute(run);
    return;
  }
  MsgWndAppendText(run.owner, StrLoadResExpanded(written, run.script.vars));
  GenShowUsage(run, usage_template);
  if (!MsgAskYes(run.owner, str::kAskViewScript)) return;
  SysSetCurrentDirectory(run.options.directory);
  FileDlgListView(run.owner, run.written_files);
}
