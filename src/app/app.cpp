/*
 * Takes the program from start-up through the message loop to shutdown. AppWinMain claims the
 * single running instance, then AppStartUp fills the hooks, registers window classes, prepares the
 * model layers, starts ODBC, creates the frame and opens the first model, in that order. The frame
 * receives the command, menu and shutdown functions as callbacks; when start-up fails, AppWinMain
 * calls the shutdown itself.
 */
#include "app/app.h"

#include "app/commands.h"
#include "app/model_commands.h"
#include "cdm/erx/conceptual.h"
#include "cdm/file.h"
#include "cdm/window.h"
#include "dbms/odbc/connection.h"
#include "dbms/rev/progress.h"
#include "diagram/editor/editor.h"
#include "diagram/print/printer.h"
#include "diagram/symbol_class.h"
#include "foundation/draw/dc.h"
#include "foundation/draw/font.h"
#include "foundation/file_name.h"
#include "foundation/hooks.h"
#include "foundation/text_vars.h"
#include "model/file/model_file.h"
#include "model/journal.h"
#include "model/model.h"
#include "model/naming.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/rules.h"
#include "pdm/window/commands.h"
#include "pdm/window/editor.h"
#include "pdm/window/model_commands.h"
#include "platform/loop.h"
#include "platform/system.h"
#include "report/options.h"
#include "report/pdm/settings.h"
#include "report/print_text.h"
#include "report/report_types.h"
#include "res/app/program.h"
#include "tools/pb/orca.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "ui/controls/register.h"
#include "ui/file_dialog.h"
#include "ui/frame.h"
#include "ui/help.h"
#include "ui/message_box.h"
#include "ui/messages_window.h"
#include "ui/recent_files.h"
#include "ui/window.h"

namespace {

// False when another copy of the program is running; that one has come to the front.
bool AppInitInstance() {
  TextVarSet("@MODEL", StrLoadRes(str::kUntitled));
  TextVarSet("@PROG", StrLoadRes(str::kProgramName));
  TextVarSet("@VERSION", StrLoadRes(str::kVersion));
  return SysClaimInstance(FrameGetClassName(), [] { WinRaise(FrameGetWindow()); });
}

void AppInitDialogs() {
  // The assignment replaces the whole struct, so a hook that is not named here goes back to its
  // default.
  g_foundation_hooks = {
      .show_error = MsgErrorWithCause,
      .show_missing_resource = [](std::string_view text) { MsgErrorText({}, text); }};
  g_text_ed_hooks.print_text = PrnPrintText;
  g_file_dlg_may_replace = [](Window owner, std::string_view path) {
    return ModelFileNotOpen(owner, path);
  };
  CtlRegisterClasses();
  MsgTextRegisterClass();
  HelpRegisterClass();
  RevProgressRegisterClass();
}

void AppInitModels() {
  PdmRegisterClasses();
  CdmRegisterClasses();
  g_cdm_import_command = ErxImportCdmCommand;
  PdmRulesInit();
  PdmResetCommands();
  ToolsInit();
  NameChkReadIni();
  PdmAutoMigrRead();
  AppRegisterModelCommands();
}

// A path with neither extension, such as an empty one, starts a new model, and so does a
// conceptual file that fails to open.
void AppOpenFirstModel(std::string_view path) {
  if (FileHasExt(path, kModelExtension)) {
    PdmOpenModelFile(FileFullPath(path));
  } else if (FileHasExt(path, kCdmExtension)) {
    if (!CdmFileOpenCommand(FileFullPath(path))) PdmNewModel();
  } else {
    PdmNewModel();
  }
}

void AppShutDown() {
  OdbcShutdown();
  PbOrcaUnload();
  MruClose();
}

bool AppStartUp(std::string_view model_path) {
  WndSetStartupDone(false);
  AppForgetRun();
  AppInitDialogs();
  PrnInit();
  GedInitModule();
  AppInitModels();
  if (!OdbcStartup()) return false;
  const Window frame = FrameCreate(
      {.run_command = AppRunCommand, .update_menu = AppUpdateMenu, .shut_down = AppShutDown});
  if (!frame) return false;
  SysOnSessionEnd(WndCloseAll);
  SysOnOutOfMemory(MsgFatalNoMemory);
  AppOpenFirstModel(model_path);
  // Stays false until the first model is open, and the deferred command is posted only after that.
  WndSetStartupDone(true);
  WndPostDeferredCommand();
  return true;
}

}  // namespace

void AppForgetRun() {
  FontForgetSettings();
  DcForgetSettings();
  RptForgetOptions();
  PdmRptForgetSettings();
  RptIniForgetType();
  // These two settings are read again rather than dropped; AppInitModels reads them once more
  // later in the same start.
  NameChkReadIni();
  PdmAutoMigrRead();
  ModelForgetIds();
  RedoForgetNumbers();
  PbListsForgetIds();
  SymForgetClasses();
}

// Gives 0 when another copy is already running, 1 when start-up fails, and otherwise what the loop
// returns.
int AppWinMain(std::string_view model_path) {
  SysStart();
  if (!AppInitInstance()) return 0;
  int exit_code = 1;
  if (AppStartUp(model_path)) {
    exit_code = LoopRun();
  } else {
    // The loop never ran, so the shutdown is called directly. It may follow a failed OdbcStartup
    // or a frame that was not created.
    AppShutDown();
  }
  SysReleaseInstances();
  return exit_code;
}
