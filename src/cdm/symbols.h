// The symbols of a conceptual model: entities as boxes of their identifiers and properties,
// associations as rounded shapes, inheritances as half-discs, and the four kinds of line between
// them. They draw their objects as the model's CdmDisplay says, and need no window.
#pragma once

#include <memory>
#include <vector>

#include "diagram/links/link.h"
#include "model/file/graph_file.h"

struct CdmInheritanceLink;
struct CdmInheritanceRoot;
struct CdmLink;
struct CdmRelationship;
struct ModelRecord;

// Files hold these numbers.
inline constexpr SymClassId kEntitySymbolClass{257};
inline constexpr SymClassId kAssociationSymbolClass{258};
inline constexpr SymClassId kLinkSymbolClass{259};
inline constexpr SymClassId kRelationshipSymbolClass{260};
inline constexpr SymClassId kInheritanceSymbolClass{261};
inline constexpr SymClassId kRootLinkSymbolClass{262};
inline constexpr SymClassId kInheritanceLinkSymbolClass{263};

// Once; further calls do nothing.
void CdmSymbolClassesRegister();

// ---- Symbols that the caller binds to their object and adds to the diagram ----

// Of the class's default size, centred on `at`; entities and associations are shadowed when the
// diagram's window makes new symbols so.
std::unique_ptr<SymObject> CdmNewEntitySymbol(const GobjContainer& diagram, GeoPoint at);
std::unique_ptr<SymObject> CdmNewAssociationSymbol(const GobjContainer& diagram, GeoPoint at);
std::unique_ptr<SymObject> CdmNewInheritanceSymbol(const GobjContainer& diagram, GeoPoint at);

// The points run from the first symbol to the second; without any they join the centres. Each
// symbol takes its labels and decorations from its object.
std::unique_ptr<LinkObject> CdmNewLinkSymbol(const CdmLink& link, SymObject& entity,
                                             SymObject& association,
                                             std::vector<GeoPoint> points = {});
std::unique_ptr<LinkObject> CdmNewRelationshipSymbol(const CdmRelationship& relationship,
                                                     SymObject& entity1, SymObject& entity2,
                                                     std::vector<GeoPoint> points = {});
std::unique_ptr<LinkObject> CdmNewRootLinkSymbol(const CdmInheritanceRoot& root, SymObject& parent,
                                                 SymObject& inheritance,
                                                 std::vector<GeoPoint> points = {});
std::unique_ptr<LinkObject> CdmNewInheritanceLinkSymbol(const CdmInheritanceLink& link,
                                                        SymObject& inheritance, SymObject& child,
                                                        std::vector<GeoPoint> points = {});

// The factory of conceptual diagrams, for GraphFileReadSections. Null for an object that the class
// does not show.
std::unique_ptr<SymObject> CdmSymbolFactory(DictObject& object, const SymbolRequest& request);

// Binds the symbol to the object, adds it to the diagram and fits it to its contents.
SymObject& CdmAddSymbol(GobjContainer& diagram, DictObject& object,
                        std::unique_ptr<SymObject> symbol);
LinkObject& CdmAddLinkSymbol(GobjContainer& diagram, DictObject& object,
                             std::unique_ptr<LinkObject> link);
// The first of the object's symbols, main or other, that lies in the diagram.
SymObject* CdmSymbolIn(const DictObject& object, const GobjContainer* diagram);
// Whether it is the symbol of an inheritance or an association, which stands between the
// entities that its lines join.
bool CdmStandsBetween(const SymObject& symbol);

// ---- A reduced association is a small oval without text, which is moved but never resized ----

void CdmAssociationReduce(DrawContext* context, SymObject& symbol);
void CdmAssociationRestore(DrawContext& context, SymObject& symbol);
bool CdmAssociationIsReduced(const SymObject& symbol);

// Renews the labels and decorations of the link symbols in every diagram of the model, after its
// objects or the display changed.
void CdmRefreshLinkSymbols(const ModelRecord& model);
