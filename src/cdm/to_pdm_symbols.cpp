/*
 * Draws generated tables and references where the conceptual symbols stand. The table methods
 * create the symbols, and AddTable records in made_ which conceptual symbol each one came from.
 * The reference methods take the conceptual line, work out which end is the parent's and get the
 * table symbols for both ends from TableSymbol. Tables must therefore be drawn before their
 * references, as AddReference draws nothing when an end has no symbol. A missing diagram, line or
 * end is no error: the object simply stays undrawn.
 */
#include "cdm/to_pdm_symbols.h"

#include <algorithm>

#include "cdm/objects.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "diagram/group.h"
#include "diagram/links/link.h"
#include "diagram/synonyms.h"
#include "model/object_symbols.h"
#include "pdm/symbols/symbols.h"

namespace {

bool Live(const SymObject* symbol) { return symbol && !symbol->Deleted(); }

// The object's symbol in the diagram of that model, then the further symbols of its chain.
std::vector<const SymObject*> SymbolsIn(const DictObject& object, const ModelRecord& model) {
  // A deleted symbol is left out, but the walk goes on to those behind it in the chain.
  std::vector<const SymObject*> symbols;
  const SymObject* first = ObjFindSymbol(object, model);
  for (const SymObject* symbol = first; symbol; symbol = symbol->synonym_next.Get()) {
    if (Live(symbol)) symbols.push_back(symbol);
  }
  return symbols;
}

// Null when the object is not drawn in that model, its symbol is deleted or the symbol is no line.
const LinkObject* LineOf(const DictObject& object, const ModelRecord& model) {
  const SymObject* symbol = ObjFindSymbol(object, model);
  return Live(symbol) ? SymAs<LinkObject>(symbol) : nullptr;
}

// The shadow is set or cleared to match the source in either case; the colours are taken only on
// request.
void TakeLook(SymObject& symbol, const SymObject& source, bool with_colours) {
  if (SymHasShadow(source)) {
    SymSetShadow(nullptr, symbol);
  } else {
    SymClearShadow(nullptr, symbol);
  }
  if (!with_colours) return;
  symbol.pen = source.pen;
  symbol.brush = source.brush;
  symbol.text_color = source.text_color;
}

}  // namespace

// Without `first` the symbol is a new one centred on the source, otherwise a synonym of `first`.
// Without `rect` it keeps the size it was created with. The diagram takes ownership, so the result
// is only borrowed; it is null when no symbol could be created.
SymObject* PdmDrawing::AddTable(DictTable& table, const SymObject& source, SymObject* first,
                                std::optional<GeoRect> rect) {
  GobjContainer& diagram = *pdm_.diagram.Get();
  const GeoRect bounds = GeoRectNormalize(source.rect);
  std::unique_ptr<SymObject> created = first ? SynonymCreate(diagram, *first, bounds)
                                             : PdmNewTableSymbol(diagram, GeoRectCenter(bounds));
  if (!created) return nullptr;
  if (rect) created->rect = GeoRectNormalize(*rect);
  SymObject& symbol = GobjGroupAddMember(diagram, std::move(created));
  ObjAttachSymbol(table, symbol, &diagram);
  if (source.Hidden()) SymHide(nullptr, symbol);
  // Lets a reference whose conceptual line ends at this very symbol find the matching table
  // symbol.
  made_[&source] = &symbol;
  return &symbol;
}

void PdmDrawing::EntityTable(DictTable& table, const DictObject& entity) {
  if (!pdm_.diagram) return;
  SymObject* first = nullptr;
  for (const SymObject* shown : SymbolsIn(entity, cdm_)) {
    SymObject* symbol = AddTable(table, *shown, first, shown->rect);
    if (!symbol) return;
    TakeLook(*symbol, *shown, /*with_colours=*/true);
    // Without synonyms, the first live symbol is the only one drawn.
    if (!synonyms_) return;
    if (!first) first = symbol;
  }
}

void PdmDrawing::AssociationTable(DictTable& table, const CdmAssociation& association) {
  if (!pdm_.diagram) return;
  SymObject* first = nullptr;
  for (const SymObject* shown : SymbolsIn(association, cdm_)) {
    // The main one of the table's own size, further ones on their synonyms.
    SymObject* symbol =
        AddTable(table, *shown, first, first ? std::optional(shown->rect) : std::nullopt);
    if (!symbol) return;
    // The main symbol keeps the colours of a table; only the synonyms take those of the
    // association.
    TakeLook(*symbol, *shown, /*with_colours=*/first != nullptr);
    if (!synonyms_) return;
    if (!first) first = symbol;
  }
}

// A relationship has a line but no box of its own, so its table goes to the middle of that line.
void PdmDrawing::RelationshipTable(DictTable& table, const CdmRelationship& relationship) {
  const LinkObject* line = LineOf(relationship, cdm_);
  if (!pdm_.diagram || !line || line->points.empty() || !Live(line->from.Get()) ||
      !Live(line->to.Get())) {
    return;
  }
  const std::vector<GeoPoint>& points = line->points;
  const size_t half = points.size() / 2;
  // Five points give the third, points[2]. Four give the midpoint between points[1] and points[2],
  // and a straight line of two gives its own middle.
  const GeoPoint middle =
      points.size() % 2 == 1 ? points[half] : GeoMidpoint(points[half - 1], points[half]);
  GobjContainer& diagram = *pdm_.diagram.Get();
  std::unique_ptr<SymObject> created = PdmNewTableSymbol(diagram, middle);
  if (!created) return;
  SymObject& symbol = GobjGroupAddMember(diagram, std::move(created));
  ObjAttachSymbol(table, symbol, &diagram);
  if (line->Hidden()) SymHide(nullptr, symbol);
}

