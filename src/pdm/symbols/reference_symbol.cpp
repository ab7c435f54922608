// The symbol of a reference: a link from the parent's symbol to the child's, with an arrow and a
// label.
#include <algorithm>

#include "diagram/container.h"
#include "diagram/shapes.h"
#include "foundation/id_map.h"
#include "foundation/text.h"
#include "model/journal.h"
#include "model/model.h"
#include "model/object_symbols.h"
#include "model/physical_copy.h"
#include "pdm/symbols/box.h"
#include "pdm/symbols/symbols.h"

namespace {

// Null when the link has no reference behind it; the callers here test for that before they use
// the result.
DictReference* ReferenceOf(const SymObject& symbol) {
  return ObjCast<DictReference>(symbol.object.Get());
}

// Leaves alone what is right already: a change would mark the diagram.
void SetDecor(LinkObject& link, RoutePlace place, std::optional<DecorKind> kind) {
  // Two empty optionals compare equal too, so an end that is bare and should stay bare returns
  // here.
  if (LinkDecorKind(link, place) == kind) return;
  // Made before the decor changes and kept to the end of the function, so that the guard spans the
  // whole change.
  const SymRedraw redraw(SymViewContext(link), link);
  LinkSetDecor(link, place, kind);
}

// Sets both ends each time, one to a decor and the other to none, so that a switch of the
// `relational` setting also removes the old arrow. When it is on, kArrow stands at the start,
// which is the parent; when it is off, kNotchedArrow stands at the end, which is the child.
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
  // With a label, both text and font must match. Without one, the link is up to date only if there
  // is nothing to write. So a link without a label and the text "" returns false, while a label
  // with the right text in a former font is made again.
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

// The context passed in goes unused, since SetLabel makes its own for measuring. The result says
// whether the label changed; the arrow is not renewed here.
bool PdmSymReferenceUpdate(DrawContext*, LinkObject& link) { return RefreshLabel(link); }

// What the labels of a root model's references were last made with. When it changes, every label
// is made again.
struct LabelLook {
  // Compares every field, so a setting added below takes part in the test for a changed look once
  // LookOf fills it.
  bool operator==(const LabelLook&) const = default;

  bool names = false;
  bool reference_name = false;
  bool reference_join = false;
  Font font;
};

// Filled by position: the order must be that of the members of LabelLook. The first three are all
// bools, so two of them swapped would still compile.
LabelLook LookOf(const PdmDisplay& display) {
  return {display.names, display.reference_name, display.reference_join, display.reference_font};
}

// The references whose labels may show the change of the object: its own, those of a join, and
// those that join a pair or a column.
void AddReferencesShowing(const DictObject& object, std::vector<const DictObject*>& references) {
  // A join is found among the referrers of its pair, and its first end is the reference. The same
  // reference can be pushed more than once, as when two of its pairs have changed;
  // PdmRefRefreshLabels drops the repeats.
  const auto add_joins_of = [&references](const DictObject& pair) {
    for (const DictLink* link : pair.referrers) {
      if (link->Class() == ObjClass::kJoin) references.push_back(link->First());
    }
  };
  switch (object.Class()) {
    case ObjClass::kReference:
      references.push_back(&object);
      break;
    case ObjClass::kJoin:
      references.push_back(object.AsLink()->First());
      break;
    case ObjClass::kColumnPair:
      add_joins_of(object);
      break;
    // Two steps back: from the column to the pairs that refer to it, then from each pair to its
    // joins.
    case ObjClass::kColumn:
      for (const DictLink* link : object.referrers) {
        if (link->Class() == ObjClass::kColumnPair) add_joins_of(*link);
      }
      break;
    default:
      break;
  }
}

// Empty for a model without a diagram. The links are gathered first, so callers change labels only
// after the walk over the containers has ended.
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
  // Must be alive while DictCopyReference runs, as the two entries below are meant for that copy
  // alone. For a reference from A to B pasted between symbols of C and D, they map A to C and B to
  // D. An end whose symbol has no object gets no entry.
  const IdMapScope id_maps;
  if (parent.object) IdMapAdd1(reference.Parent().id, *parent.object.Get());
  if (child.object) IdMapAdd1(reference.Child().id, *child.object.Get());
  return DictCopyReference(reference);
}

