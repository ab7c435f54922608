// Scripts in the forms that dumps and hand-written schemas take, each read and generated again for
// every DBMS that the tests have a server of.
#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/rev/script_reading.h"
#include "dbms/sql/names.h"
#include "pdm/dbms/change_dbms.h"

namespace {

using testing::IsSupersetOf;
using testing::UnorderedElementsAreArray;

struct ScriptFixture {
  const char* file;  // in tests/fixtures/scripts
  const char* def_file;
};

const ScriptFixture kFixtures[] = {
    {"pg_dump_s.sql", "POSTGRES.DEF"},     {"hand_postgres.sql", "POSTGRES.DEF"},
    {"mariadb_dump_d.sql", "MARIADB.DEF"}, {"hand_mariadb.sql", "MARIADB.DEF"},
    {"sqlite_schema.sql", "SQLITE.DEF"},   {"hand_sqlite.sql", "SQLITE.DEF"},
    {"named_sqlite.sql", "SQLITE.DEF"},    {"named_postgres.sql", "POSTGRES.DEF"},
    {"named_mariadb.sql", "MARIADB.DEF"},
};

std::string Lower(std::string_view text) { return StrLower(text); }

std::string ColumnList(const PtrList<DictColumn>& columns) {
  return '(' + Lower(StrJoin(CodesOf(columns), ",")) + ')';
}

// What the model holds, as the catalogue of a database made from it would show it.
Catalogue CatalogueOf(const ModelRecord& model) {
  Catalogue expected;
  for (const DictTable* table : TablesOf(model)) {
    const std::string name = Lower(table->Code());
    expected.tables.push_back(name);
    if (!PrimaryKeyOf(*table).empty())
      expected.keys.push_back(name + ColumnList(PrimaryKeyOf(*table)));
  }
  for (const DictReference* reference : ReferencesOf(model)) {
    PtrList<DictColumn> child, parent;
    for (DictJoin* join : JoinsOf(*reference)) {
      child.push_back(&join->ChildColumn());
      parent.push_back(&join->ParentColumn());
    }
    // The rules of a reference are kept by the triggers, not by the declared key.
    expected.joins.push_back(Lower(reference->Child().Code()) + ColumnList(child) + " -> " +
                             Lower(reference->Parent().Code()) + ColumnList(parent));
  }
  for (const DictIndex* index : ModelListOfClass<DictIndex>(model)) {
    if (index->primary) continue;
    std::vector<std::string> columns;
    for (const DictIndexColumn* column : IndexColumnsOf(*index)) {
      columns.push_back(Lower(column->Column().Code()) + (column->ascending ? "" : " desc"));
    }
    expected.indexes.push_back(Lower(index->Table().Code()) + '(' + StrJoin(columns, ",") + ')' +
                               (index->unique ? " unique" : ""));
  }
  return expected;
}

// Dumps with the rows of their tables, as the servers' own tools write them: the schema comes in
// whole, and the rows are counted as statements that were not read, never taken for others.
TEST(ScriptFixture, ReadsTheDumpsOfTheServersToolsPastTheirRows) {
  struct Dump {
    const char* file;
    const char* def_file;
    std::string_view rows;
    std::vector<std::string> indexes;
  };
  const Dump kDumps[] = {
      {"pg_dump_rows.sql", "POSTGRES.DEF", R"(Statements "copy" not read: 2)", {"orders(placed)"}},
      {"mariadb_dump_rows.sql",
       "MARIADB.DEF",
       R"(Statements "insert" not read: 2)",
       {"orders(customer_id)", "orders(placed)"}},
      {"sqlite_dump_rows.sql",
       "SQLITE.DEF",
       R"(Statements "insert" not read: 5)",
       {"orders(placed)"}},
  };
  for (const auto& [file, def_file, rows, indexes] : kDumps) {
    SCOPED_TRACE(file);
    CapturedMessages messages;
    const auto model =
        ReadScript(def_file, ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(file))));
    const Catalogue read = CatalogueOf(*model);
    EXPECT_THAT(read.tables, testing::ElementsAre("customer", "orders"));
    EXPECT_THAT(read.keys, testing::ElementsAre("customer(id)", "orders(id)"));
    EXPECT_THAT(read.joins, testing::ElementsAre("orders(customer_id) -> customer(id)"));
    EXPECT_EQ(read.indexes, indexes);
    const DictTable& customer = *TablesOf(*model).front();
    EXPECT_EQ(CodesOf(ColumnsOf(customer)).size(), 3u);
    // Nothing of a row is taken for a statement or a clause of its own.
    std::vector<std::string> not_read;
    for (const std::string& line : messages.Lines()) {
      if (line.find("not read") != line.npos) not_read.push_back(line);
    }
    EXPECT_THAT(not_read, testing::Contains(rows));
    for (const std::string_view value : {"O'Brien", "Brien", "semicolons", "lines", "Here"}) {
      for (const std::string& line : not_read) EXPECT_EQ(StrIFind(line, value), line.npos) << line;
    }
  }
}

class ScriptFixtureOnServer : public Generation, public testing::WithParamInterface<Server> {};

ON_EACH_SERVER(ScriptFixtureOnServer);

TEST_P(ScriptFixtureOnServer, LoadsWithAllThatTheReaderTook) {
  const std::string def_file = DefinitionFileOf(GetParam());
  for (const auto& [file, reader_def] : kFixtures) {
    SCOPED_TRACE(file);
    const auto model = ReadScript(
        reader_def, ReadBytes(SourcePath("tests/fixtures/scripts/" + std::string(file))));
    ASSERT_FALSE(TablesOf(*model).empty());
    if (def_file != reader_def) {
      ASSERT_TRUE(PdmConvertToDbms(*model, DbmsDefRead({}, DbmsDefPathOf(def_file)).value()));
    }
    GenOptions& chosen = ModelGenOptions(*model);
    const DbmsDef& def = ModelDbmsDef(*model);
    chosen.primary_key = def.enable_primary_key;
    chosen.foreign_key = def.enable_foreign_key;
    chosen.alternate_key = def.enable_unique_constraint;
    chosen.check = def.enable_check;
    chosen.default_value = def.enable_default;
    chosen.table_comment = chosen.column_comment = true;
    chosen.create_view = true;
    const std::string script = Generate(*model);

    const TestDatabase database(GetParam());
    ASSERT_TRUE(database.RunFile(ScratchPath("crebas.sql"))) << script;
    const Catalogue made = database.ReadCatalogue();
    Catalogue read = CatalogueOf(*model);
    EXPECT_FALSE(read.keys.empty());
    EXPECT_THAT(made.tables, UnorderedElementsAreArray(read.tables)) << script;
    EXPECT_THAT(made.keys, UnorderedElementsAreArray(read.keys)) << script;
    EXPECT_THAT(made.joins, UnorderedElementsAreArray(read.joins)) << script;
    // A DBMS may index a foreign key of its own accord.
    EXPECT_THAT(made.indexes, IsSupersetOf(read.indexes)) << script;
    for (const DictView* view : ViewsOf(*model)) {
      read.views.push_back(Lower(view->Code()));
      // Each names its tables and columns as they were made.
      database.Query("select count(*) from " + GenFormatViewName(SqlStyle{def, chosen}, *view));
    }
    EXPECT_THAT(made.views, UnorderedElementsAreArray(read.views)) << script;
  }
}

}  // namespace
