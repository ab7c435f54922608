// The objects of a conceptual model: domains, data items, entities, associations and their links,
// relationships, attributes, inheritances and business rules; how they are made and copied, and the
// ways from one to another. Lists here are in the order of the model and leave out what is deleted.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/model.h"
#include "model/object_list.h"
#include "model/physical.h"

// The name under which conceptual models register their classes.
inline constexpr char kConceptualModule[] = "MCD";

// Files store these numbers.
namespace cdm_class {
inline constexpr ObjClass kModel{1};
inline constexpr ObjClass kDomain{2};
inline constexpr ObjClass kDataItem{3};
inline constexpr ObjClass kEntity{4};
inline constexpr ObjClass kAssociation{5};
inline constexpr ObjClass kLink{6};
inline constexpr ObjClass kRelationship{7};
inline constexpr ObjClass kEntityAttr{8};
inline constexpr ObjClass kAssocAttr{9};
inline constexpr ObjClass kInheritance{10};
inline constexpr ObjClass kInheritanceLink{11};
inline constexpr ObjClass kInheritanceRoot{12};
inline constexpr ObjClass kRule{13};
}  // namespace cdm_class

// The selection groups of the two notations.
inline constexpr int kAssociationNotation = 1;
inline constexpr int kRelationshipNotation = 5;

// Its data type is a conceptual type text (pdm/types/conceptual_types.h).
struct CdmDomain : DictObject, DictTypeFields {
  static constexpr ObjClass kClass = cdm_class::kDomain;

  Handle<DictObject> paired;  // the physical domain that a generation made of it; not saved
};

struct CdmDataItem : DictObject, DictTypeFields {
  static constexpr ObjClass kClass = cdm_class::kDataItem;

  std::string label;
  Handle<CdmDomain> domain;
};

struct CdmEntity : DictObject {
  static constexpr ObjClass kClass = cdm_class::kEntity;

  std::string label;
  int32_t occurrences = 0;
  bool generate = true;
  Handle<DictObject> paired;  // the table that a conversion paired with it; not saved
};

struct CdmAssociation : DictObject {
  static constexpr ObjClass kClass = cdm_class::kAssociation;

  std::string label;
  int32_t occurrences = 0;
  bool generate = false;
};

// Between an entity and an association. Its name is the entity's role.
struct CdmLink : DictLink {
  static constexpr ObjClass kClass = cdm_class::kLink;
  CdmEntity* Entity() { return ObjCast<CdmEntity>(First()); }
  const CdmEntity* Entity() const { return ObjCast<CdmEntity>(First()); }
  CdmAssociation* Association() { return ObjCast<CdmAssociation>(Second()); }
  const CdmAssociation* Association() const { return ObjCast<CdmAssociation>(Second()); }

  char minimum = '0';     // '0' or '1'
  char maximum = 'n';     // '1' or 'n'
  bool relative = false;  // the entity is identified relative to the association
};

// Between two entities. Many is a maximum of n, mandatory a minimum of 1, at that end.
struct CdmRelationship : DictLink {
  static constexpr ObjClass kClass = cdm_class::kRelationship;
  CdmEntity* Entity1() { return ObjCast<CdmEntity>(First()); }
  const CdmEntity* Entity1() const { return ObjCast<CdmEntity>(First()); }
  CdmEntity* Entity2() { return ObjCast<CdmEntity>(Second()); }
  const CdmEntity* Entity2() const { return ObjCast<CdmEntity>(Second()); }

  std::string label;
  std::string role1;
  bool many1 = true;
  bool mandatory1 = false;
  std::string role2;
  bool many2 = false;
  bool mandatory2 = false;
  bool relative = false;  // entity 2 is identified relative to entity 1
};

struct CdmEntityAttr : DictLink {
  static constexpr ObjClass kClass = cdm_class::kEntityAttr;
  CdmEntity& Entity() { return static_cast<CdmEntity&>(*First()); }
  const CdmEntity& Entity() const { return static_cast<const CdmEntity&>(*First()); }
  CdmDataItem* DataItem() { return ObjCast<CdmDataItem>(Second()); }
  const CdmDataItem* DataItem() const { return ObjCast<CdmDataItem>(Second()); }

  bool identifier = false;
  bool mandatory = false;
  bool displayed = true;
};

struct CdmAssocAttr : DictLink {
  static constexpr ObjClass kClass = cdm_class::kAssocAttr;
  CdmAssociation& Association() { return static_cast<CdmAssociation&>(*First()); }
  const CdmAssociation& Association() const { return static_cast<const CdmAssociation&>(*First()); }
  CdmDataItem* DataItem() { return ObjCast<CdmDataItem>(Second()); }
  const CdmDataItem* DataItem() const { return ObjCast<CdmDataItem>(Second()); }

  bool mandatory = false;
  bool displayed = true;
};

// The line from the parent entity to the inheritance's symbol. It is made with its inheritance,
// has no row in a file, and its symbols are stored under the inheritance's id + kRootLinkIdOffset.
struct CdmInheritanceRoot : DictLink {
  static constexpr ObjClass kClass = cdm_class::kInheritanceRoot;
  CdmEntity* Parent() { return ObjCast<CdmEntity>(First()); }
  const CdmEntity* Parent() const { return ObjCast<CdmEntity>(First()); }
};

inline constexpr int32_t kRootLinkIdOffset = 10000000;

