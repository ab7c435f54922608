// The dialogs of one object, as the context menu, a double click and the property tools open them.
#include "diagram/editor/commands.h"
#include "diagram/editor/gestures.h"
#include "model/exa_store.h"
#include "model/message_vars.h"
#include "pdm/symbols/symbols.h"
#include "pdm/window/command_table.h"
#include "res/model/dialogs/objects.h"
#include "res/pdm/window/menu.h"
#include "ui/menus.h"

namespace {

// The places of the popups in menu::kPdmPopup.
constexpr int kModelPopup = 0;
// A symbol class that is not listed here, such as a line, has no popup of its own.
constexpr std::pair<SymClassId, int> kSymbolPopups[] = {
    {kTableSymbolClass, 1}, {kReferenceSymbolClass, 2}, {kViewSymbolClass, 3}};

// Empty when there is nothing to open.
using Opener = std::function<void(Window owner)>;

template <typename Object>
Opener Bind(const PdmDialogs::Of<Object>& dialog, Object* object) {
  // Tested when binding and not when opening, so an empty Opener also tells the menu that an item
  // has nothing to offer. For example, Table Columns on a reference casts to a null table and ends
  // here. The Opener holds a bare pointer, so it must not be kept beyond the object.
  if (!dialog || !object) return {};
  return [dialog, object](Window owner) { dialog(owner, *object); };
}

// Fixes the caption, which leaves the two parameters that Bind expects of a dialog.
void EditDescription(Window owner, DictObject& object) {
  ObjEditDescription(owner, object, str::kDescriptionOf);
}

void EditAnnotation(Window owner, DictObject& object) {
  ObjEditAnnotation(owner, object, str::kAnnotationOf);
}

// Its caption names the table by its code, which the dialogs that open it set from their fields.
Opener ColumnsDialogOf(DictTable* table) {
  Opener open = Bind(g_pdm_dialogs.columns, table);
  if (!open) return {};
  return [open, table](Window owner) {
    // Set on opening and not on binding, because the menus bind openers merely to see whether
    // there is one.
    DictSetVarClassName(ObjClass::kTable, table->Code());
    open(owner);
  };
}

// The casts are tried in turn, and the model comes last. A null object or one of another class
// fails them all, and Bind then returns an empty Opener.
Opener DefinitionOf(DictObject* object) {
  const PdmDialogs& dialogs = g_pdm_dialogs;
  if (auto* table = ObjCast<DictTable>(object)) return Bind(dialogs.table, table);
  if (auto* reference = ObjCast<DictReference>(object)) return Bind(dialogs.reference, reference);
  if (auto* view = ObjCast<DictView>(object)) return Bind(dialogs.view, view);
  return Bind(dialogs.model, ObjCast<ModelRecord>(object));
}

Opener FindDialog(const PdmEditor& editor, const SymObject* symbol, int command) {
  const PdmDialogs& dialogs = g_pdm_dialogs;
  // No symbol means the model. A symbol that stands for no object gives null, and the commands
  // that need an object then come out empty.
  DictObject* object = symbol ? symbol->object.Get() : editor.model.get();
  const bool is_title = symbol && symbol->class_id == SymClassId::kTitle;
  switch (command) {
    case cmd::kDefinition:
      // The title block stands for the model here, but only for this command; the others use the
      // symbol's own object.
      return DefinitionOf(is_title ? editor.model.get() : object);
    case cmd::kModelDefinition:
      return DefinitionOf(editor.model.get());
    case cmd::kDescription:
      return Bind<DictObject>(EditDescription, object);
    case cmd::kAnnotation:
      return Bind<DictObject>(EditAnnotation, object);
    case cmd::kTableColumns:
      return ColumnsDialogOf(ObjCast<DictTable>(object));
    case cmd::kTableIndexes:
      return Bind(dialogs.indexes, ObjCast<DictTable>(object));
    case cmd::kTableTriggers:
      return Bind(dialogs.triggers, ObjCast<DictTable>(object));
    case cmd::kReferenceIntegrity:
      return Bind(dialogs.integrity, ObjCast<DictReference>(object));
    case cmd::kViewQuery:
      return Bind(dialogs.query, ObjCast<DictView>(object));
    case cmd::kAttributeValues:
      // A null object makes Bind return an empty Opener, so the command is off for a model without
      // an attribute store.
      return Bind(dialogs.attribute_values, ExaStoreOf(*editor.model) ? object : nullptr);
    default:
      return {};
  }
}

// These change nothing that a deletion could be waiting to take back.
bool KeepsUndo(const SymObject* symbol, int command) {
  return !symbol || command == cmd::kModelDefinition || command == cmd::kDescription ||
         command == cmd::kAnnotation || command == cmd::kAttributeValues;
}

// On a symbol, or on the model when that is null.
void PdmSymbolCommand(PdmEditor& editor, const SymObject* symbol, int command) {
  const Opener open = FindDialog(editor, symbol, command);
  if (!open) return;
  // Done after an opener is found and before it runs, so a command that opens nothing costs the
  // user no undo.
  if (!KeepsUndo(symbol, command)) GedUndoClear(editor);
  // The dialog may delete the symbol, so a handle is held instead of the bare pointer and tested
  // afterwards.
  const Handle<SymObject> described(const_cast<SymObject*>(symbol));
  open(editor.window);
  // Tested again because the window may have given up its model while the dialog was open.
  if (editor.model) PdmRefRefreshLabels(*editor.model);
  // The dialog may have renamed what the status bar names.
  if (described) GedShowSymbolInfo(described.Get());
}

// An empty place stands for the model while Ctrl is held.
void OnClick(PdmEditor& editor, const SymObject* symbol, int command) {
  if (symbol || WndKeyCtrlDown()) PdmSymbolCommand(editor, symbol, command);
}

const SymObject* SelectedSymbol(const PdmEditor& editor) { return PdmSingleSelected(editor); }

// Undo::kKeep stops the undo from being cleared up front, as PdmSymbolCommand decides that for
// each command by KeepsUndo.
PdmCommand OnSelection(int id) {
  return {id, [id](PdmEditor& editor) { PdmSymbolCommand(editor, SelectedSymbol(editor), id); },
          Undo::kKeep,
          [id](const PdmEditor& editor) {
            // The item is enabled by the very search that running it uses, so it is live exactly
            // when there is a dialog to open.
            return FindDialog(editor, SelectedSymbol(editor), id) != nullptr;
          }};
}

}  // namespace

