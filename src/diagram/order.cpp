/*
 * Moves the selected members up or down the drawing order, and puts them into groups or takes them
 * out again. A move takes a symbol out of the list that holds it and inserts it before another
 * member, or at the end, which is the top. The list changes under these loops, so the single steps
 * and the ungrouping walk a copy of it.
 */
#include "diagram/order.h"

#include <algorithm>

namespace {

using Symbols = std::vector<SymObject*>;

// On top without `member`.
void PutBelow(DrawContext* context, GobjGroup& diagram, SymObject& symbol,
              const SymObject* member) {
  SymInvalidate(context, GobjGroupInsertBefore(diagram, member, GobjGroupTake(symbol)));
}

Symbols MembersOf(const GobjGroup& group) { return {group.members.begin(), group.members.end()}; }

bool IsSelected(const SymObject* symbol) { return symbol->Selected(); }

}  // namespace

void GobjBringToFront(DrawContext* context, GobjGroup& diagram) {
  // Each symbol lands above the ones moved before it: with A and C selected, A b C d becomes b d A
  // C.
  for (SymObject* symbol : GobjGroupSelected(diagram)) PutBelow(context, diagram, *symbol, nullptr);
}

void GobjSendToBack(DrawContext* context, GobjGroup& diagram) {
  const auto other = std::find_if_not(diagram.members.begin(), diagram.members.end(), IsSelected);
  if (other == diagram.members.end()) return;
  // This mark is not selected and so never moves itself. Each symbol goes right below it, after
  // the ones already moved: with B and C selected, a B C becomes B C a.
  const SymObject* lowest_other = *other;
  for (SymObject* symbol : GobjGroupSelected(diagram)) {
    PutBelow(context, diagram, *symbol, lowest_other);
  }
}

void GobjBringForward(DrawContext* context, GobjGroup& diagram) {
  Symbols order = MembersOf(diagram);
  // From the top down, so that a whole run moves. With A and B selected in A B c, B passes c
  // first, and the swap in the copy then shows c right above A, which passes it too: c A B. For
  // the last but one, index + 2 is past the end, where PutBelow needs null.
  for (int index = ListCount(order) - 2; index >= 0; --index) {
    if (!order[index]->Selected() || order[index + 1]->Selected()) continue;
    PutBelow(context, diagram, *order[index], PtrListGetAt(order, index + 2));
    std::swap(order[index], order[index + 1]);
  }
}

void GobjSendBackward(DrawContext* context, GobjGroup& diagram) {
  Symbols order = MembersOf(diagram);
  // From the bottom up, for the same reason: in a B C, B passes a, and C then finds a right below
  // it.
  for (int index = 1; index < ListCount(order); ++index) {
    if (!order[index]->Selected() || order[index - 1]->Selected()) continue;
    PutBelow(context, diagram, *order[index], order[index - 1]);
    std::swap(order[index], order[index - 1]);
  }
}

void GobjGroupSelection(DrawContext* context, GobjGroup& diagram) {
  const Symbols selected = GobjGroupSelected(diagram);
  if (selected.empty()) return;
  // The group must go in while the topmost selected member is still in the diagram to mark the
  // place.
  auto& group =
      static_cast<GobjGroup&>(GobjGroupInsertBefore(diagram, selected.back(), GobjGroupCreate()));
  for (SymObject* symbol : selected) {
    SymDeselect(context, *symbol);
    GobjGroupAddMember(group, GobjGroupTake(*symbol));
  }
  SymSelect(context, group);
  SymInvalidate(context, group);
}

void GobjUngroupSelection(DrawContext* context, GobjGroup& diagram) {
  std::vector<Handle<SymObject>> emptied;
  Symbols links;
  for (SymObject* symbol : GobjGroupSelected(diagram)) {
    GobjGroup* group = SymAs<GobjGroup>(symbol);
    if (!group) continue;
    SymDeselect(context, *group);
    for (SymObject* member : MembersOf(*group)) {
      if (!member->Hidden()) SymSelect(context, *member);
      // The group stays in the list as the mark until its members are out, and is deleted only at
      // the end.
      PutBelow(context, diagram, *member, group);
      if (member->kind.Has(SymKind::kLink)) links.push_back(member);
    }
    emptied.push_back(group);
  }
  const SymObject* first_node = GobjGroupFirstNode(diagram);
  for (SymObject* link : links) {
    // A link that is itself the first node cannot go below itself.
    if (link != first_node) PutBelow(context, diagram, *link, first_node);
  }
  for (Handle<SymObject> group : emptied) GobjDeleteFromView(context, *group.Get());
}
