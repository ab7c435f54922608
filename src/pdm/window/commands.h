// The commands of the model window, and the dialogs of its objects. What lies above the window
// (dialogs, generation, reports) is entered here by app/model_commands.cpp. A command without an
// entry, or whose dialog is missing, is greyed.
#pragma once

#include <functional>
#include <vector>

#include "model/physical.h"
#include "pdm/window/editor.h"

// A function of the editor, of its window and model, or of its window alone. Any result is dropped.
class PdmAction {
 public:
  template <typename Function>
  PdmAction(Function function)
      : run_([function](PdmEditor& editor) {
          if constexpr (std::is_invocable_v<Function, PdmEditor&>) {
            static_cast<void>(function(editor));
          } else if constexpr (std::is_invocable_v<Function, Window, ModelRecord&>) {
            static_cast<void>(function(editor.window, *editor.model));
          } else {
            static_cast<void>(function(editor.window));
          }
        }) {}

  void operator()(PdmEditor& editor) const { run_(editor); }

 private:
  std::function<void(PdmEditor&)> run_;
};

// Whether the last step can still be undone after the command.
enum class Undo { kEnd, kKeep };

struct PdmCommand {
  using Test = std::function<bool(const PdmEditor&)>;

  int id;
  PdmAction run;
  Undo undo = Undo::kEnd;
  Test enabled = {};  // what the DBMS lacks (triggers, storages) is greyed without one
  Test checked = {};
};

// An entry replaces an earlier one for the same command, and one of the diagram editor.
void PdmRegisterCommands(std::vector<PdmCommand> commands);
// Forgets what was registered, keeping the window's own commands: each start of the program
// registers the others anew.
void PdmResetCommands();

// Opened by a double click, a property tool or the context menu. All but the first and the last
// find the undo ended.
struct PdmDialogs {
  template <typename Object>
  using Of = std::function<void(Window owner, Object&)>;

  Of<ModelRecord> model;
  Of<DictTable> table;
  Of<DictTable> columns;
  Of<DictTable> indexes;
  Of<DictTable> triggers;
  Of<DictReference> reference;
  Of<DictReference> integrity;
  Of<DictView> view;
  Of<DictView> query;
  Of<DictObject> attribute_values;  // of the selected object, or else of the model
};

inline PdmDialogs g_pdm_dialogs;
