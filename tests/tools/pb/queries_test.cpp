/*
 * Checks how a view's parsed query becomes PowerBuilder query text and how generation puts that
 * text into a library. The first tests compare the text line by line. The last one runs the whole
 * generation against FakeOrca, from a missing library to the stored query.
 */
#include "tools/pb/queries.h"

#include <gmock/gmock.h>

#include "foundation/text.h"
#include "pdm/query/sql/query_parser.h"
#include "support/files.h"
#include "support/messages.h"
#include "support/model_builder.h"
#include "tools/pb/fake_orca.h"
#include "tools/sibling_settings.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;

// Splits at each CR LF and keeps empty lines. Text ending in a line break gives a final empty
// string, so a stray or missing break at the end shows up in the comparison.
std::vector<std::string> Lines(std::string_view text) {
  std::vector<std::string> lines;
  for (std::size_t at = 0;;) {
    const std::size_t end = text.find("\r\n", at);
    lines.emplace_back(text.substr(at, end - at));
    if (end == std::string_view::npos) return lines;
    at = end + 2;
  }
}

class PbQueries : public testing::Test {
 protected:
  // The view member is already built when this body runs, so its query can be set here.
  PbQueries() {
    m.model.SetName("Sales");
    customers.query = QryParseSql(
        "select CUSTOMER.NAME, count(*) from CUSTOMER where CUSTOMER.ID > 10 "
        "order by CUSTOMER.NAME desc");
    context.model = &m.model;
  }

  CapturedMessages messages;
  ModelBuilder m;
  DictTable& customer = m.Table("CUSTOMER", {"ID INTEGER pk", "NAME varchar(30)"});
  DictTable& orders = m.Table("ORDERS", {"NUM INTEGER pk", "ID INTEGER fk"});
  DictView& customers = m.View("BIG_CUSTOMERS", {"CUSTOMER"});
  PbGenContext context;
};

TEST_F(PbQueries, WriteAViewInPowerBuildersQueryText) {
  const auto entry = PbBuildQuerySyntax(customers);
  ASSERT_TRUE(entry);
  EXPECT_EQ(entry->name, "BIG_CUSTOMERS");
  EXPECT_EQ(entry->type, kPbQuery);
  // Names are written in lower case, an expression becomes a COMPUTE, and the parenthesis that
  // closes PBSELECT comes before ORDER. Descending order is ASC=no.
  EXPECT_THAT(Lines(entry->source),
              ElementsAre("PBSELECT(", " TABLE(NAME=\"customer\")",
                          " COLUMN(NAME=\"customer.name\")", " COMPUTE(NAME=\"count(*)\")",
                          " WHERE(EXP1=\"customer.id\" OP=\">\" EXP2=\"10\")", ")",
                          " ORDER(NAME=\"customer.name\" ASC=no)"));
}

TEST_F(PbQueries, JoinConditionsAndLogic) {
  m.Reference("CUSTOMER", "ORDERS", {"ID=ID"});
  DictView& view = m.View("JOINED", {"CUSTOMER", "ORDERS"});
  view.query = QryParseSql(
      "select ORDERS.NUM from CUSTOMER, ORDERS where CUSTOMER.ID = ORDERS.ID and "
      "CUSTOMER.NAME = 'Bob \"B\" ~' or CUSTOMER.NAME is null");
  // A comparison of two columns turns into a JOIN and drops its "and". The "or" is written on the
  // condition before it, and quotes and tildes inside the literal are escaped with a tilde.
  EXPECT_THAT(Lines(PbBuildQuerySyntax(view)->source),
              ElementsAre("PBSELECT(", " TABLE(NAME=\"customer\")", " TABLE(NAME=\"orders\")",
                          " COLUMN(NAME=\"orders.num\")",
                          " JOIN(LEFT=\"customer.id\" OP=\"=\" RIGHT=\"orders.id\")",
                          " WHERE(EXP1=\"customer.name\" OP=\"=\" EXP2=\"'Bob ~\"B~\" ~~'\" "
                          "LOGIC=\"or\")",
                          " WHERE(EXP1=\"customer.name\" OP=\"is\" EXP2=\"null\")", ")"));
}

TEST_F(PbQueries, MakeTheLibraryAndTheApplicationWhenMissing) {
  FakeOrca orca;
  ASSERT_TRUE(PbOrcaLoad({}));
  // Cleared only after loading, because the loader looks for its DLLs in this list.
  orca.files.clear();
  const std::string library = ScratchPath("sales.pbl");
  orca.libraries[ScratchPath("zkdef.pbl")][{"default", 0}] = {"template", "default"};
  ToolGenProfileSetString("PowerBuilder", "DefaultLib", ScratchPath("zkdef.pbl"));
  context.library_name = library;
  context.application = "sales";
  // The answer has to be queued beforehand, since the question about the missing library comes up
  // inside PbLibGenerate.
  messages.Answer(BoxAnswer::kYes);
  ASSERT_TRUE(PbLibGenerate(context));
  EXPECT_THAT(messages.TakeBoxes(), ElementsAre(HasSubstr("does not exist")));
  const FakeOrcaLibrary& made = orca.libraries[library];
  EXPECT_TRUE(made.contains({"sales", 0}));
  ASSERT_TRUE(made.contains({"BIG_CUSTOMERS", 4}));
  EXPECT_THAT(made.at({"BIG_CUSTOMERS", 4}).source, HasSubstr("ORDER(NAME=\"customer.name\""));
}

}  // namespace
