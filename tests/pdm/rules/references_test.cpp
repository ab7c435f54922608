/*
 * Checks how foreign key columns come, change and go together with the references between tables.
 * Small models are written as text through ModelBuilder, a rule is run on them, and the order and
 * flags of the resulting columns, joins and references are compared. Several tests hinge on the
 * automatic migration setting, which lies outside the model: while it is on, destroying a
 * reference may also remove the child columns it used, and while it is off they stay. Questions to
 * the user get their answers queued beforehand.
 */
#include <gmock/gmock.h>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/def/model_dbms.h"
#include "pdm/rules/column_rules.h"
#include "pdm/rules/default_references.h"
#include "pdm/rules/migration.h"
#include "pdm/rules/reference_copies.h"
#include "support/messages.h"
#include "support/model_builder.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class ReferenceRules : public testing::Test {
 protected:
  // Starts from a reference without joins, so that whatever joins it has afterwards come from the
  // migration alone.
  DictReference& Migrated(const char* parent, const char* child, MissingColumns missing) {
    DictReference& reference = m.Reference(parent, child, {});
    PdmRefMigrateKeys(reference, missing);
    return reference;
  }

  std::vector<std::string> Columns(const char* table) { return CodesOf(ColumnsOf(m.Table(table))); }

  std::vector<std::string> References() {
    std::vector<std::string> texts;
    for (const DictReference* reference : ReferencesOf(m.model)) {
      texts.push_back(reference->Parent().Code() + ">" + reference->Child().Code());
    }
    return texts;
  }

  ModelBuilder m;
  CapturedMessages messages;
};

TEST_F(ReferenceRules, NewForeignColumnsFollowTheChildsKeyColumns) {
  DbmsDef& def = ModelDbmsDef(m.model);
  // SERIAL(8) is read as NO8 and, without its numbering, written through _NO%n as NUMERIC(8);
  // plain SERIAL has no width to carry and ends as the INTEGER of I.
  def.types_from_physical = {{"SERIAL(%n)", "NO%n"}, {"SERIAL", "NO"}};
  def.types_to_physical = {{"I", "INTEGER"}, {"_NO%n", "NUMERIC(%n)"}};
  m.Table("P", {"A SERIAL pk", "NOTE", "B SERIAL(8) pk"});
  m.Table("C", {});
  DictReference& reference = m.Reference("P", "C", {});
  m.AddColumn("C", "NUM pk");
  m.AddColumn("C", "a");

  // A and B are put behind NUM, the child's own key, and before the plain column a, which is not
  // taken for the A of the parent.
  PdmRefMigrateKeys(reference, MissingColumns::kCreate);
  EXPECT_THAT(Columns("C"), ElementsAre("NUM", "A", "B", "a"));
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("A=A", "B=B"));
  const DictColumn& a = m.Column("C.A");
  EXPECT_TRUE(a.foreign && !a.primary && !a.mandatory);
  EXPECT_EQ(a.data_type, "INTEGER");
  EXPECT_EQ(m.Column("C.B").data_type, "NUMERIC(8)");

  // The parent's key is now NOTE and B. Migrating again takes A out of the child, keeps B and puts
  // NOTE behind it, while the joins follow the order of the parent's columns.
  m.Column("P.A").primary = false;
  m.Column("P.NOTE").primary = true;
  PdmRefMigrateKeys(reference, MissingColumns::kCreate);
  EXPECT_THAT(Columns("C"), ElementsAre("NUM", "B", "NOTE", "a"));
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("NOTE=NOTE", "B=B"));
}

// A foreign key takes its parent's type without the numbering, at the parent's width and sign:
// MariaDB joins only columns of one type.
TEST(ForeignKeyType, IsTheNumberedTypeWithoutItsNumbering) {
  const struct {
    const char* def_file;
    const char* parent;
    const char* child;
  } kCases[] = {
      {"MARIADB.DEF", "int auto_increment", "int"},
      {"MARIADB.DEF", "int2 unsigned auto_increment", "int2 unsigned"},
      {"MARIADB.DEF", "bigint unsigned auto_increment", "bigint unsigned"},
      {"MARIADB.DEF", "tinyint auto_increment", "tinyint"},
      {"MARIADB.DEF", "smallint auto_increment", "smallint"},
      {"POSTGRES.DEF", "serial", "integer"},
      {"POSTGRES.DEF", "bigserial", "bigint"},
      {"POSTGRES.DEF", "smallserial", "smallint"},
      {"POSTGRES.DEF", "varchar(10)", "varchar(10)"},
  };
  for (const auto& each : kCases) {
    const DbmsDef def = DbmsDefRead({}, DbmsDefPathOf(each.def_file)).value();
    EXPECT_EQ(PdmColumnFkType(def, each.parent), each.child) << each.def_file;
  }
}

