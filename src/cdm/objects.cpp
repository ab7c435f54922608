/*
 * Registers the classes of a conceptual model and makes, copies and searches its objects.
 * CdmNewModel registers the classes before it creates the model, and objects and links are then
 * made inside a model that already exists. The copy functions share id maps 1 and 2: a copy is
 * entered under its source's ids, and a link copied later looks up its ends there, so entities and
 * associations have to be copied before the links that join them, and a root link before its
 * inheritance. Rules list the objects they apply to, so destroying hooks and copies keep those
 * lists in step.
 */
#include "cdm/objects.h"

#include "foundation/id_map.h"
#include "foundation/text_vars.h"
#include "model/classes.h"
#include "model/object_symbols.h"
#include "model/sub_model.h"
#include "res/cdm/objects.h"

namespace {

// Rules drop what is destroyed by themselves; this marks them changed.
void LeavingRules(DictObject& object) { CdmRulesRemoveObject(object); }

// The root line exists only for its inheritance and is destroyed with it. When the root has
// already gone, leaving the rules is all there is to do.
void DestroyingInheritance(DictObject& object) {
  LeavingRules(object);
  auto& inheritance = static_cast<CdmInheritance&>(object);
  CdmInheritanceRoot* root = inheritance.Root();
  if (!root || root->IsDeleted()) return;
  // Let go of it first: the inheritance still ends there while it is taken apart.
  ObjSetLinkEnds(inheritance, inheritance.First(), nullptr);
  ObjDestroy(*root);
}

// Takes the class number and the allocator from the same T, so the two cannot disagree; the
// descriptors below give only what differs from class to class.
template <typename T>
void Register(DictClassDesc desc) {
  desc.class_id = T::kClass;
  desc.module = kConceptualModule;
  desc.allocate = DictAllocate<T>;
  DictRegisterClass(desc);
}

// The end's copy, when one was made.
template <typename T>
T& Substitute(T& end) {
  // An end without a copy is returned itself, so a copied link can join a copy to an original.
  T* copy = IdMapFind1<T>(end.id);
  return copy ? *copy : end;
}

// Used for the kinds of object that rules may list. Root links and inheritance links skip the
// rules and are only entered in the maps.
void EnterCopy(DictObject& copy, const DictObject& source) {
  CdmRuleCopyObjects(copy, source);
  IdMapAdd12(source.id, source.persistent_id, copy);
}

}  // namespace

void CdmClassesRegister() {
  using namespace str;
  using namespace cdm_class;
  // ModelRecord also serves physical models, so it has no class number for Register to take; this
  // descriptor is filled by hand.
  DictClassDesc model{.class_id = kModel,
                      .module = kConceptualModule,
                      .name = kCdmClassModel,
                      .code_prefix = kCdmPrefixModel,
                      .allocate = DictAllocate<ModelRecord>};
  DictRegisterClass(model);
  Register<CdmEntity>({.name = kCdmClassEntity,
                       .code_prefix = kCdmPrefixEntity,
                       .vowel = true,
                       .has_symbol = true,
                       .destroying = LeavingRules});
  // Associations, their attributes and their links share one selection group and relationships
  // have another, which tells the two notations apart. Entities occur in both and set none.
  Register<CdmAssociation>({.name = kCdmClassAssociation,
                            .code_prefix = kCdmPrefixAssociation,
                            .vowel = true,
                            .has_symbol = true,
                            .selection_group = kAssociationNotation,
                            .destroying = LeavingRules});
  Register<CdmDomain>(
      {.name = kCdmClassDomain, .code_prefix = kCdmPrefixDomain, .destroying = LeavingRules});
  Register<CdmDataItem>({.name = kCdmClassDataItem,
                         .code_prefix = kCdmPrefixDataItem,
                         .vowel = true,
                         .destroying = LeavingRules});
  Register<CdmEntityAttr>({.name = kCdmClassEntityAttr,
                           .code_prefix = kCdmPrefixEntityAttr,
                           .plural = kCdmPluralEntityAttr,
                           .vowel = true});
  Register<CdmAssocAttr>({.name = kCdmClassAssocAttr,
                          .code_prefix = kCdmPrefixAssocAttr,
                          .plural = kCdmPluralAssocAttr,
                          .vowel = true,
                          .selection_group = kAssociationNotation});
  Register<CdmLink>({.name = kCdmClassLink,
                     .code_prefix = kCdmPrefixLink,
                     .has_symbol = true,
                     .selection_group = kAssociationNotation,
                     .destroying = LeavingRules});
  Register<CdmRelationship>({.name = kCdmClassRelationship,
                             .code_prefix = kCdmPrefixRelationship,
                             .has_symbol = true,
                             .selection_group = kRelationshipNotation,
                             .destroying = LeavingRules});
  // The root line follows its inheritance, so it is the one class here that is not a sub-model
  // member in its own right.
  Register<CdmInheritanceRoot>({.name = kCdmClassInheritanceRoot,
                                .code_prefix = kCdmPrefixInheritanceRoot,
                                .plural = kCdmPluralInheritanceRoot,
                                .has_symbol = true,
                                .sub_model_member = false});
  // DestroyingInheritance calls LeavingRules itself, so the rules are still told.
  Register<CdmInheritance>({.name = kCdmClassInheritance,
                            .code_prefix = kCdmPrefixInheritance,
                            .vowel = true,
                            .has_symbol = true,
                            .destroying = DestroyingInheritance});
  Register<CdmInheritanceLink>({.name = kCdmClassInheritanceLink,
                                .code_prefix = kCdmPrefixInheritanceLink,
                                .plural = kCdmPluralInheritanceLink,
                                .vowel = true,
                                .has_symbol = true});
  // No destroying hook: CdmRulesRemoveObject returns at once for a rule.
  Register<CdmRule>(
      {.name = kCdmClassRule, .code_prefix = kCdmPrefixRule, .plural = kCdmPluralRule});
}

