// The quirks of each DBMS that its definition file cannot say, in one table.
//
// A definition is known by its alias, a data source by the DBMS name that its driver reports.
// A DBMS that the table lacks has the traits of the standard.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "dbms/def/dbms_def.h"

// Which catalogue reverse engineering reads beyond what ODBC offers.
enum class DbmsCatalogue { kOdbc, kSybase, kSybase10, kOracle6, kOracle7, kWatcom, kWatcom4 };

// The language of a creation script that is not SQL.
enum class DbmsScriptLanguage { kSql, kParadox, kMagic, kDds, kFoxpro, kClipper };

// The client that the usage of a script names, where the driver's dialect does not say it, or
// the language of the program that the script is.
enum class DbmsScriptClient { kNone, kSqlPlus, kIsql, kBasic, kPal };

// The DBMSs whose ODBC drivers need more than the standard says.
enum class DbmsDriverDialect { kStandard, kSqlite, kPostgres, kMariaDb };

// A type that no key or plain index takes whole, and the bounded one that a column of a primary or
// foreign key gets instead. A plain index takes the first characters or bytes of such a column.
struct DbmsKeyType {
  std::string_view unbounded;  // the name alone, in any case
  std::string_view bounded;
  int prefix_length;
};

// A shorter name of the same type, as "int2" for "smallint", where the type with the word that
// numbers a column would not fit in a type's 30 characters.
struct DbmsTypeSynonym {
  std::string_view name;
  std::string_view shorter;
};

struct DbmsTraits {
  std::string_view alias;
  // The names that its drivers report, as SQL_DBMS_NAME has them.
  std::array<std::string_view, 2> driver_names{};
  DbmsDriverDialect driver = DbmsDriverDialect::kStandard;
  DbmsCatalogue catalogue = DbmsCatalogue::kOdbc;
  DbmsScriptLanguage script = DbmsScriptLanguage::kSql;
  DbmsScriptClient client = DbmsScriptClient::kNone;
  // A script binds defaults and rules to columns and types by procedures of the DBMS.
  bool binds_defaults_and_rules = false;
  // A line of a script may end in a number in columns 73 to 80 that is no part of it.
  bool sequence_numbers = false;
  // A backslash escapes the next character of a quoted text.
  bool backslash_escapes = false;
  // A "#" outside quotes begins a comment that runs to the end of its line.
  bool hash_comments = false;
  // Its scripts run in Latin-1, in which it takes a no-break space for a blank: one splits a name
  // that is not quoted into two words.
  bool no_break_space_blank = false;
  // $$ text $$ and $tag$ text $tag$ quote a text, such as the body of a function, whatever it
  // holds.
  bool dollar_quotes = false;
  // It adds a column to a table with rows only if the default is a constant.
  bool constant_defaults_only = false;
  // A default that calls a function stands in parentheses.
  bool call_defaults_in_parentheses = false;
  // A column's comment is a part of its definition, as COLUMNCOMMENT writes it after the default:
  // a statement of its own would have to define the whole column anew.
  bool column_comment_in_definition = false;
  // It changes no column of a foreign key, nor one that a foreign key refers to.
  bool key_columns_fixed = false;
  // A foreign key names the parent table alone, not its columns.
  bool references_name_table_only = false;
  // The quote inside which a script writes each data type as it stands, with none doubled.
  char type_quote = 0;
  // The character that ends a data type where the script writes it among other fields of a line,
  // as Superbase's ADD "name;type;length" does.
  char type_separator = 0;
  std::span<const DbmsKeyType> unindexed_types;
  std::span<const DbmsTypeSynonym> type_synonyms;
  // Tables whose names begin so belong to the DBMS itself.
  std::string_view own_tables_prefix;
};

// Every DBMS that differs from the standard, one row each.
std::span<const DbmsTraits> DbmsTraitsTable();

const DbmsTraits& DbmsTraitsOf(std::string_view alias);
const DbmsTraits& DbmsTraitsOf(const DbmsDef& def);
const DbmsTraits& DbmsTraitsOfDriver(std::string_view dbms_name);
// Whether a script written from the definition may run on a data source whose driver reports
// `dbms_name`: false where the driver is known to be another DBMS's, or the definition's DBMS
// would know its drivers and this is none of them. Where neither tells, it may.
bool DbmsTraitsRunsOn(const DbmsDef& def, std::string_view dbms_name);

// The entry of `unindexed_types` for the name of a type, without its length. Null for one that a
// key takes whole.
const DbmsKeyType* DbmsUnindexedType(const DbmsDef& def, std::string_view type_name);
