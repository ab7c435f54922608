/*
 * Checks how ModDbComparison pairs the tables, columns and indexes of a current model with those
 * of an archived one, and when it wants a table made anew. A test builds the two models with
 * ModelBuilder and passes the current one before the archived one. It then asks for partners and
 * compares them as pointers into the models, so both builders have to live as long as the
 * comparison and the lists taken from them.
 */
#include "dbms/moddb/comparison.h"

#include "dbms/gen/generation.h"

namespace {

// A column as the archive or the model has it: its code, the code that it had when the model
// was archived, and its persistent id.
struct Known {
  std::string code;
  std::string database_code;
  int32_t id = 0;
};

struct Pairing {
  std::string what;
  std::vector<Known> archived;
  std::vector<Known> current;
  // It needs an entry for each current column, since the test reads it by the same index. In the
  // first case {1, 0} says that C is the archived B, and A the archived A.
  std::vector<int> partners;  // of each current column, its place among the archived, or -1
};

class Comparison : public Generation {
 protected:
  // A table or column is passed twice, once as the origin that holds the database code and once as
  // the object that holds the rest.
  static void Give(DictOrigin& origin, DictObject& object, const Known& known) {
    object.SetCode(known.code);
    object.SetName(known.code);
    origin.database_code = known.database_code;
    object.persistent_id = known.id;
  }

  // The columns are added under one text and renamed by Give afterwards, so that a case can have
  // equal or empty codes. The places in Pairing::partners hold only if ColumnsOf keeps the order
  // of adding.
  static PtrList<DictColumn> Columns(ModelBuilder& builder, const std::vector<Known>& known) {
    DictTable& table = builder.Table("T", {});
    for (const Known& each : known) Give(builder.AddColumn("T", "X integer"), each);
    return ColumnsOf(table);
  }

  static void Give(DictColumn& column, const Known& known) { Give(column, column, known); }

