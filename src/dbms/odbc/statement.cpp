/*
 * Runs ODBC 2 statements on a connection and reads what they return. Open allocates a handle,
 * makes one call on it and returns an owning OdbcStmt, or an empty one; direct execution,
 * preparing and the catalogue queries all go through it. A prepared statement then goes to
 * OdbcExecute, as often as wanted, and OdbcFetch takes the rows until it returns kEnd. Open and
 * OdbcExecute clear the connection's error record as they begin, so an error has to be read before
 * the next statement starts on that connection.
 */
#include "dbms/odbc/statement.h"

#include <algorithm>

#include "dbms/odbc/driver.h"
#include "foundation/list.h"
#include "foundation/text.h"
#include "foundation/text_vars.h"
#include "platform/encoding.h"
#include "res/dbms/odbc/connection.h"
#include "ui/message_box.h"

namespace {

// Saves the error of a call that failed.
bool Check(const OdbcStmt& statement, SQLRETURN result) {
  // SQL_SUCCEEDED does not cover "no data", which is an ordinary end and must leave the error
  // record alone.
  if (SQL_SUCCEEDED(result) || result == SQL_NO_DATA_FOUND) return true;
  // The diagnostics belong to the handle, so they are fetched before it is dropped or used for
  // another call.
  OdbcErrorFetch(*statement.conn, statement.handle.get());
  return false;
}

// A new statement on which `call` has succeeded.
template <typename Call>
OdbcStmt Open(OdbcConn& conn, Call call) {
  // Cleared before anything can fail, so that a failure is not explained by the message of an
  // earlier statement.
  conn.error = {};
  if (!OdbcIsConnected(conn)) return {};
  SQLHSTMT handle = nullptr;
  if (!SQL_SUCCEEDED(SQLAllocStmt(OdbcHandle(conn), &handle))) {
    // There is no statement handle yet; the connection itself holds the error.
    OdbcErrorFetch(conn, nullptr);
    return {};
  }
  // From here the handle has an owner, so a failing `call` cannot leak it.
  OdbcStmt statement{&conn, {handle, {}}};
  // Check reads the error while the handle still exists. The move is needed because a conditional
  // expression would otherwise copy the statement, which its unique_ptr forbids.
  return Check(statement, call(handle)) ? std::move(statement) : OdbcStmt{};
}

// For the catalogue functions, which take the three parts of a name between other arguments.
template <typename Function, typename... Rest>
OdbcStmt OpenCatalogue(OdbcConn& conn, const OdbcTableName& table, Function function,
                       Rest... rest) {
  // These outlive the call that reads them: Open runs the lambda before it returns.
  OdbcText qualifier(table.qualifier), owner(table.owner), name(table.name);
  return Open(conn, [&](SQLHSTMT handle) {
    return function(handle, qualifier.data(), qualifier.length(), owner.data(), owner.length(),
                    name.data(), name.length(), rest...);
  });
}

// A parameter's value, where the driver finds it when the statement is executed.
struct BoundParam {
  SQLRETURN Bind(SQLHSTMT handle, int position, int value) {
    number = value;
    return SQLBindParameter(handle, position, SQL_PARAM_INPUT, SQL_C_LONG, SQL_INTEGER, 0, 0,
                            &number, 0, &length);
  }

  // No value is read once the indicator is SQL_NULL_DATA; the size of 1 merely gives the parameter
  // a valid width.
  SQLRETURN Bind(SQLHSTMT handle, int position, std::nullopt_t) {
    length = SQL_NULL_DATA;
    return SQLBindParameter(handle, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_VARCHAR, 1, 0,
                            nullptr, 0, &length);
  }

  // An empty text gets a column size of 1 but a length of 0, and so arrives as an empty text and
  // not as a null. The length counts UTF-8 bytes, not characters.
  SQLRETURN Bind(SQLHSTMT handle, int position, const std::string& value) {
    text = TextToUtf8(value);
    length = text.size();
    return SQLBindParameter(handle, position, SQL_PARAM_INPUT, SQL_C_CHAR, SQL_CHAR,
                            std::max<SQLLEN>(length, 1), 0, text.data(), length + 1, &length);
  }