TEST_F(ReferenceRules, ExistingColumnsGiveTheReferenceItsFlags) {
  m.Table("P", {"A pk", "B pk"});
  m.Table("C", {"B mandatory"});
  // With kLeave the missing A is not created, so B alone is joined. The reference is mandatory
  // because C.B is, and not identifying because C.B is outside the key of C.
  const DictReference& reference = Migrated("P", "C", MissingColumns::kLeave);
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("B=B"));
  EXPECT_TRUE(reference.mandatory && !reference.identifying && m.Column("C.B").foreign);
}

TEST_F(ReferenceRules, ASelfReferenceNeverCostsTheTableItsKey) {
  // Parent and child are one table here, so the new column cannot share the code ID: the first
  // becomes EMP_ID, the second EMP2_ID.
  m.Table("EMPLOYEE", {"ID pk"});
  PdmAutoMigrSet(true);
  DictReference& reference = Migrated("EMPLOYEE", "EMPLOYEE", MissingColumns::kCreate);
  EXPECT_THAT(JoinTextsOf(reference), ElementsAre("ID=EMP_ID"));
  EXPECT_THAT(JoinTextsOf(Migrated("EMPLOYEE", "EMPLOYEE", MissingColumns::kCreate)),
              ElementsAre("ID=EMP2_ID"));
  ObjDestroy(reference);
  // This reference joins ID to itself. Its removal must spare ID, the table's primary key, though
  // the line before has just removed EMP_ID.
  ObjDestroy(m.Reference("EMPLOYEE", "EMPLOYEE", {"ID"}));
  EXPECT_THAT(Columns("EMPLOYEE"), ElementsAre("ID", "EMP2_ID"));
}

TEST_F(ReferenceRules, AColumnIsReleasedWithItsLastReference) {
  m.Table("P", {"A pk", "B pk"});
  m.Table("C", {"A", "B"});
  // A is held by two references and B by one, so destroying the first releases only B.
  DictReference& both = m.Reference("P", "C", {"A", "B"});
  DictReference& one = m.Reference("P", "C", {"A"});
  PdmAutoMigrSet(true);
  ObjDestroy(both);
  EXPECT_THAT(Columns("C"), ElementsAre("A"));
  PdmAutoMigrSet(false);
  ObjDestroy(one);
  EXPECT_FALSE(m.Column("C.A").foreign);
  // The pair of columns goes with the join, and with it the tie of C.A to the key of P.
  EXPECT_THAT(ModelListOfClass<DictColumnPair>(m.model), IsEmpty());
  PdmColumnDropForeignColumns(m.Column("P.A"));
  EXPECT_THAT(Columns("C"), ElementsAre("A"));
  // Nor does a pair without a join that a file holds, as this program once wrote them, take it.
  DictNewColumnPair(m.Column("P.A"), m.Column("C.A"));
  PdmColumnDropForeignColumns(m.Column("P.A"));
  EXPECT_THAT(Columns("C"), ElementsAre("A"));
}

TEST_F(ReferenceRules, AnIndexOfOnlyTheReleasedColumnsGoesWithThem) {
  m.Table("P", {"A pk"});
  m.Table("C", {"ID pk", "A", "NOTE"});
  DictReference& reference = m.Reference("P", "C", {"A"});
  // The foreign mark does not decide: BY_A goes without having it. BY_A_NOTE survives since NOTE
  // remains in the table, and EMPTY since it held no released column.
  m.Index("C", "C_FK1", {"A"}).foreign = true;
  m.Index("C", "BY_A", {"A desc"});
  m.Index("C", "BY_A_NOTE", {"A", "NOTE"});
  m.Index("C", "EMPTY", {});
  PdmAutoMigrSet(true);
  ObjDestroy(reference);
  PdmAutoMigrSet(false);
  EXPECT_THAT(Columns("C"), ElementsAre("ID", "NOTE"));
  EXPECT_THAT(CodesOf(IndexesOf(m.Table("C"))), ElementsAre("BY_A_NOTE", "EMPTY"));
}

TEST_F(ReferenceRules, ChildColumnsFollowARenamedKeyUnlessTheUserNamedThem) {
  m.Table("P", {"ID pk"});
  m.Table("C", {"ID"});
  m.Reference("P", "C", {"ID"});
  DictColumn& key = m.Column("P.ID");
  DictColumn& foreign = m.Column("C.ID");
  foreign.SetName("Mine");
  key.SetName("Key");
  key.SetCode("KEY_ID");
  // The former name and code are passed in because the key already has the new ones. A child's
  // text follows only where it still equals the former one: code ID becomes KEY_ID, name Mine
  // stays.
  PdmRefKeyRenamed(key, "ID", "ID");
  EXPECT_EQ(foreign.Name(), "Mine");
  EXPECT_EQ(foreign.Code(), "KEY_ID");
}

