// What reading a model needs from the model window, which fills the table at start-up. Until then
// the definition that a file names is loaded without a question, and objects get no symbols.
#pragma once

#include <functional>
#include <memory>

#include "model/file/graph_file.h"

struct DictReference;
struct DictTable;
struct DictView;
struct FileStream;
struct ModelRecord;

// Files hold these numbers.
inline constexpr SymClassId kTableSymbolClass{289};
inline constexpr SymClassId kReferenceSymbolClass{290};
inline constexpr SymClassId kViewSymbolClass{291};

struct ModelFileHooks {
  // The reader binds the symbol to its object, gives it the file's place and look, and adds it to
  // the diagram. A request for a reference has both ends and two points or more.
  std::function<std::unique_ptr<SymObject>(DictTable&, const SymbolRequest&)> new_table_symbol;
  std::function<std::unique_ptr<SymObject>(DictView&, const SymbolRequest&)> new_view_symbol;
  std::function<std::unique_ptr<SymObject>(DictReference&, const SymbolRequest&)>
      new_reference_symbol;
  // Gives a symbol to every table, view and reference of a model with a diagram that lacks one.
  std::function<void(ModelRecord&)> place_missing_symbols = [](ModelRecord&) {};
  // Loads the definition that the model names, or another that the user chooses. False gives up.
  std::function<bool(Window owner, ModelRecord&)> ask_dbms;
  // The PowerBuilder lists of the model's root, after the extended-attribute sections. Called
  // only with the PowerBuilder extensions built in; otherwise the reader passes over them.
  std::function<void(FileStream&, const ModelRecord&)> write_pb_sections;
  std::function<void(Window owner, FileStream&, ModelRecord&)> read_pb_sections;
};

inline ModelFileHooks g_model_file_hooks;

// The symbol factory of physical diagrams. Null when the object is not of the symbol's class.
std::unique_ptr<SymObject> PdmSymFactory(DictObject& object, const SymbolRequest& request);
