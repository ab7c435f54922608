/*
 * Draws the symbols that the objects of a conceptual model lack in its diagram, and converts a
 * model between associations and relationships. Placement puts boxes before lines, because a line
 * can only be made between two symbols that exist; new boxes fill rows and are then moved together
 * if the diagram already held something. A conversion makes the new object, gives it a symbol
 * wherever the old one had one, and only then destroys the old object, whose name, rules and
 * symbols are read until the end.
 */
#include "cdm/placement.h"

#include <algorithm>

#include "cdm/objects.h"
#include "cdm/symbols.h"
#include "diagram/builtin.h"
#include "diagram/container.h"
#include "model/file/graph_file.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "pdm/symbols/box.h"

namespace {

// The y axis points up: rows begin at the top and go down by subtracting.
constexpr int32_t kRowStart = -30000;
constexpr int32_t kRowEnd = 30000;
constexpr int32_t kFirstRowTop = 16000;
constexpr int32_t kGap = 2000;
constexpr int32_t kBlockGap = 4000;
constexpr GeoSize kBoxPlace{10000, 8000};
constexpr GeoSize kAssociationPlace{10000, 5000};

// Fills rows from the top left; a row ends with the first symbol that passes its right limit.
class Rows {
 public:
  // Only proposes a place, to give the creator a centre; nothing advances until Put knows the
  // symbol's real size.
  GeoRect Next(GeoSize place) const { return {x_, y_ - place.height, x_ + place.width, y_}; }

  void Put(SymObject& symbol) {
    const GeoRect bounds = SymGetRect(symbol);
    // Brings the symbol's top left corner to the current position, whatever size it came out.
    SymMove(nullptr, symbol, x_ - bounds.x1, y_ - bounds.y2);
    // Symbols in a row differ in height, so the next row starts below the lowest bottom edge and
    // not below the last symbol.
    lowest_ = std::min(lowest_, y_ - GeoRectHeight(bounds));
    x_ += GeoRectWidth(bounds) + kGap;
    // The limit is tested after the step, so the last symbol may reach past it. Boxes 10000 wide
    // start at -30000, -18000, -6000, 6000, 18000 and 30000; the sixth takes x to 42000 and ends
    // the row. If they are 8000 high, the next row's top is 16000 - 8000 - 2000 = 6000.
    if (x_ > kRowEnd) {
      x_ = kRowStart;
      y_ = lowest_ - kGap;
    }
  }

  // Counts from the lowest edge and not from y_, so it makes no difference whether the last row
  // was full. With nothing placed yet, the block starts at 16000 - 4000 = 12000.
  void NewBlock() {
    x_ = kRowStart;
    y_ = lowest_ = lowest_ - kBlockGap;
  }