TEST_F(ReferenceRules, OneOptionalColumnMakesTheWholeForeignKeyOptional) {
  m.Table("P", {"A pk", "B pk", "C pk"});
  m.Table("C", {"A pk", "B mandatory", "C mandatory"});
  const DictReference& reference = m.Reference("P", "C", {"A", "B", "C"});
  EXPECT_FALSE(PdmRefMandatoryAll(m.model));
  EXPECT_TRUE(reference.mandatory);
  m.Column("C.C").mandatory = false;
  // The symbol of the table shows the column that has changed.
  EXPECT_TRUE(PdmRefMandatoryAll(m.model));
  // C.B gives up its own mandatory flag along with the reference, but C.A keeps it as part of the
  // primary key of C.
  EXPECT_TRUE(!reference.mandatory && m.Column("C.A").mandatory && !m.Column("C.B").mandatory);
  EXPECT_FALSE(PdmRefMandatoryAll(m.model));
}

TEST_F(ReferenceRules, DefaultReferencesFollowTheCodes) {
  m.Table("A", {"A_ID pk"});
  m.Table("B", {"A_ID pk", "B_ID pk"});
  m.Table("C", {"B_ID", "A_ID"});
  m.Table("TWIN", {"X pk"});
  m.Table("OTHER_TWIN", {"X pk"});
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(PdmRefAskDefaultRefs({}, m.model));
  // C also holds A_ID, the key of A, yet gets only the reference from B, whose longer key it holds
  // whole. The twins have the same key, and neither becomes the other's parent.
  EXPECT_THAT(References(), ElementsAre("A>B", "B>C"));
  EXPECT_THAT(JoinTextsOf(*ReferencesOf(m.model)[1]), ElementsAre("A_ID=A_ID", "B_ID=B_ID"));

  messages.TakeBoxes();
  EXPECT_FALSE(PdmRefAskDefaultRefs({}, m.model));
  EXPECT_THAT(messages.TakeBoxes(), IsEmpty());

  // The rebuild discards the twins' reference with migration on, but X must outlive it, and the
  // setting must still be on afterwards.
  PdmAutoMigrSet(true);
  m.Reference("TWIN", "OTHER_TWIN", {"X"});
  messages.Answer(BoxAnswer::kYes);
  EXPECT_TRUE(PdmRefRebuild({}, m.model));
  EXPECT_THAT(References(), ElementsAre("A>B", "B>C"));
  EXPECT_THAT(Columns("OTHER_TWIN"), ElementsAre("X"));
  EXPECT_TRUE(PdmAutoMigrGet());
}

TEST_F(ReferenceRules, AnHeirGetsCopiesOfTheReferences) {
  m.Table("P", {"ID pk"});
  DictTable& source = m.Table("SOURCE", {"ID"});
  DictTable& heir = m.Table("HEIR", {"ID"});
  DictReference& reference = m.Reference("P", "SOURCE", {"ID"});
  DictReference& copy = *PdmRefCopyForTable(reference, source, heir);
  // The copy must be joined to the heir's own ID, not to that of SOURCE.
  EXPECT_EQ(&JoinsOf(copy).at(0)->ChildColumn(), &m.Column("HEIR.ID"));
  ObjDestroy(copy);

  PdmRefsCopyToTable(source, heir);
  PdmRefMigrateAll(m.model, RenameLog::To({}));
  EXPECT_THAT(References(), ElementsAre("P>SOURCE", "P>HEIR"));
  EXPECT_THAT(messages.Lines(),
              ElementsAre(R"(  Column "ID" of table HEIR has been renamed to :)", "        P_ID"));
}

TEST_F(ReferenceRules, AnHeirGetsTheColumnsThatItLacks) {
  DictTable& source = m.Table("SOURCE", {"NOTE mandatory", "ID pk", "NAME"});
  DictTable& heir = m.Table("HEIR", {"NUM pk", "NAME"});
  PdmColumnsCopyToTable(heir, source, CopiedColumns::kAsKeys);
  // ID goes behind the key column NUM, NOTE goes to the end, and NAME, which the heir has already,
  // is not added twice.
  EXPECT_THAT(Columns("HEIR"), ElementsAre("NUM", "ID", "NAME", "NOTE"));
  EXPECT_TRUE(m.Column("HEIR.ID").foreign && !m.Column("HEIR.NOTE").foreign);

  DictTable& plain = m.Table("PLAIN", {});
  PdmColumnsCopyToTable(plain, source, CopiedColumns::kAsPlainColumns);
  // ID arrives without its key mark and NOTE without its mandatory one.
  EXPECT_THAT(PrimaryKeyOf(plain), IsEmpty());
  EXPECT_FALSE(m.Column("PLAIN.NOTE").mandatory || m.Column("PLAIN.ID").foreign);
}

}  // namespace
