/*
 * Builds small conceptual models in memory through CdmBuilder and checks the objects themselves,
 * with no window involved. The tests create, copy, reorder or destroy objects and then read codes,
 * ends and flags back from the model. Where copies are made and their ends matter, an IdMapScope
 * is open around the calls, and a copied link looks for the copies made earlier in that scope. The
 * order of the copy calls therefore decides which objects the links join.
 */
#include "cdm/objects.h"

#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "foundation/id_map.h"
#include "model/classes.h"
#include "model/sub_model.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// An attribute has no code of its own here: it is read through its data item. The list keeps the
// attributes' order, so ElementsAre checks the order too.
std::vector<std::string> CodesOf(const PtrList<CdmEntityAttr>& attributes) {
  std::vector<std::string> codes;
  for (const CdmEntityAttr* attribute : attributes) codes.push_back(attribute->DataItem()->Code());
  return codes;
}

class CdmObjects : public testing::Test {
 protected:
  CdmBuilder m;
};

TEST_F(CdmObjects, ClassesTakeTheirCreationValuesAndGroups) {
  CdmEntity& entity = m.Entity("CUSTOMER");
  CdmAssociation& association = m.Association("BUYS");
  EXPECT_TRUE(entity.generate);
  EXPECT_FALSE(association.generate);
  EXPECT_EQ(entity.Code(), "CUSTOMER");
  EXPECT_EQ(CdmNewDataItem(m.model).Name(), "Info_3");

  const CdmLink& link = CdmNewLink(entity, association);
  EXPECT_EQ(link.minimum, '0');
  EXPECT_EQ(link.maximum, 'n');
  // Its name is its role, which the diagram writes on the line.
  EXPECT_EQ(link.Name(), "");
  // The code is made from the id, so a link whose name is empty still has a code of its own.
  EXPECT_EQ(link.Code(), "LINK_" + std::to_string(link.id));
  const CdmRelationship& relationship = CdmNewRelationship(entity, entity);
  EXPECT_TRUE(relationship.many1);
  EXPECT_FALSE(relationship.many2);
  const CdmInheritance& inheritance = CdmNewInheritance(entity);
  ASSERT_NE(inheritance.Root(), nullptr);
  EXPECT_EQ(CdmInheritanceOfRoot(*inheritance.Root()), &inheritance);
  EXPECT_TRUE(inheritance.inherit_all);

  EXPECT_EQ(DictGetClassName(cdm_class::kEntity), "Entity");
  EXPECT_EQ(DictGetClassPlural(cdm_class::kEntity), "Entities");
  EXPECT_EQ(DictGetClassPlural(cdm_class::kInheritanceLink), "Inheritance Links");
  const std::vector<ObjClass> relationship_notation =
      DictClassesOfGroup(kConceptualModule, kRelationshipNotation);
  // Entities belong to this group along with relationships, while the links of associations stay
  // out of it.
  EXPECT_THAT(relationship_notation, testing::Contains(cdm_class::kRelationship));
  EXPECT_THAT(relationship_notation, testing::Contains(cdm_class::kEntity));
  EXPECT_THAT(relationship_notation, testing::Not(testing::Contains(cdm_class::kLink)));
  EXPECT_EQ(CdmRuleTypeName(RuleType::kFormula), "Formula");
  // A value without a name gives an empty string, not a failure.
  EXPECT_EQ(CdmRuleTypeName(RuleType{5}), "");
}

TEST_F(CdmObjects, ACopiedEntityCopiesTheDataItemsOfItsIdentifiers) {
  CdmEntity& entity = m.Entity("CUSTOMER", {"!ID", "!BRANCH", "NAME"});
  const IdMapScope id_maps;
  CdmEntity& copy = CdmCopyEntity(entity);
  EXPECT_EQ(copy.Code(), "CUSTOMER2");
  EXPECT_EQ(copy.Name(), "CUSTOMER2");
  // The data items of the identifiers are duplicated, ID to ID2 and BRANCH to BRANCH2. NAME is no
  // identifier, so both entities share the one item, as the pointer comparison below confirms.
  EXPECT_THAT(CodesOf(CdmAttributesOf(copy)), ElementsAre("ID2", "BRANCH2", "NAME"));
  EXPECT_EQ(CdmAttributesOf(copy)[2]->DataItem(), &m.Item("NAME"));
  EXPECT_TRUE(CdmAttributesOf(copy)[0]->identifier);

  CdmAssociation& association = m.Association("BUYS");
  // This first copy takes a number, so the next one goes on to BUYS3. Unlike an entity's copy, an
  // association's copy keeps the name unnumbered.
  CdmCopyAssociation(association);
  CdmAssociation& again = CdmCopyAssociation(association);
  EXPECT_EQ(again.Code(), "BUYS3");
  EXPECT_EQ(again.Name(), "BUYS");
}

