/*
 * Runs the generation of PowerBuilder catalogue tables from a model, and the import back into it,
 * against real test databases. The fixture builds a model with one table, connects, and opens a
 * context on both; tests then make the catalogue tables, queue answers to the questions expected,
 * run, and compare the message boxes and the rows. Changing the model or the database between two
 * runs shows what is asked, replaced, kept or rolled back. The tests at the end fill the model's
 * lists from its columns without a connection.
 */
#include "tools/pb/generation.h"

#include <gmock/gmock.h>

#include "dbms/odbc/connection.h"
#include "foundation/switches.h"
#include "model/exa_store.h"
#include "model/file/exa_file.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "tools/pb/catalogue_tables.h"
#include "tools/pb/pb_hooks.h"
#include "tools/pb/pb_lists.h"
#include "tools/pb/pb_model.h"

namespace {

using enum ExaConstantNames;
using testing::AllOf;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

class PbGenerationOnServer : public testing::TestWithParam<Server> {
 protected:
  // The definitions must be in the model before the attributes are set, and the connection must
  // stand before the context is opened on it.
  void SetUp() override {
    ASSERT_TRUE(PbTestModel(m, DefinitionFileOf(GetParam())));
    ASSERT_TRUE(ExaSetValue(amount, "PB_Width", "1", kTranslate));
    // The label is a template: with "Amount due" as the column's label the catalogue gets "Amount
    // due:".
    ASSERT_TRUE(ExaSetValue(amount, "PB_Label", "%ColumnLabel%:", kTranslate));
    amount.label = "Amount due";
    ASSERT_TRUE(OdbcConnect(conn, database.Login())) << conn.error.text;
    Open();
  }

  void Open() {
    // Starts from an empty context, so the owner has to be set after this.
    context = {};
    ASSERT_TRUE(PbCtxOpen(context, {}, m.model, &conn, PbLibrary::kNone));
    context.owner = PbCatalogueOwner(GetParam());
  }

  // Rows come sorted by table and column, which puts AMOUNT before NOTE and NUM whatever the order
  // in the model. The values of a row are joined by "|".
  std::vector<std::string> Catalogue(std::string_view what) {
    return database.Query("select " + std::string(what) +
                          " from pbcatcol order by pbc_tnam, pbc_cnam");
  }

  // AMOUNT has a display format of its own, the other columns none.
  void GenerateWithAFormatOfItsOwn() {
    // The column's row holds only the name of the format, made of "cf_", the table and the column;
    // the text of the format goes into pbcatfmt under that name.
    ASSERT_TRUE(PbMakeCatalogueTables(database));
    amount.checks.format = "#,##0.00";
    ASSERT_TRUE(PbGenRunAndCommit(context, answers));
    EXPECT_THAT(Catalogue("pbc_cnam, pbc_mask"),
                ElementsAre("AMOUNT|cf_O'RDERS;--_AMOUNT", "NOTE|", "NUM|"));
    EXPECT_THAT(database.Query("select pbf_name, pbf_frmt from pbcatfmt"),
                ElementsAre("cf_O'RDERS;--_AMOUNT|#,##0.00"));
  }

  // The database is declared before the connection and so outlives it, members being destroyed in
  // reverse order. The context, opened on both connection and model, goes before either.
  TestDatabase database{GetParam()};
  OdbcConn conn;
  CapturedMessages messages;
  ModelBuilder m;
  // The quote, semicolon and dashes in the name would break any statement that put it in without
  // proper quoting, so every test with this fixture covers that too.
  DictTable& orders =
      m.Table("O'RDERS;--", {"NUM INTEGER pk", "AMOUNT numeric(8,2)", "NOTE varchar(20)"});
  DictColumn& amount = m.Column("O'RDERS;--.AMOUNT");
  DictColumn& note = m.Column("O'RDERS;--.NOTE");
  PbGenContext context;
  PbAnswers answers;
};
ON_EACH_SERVER(PbGenerationOnServer);

TEST_P(PbGenerationOnServer, SaysWhenTheCatalogueIsMissing) {
  // No catalogue tables have been made at this point, so the run fails and says why before it
  // reports the outcome.
  EXPECT_FALSE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("Unable to access the PowerBuilder Catalog Tables"),
                          "PowerBuilder Extended Attributes have not been generated."));
}

