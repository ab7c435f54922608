#include "dbms/def/dbms_traits.h"

#include <gmock/gmock.h>

#include <set>

#include "dbms/def/def_file.h"
#include "dbms/def/def_list.h"

namespace {

// A row whose alias no definition has would leave its DBMS with the standard's traits.
TEST(DbmsTraits, NameOnlyAliasesOfShippedDefinitions) {
  std::set<std::string> aliases;
  for (const DbmsDefEntry& entry : DbmsDefListBuild()) {
    aliases.insert(DbmsDefRead({}, entry.path).value().dbms_alias);
  }
  for (const DbmsTraits& traits : DbmsTraitsTable()) {
    EXPECT_TRUE(aliases.contains(std::string(traits.alias))) << traits.alias;
    EXPECT_EQ(&DbmsTraitsOf(traits.alias), &traits);
  }
}

TEST(DbmsTraits, FindTheDbmsOfADriverByTheNameThatItReports) {
  const struct {
    std::string_view dbms_name;
    DbmsDriverDialect driver;
  } cases[] = {
      {"SQLite", DbmsDriverDialect::kSqlite},   {"PostgreSQL", DbmsDriverDialect::kPostgres},
      {"MariaDB", DbmsDriverDialect::kMariaDb}, {"MySQL", DbmsDriverDialect::kMariaDb},
      {"sqlite", DbmsDriverDialect::kStandard}, {"Oracle", DbmsDriverDialect::kStandard},
      {"", DbmsDriverDialect::kStandard},
  };
  for (const auto& c : cases)
    EXPECT_EQ(DbmsTraitsOfDriver(c.dbms_name).driver, c.driver) << c.dbms_name;
  EXPECT_EQ(DbmsTraitsOf("NO SUCH DBMS").catalogue, DbmsCatalogue::kOdbc);
}

// A script in the language of one DBMS runs on a database of that DBMS alone, as far as the
// driver and the definition tell.
TEST(DbmsTraits, RunAScriptOnlyWhereTheDriverIsOfTheDefinitionsDbms) {
  const struct {
    std::string_view alias, dbms_name;
    bool runs;
  } cases[] = {
      {"POSTGRESQL", "PostgreSQL", true}, {"MARIADB", "MySQL", true},
      {"POSTGRESQL", "MariaDB", false},   {"POSTGRESQL", "Oracle", false},
      {"ORACLE V7", "Oracle", true},      {"ORACLE V7", "SQLite", false},
      {"ANSI 2", "PostgreSQL", false},    {"INGRES", "Ingres", true},
  };
  for (const auto& c : cases) {
    DbmsDef def;
    def.dbms_alias = c.alias;
    EXPECT_EQ(DbmsTraitsRunsOn(def, c.dbms_name), c.runs) << c.alias << " on " << c.dbms_name;
  }
}

}  // namespace
