/*
 * Reads and changes the TeamWindows repository over ODBC, with the session carrying the
 * connection, the repository owner, the quote character and the number of the chosen database.
 * Most queries go through Select, which qualifies the table with the owner, and then through
 * FetchAll for lists or FetchOne for a single row. TwRepProbeQuote has to run before names are
 * built, and TwRepFindDatabase before the column properties are used, because their keys contain
 * the number it stores. Failures are shown at once; those that should end the run also set the
 * session's stop flag.
 */
#include "tools/tw/repository.h"

#include "dbms/odbc/statement.h"
#include "foundation/text.h"
#include "res/dbms/rev/odbc_run.h"
#include "res/tools/tools.h"
#include "res/tools/tw/tw.h"
#include "ui/message_box.h"

namespace {

constexpr char kDatabases[] = "database_details";
constexpr char kColumnProperties[] = "column_x_property";
constexpr char kProperties[] = "sqlwin_properties";
constexpr char kValidValues[] = "tw_validate_list";

// The readers fetch by position, counted from 1, so the order in these column lists must match the
// numbers used with each row.
constexpr char kDatabaseColumns[] = "database_no, database_name, db_username";
constexpr char kColumnPropertyColumns[] =
    "database_no, tbname, colname, property_name, attribute_value";
constexpr char kPropertyColumns[] =
    "property_name, property_it_index, property_it_name, validation_type, default_allowed, "
    "description";
// The markers are filled by KeyParams in this order. Select and delete share the text, so both
// address the same row.
constexpr char kColumnPropertyKeys[] =
    " where database_no = ? and tbname = ? and colname = ? and property_name = ?";

constexpr size_t kValidationTypeLimit = 10;
constexpr size_t kDefaultAllowedLimit = 1;
constexpr size_t kDescriptionLimit = 254;

std::string Cut(std::string_view text, size_t limit) { return std::string(text.substr(0, limit)); }

// As fetched, less the padding of fixed-width columns, cut to the field.
std::string Field(const OdbcRow& row, int column, size_t limit) {
  return Cut(StrTrimRight(row.Text(column)), limit);
}

// Keeps a null apart from a stored 0, which has a meaning of its own in property_it_index.
std::optional<int> Number(const OdbcRow& row, int column) {
  if (row.IsNull(column)) return std::nullopt;
  return row.Long(column);
}

// Shows the error and lets the run continue. The table name is set first because the message is
// expanded with it.
void Report(const TwSession& session, std::string_view table, StringId message) {
  TextVarSet("TABLE", table);
  OdbcErrorShowSaved(session.owner, session.conn, message);
}

// Like Report, but the stop flag tells the callers to end the run.
void Fail(TwSession& session, std::string_view table, StringId message) {
  Report(session, table, message);
  session.stop = true;
}

// Executed, or null after the message.
OdbcStmt Select(TwSession& session, std::string_view columns, std::string_view table,
                std::string_view where = {}, const OdbcParams& params = {}) {
  const std::string name = TwRepTableName(session, table);
  // The where text is appended as it stands, so it has to begin with a blank.
  std::string sql = "select " + std::string(columns) + " from " + name + std::string(where);
  OdbcStmt statement = OdbcPrepareExecute(session.conn, sql, params);
  if (!statement) Fail(session, name, str::kSelectFailed);
  return statement;
}

// Calls `take` for each row. A fetch that fails is reported and the reading goes on, past the
// row that failed; a second failure in a row, from a data source that keeps failing, ends it.
template <typename Take>
void FetchAll(const TwSession& session, OdbcStmt& statement, std::string_view table,
              const Take& take) {
  OdbcRow row;
  // Error, row, error goes on reading, as the row clears the mark; error, error returns after both
  // were reported. Rows taken before that stay with the caller, so a list may be partial.
  for (bool failed_last = false;;) {
    switch (OdbcFetch(statement, row)) {
      case OdbcFetched::kRow:
        take(row);
        failed_last = false;
        break;
      case OdbcFetched::kEnd:
        return;
      case OdbcFetched::kError:
        Report(session, TwRepTableName(session, table), str::kSelectFailed);
        if (failed_last) return;
        failed_last = true;
    }
  }
}

// The one row, if any. Null also after a failure, which sets the stop flag.
std::optional<OdbcRow> FetchOne(TwSession& session, OdbcStmt& statement, std::string_view table) {
  OdbcRow row;
  // Looks at the first row only; further matches are ignored.
  switch (OdbcFetch(statement, row)) {
    case OdbcFetched::kRow:
      return row;
    case OdbcFetched::kEnd:
      return std::nullopt;
    case OdbcFetched::kError:
      Fail(session, TwRepTableName(session, table), str::kSelectFailed);
      return std::nullopt;
  }
  return std::nullopt;
}

TwProperty PropertyOf(const OdbcRow& row) {
  // The positions are those of kPropertyColumns.
  return {.name = Field(row, 1, kTwNameLimit),
          .it_index = Number(row, 2),
          .it_name = Field(row, 3, kTwNameLimit),
          .validation_type = Field(row, 4, kValidationTypeLimit),
          .default_allowed = Field(row, 5, kDefaultAllowedLimit),
          .description = Field(row, 6, kDescriptionLimit)};
}

OdbcParams KeyParams(const TwSession& session, const TwColumnKey& key) {
  return {session.database_no, key.table, key.column, key.property};
}

void AddOnce(std::vector<std::string>& list, std::string text) {
  // Keeps the order in which the texts first came. The search is linear, which suits short lists.
  if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
}

}  // namespace

