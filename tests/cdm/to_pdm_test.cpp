/*
 * Checks how a conceptual model becomes the tables, columns, references and joins of a physical
 * one. A test builds entities and their connections through `m`, calls Generate() and reads `pdm`
 * back through helpers that turn objects into short texts, such as "*ID" for a key column or
 * "CUSTOMER>ORDERS" for a reference. The texts keep the order of the model's lists, so ElementsAre
 * also pins the order in which objects appear. The fixture loads a DBMS definition into `pdm`
 * before the test body runs, and the generation works from it. What the user is told is read from
 * `messages`.
 */
#include "cdm/to_pdm.h"

#include <gmock/gmock.h>

#include "cdm/cdm_model.h"
#include "dbms/def/model_dbms.h"
#include "model/business_rules.h"
#include "pdm/rules/column_rules.h"
#include "support/files.h"
#include "support/messages.h"
#include "ui/messages_window.h"

namespace {

using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::SizeIs;
using testing::UnorderedElementsAre;

// The codes come in the order of the list, without sorting, so a caller that does not care about
// order has to use UnorderedElementsAre.
template <typename T>
std::vector<std::string> CodesOf(const PtrList<T>& objects) {
  std::vector<std::string> codes;
  for (const T* object : objects) codes.push_back(object->Code());
  return codes;
}

// "CODE" for a plain column, "*CODE" for a primary one.
std::vector<std::string> KeyedCodesOf(const DictTable& table) {
  std::vector<std::string> codes;
  for (const DictColumn* column : ColumnsOf(table)) {
    // The parentheses are needed: + binds tighter than ?:, so without them a primary column would
    // give "*" alone, without its code.
    codes.push_back((column->primary ? "*" : "") + column->Code());
  }
  return codes;
}

// Gives one "PARENT=CHILD" text of column codes for each join. A reference to a parent with a key
// of two columns gives two texts, so the size of the result is the number of key columns carried
// over.
std::vector<std::string> JoinsText(const DictReference& reference) {
  std::vector<std::string> joins;
  for (const DictJoin* join : JoinsOf(reference)) {
    joins.push_back(join->ParentColumn().Code() + "=" + join->ChildColumn().Code());
  }
  return joins;
}

class CdmToPdm : public testing::Test {
 protected:
  // The members below are initialised before this body runs, so `pdm` already exists here. EXPECT
  // is used because the ASSERT macros return from the function, which a constructor does not
  // allow.
  CdmToPdm() { EXPECT_TRUE(ModelLoadDbmsDef({}, *pdm, SourcePath("definitions/SQLITE.DEF"))); }

  bool Generate() { return CdmToPdmGenerate({}, m.model, *pdm); }

  DictTable& Table(std::string_view code) const {
    DictTable* table = ModelFindByCode<DictTable>(*pdm, code);
    EXPECT_TRUE(table) << code;
    return *table;
  }

  // "PARENT>CHILD" for each reference.
  std::vector<std::string> References() const {
    std::vector<std::string> texts;
    for (const DictReference* reference : ReferencesOf(*pdm)) {
      texts.push_back(reference->Parent().Code() + ">" + reference->Child().Code());
    }
    return texts;
  }

  // A relationship of mandatory children identified by their parent, coded after the parent.
  void Identifies(CdmEntity& parent, CdmEntity& child) {
    CdmRelationship& in = CdmNewRelationship(parent, child);
    in.SetCode("IN_" + parent.Code());
    // `relative` puts the parent's key into the child's primary key, and `mandatory2` speaks for
    // the second end, the child. Without `relative` the parent's columns would arrive as plain
    // ones, as ID does in ORDERS in the test of a single relationship.
    in.relative = in.mandatory2 = true;
  }