TEST_F(CdmObjects, CopiedLinksJoinTheCopiesOfTheirEnds) {
  CdmEntity& entity = m.Entity("CUSTOMER");
  CdmAssociation& association = m.Association("BUYS");
  CdmLink& link = m.Link(entity, association, "1n", true);
  CdmInheritance& inheritance = CdmNewInheritance(entity);
  CdmEntity& child = m.Entity("PERSON");
  CdmInheritanceLink& child_link = CdmNewInheritanceLink(inheritance, child);

  const IdMapScope id_maps;
  // The root link has not been copied in this scope yet, so the inheritance gives null, and its
  // child link then has no copied inheritance to join. The same two calls succeed below, after
  // CdmCopyInheritanceRoot.
  EXPECT_EQ(CdmCopyInheritance(inheritance), nullptr);
  EXPECT_EQ(CdmCopyInheritanceLink(child_link), nullptr);
  CdmAssociation& association_copy = CdmCopyAssociation(association);
  CdmLink& link_copy = CdmCopyLink(link);
  // CUSTOMER was not copied, so this end stays on the original, while the other end moves to the
  // association's copy.
  EXPECT_EQ(link_copy.First(), &entity);
  EXPECT_EQ(link_copy.Second(), &association_copy);
  EXPECT_EQ(link_copy.minimum, '1');
  EXPECT_TRUE(link_copy.relative);

  CdmInheritanceRoot& root_copy = CdmCopyInheritanceRoot(*inheritance.Root());
  CdmInheritance* inheritance_copy = CdmCopyInheritance(inheritance);
  ASSERT_NE(inheritance_copy, nullptr);
  EXPECT_EQ(inheritance_copy->Root(), &root_copy);
  EXPECT_EQ(inheritance_copy->Parent(), &entity);
  CdmInheritanceLink* child_copy = CdmCopyInheritanceLink(child_link);
  ASSERT_NE(child_copy, nullptr);
  EXPECT_EQ(child_copy->First(), inheritance_copy);
  EXPECT_EQ(child_copy->Child(), &child);
}

TEST_F(CdmObjects, AnIdentifierGoesAfterTheOthersIdentifiers) {
  CdmEntity& entity = m.Entity("CUSTOMER", {"!ID", "!BRANCH", "NAME"});
  CdmAssociation& association = m.Association("BUYS");
  m.Link(entity, association);
  CdmEntityAttr& late = CdmNewEntityAttr(entity, m.Item("CODE"));
  late.identifier = true;
  // CODE was appended after NAME. The move puts it behind the last other identifier, BRANCH, and
  // before NAME.
  CdmEntityAttrMoveIdentifier(entity, late);
  EXPECT_THAT(CodesOf(CdmAttributesOf(entity)), ElementsAre("ID", "BRANCH", "CODE", "NAME"));
  CdmEntityAttr& other = CdmNewEntityAttr(entity, m.Item("TOWN"));
  // TOWN is not an identifier, so the call leaves it at the end.
  CdmEntityAttrMoveIdentifier(entity, other);
  EXPECT_THAT(CodesOf(CdmAttributesOf(entity)),
              ElementsAre("ID", "BRANCH", "CODE", "NAME", "TOWN"));
}

TEST_F(CdmObjects, RulesKeepEachObjectOnceAndLoseTheDestroyed) {
  CdmEntity& entity = m.Entity("CUSTOMER");
  CdmRule& rule = CdmNewRule(m.model);
  rule.flags = {};
  CdmRuleAddObject(entity, rule);
  EXPECT_TRUE(rule.flags.Has(ObjFlag::kModified));
  // Cleared again, so that a second addition of the same object would show up as a modification.
  rule.flags = {};
  CdmRuleAddObject(entity, rule);
  EXPECT_FALSE(rule.flags.Has(ObjFlag::kModified));

  const IdMapScope id_maps;
  CdmEntity& copy = CdmCopyEntity(entity);
  // Copying an entity also enters the copy in the rule, which now holds two objects.
  EXPECT_EQ(rule.objects.All().size(), 2u);
  ObjDestroy(entity);
  EXPECT_THAT(rule.objects.All(), ElementsAre(&copy));
  EXPECT_TRUE(rule.flags.Has(ObjFlag::kModified));
}

TEST_F(CdmObjects, AnInheritanceGoesWithItsRootLink) {
  CdmEntity& entity = m.Entity("CUSTOMER");
  CdmInheritance& inheritance = CdmNewInheritance(entity);
  CdmNewInheritanceLink(inheritance, m.Entity("PERSON"));
  ObjDestroy(inheritance);
  EXPECT_THAT(ModelListOfClass<CdmInheritanceRoot>(m.model), IsEmpty());
  EXPECT_THAT(ModelListOfClass<CdmInheritanceLink>(m.model), IsEmpty());

  std::unique_ptr<ModelRecord> sub_model = CdmNewModel();
  SubModelAttach(m.model, *sub_model);
  CdmInheritance& second = CdmNewInheritance(entity);
  SubModelAddObject(*sub_model, second);
  // The root link is offered explicitly, yet it does not become a member; the inheritance does.
  SubModelAddObject(*sub_model, *second.Root());
  EXPECT_TRUE(sub_model->members.Contains(second));
  EXPECT_FALSE(sub_model->members.Contains(*second.Root()));
}

}  // namespace