TEST_P(PbGenerationOnServer, WritesTheCatalogueAndAsksOnlyAboutChangedRows) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // Nothing is asked in the first run, as there are no rows to replace yet.
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre("PowerBuilder Extended Attributes have been successfully generated."));
  EXPECT_THAT(database.Query("select pbt_tnam from pbcattbl"), ElementsAre("O'RDERS;--"));
  EXPECT_THAT(Catalogue("pbc_cnam, pbc_labl, pbc_wdth"),
              ElementsAre("AMOUNT|Amount due:|173", "NOTE|NOTE:|0", "NUM|NUM:|0"));

  // Two rows now differ from the catalogue, AMOUNT by its width and NOTE by its label. NUM is
  // unchanged and is not asked about in any of the runs.
  ASSERT_TRUE(ExaSetValue(amount, "PB_Width", "2", kTranslate));
  note.SetName("Remark");
  // One answer settles both rows: the question about AMOUNT is the only one, and NOTE keeps its
  // old row as well. The run still counts as successful.
  messages.Answer(SeriesAnswer::kNoToAll);
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre("Do you want to replace the Attributes of Column 'O'RDERS;--.AMOUNT' ?",
                          HasSubstr("successfully generated")));
  EXPECT_THAT(Catalogue("pbc_wdth"), ElementsAre("173", "0", "0"));

  // The No to all is remembered in answers, so a new object is needed for the questions to come
  // again.
  PbAnswers fresh;
  messages.Answer(SeriesAnswer::kYes);
  messages.Answer(SeriesAnswer::kYes);
  ASSERT_TRUE(PbGenRunAndCommit(context, fresh));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr("'O'RDERS;--.AMOUNT'"), HasSubstr("'O'RDERS;--.NOTE'"),
                          HasSubstr("successfully generated")));
  // The width grows in proportion, 173 for 1 and 346 for 2. NOTE takes its label from the new
  // name, while its code, and with it the row's key, stays the same.
  EXPECT_THAT(Catalogue("pbc_labl, pbc_wdth"),
              ElementsAre("Amount due:|346", "Remark:|0", "NUM:|0"));
}

TEST_P(PbGenerationOnServer, CancelEndsTheRunAndOnlyThatRun) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  ASSERT_TRUE(ExaSetValue(amount, "PB_Width", "2", kTranslate));
  ASSERT_TRUE(ExaSetValue(note, "PB_Width", "2", kTranslate));
  // Drops the box of the first run, so that the check below sees only those of the cancelled one.
  messages.TakeBoxes();
  messages.Answer(SeriesAnswer::kCancel);
  // Cancel at AMOUNT ends the run before NOTE is reached, and the result is false.
  EXPECT_FALSE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr(".AMOUNT"), HasSubstr("not been")));
  // The same answers object is used again and both questions return, so a cancel is not remembered
  // as No to all is. Declining every row is no failure: the run reports success.
  messages.Answer(SeriesAnswer::kNo);
  messages.Answer(SeriesAnswer::kNo);
  EXPECT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr(".AMOUNT"), HasSubstr(".NOTE"), HasSubstr("successfully")));
}

TEST_P(PbGenerationOnServer, RollsBackAllWhenAnInsertFails) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // The second column's row cannot go in beside the first.
  ASSERT_TRUE(database.Run("create unique index pbcatcol_tag on pbcatcol (pbc_tag)"));
  EXPECT_FALSE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              AllOf(Contains(HasSubstr("while inserting data in Table")),
                    Contains("PowerBuilder Extended Attributes have not been generated.")));
  // The rows that did go in before the failure must be gone too, the table's own as well as the
  // first column's.
  EXPECT_THAT(database.Query("select pbt_tnam from pbcattbl"), IsEmpty());
  EXPECT_THAT(database.Query("select pbc_cnam from pbcatcol"), IsEmpty());
}

// The lists come after the tables and columns, whose rows stay when the lists go wrong.
class PbListGenerationOnServer : public PbGenerationOnServer {
 protected:
  // Returns the entry inside the model's lists, so a test can change it between two runs and have
  // the next one find a difference.
  PbFormat& Format(const char* name, int type) {
    PbFormat& format = PbFormatNew(*PbListsOf(m.model));
    format.name = name;
    format.text = "#,##0";
    format.type = type;
    return format;
  }

  void AddRule() {
    PbValidation& rule = PbValidationNew(*PbListsOf(m.model));
    rule.name = "positive";
    rule.rule = "@col > 0";
    rule.type = 81;
  }
};
ON_EACH_SERVER(PbListGenerationOnServer);

