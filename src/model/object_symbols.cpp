/*
 * Binds model objects to the symbols that show them in diagrams, and carries deletion, restoring
 * and repainting from one to the other. An object has at most one main symbol, and in `synonyms`
 * those marked kFurther, a mark set for diagrams that have a parent; the Synonym functions deal
 * instead with symbols linked to one another. ObjAttachSymbol and ObjDetachSymbol keep both
 * directions of the binding, which the look-ups and deletions rely on. ObjHideDeleted and
 * ObjUnhideDeleted keep the object and switch its flags and symbols, while ObjDeleteBySymbol may
 * destroy it.
 */
#include "model/object_symbols.h"

#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/symbol_class.h"
#include "diagram/synonyms.h"
#include "model/model.h"
#include "model/physical.h"
#include "model/physical_hooks.h"
#include "model/sub_model.h"

namespace {

bool IsFurther(const SymObject& symbol) { return symbol.view.Has(SymView::kFurther); }

bool IsLiveIn(const SymObject& symbol, const GobjContainer& diagram) {
  return !symbol.Deleted() && SymDiagram(symbol) == &diagram;
}

// Deleting one symbol may take others of the list with it.
std::vector<Handle<SymObject>> SymbolHandles(const DictObject& object) {
  std::vector<Handle<SymObject>> symbols = object.synonyms.vec();
  // The main symbol comes first; its handle may be empty, so callers test each one.
  symbols.insert(symbols.begin(), object.main_symbol);
  return symbols;
}

// A link may end on the symbol: it goes too, and its own object stays.
void DeleteSymbol(DictObject& object, SymObject& symbol) {
  // Detaching comes first: with symbol.object empty, SymDeleteWithObject leaves the model object
  // alone.
  ObjDetachSymbol(object, symbol);
  if (!symbol.owner) return;
  SynonymRemoveAll(SymViewContext(symbol), symbol);
  GedRemoveSymbol(symbol);
}

SymObject* FindBoundSymbol(const DictObject& object, const ModelRecord& model) {
  const GobjContainer* diagram = model.diagram.Get();
  SymObject* main_symbol = object.main_symbol.Get();
  if (!diagram) return main_symbol;
  // A diagram without a parent is searched for the main symbol, any other for those in `synonyms`,
  // as ObjAttachSymbol files them.
  if (!GobjHasParent(*diagram)) {
    return main_symbol && IsLiveIn(*main_symbol, *diagram) ? main_symbol : nullptr;
  }
  for (Handle<SymObject> symbol : object.synonyms) {
    if (symbol && IsLiveIn(*symbol.Get(), *diagram)) return symbol.Get();
  }
  return nullptr;
}

void RemoveUndoably(SymObject& symbol) {
  // Keeps a symbol that is already deleted from being removed and saved for undo again.
  if (symbol.Deleted()) return;
  SymRemove(SymViewContext(symbol), symbol, WithObject::kYes);
  if (GobjContainer* diagram = SymDiagram(symbol)) GedUndoSave(*diagram, symbol);
}

}  // namespace

void ObjAttachSymbol(DictObject& object, SymObject& symbol, GobjContainer* diagram) {
  // Taking the symbol out first keeps it from being listed twice when it is attached again. This
  // covers `object` alone; ObjSymbolUnbind releases a symbol from whichever object it has.
  ObjDetachSymbol(object, symbol);
  symbol.object = &object;
  symbol.object_id = object.id;
  if (diagram && GobjHasParent(*diagram)) symbol.view.Set(SymView::kFurther);
  if (IsFurther(symbol)) {
    object.synonyms.push_back(&symbol);
    if (diagram && diagram->model) SubModelAddObject(*diagram->model, object);
  } else if (!object.main_symbol) {
    // A main symbol already there is kept; the new one still points to the object.
    object.main_symbol = &symbol;
  }
}

void ObjDetachSymbol(DictObject& object, SymObject& symbol) {
  // Handles whose symbols are gone are swept out as well.
  object.synonyms.EraseIf(
      [&symbol](Handle<SymObject> other) { return !other || other.Get() == &symbol; });
  if (object.main_symbol.Get() == &symbol) object.main_symbol = {};
  symbol.object = {};
}