 private:
  int32_t x_ = kRowStart;
  int32_t y_ = kFirstRowTop;
  int32_t lowest_ = kFirstRowTop;
};

SymObject* SymbolIn(const DictObject* object, const ModelRecord& model) {
  return object ? ObjFindSymbol(*object, model) : nullptr;
}

std::vector<GeoPoint> Centres(const SymObject& from, const SymObject& to) {
  return {SymCenter(from), SymCenter(to)};
}

// The symbol of a line of the class that the object calls for, between the symbols of its ends.
std::unique_ptr<LinkObject> LineFor(DictLink& link, SymObject& from, SymObject& to) {
  const std::vector<GeoPoint> points = Centres(from, to);
  // A class that is not drawn as a line falls through to null, which AddLine passes on.
  if (auto* cdm_link = ObjCast<CdmLink>(&link))
    return CdmNewLinkSymbol(*cdm_link, from, to, points);
  if (auto* relationship = ObjCast<CdmRelationship>(&link)) {
    return CdmNewRelationshipSymbol(*relationship, from, to, points);
  }
  if (auto* root = ObjCast<CdmInheritanceRoot>(&link)) {
    return CdmNewRootLinkSymbol(*root, from, to, points);
  }
  if (auto* child = ObjCast<CdmInheritanceLink>(&link)) {
    return CdmNewInheritanceLinkSymbol(*child, from, to, points);
  }
  return nullptr;
}

// The objects at the two ends of the line that the link is drawn as.
std::pair<DictObject*, DictObject*> ShownEnds(DictLink& link) {
  // A root link has no second end of its own; its line leads to the inheritance that refers to it.
  if (auto* root = ObjCast<CdmInheritanceRoot>(&link)) {
    return {root->First(), CdmInheritanceOfRoot(*root)};
  }
  return {link.First(), link.Second()};
}

LinkObject* AddLine(ModelRecord& model, DictLink& link) {
  GobjContainer* diagram = model.diagram.Get();
  const auto [first, second] = ShownEnds(link);
  SymObject* from = SymbolIn(first, model);
  SymObject* to = SymbolIn(second, model);
  // An end without a symbol is no error: the line is left out and can be added by a later call,
  // once both ends are drawn.
  if (!diagram || !from || !to) return nullptr;
  std::unique_ptr<LinkObject> created = LineFor(link, *from, *to);
  if (!created) return nullptr;
  LinkObject& line = CdmAddLinkSymbol(*diagram, link, std::move(created));
  // A line to a hidden symbol would otherwise end at nothing visible.
  if (from->Hidden() || to->Hidden()) SymHide(nullptr, line);
  return &line;
}

template <typename T>
void PlaceBox(ModelRecord& model, GobjContainer& diagram, Rows& rows, GobjGroup& placed,
              GeoSize place, std::unique_ptr<SymObject> (*create)(const GobjContainer&, GeoPoint),
              T& object) {
  SymObject& symbol =
      CdmAddSymbol(diagram, object, create(diagram, GeoRectCenter(rows.Next(place))));
  // Remembers the new box, so that CdmPlaceMissingSymbols can move all of them together.
  GobjGroupAdd(placed, symbol);
  rows.Put(symbol);
  // Has to follow Put, as the line is drawn between centres and the box has only now reached its
  // place. If the parent has no symbol, AddLine does nothing.
  if (auto* inheritance = ObjCast<CdmInheritance>(&object); inheritance && inheritance->Root()) {
    AddLine(model, *inheritance->Root());
  }
}

template <typename T>
void PlaceBoxesOf(ModelRecord& model, GobjContainer& diagram, Rows& rows, GobjGroup& placed,
                  GeoSize place,
                  std::unique_ptr<SymObject> (*create)(const GobjContainer&, GeoPoint)) {
  for (T* object : ModelListOfClassOwn<T>(model)) {
    if (!SymbolIn(object, model)) PlaceBox(model, diagram, rows, placed, place, create, *object);
  }
}

// Each entity is followed by the inheritances of which it is the parent, so that they stand
// beside it; the others follow the entities.
void PlaceEntities(ModelRecord& model, GobjContainer& diagram, Rows& rows, GobjGroup& placed) {
  const PtrList<CdmInheritance> inheritances = ModelListOfClassOwn<CdmInheritance>(model);
  for (CdmEntity* entity : ModelListOfClassOwn<CdmEntity>(model)) {
    if (SymbolIn(entity, model)) continue;
    PlaceBox(model, diagram, rows, placed, kBoxPlace, CdmNewEntitySymbol, *entity);
    for (CdmInheritance* inheritance : inheritances) {
      // The symbol test keeps an inheritance that is drawn already from being placed again.
      if (inheritance->Parent() != entity || SymbolIn(inheritance, model)) continue;
      PlaceBox(model, diagram, rows, placed, kBoxPlace, CdmNewInheritanceSymbol, *inheritance);
    }
  }
  // Left over are inheritances whose parent has no symbol in this diagram; they get a box but no
  // root line.
  PlaceBoxesOf<CdmInheritance>(model, diagram, rows, placed, kBoxPlace, CdmNewInheritanceSymbol);
}

// An inheritance whose parent is drawn already stands under it, halfway to its children that are
// drawn, or a gap below it.
void PlaceInheritancesUnderParents(ModelRecord& model, GobjContainer& diagram) {
  for (CdmInheritance* inheritance : ModelListOfClassOwn<CdmInheritance>(model)) {
    SymObject* parent = SymbolIn(inheritance->Parent(), model);
    if (SymbolIn(inheritance, model) || !parent) continue;
    const GeoRect above = GeoRectNormalize(SymGetRect(*parent));
    // Default without drawn children: the box's centre is 2000 + 4000 = 6000 below the parent's
    // bottom edge, which leaves a gap of 2000 above a box 8000 high.
    GeoPoint at{GeoRectCenter(above).x, above.y1 - kGap - kBoxPlace.height / 2};
    // Sums are 64-bit, as many 32-bit coordinates could overflow when added.
    int64_t x = 0;
    int64_t y = 0;
    int64_t children = 0;
    for (CdmInheritanceLink* link : CdmChildLinksOf(*inheritance)) {
      if (const SymObject* child = SymbolIn(link->Child(), model)) {
        const GeoPoint centre = SymCenter(*child);
        x += centre.x;
        y += centre.y;
        ++children;
      }
    }
    if (children > 0) {
      const GeoPoint own = GeoRectCenter(above);
      // Halfway between the parent's centre and the mean of the children's. For a parent at (0, 0)
      // and children at (-8000, -10000) and (4000, -14000), the mean is (-2000, -12000) and the
      // box goes to (-1000, -6000).
      at = {static_cast<int32_t>((own.x + x / children) / 2),
            static_cast<int32_t>((own.y + y / children) / 2)};
    }
    SymObject& symbol = CdmAddSymbol(diagram, *inheritance, CdmNewInheritanceSymbol(diagram, at));
    if (parent->Hidden()) SymHide(nullptr, symbol);
    if (inheritance->Root()) AddLine(model, *inheritance->Root());
  }
}

constexpr ObjClass kLineClasses[] = {cdm_class::kLink, cdm_class::kRelationship,
                                     cdm_class::kInheritanceRoot, cdm_class::kInheritanceLink};

}  // namespace

