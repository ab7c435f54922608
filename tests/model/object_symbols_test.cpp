/*
 * Ties model objects to their symbols on a diagram and checks that a change on one side reaches
 * the other. The fixture draws two tables as boxes and their reference as a link between them.
 * Deleting a symbol with undo takes its object out of the model at once; GedUndoRestore brings it
 * back, and GedUndoClear makes the deletion final. Other tests take symbols off while the objects
 * stay, move the ends of the link, or replay journal entries.
 */
#include "model/object_symbols.h"

#include <gmock/gmock.h>

#include "diagram/container.h"
#include "diagram/links/link.h"
#include "diagram/synonyms.h"
#include "model/journal.h"
#include "model/sub_model.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/view_query.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ObjectSymbols : public testing::Test {
 protected:
  ObjectSymbols() {
    // Model and diagram point at each other, and both pointers are set before any symbol is
    // attached.
    m.model.diagram = diagram.get();
    diagram->model = &m.model;
    ObjAttachSymbol(customer, customer_symbol, diagram.get());
    ObjAttachSymbol(orders, orders_symbol, diagram.get());
    ObjAttachSymbol(reference, link, diagram.get());
    // With migration on, deleting the reference also takes the child column that it brought, which
    // the tests below rely on.
    PdmAutoMigrSet(true);
  }

  SymObject& Box() {
    return GobjGroupAddMember(
        *diagram, std::make_unique<SymObject>(SymClassId::kRectangle, GeoRect{0, 0, 100, 100}));
  }

  // Saving the symbol under this kind of undo is what deletes it, together with its object. The
  // step stays open until the caller restores or clears it.
  void DeleteUndoably(SymObject& symbol) {
    GedUndoBegin(*diagram, UndoKind::kDeleteWithObjects);
    GedUndoSave(*diagram, symbol);
  }

  // The order of these members matters, as each initializer uses earlier ones: the boxes need the
  // diagram, and the link needs both boxes. In destruction the diagram goes before the model.
  ModelBuilder m;
  DictTable& customer = m.Table("CUSTOMER", {"ID pk"});
  DictTable& orders = m.Table("ORDERS", {"NUM pk", "ID"});
  DictReference& reference = m.Reference("CUSTOMER", "ORDERS", {"ID"});
  std::unique_ptr<GobjContainer> diagram = GobjContainerCreate();
  SymObject& customer_symbol = Box();
  SymObject& orders_symbol = Box();
  LinkObject& link = GobjGroupAddLink(*diagram, LinkCreate(customer_symbol, orders_symbol, {}));
};

TEST_F(ObjectSymbols, ADeletedTableComesBackWholeOrGoesForGood) {
  const auto before = ModelListAll(m.model);
  DeleteUndoably(customer_symbol);
  // The reference goes with its parent table, but ORDERS keeps the column ID, which it loses when
  // the link itself is deleted.
  EXPECT_THAT(CodesOf(ModelListAll(m.model)), ElementsAre("ORDERS", "NUM", "ID"));
  EXPECT_EQ(ObjFindSymbol(reference, m.model), nullptr);

  GedUndoRestore(*diagram);
  EXPECT_EQ(ModelListAll(m.model), before);
  EXPECT_TRUE(ObjHasVisibleSymbol(reference, m.model));

  DeleteUndoably(customer_symbol);
  GedUndoClear(*diagram);
  // ORDERS and its two columns.
  EXPECT_EQ(ModelObjectCount(m.model), 3);
  EXPECT_THAT(diagram->members, ElementsAre(&orders_symbol));
}