void ObjSymbolUnbind(SymObject& symbol) {
  if (symbol.object) ObjDetachSymbol(*symbol.object.Get(), symbol);
}

PtrList<SymObject> SymbolsOf(const DictObject& object) {
  PtrList<SymObject> symbols;
  for (Handle<SymObject> symbol : SymbolHandles(object)) {
    if (symbol) symbols.push_back(symbol.Get());
  }
  return symbols;
}

SymObject* ObjFindSymbol(const DictObject& object, const ModelRecord& model) {
  SymObject* symbol = FindBoundSymbol(object, model);
  SymObject* first = symbol ? SynonymFirst(*symbol) : nullptr;
  return first ? first : symbol;
}

// A hidden symbol still counts while one of its synonyms is in sight.
bool ObjHasVisibleSymbol(const DictObject& object, const ModelRecord& model) {
  const SymObject* symbol = ObjFindSymbol(object, model);
  return symbol && (!symbol->Hidden() || SynonymHasVisibleOthers(*symbol));
}

void ObjDeleteBySymbol(DictObject& object, SymObject& symbol) {
  // While other synonyms remain, only this symbol goes. The last one takes the object with it: a
  // main symbol has it destroyed, a further one has it removed from the model of its diagram.
  if (SynonymCount(symbol, Synonyms::kAll) > 0) {
    SynonymUnlink(symbol);
    ObjDetachSymbol(object, symbol);
    return;
  }
  ObjDetachSymbol(object, symbol);
  if (!IsFurther(symbol)) {
    ObjDestroy(object);
  } else if (const GobjContainer* diagram = SymDiagram(symbol); diagram && diagram->model) {
    ModelRemoveOwnObject(*diagram->model, object);
  }
}

void SymDeleteWithObject(SymObject& symbol) {
  // The object is dealt with first, since ObjDeleteBySymbol still reads the symbol's synonyms and
  // diagram.
  if (symbol.object) ObjDeleteBySymbol(*symbol.object.Get(), symbol);
  SymDefaultDestroy(symbol);
}

void ObjDeleteSymbols(DictObject& object) {
  for (Handle<SymObject> symbol : SymbolHandles(object)) {
    if (symbol) DeleteSymbol(object, *symbol.Get());
  }
}

void ObjDeleteSymbolsIn(DictObject& object, const ModelRecord& model) {
  for (Handle<SymObject> symbol : SymbolHandles(object)) {
    if (symbol && SymDiagram(*symbol.Get()) == model.diagram.Get()) {
      DeleteSymbol(object, *symbol.Get());
    }
  }
}

namespace {

// Where its window fits symbols to what they show.
void FitIfCut(SymObject& symbol) {
  // Cleared before the checks, so a request is used up even where nothing can be fitted.
  symbol.fit_when_restored = false;
  const GobjContainer* diagram = SymDiagram(symbol);
  if (!diagram || !diagram->context || !diagram->editor || !diagram->editor->options.auto_adjust) {
    return;
  }
  SymAutoSizeIfCut(*diagram->context, symbol);
}

bool IsListedByViews(const DictObject& object) {
  return object.Class() == ObjClass::kTable || object.Class() == ObjClass::kReference;
}

enum class Fit { kNo, kIfCut };

// A view's symbol shows the tables of its list that are not deleted, so it is painted again with
// them. It keeps its size, which undo would not give back exactly: the final deletion fits it. Undo
// fits it only where it no longer holds what it shows, as after a fit while the table was away.
void RepaintViewsListing(const DictObject& object, Fit fit) {
  // Most models have no view, and a deletion of all passes here for each table.
  if (ModelCountOfClass(object.Model(), ObjClass::kView, 1) == 0) return;
  for (const DictView* view : ViewsOf(object.Model())) {
    // Contains is also true for an object flagged deleted, which is how the views are still found
    // after ObjHideDeleted has set the flag.
    if (!view->objects.Contains(object)) continue;
    for (SymObject* symbol : SymbolsOf(*view)) {
      const GobjContainer* diagram = SymDiagram(*symbol);
      if (!diagram || !diagram->context) continue;
      if (fit == Fit::kIfCut) FitIfCut(*symbol);
      SymInvalidate(diagram->context, *symbol);
    }
  }
}

}  // namespace

