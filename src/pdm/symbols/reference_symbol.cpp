// The symbol of a reference: a link from the parent's symbol to the child's, with an arrow and a
// label.
#include "diagram/container.h"
#include "diagram/shapes.h"
#include "foundation/id_map.h"
#include "foundation/text.h"
#include "model/journal.h"
#include "model/object_symbols.h"
#include "model/physical_copy.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/symbols.h"

namespace {

DictReference* ReferenceOf(const SymObject& symbol) {
  return ObjCast<DictReference>(symbol.object.Get());
}

// Leaves alone what is right already: a change would mark the diagram.
void SetDecor(LinkObject& link, RoutePlace place, std::optional<DecorKind> kind) {
  if (LinkDecorKind(link, place) == kind) return;
  const SymRedraw redraw(SymViewContext(link), link);
  LinkSetDecor(link, place, kind);
}

void SetArrow(LinkObject& link, const DictReference& reference) {
  const bool relational = PdmDisplayOf(reference.Model()).relational;
  SetDecor(link, RoutePlace::kStart, relational ? std::optional(DecorKind::kArrow) : std::nullopt);
  SetDecor(link, RoutePlace::kEnd,
           relational ? std::nullopt : std::optional(DecorKind::kNotchedArrow));
}

// True when it was not up to date.
bool SetLabel(LinkObject& link, const DictReference& reference) {
  const std::string text = PdmRefLabelText(reference);
  const Font font = PdmDisplayOf(reference.Model()).reference_font;
  const TextSymbol* label = link.At(RoutePlace::kMiddle).label.get();
  if (label ? label->text == text && label->font == font : text.empty()) return false;
  const SymRedraw redraw(SymViewContext(link), link);
  DrawContext measuring = PdmSymMeasuringContext();
  LinkSetNameLabel(&measuring, link, text, font);
  return true;
}

bool RefreshLabel(LinkObject& link) {
  const DictReference* reference = ReferenceOf(link);
  return reference && SetLabel(link, *reference);
}

bool PdmSymReferenceUpdate(DrawContext*, LinkObject& link) { return RefreshLabel(link); }

PtrList<LinkObject> ReferenceSymbolsOf(const ModelRecord& model) {
  PtrList<LinkObject> links;
  if (!model.diagram) return links;
  for (const GobjContainer* diagram : GobjTree(*model.diagram.Get())) {
    for (SymObject* symbol : GobjGroupOfClass(*diagram, kReferenceSymbolClass)) {
      links.push_back(SymAs<LinkObject>(symbol));
    }
  }
  return links;
}

// The copy joins the tables of the symbols that its link will join.
DictReference& CopyBetween(DictReference& reference, const SymObject& parent,
                           const SymObject& child) {
  const IdMapScope id_maps;
  if (parent.object) IdMapAdd1(reference.Parent().id, *parent.object.Get());
  if (child.object) IdMapAdd1(reference.Child().id, *child.object.Get());
  return DictCopyReference(reference);
}

std::unique_ptr<SymObject> PdmSymDuplicateReference(const LinkObject& link,
                                                    const SymCopyRequest& request) {
  DictReference* reference = ReferenceOf(link);
  if (!reference) return nullptr;
  if (request.with_object == WithObject::kYes) {
    reference = &CopyBetween(*reference, *request.from, *request.to);
  }
  auto copy = PdmNewReferenceSymbol(*reference, *request.from, *request.to, link.points);
  GobjPolyCopyLook(*copy, link);
  ObjAttachSymbol(*reference, *copy, &request.diagram);
  return copy;
}

void PdmSymReferenceUndoDiscard(SymObject& symbol, UndoKind kind) {
  if (const DictReference* reference = ReferenceOf(symbol)) {
    const ModelRecord* shown_in = SymDiagram(symbol)->model;
    if (kind == UndoKind::kDeleteWithObjects) RedoLogDeleteRefr(*reference);
    if (shown_in && kind == UndoKind::kDeleteSymbols) RedoLogDetachRefr(*shown_in, *reference);
  }
  SymDefaultUndoDiscard(symbol, kind);
}

}  // namespace

void PdmSymRegisterReference() {
  SymClass reference = SymInitClass(kReferenceSymbolClass, "Reference");
  SymCopyClassMethods(reference, SymClassId::kLink);
  reference.back_color = reference.pen_color;
  reference.transformable = true;
  reference.copyable = true;
  reference.methods.destroy = SymDeleteWithObject;
  reference.methods.update_from_object = kSlot<PdmSymReferenceUpdate>;
  reference.methods.duplicate = kSlot<PdmSymDuplicateReference>;
  reference.methods.undo_discard = PdmSymReferenceUndoDiscard;
  SymRegisterClass(std::move(reference));
}

std::unique_ptr<LinkObject> PdmNewReferenceSymbol(const DictReference& reference, SymObject& parent,
                                                  SymObject& child, std::vector<GeoPoint> points) {
  auto link = SymCreateLink(kReferenceSymbolClass, parent, child, std::move(points));
  link->kind.Set({SymKind::kStartRelinkable, SymKind::kEndRelinkable});
  if (&parent == &child && link->points.size() == 2) {
    link->routing = Routing::kRounded;
    LinkReroute(*link);
  }
  SetArrow(*link, reference);
  SetLabel(*link, reference);
  return link;
}

std::string PdmRefLabelText(const DictReference& reference) {
  const PdmDisplay& display = PdmDisplayOf(reference.Model());
  if (display.reference_name) return PdmShownText(display, reference);
  if (!display.reference_join) return "";
  std::vector<std::string> lines;
  for (const DictJoin* join : JoinsOf(reference)) {
    lines.push_back(PdmShownText(display, join->ParentColumn()) + " = " +
                    PdmShownText(display, join->ChildColumn()));
  }
  return StrJoin(lines, kCrLf);
}

void PdmSymRefreshReference(LinkObject& symbol) {
  const DictReference* reference = ReferenceOf(symbol);
  if (!reference) return;
  SetArrow(symbol, *reference);
  SetLabel(symbol, *reference);
}

void PdmRefRefreshObjectSymbols(const DictReference& reference) {
  for (SymObject* symbol : SymbolsOf(reference)) PdmSymRefreshReference(*SymAs<LinkObject>(symbol));
}

void PdmRefRefreshSymbolsAll(const ModelRecord& model) {
  for (LinkObject* link : ReferenceSymbolsOf(model)) PdmSymRefreshReference(*link);
}

void PdmRefRefreshLabels(const ModelRecord& model) {
  for (LinkObject* link : ReferenceSymbolsOf(model)) RefreshLabel(*link);
}
