/*
 * Builds the table of model-window commands and the set of dialog hooks, and hands both to the pdm
 * layer. Each command pairs an id with a function, and some add an undo choice and a test on the
 * editor that tells whether the command applies. Small adapters bring functions with other
 * parameters or results into the form the table takes. AppRegisterModelCommands is the single way
 * in, and AppInitModels calls it after PdmResetCommands.
 */
#include "app/model_commands.h"

#include "cdm/erx/import.h"
#include "cdm/window.h"
#include "dbms/gen/gen_database.h"
#include "dbms/moddb/modify_database.h"
#include "dbms/odbc/login.h"
#include "dbms/odbc/model_connection.h"
#include "dbms/odbc/script_execute.h"
#include "dbms/rev/command.h"
#include "dbms/trg/trigger_dialogs.h"
#include "dbms/trg/trigger_script.h"
#include "model/dialogs/exa_dialogs.h"
#include "model/dialogs/naming_dialog.h"
#include "model/exa_store.h"
#include "pdm/dialogs/dialogs.h"
#include "pdm/dialogs/domain_dialogs.h"
#include "pdm/dialogs/option_dialogs.h"
#include "pdm/dialogs/rule_dialogs.h"
#include "pdm/query/query_window.h"
#include "pdm/query/views.h"
#include "pdm/window/commands.h"
#include "report/pdm/report.h"
#include "res/cdm/window.h"
#include "res/pdm/window/menu.h"
#include "tools/outside_tools.h"
#include "ui/text_editor.h"