  // A supplier identified within its country, whose kind, a maker, identifies its plants.
  void MakeSuppliersOfCountries(bool supplier_generated) {
    CdmEntity& country = m.Entity("COUNTRY", {"!CTRY"});
    CdmEntity& supplier = m.Entity("SUPPLIER", {"!SUP"});
    supplier.generate = supplier_generated;
    // MAKER has no identifier of its own ("!" marks one), so the key it passes to PLANT can only
    // come through the inheritance from SUPPLIER.
    CdmEntity& maker = m.Entity("MAKER", {"FOUNDED"});
    CdmEntity& plant = m.Entity("PLANT", {"!PLT"});
    // This relationship is made before the one that gives SUPPLIER its full key. A generation that
    // simply followed the order of creation would hand PLANT a key still lacking CTRY.
    Identifies(maker, plant);
    Identifies(country, supplier);
    CdmNewInheritanceLink(CdmNewInheritance(supplier), maker);
  }

  // Each reference joins its parent's whole key: one column from COUNTRY, two from the others.
  void ExpectKeysOfOneColumnFromCountryAndTwoFromTheOthers() const {
    // With no references the loop checks nothing, so the callers also check the key columns of the
    // tables.
    for (const DictReference* reference : ReferencesOf(*pdm)) {
      EXPECT_THAT(JoinsText(*reference), SizeIs(reference->Parent().Code() == "COUNTRY" ? 1 : 2))
          << reference->Parent().Code() << ">" << reference->Child().Code();
    }
  }

  // Declared first, so it is constructed before the two models and destroyed after them.
  CapturedMessages messages;
  CdmBuilder m;
  std::unique_ptr<ModelRecord> pdm = DictNewPdmModel();
};

TEST_F(CdmToPdm, ManyToManyGivesATableOfTwoIdentifyingReferences) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID", "NAME"});
  CdmEntity& product = m.Entity("PRODUCT", {"!REF"});
  CdmAssociation& buys = m.Association("BUYS");
  // Both links have a maximum of n, so neither entity could hold a single key of the other, and
  // the association becomes a table. The minimum, 0 or 1, makes no difference to that.
  m.Link(customer, buys, "0n");
  m.Link(product, buys, "1n");
  CdmNewAssocAttr(buys, m.Item("QTY"));

  ASSERT_TRUE(Generate());
  EXPECT_THAT(CodesOf(TablesOf(*pdm)), ElementsAre("CUSTOMER", "PRODUCT", "BUYS"));
  // The keys come in the order of the links, customer before product, and the association's own
  // attribute follows as a plain column.
  EXPECT_THAT(KeyedCodesOf(Table("BUYS")), ElementsAre("*ID", "*REF", "QTY"));
  EXPECT_THAT(References(), ElementsAre("CUSTOMER>BUYS", "PRODUCT>BUYS"));
  for (const DictReference* reference : ReferencesOf(*pdm)) {
    EXPECT_TRUE(reference->mandatory);
    // Each reference is traced to the link it came from, while the table is traced to the
    // association.
    EXPECT_EQ(reference->source_class, cdm_class::kLink);
  }
  EXPECT_EQ(Table("BUYS").source_id, buys.id);
  EXPECT_EQ(Table("BUYS").source_class, cdm_class::kAssociation);
  EXPECT_EQ(Table("CUSTOMER").source_id, customer.id);
}

TEST_F(CdmToPdm, OneToManyPutsTheKeyAndTheAttributesInTheChild) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
  CdmAssociation& places = m.Association("PLACES");
  m.Link(customer, places, "0n");
  // "11" means that an order has exactly one customer: the maximum of 1 makes ORDERS the child
  // that holds the key, and the minimum of 1 makes the reference mandatory. No table is made for
  // PLACES, so its attribute NOTE moves to ORDERS too.
  m.Link(order, places, "11").SetName("placed by");
  CdmNewAssocAttr(places, m.Item("NOTE"));

  ASSERT_TRUE(Generate());
  EXPECT_THAT(CodesOf(TablesOf(*pdm)), ElementsAre("CUSTOMER", "ORDERS"));
  EXPECT_THAT(References(), ElementsAre("CUSTOMER>ORDERS"));
  const DictReference& reference = *ReferencesOf(*pdm).front();
  // The name comes from the link on the child's side, not from the association.
  EXPECT_EQ(reference.Name(), "placed by");
  EXPECT_TRUE(reference.mandatory);
  EXPECT_THAT(JoinsText(reference), ElementsAre("ID=ID"));
  // ID has no star: the link is not relative, so the customer's key does not identify the order.
  EXPECT_THAT(KeyedCodesOf(Table("ORDERS")), ElementsAre("*NUM", "ID", "NOTE"));
  EXPECT_TRUE(DictFindColumn(Table("ORDERS"), "NOTE")->mandatory);
}

