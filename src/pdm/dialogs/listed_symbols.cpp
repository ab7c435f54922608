#include "pdm/dialogs/listed_symbols.h"

#include "diagram/symbol.h"
#include "model/object_symbols.h"
#include "pdm/symbols/symbols.h"

namespace {

// Each new symbol lies this far to the right of the last one, and below it.
constexpr int kCascadeStep = 1000;

}  // namespace

void ListedSymbols::Display(ModelRecord& model, DictObject& object, bool displayed) {
  if (!displayed) {
    ObjEraseSymbolIn(object, model);
  } else if (ObjFindSymbol(object, model)) {
    ObjRedrawSymbolIn(object, model);
  } else {
    Add(model, object);
  }
  ObjRedrawSymbols(object);
}

void ListedSymbols::Add(ModelRecord& model, DictObject& object) {
  const SymObject* symbol = PdmAddSymbol(model, object, next_place_);
  if (!symbol) return;
  const GeoPoint place = next_place_.value_or(GeoRectCenter(symbol->rect));
  next_place_ = GeoPoint{place.x + kCascadeStep, place.y - kCascadeStep};
}
