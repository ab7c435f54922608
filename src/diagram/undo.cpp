/*
 * Keeps one undoable step per diagram as a list of symbol handles plus the kind of change. The
 * earlier state itself lives in the symbols, where the undo_save method of their class puts it,
 * and in_undo_record keeps a symbol from being listed twice. A step is begun, symbols are saved
 * before they change, and the record is then either restored or discarded. Both endings first take
 * the record out of the diagram through Close. For deletions, saving removes the symbols from
 * view, restoring brings them back and discarding destroys them.
 */
#include "diagram/undo.h"

#include <algorithm>
#include <utility>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/object_hooks.h"
#include "diagram/symbol_class.h"
#include "diagram/synonyms.h"
#include "foundation/draw/draw_context.h"
#include "res/ui/tool_bar.h"
#include "ui/controls/tool_bar.h"

namespace {

bool ChangesShape(UndoKind kind) {
  return kind == UndoKind::kMove || kind == UndoKind::kResize || kind == UndoKind::kReshape;
}

bool ChangesShadow(UndoKind kind) {
  return kind == UndoKind::kShadowOn || kind == UndoKind::kShadowOff;
}

// A symbol in a chain shares its object with others, so deleting it must not take the object
// along.
bool StandsForItsObject(const SymObject& symbol) {
  return symbol.object && !symbol.InSynonymChain();
}

// The members of a group change one by one, and links are re-routed when their symbols change.
void SaveDependents(GobjContainer& diagram, SymObject& symbol) {
  const UndoKind kind = diagram.undo.kind;
  auto* group = SymAs<GobjGroup>(&symbol);
  if (group && (ChangesShape(kind) || ChangesShadow(kind))) {
    for (SymObject* member : group->members) GedUndoSave(diagram, *member);
  }
  if (ChangesShape(kind)) {
    for (LinkObject* link : symbol.attached_links) GedUndoSave(diagram, *link);
  }
}

enum class Order { kLinksFirst, kLinksLast };

// The tool bar's Undo button follows the menu's.
void AvailabilityChanged() { ToolBarFollowMenu(cmd::kUndo); }

// Closes the record and hands over what it held.
GedUndoRecord Close(GobjContainer& diagram, Order order) {
  // Leaves an empty record of kind kNone behind, so a GedUndoSave reached while the old record is
  // being processed records nothing.
  GedUndoRecord record = std::exchange(diagram.undo, {});
  if (!record.symbols.empty()) AvailabilityChanged();
  // Symbols destroyed since they were saved leave null handles, which the next loop would
  // dereference.
  std::erase_if(record.symbols, [](const Handle<SymObject>& symbol) { return !symbol; });
  for (const Handle<SymObject>& symbol : record.symbols) symbol->in_undo_record = false;
  // Keeps the saved order within each half. With kLinksLast, a record of link A, box B, link C
  // becomes B, A, C.
  std::ranges::stable_partition(record.symbols, [&](const Handle<SymObject>& symbol) {
    return symbol->kind.Has(SymKind::kLink) == (order == Order::kLinksFirst);
  });
  return record;
}

void SaveShape(SymObject& symbol) {
  symbol.saved_rect = symbol.rect;
  if (auto* poly = SymAs<PolySymbol>(&symbol)) poly->undo_points = poly->points;
}

void RestoreShape(SymObject& symbol, UndoKind kind) {
  // The members of a group were saved on their own and each restores itself.
  if (symbol.kind.Has(SymKind::kGroup)) return;
  if (auto* poly = SymAs<PolySymbol>(&symbol)) {
    GobjPolySetPoints(nullptr, *poly, std::exchange(poly->undo_points, {}));
  } else if (kind == UndoKind::kMove) {
    // A move is undone by the distance between the centers: from (300, 200) back to (100, 250) is
    // a move by -200 and 50.
    const GeoPoint now = GeoRectCenter(symbol.rect);
    const GeoPoint then = GeoRectCenter(symbol.saved_rect);
    SymMove(nullptr, symbol, then.x - now.x, then.y - now.y);
  } else {
    symbol.rect = symbol.saved_rect;
    // The rectangle was assigned directly, without SymMove, so the index has to be told.
    GobjIndexTouch(symbol);
  }
}

void DestroyWithObject(SymObject& symbol) {
  // Tells afterwards whether the symbol still exists, since the hook may have destroyed it
  // together with its object.
  const Handle<SymObject> handle = &symbol;
  if (StandsForItsObject(symbol)) {
    g_sym_object_hooks.destroy(symbol);
  } else {
    SynonymUnlink(symbol);
  }
  // A destroyed object takes its symbols along.
  if (handle) GobjDeleteFromView(nullptr, symbol);
}

// Parts from their objects the symbol and all that will be destroyed with it.
void ReleaseObjects(SymObject& symbol, GobjContainer& diagram) {
  if (symbol.InSynonymChain()) {
    // Has to precede the unlinking, as the links go to another symbol of the same chain. Links
    // still attached afterwards are released below.
    SynonymRemoved(diagram.context, symbol);
    SynonymUnlink(symbol);
  }
  for (LinkObject* link : symbol.attached_links) ReleaseObjects(*link, diagram);
  if (auto* group = SymAs<GobjGroup>(&symbol)) {
    // Walks a snapshot, so changes to the group during the recursion do not disturb the loop.
    for (const Handle<SymObject>& member : GobjGroupSnapshot(*group)) {
      ReleaseObjects(*member.Get(), diagram);
    }
  }
  if (symbol.object) {
    g_sym_object_hooks.leave_sub_model(symbol, diagram);
    g_sym_object_hooks.detach(symbol);
  }
}

}  // namespace