std::unique_ptr<ModelRecord> CdmNewModel(Window window) {
  // ModelCreate is given only a class number, so the class has to be registered by now.
  CdmClassesRegister();
  std::unique_ptr<ModelRecord> model = ModelCreate(cdm_class::kModel, window);
  model->type_text = StrLoadRes(str::kConceptualDataModel);
  model->captions = {str::kCdmCaption, str::kCdmCaptionUntitled};
  return model;
}

CdmDomain& CdmNewDomain(ModelRecord& model) { return ObjCreate<CdmDomain>(model); }
CdmDataItem& CdmNewDataItem(ModelRecord& model) { return ObjCreate<CdmDataItem>(model); }
CdmEntity& CdmNewEntity(ModelRecord& model) { return ObjCreate<CdmEntity>(model); }
CdmAssociation& CdmNewAssociation(ModelRecord& model) { return ObjCreate<CdmAssociation>(model); }
CdmRule& CdmNewRule(ModelRecord& model) { return ObjCreate<CdmRule>(model); }

// The entity must be the first end: CdmEntityAttr::Entity casts First() without a check. The same
// holds for the association of an association attribute.
CdmEntityAttr& CdmNewEntityAttr(CdmEntity& entity, CdmDataItem& item) {
  return ObjCreateLink<CdmEntityAttr>(entity, &item);
}

CdmAssocAttr& CdmNewAssocAttr(CdmAssociation& association, CdmDataItem& item) {
  return ObjCreateLink<CdmAssocAttr>(association, &item);
}

// The entity is the first end and the association the second. The diagram code relies on this when
// it takes a line's start as the entity's symbol.
CdmLink& CdmNewLink(CdmEntity& entity, CdmAssociation& association) {
  CdmLink& link = ObjCreateLink<CdmLink>(entity, &association);
  // A link's name is its role, which a new one has not: the diagram shows it on the line.
  link.SetName("");
  return link;
}

CdmRelationship& CdmNewRelationship(CdmEntity& entity1, CdmEntity& entity2) {
  return ObjCreateLink<CdmRelationship>(entity1, &entity2);
}

// The root comes first because the inheritance takes it as its second end. Both have the parent as
// first end; the root has no second end and is led back to its inheritance by
// CdmInheritanceOfRoot.
CdmInheritance& CdmNewInheritance(CdmEntity& parent) {
  auto& root = ObjCreateLink<CdmInheritanceRoot>(parent);
  return ObjCreateLink<CdmInheritance>(parent, &root);
}

CdmInheritanceLink& CdmNewInheritanceLink(CdmInheritance& inheritance, CdmEntity& child) {
  return ObjCreateLink<CdmInheritanceLink>(inheritance, &child);
}

// ---- Copies ----

CdmDataItem& CdmCopyDataItem(const CdmDataItem& item) {
  CdmDataItem& copy = CdmNewDataItem(item.Model());
  ObjCopyNameCodeTexts(copy, item);
  // The cast limits the assignment to the type fields; assigning the whole item would also
  // overwrite what makes the copy an object of its own.
  static_cast<DictTypeFields&>(copy) = item;
  copy.label = item.label;
  // The domain is shared with the source, not copied.
  copy.domain = item.domain;
  // Until this call the copy has the name and code of its source, in the same model.
  ModelMakeUnique(copy, Unique::kCodeAndName);
  EnterCopy(copy, item);
  return copy;
}

