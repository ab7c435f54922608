#include "app/commands.h"

#include <map>

#include "res/ui/frame.h"
#include "ui/help.h"
#include "ui/menus.h"

namespace {

const std::map<int, void (*)(Window frame)> kCommands = {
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
  MenuDisableUnless(menu, [](int id) { return id == cmd::kExit || kCommands.contains(id); });
}