  std::string text;
  SQLINTEGER number = 0;
  // The driver reads this at execution: the byte count of a text, or SQL_NULL_DATA.
  SQLLEN length = 0;
};

// SQLGetData answers SQL_SUCCESS_WITH_INFO while more of the value remains, and each call goes on
// where the last one stopped. 10,000 bytes come as pieces of 4095, 4095 and 1810, as each piece
// gives one byte to its terminating zero. `value` must come in empty.
bool ReadValue(const OdbcStmt& statement, int column, std::optional<std::string>& value) {
  for (SQLRETURN result = SQL_SUCCESS_WITH_INFO; result == SQL_SUCCESS_WITH_INFO;) {
    char piece[4096];
    // If the last piece carries some other warning, one more call finds no data and may leave the
    // buffer alone; this zero then makes the append add nothing.
    piece[0] = 0;
    SQLLEN length = 0;
    result = SQLGetData(statement.handle.get(), column, SQL_C_CHAR, piece, sizeof piece, &length);
    if (!Check(statement, result)) return false;
    if (length == SQL_NULL_DATA) break;
    // Made only for a value that is not null, so an empty text stays distinct from a null.
    if (!value) value.emplace();
    // `length` cannot serve here: it tells what was left before this piece, or that the total is
    // unknown.
    value->append(piece);
  }
  return true;
}

}  // namespace

// SQL_DROP gives up the handle itself, whereas the SQL_CLOSE and SQL_RESET_PARAMS of OdbcExecute
// leave it usable.
void OdbcStmt::Free::operator()(void* handle) const { SQLFreeStmt(handle, SQL_DROP); }

bool OdbcRow::IsNull(int column) const {
  return !ListHasIndex(values, column - 1) || !values[column - 1];
}

std::string OdbcRow::Text(int column) const {
  return IsNull(column) ? "" : TextFromOutside(*values[column - 1]);
}

std::string OdbcRow::Name(int column) const {
  return IsNull(column) ? "" : OdbcTextFromBytes(*values[column - 1]);
}

int OdbcRow::Long(int column) const { return IsNull(column) ? 0 : StrToLong(*values[column - 1]); }

bool OdbcExecDirect(OdbcConn& conn, std::string_view sql) {
  const auto execute = [&](SQLHSTMT handle) {
    return SQLExecDirect(handle, OdbcText(sql).data(), SQL_NTS);
  };
  // The statement is dropped at once, and any rows it gave go with it.
  return static_cast<bool>(Open(conn, execute));
}

OdbcStmt OdbcPrepare(OdbcConn& conn, std::string_view sql) {
  return Open(conn,
              [&](SQLHSTMT handle) { return SQLPrepare(handle, OdbcText(sql).data(), SQL_NTS); });
}

// Drivers put off preparing until they are asked about the result.
bool OdbcVerifyQuery(OdbcConn& conn, std::string_view sql) {
  const OdbcStmt statement = OdbcPrepare(conn, sql);
  SQLSMALLINT columns = 0;
  // The count is not used; only whether the driver can give it matters.
  return statement && Check(statement, SQLNumResultCols(statement.handle.get(), &columns));
}

// The statement must not be an empty one, as its connection is used at once.
bool OdbcExecute(OdbcStmt& statement, const OdbcParams& params) {
  const SQLHSTMT handle = statement.handle.get();
  statement.conn->error = {};
  // Ends the cursor of an earlier execution, which would make the driver refuse a new one. Without
  // an open cursor it does nothing.
  SQLFreeStmt(handle, SQL_CLOSE);
  // Sized once, because the driver keeps the addresses of the elements until SQLExecute and growth
  // would move them.
  std::vector<BoundParam> bound(params.size());
  for (int i = 0; i < ListCount(params); ++i) {
    const auto bind = [&](const auto& value) { return bound[i].Bind(handle, i + 1, value); };
    if (!Check(statement, std::visit(bind, params[i]))) return false;
  }
  const bool executed = Check(statement, SQLExecute(handle));
  // `bound` dies on return, so the handle must forget its addresses. This comes after Check, since
  // the call would replace the diagnostics of SQLExecute.
  SQLFreeStmt(handle, SQL_RESET_PARAMS);
  return executed;
}

OdbcStmt OdbcPrepareExecute(OdbcConn& conn, std::string_view sql, const OdbcParams& params) {
  OdbcStmt statement = OdbcPrepare(conn, sql);
  return statement && OdbcExecute(statement, params) ? std::move(statement) : OdbcStmt{};
}

