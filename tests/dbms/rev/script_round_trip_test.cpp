/*
 * Checks that a script read into a model can be written out again without loss. One test needs no
 * server: for each definition with a reader, the generator writes the shop model and the reader
 * has to give back its tables, keys and joins. The others work with two databases: the dump of the
 * first is read into a model, the script generated from that model, crebas.sql, fills the second,
 * and the two are compared by their catalogues or against expected lines.
 */
#include <set>

#include "dbms/def/def_list.h"
#include "dbms/gen/generation.h"
#include "dbms/rev/script_reading.h"
#include "foundation/file_name.h"
#include "support/large_schema.h"

namespace {

using testing::Contains;
using testing::ElementsAre;
using testing::IsSupersetOf;
using testing::UnorderedElementsAreArray;

// Matched by file name alone. A definition listed here is left out of the round trip without a
// message, so one that gains a reader has to be taken off the list.
const std::set<std::string> kWithoutReader = {"ACCESS.DEF", "ACCESS20.DEF", "PDOXWIN.DEF",
                                              "SUPERBAS.DEF", "VBPRO30.DEF"};

// Views, comments and drop statements are switched on, so the reader also meets statements that
// make no table. The script and the other files of the run are joined into one text, since a
// definition may spread its output over several.
std::string WholeScript(ModelRecord& model) {
  GenRun run({}, model);
  run.options.script_file = "script";
  run.options.create_view = run.options.table_comment = run.options.column_comment = true;
  run.options.drop_table = run.options.drop_index = true;
  EXPECT_TRUE(GenCreationScript(run));
  std::string script = run.script.bytes;
  for (const auto& [name, bytes] : run.other_files) script += bytes;
  return script;
}

// Sets every delete rule to the same value first, so that the lines compare only tables and
// columns. This changes the references in the model itself, although it comes in as const, so call
// it after all that still needs the rules.
std::vector<std::string> JoinsIn(const ModelRecord& model) {
  std::vector<std::string> lines;
  for (DictReference* reference : ReferencesOf(model)) {
    reference->delete_rule = RefRule::kRestrict;
    lines.push_back(ReferenceLine(*reference));
  }
  return lines;
}

void ExpectSameTable(const DbmsDef& def, const DictTable& read, const DictTable& written) {
  SCOPED_TRACE(written.Code());
  // A failed ASSERT leaves only this function, so the caller goes on to the next table.
  ASSERT_EQ(CodesOf(ColumnsOf(read)), CodesOf(ColumnsOf(written)));
  EXPECT_EQ(CodesOf(PrimaryKeyOf(read)), CodesOf(PrimaryKeyOf(written)));
  // Types and "!" can be compared only where the definition is one of SQL and its scripts can say
  // not null; elsewhere the codes and the key have to do.
  if (def.sql_support && def.enable_not_null) {
    EXPECT_EQ(TableLine(read), TableLine(written));
  }
}

TEST(ScriptRoundTrip, EveryDefinitionWithAReaderGetsItsOwnScriptBack) {
  CapturedMessages messages;
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    const std::string file = FileNameOf(entry.path);
    if (kWithoutReader.contains(file)) continue;
    SCOPED_TRACE(file);
    ModelBuilder shop;
    BuildShop(shop, file);
    // Where a DBMS has no keys, a table's only unique index stands for one.
    ObjDestroy(*AltKeysOf(shop.Table("CLIENT"))[0]);
    // Gives each table a unique index on its key, named after its first three letters, as CLI_PK
    // for CLIENT, so that a definition without keys still has something to read a key from.
    for (const auto& [table, key] :
         {std::pair{"CLIENT", "ID"}, {"ORDERS", "NUM"}, {"DELIVERY", "ID"}}) {
      shop.Index(table, std::string(table, 3) + "_PK", {key}).unique = true;
    }
    for (DictIndex* index : ModelListOfClass<DictIndex>(shop.model)) index->primary = index->unique;

    const DbmsDef& def = ModelDbmsDef(shop.model);
    const auto read = ReadScript(file, WholeScript(shop.model));
    // The order is left open, since a script may create tables in another order than the model
    // lists them. It is an ASSERT because the loop below looks up each table read in the shop
    // model by its code.
    ASSERT_THAT(CodesOf(TablesOf(*read)), UnorderedElementsAreArray(CodesOf(TablesOf(shop.model))));
    for (const DictTable* table : TablesOf(*read)) {
      ExpectSameTable(def, *table, shop.Table(table->Code()));
    }
    // The order desc may be missing or present, as not every definition writes it.
    if (def.enable_index && def.dbms_alias != "AS/400") {
      EXPECT_THAT(
          OutlineOf(*read),
          Contains(testing::MatchesRegex(R"(ORDERS.BY_DAY\(PLACED( desc)?, STATE( desc)?\))")));
    }
    if (def.enable_foreign_key) {
      EXPECT_THAT(JoinsIn(*read), UnorderedElementsAreArray(JoinsIn(shop.model)));
    }
    // Views have to come back exactly where the definition has a statement to create them.
    EXPECT_EQ(ViewsOf(*read).empty(), def.create_view.empty());
  }
}

