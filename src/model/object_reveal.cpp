// Leads the user to an object in its window.
#include "diagram/container.h"
#include "diagram/editor/editor.h"
#include "diagram/synonyms.h"
#include "model/object_symbols.h"

// False when the object has no symbol in the model or the diagram has no editor. The symbol and
// its synonyms are selected before the bounds are taken, so that these enclose them all; Ctrl
// zooms instead of centring.
bool ObjRefreshSymbolIn(const DictObject& object, const ModelRecord& model) {
  SymObject* symbol = ObjFindSymbol(object, model);
  if (!symbol || !model.diagram || !model.diagram->editor) return false;
  GedData& editor = *model.diagram->editor;
  GedDeselectAll(editor);
  SymSelect(model.diagram->context, *symbol);
  SynonymSelectOthers(model.diagram->context, *symbol);

  const GeoRect bounds = GobjSelectionBounds(*model.diagram.Get()).value_or(SymGetRect(*symbol));
  if (WndKeyCtrlDown()) {
    ViewZoomToRect(*editor.view, bounds);
  } else {
    ViewCenterOn(*editor.view, GeoRectCenter(bounds));
  }
  return true;
}