TEST_F(CdmToPdm, OneToOneGivesAReferenceEachWay) {
  CdmEntity& person = m.Entity("PERSON", {"!ID"});
  CdmEntity& desk = m.Entity("DESK", {"!NUM"});
  CdmAssociation& uses = m.Association("USES");
  // A link without a name leaves the reference the association's, whatever its code.
  CdmLink& child_side = m.Link(person, uses, "01");
  child_side.SetName("");
  child_side.SetCode("USER");
  m.Link(desk, uses, "11").SetName("");
  ASSERT_TRUE(Generate());
  // Both maximums are 1, so each table takes the other's key. The entity of the first link,
  // PERSON, is the child of the first reference.
  EXPECT_THAT(References(), ElementsAre("DESK>PERSON", "PERSON>DESK"));
  for (const DictReference* reference : ReferencesOf(*pdm)) EXPECT_EQ(reference->Name(), "USES");
}

TEST_F(CdmToPdm, ARelationshipGivesAReferenceAndStaysARelationship) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  CdmEntity& order = m.Entity("ORDERS", {"!NUM"});
  CdmRelationship& places = CdmNewRelationship(customer, order);
  places.SetName("Places");
  places.SetCode("PLACES");
  // The first end is the many one and the relationship runs from customer to order, so ORDERS
  // becomes the child. `relative` is left alone, which is why ID is expected there as a plain
  // column.
  places.many1 = true;
  places.many2 = false;
  places.mandatory2 = true;

  ASSERT_TRUE(Generate());
  EXPECT_THAT(References(), ElementsAre("CUSTOMER>ORDERS"));
  const DictReference& reference = *ReferencesOf(*pdm).front();
  EXPECT_EQ(reference.Code(), "PLACES");
  EXPECT_EQ(reference.source_id, places.id);
  EXPECT_TRUE(reference.mandatory);
  EXPECT_THAT(KeyedCodesOf(Table("ORDERS")), ElementsAre("*NUM", "ID"));
  // The generation must leave the conceptual model as it found it, with its one relationship and
  // no association standing in for it.
  EXPECT_THAT(ModelListOfClass<CdmRelationship>(m.model), SizeIs(1));
  EXPECT_THAT(CdmAssociationsOf(m.model), IsEmpty());
}

TEST_F(CdmToPdm, AnAssociationOfOneLinkStopsIt) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID"});
  m.Link(customer, m.Association("ALONE"));
  EXPECT_FALSE(Generate());
  EXPECT_THAT(messages.Lines(), Contains(HasSubstr("\"ALONE\" has only one link")));
  // CUSTOMER could have become a table by itself, but the error is found before anything is put
  // into the physical model.
  EXPECT_THAT(TablesOf(*pdm), IsEmpty());
}

TEST_F(CdmToPdm, ADependencyChainCarriesTheTopKeyDown) {
  CdmEntity& country = m.Entity("COUNTRY", {"!CTRY"});
  CdmEntity& region = m.Entity("REGION", {"!REG"});
  CdmEntity& town = m.Entity("TOWN", {"!TWN"});
  CdmAssociation& in_country = m.Association("IN_COUNTRY");
  m.Link(country, in_country, "0n");
  m.Link(region, in_country, "11", /*relative=*/true);
  CdmAssociation& in_region = m.Association("IN_REGION");
  // Here the child is linked first, the reverse of IN_COUNTRY, so the roles have to follow from
  // the cardinalities and not from the order of the links.
  m.Link(town, in_region, "11", /*relative=*/true);
  m.Link(region, in_region, "0n");

  ASSERT_TRUE(Generate());
  EXPECT_THAT(KeyedCodesOf(Table("REGION")), ElementsAre("*CTRY", "*REG"));
  // REGION's key is already CTRY and REG when TOWN takes it, so TOWN ends with three key columns.
  // Through associations the parent's columns stand before the child's own.
  EXPECT_THAT(KeyedCodesOf(Table("TOWN")), ElementsAre("*CTRY", "*REG", "*TWN"));
  ExpectKeysOfOneColumnFromCountryAndTwoFromTheOthers();
}