CdmEntity& CdmCopyEntity(const CdmEntity& entity) {
  CdmEntity& copy = CdmNewEntity(entity.Model());
  ObjCopyNameCodeTexts(copy, entity);
  copy.label = entity.label;
  copy.occurrences = entity.occurrences;
  copy.generate = entity.generate;
  ModelMakeUnique(copy, Unique::kCodeAndName);
  EnterCopy(copy, entity);
  for (CdmEntityAttr* attribute : CdmAttributesOf(entity)) {
    CdmDataItem* item = attribute->DataItem();
    if (!item) continue;
    // Only identifiers get an item of their own. Copying an entity with one identifier and two
    // plain attributes adds one data item to the model; the plain attributes refer to the same two
    // items as before.
    if (attribute->identifier) item = &CdmCopyDataItem(*item);
    CdmEntityAttr& attribute_copy = CdmNewEntityAttr(copy, *item);
    attribute_copy.identifier = attribute->identifier;
    attribute_copy.mandatory = attribute->mandatory;
    attribute_copy.displayed = attribute->displayed;
  }
  return copy;
}

CdmAssociation& CdmCopyAssociation(const CdmAssociation& association) {
  CdmAssociation& copy = CdmNewAssociation(association.Model());
  ObjCopyNameCodeTexts(copy, association);
  copy.label = association.label;
  copy.occurrences = association.occurrences;
  copy.generate = association.generate;
  // Only the code is made unique; the name may stay that of the source. The copied attributes
  // below share their data items with it, as an association has no identifiers.
  ModelMakeUnique(copy, Unique::kCode);
  EnterCopy(copy, association);
  for (CdmAssocAttr* attribute : CdmAttributesOf(association)) {
    CdmDataItem* item = attribute->DataItem();
    if (!item) continue;
    CdmAssocAttr& attribute_copy = CdmNewAssocAttr(copy, *item);
    attribute_copy.mandatory = attribute->mandatory;
    attribute_copy.displayed = attribute->displayed;
  }
  return copy;
}

// Both ends must be there, as they are dereferenced. If only the entity was copied, the new link
// joins that copy to the original association.
CdmLink& CdmCopyLink(CdmLink& link) {
  auto& copy = ObjCreateLink<CdmLink>(Substitute(*link.First()), &Substitute(*link.Second()));
  ObjCopyNameCodeTexts(copy, link);
  copy.minimum = link.minimum;
  copy.maximum = link.maximum;
  copy.relative = link.relative;
  EnterCopy(copy, link);
  return copy;
}

CdmRelationship& CdmCopyRelationship(CdmRelationship& relationship) {
  // Each end is looked up separately, so a relationship from an entity to itself gets the copy at
  // both ends.
  auto& copy = ObjCreateLink<CdmRelationship>(Substitute(*relationship.First()),
                                              &Substitute(*relationship.Second()));
  ObjCopyNameCodeTexts(copy, relationship);
  copy.label = relationship.label;
  copy.role1 = relationship.role1;
  copy.many1 = relationship.many1;
  copy.mandatory1 = relationship.mandatory1;
  copy.role2 = relationship.role2;
  copy.many2 = relationship.many2;
  copy.mandatory2 = relationship.mandatory2;
  copy.relative = relationship.relative;
  ModelMakeUnique(copy, Unique::kCode);
  EnterCopy(copy, relationship);
  return copy;
}

CdmInheritanceRoot& CdmCopyInheritanceRoot(CdmInheritanceRoot& root) {
  auto& copy = ObjCreateLink<CdmInheritanceRoot>(Substitute(*root.First()));
  ObjCopyNameCodeTexts(copy, root);
  IdMapAdd12(root.id, root.persistent_id, copy);
  return copy;
}

CdmInheritance* CdmCopyInheritance(CdmInheritance& inheritance) {
  const CdmInheritanceRoot* source_root = inheritance.Root();
  CdmInheritanceRoot* root =
      source_root ? IdMapFind1<CdmInheritanceRoot>(source_root->id) : nullptr;
  // Without a copied root there is nothing to hang the copy on. The parent is taken from that
  // root, not looked up again, so the inheritance and its root agree on it.
  if (!root || root == source_root || !root->First()) return nullptr;
  auto& copy = ObjCreateLink<CdmInheritance>(*root->First(), root);
  ObjCopyNameCodeTexts(copy, inheritance);
  copy.label = inheritance.label;
  copy.exclusive = inheritance.exclusive;
  copy.inherit_all = inheritance.inherit_all;
  ModelMakeUnique(copy, Unique::kCodeAndName);
  EnterCopy(copy, inheritance);
  return &copy;
}

