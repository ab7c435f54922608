// The one-step undo of a diagram. A command opens the record and hands it each symbol before
// changing it. Recording a deletion is what performs it: the symbols are only removed, and are
// destroyed when the record is discarded.
#pragma once

#include <vector>

#include "foundation/pool.h"

struct DrawContext;
struct GobjContainer;
struct GobjGroup;
struct SymObject;

// What was done.
enum class UndoKind {
  kNone,
  kMove,
  kResize,
  kReshape,
  kState,
  kHide,
  kShadowOn,
  kShadowOff,
  kDeleteWithObjects,
  kDeleteSymbols,
};

struct GedUndoRecord {
  UndoKind kind = UndoKind::kNone;  // none: closed, or undone already
  std::vector<Handle<SymObject>> symbols;
};

// Each of these first ends the undo of every diagram of the tree.
void GedUndoBegin(GobjContainer& diagram, UndoKind kind);
void GedUndoBeginGroup(GobjContainer& diagram, const GobjGroup& group, UndoKind kind);
void GedUndoBeginSelected(GobjContainer& diagram, UndoKind kind);

// Records a symbol once, with all that changes along with it. False when the record is not open.
bool GedUndoSave(GobjContainer& diagram, SymObject& symbol);
bool GedUndoAvailable(const GobjContainer& diagram);
// Puts the symbols back and repaints the diagram's window. False with nothing to undo.
bool GedUndoRestore(GobjContainer& diagram);
// Makes the step final: in this diagram, and in all of its tree.
void GedUndoDiscard(GobjContainer& diagram);
void GedUndoClear(GobjContainer& diagram);

// Deletes a symbol and its links for good and leaves their objects in the model.
void GedRemoveSymbol(SymObject& symbol);

bool SymDefaultUndoSave(SymObject& symbol, UndoKind kind);
void SymDefaultUndoRestore(SymObject& symbol, UndoKind kind);
void SymDefaultUndoDiscard(SymObject& symbol, UndoKind kind);