OdbcFetched OdbcFetch(OdbcStmt& statement, OdbcRow& row) {
  row = {};
  const SQLRETURN result = SQLFetch(statement.handle.get());
  if (result == SQL_NO_DATA_FOUND) return OdbcFetched::kEnd;
  if (!Check(statement, result)) return OdbcFetched::kError;
  SQLSMALLINT count = 0;
  SQLNumResultCols(statement.handle.get(), &count);
  row.values.resize(count);
  // From left to right, as many drivers let SQLGetData read the columns only in that order.
  for (int i = 0; i < count; ++i) {
    if (!ReadValue(statement, i + 1, row.values[i])) return OdbcFetched::kError;
  }
  return OdbcFetched::kRow;
}

std::string OdbcTextFromBytes(std::string_view bytes) {
  return TextIsValidUtf8(bytes) ? PathFromNative(bytes) : std::string(bytes);
}

bool OdbcHas(const OdbcConn& conn, OdbcCatalogue function) {
  // Indexed by OdbcCatalogue, so both must keep the same order.
  constexpr SQLUSMALLINT kFunctions[] = {SQL_API_SQLTABLES, SQL_API_SQLCOLUMNS,
                                         SQL_API_SQLSTATISTICS, SQL_API_SQLPRIMARYKEYS,
                                         SQL_API_SQLFOREIGNKEYS};
  SQLUSMALLINT supported = SQL_FALSE;
  SQLGetFunctions(OdbcHandle(conn), kFunctions[static_cast<int>(function)], &supported);
  return supported != SQL_FALSE;
}

OdbcStmt OdbcCatTables(OdbcConn& conn, const OdbcTableName& table) {
  return OpenCatalogue(conn, table, SQLTables, nullptr, 0);
}

OdbcStmt OdbcCatColumns(OdbcConn& conn, const OdbcTableName& table) {
  return OpenCatalogue(conn, table, SQLColumns, nullptr, 0);
}

// With a backslash as the escape, A_B% becomes A\_B\%. A driver that names no single escape
// character gets the name unchanged.
std::string OdbcEscapePattern(const OdbcConn& conn, std::string_view name) {
  SQLCHAR escape[8] = {};
  SQLSMALLINT length = 0;
  SQLGetInfo(OdbcHandle(conn), SQL_SEARCH_PATTERN_ESCAPE, escape, sizeof escape, &length);
  if (length != 1) return std::string(name);
  const char mark = static_cast<char>(escape[0]);
  std::string pattern;
  pattern.reserve(name.size());
  for (const char c : name) {
    if (c == mark || c == '_' || c == '%') pattern += mark;
    pattern += c;
  }
  return pattern;
}

OdbcStmt OdbcCatStatistics(OdbcConn& conn, const OdbcTableName& table) {
  return OpenCatalogue(conn, table, SQLStatistics, SQL_INDEX_ALL, SQL_QUICK);
}

OdbcStmt OdbcCatPrimaryKeys(OdbcConn& conn, const OdbcTableName& table) {
  return OpenCatalogue(conn, table, SQLPrimaryKeys);
}

OdbcStmt OdbcCatForeignKeys(OdbcConn& conn, const OdbcTableName& table) {
  // SQLForeignKeys takes the parent's name first and the child's second. The nulls leave the
  // parent open.
  return OpenCatalogue(conn, table, [](SQLHSTMT handle, auto... child) {
    return SQLForeignKeys(handle, nullptr, 0, nullptr, 0, nullptr, 0, child...);
  });
}

OdbcStmt OdbcCatTypeInfo(OdbcConn& conn) {
  return Open(conn, [](SQLHSTMT handle) { return SQLGetTypeInfo(handle, SQL_ALL_TYPES); });
}

bool OdbcTableExists(OdbcConn& conn, const OdbcTableName& table, std::string_view type) {
  OdbcText kind(type);
  OdbcStmt statement = OpenCatalogue(conn, table, SQLTables, kind.data(), kind.length());
  OdbcRow row;
  while (statement && OdbcFetch(statement, row) == OdbcFetched::kRow) {
    if (!row.IsNull(3) && !row.Text(3).empty()) return true;
  }
  return false;
}

void OdbcErrorShowSaved(Window owner, const OdbcConn& conn, StringId message) {
  // Without a saved error nothing is shown, not even `message`.
  if (conn.error.text.empty()) return;
  TextVarSet("SQLERR", conn.error.native);
  TextVarSet("SQLSTAT", conn.error.state);
  MsgErrorText(owner, conn.error.text, str::kSqlError);
  if (message != StringId{}) MsgError(owner, message);
}