struct CdmInheritance : DictLink {
  static constexpr ObjClass kClass = cdm_class::kInheritance;
  CdmEntity* Parent() { return ObjCast<CdmEntity>(First()); }
  const CdmEntity* Parent() const { return ObjCast<CdmEntity>(First()); }
  CdmInheritanceRoot* Root() { return ObjCast<CdmInheritanceRoot>(Second()); }
  const CdmInheritanceRoot* Root() const { return ObjCast<CdmInheritanceRoot>(Second()); }

  std::string label;
  bool exclusive = false;
  bool inherit_all = true;
  // The attribute that tells the children apart.
  std::string attribute_name;
  std::string attribute_code;
  std::string attribute_type;
  int32_t attribute_length = 0;
};

// From an inheritance to one of its children.
struct CdmInheritanceLink : DictLink {
  static constexpr ObjClass kClass = cdm_class::kInheritanceLink;
  CdmInheritance& Inheritance() { return static_cast<CdmInheritance&>(*First()); }
  const CdmInheritance& Inheritance() const { return static_cast<const CdmInheritance&>(*First()); }
  CdmEntity* Child() { return ObjCast<CdmEntity>(Second()); }
  const CdmEntity* Child() const { return ObjCast<CdmEntity>(Second()); }
};

struct CdmRule : DictObject {
  static constexpr ObjClass kClass = cdm_class::kRule;

  std::string label;
  RuleType type = RuleType::kDefinition;
  int flag = 0;
  std::string client_expression;
  std::string server_expression;
  ObjList objects;  // what it applies to, in the order of adding
};

// Once; the physical classes need not be there.
void CdmClassesRegister();

// ---- Constructors. The object takes its class's creation values. ----

std::unique_ptr<ModelRecord> CdmNewModel(Window window = {});
CdmDomain& CdmNewDomain(ModelRecord& model);
CdmDataItem& CdmNewDataItem(ModelRecord& model);
CdmEntity& CdmNewEntity(ModelRecord& model);
CdmAssociation& CdmNewAssociation(ModelRecord& model);
CdmRule& CdmNewRule(ModelRecord& model);
CdmEntityAttr& CdmNewEntityAttr(CdmEntity& entity, CdmDataItem& item);
CdmAssocAttr& CdmNewAssocAttr(CdmAssociation& association, CdmDataItem& item);
// Without a name, its role; the code is the usual one.
CdmLink& CdmNewLink(CdmEntity& entity, CdmAssociation& association);
CdmRelationship& CdmNewRelationship(CdmEntity& entity1, CdmEntity& entity2);
// Both at once, as they always go together.
CdmInheritance& CdmNewInheritance(CdmEntity& parent);
CdmInheritanceLink& CdmNewInheritanceLink(CdmInheritance& inheritance, CdmEntity& child);

// ---- Copies within the source's model, made when a symbol is duplicated. Each is entered in id
// maps 1 and 2 under its source's ids; an end of a copied link that has a copy there is replaced
// by it. ----

CdmDataItem& CdmCopyDataItem(const CdmDataItem& item);
// With its attributes; an identifier gets a copy of its data item.
CdmEntity& CdmCopyEntity(const CdmEntity& entity);
CdmAssociation& CdmCopyAssociation(const CdmAssociation& association);
CdmLink& CdmCopyLink(CdmLink& link);
CdmRelationship& CdmCopyRelationship(CdmRelationship& relationship);
CdmInheritanceRoot& CdmCopyInheritanceRoot(CdmInheritanceRoot& root);
// Null unless its root link was copied first.
CdmInheritance* CdmCopyInheritance(CdmInheritance& inheritance);
// Null when neither end was copied.
CdmInheritanceLink* CdmCopyInheritanceLink(CdmInheritanceLink& link);

// ---- Ways between them ----

// Those of a sub-model are its members.
PtrList<CdmEntity> CdmEntitiesOf(const ModelRecord& model);
PtrList<CdmAssociation> CdmAssociationsOf(const ModelRecord& model);
PtrList<CdmEntityAttr> CdmAttributesOf(const CdmEntity& entity);
PtrList<CdmAssocAttr> CdmAttributesOf(const CdmAssociation& association);
PtrList<CdmLink> CdmLinksOf(const CdmAssociation& association);
PtrList<CdmInheritanceLink> CdmChildLinksOf(const CdmInheritance& inheritance);
CdmInheritance* CdmInheritanceOfRoot(const CdmInheritanceRoot& root);

// Keeps the identifiers in front of an entity's other attributes.
void CdmEntityAttrMoveIdentifier(CdmEntity& entity, CdmEntityAttr& attribute);

// These two mark the rule modified when they change it.
void CdmRuleAddObject(DictObject& object, CdmRule& rule);
void CdmRulesRemoveObject(const DictObject& object);
// The target joins every rule of the source, when both belong to one model.
void CdmRuleCopyObjects(DictObject& target, const DictObject& source);
// Empty for a number that is no type.
std::string CdmRuleTypeName(RuleType type);
// What a rule made in the other kind of model takes of the rule: its name, code, texts, label,
// type and expressions.
template <typename Made, typename Rule>
void CdmCopyRuleFields(Made& made, const Rule& rule) {
  ObjCopyNameCodeTexts(made, rule);
  made.label = rule.label;
  made.type = rule.type;
  made.flag = rule.flag;
  made.client_expression = rule.client_expression;
  made.server_expression = rule.server_expression;
}
