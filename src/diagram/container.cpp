/*
 * Links the diagrams of one model through raw pointers in both directions, parent to children and
 * back. Attaching climbs to the root first, so the tree functions answer alike from whichever
 * member they are asked.
 */
#include "diagram/container.h"

GobjContainer::GobjContainer() : GobjGroup(SymClassId::kGraph) {
  state = {};
  indexed = true;
}

// Both directions are cut, so no pointer to this diagram stays in the tree; children left behind
// become roots of their own.
GobjContainer::~GobjContainer() {
  GobjDetachChild(*this);
  for (GobjContainer* child : children) child->parent = nullptr;
}

std::unique_ptr<GobjContainer> GobjContainerCreate() { return std::make_unique<GobjContainer>(); }

bool GobjIsChanged(const SymObject& symbol) {
  return symbol.state.Has({SymState::kNew, SymState::kChanged});
}

void GobjSetChanged(SymObject& symbol, bool changed) {
  if (changed) {
    SymSetChanged(symbol);
  } else {
    symbol.state = {};
  }
}

void GobjTreeSetFlag(GobjContainer& diagram, bool changed) {
  // Deleted children keep their state, since GobjTree leaves them out.
  for (GobjContainer* each : GobjTree(diagram)) GobjSetChanged(*each, changed);
}

GobjContainer& GobjRoot(GobjContainer& diagram) {
  return diagram.parent ? GobjRoot(*diagram.parent) : diagram;
}

void GobjAttachChild(GobjContainer& diagram, GobjContainer& child) {
  GobjContainer& root = GobjRoot(diagram);
  // A child already under this root keeps its place and is not listed twice.
  if (child.parent == &root) return;
  GobjDetachChild(child);
  child.parent = &root;
  root.children.push_back(&child);
}

void GobjDetachChild(GobjContainer& child) {
  if (child.parent) PtrListRemove(child.parent->children, &child);
  child.parent = nullptr;
}

std::vector<GobjContainer*> GobjChildren(GobjContainer& diagram) {
  // Works on a copy: deleted children stay in the root's own list.
  std::vector<GobjContainer*> children = GobjRoot(diagram).children;
  std::erase_if(children, [](const GobjContainer* child) { return child->Deleted(); });
  return children;
}

std::vector<GobjContainer*> GobjTree(GobjContainer& diagram) {
  std::vector<GobjContainer*> tree = GobjChildren(diagram);
  tree.insert(tree.begin(), &GobjRoot(diagram));
  return tree;
}

bool GobjTreeHasChildren(GobjContainer& diagram) { return !GobjChildren(diagram).empty(); }