TwColumnKey TwRepColumnKey(std::string_view table, std::string_view column,
                           std::string_view property) {
  // Cut to the same limit as the names read back, so that an overlong name gives the same key each
  // time.
  return {Cut(table, kTwNameLimit), Cut(column, kTwNameLimit), Cut(property, kTwNameLimit)};
}

void TwRepProbeQuote(TwSession& session) {
  // A blank is ODBC's sign for a data source without identifier quotes, and it also serves while
  // there is no connection.
  session.quote = OdbcIsConnected(session.conn) ? OdbcIdentifierQuote(session.conn) : ' ';
}

std::string TwRepTableName(const TwSession& session, std::string_view table) {
  // Only the owner is quoted. The table name goes in bare, so the data source applies its own case
  // rules to it.
  return OdbcQuoteName(session.quote, session.repository_owner) + "." + std::string(table);
}

std::optional<std::vector<std::string>> TwRepListOwners(TwSession& session) {
  // Without an owner some drivers list only the tables that the search path shows.
  OdbcStmt statement = OdbcCatTables(
      session.conn, {.owner = "%", .name = OdbcApplyIdentifierCase(session.conn, kDatabases)});
  if (!statement) {
    OdbcErrorShowSaved(session.owner, session.conn, str::kRevSelectTables);
    return std::nullopt;
  }
  std::vector<std::string> owners;
  // In the ODBC table catalogue column 2 is the schema, here the owner; it is null where the
  // source has none. One owner can appear in several rows, hence AddOnce.
  const bool read = OdbcFetchEach(statement, [&owners](const OdbcRow& row) {
    if (!row.IsNull(2)) AddOnce(owners, Cut(row.Name(2), kTwNameLimit));
  });
  if (read) return owners;
  // An error midway discards the owners gathered so far, so a returned list is complete. The stop
  // flag is left alone.
  OdbcErrorShowSaved(session.owner, session.conn, str::kRevSelectTables);
  return std::nullopt;
}

bool TwRepCheckTables(TwSession& session) {
  const OdbcTableName table = {.owner = session.repository_owner,
                               .name = OdbcApplyIdentifierCase(session.conn, kDatabases)};
  // The owner is tested first, so an empty one gives the message without a catalogue query. One
  // table stands for the whole repository; the others are not looked up.
  if (!session.repository_owner.empty() && OdbcTableExists(session.conn, table)) return true;
  MsgError(session.owner, str::kTwNoRepository);
  return false;
}

std::optional<std::vector<std::string>> TwRepListDatabases(TwSession& session) {
  OdbcStmt statement = Select(session, kDatabaseColumns, kDatabases, " where database_no <> 0");
  // Null means that the select failed, while an empty list means that there are no databases.
  if (!statement) return std::nullopt;
  std::vector<std::string> names;
  FetchAll(session, statement, kDatabases,
           [&](const OdbcRow& row) { AddOnce(names, Field(row, 2, kTwNameLimit)); });
  return names;
}

bool TwRepFindDatabase(TwSession& session) {
  if (session.database.empty()) return false;
  OdbcStmt statement = Select(session, kDatabaseColumns, kDatabases, " where database_name = ?",
                              {Cut(session.database, kTwNameLimit)});
  if (!statement) return false;
  // On false the number and user of an earlier database remain in the session. The stop flag tells
  // a failure from a name that was not found.
  const auto row = FetchOne(session, statement, kDatabases);
  if (!row) return false;
  session.database_no = row->Long(1);
  session.database_user = Field(*row, 3, kTwNameLimit);
  return true;
}

