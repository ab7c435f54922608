/*
 * Looks up the quirks of a DBMS in a constant table, by the alias of a definition or by the name
 * that a driver reports. The lookups of traits return references into static data, valid for the
 * whole run, and fall back on one standard row when nothing matches. DbmsTraitsRunsOn recognises
 * rows by their address, so it has to work on these references and not on copies.
 */
#include "dbms/def/dbms_traits.h"

#include <algorithm>

#include "foundation/text.h"

namespace {

using enum DbmsCatalogue;
using enum DbmsScriptLanguage;
using enum DbmsDriverDialect;
using enum DbmsScriptClient;

constexpr DbmsTraits kStandardTraits{};

// A varchar of 255 characters takes at most 1020 bytes, and keys of three of them still fit; so
// does an index over the first 255 characters of three texts. A unique index takes a text whole.
constexpr DbmsKeyType kMariaDbKeyTypes[] = {
    {"text", "varchar(255)", 255},       {"tinytext", "varchar(255)", 255},
    {"mediumtext", "varchar(255)", 255}, {"longtext", "varchar(255)", 255},
    {"json", "varchar(255)", 255},       {"blob", "varbinary(255)", 255},
    {"tinyblob", "varbinary(255)", 255}, {"mediumblob", "varbinary(255)", 255},
    {"longblob", "varbinary(255)", 255},
};

constexpr DbmsTypeSynonym kMariaDbSynonyms[] = {
    {"tinyint", "int1"}, {"smallint", "int2"}, {"mediumint", "int3"}};

// Aliases are compared exactly, case included, and the first row that matches wins. A row states
// only what differs from the defaults of DbmsTraits.
constexpr DbmsTraits kTraits[] = {
    {.alias = "SYBASE", .catalogue = kSybase, .client = kIsql, .binds_defaults_and_rules = true},
    {.alias = "SQL SERVER",
     .catalogue = kSybase,
     .client = kIsql,
     .binds_defaults_and_rules = true},
    {.alias = "SYBASE SYSTEM10",
     .catalogue = kSybase10,
     .client = kIsql,
     .binds_defaults_and_rules = true},
    {.alias = "ORACLE V6", .catalogue = kOracle6, .client = kSqlPlus},
    {.alias = "ORACLE V7", .catalogue = kOracle7, .client = kSqlPlus},
    {.alias = "WATCOM SQL", .catalogue = kWatcom},
    {.alias = "WATCOM SQL 4", .catalogue = kWatcom4},
    {.alias = "DB2", .sequence_numbers = true},
    {.alias = "INTERBASE", .references_name_table_only = true},
    {.alias = "ACCESS10", .client = kBasic},
    {.alias = "ACCESS20", .client = kBasic},
    {.alias = "VBPRO30", .client = kBasic},
    {.alias = "PARADOX", .script = kParadox, .client = kPal},
    {.alias = "PDOXWIN", .client = kPal},
    {.alias = "MAGIC", .script = kMagic},
    {.alias = "AS/400", .script = kDds},
    {.alias = "SUPERBASE", .type_quote = '"', .type_separator = ';'},
    {.alias = "FOXPRO", .script = kFoxpro},
    {.alias = "CLIPPER", .script = kClipper},
    {.alias = "SQLITE",
     .driver_names = {"SQLite"},
     .driver = kSqlite,
     .constant_defaults_only = true,
     .call_defaults_in_parentheses = true,
     .own_tables_prefix = "sqlite_"},
    {.alias = "POSTGRESQL",
     .driver_names = {"PostgreSQL"},
     .driver = kPostgres,
     .dollar_quotes = true},
    {.alias = "MARIADB",
     .driver_names = {"MariaDB", "MySQL"},
     .driver = kMariaDb,
     .backslash_escapes = true,
     .hash_comments = true,
     .no_break_space_blank = true,
     .column_comment_in_definition = true,
     .key_columns_fixed = true,
     .unindexed_types = kMariaDbKeyTypes,
     .type_synonyms = kMariaDbSynonyms},
};

}  // namespace

std::span<const DbmsTraits> DbmsTraitsTable() { return kTraits; }

const DbmsTraits& DbmsTraitsOf(std::string_view alias) {
  const auto found = std::ranges::find(kTraits, alias, &DbmsTraits::alias);
  return found == std::end(kTraits) ? kStandardTraits : *found;
}

const DbmsTraits& DbmsTraitsOf(const DbmsDef& def) { return DbmsTraitsOf(def.dbms_alias); }

const DbmsTraits& DbmsTraitsOfDriver(std::string_view dbms_name) {
  // Unused slots of driver_names are empty texts, so an empty name would match the first row,
  // SYBASE, which names no driver.
  if (dbms_name.empty()) return kStandardTraits;
  const auto reports = [&](const DbmsTraits& traits) {
    return std::ranges::find(traits.driver_names, dbms_name) != traits.driver_names.end();
  };
  const auto found = std::ranges::find_if(kTraits, reports);
  return found == std::end(kTraits) ? kStandardTraits : *found;
}

// The name is compared whole, ignoring case: for MARIADB, "TEXT" finds the entry with
// varchar(255), while a name with its length still attached, such as "text(100)", finds nothing.
const DbmsKeyType* DbmsUnindexedType(const DbmsDef& def, std::string_view type_name) {
  const std::span<const DbmsKeyType> types = DbmsTraitsOf(def).unindexed_types;
  const auto found = std::ranges::find_if(
      types, [&](const DbmsKeyType& type) { return StrIEqual(type.unbounded, type_name); });
  return found == types.end() ? nullptr : &*found;
}

bool DbmsTraitsRunsOn(const DbmsDef& def, std::string_view dbms_name) {
  const DbmsTraits& own = DbmsTraitsOf(def);
  const DbmsTraits& driver = DbmsTraitsOfDriver(dbms_name);
  // Compares rows, not contents. An alias and a driver that are both unknown give the same
  // standard row and so pass.
  if (&own == &driver) return true;
  // A driver known from another row fails here: POSTGRESQL on "MySQL" gives false. An unknown
  // driver passes only if the definition's row names none: ORACLE V7 passes, POSTGRESQL does not.
  // Testing the first slot is enough, as the rows fill it before the second.
  return &driver == &kStandardTraits && own.driver_names.front().empty();
}