void GedUndoBegin(GobjContainer& diagram, UndoKind kind) {
  // Clearing also resets the record of this diagram, so the new kind can only be set afterwards.
  // Pending deletions become final at this point.
  GedUndoClear(diagram);
  diagram.undo.kind = kind;
}

void GedUndoBeginGroup(GobjContainer& diagram, const GobjGroup& group, UndoKind kind) {
  GedUndoBegin(diagram, kind);
  // Saving a deletion removes symbols, which can change the group or end a member that is still to
  // come; hence the snapshot and the test of each handle.
  for (const Handle<SymObject>& member : GobjGroupSnapshot(group)) {
    if (member) GedUndoSave(diagram, *member.Get());
  }
}

void GedUndoBeginSelected(GobjContainer& diagram, UndoKind kind) {
  GedUndoBegin(diagram, kind);
  for (SymObject* member : GobjGroupSelected(diagram)) GedUndoSave(diagram, *member);
}

bool GedUndoSave(GobjContainer& diagram, SymObject& symbol) {
  GedUndoRecord& record = diagram.undo;
  if (record.kind == UndoKind::kNone) return false;
  // Marked first: removing an object offers its symbols to the record again.
  if (std::exchange(symbol.in_undo_record, true)) return true;
  // The method may decline, as for a group whose shadow changes. The mark is then taken back and
  // the symbol is not listed, but its dependents are still offered and the result is still true.
  symbol.in_undo_record = symbol.sym_class.methods.undo_save(symbol, record.kind);
  if (symbol.in_undo_record) {
    if (record.symbols.empty()) AvailabilityChanged();
    record.symbols.emplace_back(&symbol);
  }
  SaveDependents(diagram, symbol);
  return true;
}

bool GedUndoAvailable(const GobjContainer& diagram) { return !diagram.undo.symbols.empty(); }

bool GedUndoRestore(GobjContainer& diagram) {
  if (!GedUndoAvailable(diagram)) {
    GedUndoClear(diagram);
    return false;
  }
  // Links are routed against symbols that are back in shape.
  const GedUndoRecord record = Close(diagram, Order::kLinksLast);
  for (const Handle<SymObject>& symbol : record.symbols) {
    symbol->sym_class.methods.undo_restore(*symbol.Get(), record.kind);
    SymSetChanged(*symbol.Get());
  }
  // The default restore methods work without a context and so paint nothing themselves; one
  // repaint serves the whole step.
  if (diagram.context) DrawInvalidateAll(*diagram.context);
  return true;
}