// The relationships come child first in the model: the region's whole key still reaches the town.
TEST_F(CdmToPdm, AChainOfIdentifyingRelationshipsCarriesTheTopKeyDown) {
  CdmEntity& country = m.Entity("COUNTRY", {"!CTRY"});
  CdmEntity& region = m.Entity("REGION", {"!REG"});
  CdmEntity& town = m.Entity("TOWN", {"!TWN"});
  Identifies(region, town);
  Identifies(country, region);

  ASSERT_TRUE(Generate());
  // Through relationships the child's own key comes first and the parent's follows, the opposite
  // of the order that associations give.
  EXPECT_THAT(KeyedCodesOf(Table("REGION")), ElementsAre("*REG", "*CTRY"));
  EXPECT_THAT(KeyedCodesOf(Table("TOWN")), ElementsAre("*TWN", "*REG", "*CTRY"));
  ExpectKeysOfOneColumnFromCountryAndTwoFromTheOthers();
}

TEST_F(CdmToPdm, AChildOfAnInheritanceTakesItsParentsColumns) {
  CdmEntity& person = m.Entity("PERSON", {"!ID", "NAME"});
  CdmEntity& employee = m.Entity("EMPLOYEE", {"SALARY"});
  CdmInheritance& inheritance = CdmNewInheritance(person);
  inheritance.SetName("Is a");
  CdmNewInheritanceLink(inheritance, employee);

  ASSERT_TRUE(Generate());
  // The heir takes all of its parent's columns, NAME as well as the key, and they stand before its
  // own. Its primary key is the inherited ID, as it has no identifier itself.
  EXPECT_THAT(KeyedCodesOf(Table("EMPLOYEE")), ElementsAre("*ID", "NAME", "SALARY"));
  ASSERT_THAT(References(), ElementsAre("PERSON>EMPLOYEE"));
  // Only the key is joined, although NAME is in both tables.
  EXPECT_THAT(JoinsText(*ReferencesOf(*pdm).front()), ElementsAre("ID=ID"));
}

// A supplier is identified within its country through a relationship; its kinds inherit that whole
// key, and a plant identified within a maker takes it on.
TEST_F(CdmToPdm, AnHeirTakesTheKeyThatItsParentTookFromARelationship) {
  MakeSuppliersOfCountries(true);

  ASSERT_TRUE(Generate());
  EXPECT_THAT(KeyedCodesOf(Table("SUPPLIER")), ElementsAre("*SUP", "*CTRY"));
  EXPECT_THAT(KeyedCodesOf(Table("MAKER")), ElementsAre("*SUP", "*CTRY", "FOUNDED"));
  EXPECT_THAT(KeyedCodesOf(Table("PLANT")), ElementsAre("*PLT", "*SUP", "*CTRY"));
  ExpectKeysOfOneColumnFromCountryAndTwoFromTheOthers();
}

// The same supplier, not generated: its kinds are identified within the country in its place, and
// the key that they and their plants take is the supplier's whole key.
TEST_F(CdmToPdm, AnHeirOfAParentNotGeneratedTakesTheKeyThatItsParentTakesFromARelationship) {
  MakeSuppliersOfCountries(false);

  ASSERT_TRUE(Generate());
  EXPECT_THAT(CodesOf(TablesOf(*pdm)), UnorderedElementsAre("COUNTRY", "MAKER", "PLANT"));
  EXPECT_THAT(KeyedCodesOf(Table("MAKER")), ElementsAre("*SUP", "*CTRY", "FOUNDED"));
  EXPECT_THAT(KeyedCodesOf(Table("PLANT")), ElementsAre("*PLT", "*SUP", "*CTRY"));
  // COUNTRY>MAKER takes the place of COUNTRY>SUPPLIER, and no reference names the table that was
  // not made. MAKER still gets SUP, the supplier's own key, as a column.
  EXPECT_THAT(References(), UnorderedElementsAre("COUNTRY>MAKER", "MAKER>PLANT"));
  ExpectKeysOfOneColumnFromCountryAndTwoFromTheOthers();
}