bool ObjHideDeleted(DictObject& object) {
  // The flag is set before the links are followed, so links that refer to each other end the
  // recursion here with false.
  if (object.IsDeleted()) return false;
  // kHidden marks a deletion that ObjUnhideDeleted can take back; an object with kDeleted alone is
  // refused there.
  object.flags.Set({ObjFlag::kDeleted, ObjFlag::kHidden});
  ModelNoteChange(object);
  for (SymObject* symbol : SymbolsOf(object)) RemoveUndoably(*symbol);
  // Links that refer to the object go with it, and through the same call the links on those links.
  for (DictLink* link : object.referrers) ObjHideDeleted(*link);
  if (auto* reference = ObjCast<DictReference>(&object)) {
    g_physical_hooks.hide_foreign_columns(*reference, true);
  }
  if (IsListedByViews(object)) RepaintViewsListing(object, Fit::kNo);
  return true;
}

bool ObjUnhideDeleted(DictObject& object) {
  if (!object.flags.Has(ObjFlag::kHidden)) return false;
  object.flags.Clear({ObjFlag::kDeleted, ObjFlag::kHidden});
  ModelNoteChange(object);
  const PtrList<SymObject> symbols = SymbolsOf(object);
  for (SymObject* symbol : symbols) SymRestore(*symbol);
  for (DictLink* link : object.referrers) ObjUnhideDeleted(*link);
  if (auto* reference = ObjCast<DictReference>(&object)) {
    g_physical_hooks.hide_foreign_columns(*reference, false);
  }
  if (IsListedByViews(object)) RepaintViewsListing(object, Fit::kIfCut);
  // Its symbols come back at the size that they had; what they show may have grown meanwhile,
  // by a display switch that fitted the others. Its columns are back by now.
  for (SymObject* symbol : symbols) {
    if (symbol->fit_when_restored) FitIfCut(*symbol);
  }
  return true;
}

namespace {

void RedrawOwnSymbols(const DictObject& object) {
  for (SymObject* symbol : SymbolsOf(object)) {
    const GobjContainer* diagram = SymDiagram(*symbol);
    if (!diagram || !diagram->context) continue;
    if (diagram->editor && diagram->editor->options.auto_adjust) {
      // The symbol is sized before it is invalidated, so that the repaint goes by its new size.
      SymAutoSize(*diagram->context, *symbol);
      SynonymAutoSizeOthers(*diagram->context, *symbol);
    }
    SymInvalidate(diagram->context, *symbol);
    SynonymInvalidateAll(diagram->context, *symbol);
  }
}

}  // namespace

void ObjRedrawSymbols(const DictObject& object) {
  if (object.IsDeleted()) return;
  RedrawOwnSymbols(object);
  // A view shows the columns of its tables.
  if (object.Class() != ObjClass::kTable) return;
  for (const DictView* view : ViewsOf(object.Model())) {
    if (!view->IsDeleted() && view->objects.Contains(object)) RedrawOwnSymbols(*view);
  }
}

// Counterpart of ObjEraseSymbolIn: a hidden symbol is shown again, one in sight is only repainted,
// and its synonyms are redrawn after it.
void ObjRedrawSymbolIn(const DictObject& object, const ModelRecord& model) {
  SymObject* symbol = ObjFindSymbol(object, model);
  if (!symbol) return;
  DrawContext* context = SymViewContext(*symbol);
  if (symbol->Hidden()) {
    SymShow(context, *symbol);
  } else {
    SymInvalidate(context, *symbol);
  }
  SynonymRedrawAll(context, *symbol);
}

void ObjEraseSymbolIn(const DictObject& object, const ModelRecord& model) {
  SymObject* symbol = ObjFindSymbol(object, model);
  if (!symbol) return;
  SymHide(SymViewContext(*symbol), *symbol);
  SynonymHideOthers(SymViewContext(*symbol), *symbol);
}
