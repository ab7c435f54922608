/*
 * Adds a group of tools to a window's system menu and starts the one whose command comes back. One
 * table serves both steps, so the ids put into the menu are the ones recognized later. Each tool
 * has a list of candidate commands in a resource, of which the first installed one is run.
 */
#include "ui/system_tools.h"

#include "foundation/text_vars.h"
#include "platform/menu.h"
#include "res/ui/programs.h"
#include "ui/message_box.h"
#include "ui/programs.h"

namespace {

struct SystemTool {
  int command;
  StringId name;
  StringId programs;
};

constexpr SystemTool kTools[] = {
    {cmd::kProgramManager, str::kProgramManager, str::kProgramManagerCommands},
    {cmd::kFileManager, str::kFileManager, str::kFileManagerCommands},
    {cmd::kPrintManager, str::kPrintManager, str::kPrintManagerCommands},
    {cmd::kClipboardViewer, str::kClipboardViewer, str::kClipboardViewerCommands},
    {cmd::kNotepad, str::kNotepad, str::kNotepadCommands},
    {cmd::kControlPanel, str::kControlPanel, str::kControlPanelCommands},
    {cmd::kClock, str::kClock, str::kClockCommands},
};

// Only a program can raise its own window, which the desktops' tools do when started again.
void RunTool(Window owner, const SystemTool& tool) {
  const std::string command = ProgFirstInstalled(StrLoadRes(tool.programs));
  if (!command.empty()) {
    // The result can be ignored, since a failed start has already shown its own message.
    ProgRunOrActivate(owner, command);
    return;
  }
  // With no command to name, the message gets the tool's name instead.
  TextVarSet("@FILENAME", StrLoadRes(tool.name));
  MsgError(owner, str::kCannotExecute);
}

}  // namespace

void MenuAddSysItems(Window window) {
  const Menu menu = WinSystemMenu(window);
  // The separator is needed only when there are items above to set the tools apart from.
  if (MenuCount(menu) > 0) MenuInsert(menu, MenuCount(menu), {});
  for (const SystemTool& tool : kTools) {
    MenuInsert(menu, MenuCount(menu), {.command = tool.command, .text = StrLoadRes(tool.name)});
  }
}

// True means that the command belongs to a tool, even if the tool could not be started.
bool MenuRunSysTool(Window window, int command) {
  for (const SystemTool& tool : kTools) {
    if (tool.command != command) continue;
    RunTool(window, tool);
    return true;
  }
  return false;
}
