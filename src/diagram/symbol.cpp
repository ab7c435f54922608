// The life of a symbol: creation, removal, destruction, visibility and selection.
#include "diagram/symbol.h"

#include <fmt/core.h>

#include <algorithm>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/member_index.h"
#include "diagram/object_hooks.h"
#include "diagram/symbol_class.h"
#include "diagram/synonyms.h"
#include "foundation/draw/color.h"
#include "foundation/text_vars.h"
#include "res/diagram/symbols.h"

namespace {

// SymRemove sets both and SymRestore clears both. SymRestore goes by kRemoved, so a symbol that is
// merely kDeleted is not brought back.
constexpr Flags<SymState> kRemovedState{SymState::kDeleted, SymState::kRemoved};

int32_t g_last_number = 0;
int32_t g_last_order = 0;

// A file may hold any number, so counting stops at the largest.
int32_t Count(int32_t& counter) { return counter < INT32_MAX ? ++counter : counter; }

std::string DescribeAlone(const SymObject& symbol) {
  // A plain drawing goes by its class and number, such as "Rectangle #12".
  if (!symbol.object) return fmt::format("{} #{}", symbol.sym_class.name, symbol.number);
  const std::string class_name = g_sym_object_hooks.class_name(symbol);
  const std::string name = g_sym_object_hooks.name(symbol);
  return name.empty() ? fmt::format("{} #{}", class_name, symbol.object_id)
                      : fmt::format("{} \"{}\"", class_name, name);
}

// False for whatever is not a link. SymDefaultShow uses it to keep a link hidden until both its
// ends can be seen.
bool LacksVisibleEnd(const SymObject& symbol) {
  const auto* link = SymAs<LinkObject>(&symbol);
  return link && (!link->from || !link->to || link->from->Hidden() || link->to->Hidden());
}

void DestroyAttachedLinks(SymObject& symbol) {
  DrawContext* context = SymViewContext(symbol);
  // Takes the last link each time instead of iterating, as the list changes underneath. The loop
  // relies on the calls below to take the link off it.
  while (!symbol.attached_links.empty()) {
    LinkObject& link = *symbol.attached_links.back();
    SymInvalidate(context, link);
    LinkDetachEnds(link);
    SymDestroy(link);
  }
}

}  // namespace

// Members are initialised in the order of their declaration, so sym_class must stay declared
// before the pen, brush and text colour that read it.
SymObject::SymObject(SymClassId id, const GeoRect& rect)
    : class_id(id),
      sym_class(*SymFindClass(id)),
      number(Count(g_last_number)),
      order(Count(g_last_order)),
      rect(rect),
      pen(PenGet(LineType::kSolid, sym_class.pen_color)),
      brush(BrushGet(FillType::kSolid, sym_class.back_color)),
      text_color(sym_class.text_color) {}

SymObject::~SymObject() {
  GobjIndexTouch(*this);
  for (const SymMembership& membership : memberships) {
    // The index hears of it while the symbol is still listed. Erasing by the stored place needs no
    // search and leaves the places of other members valid.
    if (membership.group->index) membership.group->index->Removed(*this);
    membership.group->members.erase(membership.place);
  }
}

void SymSetNumber(SymObject& symbol, int32_t number) {
  symbol.number = number;
  // Never lowers the counter: after 10, setting 25 makes the next number 26, while setting 4
  // leaves it at 11.
  g_last_number = std::max(g_last_number, number);
}

// Gives the last number and order out again, so it suits just the case where the symbol that took
// them is gone and none came after it.
void SymReleaseLastNumber() {
  --g_last_number;
  --g_last_order;
}

GobjContainer* SymDiagram(const SymObject& symbol) {
  GobjGroup* top = symbol.owner;
  while (top && top->owner) top = top->owner;
  // Null for a symbol without an owner, and also when the topmost group is not a diagram.
  return SymAs<GobjContainer>(top);
}

DrawContext* SymViewContext(const SymObject& symbol) {
  const GobjContainer* diagram = SymDiagram(symbol);
  return diagram ? diagram->context : nullptr;
}

void SymSetChanged(SymObject& symbol) {
  for (SymObject* changed = &symbol; changed; changed = changed->owner) {
    changed->state.Set(SymState::kChanged);
  }
  GobjIndexTouch(symbol);
}

std::string SymDescribe(const SymObject& symbol) {
  const auto* link = SymAs<LinkObject>(&symbol);
  if (!link || !link->from || !link->to) return DescribeAlone(symbol);
  // Recursive, so an end that is itself a link is described with its own ends.
  return DescribeAlone(symbol) + StrLoadRes(str::kSymbolBetween) + SymDescribe(*link->from.Get()) +
         StrLoadRes(str::kSymbolAnd) + SymDescribe(*link->to.Get());
}