// With synonyms, a line that ended at one particular copy of an entity ends at the matching copy
// of the table. Otherwise, and for a source symbol that is not recorded, the symbol that
// ObjFindSymbol gives for the table is used.
SymObject* PdmDrawing::TableSymbol(const SymObject& source, const DictTable& table) const {
  if (synonyms_) {
    const auto found = made_.find(&source);
    if (found != made_.end()) return found->second;
  }
  return ObjFindSymbol(table, pdm_);
}

void PdmDrawing::AddReference(DictReference& reference, SymObject* parent, SymObject* child,
                              std::vector<GeoPoint> points) {
  if (!parent || !child || !pdm_.diagram) return;
  GobjContainer& diagram = *pdm_.diagram.Get();
  LinkObject& line = GobjGroupAddLink(
      diagram, PdmNewReferenceSymbol(reference, *parent, *child, std::move(points)));
  ObjAttachSymbol(reference, line, &diagram);
  // A visible line to a hidden table would seem to lead nowhere.
  if (parent->Hidden() || child->Hidden()) SymHide(nullptr, line);
}

void PdmDrawing::AlongLink(DictReference& reference, const CdmLink& link) {
  const LinkObject* line = LineOf(link, cdm_);
  const CdmAssociation* association = link.Association();
  if (!line || !association || !Live(line->from.Get()) || !Live(line->to.Get())) return;
  // The line may have been drawn from either end, so the object at its start decides which end is
  // the entity's. The entity's table is the parent of the reference, the association's table the
  // child.
  const bool from_entity = line->from->object.Get() == link.Entity();
  const SymObject& entity_end = *(from_entity ? line->from : line->to).Get();
  const SymObject& association_end = *(from_entity ? line->to : line->from).Get();
  AddReference(reference, TableSymbol(entity_end, reference.Parent()),
               TableSymbol(association_end, reference.Child()),
               LinkPathToCentre(*line, entity_end, association_end));
}

void PdmDrawing::ThroughAssociation(DictReference& reference, const CdmAssociation& association,
                                    const CdmLink& parent_side, const CdmLink& child_side) {
  const SymObject* shown = ObjFindSymbol(association, cdm_);
  const LinkObject* parent_line = LineOf(parent_side, cdm_);
  const LinkObject* child_line = LineOf(child_side, cdm_);
  if (!Live(shown) || !parent_line || !child_line) return;
  const SymObject* parent_end = LinkOtherEnd(*parent_line, *shown);
  const SymObject* child_end = LinkOtherEnd(*child_line, *shown);
  if (!Live(parent_end) || !Live(child_end)) return;
  // The lines of the two links become one path that passes the place of the association, which has
  // no table symbol of its own in this case.
  AddReference(reference, TableSymbol(*parent_end, reference.Parent()),
               TableSymbol(*child_end, reference.Child()),
               LinkJoinPaths(*parent_line, *child_line, *parent_end, *child_end, *shown));
}

void PdmDrawing::AlongRelationship(DictReference& reference, const CdmRelationship& relationship) {
  const LinkObject* line = LineOf(relationship, cdm_);
  if (!line || !Live(line->from.Get()) || !Live(line->to.Get())) return;
  // The reference runs from its parent, which may be at either end of the line.
  const auto* from_entity = ObjCast<CdmEntity>(line->from->object.Get());
  // In a one to one, the two references have opposite parents: one follows the line as drawn, the
  // other runs it backwards. When both ends are the same entity, this is true for either
  // reference.
  const bool forward = from_entity && from_entity->paired.Get() == &reference.Parent();
  const SymObject& parent_end = *(forward ? line->from : line->to).Get();
  const SymObject& child_end = *(forward ? line->to : line->from).Get();
  // A copy, so that reversing it leaves the conceptual line as it is: p0, p1, p2 become p2, p1,
  // p0.
  std::vector<GeoPoint> points = line->points;
  if (!forward) std::ranges::reverse(points);
  AddReference(reference, TableSymbol(parent_end, reference.Parent()),
               TableSymbol(child_end, reference.Child()), std::move(points));
}

void PdmDrawing::AlongInheritance(DictReference& reference, const CdmInheritance& inheritance,
                                  const CdmInheritanceLink& link) {
  const SymObject* shown = ObjFindSymbol(inheritance, cdm_);
  const CdmInheritanceRoot* root = inheritance.Root();
  const LinkObject* root_line = root ? LineOf(*root, cdm_) : nullptr;
  const LinkObject* child_line = LineOf(link, cdm_);
  if (!Live(shown) || !root_line || !child_line) return;
  const SymObject* parent_end = LinkOtherEnd(*root_line, *shown);
  const SymObject* child_end = LinkOtherEnd(*child_line, *shown);
  if (!Live(parent_end) || !Live(child_end)) return;
  SymObject* parent = TableSymbol(*parent_end, reference.Parent());
  SymObject* child = TableSymbol(*child_end, reference.Child());
  // Through the inheritance's place, the references of several children would share the line
  // from the parent: each of those runs its own way.
  const auto drawn = [&](const CdmInheritanceLink* other) {
    return LineOf(*other, cdm_) != nullptr;
  };
  // Counts only the children drawn in this model. A single drawn child still gets the path through
  // the inheritance's place, even if the inheritance has others that are not shown.
  if (parent && child && std::ranges::count_if(CdmChildLinksOf(inheritance), drawn) > 1) {
    // Just two points, the centres of the tables, which gives each child a line of its own.
    AddReference(reference, parent, child, {SymCenter(*parent), SymCenter(*child)});
    return;
  }
  AddReference(reference, parent, child,
               LinkJoinPaths(*root_line, *child_line, *parent_end, *child_end, *shown));
}