// For a column a cancel ends the run, but here it only declines the one format. The new width
// answered with Yes is written, "money" keeps "#,##0", and the rule that comes after it still goes
// in without a question, being new.
TEST_P(PbListGenerationOnServer, CancelOnAnEntryCountsAsNo) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  PbFormat& format = Format("money", 81);
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  messages.TakeBoxes();
  ASSERT_TRUE(ExaSetValue(amount, "PB_Width", "2", kTranslate));
  format.text = "0.00";
  AddRule();
  messages.Answer(SeriesAnswer::kYes);
  messages.Answer(SeriesAnswer::kCancel);
  EXPECT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(HasSubstr(".AMOUNT"), "Do you want to replace the Format Mask 'money' ?",
                          HasSubstr("successfully generated")));
  EXPECT_THAT(Catalogue("pbc_wdth"), ElementsAre("346", "0", "0"));
  EXPECT_THAT(database.Query("select pbf_frmt from pbcatfmt"), ElementsAre("#,##0"));
  EXPECT_THAT(database.Query("select pbv_name from pbcatvld"), ElementsAre("positive"));
}

TEST_P(PbListGenerationOnServer, AFailedEntryIsToldAndTheRestIsCommitted) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // The second format cannot go in beside the first.
  ASSERT_TRUE(database.Run("create unique index pbcatfmt_type on pbcatfmt (pbf_type)"));
  // Both formats have type 81, so the index lets in only the first. "money" is the one that stays,
  // which shows that formats are written in the order they were made and not by name.
  Format("money", 81);
  Format("count", 81);
  AddRule();
  // The result is true and the success box still appears after the error, because the tables and
  // columns are in by then. The lists stop at the failure, though: the rule that would follow is
  // not written.
  EXPECT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(),
              ElementsAre(testing::_, HasSubstr("while inserting data in Table"),
                          "PowerBuilder Extended Attributes have been successfully generated."));
  EXPECT_THAT(database.Query("select pbt_tnam from pbcattbl"), ElementsAre("O'RDERS;--"));
  EXPECT_THAT(Catalogue("pbc_cnam"), ElementsAre("AMOUNT", "NOTE", "NUM"));
  EXPECT_THAT(database.Query("select pbf_name from pbcatfmt"), ElementsAre("money"));
  EXPECT_THAT(database.Query("select pbv_name from pbcatvld"), IsEmpty()) << "nothing more";
}

// A replaced entry whose new row cannot go in keeps its old one.
TEST_P(PbListGenerationOnServer, AnEntryIsReplacedWholeOrNotAtAll) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  PbFormat& format = Format("money", 81);
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  // The row added by hand takes type 82, so the index can be built now, but "money" cannot move to
  // that type later.
  ASSERT_TRUE(
      database.Run("insert into pbcatfmt values ('count', '0', 82, 0);"
                   "create unique index pbcatfmt_type on pbcatfmt (pbf_type)"));
  format.type = 82;
  messages.TakeBoxes();
  messages.Answer(SeriesAnswer::kYes);
  EXPECT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(messages.TakeBoxes(), Contains(HasSubstr("while inserting data in Table")));
  // Had the old row been deleted for good before the insert failed, "money" would be missing here.
  // It is still present with type 81.
  EXPECT_THAT(database.Query("select pbf_name, pbf_type from pbcatfmt order by pbf_name"),
              ElementsAre("count|82", "money|81"));
}

TEST_P(PbGenerationOnServer, ReadsAChangedLabelBack) {
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  // The new label has a colon inside and one at the end. Reading back through the template
  // "%ColumnLabel%:" removes just the last, which leaves "Total: it's due", and a width of 346
  // becomes 2.000 again.
  ASSERT_TRUE(
      database.Run("update pbcatcol set pbc_labl = 'Total: it''s due:', pbc_wdth = 346 "
                   "where pbc_cnam = 'AMOUNT'"));
  context.imports.values = true;
  ASSERT_TRUE(PbRevRunAndReport(context));
  EXPECT_THAT(messages.TakeBoxes(), Contains(HasSubstr("successfully imported")));
  EXPECT_EQ(amount.label, "Total: it's due");
  EXPECT_EQ(ExaGetValue(amount, "PB_Width", kTranslate), "2.000");
}