void GedUndoDiscard(GobjContainer& diagram) {
  const GedUndoRecord record = Close(diagram, Order::kLinksFirst);
  for (const Handle<SymObject>& symbol : record.symbols) {
    // Discarding one symbol can destroy others of the record, such as its links, so each handle is
    // tested when its turn comes.
    if (symbol) symbol->sym_class.methods.undo_discard(*symbol.Get(), record.kind);
  }
}

void GedUndoClear(GobjContainer& diagram) {
  for (GobjContainer* other : GobjTree(diagram)) {
    if (other != &diagram) GedUndoDiscard(*other);
  }
  GedUndoDiscard(diagram);
}

void GedRemoveSymbol(SymObject& symbol) {
  GobjContainer* diagram = SymDiagram(symbol);
  if (!diagram) return;
  // Objects are parted from their symbols first, so that deleting the symbols leaves them in the
  // model.
  ReleaseObjects(symbol, *diagram);
  GobjDeleteFromView(diagram->context, symbol);
}

bool SymDefaultUndoSave(SymObject& symbol, UndoKind kind) {
  switch (kind) {
    case UndoKind::kMove:
    case UndoKind::kResize:
    case UndoKind::kReshape:
      SaveShape(symbol);
      return true;
    case UndoKind::kState:
    case UndoKind::kHide:
      symbol.saved_view = symbol.view;
      return true;
    case UndoKind::kShadowOn:
    case UndoKind::kShadowOff:
      // Only symbols whose shadow will really change are recorded. For kShadowOn, a symbol that
      // already has a shadow gives true == false and is left out, so undoing does not take away
      // the shadow it had before.
      return !symbol.kind.Has(SymKind::kGroup) &&
             SymHasShadow(symbol) == (kind == UndoKind::kShadowOff);
    case UndoKind::kDeleteWithObjects:
      // The object is hidden only if no other symbol shows it. SymRemove then carries out the
      // deletion that is being recorded.
      if (StandsForItsObject(symbol)) g_sym_object_hooks.hide_deleted(symbol);
      SymRemove(SymViewContext(symbol), symbol, WithObject::kYes);
      return true;
    case UndoKind::kDeleteSymbols:
      SymRemove(SymViewContext(symbol), symbol, WithObject::kNo);
      return true;
    case UndoKind::kNone:
      break;
  }
  return false;
}

void SymDefaultUndoRestore(SymObject& symbol, UndoKind kind) {
  switch (kind) {
    case UndoKind::kMove:
    case UndoKind::kResize:
    case UndoKind::kReshape:
      return RestoreShape(symbol, kind);
    case UndoKind::kState:
      symbol.view = symbol.saved_view;
      return;
    case UndoKind::kHide:
      return SymShow(nullptr, symbol);
    // Undoing applies the opposite change, without needing any saved state.
    case UndoKind::kShadowOn:
      return SymClearShadow(nullptr, symbol);
    case UndoKind::kShadowOff:
      return SymSetShadow(nullptr, symbol);
    case UndoKind::kDeleteWithObjects:
    case UndoKind::kDeleteSymbols:
      return SymRestore(symbol);
    case UndoKind::kNone:
      return;
  }
}

void SymDefaultUndoDiscard(SymObject& symbol, UndoKind kind) {
  if (kind == UndoKind::kDeleteWithObjects) return DestroyWithObject(symbol);
  if (kind == UndoKind::kDeleteSymbols) return GedRemoveSymbol(symbol);
  // Other kinds have nothing to destroy; only the saved points are given back.
  if (auto* poly = SymAs<PolySymbol>(&symbol)) poly->undo_points = {};
}