CdmInheritanceLink* CdmCopyInheritanceLink(CdmInheritanceLink& link) {
  DictObject& first = Substitute(*link.First());
  DictObject* second = link.Second() ? &Substitute(*link.Second()) : nullptr;
  // Substitute returns an end itself when it has no copy, so equal pointers at both ends mean that
  // the new link would only repeat the old one. The second end may be null.
  if (&first == link.First() && second == link.Second()) return nullptr;
  auto& copy = ObjCreateLink<CdmInheritanceLink>(first, second);
  ObjCopyNameCodeTexts(copy, link);
  IdMapAdd12(link.id, link.persistent_id, copy);
  return &copy;
}

// ---- Ways ----

PtrList<CdmEntity> CdmEntitiesOf(const ModelRecord& model) {
  return ModelListOfClassOwn<CdmEntity>(model);
}

PtrList<CdmAssociation> CdmAssociationsOf(const ModelRecord& model) {
  return ModelListOfClassOwn<CdmAssociation>(model);
}

PtrList<CdmEntityAttr> CdmAttributesOf(const CdmEntity& entity) {
  return LinksOf<CdmEntityAttr>(entity);
}

PtrList<CdmAssocAttr> CdmAttributesOf(const CdmAssociation& association) {
  return LinksOf<CdmAssocAttr>(association);
}

PtrList<CdmLink> CdmLinksOf(const CdmAssociation& association) {
  return LinksOf<CdmLink>(association);
}

PtrList<CdmInheritanceLink> CdmChildLinksOf(const CdmInheritance& inheritance) {
  PtrList<CdmInheritanceLink> links = LinksOf<CdmInheritanceLink>(inheritance);
  // Only links that start at this inheritance lead to its children.
  std::erase_if(links,
                [&](const CdmInheritanceLink* link) { return link->First() != &inheritance; });
  return links;
}

// The root keeps no pointer to its inheritance, so its referrers are searched. The result is null
// once the inheritance has let go of the root, as DestroyingInheritance makes it do.
CdmInheritance* CdmInheritanceOfRoot(const CdmInheritanceRoot& root) {
  for (DictLink* link : root.referrers) {
    if (auto* inheritance = ObjCast<CdmInheritance>(link)) return inheritance;
  }
  return nullptr;
}

// Two passes: the first counts the identifiers in front, the second turns that count into an index
// of the mixed list. With relationship R, identifier A, plain B and new identifier C listed as R,
// A, B, C, the place is 1 and the index 2, which gives R, A, C, B.
void CdmEntityAttrMoveIdentifier(CdmEntity& entity, CdmEntityAttr& attribute) {
  if (!attribute.identifier) return;
  int place = 0;
  for (const DictLink* link : entity.referrers) {
    if (link == &attribute) continue;
    const auto* other = ObjCast<CdmEntityAttr>(link);
    if (!other) continue;
    if (!other->identifier) break;
    ++place;
  }
  // The place counts entity attributes only; the list holds other links too.
  int index = 0;
  int seen = 0;
  for (; index < ListCount(entity.referrers); ++index) {
    const DictLink* link = entity.referrers[index];
    if (link == &attribute || !ObjCast<CdmEntityAttr>(link)) continue;
    if (seen++ == place) break;
  }
  std::erase(entity.referrers, static_cast<DictLink*>(&attribute));
  // Without a plain attribute the loop runs to the old end, which the erase has made one too many.
  // For A, C, both identifiers, index 2 becomes 1 and C goes back to the end.
  if (index > ListCount(entity.referrers)) index = ListCount(entity.referrers);
  entity.referrers.insert(entity.referrers.begin() + index, &attribute);
}

// ---- Rules ----

void CdmRuleAddObject(DictObject& object, CdmRule& rule) {
  // Add reports whether the list changed, so an object that is already listed leaves the rule
  // unmodified.
  if (rule.objects.Add(object)) ObjSetModified(rule);
}

void CdmRulesRemoveObject(const DictObject& object) {
  if (ObjCast<CdmRule>(&object)) return;
  for (CdmRule* rule : ModelListOfClass<CdmRule>(object.Model())) {
    if (rule->objects.Remove(object)) ObjSetModified(*rule);
  }
}

void CdmRuleCopyObjects(DictObject& target, const DictObject& source) {
  // A rule lists objects of its own model, so a copy into another model joins none.
  if (&target.Model() != &source.Model()) return;
  for (CdmRule* rule : ModelListOfClass<CdmRule>(source.Model())) {
    if (rule->objects.Contains(source)) CdmRuleAddObject(target, *rule);
  }
}

std::string CdmRuleTypeName(RuleType type) {
  const int number = static_cast<int>(type);
  if (number < 1 || number > 4) return {};
  // The four names must have consecutive string ids in the order of the types: type 3 loads the id
  // of the definition name plus 2.
  return StrLoadRes(StringId{static_cast<int>(str::kCdmRuleDefinition) + number - 1});
}
