// The symbols of a generated physical model where the conceptual diagram has those of their
// sources: tables on the places of entities and associations, in their look, and references along
// the lines of the links, relationships and inheritances that they come from.
#pragma once

#include <optional>
#include <unordered_map>
#include <vector>

#include "foundation/draw/geometry.h"
#include "model/physical.h"

struct CdmAssociation;
struct CdmInheritance;
struct CdmInheritanceLink;
struct CdmLink;
struct CdmRelationship;
struct SymObject;

class PdmDrawing {
 public:
  // What `cdm` shows becomes symbols in the diagram of `pdm`; neither needs a window. With
  // synonyms, each further symbol of a source gets a further symbol of its table, and references
  // end on the table symbols made from the symbols at the ends of their lines.
  PdmDrawing(const ModelRecord& cdm, ModelRecord& pdm, bool synonyms)
      : cdm_(cdm), pdm_(pdm), synonyms_(synonyms) {}

  // On the rectangle of the entity's symbol, with its shadow, pen, brush and text colour.
  void EntityTable(DictTable& table, const DictObject& entity);
  // Of the default size, centred where the association is, with its shadow.
  void AssociationTable(DictTable& table, const CdmAssociation& association);
  // Of the default size, centred on the middle of the relationship's line.
  void RelationshipTable(DictTable& table, const CdmRelationship& relationship);

  // From the entity's table to the association's, along the line of the link.
  void AlongLink(DictReference& reference, const CdmLink& link);
  // Along the two lines of the links, through the association's symbol.
  void ThroughAssociation(DictReference& reference, const CdmAssociation& association,
                          const CdmLink& parent_side, const CdmLink& child_side);
  void AlongRelationship(DictReference& reference, const CdmRelationship& relationship);
  // Along the root link and the link of the child, through the inheritance's symbol; straight
  // from the parent's table to the child's where the inheritance has several children.
  void AlongInheritance(DictReference& reference, const CdmInheritance& inheritance,
                        const CdmInheritanceLink& link);

 private:
  SymObject* TableSymbol(const SymObject& source, const DictTable& table) const;
  // Centred on the source and of the default size, or on `rect`; a further symbol of `first`
  // when there is one.
  SymObject* AddTable(DictTable& table, const SymObject& source, SymObject* first,
                      std::optional<GeoRect> rect);
  void AddReference(DictReference& reference, SymObject* parent, SymObject* child,
                    std::vector<GeoPoint> points);

  const ModelRecord& cdm_;
  ModelRecord& pdm_;
  bool synonyms_;
  // The table symbol made from each conceptual symbol.
  std::unordered_map<const SymObject*, SymObject*> made_;
};