void CdmPlaceMissingSymbols(ModelRecord& model, PlaceBoxes boxes) {
  GobjContainer* diagram = model.diagram.Get();
  if (!diagram) return;
  // Both are read before anything is added; afterwards the new symbols would count as part of the
  // old drawing.
  const GeoRect extent = GobjGroupBounds(*diagram);
  const bool was_empty = GobjGroupCount(*diagram) == 0;
  std::unique_ptr<GobjGroup> placed = GobjGroupCreateTemp();
  Rows rows;
  if (boxes == PlaceBoxes::kYes) {
    // Must run before PlaceEntities, which puts any inheritance still without a symbol into the
    // rows.
    PlaceInheritancesUnderParents(model, *diagram);
    PlaceEntities(model, *diagram, rows, *placed);
    rows.NewBlock();
    PlaceBoxesOf<CdmAssociation>(model, *diagram, rows, *placed, kAssociationPlace,
                                 CdmNewAssociationSymbol);
  }
  // Runs for either value of `boxes`; without new boxes it joins only symbols that are there. Root
  // lines that were drawn along with their inheritance are skipped by the symbol test.
  for (const ObjClass class_id : kLineClasses) {
    for (DictObject* object : ModelListOfClassOwn(model, class_id)) {
      if (object->IsDeleted() || SymbolIn(object, model)) continue;
      AddLine(model, *object->AsLink());
    }
  }
  // Lines follow the boxes that they join. In an empty diagram the rows stay where they began.
  if (!was_empty && GobjGroupCount(*placed) > 0) {
    GraphFileOffsetSymbols(diagram->context, extent, *placed);
  }
}

// Adds only the root line, for inheritances that are drawn without it. Nothing appears where the
// parent has no symbol.
void CdmJoinInheritancesToParents(ModelRecord& model) {
  for (CdmInheritance* inheritance : ModelListOfClassOwn<CdmInheritance>(model)) {
    CdmInheritanceRoot* root = inheritance->Root();
    if (root && SymbolIn(inheritance, model) && !SymbolIn(root, model)) AddLine(model, *root);
  }
}

// ---- Notations ----