  ModelBuilder archive;
};

TEST_F(Comparison, KnowsAColumnAgainByItsOriginThenItsDatabaseCodeThenItsCode) {
  // An origin is the database code together with the id, and it is tried for the whole list before
  // weaker keys. In the second case A comes first and has the database code A, but B has the id 1
  // as well and gets the archived column, which leaves A without a partner. The last case shows
  // that an equal id alone pairs nothing when the database code is empty.
  const std::vector<Pairing> pairings = {
      {"kept and renamed", {{"A", "A", 1}, {"B", "B", 2}}, {{"C", "B", 2}, {"A", "A", 1}}, {1, 0}},
      {"a new column has taken the code of a renamed one, and the model has been reopened",
       {{"A", "A", 1}},
       {{"A", "A", 5}, {"B", "A", 1}},
       {-1, 0}},
      {"the model has been copied, with other ids",
       {{"A", "A", 1}, {"B", "B", 2}},
       {{"Y", "B", 8}, {"X", "A", 9}},
       {1, 0}},
      {"never archived",
       {{"A", "", 1}, {"B", "", 2}, {"C", "", 3}},
       {{"C", "", 7}, {"B", "", 8}, {"A", "", 9}},
       {2, 1, 0}},
      {"among equals the first takes the first",
       {{"D", "", 1}, {"D", "", 2}},
       {{"D", "", 3}, {"D", "", 4}},
       {0, -1}},
      {"the same origin twice: the second is known by its database code",
       {{"E", "E", 1}, {"F", "E", 1}},
       {{"F", "E", 1}, {"G", "E", 1}, {"F", "", 0}},
       {0, 1, -1}},
      {"an empty code is no key",
       {{"", "", 1}, {"A", "", 0}},
       {{"", "", 1}, {"A", "", 0}},
       {-1, 1}},
  };
  for (const Pairing& pairing : pairings) {
    SCOPED_TRACE(pairing.what);
    // Both models of a case use the table T, so each case gets new builders.
    ModelBuilder now;
    ModelBuilder before;
    const PtrList<DictColumn> current = Columns(now, pairing.current);
    const PtrList<DictColumn> archived = Columns(before, pairing.archived);
    const ModDbComparison comparison({def, options}, now.model, before.model);
    for (size_t i = 0; i < current.size(); ++i) {
      const int expected = pairing.partners[i];
      const DictColumn* partner = comparison.Partner(*current[i]);
      EXPECT_EQ(partner, expected < 0 ? nullptr : archived[expected]) << current[i]->Code();
      if (partner) {
        // The pairing has to be the same when asked from the archived side.
        EXPECT_EQ(comparison.Partner(*partner), current[i]);
      }
    }
  }
}

// The columns and indexes of a table pair only with those of its partner.
TEST_F(Comparison, PairsTheTablesFirstAndTheirIndexesByCode) {
  const auto table = [](ModelBuilder& builder, const Known& known, std::string_view index) {
    DictTable& table = builder.Table(known.code, {"ID integer"});
    Give(table, table, known);
    builder.Index(known.code, index, {"ID"});
  };
  table(m, {"RENAMED", "T", 1}, "I");
  table(m, {"U", "U", 2}, "J");
  table(archive, {"T", "T", 1}, "J");
  table(archive, {"U", "U", 2}, "J");

  const ModDbComparison comparison({def, options}, m.model, archive.model);
  EXPECT_EQ(comparison.Partner(m.Table("RENAMED")), &archive.Table("T"));
  EXPECT_EQ(comparison.Partner(m.Column("RENAMED.ID")), &archive.Column("T.ID"));
  EXPECT_EQ(comparison.Partner(m.Column("U.ID")), &archive.Column("U.ID"));
  EXPECT_EQ(comparison.Partner(*IndexesOf(m.Table("RENAMED")).front()), nullptr);
  EXPECT_EQ(comparison.Partner(*IndexesOf(m.Table("U")).front()),
            IndexesOf(archive.Table("U")).front());
  // The current U also has an index J, but U is not the partner of T, so this J stays alone.
  EXPECT_EQ(comparison.Partner(*IndexesOf(archive.Table("T")).front()), nullptr);
}

// No DBMS changes a primary key in place: a table whose key changed is made anew.
TEST_F(Comparison, TakesAnotherPrimaryKeyForAChangeThatRecreatesTheTable) {
  UseDefinition(m.model, "POSTGRES.DEF");
  struct Case {
    ModelBuilder::Texts archived, current;
    bool changed;
  };
  // The columns keep their names and types throughout, so the key decides the result. The fifth
  // case has the same two key columns in another order, which counts as a change; the sixth has no
  // key on either side, which does not.
  const Case cases[] = {
      {{"A integer pk", "B integer"}, {"A integer pk", "B integer"}, false},
      {{"A integer pk", "B integer"}, {"A integer pk", "B integer pk"}, true},
      {{"A integer pk", "B integer pk"}, {"A integer pk", "B integer"}, true},
      {{"A integer pk", "B integer"}, {"A integer", "B integer pk"}, true},
      {{"A integer pk", "B integer pk"}, {"B integer pk", "A integer pk"}, true},
      {{"A integer", "B integer"}, {"A integer", "B integer"}, false},
  };
  for (const auto& [archived, current, changed] : cases) {
    SCOPED_TRACE(StrJoin(archived, ", ") + " -> " + StrJoin(current, ", "));
    ModelBuilder now;
    ModelBuilder before;
    now.Table("T", current);
    before.Table("T", archived);
    const ModDbComparison comparison({def, options}, now.model, before.model);
    const ModDbTableChange& change = comparison.CompareTable(now.Table("T"));
    EXPECT_EQ(change.key_changed, changed);
    EXPECT_EQ(change.recreate, changed);
    EXPECT_EQ(change.Any(), changed);
  }
}

}  // namespace
