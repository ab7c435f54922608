// One reading of a data source's catalogue into a new model, and the services that all its readers
// use. A reader reports what fails, and finds no more rows once the run has been aborted.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "dbms/def/dbms_def.h"
#include "dbms/odbc/statement.h"
#include "dbms/odbc/type_list.h"
#include "dbms/rev/sql_fragments.h"
#include "model/physical.h"

// A column as the catalogue names it, and what has been made of it. Names in the model may be cut
// or changed, so whatever the catalogue says is matched by the full names kept here.
using RevColumnName = std::pair<std::string, DictColumn*>;

// A table as the data source lists it, and what has been made of it.
struct RevCatEntry : OdbcTableName {
  std::string type;
  std::string remarks;

  DictTable* table = nullptr;
  // Its columns are so many of the run's `column_names`, from the first.
  size_t first_column = 0;
  size_t column_count = 0;
  // Of SQLite, the names of the columns of its primary key in their order, read with its columns,
  // and whether the key is one column of the type integer, which the driver's statistics give as
  // an index of its own.
  std::vector<std::string> key_columns;
  bool key_numbers_rows = false;
  // Whether a column of its table is in the primary key, which a reference that points at a table
  // without one gives it: known here, the table's columns, read long before, are not visited.
  bool has_key = false;
};

inline bool RevIsView(const RevCatEntry& entry) { return entry.type == "VIEW"; }

using RevCatalogue = std::vector<RevCatEntry>;

struct RevOdbcOptions {
  bool indexes = false;
  bool primary_keys = false;
  bool foreign_keys = false;
  bool physical_options = false;
  bool checks = false;
  bool triggers = false;
  bool procedures = false;
  bool views = false;
};

struct RevRun {
  RevRun(Window owner, OdbcConn& conn, ModelRecord& model);

  Window owner;
  OdbcConn& conn;
  ModelRecord& model;
  const DbmsDef& def;
  // The family of the DBMS that the driver reports, which the readers ask about each row.
  const DbmsDriverDialect dialect;
  RevOdbcOptions options;
  RevCatalogue entries;  // the tables to read
  // The columns of all of them, each entry's together. In one block, rather than one for each
  // table among the model's records, their memory goes back to the system when they are let go.
  std::vector<RevColumnName> column_names;
  std::optional<DataTypeList> types;
  SqlDefinitions defaults;
  SqlDefinitions rules;
  // Both by names in lower case.
  std::unordered_multimap<std::string, RevCatEntry*> entries_by_name;
  std::unordered_map<std::string, DictDomain*> domains;
  // Those that take no nulls, which makes each of their columns mandatory.
  std::vector<const DictDomain*> mandatory_domains;
  // Of SQLite, what the statements of its tables, indexes and triggers say that its catalogue
  // functions do not; read once, when first asked for.
  struct SqliteStatements {
    std::unordered_set<std::string> autoincremented;  // the tables that number a column
    // The statements of the tables that may have options, and of the indexes that may have a
    // condition, by the names of their tables in lower case.
    std::unordered_map<std::string, std::string> tables;
    std::unordered_multimap<std::string, std::pair<std::string, std::string>> indexes;
    int triggers = 0;  // on the entries to read
  };
  std::optional<SqliteStatements> sqlite_statements;
  // Of SQLite, the generated columns of the tables read, which the model has no place for.
  int generated_columns = 0;
  // Of SQLite, how many of the entries, from the first, each of its own queries has been asked
  // about, by the query.
  std::unordered_map<LongStringId, size_t> entries_asked;
  // Those that the DBMS's enumerations have become, whose casts the model cannot keep.
  std::vector<std::string> enum_types;
  // What a query of the DBMS's own catalogue says of the tables to read. It is asked once for all
  // the tables of a schema, by "query\nschema", and its rows wait by "query\nschema\ntable" until
  // their table is read; SQLite's, of no schema, are asked a block of the entries at a time.
  std::unordered_set<std::string> own_queries_asked;
  std::unordered_map<std::string, std::vector<OdbcRow>> own_rows;

  bool aborted = false;
  bool ignore_all = false;
  int tables_read = 0;
  int steps_done = 0;
  int steps_expected = 0;
};

// Lets go of what the reading kept of the catalogue, the entries with their columns and what was
// asked of them, once the model that they made is complete.
void RevForgetCatalogue(RevRun& run);

// ---- Reading rows ----

// The questions that are asked when a statement cannot be run, and when a row cannot be fetched.
struct RevErrors {
  StringId select;
  StringId fetch;
  bool fetch_ends_read = false;  // even when the user ignores the error
};

struct RevRows : std::vector<OdbcRow> {
  bool complete = false;
};

RevRows RevReadRows(RevRun& run, OdbcStmt statement, const RevErrors& errors);
RevRows RevQuery(RevRun& run, LongStringId query, const OdbcParams& params,
                 const RevErrors& errors);

// ---- The catalogue list ----

// Every table of the data source. Nothing when they cannot be listed.
std::optional<RevCatalogue> RevCatReadTables(RevRun& run);
// Among the tables to read. A qualifier or owner that is empty on either side matches any.
RevCatEntry* RevCatFind(const RevRun& run, const OdbcTableName& name);
// Whether a row of the catalogue is about this very table.
bool RevCatMatches(const RevRun& run, const RevCatEntry& entry, const OdbcTableName& name);
// The three parts of a name that begin at that column.
OdbcTableName RevNameIn(const OdbcRow& row, int first_column);
std::span<const RevColumnName> RevColumnsOf(const RevRun& run, const RevCatEntry& entry);
DictColumn* RevFindColumn(const RevRun& run, const RevCatEntry& entry, std::string_view name);
// Of a table of the connection's owner.
DictColumn* RevFindColumn(const RevRun& run, std::string table, std::string_view column);

// ---- Making objects ----

// The name without illegal characters where the DBMS takes codes for its names, else as the
// conventions want a code.
std::string RevTableCode(const RevRun& run, std::string_view name);
// Gives the object that name and the code derived from it, both unique in the model.
void RevSetName(const RevRun& run, DictObject& object, std::string_view name);
// A table named so from the start.
DictTable& RevNewTable(const RevRun& run, std::string_view name);
DictColumn& RevAddColumn(RevRun& run, RevCatEntry& entry, const std::string& name);
// While it lasts, the columns of indexes and the joins of references, with their pairs of columns,
// are made without names: the model that the read one is merged into names them, as a file holds
// no names of theirs, and a name made here would be a text for each of them, let go of at the
// merge.
ObjNamedByCaller RevLeftUnnamed();
// A key column takes no nulls, whatever the driver says of it.
void RevMakePrimary(DictColumn& column);
std::string RevLabel(std::string_view remarks);

// ---- Telling of it ----

// Counts one of the expected steps, and shows the progress.
void RevCountStep(RevRun& run);
// An empty line and the text.
void RevLogHeading(const RevRun& run, StringId heading);
void RevLogObject(const RevRun& run, StringId line, std::string_view variable,
                  std::string_view name);