void SymDestroy(SymObject& symbol) { symbol.sym_class.methods.destroy(symbol); }

void SymDefaultDestroy(SymObject& symbol) {
  // The links go first, while the symbol still has its owner, through which the context for
  // repainting them is found.
  DestroyAttachedLinks(symbol);
  // The reference is dead after this. A symbol without an owner loses its links but stays with
  // whoever holds it.
  if (symbol.owner) GobjGroupTake(symbol).reset();
}

bool SymRemove(DrawContext* context, SymObject& symbol, WithObject with_object) {
  // This also ends the recursion at a link that is reached a second time, from its other end or
  // through its group.
  if (symbol.Deleted()) return false;
  if (auto* group = SymAs<GobjGroup>(&symbol)) {
    SymInvalidate(context, *group);
    for (SymObject* member : group->members) SymRemove(context, *member, with_object);
  }
  if (symbol.InSynonymChain()) {
    SynonymRemoved(context, symbol);
  } else {
    // The links stay attached, which is how SymRestore finds them again.
    for (LinkObject* link : symbol.attached_links) SymRemove(context, *link, with_object);
    // A further symbol goes without hiding its object, which the main one still stands for.
    if (with_object == WithObject::kYes && symbol.object && !symbol.view.Has(SymView::kFurther)) {
      g_sym_object_hooks.hide_deleted(symbol);
    }
  }
  SymHide(context, symbol);
  symbol.state.Set(kRemovedState);
  return true;
}

void SymRestore(SymObject& symbol) {
  if (!symbol.state.Has(SymState::kRemoved)) return;
  // Must come before SymShow, as SymDefaultShow refuses a deleted symbol.
  symbol.state.Clear(kRemovedState);
  if (symbol.object) g_sym_object_hooks.unhide_deleted(symbol);
  if (auto* group = SymAs<GobjGroup>(&symbol)) {
    for (SymObject* member : group->members) SymRestore(*member);
  }
  DrawContext* context = SymViewContext(symbol);
  SynonymRestored(context, symbol);
  // With the default methods a link stays hidden here, because this end is still hidden. Showing
  // the symbol next then brings its links along.
  for (LinkObject* link : symbol.attached_links) SymRestore(*link);
  SymShow(context, symbol);
  SynonymInvalidateAll(context, symbol);
}

void SymShow(DrawContext* context, SymObject& symbol) {
  symbol.sym_class.methods.show(context, symbol);
  SymSetChanged(symbol);
}

void SymHide(DrawContext* context, SymObject& symbol) {
  symbol.sym_class.methods.hide(context, symbol);
  SymSetChanged(symbol);
}

void SymDefaultShow(DrawContext* context, SymObject& symbol) {
  if (!symbol.Hidden() || symbol.Deleted() || LacksVisibleEnd(symbol)) return;
  // Cleared before the two calls below: LacksVisibleEnd would hold the links back, and
  // SymInvalidate passes over a hidden symbol.
  symbol.view.Clear(SymView::kHidden);
  SymShowAttachedLinks(context, symbol);
  SymInvalidate(context, symbol);
}

void SymDefaultHide(DrawContext* context, SymObject& symbol) {
  if (symbol.Hidden()) return;
  symbol.view.Set(SymView::kHidden);
  SymHideAttachedLinks(context, symbol);
  // The plain SymInvalidate would skip the symbol, which is hidden by now. The selection is
  // cleared afterwards, so that the repainted area still has room for the handles.
  SymInvalidateAlways(context, symbol);
  symbol.view.Clear(SymView::kSelected);
}

void SymSelect(DrawContext* context, SymObject& symbol, const SymMarksArea* area) {
  // Drawing the marks inverts them, so a second call would wipe them out.
  if (symbol.Selected()) return;
  symbol.view.Set(SymView::kSelected);
  if (context) SymDrawMarks(*context, symbol, area);
}

void SymDeselect(DrawContext* context, SymObject& symbol, const SymMarksArea* area) {
  if (!symbol.Selected()) return;
  symbol.view.Clear(SymView::kSelected);
  // The same inversion takes the marks off again.
  if (context) SymDrawMarks(*context, symbol, area);
}

void SymExclude(DrawContext* context, SymObject& symbol) {
  // Comes first so that the marks are erased: a protected symbol may not stay selected.
  SymDeselect(context, symbol);
  symbol.view.Set(SymView::kExcluded);
  SymSetChanged(symbol);
}

void SymInclude(SymObject& symbol) {
  symbol.view.Clear(SymView::kExcluded);
  SymSetChanged(symbol);
}