TEST_F(CdmToPdm, TablesOfEntitiesNotGeneratedPassTheirKeysAndColumnsOn) {
  CdmEntity& person = m.Entity("PERSON", {"!ID", "NAME"});
  // The two inheritances go opposite ways. PERSON is a parent that is not generated, so its
  // columns go down to EMPLOYEE; PUPIL is a child that is not generated, so its columns go up to
  // SOUL.
  person.generate = false;
  CdmEntity& employee = m.Entity("EMPLOYEE", {"SALARY"});
  CdmEntity& pupil = m.Entity("PUPIL", {"FORM"});
  pupil.generate = false;
  CdmInheritance& inheritance = CdmNewInheritance(m.Entity("SOUL", {"!SOUL_ID"}));
  inheritance.SetName("Kind");
  inheritance.attribute_name = "Kind";
  inheritance.attribute_code = "KIND";
  inheritance.attribute_type = "A";
  inheritance.attribute_length = 1;
  CdmNewInheritanceLink(inheritance, pupil);
  CdmInheritance& is_a = CdmNewInheritance(person);
  is_a.SetName("Is a");
  CdmNewInheritanceLink(is_a, employee);

  ASSERT_TRUE(Generate());
  EXPECT_THAT(CodesOf(TablesOf(*pdm)), ElementsAre("EMPLOYEE", "SOUL"));
  EXPECT_THAT(KeyedCodesOf(Table("EMPLOYEE")), ElementsAre("*ID", "NAME", "SALARY"));
  // KIND, the specialising attribute, stands between the parent's own columns and FORM, which came
  // from PUPIL.
  EXPECT_THAT(KeyedCodesOf(Table("SOUL")), ElementsAre("*SOUL_ID", "KIND", "FORM"));
}

TEST_F(CdmToPdm, ARuleOfADataItemAppliesToEveryColumnMadeOfIt) {
  CdmEntity& customer = m.Entity("CUSTOMER", {"!ID", "PHONE"});
  CdmEntity& shop = m.Entity("SHOP", {"!NUM", "PHONE"});
  CdmAssociation& visits = m.Association("VISITS");
  m.Link(customer, visits);
  m.Link(shop, visits);
  CdmRule& rule = CdmNewRule(m.model);
  rule.SetCode("DIGITS");
  rule.server_expression = std::string(300, 'x');
  // The rule is put on the data item, which both entities share, and separately on the entity
  // SHOP. It must become one physical rule, used by two columns and one table.
  CdmRuleAddObject(m.Item("PHONE"), rule);
  CdmRuleAddObject(shop, rule);

  ASSERT_TRUE(Generate());
  const PtrList<DictRule> rules = ModelListOfClass<DictRule>(*pdm);
  ASSERT_THAT(rules, SizeIs(1));
  // The long expression has to arrive whole, with all 300 characters.
  EXPECT_EQ(rules.front()->server_expression.size(), 300);
  EXPECT_THAT(RulesOf(*DictFindColumn(Table("CUSTOMER"), "PHONE")), ElementsAre(rules.front()));
  EXPECT_THAT(RulesOf(*DictFindColumn(Table("SHOP"), "PHONE")), ElementsAre(rules.front()));
  EXPECT_THAT(RulesOf(Table("SHOP")), ElementsAre(rules.front()));
  // A rule on a column does not spread to its table: CUSTOMER has the rule on PHONE only.
  EXPECT_THAT(RulesOf(Table("CUSTOMER")), IsEmpty());
}