namespace {

// The test for Disconnect and Database Information, which need a model that is already connected.
bool IsConnected(const PdmEditor& editor) { return OdbcModelIsConnected(*editor.model); }

void ListTriggerItems(Window owner, ModelRecord& model) { TrgItemsDialog(owner, model); }
void ListTriggers(Window owner, ModelRecord& model) { TrgListDialog(owner, model); }
// The hook passes no model, so it is taken from the table; the table's address is the extra
// argument that sets this call apart from ListTriggers.
void ListTableTriggers(Window owner, DictTable& table) {
  TrgListDialog(owner, table.Model(), &table);
}

// Generation starts only when the parameters dialog returns true; otherwise nothing is generated.
void GenerateTriggers(Window owner, ModelRecord& model) {
  if (TrgParamsDialog(owner, model)) TrgGenerateCommand(owner, model);
}

// Wraps a function that works on the model's attribute store. The command dereferences the store
// without a check of its own and relies on the test in the last field, which looks for the same
// store. Both look it up at the time of the call, so a store that appears or goes later is taken
// into account. The function's bool result is dropped.
PdmCommand OnAttributes(int id, bool (*run)(Window, ExaStore&)) {
  return {id, [run](Window owner, ModelRecord& model) { run(owner, *ExaStoreOf(model)); },
          Undo::kKeep,
          [](const PdmEditor& editor) { return ExaStoreOf(*editor.model) != nullptr; }};
}

// A tool that only the sibling program serves.
PdmCommand ThroughSibling(int id, const char* code) {
  // The lambda keeps the pointer and not the text, so the characters behind `code` must outlive
  // the registered command. The cast discards the result of the sibling's run on purpose.
  return {id, [code](Window owner, ModelRecord& model) {
            static_cast<void>(ToolGenRunSibling(owner, model, code));
          }};
}

// The fields go by position: id, function, undo choice, test. An entry that leaves out the last
// two takes the defaults of PdmCommand, so a test cannot be given without an undo choice before
// it, as Disconnect shows. Most functions take the owner window and the model, while the two
// conceptual commands take the editor and ignore it.
std::vector<PdmCommand> Commands() {
  return {
      // The model, its tables, references and indexes
      {cmd::kModelDefinition, PdmDlgModel, Undo::kKeep},
      {cmd::kRenameModel, PdmDlgRenameModel, Undo::kKeep},
      {cmd::kListTables, PdmDlgTables},
      {cmd::kListIndexes, PdmDlgIndexes},
      {cmd::kListReferences, PdmDlgReferences},

      // Domains, business rules, tablespaces and storages
      {cmd::kListDomains, PdmDlgDomains},
      {cmd::kListRules, PdmDlgRules},
      {cmd::kTablespaces, PhysOptDlgTablespaces},
      {cmd::kStorages, PhysOptDlgStorages},

      // Views
      {cmd::kNewView, QryNewViewFromSelection},
      {cmd::kListViews, PdmDlgViews},

      // Triggers and procedures
      {cmd::kTriggerTemplates, TrgTemplatesDialog},
      {cmd::kTriggerItems, ListTriggerItems},
      {cmd::kListTriggers, ListTriggers},
      {cmd::kListProcedures, TrgProceduresDialog},
      {cmd::kGenerateTriggers, GenerateTriggers},

      // Extended attributes and naming conventions
      OnAttributes(cmd::kImportAttributes, ExaImportFile),
      OnAttributes(cmd::kExportAttributes, ExaExportFile),
      OnAttributes(cmd::kDefaultAttributes, ExaDefaultFileDialog),
      {cmd::kNamingConventions, NameChkDialog, Undo::kKeep},

      // The connection
      {cmd::kConfigureDatabase, OdbcConfigure, Undo::kKeep},
      {cmd::kConnect, OdbcConnectDialog, Undo::kKeep},
      {cmd::kDisconnect, OdbcModelDisconnect, Undo::kKeep, IsConnected},
      {cmd::kDatabaseInformation, OdbcModelInfoDialog, Undo::kKeep, IsConnected},
      {cmd::kExecuteSql, ScriptExecuteCommand, Undo::kKeep},

      // Generation
      {cmd::kGenerateDatabase, GenDatabaseCommand},

      // Archives and alter scripts
      {cmd::kArchiveModel, ArchiveModelCommand},
      {cmd::kModifyDatabase, ModDbCommand},

      // Reverse engineering
      {cmd::kReverseEngineering, RevStart},

      // Import
      {cmd::kImportModel, ErxImportCommand},

      // Reports
      {cmd::kEditReport, PdmReportRun},

      // Conceptual models
      {cmd::kNewCdm, [](PdmEditor&) { CdmNewModelCommand(); }, Undo::kKeep},
      {cmd::kOpenCdm, [](PdmEditor&) { CdmFileOpenCommand(); }, Undo::kKeep},

      // Outside tools
      {cmd::kGenPowerBuilder, ToolGenPowerBuilder},
      {cmd::kRevPowerBuilder, ToolGenRevPowerBuilder},
      {cmd::kGenTeamWindows, ToolGenTeamWindows},
      {cmd::kRevTeamWindows, ToolGenRevTeamWindows},
      ThroughSibling(cmd::kGenNsAccess, tool_code::kNsAccess),
      ThroughSibling(cmd::kGenNsDesign, tool_code::kNsDesign),
      ThroughSibling(cmd::kGenProgress, tool_code::kProgress),
      ThroughSibling(cmd::kGenUniface, tool_code::kUniface),
      ThroughSibling(cmd::kGenAxiant, tool_code::kAxiant),
      ThroughSibling(cmd::kGenPowerHouse, tool_code::kPowerHouse),

      // Settings
      {cmd::kTextEditor, TextEdRunSettings, Undo::kKeep},
  };
}

// Fills g_pdm_dialogs.
void RegisterDialogs() {
  // The model, tables and references
  g_pdm_dialogs.model = PdmDlgModel;
  g_pdm_dialogs.table = PdmDlgTable;
  g_pdm_dialogs.columns = PdmDlgColumns;
  // The hook gives a table and no particular index, so the dialog is opened with the table alone.
  g_pdm_dialogs.indexes = [](Window owner, DictTable& table) { PdmDlgIndex(owner, table); };
  g_pdm_dialogs.reference = PdmDlgReference;
  g_pdm_dialogs.integrity = PdmDlgIntegrity;

  // Views
  g_pdm_dialogs.view = PdmDlgView;
  // The owner window is not used, because the query is opened from the view alone.
  g_pdm_dialogs.query = [](Window, DictView& view) { PdmViewOpenQuery(view); };

  // Triggers
  g_pdm_dialogs.triggers = ListTableTriggers;

  // Extended attributes
  g_pdm_dialogs.attribute_values = ExaEditObjectAttributes;
}

}  // namespace

// The command table is built afresh for this call and handed over as a temporary; the dialog hooks
// are plain global pointers, so a second call sets them to the same functions again.
void AppRegisterModelCommands() {
  PdmRegisterCommands(Commands());
  RegisterDialogs();
}
