/*
 * Checks the model's dictionary of objects without any window: ids and default texts, look-ups by
 * name and code, destruction, rules, copies, sub-models and the taking of objects by another
 * model. Most tests start from a fixture with two tables and a reference between them, change one
 * thing and then look at the traces it leaves elsewhere, such as in indexes, lists of links and
 * views. The tests of large lists and of taken objects build their own models, since they need
 * many objects or two models at once.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <vector>

#include "foundation/id_map.h"
#include "foundation/text_vars.h"
#include "model/business_rules.h"
#include "model/classes.h"
#include "model/message_vars.h"
#include "model/object_list.h"
#include "model/physical_copy.h"
#include "model/sub_model.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Dictionary : public testing::Test {
 protected:
  // Must stay the first member: those below are initialised in order of declaration and are made
  // by it.
  ModelBuilder m;
  DictTable& customer = m.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
  DictTable& orders = m.Table("ORDERS", {"NUM INTEGER pk", "CUST INTEGER"});
  // The join pairs the parent's column ID with the child's column CUST.
  DictReference& reference = m.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
};

TEST_F(Dictionary, NewIdsFollowThoseThatAFileGave) {
  ModelSetObjectIdLoad(customer, 900);
  ModelSetObjectIdLoad(orders, 12);
  // The counter stays above the highest id loaded: 12 after 900 does not lower it, so the next is
  // 901.
  const DictTable& table = DictNewTable(m.model);
  EXPECT_EQ(table.Name(), "Tab_901");
  EXPECT_EQ(table.Code(), "TAB_901");
  ModelSetModelIdLoad(m.model, 57);
  EXPECT_EQ(DictNewPdmModel()->Code(), "MODEL_58");

  // While this scope lives, a new object gets no default code and the model's date stays as it was
  // set.
  const ObjLoadingScope loading;
  m.model.modification_date = 1;
  EXPECT_EQ(DictNewTable(m.model).Code(), "");
  EXPECT_EQ(m.model.modification_date, 1u);
}

TEST_F(Dictionary, ObjectsCreatedWithTheirTextsAreLookedUpByThemAlone) {
  ASSERT_EQ(ModelFindByCode<DictTable>(m.model, "ORDERS"), &orders);
  const std::string long_code(40, 'L');
  DictTable& table = DictNewTable(m.model, {"Invoice line", long_code});
  EXPECT_EQ(table.Name(), "Invoice line");
  EXPECT_EQ(table.Code(), long_code.substr(0, kMaxNameLength));
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, table.Code()), &table);
  EXPECT_EQ(ModelFindByName<DictTable>(m.model, "INVOICE LINE"), &table);
  // The given code stands in place of a default one, which must not be left behind in the index.
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "TAB_" + std::to_string(table.id)), nullptr);

  const DictColumn& column = DictNewColumn(table, {"Amount", "AMOUNT"});
  EXPECT_EQ(&column.Table(), &table);
  EXPECT_EQ(column.Code(), "AMOUNT");
  EXPECT_THAT(ColumnsOf(table), ElementsAre(&column));

  // Those that the user makes go on being numbered by their ids.
  const DictTable& next = DictNewTable(m.model);
  // Tables and columns draw on one counter, so the table's id follows that of the column made just
  // before.
  EXPECT_EQ(next.id, column.id + 1);
  EXPECT_EQ(next.Code(), "TAB_" + std::to_string(next.id));
}

TEST_F(Dictionary, LookupsFollowRenamesAndDeletions) {
  // Names match regardless of case and accents: the byte F6 is an o with two dots in Latin-1. The
  // escape ends there because m is no hexadecimal digit. Codes must match exactly, as the next
  // line shows.
  EXPECT_EQ(ModelFindByName<DictTable>(m.model, "cust\xF6mer"), &customer);
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "customer"), nullptr);

  orders.SetCode("SAME");
  customer.SetCode("SAME");
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "ORDERS"), nullptr);
  // ORDERS took the code first, but CUSTOMER is found, so the order of renaming does not decide.
  // The third argument below passes over one object, which gives the other.
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "SAME"), &customer);
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "SAME", &customer), &orders);

  // An object marked as deleted still exists but is no longer found or listed, which is why the
  // list of tables ends up empty.
  customer.flags.Set(ObjFlag::kDeleted);
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "SAME"), &orders);
  ObjDestroy(orders);
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "SAME"), nullptr);
  EXPECT_THAT(TablesOf(m.model), IsEmpty());
}

// A copy's texts are those that its original holds, held once more: lookups find the copy by
// them, and they last until the last of the two lets go of them.
TEST_F(Dictionary, ACopyOfNameAndCodeHoldsTheTextsOfItsOriginal) {
  // The fixture's own texts are counted too, so the test compares differences with this number.
  const size_t held = SharedText::HeldCount();
  DictTable& ledger = DictNewTable(m.model, {"Sales ledger", "LEDGER"});
  DictTable& copy = ObjCreateNamedAs<DictTable>(m.model, ledger);
  DictTable& renamed = DictNewTable(m.model);
  const std::string default_code = renamed.Code();
  ObjCopyNameCode(renamed, ledger);
  // Three tables share one name and one code, which makes two texts more. The default texts of the
  // third were let go when it took over the others.
  EXPECT_EQ(SharedText::HeldCount(), held + 2);
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, default_code), nullptr);
  EXPECT_EQ(ModelFindByName<DictTable>(m.model, "sales ledger", &ledger), &copy);

  // The new code replaces the hold of this table alone; the copy and the renamed table still hold
  // LEDGER.
  ledger.SetCode("BOOK");
  ObjDestroy(ledger);
  EXPECT_EQ(copy.Name(), "Sales ledger");
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "LEDGER"), &copy);
  ObjDestroy(copy);
  // With the copy gone, the last holder answers for the code. Once it goes too, the count is back
  // at its start.
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, "LEDGER"), &renamed);
  ObjDestroy(renamed);
  EXPECT_EQ(SharedText::HeldCount(), held);

  const std::string long_code(40, 'L');
  orders.TakeText(ObjText::kCode, SharedText(long_code));
  // A text that is handed over ready-made is cut to the greatest length like any other, and is
  // indexed as cut.
  EXPECT_EQ(orders.Code(), long_code.substr(0, kMaxNameLength));
  EXPECT_EQ(ModelFindByCode<DictTable>(m.model, orders.Code()), &orders);
}

TEST_F(Dictionary, NumbersATextUntilItIsUnique) {
  m.Table("ORDERS2", {}).SetName("other");
  DictTable& table = m.Table("ORDERS", {});
  table.SetName("Orders");
  EXPECT_TRUE(ModelMakeUnique(table, Unique::kCodeAndName));
  // Code and name are numbered apart. ORDERS and ORDERS2 are both taken as codes, which gives 3;
  // the table with code ORDERS2 is named other, so the name Orders2 is free.
  EXPECT_EQ(table.Code(), "ORDERS3");
  EXPECT_EQ(table.Name(), "Orders2");
  // Nothing clashes any more, so nothing is changed and the result is false.
  EXPECT_FALSE(ModelMakeUnique(table, Unique::kCodeAndName));

  customer.SetCode(std::string(40, 'X'));
  table.SetCode(customer.Code());
  ModelMakeUnique(table, Unique::kCode);
  // The number takes the place of the last letter, 29 and 1 making 30, so that the code does not
  // grow past its limit.
  EXPECT_EQ(table.Code(), std::string(29, 'X') + "2");
}

TEST_F(Dictionary, ADestroyedTableTakesAlongAllThatHangsOnIt) {
  m.Index("CUSTOMER", "I", {"NAME"});
  m.AltKey("CUSTOMER", "K", {"NAME"});
  // A reference from the table to itself has both ends in what is destroyed, and must still go
  // just once.
  m.Reference("CUSTOMER", "CUSTOMER", {"ID=NAME"});
  DictView& view = m.View("V", {"CUSTOMER", "ORDERS"});
  const DictRule& rule = m.Rule("R", {&customer, &m.Column("CUSTOMER.ID"), &orders});
  // Building the model has marked it as changed; clearing that shows that the destruction marks it
  // again.
  ModelSetModified(m.model, false);

  ObjDestroy(customer);
  EXPECT_THAT(CodesOf(ModelListAll(m.model)), ElementsAre("ORDERS", "NUM", "CUST", "V", "R"));
  // The join of the destroyed reference ended at this column, which stays but must not keep a
  // pointer to it.
  EXPECT_THAT(m.Column("ORDERS.CUST").referrers, IsEmpty());
  EXPECT_THAT(view.objects.All(), ElementsAre(&orders));
  EXPECT_TRUE(view.flags.Has(ObjFlag::kModified));
  EXPECT_TRUE(ModelIsChanged(m.model));

  // It gets a handle number that one of the rule's objects had.
  const DictTable& successor = DictNewTable(m.model);
  // The rule must have dropped the number together with its object, or the new table would now
  // appear under the rule.
  EXPECT_THAT(RulesOf(successor), IsEmpty());
  EXPECT_THAT(ObjectsOf(rule), ElementsAre(&orders));
}

TEST(ObjectList, HoldsTheObjectsOfALargeModelInTheOrderOfAdding) {
  ModelBuilder m;
  PtrList<DictTable> tables;
  for (int i = 0; i < 5000; ++i) tables.push_back(&DictNewTable(m.model));
  // The last first, whose handle numbers lie far beyond the few objects that the list holds then.
  ObjList list;
  for (auto table = tables.rbegin(); table != tables.rend(); ++table) list.Add(**table);
  EXPECT_FALSE(list.Add(*tables.front()));
  for (int i = 0; i < ListCount(tables); ++i) {
    ASSERT_TRUE(list.Contains(*tables[i]));
    // Places count from 0 in the order of adding: tables[4999] is at 0 and tables[0] at 4999.
    ASSERT_EQ(list.PlaceOf(*tables[i]), ListCount(tables) - 1 - i);
  }

  EXPECT_TRUE(list.Remove(*tables[7]));
  ObjDestroy(*tables.back());
  ObjDestroy(*tables.front());
  const DictTable& successor = DictNewTable(m.model);
  EXPECT_FALSE(list.Contains(*tables[7]));
  EXPECT_FALSE(list.Contains(successor));
  // One was removed by hand and two left the list by being destroyed, so 4997 of 5000 remain.
  EXPECT_EQ(ListCount(list.All()), ListCount(tables) - 3);
  EXPECT_TRUE(list.Add(*tables[7]));
  // Places are not closed up after a removal: the object comes back at 5000, behind the old places
  // 0 to 4999, though the list now holds 4998.
  EXPECT_EQ(list.PlaceOf(*tables[7]), ListCount(tables));
}

TEST_F(Dictionary, RulesAndTheirObjectsKnowEachOther) {
  DictRule& first = m.Rule("FIRST", {});
  DictRule& second = m.Rule("SECOND", {&customer, &orders});
  DictRuleAddObject(customer, first);
  // SECOND was attached first, yet the rules are not listed in the order of attaching.
  EXPECT_THAT(RulesOf(customer), ElementsAre(&first, &second));

  // The given objects replace the former ones, so CUSTOMER loses this rule.
  DictRuleSetObjects(second, std::vector{&orders});
  EXPECT_THAT(RulesOf(customer), ElementsAre(&first));
  DictRuleRemoveObject(orders, second);
  EXPECT_THAT(RulesOf(orders), IsEmpty());
  ObjDestroy(first);
  EXPECT_THAT(RulesOf(customer), IsEmpty());
}

TEST_F(Dictionary, OrdersSomeLinksAndLeavesTheOthersInPlace) {
  DictColumn& date = m.AddColumn("ORDERS", "DATE");
  ObjOrderLinks(orders, std::vector{&date, &m.Column("ORDERS.NUM"), &m.Column("ORDERS.CUST")});
  // The links were NUM, CUST, CUSTOMER_ORDERS, DATE. The three named ones fill their own places 1,
  // 2 and 4 in the new order, and the reference keeps place 3.
  EXPECT_THAT(CodesOf(orders.referrers), ElementsAre("DATE", "NUM", "CUSTOMER_ORDERS", "CUST"));
}

// The links that end at each taken object are listed again as they come, whether or not each
// comes after its ends as in a file.
TEST(TakenObjects, ListTheLinksThatEndAtEachInTheOrderThatTheyCame) {
  for (const bool ends_first : {true, false}) {
    SCOPED_TRACE(ends_first ? "ends first" : "links first");
    ModelBuilder from;
    from.Table("CUSTOMER", {"ID INTEGER pk", "NAME VARCHAR(30)"});
    DictTable& orders = from.Table("ORDERS", {"NUM INTEGER pk", "CUST INTEGER"});
    from.Reference("CUSTOMER", "ORDERS", {"ID=CUST"});
    // Collected beforehand, because the take empties the model that is being listed.
    std::vector<DictObject*> objects;
    for (DictObject* object : ModelListAll(from.model)) objects.push_back(object);
    if (!ends_first) std::ranges::reverse(objects);
    std::vector<DictLink*> ending_at_orders;
    for (DictObject* object : objects) {
      DictLink* link = object->AsLink();
      // A column counts as a link that ends at its table, so NUM and CUST are gathered along with
      // the reference.
      if (link && (link->First() == &orders || link->Second() == &orders)) {
        ending_at_orders.push_back(link);
      }
    }

    ModelBuilder to;
    ModelTakeObjects(to.model, objects);
    EXPECT_EQ(ModelObjectCount(from.model), 0);
    // Objects are moved and not copied, so references to them taken before still hold.
    EXPECT_EQ(&orders.Model(), &to.model);
    EXPECT_EQ(orders.referrers, ending_at_orders);
    EXPECT_THAT(CodesOf(orders.referrers), ends_first
                                               ? ElementsAre("NUM", "CUST", "CUSTOMER_ORDERS")
                                               : ElementsAre("CUSTOMER_ORDERS", "CUST", "NUM"));
  }
}

// The take lets go of both models' indexes of names and codes, which their next look-ups build
// again: from the texts that the objects have then, in the model that holds them.
TEST(TakenObjects, AreFoundByTheirTextsInTheirNewModelAlone) {
  ModelBuilder from;
  DictTable& customer = from.Table("CUSTOMER", {"ID INTEGER pk"});
  DictTable& orders = from.Table("ORDERS", {"NUM INTEGER pk"});
  ModelBuilder to;
  // Both indexes are built before the take.
  ASSERT_EQ(ModelFindByCode<DictTable>(from.model, "ORDERS"), &orders);
  ASSERT_EQ(ModelFindByCode<DictTable>(to.model, "ORDERS"), nullptr);
  std::vector<DictObject*> objects;
  for (DictObject* object : ModelListAll(from.model)) objects.push_back(object);

  // The code changes in the middle of the take, so the index built later must know the table as
  // INVOICE and no longer as ORDERS.
  ModelTakeObjects(to.model, objects, [&](DictObject& object) {
    if (&object == &orders) object.SetCode("INVOICE");
  });
  EXPECT_EQ(ModelFindByCode<DictTable>(from.model, "CUSTOMER"), nullptr);
  EXPECT_EQ(ModelFindByCode<DictTable>(to.model, "CUSTOMER"), &customer);
  EXPECT_EQ(ModelFindByName<DictTable>(to.model, "customer"), &customer);
  EXPECT_EQ(ModelFindByCode<DictTable>(to.model, "ORDERS"), nullptr);
  EXPECT_EQ(ModelFindByCode<DictTable>(to.model, "INVOICE"), &orders);
  customer.SetCode("CLIENT");
  EXPECT_EQ(ModelFindByCode<DictTable>(to.model, "CLIENT"), &customer);
  EXPECT_EQ(ModelFindByCode<DictTable>(to.model, "CUSTOMER"), nullptr);
}

TEST_F(Dictionary, CopiesOfTablesAndReferencesLeadToEachOther) {
  m.AddColumn("ORDERS", "ID INTEGER");
  m.Index("ORDERS", "I", {"CUST desc", "NUM"});
  m.AltKey("ORDERS", "K", {"CUST"});
  const DictRule& rule = m.Rule("R", {&m.Column("ORDERS.CUST")});

  // Has to span both copies: through it the copied reference finds the copied table as its child.
  // The parent was not copied, so it stays the original.
  const IdMapScope id_maps;
  const DictTable& copy = DictCopyTable(orders);
  EXPECT_EQ(copy.Code(), "ORDERS2");
  DictColumn* cust = DictFindColumn(copy, "CUST");
  const DictIndex& index = *IndexesOf(copy).at(0);
  EXPECT_EQ(index.Code(), "I2");
  // The index of the copy leads to the copy's own columns, and keeps their order and direction.
  EXPECT_THAT(ColumnsOf(index), ElementsAre(cust, DictFindColumn(copy, "NUM")));
  EXPECT_FALSE(IndexColumnsOf(index)[0]->ascending);
  EXPECT_THAT(ColumnsOf(*AltKeysOf(copy).at(0)), ElementsAre(cust));
  EXPECT_TRUE(DictRuleHasObject(*cust, rule));

  const DictReference& reference_copy = DictCopyReference(reference);
  EXPECT_EQ(&reference_copy.Parent(), &customer);
  EXPECT_EQ(&reference_copy.Child(), &copy);
  // The join is not carried over as ID=CUST: it pairs the parent's key with the column ID that was
  // added above.
  EXPECT_THAT(JoinTextsOf(reference_copy), ElementsAre("ID=ID"));
}

TEST_F(Dictionary, ASubModelSharesTheObjectsAndAttachmentsOfItsRoot) {
  auto sub_model = DictNewPdmModel();
  SubModelAttach(m.model, *sub_model);
  ModelAttachment<std::string>(*sub_model) = "shared";
  EXPECT_EQ(ModelAttachment<std::string>(m.model), "shared");
  EXPECT_EQ(&DictNewTable(*sub_model).Model(), &m.model);

  SubModelAddObject(*sub_model, orders);
  SubModelAddLinks(*sub_model);
  // The reference stays out while just one of its ends is a member; adding CUSTOMER below lets it
  // in.
  EXPECT_THAT(ModelListOwn(*sub_model), ElementsAre(&orders));
  SubModelAddObject(*sub_model, customer);
  SubModelAddLinks(*sub_model);
  EXPECT_THAT(ModelListOwn(*sub_model), ElementsAre(&orders, &customer, &reference));

  ModelDelete(*sub_model);
  EXPECT_FALSE(ModelHasSubModels(m.model));
  // Deleting the sub-model leaves its members in the root: the two tables of the fixture and the
  // one made through the sub-model.
  EXPECT_EQ(TablesOf(m.model).size(), 3u);
  ModelDelete(m.model);
  EXPECT_EQ(ModelObjectCount(m.model), 0);
}

TEST_F(Dictionary, NamesClassesAndObjectsInMessages) {
  // Sets the variables that the next line expands; the article suits the class name.
  ObjSetVarNameCode(m.Index("ORDERS", "I", {}));
  EXPECT_EQ(StrExpandVars("%@CONE% %@CLSSNAME% %@OBJTCODE%"), "An Index I");
  EXPECT_EQ(DictGetClassPlural(ObjClass::kIndex), "Indexes");
  EXPECT_EQ(DictGetClassPlural(ObjClass::kTable), "Tables");
  EXPECT_EQ(ObjDescribe(m.Column("ORDERS.NUM"), Context::kWith), R"(Column "ORDERS"."NUM")");
  EXPECT_EQ(ObjDescribe(reference, Context::kWith),
            R"(Reference "CUSTOMER_ORDERS" between Table "CUSTOMER" and Table "ORDERS")");
}

TEST_F(Dictionary, SortsIgnoringCase) {
  customer.SetCode("COL_C");
  // By plain byte values COL_C would come first, since capitals precede small letters; without
  // case, b precedes c.
  orders.SetCode("col_b");
  EXPECT_THAT(ModelListOfClassSorted<DictTable>(m.model, ObjText::kCode),
              ElementsAre(&orders, &customer));
}

}  // namespace
