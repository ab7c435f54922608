// The ties between model objects and their symbols. An object's main symbol lies in the root
// model's diagram; its graphic synonyms and its symbols in sub-models are its `synonyms`.
#pragma once

#include "model/model.h"

// Lets the diagram layer reach model objects. Creating a model does it.
void ObjInstallSymbolHooks();

void ObjAttachSymbol(DictObject& object, SymObject& symbol, GobjContainer* diagram);
void ObjDetachSymbol(DictObject& object, SymObject& symbol);
// Detaches the symbol from whatever object it has.
void ObjSymbolUnbind(SymObject& symbol);

// The main symbol, then the others.
PtrList<SymObject> SymbolsOf(const DictObject& object);
// The object's symbol in the diagram of this very model; the first of a chain of synonyms.
SymObject* ObjFindSymbol(const DictObject& object, const ModelRecord& model);
bool ObjHasVisibleSymbol(const DictObject& object, const ModelRecord& model);

// What deleting a symbol does to its object, which goes only with its last main symbol.
void ObjDeleteBySymbol(DictObject& object, SymObject& symbol);
// The destroy operation of the symbol classes that show objects, links too.
void SymDeleteWithObject(SymObject& symbol);
// Delete the symbols and keep the object: all of them, or those in the diagram of one model.
void ObjDeleteSymbols(DictObject& object);
void ObjDeleteSymbolsIn(DictObject& object, const ModelRecord& model);

// A deletion that can be undone: the object, its symbols and the links that end at it stay,
// flagged. False when there was nothing to do.
bool ObjHideDeleted(DictObject& object);
bool ObjUnhideDeleted(DictObject& object);

// After a change: fits each symbol to its contents, where its window asks for that, and repaints.
void ObjRedrawSymbols(const DictObject& object);
// Shows the symbol again when it is hidden.
void ObjRedrawSymbolIn(const DictObject& object, const ModelRecord& model);
// Hides the symbol.
void ObjEraseSymbolIn(const DictObject& object, const ModelRecord& model);
// Selects the symbol alone and brings it into view; with Ctrl held, zooms to it.
bool ObjRefreshSymbolIn(const DictObject& object, const ModelRecord& model);
