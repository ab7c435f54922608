/*
 * Logs removals from one generated model and replays the entries on another that was built the
 * same way. The entries name objects by text, so they apply to a model that shares no object with
 * the first. As long as nothing is logged there is no journal, and a successful replay is itself
 * recorded in the journal of the model that it changes. A table without a source_id is neither
 * logged nor removed.
 */
#include "model/journal.h"

#include <gmock/gmock.h>

#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// A model as a conversion would make it, each time anew.
struct Generated : ModelBuilder {
  Generated() {
    // This code holds the very character that separates the parameters of a journal entry.
    Table("A,B", {"ID pk", "ID2 pk"}).source_id = 1;
    Table("C", {"X", "Y", "Z", "W"}).source_id = 2;
    Table("D", {}).source_id = 3;
    Reference("A,B", "C", {"ID=X", "ID2=Y"}).source_id = 4;
    Reference("C", "D", {}).source_id = 5;
    Index("C", "I", {"X", "W"});
    Index("C", "J", {"Y"});
    Domain("DOM", "INTEGER").source_id = 6;
    Rule("R", {}).source_id = 7;
    Column("C.Z").foreign = true;
    for (DictColumn* column : ColumnsOf(Table("C"))) column->source_id = 8;
  }
};

TEST(Journal, MakesEachRemovalAgainInARegeneratedModel) {
  Generated old;
  const DictReference& reference = *ReferencesOf(old.model)[0];
  const PtrList<DictIndex> indexes = IndexesOf(old.Table("C"));
  RedoLogDeleteCcol(reference, JoinsOf(reference)[0]->Pair());
  RedoLogDeleteCidx(*IndexColumnsOf(*indexes[0])[0]);
  RedoLogDeleteIndx(*indexes[1]);
  // Z takes the place of Y: the join ID2=Y becomes ID2=Z, and Y itself is gone from C afterwards.
  RedoLogReplaceFkey(old.Column("C.Z"), old.Column("C.Y"));
  RedoLogDeleteColn(old.Column("C.X"));
  RedoLogDeleteRefr(*ReferencesOf(old.model)[1]);
  RedoLogDeleteTabl(old.Table("D"));
  RedoLogDeleteDomn(*DomainsOf(old.model)[0]);
  RedoLogDeleteRule(*ModelListOfClass<DictRule>(old.model)[0]);
  const std::vector<RedoEntry>& entries = RedoJournalOf(old.model)->entries;
  // Reference, parent and child are each written twice, with the commas inside A,B turned into
  // underscores so that they cannot be taken for separators.
  EXPECT_EQ(entries[0].first_parameters, "A_B_C,A_B_C,A_B,A_B,C,C");

  Generated fresh;
  for (const RedoEntry& entry : entries) {
    EXPECT_TRUE(RedoReplayEntry(fresh.model, entry)) << entry.operation;
  }
  EXPECT_THAT(CodesOf(TablesOf(fresh.model)), ElementsAre("A,B", "C"));
  EXPECT_THAT(CodesOf(fresh.Table("C").referrers), ElementsAre("Z", "W", "A,B_C", "I"));
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(fresh.model)[0]), ElementsAre("ID2=Z"));
  EXPECT_THAT(CodesOf(ColumnsOf(*IndexesOf(fresh.Table("C"))[0])), ElementsAre("W"));
  EXPECT_THAT(DomainsOf(fresh.model), IsEmpty());
  EXPECT_THAT(ModelListOfClass<DictRule>(fresh.model), IsEmpty());

  // Nothing is left to remove, so the entries fail this time and the journal does not grow.
  for (const RedoEntry& entry : entries) {
    EXPECT_FALSE(RedoReplayEntry(fresh.model, entry)) << entry.operation;
  }
  EXPECT_EQ(RedoJournalOf(fresh.model)->entries.size(), entries.size());
}

TEST(Journal, LeavesAloneWhatWasNotGenerated) {
  Generated m;
  RedoLogDeleteTabl(m.Table("MINE", {}));
  EXPECT_EQ(RedoJournalOf(m.model), nullptr);
  EXPECT_FALSE(
      RedoReplayEntry(m.model, {.operation = "DeleteTabl", .first_parameters = "MINE,MINE"}));
  // D is there and generated, so it is the lack of a second parameter that makes this entry fail.
  EXPECT_FALSE(RedoReplayEntry(m.model, {.operation = "DeleteTabl", .first_parameters = "D"}));

  // Neither the case of the operation nor blanks around the parameters matter. The number 57 is
  // kept, so the next logged entry gets 58.
  EXPECT_TRUE(RedoReplayEntry(
      m.model, {.number = 57, .operation = "DELETETABL", .first_parameters = " D , D"}));
  RedoLogDeleteTabl(m.Table("C"));
  EXPECT_EQ(RedoJournalOf(m.model)->entries.back().number, 58);
}

}  // namespace