namespace {

// The symbol of the object in the same diagram as `beside`.
SymObject* SymbolBeside(const DictObject& object, const SymObject& beside) {
  return CdmSymbolIn(object, SymDiagram(beside));
}

// The label is passed separately because each class declares its own. The name and code are taken
// over unchanged, as the source is destroyed right after the conversion.
void TakeIdentity(DictObject& target, const DictObject& source, const std::string& label,
                  std::string& target_label) {
  ObjCopyNameCodeTexts(target, source);
  target_label = label;
  CdmRuleCopyObjects(target, source);
}

void HideWithEnds(LinkObject& line) {
  const SymObject* from = line.from.Get();
  const SymObject* to = line.to.Get();
  if ((from && from->Hidden()) || (to && to->Hidden())) SymHide(nullptr, line);
}

// Gone without a trace in the file: flagged new, it is not kept as deleted.
void DestroyConverted(DictObject& object) {
  object.flags.Set(ObjFlag::kNew);
  ObjDestroy(object);
}

// The attributes become plain ones, none an identifier; the new entity is identified through its
// relationships instead. The links are passed in as a list made before anything changes.
void AssociationToEntity(CdmAssociation& association, const PtrList<CdmLink>& links) {
  ModelRecord& model = association.Model();
  CdmEntity& entity = CdmNewEntity(model);
  TakeIdentity(entity, association, association.label, entity.label);
  for (CdmAssocAttr* attribute : CdmAttributesOf(association)) {
    if (CdmDataItem* item = attribute->DataItem()) {
      CdmEntityAttr& copy = CdmNewEntityAttr(entity, *item);
      copy.mandatory = attribute->mandatory;
      copy.displayed = attribute->displayed;
    }
  }
  // The entity's symbols have to exist before the loop over the links, which looks them up in each
  // diagram to end the new lines there.
  for (SymObject* shown : SymbolsOf(association)) {
    GobjContainer* diagram = SymDiagram(*shown);
    if (!diagram) continue;
    SymObject& symbol =
        GobjGroupAddMember(*diagram, CdmNewEntitySymbol(*diagram, SymCenter(*shown)));
    ObjAttachSymbol(entity, symbol, diagram);
    if (shown->Hidden()) SymHide(nullptr, symbol);
  }
  for (CdmLink* link : links) {
    CdmEntity* linked = link->Entity();
    if (!linked) continue;
    CdmRelationship& relationship = CdmNewRelationship(*linked, entity);
    relationship.role1 = link->Name();
    // Entity 1 is the linked entity, entity 2 the new one. Each occurrence of the new entity
    // belongs to exactly one of the linked entity, hence many2 false and mandatory2 true, and is
    // identified relative to it. A link 0,n gives mandatory1 false, a link 1,n gives true.
    relationship.many1 = true;
    relationship.mandatory1 = link->minimum != '0';
    relationship.many2 = false;
    relationship.mandatory2 = true;
    relationship.relative = true;
    CdmRuleCopyObjects(relationship, *link);
    for (SymObject* shown : SymbolsOf(*link)) {
      auto* line = SymAs<LinkObject>(shown);
      SymObject* start = line ? line->from.Get() : nullptr;
      SymObject* association_symbol = line ? SymbolBeside(association, *line) : nullptr;
      SymObject* end = line ? SymbolBeside(entity, *line) : nullptr;
      if (!start || !association_symbol || !end) continue;
      // Keeps the course of the old line up to the association's centre, which is also where the
      // new entity's symbol was put.
      std::vector<GeoPoint> points = LinkPathToCentre(*line, *start, *association_symbol);
      LinkObject& made =
          CdmAddLinkSymbol(*SymDiagram(*line), relationship,
                           CdmNewRelationshipSymbol(relationship, *start, *end, std::move(points)));
      HideWithEnds(made);
    }
  }
}

void AssociationToRelationship(CdmAssociation& association, CdmLink* first, CdmLink* second) {
  // In a relationship it is entity 2 that is identified relative to entity 1, so a relative link
  // that comes first has to change places with the other.
  if (first->relative) std::swap(first, second);
  CdmEntity* entity1 = first->Entity();
  CdmEntity* entity2 = second->Entity();
  if (!entity1 || !entity2) return;
  CdmRelationship& relationship = CdmNewRelationship(*entity1, *entity2);
  TakeIdentity(relationship, association, association.label, relationship.label);
  relationship.role1 = first->Name();
  relationship.role2 = second->Name();
  // Links 0,n and 1,1 give many1 true and mandatory1 false, many2 false and mandatory2 true.
  relationship.many1 = first->maximum != '1';
  relationship.many2 = second->maximum != '1';
  relationship.mandatory1 = first->minimum != '0';
  relationship.mandatory2 = second->minimum != '0';
  relationship.relative = first->relative || second->relative;
  for (SymObject* shown : SymbolsOf(association)) {
    auto* line1 = SymAs<LinkObject>(SymbolBeside(*first, *shown));
    auto* line2 = SymAs<LinkObject>(SymbolBeside(*second, *shown));
    // Each link's line starts at its entity, so the new line runs between the two starts, and both
    // are needed in this diagram.
    if (!line1 || !line2 || !line1->from || !line2->from) continue;
    SymObject& from = *line1->from.Get();
    SymObject& to = *line2->from.Get();
    std::vector<GeoPoint> points = LinkJoinPaths(*line1, *line2, from, to, *shown);
    LinkObject& made =
        CdmAddLinkSymbol(*SymDiagram(*shown), relationship,
                         CdmNewRelationshipSymbol(relationship, from, to, std::move(points)));
    HideWithEnds(made);
  }
}

// Mirrors AssociationToRelationship: many1 with mandatory1 false becomes the link 0,n, and many2
// false with mandatory2 true becomes 1,1.
void RelationshipToAssociation(CdmRelationship& relationship) {
  CdmEntity* entity1 = relationship.Entity1();
  CdmEntity* entity2 = relationship.Entity2();
  if (!entity1 || !entity2) return;
  CdmAssociation& association = CdmNewAssociation(relationship.Model());
  TakeIdentity(association, relationship, relationship.label, association.label);
  CdmLink& link1 = CdmNewLink(*entity1, association);
  link1.SetName(relationship.role1);
  link1.minimum = relationship.mandatory1 ? '1' : '0';
  link1.maximum = relationship.many1 ? 'n' : '1';
  CdmLink& link2 = CdmNewLink(*entity2, association);
  link2.SetName(relationship.role2);
  link2.minimum = relationship.mandatory2 ? '1' : '0';
  link2.maximum = relationship.many2 ? 'n' : '1';
  // Only the second link can be relative, as only entity 2 can; converting back therefore finds
  // the same order.
  link2.relative = relationship.relative;
  for (SymObject* shown : SymbolsOf(relationship)) {
    auto* line = SymAs<LinkObject>(shown);
    GobjContainer* diagram = SymDiagram(*shown);
    // The count of points is a divisor below, so a line without points is passed over.
    if (!line || line->points.empty() || !diagram) continue;
    GeoPoint sum{};
    int64_t x = 0;
    int64_t y = 0;
    for (const GeoPoint& point : line->points) {
      x += point.x;
      y += point.y;
    }
    const auto count = static_cast<int64_t>(line->points.size());
    // The association stands at the mean of the line's points: (0, 0), (6000, 0) and (6000, 3000)
    // give (4000, 1000).
    sum = {static_cast<int32_t>(x / count), static_cast<int32_t>(y / count)};
    SymObject& symbol = GobjGroupAddMember(*diagram, CdmNewAssociationSymbol(*diagram, sum));
    ObjAttachSymbol(association, symbol, diagram);
    for (auto [link, end] : {std::pair{&link1, line->from.Get()}, {&link2, line->to.Get()}}) {
      if (!end) continue;
      LinkObject& made = CdmAddLinkSymbol(
          *diagram, *link,
          CdmNewLinkSymbol(*link, *end, symbol, {SymCenter(*end), SymCenter(symbol)}));
      HideWithEnds(made);
    }
  }
}

// After a conversion neither the model nor its root is tied to the file it was read from.
void ForgetPath(ModelRecord& model) {
  model.file_path.clear();
  ModelGetRoot(model).file_path.clear();
}

}  // namespace

