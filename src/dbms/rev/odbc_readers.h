// The readers of a catalogue: those that work through any driver, and those that query the system
// tables of one family of DBMSs for what the drivers do not give.
#pragma once

#include <unordered_map>

#include "dbms/rev/odbc_run.h"
#include "res/dbms/rev/odbc_run.h"

// What can be read from this DBMS through this driver, and what is proposed of that.
RevOdbcOptions RevOptAvailable(const RevRun& run);
RevOdbcOptions RevOptDefaults(const RevRun& run);

// Reads the run's entries and what its options ask for. False when the user aborted, or the server
// is gone.
[[nodiscard]] bool RevReadAll(RevRun& run);

// ---- Any data source ----

inline constexpr RevErrors kTableErrors{str::kRevSelectTables, str::kRevFetchTables};
inline constexpr RevErrors kColumnErrors{str::kRevSelectColumns, str::kRevFetchColumns};
inline constexpr RevErrors kForeignKeyErrors{str::kRevSelectForeignKeys, str::kRevFetchForeignKeys};

// Where the parts of one table come from.
struct RevTableSource {
  void (*read_columns)(RevRun&, RevCatEntry&);
  std::string (*remarks)(RevRun&, const RevCatEntry&);
  // With the result columns of the catalogue functions.
  OdbcStmt (*open_primary_key)(OdbcConn&, const OdbcTableName&);
  OdbcStmt (*open_statistics)(OdbcConn&, const OdbcTableName&);
};

extern const RevTableSource kRevOdbcSource;

void RevOdbcTables(RevRun& run, const RevTableSource& source);
// In the order of the key.
PtrList<DictColumn> RevOdbcPrimaryKey(RevRun& run, const RevCatEntry& entry,
                                      const RevTableSource& source);
// With the result columns of the driver's statistics.
RevRows RevOdbcStatisticsRows(RevRun& run, const RevCatEntry& entry, const RevTableSource& source);
void RevOdbcIndexes(RevRun& run, const RevCatEntry& entry, const RevTableSource& source);
void RevOdbcTableOptions(RevRun& run, const RevCatEntry& entry);
void RevOdbcIndexOptions(RevRun& run, const RevCatEntry& entry, DictIndex& index,
                         std::string_view index_name);
// With the result columns of the driver's foreign keys, of the keys of the child.
RevRows RevOdbcForeignKeyRows(RevRun& run, const RevCatEntry& child);
void RevOdbcReferences(RevRun& run);

// ---- What a few DBMSs' own catalogues add ----

// The names as one value that a query takes whole, with every character as it stands: an array of
// PostgreSQL, or else an array of JSON.
std::string RevNameList(DbmsDriverDialect dialect, const std::vector<std::string_view>& names);
// The rows that one of SQLite's own queries gives about one of the run's entries, without their
// first column, which names the table. The query takes the names of tables in an array of JSON; it
// is asked about the tables to read in their order, a few hundred at a time.
std::vector<OdbcRow> RevSqliteRows(RevRun& run, LongStringId query, const RevCatEntry& entry,
                                   const RevErrors& errors);

// Marks the columns of the table that the DBMS numbers, and those that take no nulls where the
// driver says otherwise.
void RevOdbcColumnTraits(RevRun& run, const RevCatEntry& entry);
// Tells what the columns of PostgreSQL and MariaDB say that the model keeps not: a collation that
// is not their type's or their table's, and of MariaDB the value that an update gives them, as
// "on update current_timestamp()", the expression that gives a generated column its values and
// MariaDB's invisibility.
void RevOdbcColumnsLeftOut(RevRun& run, const RevCatEntry& entry);
// SQLite's options of the table, as "without rowid" and "strict", which its statement gives after
// the columns. Empty for none.
std::string RevSqliteTableOptions(RevRun& run, const RevCatEntry& entry);
// Tells, as a script's reading does, how many of SQLite's generated columns and of its triggers on
// the tables read the model has no place for.
void RevSqliteLeftOut(RevRun& run);
// A column that the DBMS numbers gets the type that its definition gives such a column.
void RevColumnSetNumbered(const RevRun& run, DictColumn& column);
// PostgreSQL's enumerations, each a domain with its labels for values, and its domains, each with
// its type, default and checks, as a script gives them.
void RevOdbcEnumerations(RevRun& run);
// The comments of the table and its columns where the driver gives none, as PostgreSQL's does,
// and what the model keeps not of its partitions and the tables that it inherits from.
void RevOdbcComments(RevRun& run, const RevCatEntry& entry);
// The checks of PostgreSQL's and MariaDB's tables, each of the one column that it is about.
bool RevOdbcHasChecks(const RevRun& run);
void RevOdbcChecks(RevRun& run);
// How many of each index's columns are its key, where the others are only carried. An index that
// it does not name has only key columns.
std::unordered_map<std::string, size_t> RevOdbcIndexKeyCounts(RevRun& run,
                                                              const RevCatEntry& entry);
