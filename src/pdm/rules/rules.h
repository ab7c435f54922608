// Ties the editing rules to the dictionary below them and to the model window above them.
#pragma once

#include <functional>

struct DictReference;
struct ModelRecord;

// Makes new objects take their DBMS's default options, and destroyed ones apply the rules.
void PdmRulesInit();

// The model window fills the table. Without it the rules make no symbols.
struct PdmSymbolHooks {
  // Draws the reference in the root diagram, between the centres of its tables' main symbols,
  // which both exist. The new symbol is hidden when either of them is.
  std::function<void(DictReference&)> add_reference_symbol = [](DictReference&) {};
  // Gives a symbol to each reference of the sub-model that lacks one, and repaints.
  std::function<void(ModelRecord& sub_model)> place_references = [](ModelRecord&) {};
};

inline PdmSymbolHooks g_pdm_symbol_hooks;

// Calls the first hook when both tables have a main symbol.
void PdmRefAddSymbol(DictReference& reference);