// The indexes too are at once what the final deletion leaves, for a script made in between.
TEST_F(ObjectSymbols, ADeletedReferenceTakesItsColumnsAtOnceAndUndoBringsThemBack) {
  // This index has no column but ID and so disappears with it, while BY_ID_NUM shrinks to NUM.
  m.Index("ORDERS", "ORDERS_FK1", {"ID"});
  DictIndex& both = m.Index("ORDERS", "BY_ID_NUM", {"ID", "NUM"});
  DeleteUndoably(link);
  EXPECT_THAT(CodesOf(ColumnsOf(orders)), ElementsAre("NUM"));
  EXPECT_THAT(CodesOf(IndexesOf(orders)), ElementsAre("BY_ID_NUM"));
  EXPECT_THAT(CodesOf(ColumnsOf(both)), ElementsAre("NUM"));
  GedUndoRestore(*diagram);
  EXPECT_THAT(CodesOf(ColumnsOf(orders)), ElementsAre("NUM", "ID"));
  EXPECT_TRUE(m.Column("ORDERS.ID").foreign);
  EXPECT_THAT(CodesOf(IndexesOf(orders)), ElementsAre("ORDERS_FK1", "BY_ID_NUM"));
  // ID returns to its old place before NUM, not to the end.
  EXPECT_THAT(CodesOf(ColumnsOf(both)), ElementsAre("ID", "NUM"));

  DeleteUndoably(link);
  GedUndoClear(*diagram);
  // Objects that are merely marked as deleted would be listed here, so this shows that clearing
  // the undo has really removed them.
  EXPECT_THAT(CodesOf(LinksOf<DictColumn>(orders, Deleted::kInclude)), ElementsAre("NUM"));
  EXPECT_THAT(CodesOf(LinksOf<DictIndex>(orders, Deleted::kInclude)), ElementsAre("BY_ID_NUM"));
  EXPECT_THAT(CodesOf(ColumnsOf(both)), ElementsAre("NUM"));
}

TEST_F(ObjectSymbols, AnObjectOutlivesAllItsSymbolsButTheLast) {
  SymObject& synonym = Box();
  SynonymLink(customer_symbol, synonym);
  ObjAttachSymbol(customer, synonym, diagram.get());
  SynonymRemoved(nullptr, customer_symbol);

  // The table still has the synonym as a symbol, so it stays in the model until that one is
  // deleted as well.
  SymDeleteWithObject(customer_symbol);
  EXPECT_EQ(ObjFindSymbol(customer, m.model), &synonym);
  SymDeleteWithObject(synonym);
  EXPECT_THAT(TablesOf(m.model), ElementsAre(&orders));
  EXPECT_THAT(diagram->members, ElementsAre(&orders_symbol));
}

TEST_F(ObjectSymbols, TakingATableOffTheDiagramKeepsItsReferences) {
  // The link cannot stay without its box and leaves the diagram too, but the reference remains in
  // the model without a symbol.
  SubModelReleaseObject(m.model, customer, Release::kSymbol);
  EXPECT_THAT(diagram->members, ElementsAre(&orders_symbol));
  EXPECT_THAT(ReferencesOf(customer), ElementsAre(&reference));
  EXPECT_THAT(SymbolsOf(reference), IsEmpty());
}

TEST_F(ObjectSymbols, AReferenceFollowsItsLink) {
  // The start of a link stands for the parent. ORDERS is now parent and child at once, and the
  // reference is still listed once for it.
  GedRelinkLinkEnd(nullptr, link, LinkEnd::kStart, orders_symbol);
  EXPECT_EQ(&reference.Parent(), &orders);
  EXPECT_THAT(ReferencesOf(customer), IsEmpty());
  EXPECT_THAT(ReferencesOf(orders), ElementsAre(&reference));

  // With the end moved as well, the reference runs the opposite way from where it began.
  GedRelinkLinkEnd(nullptr, link, LinkEnd::kEnd, customer_symbol);
  EXPECT_THAT(ReferencesToChildren(orders), ElementsAre(&reference));
  EXPECT_THAT(ReferencesToParents(customer), ElementsAre(&reference));
}

TEST_F(ObjectSymbols, TheJournalTakesSymbolsOffAgain) {
  customer.source_id = orders.source_id = reference.source_id = 1;
  // The reference comes first, since its link would otherwise leave the diagram along with the
  // table's box and its own entry would find nothing to take off.
  RedoLogDetachRefr(m.model, reference);
  RedoLogDetachTabl(m.model, orders);
  // A copy, because a replay adds to the journal of this same model, and growing the vector would
  // invalidate the loop's iterators.
  const std::vector<RedoEntry> entries = RedoJournalOf(m.model)->entries;
  for (const RedoEntry& entry : entries) EXPECT_TRUE(RedoReplayEntry(m.model, entry));
  EXPECT_THAT(diagram->members, ElementsAre(&customer_symbol));
  EXPECT_THAT(ReferencesOf(orders), ElementsAre(&reference));
  EXPECT_FALSE(RedoReplayEntry(m.model, entries[1]));
}

TEST_F(ObjectSymbols, ASelectedReferenceBringsItsTablesIntoAView) {
  // Selecting the link alone is enough: its reference comes first, then the parent and the child.
  SymSelect(nullptr, link);
  EXPECT_THAT(QrySelectedObjects(*diagram).All(), ElementsAre(&reference, &customer, &orders));
}

}  // namespace