TEST_P(PbGenerationOnServer, TakesAnOwnerOfAnyNameAsAName) {
  if (GetParam() != Server::kPostgres) GTEST_SKIP() << "only PostgreSQL has owners here";
  ASSERT_TRUE(PbMakeCatalogueTables(database));
  // The doubled quote is SQL's way of writing one quote inside a quoted name, so the schema is
  // called o"w;--.
  ASSERT_TRUE(database.Run("create schema \"o\"\"w;--\""));
  ASSERT_TRUE(
      database.Run("alter table pbcattbl set schema \"o\"\"w;--\";\n"
                   "alter table pbcatcol set schema \"o\"\"w;--\";\n"
                   "alter table pbcatfmt set schema \"o\"\"w;--\";\n"
                   "alter table pbcatvld set schema \"o\"\"w;--\";\n"
                   "alter table pbcatedt set schema \"o\"\"w;--\";\n"));
  // The owner is given as the plain name, unquoted; the generation has to quote it in its
  // statements.
  context.owner = "o\"w;--";
  ASSERT_TRUE(PbGenRunAndCommit(context, answers));
  EXPECT_THAT(database.Query("select pbt_tnam from \"o\"\"w;--\".pbcattbl"),
              ElementsAre("O'RDERS;--"));
}

// "(Default)", which every column has from the definitions, names the column's own format, and
// nothing where the column has no format to make it from.
TEST_P(PbGenerationOnServer, WritesTheColumnsOwnFormatForDefault) { GenerateWithAFormatOfItsOwn(); }

// With the extensions built in the model's lists carry the formats, the column's own among them.
class PbBuiltGenerationOnSqlite : public PbGenerationOnServer {};
// A derived fixture is a suite of its own, so it can be limited to one server, and the tests of
// the base are not repeated for it.
INSTANTIATE_TEST_SUITE_P(, PbBuiltGenerationOnSqlite, testing::Values(Server::kSqlite));

TEST_P(PbBuiltGenerationOnSqlite, WritesTheColumnsOwnFormatThroughTheLists) {
  // Without the extensions the rows could be right and the lists still unused, so this is settled
  // first.
  ASSERT_TRUE(CfgPbExtensions());
  GenerateWithAFormatOfItsOwn();
  const PbFormat* own = PbFormatFind(*PbListsOf(m.model), "cf_O'RDERS;--_AMOUNT");
  ASSERT_TRUE(own);
  // The format made for the column is tied to it by its persistent id, not only by the name built
  // from table and column.
  EXPECT_EQ(own->owner, amount.persistent_id);
}

TEST(PbListsFromColumns, MakesTheListsWithoutAConnection) {
  ModelBuilder m;
  ASSERT_TRUE(PbTestModel(m));
  m.Table("ORDERS", {"AMOUNT numeric(8,2)"});
  DictColumn& column = m.Column("ORDERS.AMOUNT");
  ASSERT_TRUE(ExaSetValue(column, "PB_FormatCode", "money", kTranslate));
  ASSERT_TRUE(ExaSetValue(column, "PB_FormatText", "#,##0.00", kTranslate));
  // An empty first argument is enough, as everything needed is in the model: the code gives the
  // format its name, the text its mask, and the type 81 comes from the numeric column.
  ASSERT_TRUE(PbListsFromColumns({}, m.model));
  const PbFormat* format = PbFormatFind(*PbListsOf(m.model), "money");
  ASSERT_TRUE(format);
  EXPECT_EQ(format->text, "#,##0.00");
  EXPECT_EQ(format->type, 81);
}

// Columns are taken in the order of the model, as generation asks about them.
TEST(PbListsFromColumns, TakesTheColumnsInTheOrderOfTheModel) {
  ModelBuilder m;
  ASSERT_TRUE(PbTestModel(m));
  m.Table("ORDERS", {"AMOUNT numeric(8,2)"});
  m.Table("LINE", {"PRICE numeric(8,2)"});
  // TAX joins ORDERS after LINE.PRICE exists. Going table by table would give AMOUNT, TAX, PRICE;
  // expected is AMOUNT, PRICE, TAX, the order in which the columns were made.
  m.AddColumn("ORDERS", "TAX numeric(8,2)");
  // The attributes are set in the reverse of the expected order, so the order of setting them
  // cannot produce the result.
  for (const char* path : {"ORDERS.TAX", "LINE.PRICE", "ORDERS.AMOUNT"}) {
    DictColumn& column = m.Column(path);
    ASSERT_TRUE(ExaSetValue(column, "PB_FormatCode", column.Code(), kTranslate));
    ASSERT_TRUE(ExaSetValue(column, "PB_FormatText", "#,##0.00", kTranslate));
  }
  ASSERT_TRUE(PbListsFromColumns({}, m.model));
  std::vector<std::string> names;
  for (const PbFormat* format : PbFormats(*PbListsOf(m.model))) names.push_back(format->name);
  EXPECT_THAT(names, ElementsAre("AMOUNT", "PRICE", "TAX"));
}

}  // namespace