std::vector<PdmCommand> PdmObjectCommands() {
  std::vector<PdmCommand> commands;
  for (int id : {cmd::kDefinition, cmd::kModelDefinition, cmd::kDescription, cmd::kAnnotation,
                 cmd::kTableColumns, cmd::kTableIndexes, cmd::kTableTriggers,
                 cmd::kReferenceIntegrity, cmd::kViewQuery, cmd::kAttributeValues}) {
    commands.push_back(OnSelection(id));
  }
  return commands;
}

// The tools go through the same commands as the menu. A click with the Columns tool on something
// other than a table therefore finds no opener and does nothing.
void PdmEditor::OnPropertyTool(SymObject* symbol) {
  if (tool == tool::kDefinition) OnClick(*this, symbol, cmd::kDefinition);
  if (tool == tool::kColumns) OnClick(*this, symbol, cmd::kTableColumns);
  if (tool == tool::kDescription) OnClick(*this, symbol, cmd::kDescription);
}

void PdmEditor::OnSymbolDoubleClick(SymObject* symbol) { OnClick(*this, symbol, cmd::kDefinition); }

bool PdmEditor::OnContextMenu(Menu popup, SymObject* symbol) {
  GedAddOwnPopups(
      popup, symbol,
      {.menu = menu::kPdmPopup, .model_popup = kModelPopup, .symbol_popups = kSymbolPopups});
  return true;
}