TEST_F(CdmToPdm, AColumnOfADomainUsesThePhysicalDomain) {
  CdmDomain& money = CdmNewDomain(m.model);
  money.SetCode("MONEY");
  money.data_type = "N";
  money.length = 10;
  money.precision = 2;
  m.Entity("ITEM", {"!ID", "PRICE"});
  m.Item("PRICE").domain = &money;
  ASSERT_TRUE(Generate());
  ASSERT_THAT(DomainsOf(*pdm), SizeIs(1));
  const DictColumn& price = *DictFindColumn(Table("ITEM"), "PRICE");
  // Pointers are compared, so the column must use the very domain of the physical model and not
  // another with equal contents.
  EXPECT_EQ(price.domain.Get(), DomainsOf(*pdm).front());
  EXPECT_EQ(DomainsOf(*pdm).front()->source_id, money.id);
}

TEST_F(CdmToPdm, WhatHasNoTypeTakesTheDefaultOfTheDbmsAndSaysSo) {
  CdmDomain& code = CdmNewDomain(m.model);
  code.SetCode("CODE");
  m.Entity("ITEM", {"!ID", "LABEL"});
  // Both the item and its domain are without a type, so LABEL can borrow none from either.
  m.Item("LABEL").data_type = "";
  m.Item("LABEL").domain = &code;
  // A child that is not generated puts the specialising attribute into its parent.
  CdmEntity& part = m.Entity("PART", {"!NUM"});
  part.generate = false;
  CdmInheritance& kind = CdmNewInheritance(*ModelFindByCode<CdmEntity>(m.model, "ITEM"));
  CdmNewInheritanceLink(kind, part);
  // The attribute gets a name and a code but no type, the third case that needs the default.
  kind.attribute_name = kind.attribute_code = "KIND";

  ASSERT_TRUE(Generate());
  const std::string plain = PdmDefaultDataTypeOf(ModelDbmsDef(*pdm)).data_type;
  // An empty default would make the comparisons below pass on columns that were never given a
  // type.
  ASSERT_NE(plain, "");
  EXPECT_EQ(DictFindColumn(Table("ITEM"), "LABEL")->data_type, plain);
  EXPECT_EQ(DictFindColumn(Table("ITEM"), "KIND")->data_type, plain);
  EXPECT_EQ(DomainsOf(*pdm).front()->data_type, plain);
  EXPECT_THAT(messages.Lines(),
              AllOf(Contains("Warning\t: The Domain \"CODE\" has no data type, and has become " +
                             plain + "."),
                    Contains("Warning\t: The Column \"ITEM.LABEL\" has no data type, and has "
                             "become " +
                             plain + "."),
                    Contains(HasSubstr("\"ITEM.KIND\" has no data type"))));
  for (const DictColumn* column : ModelListOfClass<DictColumn>(*pdm)) {
    EXPECT_NE(column->data_type, "") << column->Code();
  }
}

TEST_F(CdmToPdm, KeyIndexesCutForTheDbmsAreReportedOnlyWithWarnings) {
  // Replaces the definition that the fixture loaded with one that allows only short index names.
  // CUSTOMER_ACCOUNT_PK has 19 characters, one more than the 18 accepted below.
  ASSERT_TRUE(ModelLoadDbmsDef({}, *pdm, SourcePath("definitions/DB2.DEF")));
  m.Entity("CUSTOMER_ACCOUNT", {"!ID"});
  const std::string renamed =
      "  Index \"CUSTOMER_ACCOUNT_PK\" of table \"CUSTOMER_ACCOUNT\" has been "
      "renamed to :";
  for (const bool warnings : {false, true}) {
    // Each pass needs a new model and an empty message window, or what the first pass left would
    // count in the second.
    std::unique_ptr<ModelRecord> again = DictNewPdmModel();
    ModelSetDbmsDef(*again, ModelDbmsDef(*pdm));
    MsgWndClear();
    ASSERT_TRUE(CdmToPdmGenerate({}, m.model, *again, {.display_warnings = warnings}));
    ASSERT_THAT(IndexesOf(*TablesOf(*again).front()), SizeIs(1));
    // The name is cut in both passes; the option decides only whether the user hears of it.
    EXPECT_LE(IndexesOf(*TablesOf(*again).front()).front()->Code().size(), 18u);
    // testing::Value turns the match into a bool, so one line expects the message when `warnings`
    // is true and its absence when false.
    EXPECT_EQ(testing::Value(messages.Lines(), Contains(renamed)), warnings);
  }
}

}  // namespace
