/*
 * Keeps the table of the model window's commands and uses it both to run them and to set the state
 * of menu items. The table is shared by the editors, starts with the window's own commands and
 * takes further ones through PdmRegisterCommands. A command that is not in it goes to GedData.
 * CanRun decides for the menu and for running alike, so a greyed command does not run when it
 * arrives by another way.
 */
#include "pdm/window/commands.h"

#include <map>

#include "dbms/def/model_dbms.h"
#include "diagram/editor/gestures.h"
#include "foundation/scope.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/command_table.h"
#include "platform/menu.h"
#include "res/pdm/window/menu.h"

namespace {

std::map<int, PdmCommand> OwnCommands() {
  std::map<int, PdmCommand> own;
  for (auto table : {PdmModelCommands, PdmOptionCommands, PdmObjectCommands, PdmSubModelCommands}) {
    // `emplace` keeps the first entry for an id, whereas PdmRegisterCommands lets the last one
    // win.
    for (const PdmCommand& command : table()) own.emplace(command.id, command);
  }
  return own;
}

std::map<int, PdmCommand>& Registry() {
  static std::map<int, PdmCommand> commands = OwnCommands();
  return commands;
}

bool DbmsAllows(const DbmsDef& def, int command) {
  switch (command) {
    case cmd::kGenerateTriggers:
    case cmd::kTriggerTemplates:
    case cmd::kTriggerItems:
    case cmd::kListTriggers:
    case cmd::kTableTriggers:
      return def.enable_trigger;
    case cmd::kListProcedures:
      return def.enable_proc;
    case cmd::kTablespaces:
      // Either a statement or a list of options is enough.
      return !def.create_tablespace.empty() || !def.tablespace_options.definitions.empty();
    case cmd::kStorages:
      return !def.create_storage.empty() || !def.storage_options.definitions.empty();
    default:
      return true;
  }
}

bool CanRun(const PdmEditor& editor, const PdmCommand& command) {
  return DbmsAllows(ModelDbmsDef(*editor.model), command.id) &&
         (!command.enabled || command.enabled(editor));
}

}  // namespace

void PdmResetCommands() { Registry() = OwnCommands(); }

void PdmRegisterCommands(std::vector<PdmCommand> commands) {
  for (const PdmCommand& command : commands) Registry().insert_or_assign(command.id, command);
}

bool PdmEditor::HandlesCommand(int command) const {
  return Registry().contains(command) || GedData::HandlesCommand(command);
}

bool PdmEditor::OnCommand(const Command& command) {
  if (!WndIsStartupDone()) {
    WndDeferCommand(window, command.id);
    return true;
  }
  if (const auto found = Registry().find(command.id); found != Registry().end()) {
    const PdmCommand& entry = found->second;
    // A command that cannot run still counts as handled and is not passed on to GedData.
    if (!CanRun(*this, entry)) return true;
    // Undo ends before the command runs, not after it.
    if (entry.undo == Undo::kEnd) GedUndoClear(*this);
    entry.run(*this);
  } else if (!GedData::OnCommand(command)) {
    return false;
  }
  // The command may have closed the window, or renamed what the status bar names.
  if (!model) return true;
  PdmRefRefreshLabels(*model);
  if (const SymObject* selected = GobjGroupSingleSelected(*own_diagram)) {
    GedShowSymbolInfo(selected);
  }
  return true;
}

bool PdmAnySelected(const PdmEditor& editor) {
  // While a menu is being updated, the tests get the answer that UpdateMenu stored; at other times
  // the diagram is asked.
  if (editor.menu_selection) return editor.menu_selection->any;
  return GobjGroupAnySelected(*editor.own_diagram);
}

const SymObject* PdmSingleSelected(const PdmEditor& editor) {
  if (editor.menu_selection) return editor.menu_selection->single;
  return GobjGroupSingleSelected(*editor.own_diagram);
}

void PdmEditor::UpdateMenu(Menu shown) {
  GedData::UpdateMenu(shown);
  // The selection is looked up once for the whole menu, as the tests of many items may ask for it.
  const GobjAnyAndSingle selected = GobjGroupAnyAndSingleSelected(*own_diagram);
  const MenuSelection selection{.any = selected.any, .single = selected.single};
  const ScopedValue asked(menu_selection, std::optional<MenuSelection>(selection));
  MenuUpdateItems(shown, [this](int id) -> MenuItemState {
    const auto found = Registry().find(id);
    if (found == Registry().end()) return {};
    const PdmCommand& command = found->second;
    MenuItemState state{.enabled = CanRun(*this, command)};
    if (command.checked) state.checked = command.checked(*this);
    return state;
  });
}