bool CdmConvertAssociations(ModelRecord& model) {
  const PtrList<CdmAssociation> associations = CdmAssociationsOf(model);
  if (associations.empty()) return false;
  for (CdmAssociation* association : associations) {
    const PtrList<CdmLink> links = CdmLinksOf(*association);
    const bool has_attributes = !CdmAttributesOf(*association).empty();
    // Attributes decide first, since a relationship has no place for them: two links with an
    // attribute still make an entity. Two links alone make a relationship. With fewer links and no
    // attributes nothing replaces the association.
    if (links.size() >= 3 || has_attributes) {
      AssociationToEntity(*association, links);
    } else if (links.size() == 2) {
      AssociationToRelationship(*association, links[0], links[1]);
    }
    DestroyConverted(*association);
  }
  ForgetPath(model);
  return true;
}

bool CdmConvertRelationships(ModelRecord& model) {
  // The list is taken before the loop, which makes and destroys objects of the model. An empty one
  // returns false and leaves the file path as it is.
  const PtrList<CdmRelationship> relationships = ModelListOfClass<CdmRelationship>(model);
  if (relationships.empty()) return false;
  for (CdmRelationship* relationship : relationships) {
    RelationshipToAssociation(*relationship);
    DestroyConverted(*relationship);
  }
  ForgetPath(model);
  return true;
}