class DumpOnServer : public Generation, public testing::WithParamInterface<Server> {};

ON_EACH_SERVER(DumpOnServer);

TEST_P(DumpOnServer, GivesAModelThatMakesTheSameDatabase) {
  const TestDatabase first(GetParam()), second(GetParam());
  // The default ';' is a semicolon within a literal that the dump repeats, and half refers to pair
  // by a key of two columns.
  ASSERT_TRUE(first.Run(LargeSchemaScript(200) + R"(
      create table pair (a integer not null, b char(2) default ';' not null, primary key (a, b));
      create table half (a integer, b char(2), foreign key (a, b) references pair (a, b));)"));
  const auto model = ReadScript(DefinitionFileOf(GetParam()), first.Dump());
  ModelGenOptions(*model).lowercase = true;
  Generate(*model);
  ASSERT_TRUE(second.RunFile(ScratchPath("crebas.sql")));

  Catalogue original = first.ReadCatalogue(), copy = second.ReadCatalogue();
  // 200 tables of the large schema and the two above. Without this count two empty catalogues
  // would pass as equal.
  EXPECT_EQ(original.tables.size(), 202u);
  EXPECT_EQ(copy, original);
}

// What a designer gives beside the tables comes back from the dump, and makes the same database:
// the comments of tables and columns, and the key's own index, which is not made twice.
TEST_P(DumpOnServer, KeepsTheCommentsOfTablesAndColumns) {
  const TestDatabase first(GetParam()), second(GetParam());
  BuildShop(m, DefinitionFileOf(GetParam()));
  ChooseViewsAndComments();
  Generate();
  ASSERT_TRUE(first.RunFile(ScratchPath("crebas.sql")));

  const auto model = ReadScript(DefinitionFileOf(GetParam()), first.Dump());
  // The second script has to be generated with the same choices as the first, or views and
  // comments would be missing from it.
  ModelGenOptions(*model) = options;
  // Takes the lines by value and so changes a copy. The expected labels are in lower case,
  // whatever case the dump gives the names in.
  const auto lower = [](std::vector<std::string> lines) {
    for (std::string& line : lines) line = StrLower(line);
    return lines;
  };
  // SQLite has no statement for comments on tables or columns, so its dump has none to give back.
  if (GetParam() != Server::kSqlite) {
    EXPECT_THAT(lower(LabelsOf(*model)),
                IsSupersetOf({"client: the shop's \"clients\"", "client.name: 100% of the name"}));
  }
  Generate(*model);
  ASSERT_TRUE(second.RunFile(ScratchPath("crebas.sql")));
  EXPECT_EQ(second.ReadCatalogue(), first.ReadCatalogue());
}

// A table that inherits its columns, or is a partition, has them in the model of any DBMS.
TEST_P(DumpOnServer, ReadsTheInheritedColumnsOfPostgreSqlForEveryServer) {
  const TestDatabase source(Server::kPostgres), target(GetParam());
  ASSERT_TRUE(source.Run(R"(
      create table cities (name varchar(20) primary key, population integer default 0);
      create table capitals (state char(2) not null) inherits (cities);
      create table visits (id integer generated always as identity primary key,
                           city varchar(20) references cities (name));
      create table payment (id integer not null, city varchar(20), day date not null,
                            primary key (id, day)) partition by range (day);
      create table payment_p1 partition of payment for values from ('2020-01-01') to ('2020-02-01');
      alter table payment add foreign key (city) references cities (name);
      create table capital_visits (capital varchar(20) references cities (name)) inherits (visits);)"));
  const auto model = ReadScript("POSTGRES.DEF", source.Dump());
  // One change of owner for each of the six tables in the script above.
  EXPECT_THAT(messages.Lines(), Contains(R"(Clauses "alter table owner to" not read: 6)"))
      << testing::PrintToString(messages.Lines());
  // The model was read as one of PostgreSQL; from here on it is written by the rules of the target
  // server, so the switch has to come before Generate.
  UseDefinition(*model, DefinitionFileOf(GetParam()));
  Generate(*model);
  ASSERT_TRUE(target.RunFile(ScratchPath("crebas.sql")));

  const Catalogue copy = target.ReadCatalogue();
  EXPECT_THAT(copy.tables, ElementsAre("capital_visits", "capitals", "cities", "payment",
                                       "payment_p1", "visits"));
  // These columns are inherited, or come from the partitioned table, apart from state, which
  // capitals adds itself.
  EXPECT_THAT(copy.columns,
              IsSupersetOf({"capitals.name varchar(20) not null", "capitals.population integer",
                            "capitals.state char(2) not null", "payment_p1.day date not null",
                            "capital_visits.id integer not null"}));
  EXPECT_THAT(copy.joins,
              IsSupersetOf({"capital_visits(capital) -> cities(name)",
                            "payment(city) -> cities(name)", "visits(city) -> cities(name)"}));
}

}  // namespace
