#include "app/model_commands.h"

#include "pdm/window/commands.h"
#include "res/pdm/window/menu.h"
#include "ui/text_editor.h"

namespace {

std::vector<PdmCommand> Commands() {
  return {
      // The model, its tables, references and indexes

      // Domains, business rules, tablespaces and storages

      // Views

      // Triggers and procedures

      // Extended attributes and naming conventions

      // The connection

      // Generation

      // Archives and alter scripts

      // Reverse engineering

      // Printing and reports

      // Settings
      {cmd::kTextEditor, TextEdRunSettings, Undo::kKeep},
  };
}

// Fills g_pdm_dialogs.
void RegisterDialogs() {
  // The model, tables and references

  // Views

  // Triggers

  // Extended attributes
}

}  // namespace

void AppRegisterModelCommands() {
  PdmRegisterCommands(Commands());
  RegisterDialogs();
}
