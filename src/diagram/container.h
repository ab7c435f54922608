// A diagram: the group of everything drawn in one window. The diagrams of one model form a tree of
// a root and its children.
#pragma once

#include <memory>
#include <vector>

#include "diagram/group.h"
#include "diagram/undo.h"

struct GedData;
struct ModelRecord;

struct GobjContainer : GobjGroup {
  GobjContainer();
  // Leaves its tree. A root does not own its children.
  ~GobjContainer() override;

  GobjContainer* parent = nullptr;  // the root
  PtrList<GobjContainer> children;  // of a root
  ModelRecord* model = nullptr;
  // The window that shows the diagram sets these two.
  GedData* editor = nullptr;
  DrawContext* context = nullptr;
  GedUndoRecord undo;
};

std::unique_ptr<GobjContainer> GobjContainerCreate();

// New or changed.
bool GobjIsChanged(const SymObject& symbol);
// False clears the whole state.
void GobjSetChanged(SymObject& symbol, bool changed);
void GobjTreeSetFlag(GobjContainer& diagram, bool changed);

GobjContainer& GobjRoot(GobjContainer& diagram);
inline bool GobjHasParent(const GobjContainer& diagram) { return diagram.parent != nullptr; }
inline bool GobjIsTopLevel(const GobjContainer& diagram) { return diagram.parent == nullptr; }
void GobjAttachChild(GobjContainer& diagram, GobjContainer& child);
void GobjDetachChild(GobjContainer& child);
// The root's children that are not deleted.
std::vector<GobjContainer*> GobjChildren(GobjContainer& diagram);
// The root, then those children.
std::vector<GobjContainer*> GobjTree(GobjContainer& diagram);
bool GobjTreeHasChildren(GobjContainer& diagram);