// What the catalogue says of an index beyond its driver: the columns that it carries and its
// condition, "INCLUDE (a) WHERE (...)" as a script writes them, and of SQLite as its reading keeps
// them, naming the columns by their codes, and of PostgreSQL what the model has no place for, such
// as "the method gin".
struct RevIndexExtras {
  std::string options;
  std::string left_out;
};
std::unordered_map<std::string, RevIndexExtras> RevOdbcIndexConditions(RevRun& run,
                                                                       const RevCatEntry& entry);
// How much of a column each index takes, by "index\ncolumn", where it takes only the first
// characters or bytes of its values.
std::unordered_map<std::string, int32_t> RevOdbcKeyPrefixes(RevRun& run, const RevCatEntry& entry);
// An entry of the type "VIEW", made a view with its query, or left out with a line.
void RevOdbcView(RevRun& run, const RevCatEntry& entry);

// The two lists are joined by position, and may hold nulls.
DictReference& RevMakeReference(RevRun& run, std::string_view name, RevCatEntry& parent,
                                const PtrList<DictColumn>& parent_columns, const RevCatEntry& child,
                                const PtrList<DictColumn>& child_columns);

// ---- Objects that are made of a source text ----

inline constexpr RevErrors kDefaultErrors{
    .select = str::kRevSelectDefaults, .fetch = str::kRevFetchDefaults, .fetch_ends_read = true};
inline constexpr RevErrors kRuleErrors{
    .select = str::kRevSelectRules, .fetch = str::kRevFetchRules, .fetch_ends_read = true};
inline constexpr RevErrors kProcedureErrors{
    .select = str::kRevSelectProcs, .fetch = str::kRevFetchProcs, .fetch_ends_read = true};
inline constexpr RevErrors kTriggerErrors{
    .select = str::kRevSelectTriggers, .fetch = str::kRevFetchTriggers, .fetch_ends_read = true};
inline constexpr RevErrors kViewErrors{
    .select = str::kRevSelectViews, .fetch = str::kRevFetchViews, .fetch_ends_read = true};

enum class RevRoutine { kProcedure, kFunction };

DictProcedure& RevMakeProcedure(RevRun& run, std::string_view name, RevRoutine kind,
                                std::string_view source);
// `event` begins with I, U or D. Any other, or a table that was not read, makes nothing.
void RevMakeTrigger(RevRun& run, std::string_view name, std::string table, std::string_view event,
                    std::string_view source);
DictView& RevMakeView(RevRun& run, std::string_view name, std::string_view source);

// ---- The families ----

void RevSybDefaults(RevRun& run);
void RevSybRules(RevRun& run);
void RevSybUserTypes(RevRun& run);
void RevSyb10UserTypes(RevRun& run);
void RevSybColumnDefaults(RevRun& run);
void RevSybColumnRules(RevRun& run);
void RevSybTriggers(RevRun& run);
void RevSybProcedures(RevRun& run);
void RevSybViews(RevRun& run);

void RevWatColumnDefaults(RevRun& run);
void RevWatChecks(RevRun& run);
void RevWatTriggers(RevRun& run);
void RevWatProcedures(RevRun& run);
void RevWatViews(RevRun& run);

extern const RevTableSource kRevOraSource;

void RevOraChecks(RevRun& run);
int RevOraCountReferences(RevRun& run);
void RevOraReferences(RevRun& run);
void RevOraTriggers(RevRun& run);
void RevOraProcedures(RevRun& run);
void RevOraViews(RevRun& run);
void RevOraTablespaces(RevRun& run);
// Breaks a source that the catalogue keeps on one line. Literals and comments are left alone.
std::string RevOraFormatText(std::string_view source);