// Without its object, the new symbol shows the same reference as the old one. With it, `reference`
// is switched to the copy before the symbol is made, so that arrow, label and binding all belong
// to the copy. The request must name both end symbols, and the old points are passed on to keep
// the route.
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

// Writes the redo entry first, while the symbol can still be asked for its object and diagram; the
// default discard comes last and runs for every kind, with or without a reference. A detach is
// logged only if the diagram belongs to a model, since the entry names that model.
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
  // Has to come before the methods set below, or the link's own would replace them.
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
  // A table that references itself has the same symbol at both ends, so a line between centres
  // would have no length. It gets a rounded route instead. A route with more points, from a file
  // or a copied link, is kept. The test reads the link's points because the parameter has been
  // moved from.
  if (&parent == &child && link->points.size() == 2) {
    link->routing = Routing::kRounded;
    LinkReroute(*link);
  }
  // These take the reference as an argument because the link is not bound to it yet: ReferenceOf
  // would find nothing.
  SetArrow(*link, reference);
  SetLabel(*link, reference);
  return link;
}

// The name wins when both settings are on. Otherwise two joins give "id = cust_id" and "no =
// cust_no" on two lines; the break is put before each line but the first, so none trails.
std::string PdmRefLabelText(const DictReference& reference) {
  const PdmDisplay& display = PdmDisplayOf(reference.Model());
  if (display.reference_name) return PdmShownText(display, reference);
  if (!display.reference_join) return "";
  // A line for each join, written where the label's text goes.
  std::string text;
  for (const DictJoin* join : JoinsOf(reference)) {
    if (!text.empty()) text += kCrLf;
    text += PdmShownText(display, join->ParentColumn());
    text += " = ";
    text += PdmShownText(display, join->ChildColumn());
  }
  return text;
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

// Works from the root model, so a call for any sub-model covers the whole family. The changes are
// taken once, for all diagrams, so whatever is taken here must also be dealt with in this call.
void PdmRefRefreshLabels(const ModelRecord& model) {
  const ModelRecord& root = ModelGetRoot(model);
  const ModelChanges changes = ModelTakeChanges(root);
  const LabelLook look = LookOf(PdmDisplayOf(root));
  LabelLook& made_with = ModelAttachment<LabelLook>(root);
  // The new look is stored before the labels are made again. SetLabel still passes over those that
  // are right already, so a full round repaints only what differs.
  if (changes.all || look != made_with) {
    made_with = look;
    for (LinkObject* link : ReferenceSymbolsOf(root)) RefreshLabel(*link);
    for (const ModelRecord* sub_model : root.sub_models) {
      for (LinkObject* link : ReferenceSymbolsOf(*sub_model)) RefreshLabel(*link);
    }
    return;
  }
  std::vector<const DictObject*> references;
  // A handle whose object is gone is passed over.
  for (const Handle<DictObject> object : changes.objects) {
    if (object) AddReferencesShowing(*object.Get(), references);
  }
  // `unique` drops only neighbours that are equal, hence the sort: {b, a, b} becomes {a, b, b} and
  // then {a, b}. The order itself does not matter.
  std::ranges::sort(references);
  const auto [end, last] = std::ranges::unique(references);
  references.erase(end, last);
  for (const DictObject* reference : references) {
    // The first end of a join is pushed without a test, so it may be null.
    if (!reference) continue;
    for (SymObject* symbol : SymbolsOf(*reference)) {
      // The class is tested before the cast below, and deleted symbols keep the label they have.
      if (symbol->class_id == kReferenceSymbolClass && !symbol->Deleted()) {
        RefreshLabel(*SymAs<LinkObject>(symbol));
      }
    }
  }
}
