#include "app/app.h"

#include "app/commands.h"
#include "foundation/text_vars.h"
#include "platform/loop.h"
#include "platform/system.h"
#include "res/app/program.h"
#include "ui/frame.h"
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

void AppShutDown() { MruClose(); }

bool AppStartUp(std::string_view /*model_path*/) {
  WndSetStartupDone(false);
  const Window frame = FrameCreate(
      {.run_command = AppRunCommand, .update_menu = AppUpdateMenu, .shut_down = AppShutDown});
  if (!frame) return false;
  SysOnSessionEnd(WndCloseAll);
  WndSetStartupDone(true);
  WndPostDeferredCommand();
  return true;
}

}  // namespace

int AppWinMain(std::string_view model_path) {
  SysStart();
  if (!AppInitInstance()) return 0;
  if (AppStartUp(model_path)) return LoopRun();
  AppShutDown();
  return 1;
}
