/*
 * Keeps one table from command id to function for the commands that work with the frame alone.
 * AppRunCommand looks a command up and calls it, and AppUpdateMenu enables menu items from the
 * same table, so an entry added there is both runnable and enabled.
 */
#include "app/commands.h"

#include <map>

#include "cdm/window.h"
#include "dbms/rev/command.h"
#include "pdm/window/model_commands.h"
#include "res/cdm/window.h"
#include "res/ui/frame.h"
#include "ui/help.h"
#include "ui/menus.h"
#include "ui/recent_files.h"

namespace {

void AppCmdNew(Window) { PdmNewModel(); }
void AppCmdOpen(Window) { PdmOpenModelFile(); }

// The table holds plain function pointers that receive only the frame, so the command id is built
// into a separate function for each recent-file entry.
template <int command>
void AppCmdOpenRecent(Window frame) {
  const std::string path = MruGetFile(frame, command);
  // An empty path means there is no file to open, and the command then does nothing.
  if (!path.empty()) PdmOpenModelFile(path);
}

const std::map<int, void (*)(Window frame)> kCommands = {
    {cmd::kNew, AppCmdNew},
    {cmd::kNewPdm, AppCmdNew},
    {cmd::kNewByReverse, PdmNewModelByReverse},
    {cmd::kOpen, AppCmdOpen},
    {cmd::kOpenPdm, AppCmdOpen},
    {cmd::kNewCdm, [](Window) { CdmNewModelCommand(); }},
    {cmd::kOpenCdm, [](Window) { CdmFileOpenCommand(); }},
    {cmd::kRecentFile1, AppCmdOpenRecent<cmd::kRecentFile1>},
    {cmd::kRecentFile2, AppCmdOpenRecent<cmd::kRecentFile2>},
    {cmd::kRecentFile3, AppCmdOpenRecent<cmd::kRecentFile3>},
    {cmd::kRecentFile4, AppCmdOpenRecent<cmd::kRecentFile4>},
    {cmd::kHelpIndex, AppHelpIndex},
    {cmd::kHelpOnHelp, AppHelpOnHelp},
    {cmd::kAbout, DlgRunAbout},
};

}  // namespace

bool AppRunCommand(Window frame, int command) {
  const auto found = kCommands.find(command);
  if (found == kCommands.end()) return false;
  found->second(frame);
  return true;
}

void AppUpdateMenu(Menu menu) {
  // Exit has no entry in the table, so AppRunCommand returns false for it; it is named here to
  // stay enabled.
  MenuDisableUnless(menu, [](int id) { return id == cmd::kExit || kCommands.contains(id); });
}
