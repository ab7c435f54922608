/*
 * Makes the symbols of tables, views and references and registers their classes. The registration
 * also fills two sets of global hooks, through which model files and editing rules reach the
 * functions here. The PdmNew functions only return a symbol, while the PdmAdd functions also put
 * it in the model's diagram, attach it to its object and invalidate it, in that order. A reference
 * can be added only after both of its tables have symbols in the model.
 */
#include "pdm/symbols/symbols.h"

#include "diagram/editor/editor.h"
#include "model/object_symbols.h"
#include "model/physical.h"
#include "pdm/rules/rules.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/placement.h"

namespace {

std::unique_ptr<SymObject> NewBox(SymClassId id, const GobjContainer& diagram, GeoPoint at) {
  // Starts as an empty rectangle at the point, then takes the default size of its class around it.
  auto box = std::make_unique<SymObject>(id, GeoRectFromCorners(at, at));
  GeoRectSetWidth(box->rect, box->sym_class.default_width);
  GeoRectSetHeight(box->rect, box->sym_class.default_height);
  box->rect = GeoRectNormalize(box->rect);
  if (diagram.editor && diagram.editor->options.shadow) SymSetShadow(nullptr, *box);
  return box;
}

std::unique_ptr<SymObject> BoxFromFile(const DictObject&, const SymbolRequest& request) {
  return std::make_unique<SymObject>(request.class_id, request.rect);
}

std::unique_ptr<SymObject> ReferenceFromFile(const DictReference& reference,
                                             const SymbolRequest& request) {
  return PdmNewReferenceSymbol(reference, *request.from, *request.to, request.points);
}

void FillHooks() {
  g_model_file_hooks.new_table_symbol = BoxFromFile;
  g_model_file_hooks.new_view_symbol = BoxFromFile;
  g_model_file_hooks.new_reference_symbol = ReferenceFromFile;
  g_model_file_hooks.place_missing_symbols = [](ModelRecord& model) {
    PdmPlaceMissingSymbols(model);
  };
  g_pdm_symbol_hooks.add_reference_symbol = [](DictReference& reference) {
    PdmAddReferenceSymbol(reference.Model(), reference);
  };
  g_pdm_symbol_hooks.place_references = [](ModelRecord& sub_model) {
    PdmPlaceMissingSymbols(sub_model, Place::kReferences);
  };
}

}  // namespace

void PdmSymRegisterClasses() {
  PdmSymRegisterTable();
  PdmSymRegisterReference();
  PdmSymRegisterView();
  FillHooks();
}

std::unique_ptr<SymObject> PdmNewTableSymbol(const GobjContainer& diagram, GeoPoint at) {
  return NewBox(kTableSymbolClass, diagram, at);
}

std::unique_ptr<SymObject> PdmNewViewSymbol(const GobjContainer& diagram, GeoPoint at) {
  return NewBox(kViewSymbolClass, diagram, at);
}

SymObject* PdmAddSymbol(ModelRecord& model, DictObject& object, std::optional<GeoPoint> at) {
  GobjContainer* diagram = model.diagram.Get();
  if (!diagram) return nullptr;
  // The middle of what the window shows, or the origin when the diagram has no context.
  if (!at) at = diagram->context ? GeoRectCenter(diagram->context->visible) : GeoPoint{};
  const auto create = ObjCast<DictView>(&object) ? PdmNewViewSymbol : PdmNewTableSymbol;
  SymObject& symbol = GobjGroupAddMember(*diagram, create(*diagram, *at));
  ObjAttachSymbol(object, symbol, diagram);
  // Fitting comes after attaching, because the size is measured from the texts of the symbol's
  // object.
  DrawContext measuring = PdmSymMeasuringContext();
  SymAutoSize(measuring, symbol);
  SymInvalidate(diagram->context, symbol);
  return &symbol;
}

LinkObject* PdmAddReferenceSymbol(ModelRecord& model, DictReference& reference) {
  GobjContainer* diagram = model.diagram.Get();
  SymObject* parent = ObjFindSymbol(reference.Parent(), model);
  SymObject* child = ObjFindSymbol(reference.Child(), model);
  if (!diagram || !parent || !child) return nullptr;
  LinkObject& link = GobjGroupAddLink(*diagram, PdmNewReferenceSymbol(reference, *parent, *child));
  ObjAttachSymbol(reference, link, diagram);
  if (parent->Hidden() || child->Hidden()) SymHide(nullptr, link);
  // A table's reference to itself keeps the rounded route that PdmNewReferenceSymbol gave it.
  // Without an editor there is no line style to take, and the route stays as made.
  if (parent != child && diagram->editor) {
    link.routing = diagram->editor->options.line_style;
    LinkReroute(link);
  }
  SymInvalidate(diagram->context, link);
  return &link;
}