std::optional<TwProperty> TwRepSelectProperty(TwSession& session, std::string_view name) {
  OdbcStmt statement = Select(session, kPropertyColumns, kProperties, " where property_name = ?",
                              {Cut(name, kTwNameLimit)});
  if (!statement) return std::nullopt;
  const auto row = FetchOne(session, statement, kProperties);
  if (!row) return std::nullopt;
  return PropertyOf(*row);
}

std::optional<std::vector<TwProperty>> TwRepUserProperties(TwSession& session) {
  // Rows of index 0 are the user's properties.
  OdbcStmt statement =
      Select(session, kPropertyColumns, kProperties, " where property_it_index = 0");
  if (!statement) return std::nullopt;
  std::vector<TwProperty> properties;
  FetchAll(session, statement, kProperties,
           [&](const OdbcRow& row) { properties.push_back(PropertyOf(row)); });
  return properties;
}

std::optional<std::vector<std::string>> TwRepValidValues(TwSession& session,
                                                         std::string_view property) {
  OdbcStmt statement = Select(session, "property_name, valid_value", kValidValues,
                              " where property_name = ?", {Cut(property, kTwNameLimit)});
  if (!statement) return std::nullopt;
  std::vector<std::string> values;
  // Values lose their trailing blanks but, unlike names, are not cut to a limit.
  FetchAll(session, statement, kValidValues,
           [&](const OdbcRow& row) { values.push_back(StrTrimRight(row.Text(2))); });
  return values;
}

bool TwRepValueIsValid(TwSession& session, std::string_view property, std::string_view value) {
  OdbcStmt statement = Select(session, "property_name, valid_value", kValidValues,
                              " where property_name = ? and valid_value = ?",
                              {Cut(property, kTwNameLimit), std::string(value)});
  if (!statement) return false;
  // False covers both a value that is not listed and a failed query; only the latter sets the stop
  // flag.
  return FetchOne(session, statement, kValidValues).has_value();
}

std::optional<TwColumnProperty> TwRepSelectColumnProperty(TwSession& session,
                                                          const TwColumnKey& key) {
  OdbcStmt statement = Select(session, kColumnPropertyColumns, kColumnProperties,
                              kColumnPropertyKeys, KeyParams(session, key));
  if (!statement) return std::nullopt;
  // Null when the column has no such property, and also after a failure, which sets the stop flag.
  const auto row = FetchOne(session, statement, kColumnProperties);
  if (!row) return std::nullopt;
  return TwColumnProperty{.database_no = Number(*row, 1),
                          .table = Field(*row, 2, kTwNameLimit),
                          .column = Field(*row, 3, kTwNameLimit),
                          .property = Field(*row, 4, kTwNameLimit),
                          .value = Field(*row, 5, kTwValueLimit)};
}

bool TwRepDeleteColumnProperty(TwSession& session, const TwColumnKey& key) {
  const std::string name = TwRepTableName(session, kColumnProperties);
  const std::string sql = "delete from " + name + kColumnPropertyKeys;
  if (OdbcPrepareExecute(session.conn, sql, KeyParams(session, key))) return true;
  Fail(session, name, str::kDeleteFailed);
  return false;
}

bool TwRepInsertColumnProperty(TwSession& session, const TwColumnKey& key, std::string_view value) {
  const std::string name = TwRepTableName(session, kColumnProperties);
  const std::string sql =
      "insert into " + name + "(" + kColumnPropertyColumns + ") values(?, ?, ?, ?, ?)";
  OdbcParams params = KeyParams(session, key);
  // The value becomes the fifth parameter, after the four of the key, as kColumnPropertyColumns
  // lists it last.
  params.push_back(Cut(value, kTwValueLimit));
  // An insert that cannot even be prepared is reported, and the run goes on with the next value.
  OdbcStmt statement = OdbcPrepare(session.conn, sql);
  if (!statement) {
    Report(session, name, str::kInsertFailed);
    return false;
  }
  if (OdbcExecute(statement, params)) return true;
  // A failed execution, unlike a failed prepare, sets the stop flag.
  Fail(session, name, str::kInsertFailed);
  return false;
}
